// "Hızlı Cari Hesap Tanımı": many accounts typed into one grid and saved together.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>

#include "accounts/quick_entry_save.h"
#include "accounts_test_support.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "testing/widget_helpers.h"

namespace zitra::accounts::test {
namespace {

// Tests quick entry of accounts, first through saveQuickAccounts with rows built in memory, then
// through the window with its grid for new accounts and its grid for those on file. A save either
// refuses, naming the row or column and leaving the rows in place, or inserts the accounts and
// empties the list. The window tests rely on keyboard moves, since Enter and a change of row
// trigger the grid's own work. The last tests cover the closing of a cell editor and the loading
// of accounts in pages.
class QuickEntryTest : public AccountsTest {
  protected:
    // The code is a QVariant so that a row can also carry text or no code at all. Other columns
    // keep the defaults from newQuickRow, such as the currency TL checked below.
    QVariantMap row(const QVariant& code, const QString& name) {
        QVariantMap values = newQuickRow(company());
        values.insert(QStringLiteral("FIRKOD"), code);
        values.insert(QStringLiteral("FIRMAADI"), name);
        return values;
    }

    void typeCell(QTableWidget* grid, int rowIndex, int column, const QString& text) {
        grid->setCurrentCell(rowIndex, column);
        // The text is set on the item itself, without opening an editor, so the cell must already
        // have an item.
        grid->item(rowIndex, column)->setText(text);
    }
};

TEST_F(QuickEntryTest, aCodeOnFileStopsTheSaveNamingItAndNothingIsInserted) {
    addAccount(2, QStringLiteral("VAR"));
    std::vector<QVariantMap> rows{row(1, QStringLiteral("BİR")), row(2, QStringLiteral("İKİ")),
                                  row(3, QStringLiteral("ÜÇ"))};
    const auto refusal = saveQuickAccounts(db, company(), rows, db::saveMark());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, QStringLiteral("2 Cari Kodu Daha Önce Kullanılmıştır "));
    // The row is a zero-based index, so 1 is the row with code 2. Row 0 is valid and comes first,
    // yet the count stays at 1: codes are checked before anything is inserted.
    EXPECT_EQ(refusal->row, 1);
    EXPECT_EQ(count("firma"), 1);
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(QuickEntryTest, aRepeatedNewCodeIsInsertedOnceAndRowsWithoutACodeAreDropped) {
    // Of these four rows only the first is inserted. The second 7 is skipped without a refusal, so
    // the first name wins, and a code of 0 is dropped just like a missing one.
    std::vector<QVariantMap> rows{row(7, QStringLiteral("ilk")), row({}, QStringLiteral("KODSUZ")),
                                  row(7, QStringLiteral("İKİNCİ")), row(0, QStringLiteral("SIFIR"))};
    ASSERT_FALSE(saveQuickAccounts(db, company(), rows, db::saveMark()));
    EXPECT_EQ(count("firma"), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT FIRMAADI FROM firma WHERE FIRKOD = 7")).toString(),
              QStringLiteral("ilk"));
    EXPECT_EQ(value(QStringLiteral("SELECT DOVIZCINSI FROM firma WHERE FIRKOD = 7")).toString(),
              QStringLiteral("TL"));
    // A successful save empties the list, including the rows it dropped.
    EXPECT_TRUE(rows.empty());
}

TEST_F(QuickEntryTest, textTypedInANumberColumnStopsTheSaveAndKeepsTheRow) {
    std::vector<QVariantMap> rows{row(QStringLiteral("abc"), QStringLiteral("AD"))};
    const auto refusal = saveQuickAccounts(db, company(), rows, db::saveMark());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->column, QStringLiteral("FIRKOD"));
    // The message uses the column's heading, while the refusal's column holds the field name, by
    // which the cell can be found.
    EXPECT_EQ(refusal->message, zitra::card_form::invalidNumberMessage(QStringLiteral("Cari Kodu"), "abc"));
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(count("firma"), 0);
}

TEST_F(QuickEntryTest, theWindowSavesTheTypedRowsAndStartsAnEmptyGrid) {
    addType(3, QStringLiteral("ALICI"));
    QWidget* window = open("Thizlicari");
    auto* grid = widget<QTableWidget>(window, QStringLiteral("yeni"));
    typeCell(grid, 0, 0, QStringLiteral("10"));
    typeCell(grid, 0, 2, QStringLiteral("LİMON"));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(testing::shownRowCount(grid), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    grid->setCurrentCell(1, 1);
    // The pick has to be prepared before the key is pressed, because Enter in the empty type cell
    // opens the picker at once.
    run.pickers.expectPick(QStringLiteral("Tcarihesaturulistesi"),
                           QVariantMap{{QStringLiteral("KODU"), 3.0}});
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(testing::shownText(grid, 1, 1), QStringLiteral("3"));
    zitra::testing::click(window, QStringLiteral("kaydet"));
    // The second row has a type but no code, so it is dropped and one account is stored. The grid
    // then starts again with a single empty row.
    EXPECT_EQ(count("firma"), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT FIRMAADI FROM firma WHERE FIRKOD = 10")).toString(),
              QStringLiteral("LİMON"));
    EXPECT_EQ(testing::shownRowCount(grid), 1);

    auto* existing = widget<QTableWidget>(window, QStringLiteral("guncelle"));
    zitra::testing::click(window, QStringLiteral("guncelleButton"));
    ASSERT_EQ(testing::shownRowCount(existing), 1);
    existing->setCurrentCell(0, 3);
    existing->item(0, 3)->setText(QStringLiteral("ÇARŞI"));
    // The same button writes the address edited in the grid of accounts on file.
    zitra::testing::click(window, QStringLiteral("guncelleButton"));
    EXPECT_EQ(value(QStringLiteral("SELECT ADRES1 FROM firma WHERE FIRKOD = 10")).toString(),
              QStringLiteral("ÇARŞI"));
}

// The warnings Qt writes while a test runs.
QStringList& qtWarnings() {
    // A message handler is a plain function pointer and cannot capture anything, so the list lives
    // in a static that keepWarning can reach. It outlasts a single test and must be cleared before
    // use.
    static QStringList warnings;
    return warnings;
}

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg)
        qtWarnings() << message;
}

// Enter typed into a cell's open editor: the editor hands its text over and closes before the cursor moves
// on, so the grid never commits an editor it has already closed.
TEST_F(QuickEntryTest, enterInAnOpenEditorMovesOnOnceTheEditorHasClosed) {
    QWidget* window = open("Thizlicari");
    auto* grid = widget<QTableWidget>(window, QStringLiteral("yeni"));
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    qtWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    zitra::testing::typeIntoOpenEditor(grid, QStringLiteral("10"));
    // The former handler is put back before the checks, so a failing check cannot leave this one
    // installed.
    qInstallMessageHandler(previous);
    // Only Qt's complaint about committing a foreign editor counts; other warnings are ignored.
    const QStringList strayCommits = qtWarnings().filter(QStringLiteral("does not belong to this view"));
    EXPECT_TRUE(strayCommits.isEmpty()) << strayCommits.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(testing::shownText(grid, 0, 0), QStringLiteral("10"));
}

// The accounts on file come a page at a time: the first screen's as the window opens, the rest while the grid
// is in use; an account changed meanwhile is written with the next move, and the grid ends with every account
// in code order.
TEST_F(QuickEntryTest, theAccountsOnFileArriveWhileTheGridIsInUse) {
    // seq_1_to_1234 is a sequence table of MariaDB and yields one row per number, so the accounts
    // get codes 1 to 1234 without gaps.
    exec(QStringLiteral(
             "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) SELECT ?, seq, CONCAT('CARİ ', seq), "
             "'Aktif' FROM seq_1_to_1234"),
         {company()});
    QWidget* window = open("Thizlicari");
    auto* existing = widget<QTableWidget>(window, QStringLiteral("guncelle"));
    ASSERT_LT(testing::shownRowCount(existing), 1234) << "the window opened before reading every account";
    // Row 1 is edited before loading ends, so the first page must hold at least two rows.
    ASSERT_GE(testing::shownRowCount(existing), 2);
    EXPECT_EQ(testing::shownText(existing, 1, 2), QStringLiteral("CARİ 2"));
    existing->setCurrentCell(1, 3);
    existing->item(1, 3)->setText(QStringLiteral("PAZAR"));
    // qWaitFor keeps the event loop running, which lets the remaining pages arrive; it gives up
    // after ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return testing::shownRowCount(existing) == 1234; }, 10000));
    QStringList codes = testing::shownColumn(existing, 0);
    QStringList expected;
    for (int code = 1; code <= 1234; ++code) expected << QString::number(code);
    // Comparing the whole column catches a missing or repeated account at a page boundary, and
    // also an order by text, where 10 would come before 2.
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(testing::shownText(existing, 1, 3), QStringLiteral("PAZAR")) << "the change outlived the reads";
    // Leaving the edited row is what writes it: row 1 holds code 2, and its address is in the
    // table after this move without any button pressed.
    existing->setCurrentCell(1200, 3);
    EXPECT_EQ(value(QStringLiteral("SELECT ADRES1 FROM firma WHERE FIRKOD = 2")).toString(),
              QStringLiteral("PAZAR"));
    EXPECT_EQ(testing::shownText(existing, 1233, 2), QStringLiteral("CARİ 1234"));
}

}  // namespace
}  // namespace zitra::accounts::test
