// The cash and bank line reports, listed through their windows as a user would.
#include <QRadioButton>
#include <QTableView>

#include "cash/cash_reports.h"
#include "cash_window_support.h"
#include "report_form/report_form.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::cash::test {
namespace {

using report_form::ReportForm;

// The reports read many tables, so the ones used here are emptied before each test and filled with
// line(). Most tests then open a window with report() and click a list kind with choose().
class LineReports : public CashWindowTest {
  protected:
    void SetUp() override {
        CashWindowTest::SetUp();
        zitra::testing::clearTables({"kreditahsilatdetay", "krediodemedetay", "bankatahsilatdetay",
                                     "bankaodemedetay", "bankayatandetay", "bankacekilendetay",
                                     "bankavirmandetay", "banka", "hesapturu", "user"});
    }

    // A line of `table` dated 10.12.2026 with the columns given over the defaults.
    void line(const char* table, QVariantMap values) {
        // The braces are evaluated from left to right, so FISNO raises the counter and MAKBUZNO
        // then takes the same new value. Each line gets a number of its own without the test
        // naming one.
        QVariantMap all{{"SIRKOD", company()},
                        {"FISTUR", 22},
                        {"FISNO", ++serial_},
                        {"SIRA", 1},
                        {"FISTAR", QDate(2026, 12, 10)},
                        {"MAKBUZNO", serial_},
                        {"FIRKOD", 120},
                        {"FIRADI", "ALICI"},
                        {"TUTAR", 100},
                        {"DOVIZTUTAR", 100},
                        {"DOVIZTURU", "TL"},
                        {"ACIKLAMA", "not"}};
        // The caller's values replace the defaults of the same name. A QVariant() given for a
        // column is kept too, which stores NULL there.
        for (auto it = values.cbegin(); it != values.cend(); ++it) all.insert(it.key(), it.value());
        QStringList columns, marks;
        QVariantList params;
        // Column names, marks and values are collected in one pass over the map, so the value at
        // each position belongs to the column at that position.
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            columns << QStringLiteral("`%1`").arg(it.key());
            marks << "?";
            params << it.value();
        }
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(", "), marks.join(", ")),
                params);
    }

    // Opens the report and sets the range to the whole of December 2026, which takes in the
    // default line date of 10.12.2026.
    ReportForm* report(const char* className) {
        ReportForm* window = open<ReportForm>(className);
        widget<zitra::ui::DateBox>(window, "fromDate")->setDate(QDate(2026, 12, 1));
        widget<zitra::ui::DateBox>(window, "toDate")->setDate(QDate(2026, 12, 31));
        return window;
    }
    // The radio buttons are named liste0, liste1 and so on; kind is that number. Clicking one also
    // runs the listing.
    void choose(ReportForm* window, int kind) {
        zitra::testing::click(widget<QRadioButton>(window, QStringLiteral("liste%1").arg(kind)));
    }
    // Turns each shown total into "currency=amount", so a test can compare names, amounts and
    // order at once.
    static QStringList totals(ReportForm* window) {
        QStringList list;
        for (const QStringList& row : testing::shownRows(window->totalsGrid()))
            list << row.value(0) + "=" + row.value(1);
        return list;
    }
    static QStringList column(ReportForm* window, const char* field) {
        QStringList list;
        for (const QVariantMap& row : window->rows()) list << row.value(field).toString();
        return list;
    }

    // GoogleTest builds a new fixture for each test, so the numbering starts again at 1.
    int serial_ = 0;
};

TEST_F(LineReports, anUnfilteredReportListsLinesWithoutRangeValuesAndTotalsEachCurrencyAsStored) {
    // Listed by date and account: the accounts give the order of first appearance.
    line("tahsilatdetay", {{"FIRKOD", 121}, {"DOVIZTURU", "USD"}, {"TUTAR", 3000}, {"DOVIZTUTAR", 100}});
    line("tahsilatdetay", {{"FIRKOD", 122}, {"DOVIZTURU", "usd"}, {"TUTAR", 30}, {"DOVIZTUTAR", 1}});
    line("tahsilatdetay", {{"FIRKOD", 123}, {"DOVIZTURU", ""}, {"TUTAR", 0.1}, {"DOVIZTUTAR", 0.1}});
    // The cash box and account group are NULL here. A range condition is never true for NULL, so
    // this line is listed only if the untouched ranges shown as 0 to 999999999 add no condition.
    line("tahsilatdetay", {{"FIRKOD", 124},
                           {"DOVIZTURU", "USD"},
                           {"TUTAR", 0.2},
                           {"DOVIZTUTAR", 0.2},
                           {"KASAKODU", QVariant()},
                           {"FIRMAGRUPKODU", QVariant()}});
    line("tahsilatdetay", {{"FISTAR", QDate(2026, 11, 30)}});  // before the dates
    line("odemedetay", {{"TUTAR", 7}});                        // another kind
    ReportForm* window = report("Tkasahareketraporlari");
    choose(window, 1);  // "Kasa Tahsil Fişleri" lists at once
    EXPECT_EQ(window->rows().size(), 4u);
    EXPECT_EQ(widget<QLineEdit>(window, "kasaFrom")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(window, "kasaTo")->text(), "999999999");
    // The first total is the local amount of all four lines: 3000 + 30 + 0.1 + 0.2 = 3030.30. Then
    // each currency is summed exactly as spelled, so "USD" is 100 + 0.2, "usd" stands alone, and
    // the empty currency keeps its own row.
    EXPECT_EQ(totals(window), (QStringList{"TL=3.030,30", "USD=100,20", "usd=1,00", "=0,10"}));
    EXPECT_EQ(window->summary().value("LISTETURU").toString(), u("KASA TAHSİL  FİŞLERİ"));
    EXPECT_EQ(window->summary().value("KASAADI").toString(), u("Tümü"));
    // Kind 0 reads the payment table, so the single payment of 7 left out above is the whole list.
    choose(window, 0);
    EXPECT_EQ(column(window, "TUTAR"), QStringList{"7"});
}

TEST_F(LineReports, aRangeThatIsNoWholeNumberIsRefusedAndTheLastListingStays) {
    line("tahsilatdetay", {});
    ReportForm* window = report("Tkasahareketraporlari");
    choose(window, 1);
    ASSERT_EQ(window->rows().size(), 1u);
    // Keeps a copy to compare with after each refused listing.
    const QVariantMap summary = window->summary();
    // A decimal, a number too large for a 32-bit integer and a lone sign: each gets past the field
    // in its own way and must be refused by the report.
    for (const char* typed : {"12.5", "9999999999", "-"}) {
        widget<QLineEdit>(window, "cariTo")
            ->setText(QString::fromLatin1(typed));  // pasted past the key filter
        // Cleared on each pass, so the check for exactly one message counts this attempt alone.
        run.prompter.clearRecorded();
        click(window, "Listele");
        ASSERT_EQ(run.prompter.messages().size(), 1) << typed;
        EXPECT_EQ(run.prompter.messages().front().text, u("'%1' geçerli bir tam sayı değil").arg(typed));
        EXPECT_EQ(window->rows().size(), 1u) << typed;
        EXPECT_EQ(window->summary(), summary);
        // A single TL line still gives two totals: the local total first, then the total of the TL
        // lines.
        EXPECT_EQ(totals(window).size(), 2);
    }
}

TEST_F(LineReports, aSingleCodeNamesItsFilterAndOnlyTheCardKindsNarrowByBank) {
    account(120, u("LİMONCU"));
    db.exec("INSERT INTO banka (SIRKOD, KODU, ADI) VALUES (?, 5, 'ZIRAAT')", {company()});
    line("tahsilatdetay", {{"BANKAKODU", 9}});
    line("kreditahsilatdetay", {{"BANKAKODU", 5}});
    line("kreditahsilatdetay", {{"BANKAKODU", 9}});
    ReportForm* window = report("Tkasahareketraporlari");
    struct Case {
        const char* from;
        const char* to;
        const char* name;
    };
    // The account is named only when both ends are the same text. "120" and "0120" are equal as
    // numbers but differ as text, so the summary says all. Account 121 does not exist, so its name
    // is empty.
    const Case names[] = {{"120", "120", "LİMONCU"}, {"120", "0120", "Tümü"}, {"121", "121", ""}};
    for (const Case& c : names) {
        replaceText(widget<QLineEdit>(window, "cariFrom"), c.from);
        replaceText(widget<QLineEdit>(window, "cariTo"), c.to);
        click(window, "Listele");
        EXPECT_EQ(window->summary().value("CARIHESAPADI").toString(), u(c.name)) << c.from << "-" << c.to;
    }
    // Lifts the account range, so that only the bank range can narrow the lists that follow.
    replaceText(widget<QLineEdit>(window, "cariFrom"), "");
    replaceText(widget<QLineEdit>(window, "cariTo"), "");
    replaceText(widget<QLineEdit>(window, "bankaFrom"), "5");
    replaceText(widget<QLineEdit>(window, "bankaTo"), "5");
    choose(window, 1);
    // The cash line carries bank 9, outside the range 5 to 5, and is listed all the same, while
    // the summary still names the bank chosen.
    EXPECT_EQ(window->rows().size(), 1u) << "a cash kind ignores the bank range";
    EXPECT_EQ(window->summary().value("BANKAADI").toString(), "ZIRAAT");
    choose(window, 2);
    // The same range does apply to card collections: of the lines for banks 5 and 9 only the first
    // remains.
    EXPECT_EQ(column(window, "BANKAKODU"), QStringList{"5"});
}

TEST_F(LineReports, theTransferListNamesUsersAndBanksAndCutsOutgoingNames) {
    db.exec("INSERT INTO banka (SIRKOD, KODU, ADI) VALUES (?, 5, 'ZIRAAT')", {company()});
    db.exec("INSERT INTO `user` (SIRKOD, KODU, ADI) VALUES (?, '1', 'AYSE')", {company()});
    const QString longName = QString(60, QLatin1Char('N'));
    line("bankatahsilatdetay", {{"BANKAKODU", 5}, {"USER", "1"}, {"FIRADI", longName}});
    // This line has no user and no bank. It must stay in the list with empty names; a join that
    // needs a match would lose it. Its later date fixes it in second place.
    line("bankatahsilatdetay", {{"BANKAKODU", QVariant()}, {"FISTAR", QDate(2026, 12, 11)}});
    line("bankaodemedetay", {{"BANKAKODU", 7}, {"FIRADI", longName}, {"ACIKLAMA", longName}});
    ReportForm* window = report("Tbankahavecekilenparahareketleri");
    choose(window, 0);
    ASSERT_EQ(window->rows().size(), 2u);
    EXPECT_EQ(column(window, "KULADI"), (QStringList{"AYSE", ""}));
    EXPECT_EQ(column(window, "BANKAADI"), (QStringList{"ZIRAAT", ""}));
    // Incoming transfers keep the full 60 characters. The outgoing list below cuts both the name
    // and the description to 40.
    EXPECT_EQ(column(window, "FIRADI").front(), longName);
    choose(window, 1);
    EXPECT_EQ(column(window, "FIRADI"), QStringList{QString(40, QLatin1Char('N'))});
    EXPECT_EQ(column(window, "ACIKLAMA"), QStringList{QString(40, QLatin1Char('N'))});
    EXPECT_EQ(window->summary().value("LISTETURU").toString(), u("GÖNDERİLEN HAVALE LİSTESİ"));
}

TEST_F(LineReports, theBankCashReportNarrowsByTheBankAccountOfEachLine) {
    db.exec("INSERT INTO banka (SIRKOD, KODU, ADI) VALUES (?, 2, 'HALK')", {company()});
    // In this report the bank account is held in FIRKOD, so the range 2 to 2 keeps this line and
    // drops the one for 3. The 50 characters of the description come out as 40.
    line("bankayatandetay", {{"FIRKOD", 2}, {"ACIKLAMA", QString(50, QLatin1Char('a'))}});
    line("bankayatandetay", {{"FIRKOD", 3}});
    line("bankavirmandetay", {{"FIRKOD", 2}});
    ReportForm* window = report("Tbankayatirilancekilenlistesi");
    replaceText(widget<QLineEdit>(window, "bankaFrom"), "2");
    replaceText(widget<QLineEdit>(window, "bankaTo"), "2");
    choose(window, 0);
    ASSERT_EQ(window->rows().size(), 1u);
    EXPECT_EQ(column(window, "ACIKLAMA"), QStringList{QString(40, QLatin1Char('a'))});
    EXPECT_EQ(window->summary().value("BANKAADI").toString(), "HALK");
    EXPECT_EQ(window->summary().value("LISTETURU").toString(), "BANKAYA YATIRILAN");
    // No withdrawal was stored, so the list is empty and the user is told so. The export that
    // follows has nothing to write and must say that instead of making an empty sheet.
    choose(window, 1);
    EXPECT_TRUE(window->rows().empty());
    EXPECT_EQ(run.prompter.messageTexts().last(), u("İstenilen Kayıtlar Bulunamadı !"));
    run.prompter.clearRecorded();
    window->exportToSpreadsheet();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Ekranda Aktarılacak Bilgi Yok")});
    // The bank range is still set and the transfer line has FIRKOD 2, so it is found.
    choose(window, 2);
    EXPECT_EQ(window->rows().size(), 1u);
}

// Plain TEST, since rangeBound works on text alone and needs neither a window nor the database.
TEST(ReportBounds, readWholeNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<int> bound;
    };
    // Outer spaces are ignored and a minus sign is accepted. 2147483648 is one more than a 32-bit
    // int can hold, so it gives no bound and does not wrap to a negative number. The last text is
    // an Arabic digit, which is refused although Unicode counts it as a digit.
    const Case cases[] = {{"0", 0},
                          {"999999999", 999999999},
                          {"  12 ", 12},
                          {"-4", -4},
                          {"12.5", std::nullopt},
                          {"", std::nullopt},
                          {"1e3", std::nullopt},
                          {"2147483648", std::nullopt},
                          {"٣", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(rangeBound(QString::fromUtf8(c.text)), c.bound) << c.text;
}

TEST(CurrencyTotals, putTheLocalTotalFirstAndKeepTheOrderOfFirstAppearance) {
    const std::vector<QVariantMap> lines{
        {{"TUTAR", 0.1}, {"DOVIZTURU", "TL"}, {"DOVIZTUTAR", 0.1}},
        {{"TUTAR", 300}, {"DOVIZTURU", "EUR"}, {"DOVIZTUTAR", 10}},
        {{"TUTAR", 0.2}, {"DOVIZTURU", "TL"}, {"DOVIZTUTAR", 0.2}},
    };
    const auto totals = currencyTotals(lines, "TL");
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].value("DOVIZTURU").toString(), "TL");
    // The local total adds TUTAR over all lines: 0.1 + 300 + 0.2.
    EXPECT_EQ(totals[0].value("DOVIZTUTAR").toDouble(), 300.3);
    EXPECT_EQ(totals[1].value("DOVIZTURU").toString(), "TL");
    // Adding 0.1 and 0.2 as doubles gives slightly more than 0.3, so this exact comparison holds
    // only if the sums are kept or rounded as decimals.
    EXPECT_EQ(totals[1].value("DOVIZTUTAR").toDouble(), 0.3);
    EXPECT_EQ(totals[2].value("DOVIZTURU").toString(), "EUR");
    // With no lines there is still one row, the local total.
    EXPECT_EQ(currencyTotals({}, "TL").size(), 1u);
}

}  // namespace
}  // namespace zitra::cash::test
