// The tracking listing, the instalment figures and the drill-down, against rows written straight into the
// ledger, instalment and document tables.
#include <gtest/gtest.h>

#include "accounts/account_tracking.h"
#include "accounts/instalment_panel.h"
#include "accounts/tracking_drilldown.h"
#include "accounts_test_support.h"
#include "session/open_requests.h"
#include "testing/query_plan.h"

namespace zitra::accounts::test {
namespace {

// Follows an account's movements from the stored rows to a listing with a running balance, to
// instalment sums by due date and month, and to the request that opens a row's document. The
// helpers of TrackingTest insert rows, by default for this one account, and the services under
// test read them back. For instalments the order counts: recomputeRemaining stores the remaining
// amounts that the sums then read. DrillDownTest mostly builds its listing rows by hand, and its
// last test passes real rows of the listing to drillDown, which holds the two to the same keys.
constexpr double kTrackingAccount = 120;

class TrackingTest : public AccountsTest {
  protected:
    // Instalments, collections and item lines are cleared on top of what the base fixture
    // prepares, because the tests use the same document numbers again and count the rows they get.
    void SetUp() override {
        AccountsTest::SetUp();
        zitra::testing::clearTables({"kredistkdet", "tahsilatdetay", "stkdet"});
    }

    // Writes the amount to TUTAR without choosing a side; whether it becomes debit or credit is
    // decided by the listing from the movement code. Further columns come in through more, which
    // must not repeat one of the seven base columns, since an INSERT rejects a column named twice.
    void ledger(const QDate& date, const QString& code, double amount,
                const QString& number = QStringLiteral("1"), double fisno = 1,
                double account = kTrackingAccount, const QVariantMap& more = {}) {
        QStringList columns{"SIRKOD", "FIRKOD", "TARIH", "ISLEMTURU", "TUTAR", "BELGENO", "FISNO"};
        QVariantList values{company(), account, date, code, amount, number, fisno};
        for (auto it = more.begin(); it != more.end(); ++it) {
            columns << it.key();
            values << it.value();
        }
        // Names and values are appended in the same step, so they stay paired by position. There
        // is one question mark for each column: with two extras, nine of each.
        exec(QStringLiteral("INSERT INTO carihareket (%1) VALUES (%2)")
                 .arg(columns.join(QStringLiteral(", ")),
                      QStringList(columns.size(), QStringLiteral("?")).join(", ")),
             values);
    }
    // An item line belongs to a ledger row when its type and FISNO match the row's movement code
    // and FISNO. The account is stored on the line too, so a test can give a document a line of
    // another account.
    void itemLine(double type, double fisno, double line, const QString& name, double quantity, double price,
                  double account = kTrackingAccount) {
        exec(QStringLiteral(
                 "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALADI, MIKTAR, FIYATI, TUTAR, "
                 "DOVIZTURU, USER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'TL', '1')"),
             {company(), type, fisno, line, account, name, quantity, price, quantity * price});
    }
    // KALAN is written as 0, so the remaining amount is right only after recomputeRemaining has
    // run. The due date is a QVariant to allow an instalment without one. The fee goes into
    // DOVIZTUTAR, and a bank code other than 0 marks the instalment as a bank's.
    void instalment(double fisno, double line, const QVariant& due, double amount, double paid, double fee,
                    double bank = 0, const QDate& sold = QDate(2024, 1, 2)) {
        exec(QStringLiteral("INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, VADETAR, "
                            "SENETTUTARI, ODENEN, DOVIZTUTAR, KALAN, BANKAKODU) "
                            "VALUES (?, 20, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
             {company(), fisno, line, sold, kTrackingAccount, due, amount, paid, fee, bank});
    }
    std::vector<QVariantMap> listing(double account = kTrackingAccount) {
        return trackingListing(db, company(), account);
    }
    // The rows as "kind|debit|credit|balance|side" for compact comparisons; item lines show their text.
    static QStringList shown(const std::vector<QVariantMap>& rows) {
        QStringList out;
        for (const QVariantMap& row : rows) {
            if (row.value("ISARET").toInt() == kItemLine) {
                out << QStringLiteral("  ") + row.value("ACIKLAMA").toString();
                continue;
            }
            // A side that the row does not contain prints as an empty text, so a collection of 30
            // that leaves 70 reads "Tahsilat||30|70|B". The balance passes through a double, which
            // drops trailing zeros.
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(row.value("ISLEMTURU").toString(), row.value("BORC").toString(),
                            row.value("ALACAK").toString(), QString::number(row.value("BAKIYE").toDouble()),
                            row.value("DURUM").toString());
        }
        return out;
    }
};

// Among thousands of ledger rows of fifty accounts, with sales and purchase invoices that each have item
// lines: every statement of the listing reads by the index written for it, never the whole table.
TEST_F(TrackingTest, theListingReadsTheLedgerByAccountAndDateAndTheItemLinesByTheirKey) {
    // 5000 rows over 50 accounts make 100 for each. Account 7 gets the rows where seq MOD 50 is 6.
    // A third of all rows are sales invoices and the rest purchases, and every row has its own
    // FISNO.
    exec(QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR, BELGENO, FISNO) "
                        "SELECT ?, 1 + seq MOD 50, '2024-01-01' + INTERVAL (seq MOD 300) DAY, IF(seq MOD 3 = "
                        "0, '20', '10'), "
                        "10, seq, seq FROM seq_1_to_5000"),
         {company()});
    // The item lines are derived from the ledger rows themselves, two for each, so type, number
    // and account agree. For account 7 that is 200 lines, hence 1 + 100 + 200 rows in the listing.
    exec(QStringLiteral(
             "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALADI, MIKTAR, FIYATI, TUTAR) "
             "SELECT h.SIRKOD, h.ISLEMTURU, h.FISNO, s.seq, h.FIRKOD, 'PORTAKAL', 1, 5, 5 "
             "FROM carihareket h JOIN seq_1_to_2 s WHERE h.SIRKOD = ?"),
         {company()});
    exec(QStringLiteral("ANALYZE TABLE carihareket, stkdet"));
    const auto ran = zitra::testing::statementsRun(db, [&] {
        const auto rows = listing(7);
        EXPECT_EQ(rows.size(), 1u + 100 + 200) << "the opening row, 100 invoices and their 200 item lines";
    });
    QStringList read;
    for (const auto& statement : ran) {
        for (const QString& table : zitra::testing::indexesRead(db, statement)) {
            // Each entry reads "table:index"; nothing after the colon means that no index was
            // used. This is checked for every table the listing reads, while the exact index is
            // compared for the ledger and the item lines.
            EXPECT_FALSE(table.endsWith(':')) << "a whole table read by " << statement.sql.toStdString();
            if (table.startsWith("carihareket") || table.startsWith("stkdet"))
                read << table;
        }
    }
    // Repeated reads by the same index collapse into one entry, so the comparison depends on which
    // indexes are used and on the order they first appear in, not on how often they are read.
    read.removeDuplicates();
    EXPECT_EQ(read, (QStringList{"carihareket:by_account_date", "stkdet:PRIMARY"}));
}

// The listing is never empty: it begins with an opening row that has no date and no kind, a
// balance of 0 and "-" as its side. That is why the other tests find the first movement at index
// 1.
TEST_F(TrackingTest, anAccountWithoutMovementsListsOnlyTheOpeningRow) {
    const auto rows = listing();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].value("TARIH").toDate().isValid());
    EXPECT_TRUE(rows[0].value("ISLEMTURU").toString().isEmpty());
    EXPECT_EQ(rows[0].value("BAKIYE").toDouble(), 0);
    EXPECT_EQ(rows[0].value("DURUM").toString(), "-");
}

TEST_F(TrackingTest, anInvoiceItsCancelAndLaterPaymentsRunTheBalance) {
    ledger(QDate(2024, 3, 1), "20", 100, "501", 7);
    // The cancel has the same number and FISNO as the invoice it undoes and enters on the credit
    // side, bringing the balance from 100 back to 0, where the side becomes "-".
    ledger(QDate(2024, 3, 2), "42", 100, "501", 7);
    ledger(QDate(2024, 3, 3), "20", 100, "502", 8);
    ledger(QDate(2024, 3, 4), "22", 30, "9", 3);
    // From the second invoice's 100 the collection of 30 leaves 70 on side B. The credit note of
    // 80 then takes the balance to -10, shown as 10 on side A.
    ledger(QDate(2024, 3, 5), "24", 80, "10", 4);
    itemLine(20, 7, 1, "PORTAKAL", 2, 40);
    // 1.5 x 13.3333 is 19.99995. The text shows price and amount with two decimals, 13,33 and
    // 20,00, while the quantity keeps just the decimals it needs. Item lines stand above the
    // invoice they belong to.
    itemLine(20, 7, 2, "LİMON", 1.5, 13.3333);
    itemLine(20, 8, 1, "MANDALİNA", 4, 25);
    itemLine(42, 7, 1, "İPTAL SATIRI YOK", 1, 1);  // a cancel is no stock document: no lines under it
    EXPECT_EQ(shown(listing()), (QStringList{
                                    "|||0|-",
                                    "  PORTAKAL  :2 x 40,00 = 80,00",
                                    "  LİMON  :1,5 x 13,33 = 20,00",
                                    "Satış Fat.|100||100|B",
                                    "Satış Fat.İptal||100|0|-",
                                    "  MANDALİNA  :4 x 25,00 = 100,00",
                                    "Satış Fat.|100||100|B",
                                    "Tahsilat||30|70|B",
                                    "Alacak Dekontu||80|10|A",
                                }));
}

TEST_F(TrackingTest, itemLinesCarryTheirDocumentsNumberDateAndKindButNoAmount) {
    ledger(QDate(2024, 3, 1), "10", 50, "77", 12);
    itemLine(10, 12, 1, "KASA", 5, 10);
    // This line has the same document type and number but belongs to account 999. It must stay
    // out, which leaves three rows: the opening one, the line KASA and the invoice.
    itemLine(10, 12, 2, "BAŞKA CARİ", 5, 10, 999);
    const auto rows = listing();
    ASSERT_EQ(rows.size(), 3u);
    const QVariantMap& line = rows[1];
    EXPECT_EQ(line.value("ISARET").toInt(), kItemLine);
    EXPECT_EQ(line.value("BELGENO").toString(), "77");
    EXPECT_EQ(line.value("FISNO").toDouble(), 12);
    EXPECT_EQ(line.value("TARIH").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(line.value("ISLEMTURU").toString(), QStringLiteral("Alış Fat."));
    // TURU keeps the raw movement code while ISLEMTURU shows its name. FISTUR is absent
    // altogether, and that absence is what stops drillDown from opening an item line.
    EXPECT_EQ(line.value("TURU").toString(), "10");
    EXPECT_FALSE(line.contains("FISTUR"));
    EXPECT_FALSE(line.contains("BORC") || line.contains("ALACAK") || line.contains("BAKIYE"));
    EXPECT_EQ(rows[2].value("ALACAK").toDouble(), 50);
    EXPECT_EQ(rows[2].value("DURUM").toString(), "A");
}

TEST_F(TrackingTest, theBalanceAddsTenThousandthsRoundedHalfToEven) {
    struct Case {
        double debit;
        double expected;
    };
    // Ties go to the even last digit. 0.00005 lies between 0.0000 and 0.0001 and becomes 0,
    // 0.00015 becomes 0.0002, and -0.00025 becomes -0.0002, shown without its sign. Rounding ties
    // away from zero would give 0.0001 and 0.0003 for the first and last of these.
    for (const Case& c :
         {Case{12.34567, 12.3457}, Case{0.00005, 0}, Case{0.00015, 0.0002}, Case{-0.00025, 0.0002}}) {
        zitra::testing::clearTables({"carihareket"});
        ledger(QDate(2024, 1, 1), "25", c.debit);
        const auto rows = listing();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_DOUBLE_EQ(rows[1].value("BAKIYE").toDouble(), c.expected) << c.debit;
    }
    zitra::testing::clearTables({"carihareket"});
    // Three thirds never add up to a stray fraction: each is taken at four decimals first.
    for (int i = 0; i < 3; ++i) ledger(QDate(2024, 1, 1), "25", 0.33333);
    // Each debit is taken as 0.3333, so three make 0.9999, and the credit of 0.99999 is taken as
    // 1.0000. The difference of -0.0001 shows as 0.0001 on side A; adding first and rounding
    // afterwards would end at 0.
    ledger(QDate(2024, 1, 2), "24", 0.99999);
    const auto rows = listing();
    EXPECT_DOUBLE_EQ(rows[3].value("BAKIYE").toDouble(), 0.9999);
    EXPECT_DOUBLE_EQ(rows[4].value("BAKIYE").toDouble(), 0.0001);
    EXPECT_EQ(rows[4].value("DURUM").toString(), "A");
}

TEST_F(TrackingTest, eachKindTakesItsSideAndItsExtras) {
    // The last three fields say where the row's MAKNO and DNO values should appear. Every row is
    // written with both, so an empty text means that the listing leaves the value out for that
    // code, not that the data lacked it.
    struct Case {
        const char* code;
        const char* name;
        bool debit;
        const char* bno;
        const char* dno;
        const char* saat;
    };
    // MAKNO appears under BNO for some codes, under SAAT for 100 and nowhere for others, and DNO
    // is passed on for 72 and 73 alone among these. Codes 1 and 2 share the name Devir but take
    // opposite sides, so the name cannot be used to tell the side.
    const Case cases[] = {
        {"1", "Devir", false, "M1", "", ""},
        {"2", "Devir", true, "M1", "", ""},
        {"23", "Tediye", true, "M1", "", ""},
        {"43", "ALIŞ FATURA İPTALİ", true, "", "", ""},
        {"71", "Hizmet Fat", false, "", "", ""},
        {"72", "Borç Dekontu", true, "M1", "D1", ""},
        {"73", "Alacak Dekontu", false, "M1", "D1", ""},
        {"100", "Perakende Satış", true, "", "", "M1"},
        {"300", "Yevmiye Fişi", false, "", "", ""},
    };
    for (const Case& c : cases) {
        zitra::testing::clearTables({"carihareket"});
        ledger(QDate(2024, 1, 1), QString::fromLatin1(c.code), 10, "5", 5, kTrackingAccount,
               {{"MAKNO", "M1"}, {"DNO", "D1"}, {"DOVIZTUTAR", 2}, {"DOVIZTURU", "USD"}});
        const QVariantMap row = listing().at(1);
        EXPECT_EQ(row.value("ISLEMTURU").toString(), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(row.value(c.debit ? "BORC" : "ALACAK").toDouble(), 10) << c.code;
        // The other side must be missing from the row, not present as zero, because a key with 0
        // would print a figure in a column meant to stay blank.
        EXPECT_FALSE(row.contains(c.debit ? "ALACAK" : "BORC")) << c.code;
        EXPECT_EQ(row.value(c.debit ? "DBORC" : "DALACAK").toDouble(), 2) << c.code;
        // The foreign currency balance is 2 for debits and credits alike: like the main balance it
        // carries no sign, and DURUM tells the side.
        EXPECT_EQ(row.value("DBAKIYE").toDouble(), 2) << c.code;
        EXPECT_EQ(row.value("DURUM").toString(), c.debit ? "B" : "A") << c.code;
        EXPECT_EQ(row.value("BNO").toString(), QString::fromLatin1(c.bno)) << c.code;
        EXPECT_EQ(row.value("DNO").toString(), QString::fromLatin1(c.dno)) << c.code;
        EXPECT_EQ(row.value("SAAT").toString(), QString::fromLatin1(c.saat)) << c.code;
        EXPECT_EQ(row.value("FISTUR").toInt(), QString::fromLatin1(c.code).toInt()) << c.code;
        EXPECT_EQ(row.value("DTURU").toString(), "USD") << c.code;
    }
}

TEST_F(TrackingTest, aCodeTheListingDoesNotNameShowsItsDateAndNumberOnly) {
    // "2.5" must not be cut down to the known code 2, and neither letters nor an empty code may
    // end up as some default kind.
    for (const char* code : {"110", "2.5", "X", ""}) {
        zitra::testing::clearTables({"carihareket"});
        ledger(QDate(2024, 1, 1), "25", 40);
        // The amount of 99 must not enter the balance: it stays at the 40 of the debit before it,
        // still on side B. Without FISTUR the row also has no document to open.
        ledger(QDate(2024, 1, 2), QString::fromLatin1(code), 99, "654");
        const auto rows = listing();
        ASSERT_EQ(rows.size(), 3u) << code;
        const QVariantMap& row = rows[2];
        EXPECT_EQ(row.value("TARIH").toDate(), QDate(2024, 1, 2)) << code;
        EXPECT_EQ(row.value("BELGENO").toString(), "654") << code;
        EXPECT_TRUE(row.value("ISLEMTURU").toString().isEmpty()) << code;
        EXPECT_FALSE(row.contains("FISTUR") || row.contains("BORC") || row.contains("ALACAK")) << code;
        EXPECT_EQ(row.value("BAKIYE").toDouble(), 40) << code;
        EXPECT_EQ(row.value("DURUM").toString(), "B") << code;
    }
}

TEST_F(TrackingTest, rowsOfOneDateKeepTheOrderTheyWereWritten) {
    const QDate day(2024, 5, 5);
    for (int i = 1; i <= 6; ++i) ledger(day, "25", i, QString::number(i));
    // The earlier date is written last and must still be listed first, so the order is by date
    // and, within one date, by the order of writing. Six equal dates would reveal a sort that
    // leaves ties to chance.
    ledger(QDate(2024, 5, 4), "25", 100, "0");
    const auto rows = listing();
    QStringList numbers;
    for (std::size_t i = 1; i < rows.size(); ++i) numbers << rows[i].value("BELGENO").toString();
    EXPECT_EQ(numbers, (QStringList{"0", "1", "2", "3", "4", "5", "6"}));
}

TEST_F(TrackingTest, aDownPaymentEntersOnceAsDebitAndOnceAsCreditAfterTheLedgerRowsOfItsDay) {
    const QDate day(2024, 6, 1);
    ledger(day, "20", 300, "45", 45);
    exec(
        "INSERT INTO kredistkfis (SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, PESINAT, ACIKLAMA) "
        "VALUES (?, 20, 3, ?, ?, 50, 'PEŞİN')",
        {company(), day, kTrackingAccount});
    // A sale with a down payment of 0 adds no rows; otherwise a pair of empty entries would appear
    // in the listing.
    exec(
        "INSERT INTO kredistkfis (SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, PESINAT) VALUES (?, 20, 4, ?, ?, 0)",
        {company(), day, kTrackingAccount});
    // The sale date places the instalment among the rows of that day, while its own due date of 1
    // July goes to VADETARIHI.
    instalment(3, 1, QDate(2024, 7, 1), 125, 0, 0, 0, day);
    // The first two rows differ in SIRAARTAN alone and have to appear as one collection of 25,
    // neither twice nor as 50. The third has type 22 and must stay out, so its 999 would stand out
    // in the balance.
    exec(
        "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, SIRAARTAN, FISTAR, FIRKOD, TUTAR, ACIKLAMA) "
        "VALUES (?, 20, 9, 1, 1, ?, ?, 25, 'TAKSİT 1'), (?, 20, 9, 1, 2, ?, ?, 25, 'TAKSİT 1'), "
        "(?, 22, 9, 2, 3, ?, ?, 999, 'BAŞKA')",
        {company(), day, kTrackingAccount, company(), day, kTrackingAccount, company(), day,
         kTrackingAccount});
    const auto rows = listing();
    // The down payment cancels itself out: 300 + 50 is 350, less 50 is 300 again. The instalment
    // then raises the balance to 425 and the collection lowers it to 400.
    EXPECT_EQ(shown(rows), (QStringList{"|||0|-", "Satış Fat.|300||300|B", "Peşinat Borç|50||350|B",
                                        "Peşinat Tahsilat||50|300|B", "Taksitli Satış|125||425|B",
                                        "Taksit/Tahsilat||25|400|B"}));
    // The two halves of the down payment are marked differently: the debit as an ordinary row, the
    // credit as a collection.
    EXPECT_EQ(rows[2].value("ISARET").toInt(), kOrdinaryRow);
    EXPECT_EQ(rows[3].value("ISARET").toInt(), kCollectionRow);
    EXPECT_EQ(rows[5].value("ISARET").toInt(), kCollectionRow);
    EXPECT_EQ(rows[3].value("BELGENO").toString(), "3");
    EXPECT_EQ(rows[3].value("ACIKLAMA").toString(), QStringLiteral("PEŞİN"));
    EXPECT_EQ(rows[4].value("VADETARIHI").toDate(), QDate(2024, 7, 1));
    // None of the rows that come from the instalment and collection tables carries FISTUR, so
    // drillDown finds no document in them.
    for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_FALSE(rows[i].contains("FISTUR")) << i;
}

TEST_F(TrackingTest, anotherAccountsOrCompanysRowsStayOut) {
    ledger(QDate(2024, 1, 1), "25", 10, "1", 1, 999);
    // Here the account number matches and the company does not, the reverse of what the row before
    // it tests for the account. A query that filtered by one of the two alone would let a row
    // through.
    exec(
        "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR) VALUES ('002', ?, '2024-01-01', "
        "'25', 5)",
        {kTrackingAccount});
    EXPECT_EQ(listing().size(), 1u);
}

// ---- instalment panel ----

TEST_F(TrackingTest, theRemainingAmountIsStoredBeforeAnySumIsRead) {
    const QDate today(2024, 3, 10);
    // The remaining amount is amount less paid plus fee: 100 - 40 + 5 = 65, overdue on 10 March.
    // The second instalment is due that very day and counts as dueToday, not overdue. The third is
    // fully paid and the fourth is a bank's, so nothing is left as not yet due.
    instalment(1, 1, QDate(2024, 3, 1), 100, 40, 5);
    instalment(1, 2, today, 100, 0, 0);
    instalment(1, 3, QDate(2024, 4, 1), 100, 100, 0);
    instalment(1, 4, QDate(2024, 5, 1), 70, 0, 0, 1);
    recomputeRemaining(db, company(), kTrackingAccount);
    EXPECT_EQ(value("SELECT KALAN FROM kredistkdet WHERE SIRA = 4").toDouble(), 0)
        << "a bank's instalment is not its to recompute";
    const InstalmentSummary summary = instalmentSummary(db, company(), kTrackingAccount, today);
    EXPECT_EQ(summary.overdue, 65);
    EXPECT_EQ(summary.dueToday, 100);
    EXPECT_EQ(summary.notYetDue, 0);
    EXPECT_EQ(summary.total(), 165);
    const auto months = monthlySummary(db, company(), kTrackingAccount, false);
    ASSERT_EQ(months.size(), 3u);
    // March holds the first two instalments, 65 + 100 = 165, of which 5 is the fee shown as
    // VADEFARKI.
    EXPECT_EQ(months[0].value("KALAN").toDouble(), 165);
    EXPECT_EQ(months[0].value("VADEFARKI").toDouble(), 5);
    // The bank's instalment counts only here, with the remaining amount it was stored with.
    EXPECT_EQ(months[2].value("SENETTUTARI").toDouble(), 70);
    EXPECT_EQ(months[2].value("KALAN").toDouble(), 0);
    const auto all = allInstalments(db, company(), kTrackingAccount);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].value("KALAN").toDouble(), 65);
    EXPECT_EQ(monthInstalments(db, company(), kTrackingAccount, months[0]).front().value("KALAN").toDouble(),
              65);
    // May has a row in the monthly summary because of the bank's instalment, but its detail list
    // leaves banks out and is empty. A month row therefore does not guarantee instalments beneath
    // it.
    EXPECT_TRUE(monthInstalments(db, company(), kTrackingAccount, months[2]).empty());
}

TEST_F(TrackingTest, remainingOnlyLeavesOutPaidMonths) {
    instalment(1, 1, QDate(2024, 3, 1), 100, 100, 0);
    instalment(1, 2, QDate(2024, 4, 1), 100, 10, 0);
    recomputeRemaining(db, company(), kTrackingAccount);
    // With the last argument true, March drops out because its remaining amount is 0. With false
    // it stays and shows that 0. The month is plain text without a leading zero, "4".
    const auto open = monthlySummary(db, company(), kTrackingAccount, true);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].value("AY").toString(), "4");
    const auto every = monthlySummary(db, company(), kTrackingAccount, false);
    ASSERT_EQ(every.size(), 2u);
    EXPECT_EQ(every[0].value("YIL").toString(), "2024");
    EXPECT_EQ(every[0].value("KALAN").toDouble(), 0);
}

TEST_F(TrackingTest, aMonthRowListsItsWholeMonthAndInstalmentsWithoutADueDateHaveARowOfTheirOwn) {
    // The dates sit on both edges of February in a leap year: the 1st and the 29th belong to it,
    // 31 January and 1 March do not. The 29th is inserted first and expected second, which shows
    // that the list is sorted by due date.
    instalment(1, 1, QDate(2024, 2, 29), 10, 0, 0);
    instalment(1, 2, QDate(2024, 2, 1), 10, 0, 0);
    instalment(1, 3, QDate(2024, 3, 1), 10, 0, 0);
    instalment(1, 4, QDate(2024, 1, 31), 10, 0, 0);
    // A null of type date, so the column receives NULL and not some substitute date.
    instalment(1, 5, QVariant(QMetaType(QMetaType::QDate)), 10, 0, 0);
    recomputeRemaining(db, company(), kTrackingAccount);
    const auto months = monthlySummary(db, company(), kTrackingAccount, true);
    ASSERT_EQ(months.size(), 4u);
    EXPECT_EQ(months[0].value("YIL").toString(), "");
    EXPECT_EQ(months[2].value("AY").toString(), "2");
    // The summary row itself is the key for its details, so its year and month must be passed on
    // as they came. The undated row has an empty year, sorts first, and leads to just the
    // instalment without a due date.
    const auto february = monthInstalments(db, company(), kTrackingAccount, months[2]);
    ASSERT_EQ(february.size(), 2u);
    EXPECT_EQ(february[1].value("VADETAR").toDate(), QDate(2024, 2, 29));
    const auto undated = monthInstalments(db, company(), kTrackingAccount, months[0]);
    ASSERT_EQ(undated.size(), 1u);
    EXPECT_EQ(undated[0].value("SIRA").toDouble(), 5);
}

TEST_F(TrackingTest, anAccountWithoutInstalmentsHasZeroesAndEmptyLists) {
    // In SQL the SUM over no rows is NULL, so the summary has to turn that into 0 for its total.
    EXPECT_EQ(instalmentSummary(db, company(), kTrackingAccount, QDate(2024, 1, 1)).total(), 0);
    EXPECT_TRUE(monthlySummary(db, company(), kTrackingAccount, false).empty());
    EXPECT_TRUE(allInstalments(db, company(), kTrackingAccount).empty());
}

// ---- drill-down ----

class DrillDownTest : public TrackingTest {
  protected:
    // Imitates a listing row with the keys drillDown reads. BELGENO 501 and FISNO 7 differ on
    // purpose, so a request with the two numbers exchanged would fail.
    QVariantMap line(int code, const QString& number = QStringLiteral("501"), double fisno = 7) {
        return {{"FISTUR", code},
                {"FISNO", fisno},
                {"BELGENO", number},
                {"TARIH", QDate(2024, 3, 1)},
                {"BNO", "C-77"}};
    }
    void document(double type, double fisno) {
        exec("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FIRKOD) VALUES (?, ?, ?, ?)",
             {company(), type, fisno, kTrackingAccount});
    }
    std::optional<DrillDown> open(const QVariantMap& row) {
        return drillDown(db, company(), kTrackingAccount, row);
    }
};

TEST_F(DrillDownTest, stockDocumentsOpenUnderTheEditorsTypeWithTheAccount) {
    document(20, 7);
    // The row is a cancel, code 42, but the document is kept under the invoice's type 20. The
    // request must therefore carry 20, or the editor would look for a document that does not exist
    // under that type.
    const auto target = open(line(42));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->editorClass, "Tsatisfaturasi");
    // any_cast by value throws unless the request holds exactly this type, so the cast checks the
    // kind of request as well as giving access to its fields.
    const auto request = std::any_cast<session::DocumentOpenRequest>(target->request);
    EXPECT_TRUE(request.OpenExisting);
    EXPECT_EQ(request.FISNO, 7);
    EXPECT_EQ(request.FISTUR, 20);
    EXPECT_EQ(request.FATNO, 501);
    EXPECT_EQ(request.FISTAR, QDate(2024, 3, 1));
    EXPECT_EQ(request.FIRKOD, kTrackingAccount);
    EXPECT_EQ(request.FromStatement, 0);
    EXPECT_EQ(request.SourceFISTUR, 0);
}

TEST_F(DrillDownTest, checkedDocumentsOpenOnlyWhileTheyExist) {
    // The cancel codes 43, 44 and 45 point to documents stored as 10, 21 and 11; the other codes
    // are stored under their own number.
    struct Case {
        int code;
        int storedType;
        const char* editor;
    };
    for (const Case& c : {Case{10, 10, "TALISFATURASI"}, Case{11, 11, "TALISIADEFATURASIYEN"},
                          Case{21, 21, "TSATISIADEFATURASI"}, Case{43, 10, "TALISFATURASI"},
                          Case{44, 21, "TSATISIADEFATURASI"}, Case{45, 11, "TALISIADEFATURASIYEN"},
                          Case{224, 224, "TGIRISFISI"}, Case{225, 225, "TSATISFISI"}}) {
        zitra::testing::clearTables({"stkfis"});
        // With the table just emptied nothing may open. The document is added afterwards, so the
        // same row first fails and then succeeds, and the stored document is the only thing that
        // changed.
        EXPECT_FALSE(open(line(c.code))) << c.code;
        if (c.code != c.storedType) {
            document(c.code, 7);  // a row under the movement code itself is no document of that kind
            EXPECT_FALSE(open(line(c.code))) << c.code;
        }
        document(c.storedType, 7);
        const auto target = open(line(c.code));
        ASSERT_TRUE(target) << c.code;
        EXPECT_EQ(target->editorClass, c.editor);
        EXPECT_EQ(std::any_cast<session::DocumentOpenRequest>(target->request).FISTUR, c.storedType);
    }
    // A sales invoice is opened unchecked: its editor starts a new one when it is gone.
    zitra::testing::clearTables({"stkfis"});
    EXPECT_TRUE(open(line(20)));
}

TEST_F(DrillDownTest, aBulkSlipsLineOpensTheBulkEditorOfItsType) {
    for (const auto& [code, editor] : {std::pair{224, "TTOPLUGIRISFISI"}, std::pair{225, "TALISISLEMFISI"}}) {
        zitra::testing::clearTables({"stkfis"});
        document(code, 7);
        QVariantMap bulk = line(code);
        // DNO decides between the editors: the same codes 224 and 225 without it open TGIRISFISI
        // and TSATISFISI in the previous test.
        bulk.insert("DNO", "1");
        const auto target = open(bulk);
        ASSERT_TRUE(target) << code;
        EXPECT_EQ(target->editorClass, editor);
        EXPECT_EQ(std::any_cast<session::DocumentOpenRequest>(target->request).FISNO, 7);
    }
}

TEST_F(DrillDownTest, aRetailSalePassesItsInternalNumberAsTheDocumentNumber) {
    document(100, 31);
    // The visible number 4 and the internal 31 differ so that FATNO shows its source: for code 100
    // it takes FISNO, where other documents take BELGENO.
    const auto target = open(line(100, "4", 31));
    ASSERT_TRUE(target);
    EXPECT_EQ(std::any_cast<session::DocumentOpenRequest>(target->request).FATNO, 31);
}

TEST_F(DrillDownTest, slipsGetTheirTypeInTheSecondFieldAndKeepTheAccountFixedForCollectionsAndPayments) {
    // Here the type goes into SourceFISTUR and FISTUR stays 0, the reverse of a stock document.
    // Codes 1 and 4 both become type 30, while the others keep their own number.
    struct Case {
        int code;
        const char* editor;
        int type;
        int fromStatement;
    };
    for (const Case& c :
         {Case{22, "TTahsilatGirisi", 22, 1}, Case{23, "TodemeGirisi", 23, 1}, Case{25, "Tborcdekont", 25, 0},
          Case{24, "Talacakdekont", 24, 0}, Case{1, "Tcaridevirgirisi", 30, 0},
          Case{4, "Tcarivirmangirisi", 30, 0}, Case{27, "Tcekdetay", 27, 1}, Case{80, "Tcekdetay", 80, 1},
          Case{53, "Tgonderilenhavale", 53, 1}}) {
        // No stock document is written for these rows, and they have to open all the same: the
        // check for an existing document does not apply to slips.
        const auto target = open(line(c.code, "12", 3));
        ASSERT_TRUE(target) << c.code;
        EXPECT_EQ(target->editorClass, c.editor) << c.code;
        const auto request = std::any_cast<session::DocumentOpenRequest>(target->request);
        EXPECT_TRUE(request.OpenExisting);
        EXPECT_EQ(request.SourceFISTUR, c.type) << c.code;
        EXPECT_EQ(request.FISTUR, 0) << c.code;
        EXPECT_EQ(request.FATNO, 12) << c.code;
        EXPECT_EQ(request.FISNO, 3) << c.code;
        EXPECT_EQ(request.FromStatement, c.fromStatement) << c.code;
        EXPECT_EQ(request.FIRKOD, 0) << c.code;
    }
}

TEST_F(DrillDownTest, entryWindowsGetTheLinesDocumentForTheirNumberField) {
    for (int code : {40, 41, 46, 47}) {
        const auto target = open(line(code));
        ASSERT_TRUE(target) << code;
        // These windows receive a map instead of a DocumentOpenRequest, so code that handles the
        // request must know which of the two kinds belongs to the editor class.
        EXPECT_EQ(std::any_cast<QVariantMap>(target->request).value("BNO").toString(), "C-77");
    }
    EXPECT_EQ(open(line(41))->editorClass, "TfirmaSenetodemegirisi");
    EXPECT_EQ(open(line(46))->editorClass, "TMusteriSenettahsilgirisi");
}

TEST_F(DrillDownTest, linesWithoutADocumentToOpenOpenNothing) {
    // Codes such as 71, 72, 73 and 300 are named by the listing and carry a FISTUR, yet have no
    // document to open. A row with a code is therefore no promise that drillDown returns
    // something.
    for (int code : {70, 71, 72, 73, 200, 300, 110, 0}) EXPECT_FALSE(open(line(code))) << code;
    QVariantMap opening = line(20);
    opening.remove("FISTUR");
    EXPECT_FALSE(open(opening));
    // Code 22 opens with the number 12 in the slips test, so the number alone is the reason here.
    // It must be a whole number: an empty or blank text, letters and 12.5 all lead to no request
    // instead of one with number 0.
    for (const char* number : {"", "A12", "12.5", " "})
        EXPECT_FALSE(open(line(22, QString::fromLatin1(number))));
}

TEST_F(DrillDownTest, theListingsOwnRowsOpenTheirDocuments) {
    ledger(QDate(2024, 3, 1), "22", 30, "9", 3);
    ledger(QDate(2024, 3, 2), "20", 100, "501", 7);
    itemLine(20, 7, 1, "PORTAKAL", 1, 100);
    // Four rows come back: the opening one, the collection of 1 March, then the item line and its
    // invoice of 2 March. Rows 1 and 3 open because the listing put FISTUR, FISNO and BELGENO
    // under the very keys drillDown reads; renaming one on either side would break this test.
    const auto rows = listing();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(open(rows[1])->editorClass, "TTahsilatGirisi");
    EXPECT_FALSE(open(rows[2])) << "an item line carries no code";
    EXPECT_EQ(open(rows[3])->editorClass, "Tsatisfaturasi");
    EXPECT_FALSE(open(rows[0])) << "the opening row";
}

}  // namespace
}  // namespace zitra::accounts::test
