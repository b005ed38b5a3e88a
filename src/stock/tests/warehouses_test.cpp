/*
 * Drives the window opened as "TDEPO" through its widgets and checks both what the form shows and
 * which rows are left in the `ambar` table. A test that needs existing data inserts it by SQL
 * before opening the window, then types, clicks or presses keys and reads the result back through
 * the fixture's helpers. F2 and the "kaydet" button save, F3 deletes after a question, and F4
 * empties the form.
 */
#include <gtest/gtest.h>

#include "code_tables_test_support.h"

namespace zitra::stock::test {
namespace {

class WarehousesTest : public CodeTablesTest {};

TEST_F(WarehousesTest, aTypedNewCodeIsCreatedWithExactlyThatCodeAndOnlyLatinLettersCapitalised) {
    QWidget* window = open("TDEPO");
    EXPECT_EQ(window->focusWidget(), field(window, "kodu"));
    typeText(field(window, "kodu"), QStringLiteral("17"));
    pressKey(field(window, "kodu"), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), field(window, "adi"));
    typeText(field(window, "adi"), QStringLiteral("depo çarşı"));
    pressKey(field(window, "adi"), Qt::Key_Return);
    // Only a to z change: in "çarşı" the a and r become A and R while ç, ş and ı stay, giving
    // "çARşı".
    EXPECT_EQ(field(window, "adi")->text(), QStringLiteral("DEPO çARşı"));
    press(window, Qt::Key_F2);

    EXPECT_EQ(nameOf("ambar", 17), QStringLiteral("DEPO çARşı"));
    // Comparing the whole list means that a second reopening caused by one save would fail too.
    EXPECT_EQ(lookups.reopened, QStringList{QStringLiteral("DepoT")});
    EXPECT_TRUE(field(window, "kodu")->text().isEmpty());
    EXPECT_EQ(window->focusWidget(), field(window, "kodu"));
}

TEST_F(WarehousesTest, typingAnExistingCodeLoadsItAndSaveRenamesIt) {
    insert(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 3, 'MERKEZ')"), {company()});
    QWidget* window = open("TDEPO");
    typeText(field(window, "kodu"), QStringLiteral("3"));
    pressKey(field(window, "kodu"), Qt::Key_Return);
    EXPECT_EQ(field(window, "adi")->text(), QStringLiteral("MERKEZ"));

    replaceText(field(window, "adi"), QStringLiteral("MERKEZ DEPO"));
    zitra::testing::click(window, QStringLiteral("kaydet"));
    // A count still at 1 shows that the loaded row was updated and no second one inserted.
    EXPECT_EQ(count("ambar"), 1);
    EXPECT_EQ(nameOf("ambar", 3), QStringLiteral("MERKEZ DEPO"));
}

TEST_F(WarehousesTest, aClickedWarehouseGetsTheRetypedCode) {
    insert(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 3, 'MERKEZ')"), {company()});
    QWidget* window = open("TDEPO");
    clickRow(window, 0);
    EXPECT_EQ(field(window, "kodu")->text(), QStringLiteral("3"));
    // The click ties the form to row 3, so the save moves that row to code 4. The count below
    // rules out a copy.
    replaceText(field(window, "kodu"), QStringLiteral("4"));
    press(window, Qt::Key_F2);
    EXPECT_EQ(nameOf("ambar", 4), QStringLiteral("MERKEZ"));
    EXPECT_EQ(count("ambar"), 1);
}

TEST_F(WarehousesTest, saveNeedsACodeAndAName) {
    QWidget* window = open("TDEPO");
    // With both fields empty the first save reports only the code; with 5 typed, the second
    // reports only the name. The code is therefore checked first, and a save stops at its first
    // message.
    press(window, Qt::Key_F2);
    typeText(field(window, "kodu"), QStringLiteral("5"));
    press(window, Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(),
              (QStringList{QStringLiteral("Kodu Alanı Boş"), QStringLiteral("Depo Adı Alanı Boş")}));
    EXPECT_EQ(window->focusWidget(), field(window, "adi"));
    EXPECT_EQ(count("ambar"), 0);
}

TEST_F(WarehousesTest, aWarehouseInUseIsDeletedAfterTheQuestionAndGeriAlStartsOver) {
    insert(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 3, 'MERKEZ')"), {company()});
    // This line refers to warehouse 3, so the delete further down covers a warehouse that has
    // movements.
    insert(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, DEPOKODU) VALUES (?, 20, 1, 1, 3)"),
        {company()});
    QWidget* window = open("TDEPO");
    clickRow(window, 0);
    press(window, Qt::Key_F4);
    EXPECT_TRUE(field(window, "kodu")->text().isEmpty());

    // F4 emptied the form, so the row is loaded again before F3.
    clickRow(window, 0);
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), Answer::Yes);
    press(window, Qt::Key_F3);
    EXPECT_EQ(count("ambar"), 0);
    EXPECT_EQ(lookups.reopened, QStringList{QStringLiteral("DepoT")});
}

}  // namespace
}  // namespace zitra::stock::test
