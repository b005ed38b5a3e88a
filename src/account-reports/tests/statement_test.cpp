// The account statement over a period, against ledger, instalment, weighbridge, contract and document rows
// written straight into their tables.
#include "account_reports_fixture.h"
#include "accounts/account_statement.h"
#include "db/part_connections.h"
#include "db/transaction.h"
#include "testing/query_plan.h"

namespace zitra::account_reports::test {
namespace {

using accounts::StatementDetail;

constexpr double kStatementAccount = 120;

class StatementTest : public AccountReportsTest {
  protected:
    accounts::AccountStatement statement(const QDate& from, const QDate& to,
                                         StatementDetail detail = StatementDetail::General) {
        return accounts::accountStatement(db, company(), kStatementAccount, from, to, detail);
    }
    // "kind|debit|credit|balance|side" of each row; document lines show as "  line <name>".
    static QStringList shown(const std::vector<QVariantMap>& rows) {
        QStringList out;
        for (const QVariantMap& row : rows) {
            if (row.value("ISARET").toInt() == 1) {
                out << QStringLiteral("  line ") + row.value("MALADI").toString();
                continue;
            }
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(row.value("ISLEMTURU").toString(), QString::number(row.value("BORC").toDouble()),
                            QString::number(row.value("ALACAK").toDouble()),
                            QString::number(row.value("BAKIYE").toDouble()), row.value("DURUM").toString());
        }
        return out;
    }
    static QStringList currencies(const accounts::AccountStatement& s) {
        QStringList out;
        for (const QVariantMap& row : s.currencies)
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(row.value("DOVIZCINSI").toString(), QString::number(row.value("BORC").toDouble()),
                            QString::number(row.value("ALACAK").toDouble()),
                            QString::number(row.value("BAKIYE").toDouble()), row.value("DURUM").toString());
        return out;
    }
    void line(double type, double fisno, double line, const QString& name, const QVariantMap& more = {}) {
        QVariantMap values{{"SIRKOD", company()},
                           {"FISTUR", type},
                           {"FISNO", fisno},
                           {"SIRA", line},
                           {"FIRKOD", kStatementAccount},
                           {"MALADI", name},
                           {"FISTAR", QDate(2025, 3, 15)}};
        for (auto it = more.begin(); it != more.end(); ++it) values.insert(it.key(), it.value());
        insert("stkdet", values);
    }
};

// The opening carries the credit from before the start; an invoice turns it into a debit; a code the type
// table does not name still counts by its own debit column, and the currency totals add up the same rows.
TEST_F(StatementTest, theOpeningRowCarriesThePastAndEveryRowMovesTheBalance) {
    account(kStatementAccount, "ALFA");
    ledger(kStatementAccount, QDate(2025, 1, 10), "24", 400, false);
    ledger(kStatementAccount, QDate(2025, 3, 15), "20", 1000, true);
    ledger(kStatementAccount, QDate(2025, 3, 16), "54", 250, true, {{"BELGENO", "H-7"}});
    const auto s = statement(QDate(2025, 3, 15), QDate(2025, 3, 31));
    EXPECT_EQ(shown(s.rows),
              (QStringList{"DEVREDEN|0|400|400|A", "Satış Fat.|1000|0|600|B", "|250|0|850|B"}));
    EXPECT_EQ(s.rows[0].value("TARIH").toDate(), QDate(2025, 3, 15));
    EXPECT_EQ(s.rows[2].value("BELGENO").toString(), "H-7");
    EXPECT_FALSE(s.rows[2].contains("FISTUR")) << "a code without a document opens nothing";
    EXPECT_EQ(currencies(s), (QStringList{"TL TOPLAM|1250|400|850|B"}));
}

TEST_F(StatementTest, theOpeningWindowStartsOnTheFirstOfJanuaryFiveYearsBeforeTheStartYear) {
    account(kStatementAccount, "ALFA");
    ledger(kStatementAccount, QDate(2008, 12, 31), "25", 1, true);
    ledger(kStatementAccount, QDate(2009, 1, 1), "25", 10, true);
    ledger(kStatementAccount, QDate(2013, 12, 31), "24", 100, false);
    ledger(kStatementAccount, QDate(2014, 1, 1), "25", 1000, true);
    const auto s = statement(QDate(2014, 1, 1), QDate(2014, 12, 31));
    EXPECT_EQ(shown(s.rows), (QStringList{"DEVREDEN|10|100|90|A", "Borç Dekontu|1000|0|910|B"}));
}

// The opening sums each code by the same columns as its rows in the period: the invoice by its own side's
// column, a slip by TUTAR, a code the type table does not know by its own columns; foreign amounts alike.
TEST_F(StatementTest, theOpeningRowSumsEachCodeByItsOwnColumns) {
    account(kStatementAccount, "ALFA");
    ledger(kStatementAccount, QDate(2024, 5, 1), "20", 100, true, {{"TUTAR", 999}, {"ALACAK", 5}});
    ledger(kStatementAccount, QDate(2024, 5, 2), "22", 30, false, {{"ALACAK", 999}});
    ledger(kStatementAccount, QDate(2024, 5, 3), "25", 40, true, {{"DOVIZTUTAR", 4}, {"DOVIZTURU", "USD"}});
    ledger(kStatementAccount, QDate(2024, 5, 4), "54", 7, true, {{"TUTAR", 999}});
    const auto s = statement(QDate(2025, 1, 1), QDate(2025, 12, 31));
    EXPECT_EQ(shown(s.rows), (QStringList{"DEVREDEN|147|30|117|B"}));
    EXPECT_EQ(s.rows[0].value("DBORC").toDouble(), 111);
    EXPECT_EQ(s.rows[0].value("DALACAK").toDouble(), 30);
}

// The opening window is summed on the server: its figures must be those of the same rows added up one by
// one as the period adds them (each amount taken to ten-thousandths half to even), over ties at the fourth
// decimal, the same tie twice, amounts without value, negative and very large amounts, a code stored with a
// trailing blank and one without any code.
TEST_F(StatementTest, theOpeningWindowSumsAsItsRowsAddUpOneByOne) {
    account(kStatementAccount, "ALFA");
    const QVariant none;
    struct Case {
        const char* code;
        double amount;
        bool debit;
        QVariantMap more;
    };
    const Case cases[] = {
        {"25", 0.00005, true, {}},
        {"25", 0.00015, true, {}},
        {"25", 1.00025, true, {}},
        {"25", 0.1, true, {}},
        {"25", 0.2, true, {{"DOVIZTUTAR", 4.00005}, {"DOVIZTURU", "USD"}}},
        {"24", -0.00035, false, {}},
        {"24", -0.00015, false, {}},
        {"24", -7.25005, false, {{"DOVIZTUTAR", none}}},
        {"20", 123456789.00005, true, {{"ALACAK", 5.00005}}},
        {"20", 900000000000.00005, true, {}},
        {"21", 60.00005, false, {{"BORC", 1.5}}},
        {"22", 2.5, false, {{"TUTAR", none}}},
        {"23", -12.34565, true, {}},
        {"54", 7.12345, true, {{"ALACAK", none}, {"DOVIZALACAK", 0.00015}}},
        {"54", 7.12345, true, {{"ALACAK", none}, {"DOVIZALACAK", 0.00015}}},
        {"55", -0.00045, false, {{"BORC", -3.00015}}},
        {"20 ", 3.00005, true, {}},
        {"", 1.5, true, {{"ISLEMTURU", none}}},
        {"x", 0.00075, false, {}},
    };
    int day = 1;
    for (const Case& c : cases)
        ledger(kStatementAccount, QDate(2022, 6, day++), c.code, c.amount, c.debit, c.more);

    // The same rows as a period of their own (nothing lies before it): each row's amounts as the period
    // shows them, added here one by one; the period's own totals and running balance beside them.
    const auto window = statement(QDate(2020, 1, 1), QDate(2024, 12, 31));
    ASSERT_EQ(window.rows.size(), std::size(cases) + 1);
    EXPECT_EQ(shown({window.rows[0]}), (QStringList{"DEVREDEN|0|0|0|-"}));
    const auto units = [](const QVariantMap& row, const char* field) {
        return money::Money::fromDouble(row.value(QLatin1String(field)).toDouble());
    };
    money::Money debit, credit, foreignDebit, foreignCredit;
    for (std::size_t i = 1; i < window.rows.size(); ++i) {
        debit += units(window.rows[i], "BORC");
        credit += units(window.rows[i], "ALACAK");
        foreignDebit += units(window.rows[i], "DBORC");
        foreignCredit += units(window.rows[i], "DALACAK");
    }

    const auto s = statement(QDate(2025, 1, 1), QDate(2025, 12, 31));
    ASSERT_EQ(s.rows.size(), 1u);
    const QVariantMap& opening = s.rows[0];
    EXPECT_EQ(opening.value("ISLEMTURU").toString(), "DEVREDEN");
    EXPECT_EQ(units(opening, "BORC").units(), debit.units());
    EXPECT_EQ(units(opening, "ALACAK").units(), credit.units());
    EXPECT_EQ(units(opening, "DBORC").units(), foreignDebit.units());
    EXPECT_EQ(units(opening, "DALACAK").units(), foreignCredit.units());
    EXPECT_EQ(opening.value("BORC").toDouble(), window.currencies[0].value("BORC").toDouble());
    EXPECT_EQ(opening.value("ALACAK").toDouble(), window.currencies[0].value("ALACAK").toDouble());
    EXPECT_EQ(opening.value("BAKIYE").toDouble(), window.rows.back().value("BAKIYE").toDouble());
    EXPECT_EQ(opening.value("DURUM").toString(), window.rows.back().value("DURUM").toString());
    // The opening row's currency balance is that of its own sums (the rows before it run each currency's
    // balance apart).
    EXPECT_EQ(opening.value("DBAKIYE").toDouble(),
              accounts::statementMagnitude(foreignCredit - foreignDebit));
}

TEST_F(StatementTest, tenThousandthsAddUpExactly) {
    account(kStatementAccount, "ALFA");
    ledger(kStatementAccount, QDate(2025, 3, 15), "25", 0.10, true);
    ledger(kStatementAccount, QDate(2025, 3, 15), "25", 0.20, true);
    const auto s = statement(QDate(2025, 3, 15), QDate(2025, 3, 31));
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[2].value("BAKIYE").toDouble(), 0.3);
    EXPECT_EQ(s.currencies[0].value("BORC").toDouble(), 0.3);
}

// Rows of one date in the order they were written, whatever their numbers; the instalment rows of the day
// after the ledger's; a down payment leaves the balance as it was.
TEST_F(StatementTest, rowsOfOneDateComeInWritingOrderAndADownPaymentLeavesTheBalance) {
    account(kStatementAccount, "ALFA");
    const QDate day(2025, 4, 2);
    ledger(kStatementAccount, day, "25", 30, true, {{"BELGENO", "9"}});
    ledger(kStatementAccount, day, "24", 10, false, {{"BELGENO", "2"}});
    insert("kredistkfis", {{"SIRKOD", company()},
                           {"FISTUR", 20},
                           {"FISNO", 5},
                           {"FISTAR", day},
                           {"FIRKOD", kStatementAccount},
                           {"PESINAT", 250}});
    insert("tahsilatdetay", {{"SIRKOD", company()},
                             {"FISTUR", 20},
                             {"FISNO", 5},
                             {"SIRA", 1},
                             {"FISTAR", day},
                             {"FIRKOD", kStatementAccount},
                             {"TUTAR", 40}});
    const auto s = statement(QDate(2025, 4, 1), QDate(2025, 4, 30));
    EXPECT_EQ(shown(s.rows), (QStringList{"DEVREDEN|0|0|0|-", "Borç Dekontu|30|0|30|B",
                                          "Alacak Dekontu|0|10|20|B", "Peşinat Borç|250|0|270|B",
                                          "Peşinat Tahsilat|0|250|20|B", "Taksit/Tahsilat|0|40|20|A"}));
    EXPECT_EQ(s.rows[4].value("ISARET").toInt(), 3);
    EXPECT_EQ(s.rows[5].value("ISARET").toInt(), 3);
}

TEST_F(StatementTest, eachCodeTakesItsAmountColumnsTextAndFields) {
    struct Case {
        const char* code;
        const char* text;
        bool debit;
        bool sira;
        bool bno;
        bool dno;
    };
    const Case cases[] = {
        {"10", "Alış Fat.", false, true, false, false},
        {"20", "Satış Fat.", true, false, false, false},
        {"23", "Tediye", true, true, true, false},
        {"30", "Senet Çıkışı", true, false, true, false},
        {"53", "Gönderilen Havale", true, true, true, false},
        {"72", "Borç Dekontu", true, false, true, true},
        {"110", "Alınan Hizmet Faturası", false, true, false, false},
        {"224", "Alış Fişi", false, true, false, true},
        {"225", "Satış Fişi", true, false, false, true},
        {"350", "Yevmiye", false, true, false, false},
        {"400", "Yükleme-Satış", true, false, false, false},
    };
    account(kStatementAccount, "ALFA", {{"DOVIZCINSI", "USD"}});
    for (const Case& c : cases) {
        zitra::testing::clearTables({"carihareket"});
        ledger(kStatementAccount, QDate(2025, 5, 5), QString::fromLatin1(c.code), 10, c.debit,
               {{"SIRA", 3},
                {"MAKNO", "M9"},
                {"DNO", "D1"},
                {"DOVIZTURU", "USD"},
                {"DOVIZTUTAR", 2},
                {c.debit ? "DOVIZBORC" : "DOVIZALACAK", 2},
                {"SOFOR", "ALİ"},
                {"PLAKA", "07 A 1"}});
        const auto s = statement(QDate(2025, 5, 1), QDate(2025, 5, 31));
        ASSERT_EQ(s.rows.size(), 2u) << c.code;
        const QVariantMap& row = s.rows[1];
        EXPECT_EQ(row.value("ISLEMTURU").toString(), QString::fromUtf8(c.text)) << c.code;
        EXPECT_EQ(row.value(c.debit ? "BORC" : "ALACAK").toDouble(), 10) << c.code;
        EXPECT_EQ(row.value(c.debit ? "DBORC" : "DALACAK").toDouble(), 2) << c.code;
        EXPECT_FALSE(row.contains(c.debit ? "ALACAK" : "BORC")) << c.code;
        EXPECT_EQ(row.value("FISTUR").toInt(), QString::fromLatin1(c.code).toInt()) << c.code;
        EXPECT_EQ(row.value("SIRA").isValid(), c.sira) << c.code;
        EXPECT_EQ(row.value("BNO").toString(), c.bno ? "M9" : "") << c.code;
        EXPECT_EQ(row.value("DNO").toString(), c.dno ? "D1" : "") << c.code;
        EXPECT_EQ(row.value("DTURU").toString(), "USD") << c.code;
        EXPECT_EQ(s.currencies.size(), 2u) << c.code;
        EXPECT_EQ(s.currencies[1].value("DOVIZCINSI").toString(), "USD") << c.code;
        EXPECT_EQ(s.currencies[1].value("BAKIYE").toDouble(), 2) << c.code;
    }
}

// A purchase slip names its vehicle and foreman; the fruit intake takes the approved weighbridge slip's
// figures; a contract moves to its own date, before the opening row when that is earlier.
TEST_F(StatementTest, fruitIntakeAndContractRowsTakeTheirLookups) {
    account(kStatementAccount, "ALFA", {{"DOVIZCINSI", "EUR"}});
    insert("kantargiris", {{"SIRKOD", company()},
                           {"GIRISKODU", 77},
                           {"FISTUR", 10},
                           {"GIRISTARIHI", QDate(2025, 5, 3)},
                           {"FIRKOD", kStatementAccount},
                           {"KONAY", 1},
                           {"MALKODU", "P1"},
                           {"MALADI", "PORTAKAL"},
                           {"BOLGEADI", "KUMLUCA"},
                           {"ADISOYADI", "VELİ"},
                           {"ADET", 4},
                           {"KASAMIKTARI", 60},
                           {"NET", 1000},
                           {"FIRESIZ", 950},
                           {"FIREKG", 50},
                           {"FIYAT", 2},
                           {"TUTAR", 1900}});
    insert("sozlesmebahce", {{"SIRKOD", company()},
                             {"SOZLESMENO", 4},
                             {"FIRKOD", kStatementAccount},
                             {"TARIH", QDate(2025, 4, 20)},
                             {"MIKTAR", 12000},
                             {"FIREORANI", 2.5},
                             {"MALADI", "LİMON"}});
    ledger(kStatementAccount, QDate(2025, 5, 3), "401", 1900, false, {{"FISNO", 77}, {"BELGENO", "K77"}});
    ledger(kStatementAccount, QDate(2025, 5, 4), "404", 500, false, {{"BELGENO", "4"}, {"MALADI", "BAHÇE"}});
    const auto s = statement(QDate(2025, 5, 1), QDate(2025, 5, 31));
    EXPECT_EQ(shown(s.rows),
              (QStringList{"SÖZLEŞME|0|500|500|A", "DEVREDEN|0|0|500|A", "MEYVE GİRİŞİ|0|1900|2400|A"}));
    const QVariantMap& contract = s.rows[0];
    EXPECT_EQ(contract.value("TARIH").toDate(), QDate(2025, 4, 20));
    EXPECT_EQ(contract.value("ACIKLAMA").toString(), "Tahmini Tonaj  =12000 /Fire Oranı %2,5");
    EXPECT_EQ(contract.value("MALADI").toString(), "LİMON");
    EXPECT_EQ(contract.value("BOLGE").toString(), "BAHÇE");
    EXPECT_EQ(contract.value("DTURU").toString(), "EUR");
    EXPECT_EQ(contract.value("ISARET").toInt(), 3);
    EXPECT_FALSE(contract.contains("FISTUR"));
    const QVariantMap& intake = s.rows[2];
    EXPECT_EQ(intake.value("MALADI").toString(), "P1- PORTAKAL");
    EXPECT_EQ(intake.value("BOLGE").toString(), "KUMLUCA");
    EXPECT_EQ(intake.value("CAVUS").toString(), "VELİ");
    EXPECT_EQ(intake.value("MIKTAR").toDouble(), 950);
    EXPECT_EQ(intake.value("FIRE").toDouble(), 50);
    EXPECT_EQ(intake.value("KASA").toDouble(), 60) << "the crates that came in";
    EXPECT_EQ(intake.value("BNO").toString(), "K77");
    EXPECT_EQ(intake.value("DTURU").toString(), "TL");
    EXPECT_FALSE(intake.contains("FISTUR"));
}

TEST_F(StatementTest, anAccountWithoutRowsGetsTheOpeningRowAndItsCurrency) {
    account(kStatementAccount, "ALFA", {{"DOVIZCINSI", "USD"}});
    const auto s = statement(QDate(2025, 1, 1), QDate(2025, 12, 31));
    EXPECT_EQ(shown(s.rows), (QStringList{"DEVREDEN|0|0|0|-"}));
    EXPECT_EQ(currencies(s), (QStringList{"TL TOPLAM|0|0|0|-", "USD|0|0|0|-"}));
}

TEST_F(StatementTest, anotherAccountsOrCompanysRowsStayOut) {
    account(kStatementAccount, "ALFA");
    ledger(kStatementAccount + 1, QDate(2025, 3, 15), "20", 5, true);
    ledger(kStatementAccount, QDate(2025, 3, 15), "20", 7, true, {{"SIRKOD", "ZZZ"}});
    ledger(kStatementAccount, QDate(2025, 4, 1), "20", 9, true);  // after the end
    EXPECT_EQ(shown(statement(QDate(2025, 3, 1), QDate(2025, 3, 31)).rows),
              (QStringList{"DEVREDEN|0|0|0|-"}));
}

// "Detay": an invoice's three lines come just before its row and change no balance.
TEST_F(StatementTest, theDetailedStatementPutsTheLinesBeforeTheirDocument) {
    account(kStatementAccount, "ALFA");
    ledger(kStatementAccount, QDate(2025, 3, 15), "20", 300, true, {{"FISNO", 8}, {"BELGENO", "501"}});
    ledger(kStatementAccount, QDate(2025, 3, 16), "22", 100, false, {{"FISNO", 3}});
    line(20, 8, 1, "PORTAKAL", {{"MIKTAR", 10}, {"FIYATI", 10}, {"TOPLAMSATIRTUTARI", 100}});
    line(20, 8, 2, "LİMON", {{"TOPLAMSATIRTUTARI", 100}});
    line(20, 8, 3, "MANDALİNA", {{"TOPLAMSATIRTUTARI", 100}});
    line(20, 8, 4, "BAŞKA CARİ", {{"FIRKOD", 999}});
    const auto general = statement(QDate(2025, 3, 1), QDate(2025, 3, 31));
    const auto detailed = statement(QDate(2025, 3, 1), QDate(2025, 3, 31), StatementDetail::Detail);
    EXPECT_EQ(shown(detailed.rows),
              (QStringList{"DEVREDEN|0|0|0|-", "  line PORTAKAL", "  line LİMON", "  line MANDALİNA",
                           "Satış Fat.|300|0|300|B", "Tahsilat|0|100|200|B"}));
    EXPECT_EQ(general.rows.back().value("BAKIYE"), detailed.rows.back().value("BAKIYE"));
    const QVariantMap& first = detailed.rows[1];
    EXPECT_EQ(first.value("BELGENO").toString(), "501");
    EXPECT_EQ(first.value("TUTAR").toDouble(), 100);
    EXPECT_EQ(first.value("FIYAT").toDouble(), 10);
    EXPECT_FALSE(first.contains("FISTUR")) << "a line opens nothing";
    EXPECT_FALSE(first.contains("BORC") || first.contains("BAKIYE"));
}

// A purchase line and an approved weighbridge slip of one item make one row whose price is their quotient; a
// loading of an item never invoiced is sold by the kilogram.
TEST_F(StatementTest, itemTotalsMergeByItemCode) {
    account(kStatementAccount, "ALFA");
    line(10, 1, 1, "PORTAKAL",
         {{"MALKODU", "P1"}, {"BIRIMI", "KG"}, {"MIKTAR", 100}, {"TOPLAMSATIRTUTARI", 200}});
    insert("kantargiris", {{"SIRKOD", company()},
                           {"GIRISKODU", 1},
                           {"FISTUR", 10},
                           {"GIRISTARIHI", QDate(2025, 3, 20)},
                           {"FIRKOD", kStatementAccount},
                           {"KONAY", 1},
                           {"MALKODU", "P1"},
                           {"MALADI", "PORTAKAL"},
                           {"KASAMIKTARI", 20},
                           {"BURUT", 420},
                           {"DARA", 100},
                           {"KASADARA", 20},
                           {"FIRESIZ", 300},
                           {"TUTAR", 400}});
    insert("kantargiris", {{"SIRKOD", company()},
                           {"GIRISKODU", 2},
                           {"FISTUR", 10},
                           {"GIRISTARIHI", QDate(2025, 3, 20)},
                           {"FIRKOD", kStatementAccount},
                           {"KONAY", 0},
                           {"MALKODU", "P1"},
                           {"FIRESIZ", 5000},
                           {"TUTAR", 5000}});
    insert("yuklemetoplam", {{"SIRKOD", company()},
                             {"FISNO", 1},
                             {"SIRA", 1},
                             {"TARIH", QDate(2025, 3, 21)},
                             {"ALICIFIRKOD", kStatementAccount},
                             {"MALKODU", "L1"},
                             {"MALADI", "LİMON"},
                             {"NETMIKTAR", 50},
                             {"SATISTUTARI", 75}});
    const auto s = statement(QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_EQ(s.purchases.size(), 1u);
    EXPECT_EQ(s.purchases[0].value("NET").toDouble(), 400);
    EXPECT_EQ(s.purchases[0].value("TUTAR").toDouble(), 600);
    EXPECT_EQ(s.purchases[0].value("KASA").toDouble(), 20);
    EXPECT_EQ(s.purchases[0].value("DARA").toDouble(), 120) << "the slip's tare and its crates' tare";
    EXPECT_DOUBLE_EQ(s.purchases[0].value("FIYAT").toDouble(), 1.5);
    ASSERT_EQ(s.sales.size(), 1u);
    EXPECT_EQ(s.sales[0].value("BIRIM").toString(), "KG");
    EXPECT_DOUBLE_EQ(s.sales[0].value("FIYAT").toDouble(), 1.5);
}

// Among thousands of ledger rows of many accounts over the years before the period, the opening's sums are
// read from an index alone, never row by row from the table, and carry the balance the window's own rows
// reach.
TEST_F(StatementTest, theOpeningWindowIsSummedFromAnIndexAlone) {
    account(kStatementAccount, "ALFA");
    db.exec(QStringLiteral(
                "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR, BORC, ALACAK, "
                "DOVIZTUTAR, BELGENO, FISNO) SELECT ?, IF(seq MOD 4 = 0, ?, 1000 + seq MOD 60), "
                "'2020-01-01' + INTERVAL (seq MOD 1826) DAY, ELT(1 + seq MOD 3, '20', '22', '25'), "
                "seq MOD 97 + 0.00005, IF(seq MOD 2 = 0, seq MOD 89, 0), IF(seq MOD 2 = 1, seq MOD 83, "
                "0), IF(seq MOD 7 = 0, NULL, 0), seq, seq FROM seq_1_to_6000"),
            {company(), kStatementAccount});
    db.exec(QStringLiteral("ANALYZE TABLE carihareket"));

    accounts::AccountStatement s;
    const auto ran =
        zitra::testing::statementsRun(db, [&] { s = statement(QDate(2025, 1, 1), QDate(2025, 12, 31)); });
    int sums = 0;
    for (const auto& read : ran) {
        if (!read.sql.contains("carihareket") || !read.sql.contains("SUM("))
            continue;
        ++sums;
        EXPECT_EQ(zitra::testing::indexesRead(db, read), QStringList{"carihareket:by_account_amounts"})
            << read.sql.toStdString();
        EXPECT_TRUE(zitra::testing::readsIndexesOnly(db, read)) << read.sql.toStdString();
    }
    EXPECT_EQ(sums, 1);

    const auto window = statement(QDate(2020, 1, 1), QDate(2024, 12, 31));
    ASSERT_EQ(window.rows.size(), 1u + 1500);
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(s.rows[0].value("BAKIYE").toDouble(), window.rows.back().value("BAKIYE").toDouble());
    EXPECT_EQ(s.rows[0].value("DURUM").toString(), window.rows.back().value("DURUM").toString());
    EXPECT_EQ(s.rows[0].value("BORC").toDouble(), window.currencies[0].value("BORC").toDouble());
    EXPECT_EQ(s.rows[0].value("ALACAK").toDouble(), window.currencies[0].value("ALACAK").toDouble());
}

// "Detay" over documents of several types: each document's lines, as stored for the account and in their
// order, just before its row; a document without lines and a collection stand alone; a loading's lines come
// from the loading. The rows without their lines are the general statement's.
TEST_F(StatementTest, theDetailedStatementShowsEachDocumentsOwnLines) {
    account(kStatementAccount, "ALFA");
    const QDate day(2025, 3, 15);
    ledger(kStatementAccount, day, "20", 300, true, {{"FISNO", 8}, {"BELGENO", "S8"}});
    ledger(kStatementAccount, day, "10", 50, false, {{"FISNO", 8}, {"BELGENO", "A8"}});
    ledger(kStatementAccount, day.addDays(1), "20", 70, true, {{"FISNO", 11}, {"BELGENO", "S11"}});
    ledger(kStatementAccount, day.addDays(1), "22", 100, false, {{"FISNO", 8}});
    ledger(kStatementAccount, day.addDays(2), "200", 40, false, {{"FISNO", 4}});
    ledger(kStatementAccount, day.addDays(2), "300", 5, false, {{"FISNO", 5}});
    ledger(kStatementAccount, day.addDays(3), "400", 90, true, {{"FISNO", 6}});
    line(20, 8, 2, "LİMON");
    line(20, 8, 1, "PORTAKAL");
    line(20, 8, 3, "BAŞKA CARİ", {{"FIRKOD", 999}});
    line(10, 8, 1, "ALINAN");
    line(200, 4, 1, "BAHÇE", {{"PARCASAYIS", 12}, {"BMIKTAR", 500}, {"ISK2", 2}, {"FARK", 10}});
    line(300, 5, 1, "YEVMİYE", {{"ACIKLAMA", "KUMLUCA"}, {"TUTAR", 5}});
    insert("yuklemetoplam", {{"SIRKOD", company()},
                             {"FISNO", 6},
                             {"SIRA", 1},
                             {"TARIH", day.addDays(3)},
                             {"ALICIFIRKOD", kStatementAccount},
                             {"MALADI", "YÜKLENEN"},
                             {"PARTINO", "P9"},
                             {"NETMIKTAR", 900}});
    const auto general = statement(QDate(2025, 3, 1), QDate(2025, 3, 31));
    const auto detailed = statement(QDate(2025, 3, 1), QDate(2025, 3, 31), StatementDetail::Detail);
    EXPECT_EQ(
        shown(detailed.rows),
        (QStringList{"DEVREDEN|0|0|0|-", "  line PORTAKAL", "  line LİMON", "Satış Fat.|300|0|300|B",
                     "  line ALINAN", "Alış Fat.|0|50|250|B", "Satış Fat.|70|0|320|B", "Tahsilat|0|100|220|B",
                     "  line BAHÇE", "Bahçeden Giriş|0|40|180|B", "  line YEVMİYE", "Yevmiye Fişi|0|5|175|B",
                     "  line YÜKLENEN", "Yükleme-Satış|90|0|265|B"}));
    std::vector<QVariantMap> withoutLines;
    for (const QVariantMap& row : detailed.rows)
        if (row.value("ISARET").toInt() != 1)
            withoutLines.push_back(row);
    EXPECT_EQ(withoutLines, general.rows);

    // Each document's lines as the bare read of its own lines gives them.
    for (std::size_t i = 0; i < detailed.rows.size(); ++i) {
        const QVariantMap& row = detailed.rows[i];
        if (row.value("ISARET").toInt() == 1 || !row.contains("FISTUR") || row.value("TURU") == "400")
            continue;
        QStringList listed;
        for (std::size_t j = i; j > 0 && detailed.rows[j - 1].value("ISARET").toInt() == 1; --j)
            listed.prepend(detailed.rows[j - 1].value("MALADI").toString());
        QStringList bare;
        for (const QVariantMap& stored :
             db.rows("SELECT MALADI FROM stkdet WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND FIRKOD = ? "
                     "ORDER BY SIRA",
                     {company(), row.value("FISTUR"), row.value("FISNO"), kStatementAccount}))
            bare << stored.value("MALADI").toString();
        EXPECT_EQ(listed, bare) << row.value("BELGENO").toString().toStdString();
    }
    const QVariantMap& orchard = detailed.rows[8];
    EXPECT_EQ(orchard.value("KASA").toDouble(), 12);
    EXPECT_EQ(orchard.value("BURUT").toDouble(), 500);
    EXPECT_EQ(orchard.value("FIRE").toDouble(), 10);
    EXPECT_EQ(detailed.rows[10].value("BOLGE").toString(), "KUMLUCA");
    EXPECT_EQ(detailed.rows[12].value("ACIKLAMA").toString(), "Parti:P9  ");
}

// Inside a transaction the statement reads what the transaction wrote and has not committed, in the period
// and before it, with the document lines and item totals.
TEST_F(StatementTest, insideATransactionTheStatementSeesItsOwnRows) {
    account(kStatementAccount, "ALFA");
    db::Transaction transaction(db);
    ledger(kStatementAccount, QDate(2024, 7, 1), "25", 40, true);
    ledger(kStatementAccount, QDate(2025, 3, 15), "20", 300, true, {{"FISNO", 8}});
    line(20, 8, 1, "PORTAKAL", {{"MALKODU", "P1"}, {"MIKTAR", 3}, {"TOPLAMSATIRTUTARI", 300}});
    const auto s = statement(QDate(2025, 3, 1), QDate(2025, 3, 31), StatementDetail::Detail);
    EXPECT_EQ(shown(s.rows),
              (QStringList{"DEVREDEN|40|0|40|B", "  line PORTAKAL", "Satış Fat.|300|0|340|B"}));
    ASSERT_EQ(s.sales.size(), 1u);
    EXPECT_EQ(s.sales[0].value("TUTAR").toDouble(), 300);
}

// The period's rows are read on a connection of their own beside the window's: when that one fails, the
// window's own connection reads them, and the statement is the same.
TEST_F(StatementTest, aFailingSideConnectionLeavesTheSameStatement) {
    account(kStatementAccount, "ALFA");
    ledger(kStatementAccount, QDate(2024, 7, 1), "25", 40, true);
    ledger(kStatementAccount, QDate(2025, 3, 15), "20", 300, true, {{"FISNO", 8}});
    ledger(kStatementAccount, QDate(2025, 3, 16), "22", 100, false);
    line(20, 8, 1, "PORTAKAL");
    const QStringList expected{"DEVREDEN|40|0|40|B", "  line PORTAKAL", "Satış Fat.|300|0|340|B",
                               "Tahsilat|0|100|240|B"};
    EXPECT_EQ(shown(statement(QDate(2025, 3, 1), QDate(2025, 3, 31), StatementDetail::Detail).rows),
              expected);
    EXPECT_GE(db::PartConnections::of(db.settings()).openConnections(), 1);
    db::PartConnections::of(db.settings()).failNextStatementOf(0);
    EXPECT_EQ(shown(statement(QDate(2025, 3, 1), QDate(2025, 3, 31), StatementDetail::Detail).rows),
              expected);
    // A failure of the window's own connection, while the other reads the period, is the window's to show.
    db.failStatementAt(2);
    EXPECT_THROW(statement(QDate(2025, 3, 1), QDate(2025, 3, 31)), db::DbError);
    db.failStatementAt(0);
}

// The item totals of each kind of line against the bare sums of the same lines: purchases (10, 224) by their
// crates, the orchard intakes (200) by their pieces and waste and without a unit, sales (20, 225); a return
// and a line of another period stay out.
TEST_F(StatementTest, itemTotalsOfEveryKindOfLineAreTheSumsOfItsLines) {
    account(kStatementAccount, "ALFA");
    const QVariantMap common{
        {"MALKODU", "P1"}, {"BIRIMI", "KG"}, {"PALET", 1}, {"KASA", 10},    {"PARCASAYIS", 7},
        {"BURUT", 120},    {"DARA", 20},     {"FARK", 3},  {"MIKTAR", 100}, {"TOPLAMSATIRTUTARI", 250.25}};
    line(10, 1, 1, "PORTAKAL", common);
    line(224, 2, 1, "PORTAKAL", common);
    line(200, 3, 1, "PORTAKAL", common);
    line(20, 4, 1, "PORTAKAL", common);
    line(225, 5, 1, "PORTAKAL", common);
    line(21, 6, 1, "PORTAKAL", common);
    QVariantMap later = common;
    later.insert("FISTAR", QDate(2025, 4, 1));
    line(20, 7, 1, "PORTAKAL", later);
    const auto s = statement(QDate(2025, 3, 1), QDate(2025, 3, 31));
    const auto bare = [&](const QString& types, const QString& crates, const QString& waste) {
        return db
            .rows(QStringLiteral("SELECT SUM(PALET) AS PALET, SUM(%1) AS KASA, SUM(BURUT) AS BURUT, "
                                 "SUM(DARA) AS DARA, %2 AS FIRE, SUM(MIKTAR) AS NET, "
                                 "SUM(TOPLAMSATIRTUTARI) AS TUTAR FROM stkdet WHERE SIRKOD = ? AND "
                                 "FIRKOD = ? AND FISTAR BETWEEN ? AND ? AND FISTUR IN (%3)")
                      .arg(crates, waste, types),
                  {company(), kStatementAccount, QDate(2025, 3, 1), QDate(2025, 3, 31)})
            .front();
    };
    const QVariantMap invoices = bare("10, 224", "KASA", "0"),
                      orchard = bare("200", "PARCASAYIS", "SUM(FARK)");
    const QVariantMap sales = bare("20, 225", "KASA", "0");
    ASSERT_EQ(s.purchases.size(), 1u);
    ASSERT_EQ(s.sales.size(), 1u);
    for (const char* field : {"PALET", "KASA", "BURUT", "DARA", "FIRE", "NET", "TUTAR"}) {
        EXPECT_DOUBLE_EQ(s.purchases[0].value(field).toDouble(),
                         invoices.value(field).toDouble() + orchard.value(field).toDouble())
            << field;
        EXPECT_DOUBLE_EQ(s.sales[0].value(field).toDouble(), sales.value(field).toDouble()) << field;
    }
    EXPECT_EQ(s.purchases[0].value("BIRIM").toString(), "KG");
    EXPECT_FALSE(s.sales[0].contains("FIRE"));
    EXPECT_DOUBLE_EQ(s.sales[0].value("FIYAT").toDouble(), 500.5 / 200);

    // An item only the orchard brought names no unit.
    zitra::testing::clearTables({"stkdet"});
    line(200, 3, 1, "PORTAKAL", common);
    const auto orchardOnly = statement(QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_EQ(orchardOnly.purchases.size(), 1u);
    EXPECT_TRUE(orchardOnly.purchases[0].value("BIRIM").isNull());
    EXPECT_EQ(orchardOnly.purchases[0].value("KASA").toDouble(), 7);
    EXPECT_EQ(orchardOnly.purchases[0].value("FIRE").toDouble(), 3);
}

// A hundred years list every row of them, the opening from the five years before; a range that holds
// nothing shows the opening row alone.
TEST_F(StatementTest, aHundredYearsListAndAnEmptyRangeShowsTheOpeningAlone) {
    account(kStatementAccount, "ALFA");
    ledger(kStatementAccount, QDate(1946, 2, 1), "25", 1, true);
    ledger(kStatementAccount, QDate(1960, 5, 5), "25", 10, true);
    ledger(kStatementAccount, QDate(2040, 5, 5), "24", 4, false);
    EXPECT_EQ(shown(statement(QDate(1950, 1, 1), QDate(2049, 12, 31)).rows),
              (QStringList{"DEVREDEN|1|0|1|B", "Borç Dekontu|10|0|11|B", "Alacak Dekontu|0|4|7|B"}));
    EXPECT_EQ(shown(statement(QDate(2030, 1, 1), QDate(2030, 12, 31)).rows),
              (QStringList{"DEVREDEN|0|0|0|-"}));
}

// The gauge follows the walk over the statement's rows, the opening row included.
TEST_F(StatementTest, theWalkOverTheRowsTellsHowFarItHasCome) {
    account(kStatementAccount, "ALFA");
    ledger(kStatementAccount, QDate(2025, 3, 15), "20", 1000, true);
    ledger(kStatementAccount, QDate(2025, 3, 16), "24", 250, false);
    std::vector<std::pair<qsizetype, qsizetype>> seen;
    const auto s = accounts::accountStatement(
        db, company(), kStatementAccount, QDate(2025, 3, 15), QDate(2025, 3, 31), StatementDetail::General,
        [&seen](qsizetype position, qsizetype count) { seen.emplace_back(position, count); });
    EXPECT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(seen, (std::vector<std::pair<qsizetype, qsizetype>>{{0, 3}, {1, 3}, {2, 3}}));
}

}  // namespace
}  // namespace zitra::account_reports::test
