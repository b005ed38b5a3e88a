#include "documents/family/doc_row.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zitra::documents;

namespace {

std::shared_ptr<const RowLayout> layout() {
    static const auto shared =
        std::make_shared<const RowLayout>(QStringList{"MALKODU", "MIKTAR", "Kasiyer", "ADI", "barkodu"});
    return shared;
}

// A column is found whatever the case it is named in; one the table lacks is not.
TEST(DocRow, aColumnIsFoundWhateverItsCase) {
    const struct {
        const char* name;
        int index;
    } cases[] = {{"MALKODU", 0}, {"malkodu", 0}, {"MalKodu", 0}, {"KASIYER", 2}, {"Kasiyer", 2},
                 {"kasiyer", 2}, {"BARKODU", 4}, {"barkodu", 4}, {"YOK", -1},    {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(layout()->indexOf(QString::fromLatin1(c.name)), c.index) << c.name;
    DocRow row(layout());
    row.set("kasiyer", 3.0);
    EXPECT_EQ(row.num("KASIYER"), 3.0);
    EXPECT_THROW(row.set("YOK", 1.0), std::out_of_range);
}

// Copies share nothing a change can reach: a line changed in one copy of a document stays as it was in the
// others (the window's, the checked and the stored copies of a save).
TEST(DocRow, aChangedCopyLeavesTheOthersAsTheyWere) {
    DocRow original(layout());
    original.set("MALKODU", QStringLiteral("S1"));
    original.set("MIKTAR", 2.0);
    std::vector<DocRow> lines(3, original);
    std::vector<DocRow> checked = lines;
    checked[1].set("MIKTAR", 5.0);
    checked[1].setAt(0, QStringLiteral("S2"));
    setIfPresent(checked[2], "ADI", QStringLiteral("AD"));
    DocRow copied(layout());
    copied.copyFrom(checked[1]);
    copied.set("MIKTAR", 7.0);
    for (const DocRow& line : lines) {
        EXPECT_EQ(line.text("MALKODU"), QStringLiteral("S1"));
        EXPECT_EQ(line.num("MIKTAR"), 2.0);
        EXPECT_TRUE(line.isEmpty("ADI"));
        EXPECT_EQ(line, original);
    }
    EXPECT_EQ(checked[1].text("MALKODU"), QStringLiteral("S2"));
    EXPECT_EQ(checked[1].num("MIKTAR"), 5.0);
    EXPECT_EQ(checked[2].text("ADI"), QStringLiteral("AD"));
    EXPECT_EQ(copied.num("MIKTAR"), 7.0);
    EXPECT_EQ(copied.text("MALKODU"), QStringLiteral("S2"));
}

// What a column reads as: NULL, an empty text and a missing column are empty and 0; a blank or a zero is not
// empty.
TEST(DocRow, emptyNullAndMissingColumnsReadAsNothing) {
    DocRow row(layout());
    row.set("ADI", QString(""));
    row.set("barkodu", QStringLiteral(" "));
    row.set("MIKTAR", 0.0);
    const struct {
        const char* column;
        bool empty;
        double number;
        const char* text;
    } cases[] = {{"MALKODU", true, 0, ""},
                 {"ADI", true, 0, ""},
                 {"BARKODU", false, 0, " "},
                 {"MIKTAR", false, 0, "0"},
                 {"YOK", true, 0, ""}};
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        EXPECT_EQ(row.isEmpty(column), c.empty) << c.column;
        EXPECT_EQ(row.num(column), c.number) << c.column;
        EXPECT_EQ(row.text(column), QString::fromLatin1(c.text)) << c.column;
    }
    EXPECT_FALSE(row.value("YOK").isValid());
    setIfPresent(row, "YOK", 1.0);
    setIfPresent(row, "malkodu", QStringLiteral("S9"));
    EXPECT_EQ(row.text("MALKODU"), QStringLiteral("S9"));
    DocRow none;
    setIfPresent(none, "MALKODU", 1.0);
    EXPECT_FALSE(none.has(QStringLiteral("MALKODU")));
}

}  // namespace
