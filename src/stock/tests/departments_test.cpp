/*
 * Edits departments directly in a grid and checks when a typed row reaches the table: on leaving
 * the row, on save and on closing the window. Two helpers drive this. One clicks the new-item row
 * to get an empty row, the other opens a cell's editor and types, so a row has to be appended
 * before its cells are filled. Answers to questions are queued before the click that raises them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "code_tables_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

class DepartmentsTest : public CodeTablesTest {
  protected:
    // Clicks the new-item row at the bottom, which appends an empty row above it.
    void clickNewItemRow(QWidget* window) {
        // With one department the grid shows two rows, so index 1 is clicked; the appended row
        // then takes index 1 and the new-item row moves to 2.
        clickRow(window, testing::shownRowCount(grid(window)) - 1);
        QCoreApplication::processEvents();
    }

    // Types into the cell's editor; without Enter the editor stays open, as when the user closes at once.
    void typeInCell(QWidget* window, int row, int column, const QString& text, bool enter = true) {
        QTableView* view = grid(window);
        view->setCurrentIndex(view->model()->index(row, column));
        QTest::keyClick(view, Qt::Key_F2);  // opens the cell's editor unless it is open already
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : view->findChildren<QLineEdit*>(QStringLiteral("hucre")))
            editor = open->isVisible() ? open : editor;  // closed editors are hidden until deleted
        // A failed ASSERT ends only this helper, and the calling test goes on.
        ASSERT_NE(editor, nullptr);
        typeText(editor, text);
        if (!enter)
            return;
        pressKey(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits and closes the editor in a queued call
    }
};

TEST_F(DepartmentsTest, aRowAddedInTheGridGetsTheCompanyAndIsWrittenWhenTheUserLeavesIt) {
    insert(QStringLiteral("INSERT INTO deprtman (SIRKOD, KODU, ADI, KDV) VALUES (?, 1, 'MANAV', '8')"),
           {company()});
    QWidget* window = open("Tdepartman");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Departman Tanımı"));
    QTableView* view = grid(window);
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("KDV Oranı"));

    clickNewItemRow(window);
    // MANAV is row 0, so the appended row is 1; columns 0, 1 and 2 hold the code, the name and the
    // KDV rate.
    typeInCell(window, 1, 0, QStringLiteral("2"));
    typeInCell(window, 1, 1, QStringLiteral("ŞARKÜTERİ"));
    typeInCell(window, 1, 2, QStringLiteral("18"));
    // Clicking another row is what saves here; no button is pressed.
    clickRow(window, 0);

    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM deprtman WHERE SIRKOD = ? AND KODU = 2"), {company()}),
              QStringLiteral("ŞARKÜTERİ"));
    EXPECT_EQ(lookups.reopened, QStringList{QStringLiteral("dep")});
}

TEST_F(DepartmentsTest, aRowWithoutACodeGetsAClearMessageInsteadOfAStoreError) {
    QWidget* window = open("Tdepartman");
    clickNewItemRow(window);
    typeInCell(window, 0, 1, QStringLiteral("MANAV"));
    zitra::testing::click(window, QStringLiteral("kaydet"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Departman Kodu Boş")});
    EXPECT_EQ(count("deprtman"), 0);

    // The refused row is still in the grid, so filling in its code is enough for the second save.
    typeInCell(window, 0, 0, QStringLiteral("7"));
    zitra::testing::click(window, QStringLiteral("kaydet"));
    EXPECT_EQ(count("deprtman"), 1);
}

TEST_F(DepartmentsTest, kayitSilDeletesTheCurrentRowWithoutAQuestion) {
    insert(QStringLiteral("INSERT INTO deprtman (SIRKOD, KODU, ADI) VALUES (?, 1, 'MANAV')"), {company()});
    QWidget* window = open("Tdepartman");
    clickRow(window, 0);
    zitra::testing::click(window, QStringLiteral("kayitSil"));
    EXPECT_EQ(count("deprtman"), 0);
    // The one row left is the new-item row.
    EXPECT_EQ(testing::shownRowCount(grid(window)), 1);
}

TEST_F(DepartmentsTest, aTypedRowIsWrittenWhenTheWindowClosesEvenWithItsCellStillOpen) {
    QWidget* window = open("Tdepartman");
    clickNewItemRow(window);
    typeInCell(window, 0, 0, QStringLiteral("3"));
    typeInCell(window, 0, 1, QStringLiteral("MANAV"), false);
    // Closing has to commit the open editor before the row is written, or the name would be
    // missing.
    zitra::testing::click(window, QStringLiteral("cikis"));
    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM deprtman WHERE SIRKOD = ? AND KODU = 3"), {company()}),
              QStringLiteral("MANAV"));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

TEST_F(DepartmentsTest, aRowThatCannotBeWrittenAsksBeforeTheWindowCloses) {
    // A QPointer, because closing may destroy the window and the test looks at it afterwards.
    QPointer<QWidget> window = open("Tdepartman");
    clickNewItemRow(window);
    typeInCell(window, 0, 1, QStringLiteral("MANAV"));
    run.prompter.expectQuestion(QStringLiteral("Kaydetmeden çıkılsın mı"), zitra::session::Answer::No);
    zitra::testing::click(window, QStringLiteral("cikis"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Departman Kodu Boş")});
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible()) << "No keeps the window and the typed row";
    EXPECT_EQ(testing::shownText(grid(window), 0, 1), QStringLiteral("MANAV"));

    run.prompter.expectQuestion(QStringLiteral("Kaydetmeden çıkılsın mı"), zitra::session::Answer::Yes);
    zitra::testing::click(window, QStringLiteral("cikis"));
    // Holds whether the window was destroyed or just hidden.
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_EQ(count("deprtman"), 0);
    run.prompter.expectAllAnswered();
}

}  // namespace
}  // namespace zitra::stock::test
