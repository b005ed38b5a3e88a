// The bank balance list, the bank account statement and the group service statement over the ledger rows.
#include "bank/bank_balances.h"
#include "bank/bank_statement.h"
#include "bank_test_support.h"

namespace zitra::bank::test {
namespace {

// Writes ledger rows straight into bankahareket instead of saving slips, so a test controls type,
// date and currency freely. The rows of a report are then folded into one line of text for
// comparison.
class BankReportTest : public BankDbTest {
  protected:
    void SetUp() override {
        BankDbTest::SetUp();
        zitra::testing::clearTables({"stkdet"});
    }

    // Inserts one ledger row. TUTAR is debit + credit, which equals the filled side when the other
    // is 0, and the foreign currency columns repeat the same figures. BELGENO, FISNO and SIRA are
    // the same in all rows, so they cannot tell two movements apart.
    void movement(double bank, const char* type, double debit, double credit,
                  const QDate& date = {2024, 1, 10}, const QString& currency = "TL") {
        db.exec(
            "INSERT INTO bankahareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, BORC, ALACAK, TUTAR, DOVIZBORC, "
            "DOVIZALACAK, DOVIZTUTAR, DOVIZTURU, BELGENO, FISNO, SIRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, '12', 4, 1)",
            {company(), bank, date, type, debit, credit, debit + credit, debit, credit, debit + credit,
             currency});
    }

    // Asks for the list with ranges wide enough to keep out no account, so that only side and the
    // flag decide what is shown.
    BankBalances balances(BankBalanceRequest::Side side = BankBalanceRequest::Side::All, bool all = false) {
        BankBalanceRequest request;
        request.company = company();
        request.accountType = {"", "99999999999"};
        request.bank = {"", "99999999999"};
        request.account = {"", "99999999999"};
        request.tradeGroup = {"", "99999999999"};
        request.side = side;
        // With true, accounts whose balance is below one are listed as well.
        request.withoutBalance = all;
        return listBankBalances(db, request);
    }

    // Turns a row into "name BORC/ALACAK BAKIYE DURUM". BAKIYE carries no sign; DURUM gives the
    // side, B for debit, A for credit and - for zero. So 1000 against 400 reads "1000/400 600 B".
    // The name argument picks the column that leads the text, since totals and statement rows have
    // other headings.
    static QString shown(const std::vector<QVariantMap>& rows, const char* name = "FIRMAADI") {
        QStringList texts;
        for (const QVariantMap& row : rows)
            texts << QStringLiteral("%1 %2/%3 %4 %5")
                         .arg(row.value(name).toString())
                         .arg(row.value("BORC").toDouble())
                         .arg(row.value("ALACAK").toDouble())
                         .arg(row.value("BAKIYE").toDouble())
                         .arg(row.value("DURUM").toString());
        return texts.join(", ");
    }
};

// Account 4 has 100 - 300, shown as 200 A; account 3 has 1000 - 400, shown as 600 B. The totals
// are 1100 and 700, leaving 400 B. They come twice: once as the overall TL TOPLAM and once for the
// single currency, TL.
TEST_F(BankReportTest, theBalanceListSumsEveryAccountsRowsAndTotalsThem) {
    movement(3, "23", 1000, 0);
    movement(3, "22", 0, 400);
    movement(4, "52", 100, 0);
    movement(4, "24", 0, 300, {2031, 5, 1});  // a loan instalment counts whatever its due date
    const BankBalances list = balances();
    EXPECT_EQ(shown(list.rows), u("HALK ÇARŞI 100/300 200 A, ZİRAAT MERKEZ 1000/400 600 B"));
    EXPECT_EQ(shown(list.totals, "DOVIZCINSI"), "TL TOPLAM 1100/700 400 B, TL 1100/700 400 B");
}

// In SQL a comparison with NULL is not true, so a range test on the bare columns would drop this
// row. It must stay in the list as if the three columns held 0.
TEST_F(BankReportTest, aRowWithoutTypeBankOrGroupCountsAsZero) {
    movement(3, "23", 1000, 0);
    db.exec("UPDATE bankahareket SET TGKODU = NULL, HESAPTURU = NULL, FIRMAGRUP = NULL");
    EXPECT_EQ(shown(balances().rows), u("ZİRAAT MERKEZ 1000/0 1000 B"));
}

// Account 3 is left with 0.40 and account 4 with 0, both below one, so the plain list holds only
// the 70 of code 9. With the flag set all three appear. The side filter then puts 0.40 under debit
// and 70 under credit, and the zero balance under neither.
TEST_F(BankReportTest, balancesBelowOneAreLeftOutUnlessAskedForAndSidesFilter) {
    movement(3, "23", 100.40, 100);
    movement(4, "23", 50, 50);
    movement(9, "22", 0, 70);  // no card: listed without a name, in the rows' currency
    EXPECT_EQ(shown(balances().rows), " 0/70 70 A");
    EXPECT_EQ(shown(balances(BankBalanceRequest::Side::All, true).rows),
              u(" 0/70 70 A, HALK ÇARŞI 50/50 0 -, ZİRAAT MERKEZ 100.4/100 0.4 B"));
    EXPECT_EQ(shown(balances(BankBalanceRequest::Side::Debit, true).rows),
              u("ZİRAAT MERKEZ 100.4/100 0.4 B"));
    EXPECT_EQ(shown(balances(BankBalanceRequest::Side::Credit, true).rows), " 0/70 70 A");
}

// Both bounds belong to the range: 4 to 4 lists account 4, and an empty lower bound up to 3 still
// lists account 3. The other ranges stay as constructed and narrow nothing.
TEST_F(BankReportTest, theRangesNarrowTheAccounts) {
    movement(3, "23", 10, 0);
    movement(4, "23", 20, 0);
    BankBalanceRequest request;
    request.company = company();
    request.account = {"4", "4"};
    EXPECT_EQ(shown(listBankBalances(db, request).rows), u("HALK ÇARŞI 20/0 20 B"));
    request.account = {"", "3"};
    EXPECT_EQ(shown(listBankBalances(db, request).rows), u("ZİRAAT MERKEZ 10/0 10 B"));
}

// A range of most accounts reads the ledger through; one of few leaves the server its index. Both list the
// same.
TEST_F(BankReportTest, theLedgerIsReadThroughUnlessTheRangeHoldsFewAccounts) {
    // Fourteen more accounts without movements. They make the range 4 to 4 a small part of the
    // cards, while 3 to 30 still covers these and both accounts with movements.
    for (int code = 10; code < 24; ++code)
        db.exec("INSERT INTO banka (SIRKOD, KODU, ADI) VALUES (?, ?, 'BANKA')", {company(), code});
    movement(3, "23", 10, 0);
    movement(4, "23", 20, 0);
    QStringList reads;
    // Notes the statements that read the ledger, so the test can look at the SQL itself; the
    // listed rows would not tell the two ways of reading apart.
    db.setStatementHook([&reads](const QString& sql, const QVariantList&) {
        if (sql.contains(QLatin1String("FROM bankahareket")))
            reads << sql;
    });
    const struct {
        const char *from, *to;
        bool scanned;
        const char* listed;
    } cases[] = {
        {"", "99999999999", true, "HALK ÇARŞI 20/0 20 B, ZİRAAT MERKEZ 10/0 10 B"},
        {"4", "4", false, "HALK ÇARŞI 20/0 20 B"},
        {"3", "30", true, "HALK ÇARŞI 20/0 20 B, ZİRAAT MERKEZ 10/0 10 B"},
    };
    for (const auto& c : cases) {
        reads.clear();
        BankBalanceRequest request;
        request.company = company();
        request.account = {c.from, c.to};
        EXPECT_EQ(shown(listBankBalances(db, request).rows), u(c.listed)) << c.from << ".." << c.to;
        // Exactly one ledger read is expected for a list, which makes reads[0] the statement to
        // examine.
        ASSERT_EQ(reads.size(), 1);
        // USE INDEX () with nothing in the brackets is MySQL's way of telling the server to use no
        // index for the table, which makes it read the table through.
        EXPECT_EQ(reads[0].contains(QLatin1String("USE INDEX ()")), c.scanned) << c.from << ".." << c.to;
    }
    // The hook holds a reference to the local list, so it is removed before the list goes out of
    // scope.
    db.setStatementHook({});
}

// For a statement from 15 March 2024 the carry-over reaches back to 1 January 2019: the 5000 of
// that day counts, the 999 of the day before does not. It opens with 5000 - 1200 = 3800 B; 700 in
// makes 4500 B, and 10000 out makes 5500 A. The row of 21 March lies after the end date.
TEST_F(BankReportTest, theStatementCarriesOverFiveYearsAndRunsTheBalance) {
    movement(3, "2", 5000, 0, {2019, 1, 1});
    movement(3, "2", 999, 0, {2018, 12, 31});  // before the window: never counts
    movement(3, "53", 0, 1200, {2024, 3, 10});
    movement(3, "52", 700, 0, {2024, 3, 15});
    movement(3, "24", 0, 10000, {2024, 3, 20});
    db.exec(
        "UPDATE bankahareket SET VADETARIHI = '2024-09-20', BELGENO = 'ABC123456789' WHERE ISLEMTURU = '24'");
    movement(3, "24", 0, 1, {2024, 3, 21});
    const BankStatement statement = buildBankStatement(db, {company(), 3, {2024, 3, 15}, {2024, 3, 20}});
    EXPECT_EQ(shown(statement.rows, "ISLEMTURU"), u("DEVREDEN DURUM 5000/1200 3800 B, Gelen Havale 700/0 "
                                                    "4500 B, Çekilen Taksitli Kredi 0/10000 5500 A"));
    // The carry-over row takes the first day of the statement as its date, not that of a ledger
    // row.
    EXPECT_EQ(statement.rows[0].value("TARIH").toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(statement.rows[0].value("DTURU").toString(), "TL");
    EXPECT_EQ(statement.rows[2].value("VADETARIHI").toDate(), QDate(2024, 9, 20));
    EXPECT_TRUE(statement.rows[1].value("VADETARIHI").isNull());
    // The twelve characters stored are shown cut to ten.
    EXPECT_EQ(statement.rows[2].value("BELGENO").toString(), "ABC1234567");
    // The totals include the carry-over's two sides: 5000 + 700 = 5700 and 1200 + 10000 = 11200.
    EXPECT_EQ(shown(statement.totals, "DOVIZCINSI"), "TL TOPLAM 5700/11200 5500 A");
}

TEST_F(BankReportTest, theStatementTellsItsGaugeWhereEachPassStands) {
    movement(3, "23", 10, 0, {2024, 2, 1});
    movement(3, "22", 0, 4, {2024, 2, 2});
    std::vector<std::pair<qsizetype, qsizetype>> told;
    BankStatementRequest request{company(), 3, {2024, 1, 1}, {2024, 12, 31}};
    // The callback receives a position and a count. The count is 3 because the carry-over row is
    // included with the two movements; it holds position 0, so the reading pass starts at 1.
    request.advance = [&told](qsizetype at, qsizetype count) { told.emplace_back(at, count); };
    EXPECT_EQ(buildBankStatement(db, request).rows.size(), 3u);
    // The read (after the carry-over row), the running balance over all three rows, then the end.
    const std::vector<std::pair<qsizetype, qsizetype>> expected{{1, 3}, {2, 3}, {0, 3},
                                                                {1, 3}, {2, 3}, {1, 1}};
    EXPECT_EQ(told, expected);
}

// All four rows share a date, so their order must come from the order of entry. Type 99 has no
// name and its 50 counts nowhere: the row shows 0/0 and the balance stays at 10. The USD row adds
// its 3 to the running balance and to TL TOPLAM (10 + 3 = 13), and has a total of its own besides.
TEST_F(BankReportTest, aStatementKeepsADaysRowsInLedgerOrderAndShowsUnknownTypesBare) {
    movement(3, "23", 10, 0, {2024, 2, 1});
    movement(3, "99", 50, 0, {2024, 2, 1});
    movement(3, "22", 0, 4, {2024, 2, 1});
    movement(3, "23", 3, 0, {2024, 2, 1}, "USD");
    const BankStatement statement = buildBankStatement(db, {company(), 3, {2024, 1, 1}, {2024, 12, 31}});
    EXPECT_EQ(
        shown(statement.rows, "ISLEMTURU"),
        u("DEVREDEN DURUM 0/0 0 -, Yatırılan 10/0 10 B,  0/0 10 B, Çekilen 0/4 6 B, Yatırılan 3/0 9 B"));
    EXPECT_EQ(shown(statement.totals, "DOVIZCINSI"), "TL TOPLAM 13/4 9 B, USD 3/0 3 B");
}

// A statement row's FISTUR decides which window opens and with what request. Types 1 and 3 both
// ask for type 30, while the others pass their own type on. The row's BELGENO becomes FATNO, and
// only type 125 brings a refresh flag.
TEST_F(BankReportTest, theDrillDownOpensTheSlipBehindARowByItsMap) {
    struct Case {
        int type;
        const char* editor;
        double requestType;
        int fromStatement;
    };
    for (const Case& c : {Case{3, "Tbankavirmanfisi", 30, 0}, Case{1, "Tbankadevirfisi", 30, 0},
                          Case{22, "Tbankacekilen", 22, 1}, Case{23, "Tbankayayatirilan", 23, 1},
                          Case{52, "Tgelenhavele", 52, 1}, Case{100, "Tcekdetay", 100, 1},
                          Case{125, "TBANKAALINANHIZMET", 125, 0}}) {
        SCOPED_TRACE(c.type);
        const auto drill = statementDrillDown(
            {{"FISTUR", c.type}, {"FISNO", 8}, {"BELGENO", "15"}, {"TARIH", QDate(2024, 3, 1)}});
        ASSERT_TRUE(drill);
        EXPECT_EQ(drill->editorClass, c.editor);
        EXPECT_TRUE(drill->request.OpenExisting);
        EXPECT_EQ(drill->request.FISNO, 8);
        EXPECT_EQ(drill->request.FISTUR, c.requestType);
        EXPECT_EQ(drill->request.FATNO, 15);
        EXPECT_EQ(drill->request.FromStatement, c.fromStatement);
        EXPECT_EQ(drill->refreshFlag != nullptr, c.type == 125);
    }
    // The bank service invoice is the bank account's: it is found by the statement's account.
    EXPECT_EQ(statementDrillDown({{"FISTUR", 125}, {"FISNO", 8}}, 3)->request.FIRKOD, 3);
    // A cheque's number is no receipt number: the slip still opens, by its FISNO.
    EXPECT_EQ(statementDrillDown({{"FISTUR", 100}, {"FISNO", 8}, {"BELGENO", "A-778"}})->request.FATNO, 0);
    // These types lead to no slip, so the result is empty.
    for (int type : {0, 41, 42, 99}) EXPECT_FALSE(statementDrillDown({{"FISTUR", type}, {"FISNO", 8}}));
}

}  // namespace
}  // namespace zitra::bank::test
