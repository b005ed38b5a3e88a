/*
 * Checks the list of sale keys, first through seedSaleKeys and saleKeys and then through the
 * window that edits it. Seeding gives a company without keys its 72 rows in etiketlituslar; in the
 * window Listele does this and shows them. A card gets onto a key by F11, by the ellipsis of the
 * name cell or by a typed code, and it reaches the table only when the row is left or the window
 * closes. The window tests therefore change a cell, leave the row and compare the stored key.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

#include "stock/sale_keys.h"
#include "stock/sale_keys_window.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::typeText;
using zitra::testing::widget;

// In the order of the grid's columns. The enum is unscoped so that its values pass as the int the
// model expects.
enum Column { kSira, kKey, kCardCode, kCardName, kUnit };

class SaleKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        // Seeding skips a company that already has keys, so rows left from an earlier test would
        // change the counts.
        zitra::testing::clearTables({"etiketlituslar"});
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, 'A1', 'ELMA', 'KG'), "
            "(?, 'B1', 'ARMUT', 'KASA')",
            {company(), company()});
        registerSaleKeysForm(run->context.forms());
    }
    // Comes before the members are destroyed, so the window never outlives its context.
    void TearDown() override { delete window.data(); }
    db::Database& db() { return zitra::testing::testDatabase(); }
    void open() {
        window = run->context.forms().open(QString::fromLatin1(kSaleKeysClass));
        ASSERT_NE(window, nullptr);
    }
    QTableView* grid() { return widget<QTableView>(window, "DBGrid1"); }
    QModelIndex cell(int row, Column column) { return grid()->model()->index(row, column); }
    // Returns null if no editor opened; callers check this before typing.
    QLineEdit* editCell(int row, Column column) {
        grid()->setFocus();
        grid()->setCurrentIndex(cell(row, column));
        grid()->edit(cell(row, column));
        return zitra::testing::openCellEditor(grid());
    }
    QStringList storedKey(const char* key) {
        const auto rows =
            db().rows("SELECT KODU, ADI, BIRIM FROM etiketlituslar WHERE SIRKOD = ? AND ETIKETKODU = ?",
                      {company(), key});
        if (rows.empty())
            return {};
        return {rows[0]["KODU"].toString(), rows[0]["ADI"].toString(), rows[0]["BIRIM"].toString()};
    }
    // Leaves the row, which writes it.
    void leaveRow(int row) {
        // Needs a row below, so it does not work for the last one, row 71. Waiting events are
        // handled before the caller reads the table.
        grid()->setCurrentIndex(cell(row + 1, kCardCode));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    QPointer<QWidget> window;
};

TEST_F(SaleKeysTest, theFirstListingCreatesEveryKeyInOrderAndLaterOnesNone) {
    EXPECT_EQ(seedSaleKeys(db(), company()), 72);
    EXPECT_EQ(seedSaleKeys(db(), company()), 0);
    const auto keys = saleKeys(db(), company());
    ASSERT_EQ(keys.size(), 72u);
    for (int i = 0; i < 72; ++i) {
        // The order is by number: sorted as text, E10 would come before E2.
        EXPECT_EQ(keys[size_t(i)].value("ETIKETKODU").toString(), QStringLiteral("E%1").arg(i + 1));
        EXPECT_EQ(keys[size_t(i)].value("SIRA").toInt(), i + 1);
        EXPECT_TRUE(keys[size_t(i)].value("KODU").toString().isEmpty());
    }
    // Reading creates nothing: a company never seeded gets an empty list.
    EXPECT_TRUE(saleKeys(db(), "ZZ").empty());
}

TEST_F(SaleKeysTest, aCompanyWithKeysGetsNoneWhenTheReferenceGainsOne) {
    // A single key is enough for the company to count as seeded, although 71 are missing.
    db().exec("INSERT INTO etiketlituslar (SIRKOD, ETIKETKODU, SIRA) VALUES (?, 'E1', 1)", {company()});
    db().exec("INSERT INTO etiket (SIRA, KODU) VALUES (73, 'E73')");
    const int created = seedSaleKeys(db(), company());
    // Taken out before the checks, so that the reference has 72 keys again for other tests
    // whatever the outcome here.
    db().exec("DELETE FROM etiket WHERE KODU = 'E73'");
    EXPECT_EQ(created, 0);
    EXPECT_EQ(saleKeys(db(), company()).size(), 1u);
}

TEST_F(SaleKeysTest, listingTwiceShowsTheSeventyTwoKeysOnce) {
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ETİKETLİ TUŞ TANIMI"));
    // Opening the window lists nothing by itself.
    EXPECT_EQ(shownRowCount(grid()), 0);
    click(window, "Listele");
    click(window, "Listele");
    ASSERT_EQ(shownRowCount(grid()), 72);
    EXPECT_EQ(cell(0, kKey).data().toString(), "E1");
    EXPECT_EQ(cell(71, kKey).data().toString(), "E72");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM etiketlituslar WHERE SIRKOD = ?", {company()}).toInt(), 72);
    EXPECT_FALSE(grid()->model()->flags(cell(4, kSira)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(grid()->model()->flags(cell(4, kKey)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(grid()->model()->flags(cell(4, kCardName)).testFlag(Qt::ItemIsEditable));
}

TEST_F(SaleKeysTest, aCardPickedWithF11IntoE5IsWrittenWhenTheRowIsLeft) {
    open();
    click(window, "Listele");
    // Arranged before F11, because the key press asks for the pick at once.
    run->pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "A1"}, {"ADI", "ELMA"}, {"BIRIM", "KG"}});
    grid()->setFocus();
    grid()->setCurrentIndex(cell(4, kCardCode));
    pressKey(grid(), Qt::Key_F11);
    EXPECT_EQ(cell(4, kCardName).data().toString(), "ELMA");
    // The grid already shows the card while the table does not. Row 4 is key E5, as rows count
    // from 0.
    EXPECT_TRUE(storedKey("E5")[0].isEmpty());
    leaveRow(4);
    EXPECT_EQ(storedKey("E5"), (QStringList{"A1", "ELMA", "KG"}));
}

TEST_F(SaleKeysTest, theEllipsisOfTheNameCellOpensTheStockPickList) {
    open();
    click(window, "Listele");
    run->pickers.expectPick("Tstoklist", QVariantMap{{"KODU", "B1"}, {"ADI", "ARMUT"}, {"BIRIM", "KASA"}});
    QLineEdit* editor = editCell(5, kCardName);
    ASSERT_NE(editor, nullptr);
    auto* ellipsis = editor->findChild<QToolButton*>();
    ASSERT_NE(ellipsis, nullptr);
    click(ellipsis);
    EXPECT_EQ(cell(5, kCardCode).data().toString(), "B1");
    leaveRow(5);
    EXPECT_EQ(storedKey("E6"), (QStringList{"B1", "ARMUT", "KASA"}));
    // The unit cell's editor has no such button.
    QLineEdit* keyEditor = editCell(6, kUnit);
    ASSERT_NE(keyEditor, nullptr);
    EXPECT_EQ(keyEditor->findChild<QToolButton*>(), nullptr);
}

TEST_F(SaleKeysTest, aTypedCodeBringsItsCardAndAnUnknownOneStaysAsTyped) {
    open();
    click(window, "Listele");
    QLineEdit* editor = editCell(6, kCardCode);
    ASSERT_NE(editor, nullptr);
    typeText(editor, "B1");
    pressKey(editor, Qt::Key_Return);
    leaveRow(6);
    EXPECT_EQ(storedKey("E7"), (QStringList{"B1", "ARMUT", "KASA"}));

    editor = editCell(6, kCardCode);
    ASSERT_NE(editor, nullptr);
    // The cell still holds B1, so its text has to be replaced, not added to.
    replaceText(editor, "ZZ9");
    pressKey(editor, Qt::Key_Return);
    leaveRow(6);
    // Only the code changes; name and unit remain those of the card found before.
    EXPECT_EQ(storedKey("E7"), (QStringList{"ZZ9", "ARMUT", "KASA"}));
}

TEST_F(SaleKeysTest, aKeyStillBeingTypedIsWrittenWhenTheWindowCloses) {
    open();
    click(window, "Listele");
    QLineEdit* editor = editCell(0, kCardName);
    ASSERT_NE(editor, nullptr);
    typeText(editor, "SEPET");
    // Neither Enter nor a change of row came before, so closing has to take the text from the open
    // editor and then write the row.
    window->close();
    EXPECT_EQ(storedKey("E1")[1], "SEPET");
}

}  // namespace
}  // namespace zitra::stock::test
