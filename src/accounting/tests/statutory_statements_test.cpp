// The statutory statements and returns computed from their template tables, and their windows as a user
// lists, refuses and prints them.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "accounting/statement_table.h"
#include "accounting/statutory_statements.h"
#include "accounting_windows.h"
#include "export/tests/xlsx_reader.h"
#include "report_designer/report_designer.h"
#include "statement_desk.h"
#include "testing/program_home.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::report_form::ReportForm;
using zitra::text::s;

namespace {

using Line = zitra::accounting::test::TemplateLine;

// Computes the cash flow, the profit and loss and the three tax returns from template lines and
// movements, then opens the windows of these and of the profit distribution to check captions,
// listings, refusals, export and printing. A desk empties the tables named here; a test then
// writes template lines, groups and movements and compares the result as text: description, three
// comparison amounts, three current amounts, mark. Template lines must be in place before a window
// opens, since it goes on using the lines it read then.
const char* const kStatementTables[] = {"nakit_akis_tablosu",
                                        "nakit_akis_tablosugruplar",
                                        "kar_dagitim_tablosu",
                                        "kar_dagitim_tablosugruplar",
                                        "kdv_beyanamesi_tablosu",
                                        "kdv_beyanamesi_tablosugruplar",
                                        "kar_zarar_tablosu",
                                        "karzarartablosugruplar",
                                        "muhatasar_beyanamesi_tablosu",
                                        "muhatasar_beyanamesi_tablosugruplar",
                                        "gecici_vergi_beyanamesi_tablosu",
                                        "gecici_vergi_beyanamesi_tablosugrupla",
                                        "karzararaporbasligi"};

struct StatutoryDesk : zitra::accounting::test::AccountingRun {
    StatutoryDesk() : AccountingRun({}, QDate(2026, 12, 20)) {
        // The inner braces make a list of one name, so the tables are cleared one at a time.
        for (const char* table : kStatementTables) clearTables({table});
    }
    static void lines(const QString& table, std::initializer_list<Line> lines) {
        zitra::accounting::test::addTemplateLines(table, lines);
    }
    static void group(const QString& table, const char* main, const char* group, double storedBefore = 0,
                      double storedNow = 0) {
        zitra::accounting::test::addGroup(table, main, group, storedBefore, storedNow);
    }
    // A voucher line of `kind` on a main account in an accounting month (0 the opening, 13 the closing).
    static void movement(int kind, int year, int month, const char* account, double debit, double credit,
                         const QString& firm = company(), double workplace = 1) {
        // Runs on for the whole test program, so no two movements share a SIRA although the
        // voucher number and period are fixed at 1.
        static int sequence = 0;
        // The foreign currency columns repeat the debit and credit, as the line is in TL. A call
        // stores a single line without a counter entry; the expected figures are sums by account
        // and need no balanced voucher.
        testDatabase().exec(s("INSERT INTO muhasebefisdetay (SIRKOD, FISTUR, FISNO, DONEM, DONEMKODU, SIRA, "
                              "BOLUM, ISYERI, YIL, "
                              "AY, ANAHESAPKODU, BORC, ALACAK, BORCDVZ, ALACAKDOVIZ, DOVIZTURU) VALUES (?, "
                              "?, 1, 1, 1, ?, 0, ?, "
                              "?, ?, ?, ?, ?, ?, ?, 'TL')"),
                            {firm, kind, ++sequence, workplace, year, month, s(account).toDouble(), debit,
                             credit, debit, credit});
    }
    static StatementPeriod period(int start, int end, const QString& firm = company()) {
        return zitra::accounting::test::statementPeriod(firm, start, end);
    }
    static QStringList shown(const std::vector<QVariantMap>& lines) {
        return zitra::accounting::test::shownStatement(lines);
    }
    static QStringList listed(const StatementForm& form, const StatementPeriod& p) {
        // The template lines are read again on each call, unlike in an open window. A missing
        // result becomes the single entry "nothing", which keeps it apart from an empty list, the
        // outcome for a template without lines.
        const auto found = statementLines(testDatabase(), *form.statement, p,
                                          templateLines(testDatabase(), form.statement->templateTable));
        return found ? shown(*found) : QStringList{s("nothing")};
    }
    // Reads the third-level sums held in the group table itself, one "before/now" text for each
    // row. Compared after a listing, "0/0" shows that the totals were worked out without being
    // written back.
    static QStringList storedGroupSums(const QString& table) {
        QStringList sums;
        // A table name cannot be bound as a value, so it is set into the statement text. Sorting
        // by ANAKODU gives the rows a fixed order to compare.
        for (const QVariantMap& row :
             testDatabase().rows(s("SELECT ONCEKI_3, CARIDONEM_3 FROM `%1` ORDER BY ANAKODU").arg(table)))
            sums << row.value(s("ONCEKI_3")).toString() + s("/") + row.value(s("CARIDONEM_3")).toString();
        return sums;
    }
};

QString groupsOf(const StatementForm& form) {
    // Takes the first side only, so it suits statements with a single group table; the list of
    // sides must not be empty.
    return form.statement->sides.front().groupTable;
}

// Cash in hand on a heading of its group and main group, and the two grand totals.
void cashFlowTemplate() {
    const StatementForm& f = cashFlowForm();
    // KASA names main group A and group A1 and so feeds both headings; SATICILAR names neither and
    // reaches only a grand total. Mark 2 totals section 1 and mark 3 totals section 2. The
    // headings stand in section 0, and the group columns of both totals stay 0.
    StatutoryDesk::lines(f.statement->templateTable, {{1, 0, "A. NAKİT", "A", "", "", ""},
                                                      {1, 0, "A1. KASA VE BANKA", "A1", "", "", ""},
                                                      {8, 1, "KASA", "", "A", "A1", "100"},
                                                      {8, 2, "SATICILAR", "", "", "", "320"},
                                                      {2, 0, "GİRİŞLER", "", "", "", ""},
                                                      {3, 0, "ÇIKIŞLAR", "", "", "", ""}});
    StatutoryDesk::group(groupsOf(f), "A", "A1");
}

TEST(StatutoryStatements, theCashFlowTakesTheOpeningFromAcilisAndTheMonthsAloneFromOcak) {
    StatutoryDesk r;
    cashFlowTemplate();
    // Account 100 opens with 1000 and moves by 300 - 100, so its comparison amount is 1000 and its
    // current one 1200. Account 320 has no opening: its comparison amount is blank, while the
    // total over it shows 0.
    r.movement(10, 2026, 0, "100", 1000, 0);
    r.movement(40, 2026, 1, "100", 300, 0);
    r.movement(40, 2026, 2, "100", 0, 100);
    r.movement(40, 2026, 2, "320", 0, 40);
    EXPECT_EQ(r.listed(cashFlowForm(), r.period(0, 2)), (QStringList{
                                                            s("A. NAKİT|||1000|||1200|1"),
                                                            s("A1. KASA VE BANKA||1000|||1200||1"),
                                                            s("KASA|1000|||1200|||7"),
                                                            s("SATICILAR||||-40|||7"),
                                                            s("GİRİŞLER|1000|0|0|1200|0|0|2"),
                                                            s("ÇIKIŞLAR|0|0|0|-40|0|0|3"),
                                                        }));
    // Starting at month 1 drops the opening, leaving 300 - 100 = 200. Nothing moved in 2025, so
    // that column is blank.
    StatementPeriod months = r.period(1, 2);
    months.comparisonYear = 2025;
    EXPECT_EQ(r.listed(cashFlowForm(), months).value(2), s("KASA||||200|||7"));
    months.comparisonYear = 2026;  // the same months of the year itself
    EXPECT_EQ(r.listed(cashFlowForm(), months).value(2), s("KASA|200|||200|||7"));
    // A comparison period other than 0 leaves the opening out.
    StatementPeriod compared = r.period(0, 2);
    compared.comparisonPeriod = 1;
    EXPECT_EQ(r.listed(cashFlowForm(), compared).value(2), s("KASA||||200|||7"));
    // The group table keeps its meaning and is never written.
    EXPECT_EQ(r.storedGroupSums(groupsOf(cashFlowForm())), QStringList{s("0/0")});
    // Nothing moved from March to the closing, so there is no statement at all, although the
    // opening and the first two months hold amounts.
    EXPECT_EQ(r.listed(cashFlowForm(), r.period(3, 13)), QStringList{s("nothing")});
}

// The VAT return of the last quarter: input VAT 191 with its opening, output VAT 391, their total; a line
// that keeps what its template holds, and one without anything.
void vatTemplate(const QString& table) {
    // The last value of "DEVREDEN KDV" is an amount held by the template itself. It shows as the
    // first amount and enters the total although account 190 has no movement. The total line has
    // mark 0 in section 3 and adds up section 2.
    StatutoryDesk::lines(table, {{1, 0, "KDV", "", "", "", ""},
                                 {8, 2, "İNDİRİLECEK KDV", "", "", "", "191"},
                                 {8, 2, "HESAPLANAN KDV", "", "", "", "391"},
                                 {8, 2, "DEVREDEN KDV", "", "", "", "190", 5},
                                 {8, 1, "TEVKİFAT", "", "", "", "360"},
                                 {0, 3, "ÖDENECEK KDV", "", "", "", ""}});
}

void vatMovements() {
    // Only 191 gets an opening, so 391 stays blank in the first amount.
    StatutoryDesk::movement(10, 2026, 0, "191", 50, 0);
    for (const auto& [month, debit] : {std::pair{10, 180.0}, {11, 90.0}, {12, 36.0}})
        StatutoryDesk::movement(40, 2026, month, "191", debit, 0);
    StatutoryDesk::movement(40, 2026, 9, "191", 1000, 0);  // before the quarter
    StatutoryDesk::movement(40, 2026, 10, "391", 0, 200);
    StatutoryDesk::movement(40, 2026, 12, "391", 0, 100);
}

TEST(StatutoryStatements, theThreeReturnsAddTheQuartersMonthsToTheOpeningAndTotalSection2IntoSection3) {
    for (const StatementForm* form :
         {&vatReturnForm(), &withholdingReturnForm(), &provisionalTaxReturnForm()}) {
        SCOPED_TRACE(form->className);
        // Built anew for each form: the same movements are inserted every round, and rows left
        // over from the round before, among them those of 1998 and 2025, would change the sums.
        StatutoryDesk r;
        vatTemplate(form->statement->templateTable);
        vatMovements();
        StatementPeriod quarter = r.period(10, 12);
        // With its opening 191 comes to 50 + 180 + 90 + 36 = 356, and 391 to -200 - 100 = -300;
        // September's 1000 is out. The total reads 50 + 5 = 55 in the first amount and 356 - 300 =
        // 56 in the current one. "DEVREDEN KDV" keeps mark 8, since holding an amount is not a
        // movement.
        EXPECT_EQ(r.listed(*form, quarter), (QStringList{
                                                s("KDV|||||||1"),
                                                s("İNDİRİLECEK KDV|50|||356|||7"),
                                                s("HESAPLANAN KDV||||-300|||7"),
                                                s("DEVREDEN KDV|5||||||8"),
                                                s("TEVKİFAT|||||||8"),
                                                s("ÖDENECEK KDV|55|0|0|56|0|0|0"),
                                            }));
        // "Hareket Görenler" keeps an unmoved line that holds an amount.
        quarter.movedOnly = true;
        // Six lines less "TEVKİFAT"; the heading "KDV" has no amounts and still stays.
        EXPECT_EQ(r.listed(*form, quarter).size(), 5);
        EXPECT_FALSE(r.listed(*form, quarter).join(s(",")).contains(s("TEVKİFAT")));
        // Every year from 1999 counts when the year reads 0; the months still choose.
        r.movement(40, 1998, 10, "391", 0, 7);
        r.movement(40, 2025, 11, "391", 0, 3);
        quarter.year = 0;
        // November 2025 joins in, -300 - 3 = -303, while the 7 of 1998 lies before the first year
        // counted.
        EXPECT_EQ(r.listed(*form, quarter).value(2), s("HESAPLANAN KDV||||-303|||7"));
        EXPECT_EQ(r.storedGroupSums(groupsOf(*form)), QStringList());
    }
}

TEST(StatutoryStatements, aReturnWhoseTemplateIsEmptyListsNothingAndTheDivisorDividesBeforeTheTotal) {
    StatutoryDesk r;
    vatMovements();
    // There are movements in these months, so a result comes back, but without template lines it
    // has nothing in it. Without movements there would be no result, which is a different answer.
    const auto empty = statementLines(testDatabase(), *vatReturnForm().statement, r.period(10, 12), {});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    vatTemplate(vatReturnForm().statement->templateTable);
    StatementPeriod divided = r.period(10, 12);
    // The divisor works on the movements and not on the template's own amount: 50 / 100 + 5 = 5.5.
    // The current amount is 3.56 - 3 = 0.56.
    divided.divisor = 100;
    EXPECT_EQ(r.listed(vatReturnForm(), divided).value(5), s("ÖDENECEK KDV|5.5|0|0|0.56|0|0|0"));
}

// The income statement of the uniform chart: sales 600 in "01", returns 610 in "02", cost 620 in "04", a
// group "03" that no result reads, the six result lines and a line of section 9.
void profitAndLossTemplate() {
    const StatementForm& f = profitAndLossForm();
    // Headings hold a code of their own, and account lines name that code as their main group.
    // "Ara Grup" does both, so one line shows its account amount and the total of "03". The result
    // lines have mark 0 and sections 1 to 6. "NOT" reads account 600 a second time, in section 9,
    // and "SAKLI" carries the second-level code "X".
    StatutoryDesk::lines(f.statement->templateTable,
                         {{1, 0, "A. BRÜT SATIŞLAR", "01", "", "", ""},
                          {8, 0, "Yurtiçi Satışlar", "", "01", "", "600"},
                          {1, 0, "B. SATIŞ İNDİRİMLERİ", "02", "", "", ""},
                          {8, 0, "Satıştan İadeler", "", "02", "", "610"},
                          {0, 1, "NET SATIŞLAR", "", "", "", ""},
                          {1, 0, "D. SATIŞLARIN MALİYETİ", "04", "", "", ""},
                          {8, 0, "Satılan Mamuller Maliyeti", "", "04", "", "620"},
                          {8, 0, "Ara Grup", "03", "03", "X", "621"},
                          {0, 2, "BRÜT SATIŞ KARI", "", "", "", ""},
                          {0, 3, "FAALİYET KARI", "", "", "", ""},
                          {0, 4, "OLAĞAN KAR", "", "", "", ""},
                          {0, 5, "DÖNEM KARI", "", "", "", ""},
                          {0, 6, "NET KAR", "", "", "", ""},
                          {8, 9, "NOT", "", "", "", "600"},
                          {1, 0, "SAKLI", "X", "", "", ""}});
    // The empty group text leaves these three main groups without a second level.
    for (const char* code : {"01", "02", "04"}) StatutoryDesk::group(groupsOf(f), code, "");
    StatutoryDesk::group(groupsOf(f), "03", "X", 11, 22);  // second-level values read as stored
}

TEST(StatutoryStatements, theProfitAndLossResultLinesRunThroughTheGroupCodesAndSection9ShowsNothing) {
    StatutoryDesk r;
    profitAndLossTemplate();
    // Sales are credits and come out negative: -1000 + 100 = -900 net, then -900 + 600 = -300
    // gross. The later results add nothing further, so -300 runs on down to "NET KAR". The opening
    // of 50 is out while the period starts at month 1.
    r.movement(10, 2026, 0, "600", 0, 50);
    r.movement(40, 2026, 3, "600", 0, 1000);
    r.movement(40, 2026, 4, "610", 100, 0);
    r.movement(40, 2026, 5, "620", 600, 0);
    r.movement(40, 2026, 5, "621", 8, 0);
    StatementPeriod year = r.period(1, 12);
    // With no movements in 2025, result lines show 0 in the comparison column while headings and
    // account lines stay blank.
    year.comparisonYear = 2025;
    const QStringList lines = r.listed(profitAndLossForm(), year);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines.value(0), s("A. BRÜT SATIŞLAR||||||-1000|1"));
    EXPECT_EQ(lines.value(4), s("NET SATIŞLAR|||0|||-900|0"));
    EXPECT_EQ(lines.value(7), s("Ara Grup||||8||8|7"));  // "03" rolls up but feeds no result
    EXPECT_EQ(lines.mid(8, 5), (QStringList{s("BRÜT SATIŞ KARI|||0|||-300|0"),
                                            s("FAALİYET KARI|||0|||-300|0"), s("OLAĞAN KAR|||0|||-300|0"),
                                            s("DÖNEM KARI|||0|||-300|0"), s("NET KAR|||0|||-300|0")}));
    // Account 600 moved, so the mark turns from 8 to 7, yet the amounts stay blank.
    EXPECT_EQ(lines.value(13), s("NOT|||||||7"));
    EXPECT_EQ(lines.value(14), s("SAKLI||11|||22||1"));

    // From the opening the comparison columns carry the opening amounts, the current ones include them.
    const QStringList fromOpening = r.listed(profitAndLossForm(), r.period(0, 12));
    // The opening of -50 is the whole comparison amount. The current one is -50 - 1000 + 100 =
    // -950, and the cost of 600 brings it to -350 on the last result line.
    EXPECT_EQ(fromOpening.value(4), s("NET SATIŞLAR|||-50|||-950|0"));
    EXPECT_EQ(fromOpening.value(12), s("NET KAR|||-50|||-350|0"));
    // One entry for each of the four groups. The row of "03" reads "0/0" as well, because its
    // stored 11 and 22 are second-level values.
    EXPECT_EQ(r.storedGroupSums(groupsOf(profitAndLossForm())), (QStringList{"0/0", "0/0", "0/0", "0/0"}));
}

TEST(StatutoryStatements, twoCompaniesListedAtOnceEachSeeTheirOwnGroupTotals) {
    StatutoryDesk r;
    cashFlowTemplate();
    r.movement(40, 2026, 3, "100", 70, 0);
    r.movement(40, 2026, 3, "100", 9, 0, s("ZZ9"));
    QStringList other;
    StatementPeriod first = r.period(3, 3);
    first.comparisonYear = 2025;
    StatementPeriod second = r.period(3, 3, s("ZZ9"));
    second.comparisonYear = 2025;
    // Runs the second company's listing inside the first one's, so group sums kept in a shared
    // place would mix: 70 and 9 must neither become 79 nor replace each other. The second period
    // has no callback of its own, which ends the nesting. The lambda holds references, so r, other
    // and second must outlive the first listing.
    first.groupsSummed = [&r, &other, &second] { other = r.listed(cashFlowForm(), second); };
    const QStringList mine = r.listed(cashFlowForm(), first);
    EXPECT_EQ(mine.value(0), s("A. NAKİT||||||70|1"));
    EXPECT_EQ(mine.value(1), s("A1. KASA VE BANKA|||||70||1"));
    EXPECT_EQ(other.value(0), s("A. NAKİT||||||9|1"));
    EXPECT_EQ(other.value(1), s("A1. KASA VE BANKA|||||9||1"));
}

// The grid's visible column captions, in their order.
QStringList shownCaptions(const QTableView* grid) {
    QStringList captions;
    // Goes by the model's columns, hidden ones included, so a column dragged elsewhere in the
    // header would still be reported at its model place.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    return captions;
}

TEST(StatutoryStatementWindows, eachOpensWithItsCaptionMonthsInputsAndColumns) {
    struct Case {
        const char* className;
        const char* caption;
        int months;
        const char* opening;  // both month boxes
        bool comparison;
        QStringList columns;
    };
    // Captions are compared to the letter: here "Cari  Dönem" has two spaces, while the profit and
    // loss has one there and a space after "Açıklama".
    const QStringList sixColumns{s("Açıklama"),    s("Önceki Dönem"), s("Önceki Dönem"), s("Önceki Dönem"),
                                 s("Cari  Dönem"), s("Cari  Dönem"),  s("Cari  Dönem")};
    const QStringList returnColumns{s("Açıklama"), s("Toplam")};
    // The list of 14 has the opening, the twelve months and the closing; the list of 12 has the
    // months alone. Both boxes open at index 9, which is "EYLÜL" in the longer list and "EKİM" in
    // the shorter.
    const Case cases[] = {
        {kCashFlowClass, "Nakit Akış Tablosu", 14, "EYLÜL", true, sixColumns},
        {kProfitDistributionClass, "Kar Dağıtım Tablosu", 12, "EKİM", false, sixColumns},
        {kVatReturnClass, "KDV Beyannamesi", 12, "EKİM", false, returnColumns},
        {kProfitAndLossClass,
         "Kar- Zarar Tablosu",
         14,
         "EYLÜL",
         true,
         {s("Açıklama "), s("Önceki Dönem"), s("Önceki Dönem"), s("Cari Dönem"), s("Cari Dönem")}},
        {kWithholdingReturnClass, "Muhtasar Beyannamesi", 12, "EKİM", false, returnColumns},
        {kProvisionalTaxReturnClass, "Geçici Vergi Beyannamesi", 12, "EKİM", false, returnColumns},
    };
    StatutoryDesk r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ReportForm* window = r.report(c.className);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), s(c.caption));
        for (const char* box : {"basAy", "bitAy"}) {
            EXPECT_EQ(widget<QComboBox>(window, s(box))->count(), c.months);
            EXPECT_EQ(widget<QComboBox>(window, s(box))->currentText(), s(c.opening));
        }
        // findChild gives null for an absent field, so this catches both a missing comparison year
        // and one that should not be there.
        EXPECT_EQ(window->findChild<QLineEdit*>(s("karsilastirmaYili")) != nullptr, c.comparison);
        EXPECT_EQ(widget<QLineEdit>(window, "yil")->text(), s("2026"));
        EXPECT_EQ(shownCaptions(window->grid()), c.columns);
        EXPECT_TRUE(window->isMaximized());
        // The declared path uses backslashes, which are turned into slashes to look the file up.
        // replace() changes the string in place, hence the copy.
        QString name = window->declaration().templateFile;
        const QString file =
            QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(s("share/") + name.replace('\\', '/'));
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        window->close();
    }
}

TEST(StatutoryStatementWindows, theVatReturnListsShowsItsTotalsAndKeepsItAgainstABoundOutOfRange) {
    StatutoryDesk r;
    vatTemplate(vatReturnForm().statement->templateTable);
    vatMovements();
    testDatabase().exec(
        s("INSERT INTO karzararaporbasligi (raporbasligi, tablobasligi) VALUES ('KDV 2026', 'IV')"));
    ReportForm* window = r.report(kVatReturnClass);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(widget<QLabel>(window, "progressLabel")->text(),
              s("KDV Beyannamesi Tablosu  Oluşturuluyor Lütfen Bekleyiniz "));
    // The start already stands at "EKİM", so moving the end alone gives the last quarter. "OCAK"
    // is entry 0 in this list, which makes December 11.
    widget<QComboBox>(window, "bitAy")->setCurrentIndex(11);  // "ARALIK"
    click(window, "Listele");
    EXPECT_EQ(r.messages(), QStringList());
    // The window has one amount column, and it shows the first amount: 50 is the opening of 191,
    // and 55 is 50 + 5. Account 391 has no opening and is blank.
    const QList<QStringList> statement{{s("KDV"), s("")},
                                       {s("İNDİRİLECEK KDV"), s("50,00")},
                                       {s("HESAPLANAN KDV"), s("")},
                                       {s("DEVREDEN KDV"), s("5,00")},
                                       {s("TEVKİFAT"), s("")},
                                       {s("ÖDENECEK KDV"), s("55,00")}};
    EXPECT_EQ(shownRows(window->grid()), statement);
    EXPECT_EQ(window->summary().value(s("BASLANGICAY")).toString(), s("Ekim"));
    EXPECT_EQ(window->summary().value(s("BITISAY")).toString(), s("Aralık"));
    EXPECT_EQ(window->summary().value(s("RAPORBASLIGI")).toString(), s("KDV 2026"));
    EXPECT_EQ(window->summary().value(s("AKTIFGRUPBASLIKGI")).toString(), s("IV"));
    EXPECT_EQ(window->summary().value(s("ISYERI")).toString(), QString());  // a range over several

    // A typed title heads this window's listings alone: the stored one stays.
    EXPECT_EQ(widget<QLineEdit>(window, "raporbasligi")->text(), s("KDV 2026"));
    replaceText(widget<QLineEdit>(window, "raporbasligi"), s("KDV EKİM"));
    click(window, "Listele");
    EXPECT_EQ(window->summary().value(s("RAPORBASLIGI")).toString(), s("KDV EKİM"));
    EXPECT_EQ(testDatabase().scalar(s("SELECT raporbasligi FROM karzararaporbasligi")).toString(),
              s("KDV 2026"));

    // 1.5 has a fraction, and 4294967296 is 2^32, which no longer fits in 32 bits. Either is
    // refused before anything is listed, so the lines already shown stay, whereas a listing that
    // finds nothing empties the grid.
    for (const char* typed : {"1.5", "4294967296"}) {
        SCOPED_TRACE(typed);
        replaceText(widget<QLineEdit>(window, "isyeriFrom"), s(typed));
        click(window, "Listele");
        EXPECT_EQ(r.messages(), QStringList{s("'%1' geçerli bir tam sayı değil").arg(s(typed))});
        EXPECT_EQ(shownRows(window->grid()), statement);
    }

    // A single workplace that does not exist is headed "TÜMÜ"; nothing moved there.
    replaceText(widget<QLineEdit>(window, "isyeriFrom"), s("7"));
    replaceText(widget<QLineEdit>(window, "isyeriTo"), s("7"));
    click(window, "Listele");
    // 7 to 7 is a valid range, so the listing does run, finds no movement and clears the grid.
    EXPECT_EQ(r.messages(), QStringList{s("Listelenecek Bilgi Yok")});
    EXPECT_EQ(shownRowCount(window->grid()), 0);
    // One movement at workplace 7 is enough for a statement to appear. Its -4 is a current amount,
    // which the single amount column does not show.
    r.movement(40, 2026, 11, "391", 0, 4, r.company(), 7);
    click(window, "Listele");
    EXPECT_EQ(window->summary().value(s("ISYERI")).toString(), s("TÜMÜ"));
    // The opening stays at another workplace: only the template's own amount is left in the total.
    EXPECT_EQ(shownRows(window->grid()).value(1), (QStringList{s("İNDİRİLECEK KDV"), s("")}));
    EXPECT_EQ(shownRows(window->grid()).value(5), (QStringList{s("ÖDENECEK KDV"), s("5,00")}));

    // A click on the titles' frame lists again, as "Listele" does; the design entry answers F6.
    replaceText(widget<QLineEdit>(window, "isyeriFrom"), s("0"));
    replaceText(widget<QLineEdit>(window, "isyeriTo"), s("999999999"));
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text() == s("Rapor Başlığı"))
            QTest::mouseClick(label, Qt::LeftButton);
    // The widened range takes in workplace 1 and its opening again. The total going from 5,00 back
    // to 55,00 proves that the click on the label listed anew.
    EXPECT_EQ(shownRows(window->grid()).value(5), (QStringList{s("ÖDENECEK KDV"), s("55,00")}));
    EXPECT_EQ(window->findChild<QAction*>(s("designAction"))->data().value<QKeySequence>(),
              QKeySequence(Qt::Key_F6));

    qputenv("ZITRA_HOME", QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(s("share")).toUtf8());
    click(window, "Yazdir");
    zitra::testing::restoreProgramHome();
    EXPECT_EQ(r.messages(), QStringList());
    ASSERT_NE(window->preview(), nullptr);
    window->preview()->close();
}

TEST(StatutoryStatementWindows, aWindowKeepsTheTemplateLinesItOpenedWith) {
    StatutoryDesk r;
    cashFlowTemplate();
    // September, because this window opens with both month boxes on "EYLÜL" and the test leaves
    // them there.
    r.movement(40, 2026, 9, "100", 12, 0);
    ReportForm* window = r.report(kCashFlowClass);
    ASSERT_NE(window, nullptr);
    // Written while the window is open, so that window still lists 6 lines; the window opened
    // afterwards shows the new line at index 6.
    StatutoryDesk::lines(s("nakit_akis_tablosu"), {{8, 1, "SONRADAN", "", "", "", "100"}});
    click(window, "Listele");
    EXPECT_EQ(shownRowCount(window->grid()), 6);
    EXPECT_EQ(shownText(window->grid(), 2, 6), s("12,00"));  // "Cari  Dönem" of the cash line

    window->close();
    ReportForm* again = r.report(kCashFlowClass);
    click(again, "Listele");
    EXPECT_EQ(shownColumn(again->grid(), 0).value(6), s("SONRADAN"));

    // "Hareket Görenler" leaves out the unmoved account lines.
    click(widget<QRadioButton>(again, "RadioGroup21"));
    click(again, "Listele");
    EXPECT_FALSE(shownColumn(again->grid(), 0).contains(s("SATICILAR")));
    EXPECT_EQ(r.messages(), QStringList());
}

TEST(StatutoryStatementWindows, theProfitAndLossListsItsResultLinesAndExportsEveryColumn) {
    StatutoryDesk r;
    profitAndLossTemplate();
    r.movement(40, 2026, 3, "600", 0, 1000);
    r.movement(40, 2026, 4, "610", 100, 0);
    r.movement(40, 2026, 5, "620", 600, 0);
    ReportForm* window = r.report(kProfitAndLossClass);
    ASSERT_NE(window, nullptr);
    // "AÇILIŞ" is entry 0 in this list, so 1 to 12 runs from January to December without the
    // opening or the closing.
    widget<QComboBox>(window, "basAy")->setCurrentIndex(1);   // "OCAK"
    widget<QComboBox>(window, "bitAy")->setCurrentIndex(12);  // "ARALIK"
    replaceText(widget<QLineEdit>(window, "karsilastirmaYili"), s("2025"));
    click(window, "Listele");
    EXPECT_EQ(r.messages(), QStringList());
    const QList<QStringList> rows = shownRows(window->grid());
    ASSERT_EQ(rows.size(), 15);
    // The four amounts are the account and main group columns of either year; the second level is
    // hidden. A result line shows 0,00 for 2025, where the account line "NOT" is blank.
    EXPECT_EQ(rows.value(4), (QStringList{s("NET SATIŞLAR"), s(""), s("0,00"), s(""), s("-900,00")}));
    EXPECT_EQ(rows.value(12), (QStringList{s("NET KAR"), s(""), s("0,00"), s(""), s("-300,00")}));
    EXPECT_EQ(rows.value(13), (QStringList{s("NOT"), s(""), s(""), s(""), s("")}));

    QTemporaryDir home;
    // The name is queued before the click, because the export asks for it while the click is being
    // handled. The sheet has to be read before home goes out of scope, as the temporary folder is
    // deleted with it.
    r.run.fileDialogs.queueSaveName(home.filePath(s("karzarar.xlsx")));
    click(window, "Excel");
    const auto sheet = zitra::exporting::testing::readFirstSheet(home.filePath(s("karzarar.xlsx")));
    const auto text = [&sheet](const char* ref) { return sheet.cells.value(QString::fromLatin1(ref)).value; };
    // Every column goes to the sheet, the hidden ones too, in the grid's order.
    EXPECT_EQ(text("A1"), s("Açıklama "));
    EXPECT_EQ(text("B1"), s("B_MUH_KODU"));
    EXPECT_EQ(text("I1"), s("ISARET"));
    // Sheet row 1 holds the captions, so the line at grid index 4 is in row 6. The cell reads as
    // plain -900, without the grid's decimals.
    EXPECT_EQ(text("A6"), s("NET SATIŞLAR"));
    EXPECT_EQ(text("H6"), s("-900"));

    // "Form Dizayn" opens the delivered template, every field it binds known to the window.
    qputenv("ZITRA_HOME", QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(s("share")).toUtf8());
    window->findChild<QAction*>(s("designAction"))->trigger();
    zitra::testing::restoreProgramHome();
    // The cast gives null when no designer is open or the window is of another type, so it is
    // checked before use.
    auto* designer = qobject_cast<zitra::report_designer::ReportDesigner*>(window->designer());
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->fileName(), s("WRAPOR\\karzarartablosu.prt"));
    EXPECT_EQ(designer->missingNames(), QStringList());
    EXPECT_EQ(r.messages(), QStringList());
    designer->close();
}

}  // namespace
