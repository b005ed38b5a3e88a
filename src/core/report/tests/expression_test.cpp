/*
 * Follows the template language from text to result. The first tests look at parsing alone:
 * parseContent() cuts a text into segments and parseCondition() cuts a condition into two sides
 * and an operator. The BindingTest cases then evaluate such strings against the rows of a small
 * dataset, where the current row decides which values are read.
 */
#include "report/expression.h"

#include <gtest/gtest.h>

#include <QDate>

#include "report/binding.h"
#include "report_fixture.h"

using namespace zitra::report;

namespace {

using Kind = Segment::Kind;

// Brackets that do not hold a valid reference stay as text: "[not a name]" has blanks in it and
// "[x" is not closed, so both join the blank before them in one literal, which makes five segments
// and not seven.
TEST(Expression, contentSplitsIntoLiteralsAndReferences) {
    const auto segments =
        parseContent(u"Fiyat: [:<###,##0.#0>stkdett.FIYATI] TL, sayfa [PAGE] [not a name] [x");
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments[0], (Segment{Kind::Literal, "Fiyat: ", {}, {}, false, {}}));
    EXPECT_EQ(segments[1], (Segment{Kind::Field, {}, "stkdett", "FIYATI", true, "###,##0.#0"}));
    EXPECT_EQ(segments[2], (Segment{Kind::Literal, " TL, sayfa ", {}, {}, false, {}}));
    EXPECT_EQ(segments[3], (Segment{Kind::Name, "PAGE", {}, {}, false, {}}));
    EXPECT_EQ(segments[4], (Segment{Kind::Literal, " [not a name] [x", {}, {}, false, {}}));
    EXPECT_EQ(referenceText(segments[1]), "[:<###,##0.#0>stkdett.FIYATI]");
}

// The mask's own < and > must not be taken for the operator, and two-character operators are read
// whole: "<>" is NotEqual, not Less followed by a stray ">".
TEST(Expression, conditionsSplitOnTheOperatorOutsideBrackets) {
    const Condition c = parseCondition(u"[:<#,##0>DATA.FARK] >= 10");
    EXPECT_EQ(c.left, "[:<#,##0>DATA.FARK]");
    EXPECT_EQ(c.comparison, Comparison::GreaterEqual);
    EXPECT_EQ(c.right, "10");
    EXPECT_EQ(parseCondition(u"[DATA.TIP]").comparison, Comparison::None);
    EXPECT_EQ(parseCondition(u"[a.b]<>x").comparison, Comparison::NotEqual);
}

// Row 0 holds typed values, row 1 a number as decimal text and a null date, row 2 a tiny negative
// number, an invalid date and empty texts.
class BindingTest : public ::testing::Test {
  protected:
    BindingTest() {
        auto prices = std::make_shared<MemoryDataset>(QStringList{"FIYATI", "TARIH", "ACIKLAMA", "TIP"});
        prices->addRow({1234.5, QDate(2024, 3, 5), "Limon", "Malzeme"});
        prices->addRow({"12.5000", QVariant(), QString::fromUtf8("Şeftali"), "Hizmet"});
        prices->addRow({-0.004, QDate(), "", ""});
        data.add("stkdett", prices);
    }
    DataSources data;
    // Declared after data because it is built from it. The constructor body adds the dataset later
    // still, so the binding has to see what is added to data after its own construction. The fixed
    // time makes [Date] and [TIME] predictable.
    Binding binding{data, QDateTime(QDate(2024, 1, 15), QTime(9, 30, 5))};
};

// The mask's comma and point stand for grouping and decimals, and come out as the Turkish point
// and comma. Row 2 shows that -0.004 rounds to 0,00 without a minus sign.
TEST_F(BindingTest, masksAndPlainValuesReadAsTheTurkishProfileWritesThem) {
    const struct {
        int row;
        const char* content;
        const char* expected;
    } cases[] = {
        {0, "[:<###,##0.#0>stkdett.FIYATI]", "1.234,50"},
        {0, "[stkdett.FIYATI]", "1234,5"},
        {0, "[:<0.000>stkdett.FIYATI] TL", "1234,500 TL"},
        {1, "[:<###,##0.#0>stkdett.FIYATI]", "12,50"},  // decimal text from a statement
        {2, "[:<###,##0.#0>stkdett.FIYATI]", "0,00"},
        {0, "[stkdett.TARIH]", "05.03.2024"},
        {1, "<[stkdett.TARIH]>", "<>"},
        {0, "[:<#,##0.00>stkdett.ACIKLAMA]", "Limon"},  // a mask on text leaves the text
        {0, "[Date] [TIME]", "15.01.2024 09:30:05"},
        {1, "[stkdett.ACIKLAMA]", "Şeftali"},
    };
    for (const auto& c : cases) {
        binding.setCurrentRow("STKDETT", c.row);
        EXPECT_EQ(binding.text(QString::fromUtf8(c.content)), QString::fromUtf8(c.expected)) << c.content;
    }
    // A null value, as row 1's date, prints empty but does not count as a missing name.
    EXPECT_TRUE(binding.missingNames().isEmpty());
}

// An unknown field is listed with its dataset, an unknown dataset by its name alone. The list is
// in sorted order, not in order of use, and stkdett.YOK appears once though it is asked for twice.
TEST_F(BindingTest, unknownNamesPrintEmptyAndAreListedOnce) {
    EXPECT_EQ(binding.text("a[stkdett.YOK]b[yok.ALAN]c[BILINMEYEN]d"), "abcd");
    EXPECT_EQ(binding.text("[stkdett.YOK]"), "");
    EXPECT_EQ(binding.missingNames(), (QStringList{"BILINMEYEN", "stkdett.YOK", "yok"}));
}

// In row 0, 1234.5 > 999 holds only as numbers, since as text "1" sorts before "9". A literal may
// use the decimal comma, and quotes round a text are optional. An empty condition holds; a lone
// reference holds when its value is not empty.
TEST_F(BindingTest, conditionsCompareNumbersAsNumbersAndTextsAsTexts) {
    const struct {
        int row;
        const char* condition;
        bool holds;
    } cases[] = {
        {0, "", true},
        {0, "[stkdett.FIYATI] > 999", true},
        {1, "[stkdett.FIYATI] > 999", false},  // 12.5, not the text "12.5000"
        {1, "[stkdett.FIYATI] = 12,5", true},
        {0, "[stkdett.TIP] = Malzeme", true},
        {0, "[stkdett.TIP] = 'Malzeme'", true},
        {1, "[stkdett.TIP] <> Malzeme", true},
        {0, "[stkdett.ACIKLAMA]", true},
        {2, "[stkdett.ACIKLAMA]", false},
        {0, "[stkdett.YOK] = 1", false},
    };
    for (const auto& c : cases) {
        binding.setCurrentRow("stkdett", c.row);
        EXPECT_EQ(binding.holds(QString::fromUtf8(c.condition)), c.holds) << c.condition << " row " << c.row;
    }
}

}  // namespace
