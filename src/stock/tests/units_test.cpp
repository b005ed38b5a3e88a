/*
 * Checks the unit definition window, TBIRIM, by typing into its fields, pressing its keys and
 * reading the birim table afterwards. The fixture shared by the code table tests supplies the
 * window, the field helpers and the database access. F2 saves and F3 deletes throughout, while
 * Return in the code field looks a record up.
 */
#include <gtest/gtest.h>

#include "code_tables_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

class UnitsTest : public CodeTablesTest {};

TEST_F(UnitsTest, unitCodeZeroIsRefusedAndEmptiesBothFields) {
    QWidget* window = open("TBIRIM");
    typeText(field(window, "kodu"), QStringLiteral("0"));
    typeText(field(window, "adi"), QStringLiteral("KG"));
    press(window, Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Kodu Alanı 0 olamaz")});
    EXPECT_TRUE(field(window, "kodu")->text().isEmpty());
    EXPECT_TRUE(field(window, "adi")->text().isEmpty());
    EXPECT_EQ(count("birim"), 0);
}

TEST_F(UnitsTest, aNameLongerThanTheColumnCannotBeTyped) {
    QWidget* window = open("TBIRIM");
    typeText(field(window, "kodu"), QStringLiteral("1"));
    typeText(field(window, "adi"), QStringLiteral("KOLİLER"));
    // Seven letters are typed and the field keeps the first five; İ counts as one character.
    EXPECT_EQ(field(window, "adi")->text(), QStringLiteral("KOLİL"));
    press(window, Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM birim WHERE SIRKOD = ? AND KODU = 1"), {company()}),
              QStringLiteral("KOLİL"));
    // The save has to reopen the BIRIMT lookup once, so that lists of units pick up the new name.
    EXPECT_EQ(lookups.reopened, QStringList{QStringLiteral("BIRIMT")});
}

TEST_F(UnitsTest, anExistingCodeShowsItsNameAndANewCodeEmptiesIt) {
    addRow("birim", 2, "KG");
    QWidget* window = open("TBIRIM");
    EXPECT_EQ(testing::shownText(grid(window), 0, 2), QString::fromUtf8(zitra::testing::kAdminName));

    typeText(field(window, "kodu"), QStringLiteral("2"));
    pressKey(field(window, "kodu"), Qt::Key_Return);
    EXPECT_EQ(field(window, "adi")->text(), QStringLiteral("KG"));
    replaceText(field(window, "adi"), QStringLiteral("KGR"));
    zitra::testing::click(window, QStringLiteral("kaydet"));
    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM birim WHERE SIRKOD = ? AND KODU = 2"), {company()}),
              QStringLiteral("KGR"));

    typeText(field(window, "kodu"), QStringLiteral("2"));
    pressKey(field(window, "kodu"), Qt::Key_Return);
    // Code 8 has no record, so the name still shown for code 2 must go, or it could be saved under
    // the new code.
    replaceText(field(window, "kodu"), QStringLiteral("8"));
    pressKey(field(window, "kodu"), Qt::Key_Return);
    EXPECT_TRUE(field(window, "adi")->text().isEmpty());
}

TEST_F(UnitsTest, deletingAUnitNeedsRoleSOrA) {
    struct Case {
        const char* role;
        bool deletes;
    };
    // Each round starts from one fresh row, because the roles that may delete remove it.
    for (const Case c : {Case{"N", false}, Case{"S", true}, Case{"A", true}}) {
        addRow("birim", 4, "ADET");
        run.context.sirketBilgileri().YETKI = QString::fromLatin1(c.role);
        QWidget* window = open("TBIRIM");
        clickRow(window, 0);
        // A question is expected only where the deletion is allowed; role N must be turned away
        // without being asked.
        if (c.deletes)
            run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), Answer::Yes);
        press(window, Qt::Key_F3);
        EXPECT_EQ(count("birim"), c.deletes ? 0 : 1) << c.role;
        EXPECT_EQ(run.prompter.messageTexts(),
                  c.deletes ? QStringList{} : QStringList{QStringLiteral("Kayıt Silme Yetkiniz Yok")})
            << c.role;
        // Without this the refusal recorded for N would still be in the list when S is checked.
        run.prompter.clearRecorded();
        // The round for N leaves its row behind, which would upset the count of the next round.
        zitra::testing::clearTables({"birim"});
    }
}

}  // namespace
}  // namespace zitra::stock::test
