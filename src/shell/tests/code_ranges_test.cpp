/*
 * Checks how codes chosen in a report's filter become names in its heading, against real rows of
 * the test database. codeName looks up one code. nameChosenCodes takes the ranges typed into the
 * filter, applies a NameRule and writes the results into the summary map, and summaryFieldsOf
 * lists the heading fields without touching the database. The tests that write rows do so under
 * company 009 and clear its rows from the table before inserting, since no rows are removed at the
 * end. One test also keeps a row under company 008, to show that another company's names don't
 * leak in.
 */
#include <gtest/gtest.h>

#include <optional>

#include "shell/code_ranges.h"
#include "testing/test_database.h"

namespace {

using zitra::shell::CodeKind;
using zitra::shell::CodeRange;
using zitra::shell::NameRule;

zitra::db::Database& rangesDb() {
    return zitra::testing::testDatabase();
}

// A company of its own, so that the reference rows and the other tests' rows of the seeded one stay as they
// are.
const QString kRangesCompany = QStringLiteral("009");

// Empties one table for the tests' company and leaves the rows of other companies alone. It has to
// run before each insert, because rows of an earlier test or run may still be there.
void clearRangesCompany(const char* table) {
    // The table name is pasted into the text because SQL can't bind an identifier; the company
    // goes in as a bound value.
    rangesDb().exec(QStringLiteral("DELETE FROM `%1` WHERE SIRKOD = ?").arg(QString::fromLatin1(table)),
                    {kRangesCompany});
}

// Every kind reads its names from its own table, in the company asked for, and only for the code asked for.
TEST(CodeRanges, everyKindNamesACodeFromItsOwnTableOfTheCompany) {
    // AccountGroup and AccountGroup3 both read fgrup, so one group table serves more than one
    // kind. The insert is spelled out per kind because the code and name columns differ: GRUP and
    // GRUPADI in fgrup, FIRKOD and FIRMAADI in firma, KODU and ADI in the others.
    const struct {
        CodeKind kind;
        const char* table;
        const char* insert;  // the row of code 7 named "Yediler", in company `?`
    } kinds[] = {
        {CodeKind::AccountType, "hesapturu",
         "INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES (?, 7, 'Yediler')"},
        {CodeKind::AccountGroup, "fgrup",
         "INSERT INTO fgrup (SIRKOD, GRUP, GRUPADI) VALUES (?, 7, 'Yediler')"},
        {CodeKind::AccountGroup3, "fgrup",
         "INSERT INTO fgrup (SIRKOD, GRUP, GRUPADI) VALUES (?, 7, 'Yediler')"},
        {CodeKind::Account, "firma", "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 7, 'Yediler')"},
        {CodeKind::Representative, "satici",
         "INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 7, 'Yediler')"},
        {CodeKind::Region, "yerlesim", "INSERT INTO yerlesim (SIRKOD, KODU, ADI) VALUES (?, 7, 'Yediler')"},
        {CodeKind::TradeGroup, "ticarigrup",
         "INSERT INTO ticarigrup (SIRKOD, KODU, ADI) VALUES (?, 7, 'Yediler')"},
        {CodeKind::CashBox, "kasatnm", "INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 7, 'Yediler')"},
        {CodeKind::Bank, "banka", "INSERT INTO banka (SIRKOD, KODU, ADI) VALUES (?, 7, 'Yediler')"},
    };
    for (const auto& k : kinds) {
        // Clearing inside the loop matters for fgrup, which comes up twice: without it the second
        // pass would insert another row 7 next to the first.
        clearRangesCompany(k.table);
        rangesDb().exec(QString::fromLatin1(k.insert), {kRangesCompany});
        EXPECT_EQ(zitra::shell::codeName(rangesDb(), k.kind, kRangesCompany, 7), QStringLiteral("Yediler"))
            << k.table;
        // Only code 7 was inserted, so 8 must give no value at all, which is different from an
        // empty name.
        EXPECT_EQ(zitra::shell::codeName(rangesDb(), k.kind, kRangesCompany, 8), std::nullopt) << k.table;
        // The same code under another company must not be found. This relies on company 008 having
        // no row 7 in these tables; the heading test below gives it only group 5.
        EXPECT_EQ(zitra::shell::codeName(rangesDb(), k.kind, QStringLiteral("008"), 7), std::nullopt)
            << k.table;
    }
}

// A row whose name is NULL still counts as found. codeName then returns an optional holding an
// empty string, while nullopt is kept for a code without a row.
TEST(CodeRanges, aCodeOnFileWithoutANameIsNamedEmptyNotUnknown) {
    clearRangesCompany("satici");
    rangesDb().exec(QStringLiteral("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, NULL)"),
                    {kRangesCompany});
    // The comparison holds only if the optional has a value, so nullopt would fail here. A null
    // and an empty QString compare equal, so either is accepted.
    EXPECT_EQ(zitra::shell::codeName(rangesDb(), CodeKind::Representative, kRangesCompany, 4), QString());

    // The same row is now named through the heading. "rep" is the key that ties the typed range to
    // its CodeRange below, and both boxes hold 4, so a single code is chosen. The word for unknown
    // codes must not appear, because code 4 is on file.
    zitra::report_form::FilterValues values;
    values.ranges.insert(QStringLiteral("rep"), {QStringLiteral("4"), QStringLiteral("4")});
    QVariantMap summary;
    zitra::shell::nameChosenCodes(summary, rangesDb(), kRangesCompany,
                                  {{CodeKind::Representative, "rep", "", ""}}, values,
                                  {.unknown = QStringLiteral("TÜMÜ")});
    EXPECT_EQ(summary.value(QStringLiteral("MUSTERITEMSILCISI")), QString());
    // Checked apart from the value, since reading a missing key from the map gives a default
    // instead of failing.
    EXPECT_TRUE(summary.contains(QStringLiteral("MUSTERITEMSILCISI")));
}

// The heading's rules the report families name their ranges by: the cash, bank and cheque line reports,
// the account reports, the document reports (with and without a word for an unknown code) and the invoice
// list, which names the from code alone.
TEST(CodeRanges, eachReportFamilysRuleNamesTheChosenCodesOfItsHeading) {
    clearRangesCompany("fgrup");
    // Company 008 is cleared as well, because the insert below puts group 5 there and would
    // otherwise add it again on every run.
    rangesDb().exec(QStringLiteral("DELETE FROM fgrup WHERE SIRKOD = '008'"));
    // 29 letters: the lower group's heading field is 20 wide. Group 5 is another company's.
    rangesDb().exec(QStringLiteral("INSERT INTO fgrup (SIRKOD, GRUP, GRUPADI) VALUES "
                                   "(?, 3, 'Narenciye Üreticileri Birliği'), ('008', 5, 'Başka Şirket')"),
                    {kRangesCompany});
    const QString full = QStringLiteral("Narenciye Üreticileri Birliği");
    // Twenty characters end inside the second word, giving "Narenciye Üreticiler", so a shortened
    // name can't be mistaken for the full one.
    const QString cut = full.left(20);

    // A member left out of a rule differs from one set to an empty string. With severalCodes left
    // out, a range of several codes writes no field; with QString() the field is written empty.
    // The same goes for unknown. Names are cut to the heading's width unless cutToHeading is
    // false.
    const NameRule lineReports{.severalCodes = QStringLiteral("Tümü"), .unknown = QString()};
    const NameRule accountReports{.severalCodes = QString(), .unknown = QString(), .cutToHeading = false};
    const NameRule documentReports{.cutToHeading = false};
    const NameRule documentReportsSayAll{.unknown = QStringLiteral("TÜMÜ"), .cutToHeading = false};
    const NameRule invoiceList{.fromCodeAlone = true, .unknown = QStringLiteral("TÜMÜ")};

    // The boxes are compared as text, so "03" to "3" counts as several codes although both mean 3.
    // With equal boxes the code is looked up, and a word such as "abc" is treated like a code on
    // no card. Under fromCodeAlone the second box is ignored: "3" to "9" still names group 3, but
    // an empty first box writes nothing even though the rule has a word for unknown codes.
    const struct {
        const char* rule;
        const NameRule& naming;
        const char* from;
        const char* to;
        std::optional<QString> field;  // none: the heading has no such field
    } cases[] = {
        {"line reports, one code", lineReports, "3", "3", cut},
        {"line reports, several codes", lineReports, "0", "999999999", QStringLiteral("Tümü")},
        {"line reports, code on no card", lineReports, "5", "5", QString()},
        {"line reports, one code written two ways", lineReports, "03", "3", QStringLiteral("Tümü")},
        {"account reports, one code", accountReports, "3", "3", full},
        {"account reports, several codes", accountReports, "3", "5", QString()},
        {"account reports, empty boxes", accountReports, "", "", QString()},
        {"account reports, code on no card", accountReports, "5", "5", QString()},
        {"document reports, one code", documentReports, "3", "3", full},
        {"document reports, several codes", documentReports, "0", "999999999", std::nullopt},
        {"document reports, code on no card", documentReports, "5", "5", std::nullopt},
        {"document reports, code on no card said", documentReportsSayAll, "5", "5", QStringLiteral("TÜMÜ")},
        {"document reports, a word in the boxes", documentReportsSayAll, "abc", "abc",
         QStringLiteral("TÜMÜ")},
        {"invoice list, from code alone", invoiceList, "3", "", cut},
        {"invoice list, from code of a range", invoiceList, "3", "9", cut},
        {"invoice list, no from code", invoiceList, "", "3", std::nullopt},
        {"invoice list, from code on no card", invoiceList, "5", "", QStringLiteral("TÜMÜ")},
    };
    const QString field = QStringLiteral("CARIGRUP1");
    for (const auto& c : cases) {
        zitra::report_form::FilterValues values;
        // Both ranges get the same boxes, so the trade group would be named by the same rule if it
        // had a field to go to.
        values.ranges.insert(QStringLiteral("g1"), {QString::fromLatin1(c.from), QString::fromLatin1(c.to)});
        values.ranges.insert(QStringLiteral("trade"),
                             {QString::fromLatin1(c.from), QString::fromLatin1(c.to)});
        // The map starts with one entry that nameChosenCodes must keep. The expected size is
        // therefore 2 when the group is written (SIRKET and CARIGRUP1) and 1 when it isn't.
        QVariantMap summary{{QStringLiteral("SIRKET"), QStringLiteral("Test")}};
        const std::vector<CodeRange> ranges{{CodeKind::AccountGroup1, "g1", "", ""},
                                            {CodeKind::TradeGroup, "trade", "", ""}};
        zitra::shell::nameChosenCodes(summary, rangesDb(), kRangesCompany, ranges, values, c.naming);
        // The trade group has no heading field: nothing but the company and the group is ever written.
        EXPECT_EQ(summary.size(), c.field ? 2 : 1) << c.rule;
        EXPECT_EQ(summary.contains(field), c.field.has_value()) << c.rule;
        if (c.field) {
            EXPECT_EQ(summary.value(field).toString(), *c.field) << c.rule;
        }
    }
}

// The fields come out in the order of the ranges given. TradeGroup has no heading field and is
// skipped without leaving a gap, so four ranges give three names.
TEST(CodeRanges, theHeadingFieldsFollowThePanelLeavingOutKindsWithoutOne) {
    const std::vector<CodeRange> ranges{{CodeKind::Representative, "a", "", ""},
                                        {CodeKind::TradeGroup, "b", "", ""},
                                        {CodeKind::AccountType, "c", "", ""},
                                        {CodeKind::CashBox, "d", "", ""}};
    EXPECT_EQ(zitra::shell::summaryFieldsOf(ranges),
              QStringList({QStringLiteral("MUSTERITEMSILCISI"), QStringLiteral("HESAPTURU"),
                           QStringLiteral("KASAADI")}));
}

}  // namespace
