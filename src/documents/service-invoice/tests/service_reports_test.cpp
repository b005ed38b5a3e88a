// The service card statement over the real database.
#include <gtest/gtest.h>

#include "documents/family/tests/documents_test_support.h"
#include "documents/service-invoice/service_balances.h"
#include "documents/service-invoice/service_invoice_report.h"
#include "stock-reports/statement.h"
#include "testing/query_plan.h"
#include "testing/test_database.h"

using namespace zitra::stock_reports;
using namespace zitra::documents;
using zitra::documents::test::company;
using zitra::testing::testDatabase;

namespace {

// Stores one stkdet line with a document number of its own; the static counter runs on across
// tests. The quantity is 99 in every line while the expected figures are amounts, so a statement
// that added up quantities would fail.
void line(const QString& owner, double type, const QDate& date, const char* kind, double total,
          const char* code = "7") {
    static int number = 0;
    ++number;
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FATNO, FISTAR, MALKODU, TIP, "
            "TOPLAMSATIRTUTARI, MIKTAR, FIRMAADI) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, 99, 'MÜŞTERİ')"),
        {owner, type, number, number, date, QString::fromLatin1(code), QString::fromLatin1(kind), total});
}

// A row index out of range throws, but a field missing from the row gives an invalid QVariant that
// reads as 0 or an empty text.
QVariant at(const StatementResult& result, std::size_t row, const char* field) {
    return result.rows.at(row).value(QString::fromLatin1(field));
}

}  // namespace

TEST(ServiceStatement, theCarriedRowAndTheRunningBalanceFollowTheServiceInvoices) {
    zitra::testing::clearTables({"stkdet"});
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    // Lies before the range but is recent enough to count, so it forms the carried row: 1000 on
    // the BORC side.
    line(company(), 110, QDate(2025, 6, 1), "Hizmet", 1000);
    line(company(), 120, QDate(2026, 3, 5), "Hizmet", 1500);
    // Not this service's movements: an item sold, a service returned, five years and more before, another
    // company's and another service's lines, a line after the range.
    line(company(), 20, QDate(2026, 3, 6), "Malzeme", 70);
    // The lines to be left out have amounts that differ from one another (70, 80, 90, 60, 50, 40),
    // so a wrong balance points to the line that slipped in.
    line(company(), 21, QDate(2026, 3, 6), "Hizmet", 80);
    // If this line counted, the carried row would read 1090 instead of 1000.
    line(company(), 110, QDate(2020, 12, 31), "Hizmet", 90);
    line(QStringLiteral("ZZ"), 120, QDate(2026, 3, 6), "Hizmet", 60);
    line(company(), 120, QDate(2026, 3, 6), "Hizmet", 50, "8");
    // One day past the end of the range.
    line(company(), 120, QDate(2026, 4, 1), "Hizmet", 40);
    // A sales invoice's service line and a bank's service invoice.
    line(company(), 20, QDate(2026, 3, 7), "Hizmet", 200);
    // Type 125 counts although its TIP is "Malzeme", whereas the type 20 line with the same TIP
    // above does not: for this type the document type decides.
    line(company(), 125, QDate(2026, 3, 8), "Malzeme", 300);

    const StatementResult result =
        stockStatement(testDatabase(), company(), {StatementSubject::Kind::Service, "7"}, from, to);
    ASSERT_EQ(result.rows.size(), 4u);
    EXPECT_EQ(at(result, 0, "ISLEMTURU").toString(), QStringLiteral("DEVREDEN DURUM"));
    EXPECT_DOUBLE_EQ(at(result, 0, "BORC").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(at(result, 0, "BAKIYE").toDouble(), 1000);
    EXPECT_EQ(at(result, 0, "DURUM").toString(), QStringLiteral("B"));
    // The balance runs from the carried 1000 on the debit side: 1000 - 1500 = -500, shown as 500
    // with state A; a further 200 makes 700 A; the bank's 300 on the debit side brings it back to
    // 400 A. BAKIYE is thus never negative, and DURUM tells the side.
    const struct {
        const char* kind;
        const char* side;
        double amount;
        double balance;
        const char* state;
    } expected[] = {{"VERİLEN HİZMET", "ALACAK", 1500, 500, "A"},
                    {"VERİLEN HİZMET", "ALACAK", 200, 700, "A"},
                    {"BANKA ALINAN HİZMET", "BORC", 300, 400, "A"}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(at(result, i + 1, "ISLEMTURU").toString(), QString::fromUtf8(expected[i].kind)) << i;
        EXPECT_DOUBLE_EQ(at(result, i + 1, expected[i].side).toDouble(), expected[i].amount) << i;
        EXPECT_DOUBLE_EQ(at(result, i + 1, "BAKIYE").toDouble(), expected[i].balance) << i;
        EXPECT_EQ(at(result, i + 1, "DURUM").toString(), QString::fromLatin1(expected[i].state)) << i;
    }
    // The totals include the carried row: BORC is 1000 + 300 = 1300, ALACAK is 1500 + 200 = 1700,
    // and the balance is their difference without a sign. The assertion comes first because
    // front() on an empty vector is undefined.
    ASSERT_FALSE(result.totals.empty());
    EXPECT_DOUBLE_EQ(result.totals.front().value("BORC").toDouble(), 1300);
    EXPECT_DOUBLE_EQ(result.totals.front().value("ALACAK").toDouble(), 1700);
    EXPECT_DOUBLE_EQ(result.totals.front().value("BAKIYE").toDouble(), 400);
}

namespace {

// Stores one line whose TUTAR is the amount and whose TOPLAMSATIRTUTARI is 1.18 times that. The
// two columns differ, so the expected figures show which one is summed: 100 appears as 118.00.
void purchase(double type, const char* kind, const char* code, const char* name, double group, double amount,
              const QDate& date = QDate(2026, 3, 5), const QString& owner = company()) {
    static int number = 1000;
    ++number;
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, TIP, "
                       "STOKGRUPKODU, TUTAR, TOPLAMSATIRTUTARI) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
        {owner, type, number, date, QString::fromLatin1(code), QString::fromUtf8(name),
         QString::fromLatin1(kind), group, amount, amount * 1.18});
}

// Joins the rows into one text, so a single comparison covers their number, order and contents.
// Two fixed decimals hide the binary rounding left by the factor 1.18.
QString listed(const std::vector<QVariantMap>& rows) {
    QStringList texts;
    for (const QVariantMap& row : rows)
        texts << row.value("KODU").toString() + "/" + row.value("ADI").toString() + "/" +
                     QString::number(row.value("TUTAR").toDouble(), 'f', 2);
    return texts.join(", ");
}

}  // namespace

TEST(ServiceBalances, thePurchasesAreTotalledPerServiceOfAGroupPerGroupAndPerService) {
    zitra::testing::clearTables({"stkdet", "gruphizmet", "hizmetkarti"});
    testDatabase().exec("INSERT INTO gruphizmet (SIRKOD, KODU, ADI) VALUES (?, 3, 'TAŞIMA')", {company()});
    testDatabase().exec(
        "INSERT INTO hizmetkarti (SIRKOD, KODU, ADI) VALUES (?, '7', 'NAKLİYE'), (?, '8', 'HAMMALİYE')",
        {company(), company()});
    // Service 7 collects 100 + 200 + 50 = 350, or 413.00 with the factor 1.18; service 8 collects
    // 10, or 11.80.
    purchase(110, "Hizmet", "7", "NAKLİYE", 3, 100);
    purchase(125, "Malzeme", "7", "NAKLİYE", 3, 200);
    purchase(10, "Hizmet", "7", "NAKLİYE", 3, 50);
    purchase(10, "Hizmet", "8", "HAMMALİYE", 4, 10);
    // Not purchases of services, a returned amount, another company's and one before the range.
    purchase(120, "Hizmet", "7", "NAKLİYE", 3, 1000);
    // Type 10 counts only with TIP "Hizmet", unlike type 125 above, which counts as "Malzeme".
    purchase(10, "Malzeme", "7", "NAKLİYE", 3, 1000);
    // The negative amount separates the reports: the group statement nets it, (10 - 30) * 1.18 =
    // -23.60, while the two balance reports leave it out and keep 11.80.
    purchase(110, "Hizmet", "8", "HAMMALİYE", 4, -30);
    purchase(110, "Hizmet", "7", "NAKLİYE", 3, 1000, QDate(2026, 3, 5), QStringLiteral("ZZ"));
    purchase(110, "Hizmet", "7", "NAKLİYE", 3, 1000, QDate(2026, 2, 28));
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    auto& db = testDatabase();
    // Service 7 takes two rows here: 118 of type 110 plus 59 of type 10 make 177.00, and the type
    // 125 line stays apart with 236.00.
    EXPECT_EQ(listed(serviceBalanceRows(db, company(), ServiceBalance::GroupStatement, from, to, 3)),
              QString::fromUtf8("7/NAKLİYE/177.00, 7/NAKLİYE/236.00"));
    // The group statement counts a returned amount too; the purchase invoice's adds to its code's first row.
    EXPECT_EQ(listed(serviceBalanceRows(db, company(), ServiceBalance::GroupStatement, from, to, 4)),
              QString::fromUtf8("8/HAMMALİYE/-23.60"));
    // Group 4 has no row in gruphizmet, yet it is still listed, with an empty name between the
    // slashes.
    EXPECT_EQ(listed(serviceBalanceRows(db, company(), ServiceBalance::GroupBalance, from, to)),
              QString::fromUtf8("3/TAŞIMA/413.00, 4//11.80"));
    EXPECT_EQ(listed(serviceBalanceRows(db, company(), ServiceBalance::CardBalance, from, to)),
              QString::fromUtf8("7/NAKLİYE/413.00, 8/HAMMALİYE/11.80"));
}

// Covers one rate met in several invoices and in different slots, a rate of zero that carries
// amounts, and a real rate whose amounts are zero.
TEST(ServiceInvoiceReport, theVatIsSummedPerRateHighestFirstAndARateOfZeroIsNone) {
    struct Slot {
        double rate, vat, base;
    };
    // Builds an invoice row with slots numbered from 1, so the second entry fills KDV2, KDV2TOP
    // and KDV2KDVSIZMATRAH. Slots not given are absent from the map.
    const auto invoice = [](const std::vector<Slot>& given) {
        QVariantMap row;
        int slot = 0;
        for (const auto& [rate, vat, base] : given) {
            ++slot;
            row.insert(QStringLiteral("KDV%1").arg(slot), rate);
            row.insert(QStringLiteral("KDV%1TOP").arg(slot), vat);
            row.insert(QStringLiteral("KDV%1KDVSIZMATRAH").arg(slot), base);
        }
        return row;
    };
    // The 18 percent rate sits in slot 1 of the first invoice and slot 2 of the second: bases 100
    // + 200 = 300, VAT 18 + 36 = 54. The slot with rate 0 is dropped despite its 5 and 50, while
    // rate 1 keeps its row with zero amounts.
    const std::vector<QVariantMap> invoices{invoice({{18, 18, 100}}), invoice({{8, 8, 100}, {18, 36, 200}}),
                                            invoice({{0, 5, 50}, {1, 0, 0}})};
    const std::vector<QVariantMap> rows = zitra::documents::vatByRate(invoices);
    ASSERT_EQ(rows.size(), 3u);
    // The columns are rate, base, VAT, whereas Slot above lists rate, VAT, base.
    const double expected[][3] = {{18, 300, 54}, {8, 100, 8}, {1, 0, 0}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value("ACIKLAMA").toString(), QStringLiteral("KDV MATRAHI"));
        EXPECT_DOUBLE_EQ(rows[i].value("KDV").toDouble(), expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(rows[i].value("KDVMAT").toDouble(), expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(rows[i].value("KDVTUT").toDouble(), expected[i][2]) << i;
    }
}

TEST(ServiceStatement, bothReadsGoByTheServiceCodesIndex) {
    zitra::testing::clearTables({"stkdet"});
    auto& db = testDatabase();
    // The 6000 lines spread over 400 codes leave 15 for each, so reading by code is far cheaper
    // than reading the whole table. The three document types alternate, and the dates cover 1900
    // days from the start of 2020.
    db.exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, TIP, TOPLAMSATIRTUTARI) SELECT ?, "
        "ELT(1 + seq MOD 3, 110, 120, 20), seq, 1, DATE_ADD('2020-01-01', INTERVAL seq MOD 1900 DAY), "
        "CONCAT('H', seq MOD 400), 'Hizmet', 10 FROM seq_1_to_6000",
        {company()});
    // Refreshes the table's statistics after the bulk insert, so that the optimizer chooses its
    // index from the present data.
    db.exec("ANALYZE TABLE stkdet");
    const auto ran = zitra::testing::statementsRun(db, [&] {
        stockStatement(db, company(), {StatementSubject::Kind::Service, "H7"}, QDate(2025, 3, 1),
                       QDate(2025, 3, 10));
    });
    // A further query added to the statement would fail here, before its index is looked at.
    ASSERT_EQ(ran.size(), 2u);
    const QStringList fitting{"stkdet:ix_stkdet_sirkod_malkodu", "stkdet:ix_stkdet_sirkod_malkodu_fistar"};
    // Either index will do. Only the first one reported for a statement is compared; value(0)
    // gives an empty text when none is reported, so a read without an index fails the check
    // instead of crashing.
    for (const auto& statement : ran)
        EXPECT_TRUE(fitting.contains(zitra::testing::indexesRead(db, statement).value(0)))
            << zitra::testing::indexesRead(db, statement).join(",").toStdString();
}
