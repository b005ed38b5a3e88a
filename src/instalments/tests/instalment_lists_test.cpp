/*
 * Checks the customer balance, due-between and month-spread queries against instalment rows
 * written straight into the store, then reads the print layouts. A fixture helper inserts one
 * kredistkdet row per call, the query under test runs on the same database and company, and the
 * chosen fields of the result are compared as joined text. The database tests share a reference
 * date of 10 March 2025, while the layout test uses files alone and needs ZITRA_SOURCE_DIR to
 * point at the source tree.
 */
#include "instalments/instalment_lists.h"

#include <gtest/gtest.h>

#include <QDir>

#include "report/template_xml.h"

#include "instalments/tests/instalments_test_support.h"

namespace zitra::instalments::test {
namespace {

const QDate kReference(2025, 3, 10);

class InstalmentListsTest : public InstalmentsTest {
  protected:
    // The open amount is written to both SENETTUTARI and KALAN, so a row is either untouched or,
    // with 0, has nothing left to list. A bank code other than 0 marks the row as a bank's, which
    // the customer lists here leave out.
    void plan(double customer, double fisno, double sira, const QDate& sold, const QDate& due, double open,
              double bank = 0, const char* name = "LİMON A.Ş.") {
        exec(u("INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FIRMAADI, FISTAR, VADETAR, "
               "SENETTUTARI, KALAN, BANKAKODU) VALUES (?, 20, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {company(), fisno, sira, customer, u(name), sold, due, open, open, bank});
    }
    // A field that is null or absent from the row turns into an empty string, so a blank column
    // shows up as two adjacent bars, distinct from a printed 0.
    static QString cells(const QVariantMap& row, const QStringList& fields) {
        QStringList shown;
        for (const QString& field : fields) shown << row.value(field).toString();
        return shown.join(u("|"));
    }
};

TEST_F(InstalmentListsTest, theBalanceListSplitsTheOpenRemainderAroundTheReferenceDate) {
    exec(u("UPDATE firma SET TELEFON1 = '555', TELEFON2 = '533' WHERE SIRKOD = ? AND FIRKOD = 10"),
         {company()});
    plan(10, 1, 1, kReference, QDate(2025, 2, 1), 100);
    plan(10, 1, 2, kReference, QDate(2025, 3, 10), 40);
    plan(10, 1, 3, kReference, QDate(2025, 4, 1), 60);
    plan(10, 1, 4, kReference, QDate(2025, 1, 1), 0);       // collected
    plan(10, 2, 1, kReference, QDate(2025, 1, 1), 500, 3);  // a bank's
    // The row is stored under the helper's default name, yet PORTAKAL LTD is expected below, so
    // the list must take the name from the customer card.
    plan(11, 3, 1, kReference, QDate(2025, 5, 1), 70);      // only not yet due
    plan(12, 4, 1, kReference, QDate(2025, 5, 1), 90);      // outside the codes
    const QStringList fields{u("FIRKOD"), u("FIRMAADI"), u("TELEFON"), u("CEPTEL"),
                             u("GECMIS"), u("GELEN"),    u("GELECEK"), u("TOPLAM")};
    // Choosing a column blanks the other amounts and narrows TOPLAM but drops no customer: 11 owes
    // just 70 not yet due and still appears under Overdue with a total of 0.
    const std::vector<std::pair<BalanceColumn, QStringList>> cases{
        {BalanceColumn::All, {u("10|LİMON A.Ş.|555|533|100|40|60|200"), u("11|PORTAKAL LTD|||||70|70")}},
        {BalanceColumn::Overdue, {u("10|LİMON A.Ş.|555|533|100|||100"), u("11|PORTAKAL LTD||||||0")}},
        {BalanceColumn::DueToday, {u("10|LİMON A.Ş.|555|533||40||40"), u("11|PORTAKAL LTD||||||0")}},
        {BalanceColumn::NotYetDue, {u("10|LİMON A.Ş.|555|533|||60|60"), u("11|PORTAKAL LTD|||||70|70")}},
    };
    for (const auto& [column, expected] : cases) {
        QStringList shown;
        for (const QVariantMap& row : customerBalances(db, company(), 1, 11, kReference, column))
            shown << cells(row, fields);
        EXPECT_EQ(shown, expected) << shown.join(u(" ; ")).toStdString();
    }
}

TEST_F(InstalmentListsTest, dueBetweenTwoDatesLeavesOutRemaindersOfOneOrLessAndCustomersWithoutACard) {
    exec(u("UPDATE firma SET SEHIR = 'MERSİN', KEFILUNVANI = 'KEFİL', KEFILTELEFON = '444' WHERE SIRKOD = ? "
           "AND "
           "FIRKOD = 10"),
         {company()});
    // The limit applies to the single instalment and not to the customer's sum: 0.5 is dropped
    // before adding, so TUTAR is 2 and not 2.5.
    plan(10, 1, 1, kReference, QDate(2025, 3, 1), 0.5);
    // Due on the last day of the period, which counts as inside.
    plan(10, 1, 2, kReference, QDate(2025, 3, 31), 2);
    plan(11, 2, 1, kReference, QDate(2025, 3, 5), 1);
    plan(11, 2, 2, kReference, QDate(2025, 4, 1), 50);  // after the period
    plan(13, 3, 1, kReference, QDate(2025, 3, 5), 80);  // no card
    // A bank's row due inside the period; counting it would make the total 32.
    plan(10, 4, 1, kReference, QDate(2025, 3, 5), 30, 2);
    const auto rows = dueBetween(db, company(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cells(rows[0],
                    {u("FIRKOD"), u("FIRMAADI"), u("TUTAR"), u("SEHIR"), u("KEFILADI"), u("KEFILTELEFON")}),
              u("10|LİMON A.Ş.|2|MERSİN|KEFİL|444"));
}

TEST_F(InstalmentListsTest, monthListsSpreadByCalendarMonthOfDueOrSaleDate) {
    plan(10, 1, 1, QDate(2023, 12, 20), QDate(2024, 1, 15), 100);
    plan(10, 1, 2, QDate(2023, 12, 20), QDate(2025, 1, 15), 50);
    plan(10, 1, 3, QDate(2023, 12, 20), QDate(2025, 12, 31), 25);
    // Sold in February and due in March, so the same 40 lands in MART by due date and in SUBAT by
    // sale date.
    plan(10, 2, 1, QDate(2024, 2, 1), QDate(2024, 3, 1), 40, 3);
    plan(11, 3, 1, QDate(2024, 6, 1), QDate(2024, 7, 1), 0, 0, "PORTAKAL LTD");  // collected
    const QDate from(2024, 1, 1), to(2025, 12, 31);
    const auto byCustomer = monthSpread(db, company(), from, to, MonthSpread::InstalmentsByCustomer);
    ASSERT_EQ(byCustomer.size(), 1u);
    EXPECT_DOUBLE_EQ(byCustomer[0].value(u("OCAK")).toDouble(), 150) << "two Januaries add into one column";
    EXPECT_DOUBLE_EQ(byCustomer[0].value(u("ARALIK")).toDouble(), 25) << "the last day of the period counts";
    EXPECT_DOUBLE_EQ(byCustomer[0].value(u("TOPLAM")).toDouble(), 175);
    const auto byBank = monthSpread(db, company(), from, to, MonthSpread::InstalmentsByBank);
    ASSERT_EQ(byBank.size(), 1u);
    EXPECT_EQ(cells(byBank[0], {u("BANKAKODU"), u("MART"), u("TOPLAM")}), u("3|40|40"));
    EXPECT_TRUE(monthSpread(db, company(), from, to, MonthSpread::SalesByCustomer).empty())
        << "the sales of December 2023 fall outside";
    const auto salesByBank = monthSpread(db, company(), from, to, MonthSpread::SalesByBank);
    ASSERT_EQ(salesByBank.size(), 1u);
    EXPECT_DOUBLE_EQ(salesByBank[0].value(u("SUBAT")).toDouble(), 40);
}

TEST(InstalmentTemplates, everyDeliveredLayoutReadsAndBindsItsDatasets) {
    const QDir folder(QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(u("share/WRAPOR")));
    const std::vector<std::pair<const char*, const char*>> layouts{
        {"taksitlistesi.prt", "rx"},
        {"taksitlistesi.prt", "bugun"},
        {"aylıktahsilat.prt", "kredili"},
        {"ayliktaksitlistesi.prt", "kredi"},
        {"bankadabeklyentaksitler.prt", "kredi"},
        {"aylaragoresatislistesi.prt", "kredi"},
        {"aylaragorekredikartıtaksitlisatis.prt", "kredi"},
        {"dekont.prt", "TOPLAMTAH"},
        {"../RAPOR/taksitmakbuzu.prt", "Table1"}};
    // A layout is listed once per dataset it must bind. An unreadable file ends the test, while a
    // missing band is reported and the loop goes on.
    for (const auto& [file, dataset] : layouts) {
        report::ReportTemplate layout;
        const report::Outcome read = report::loadTemplateFile(folder.filePath(u(file)), layout);
        ASSERT_TRUE(read.ok) << file << ": " << read.message.toStdString();
        bool bound = false;
        for (const report::Band& band : layout.bands) bound = bound || band.dataset == u(dataset);
        EXPECT_TRUE(bound) << file;
    }
}

}  // namespace
}  // namespace zitra::instalments::test
