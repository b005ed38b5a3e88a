/*
 * Small letters are typed into a drop-down, an editable drop-down and a line edit after
 * typeInCapitals() has been set on them, and the entry found or the text left must be in Turkish
 * capitals.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "testing/widget_helpers.h"
#include "ui/typed_capitals.h"

namespace zitra::ui {
namespace {

// A drop-down of names in capitals found by small letters typed, Turkish i and ı included.
TEST(TypedCapitals, aDropDownFindsItsCapitalNamesByTheSmallLettersTyped) {
    struct Case {
        const char* typed;
        const char* found;
    };
    // The first two rows tell the Turkish letters apart: i must find İNCİR and ı IHLAMUR, where a
    // plain upper-casing would turn both into I.
    const Case cases[] = {
        {"i", "İNCİR"}, {"ı", "IHLAMUR"}, {"çi", "ÇİFTLİK"}, {"ar", "ARMUT"}, {"I", "IHLAMUR"},
    };
    for (const Case& c : cases) {
        QComboBox box;
        // The empty entry comes first and is the one selected at the start, so a search that finds
        // nothing leaves an empty text and fails.
        box.addItems({QString(), QStringLiteral("ARMUT"), QString::fromUtf8("ÇİFTLİK"),
                      QStringLiteral("IHLAMUR"), QString::fromUtf8("İNCİR")});
        typeInCapitals(&box);
        testing::typeText(&box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box.currentText(), QString::fromUtf8(c.found)) << c.typed;
    }
}

TEST(TypedCapitals, anEditableDropDownAndALineTakeTheirTextInCapitals) {
    QComboBox box;
    box.setEditable(true);
    typeInCapitals(&box);
    testing::typeText(&box, QString::fromUtf8("iş yeri"));
    EXPECT_EQ(box.currentText(), QString::fromUtf8("İŞ YERİ"));
    QLineEdit line;
    typeInCapitals(&line);
    testing::typeText(&line, QString::fromUtf8("ılık"));
    EXPECT_EQ(line.text(), QString::fromUtf8("ILIK"));
}

}  // namespace
}  // namespace zitra::ui
