/*
 * Checks pallet recipes at two levels against the test database: directly through
 * PalletRecipeEditor with slipSave and slipDelete, and through the list and entry windows that the
 * form registry opens. Seeding usually takes one path: reserve() stores an empty header and
 * returns its number, then saveStored() opens that number, fills in product and lines and saves.
 * Stored results are read back by SQL or by a fresh editor, so they show what reached the tables
 * rather than what a window holds. Answers and picks are queued on the prompter and pickers before
 * the click or key that asks for them.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "db/change_counter.h"
#include "documents/family/command_result.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "session/open_requests.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "weighing/pallet_recipe_editor.h"
#include "weighing/pallet_recipe_windows.h"
#include "weighing/pallet_windows.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

using documents::CommandResult;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownText;
using zitra::testing::widget;

// Adds the two recipe tables, an administrator login, the registered windows and three products to
// the base fixture. M01 and M02 serve as recipe products, K1 as a material on a line.
class PalletRecipes : public PalletFixture {
  protected:
    void SetUp() override {
        // Has to run before the putStock calls below, because the base clears stok and would
        // delete the three products.
        PalletFixture::SetUp();
        zitra::testing::clearTables({"paletreceteana", "paletrecetedetay"});
        run.logInAdministrator();
        // Windows are opened by class name, so they are registered before a test asks the registry
        // for one.
        registerMainProgramPalletWindows(run.context.forms());
        putStock("M01", "PORTAKAL 10KG");
        putStock("M02", "MANDALİNA 10KG");
        putStock("K1", "KARTON KUTU");
    }

    // K1 carries a price and an amount (48 x 2.5 = 120), E1 just a quantity, and S1 a
    // MIKTARDURUMU. SetUp gives K1 alone a stok row, so E1 and S1 also show that a line is stored
    // without one.
    std::vector<QVariantMap> threeLines() {
        return {{{"MALKODU", "K1"}, {"MIKTAR", 48.0}, {"FIYAT", 2.5}, {"TUTAR", 120.0}},
                {{"MALKODU", "E1"}, {"MIKTAR", 1.0}},
                {{"MALKODU", "S1"}, {"MIKTAR", 4.0}, {"MIKTARDURUMU", "ADET"}}};
    }
    int lineCount(double number) {
        return count("SELECT COUNT(*) FROM paletrecetedetay WHERE SIRKOD = ? AND RECETEKODU = ?",
                     {kCompany, number});
    }
    QString storedProduct(double number) {
        return db()
            .scalar("SELECT MALKODU FROM paletreceteana WHERE SIRKOD = ? AND RECETEKODU = ?",
                    {kCompany, number})
            .toString();
    }

    // The login date, 15 January, differs from the 17 January used by editor() and services(). A
    // new recipe takes TARIH from the login, the 15th, while a later change is stamped with DTARIH
    // of the 17th.
    documents::EditorLogin login(const QString& role = QStringLiteral("A")) {
        return {kCompany, "1", "TL", QDate(2024, 1, 15), "ADMIN", role, "DENEME", 1, 1};
    }
    documents::CommandServices services() {
        return {run.prompter, QDateTime(QDate(2024, 1, 17), QTime(9, 0)),
                [](const QString&) { return false; }};
    }
    std::unique_ptr<PalletRecipeEditor> editor(QDate today = QDate(2024, 1, 17)) {
        return std::make_unique<PalletRecipeEditor>(db(), login(), today);
    }
    // slipNew stores the header row at once, and that row is what holds the number. The entry is
    // dropped without close(), so the row stays for saveStored() to open; closing a new entry
    // unsaved would remove it again.
    double reserve() {
        auto entry = editor();
        entry->slipNew();
        return entry->header().num("RECETEKODU");
    }
    // Replaces the lines of the entry. Lines are removed from the front until none is left, so an
    // empty `lines` gives an entry without lines that is still marked as changed.
    static void putLines(documents::DocumentEditor& entry, const std::vector<QVariantMap>& lines) {
        while (!entry.lines().empty()) entry.removeLine(0);
        for (const QVariantMap& values : lines) {
            const int row = entry.appendLine();
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                entry.lines()[std::size_t(row)].set(it.key(), it.value());
            // Runs after the values of the row are set, so that it works on the filled line and
            // not on the blank one.
            entry.mirrorLineSync(row);
        }
        entry.markChanged();
    }
    // Opens the stored recipe, gives it the product and lines and saves it; the `failAt`-th statement of
    // the save fails (0: none). `statements` tells how many the save ran.
    CommandResult saveStored(double number, const QString& product, const std::vector<QVariantMap>& lines,
                             int failAt = 0, int* statements = nullptr) {
        auto entry = editor();
        // A fatal ASSERT returns without a value and would not compile in a function that returns
        // a result, hence EXPECT here.
        EXPECT_TRUE(entry->openExisting(number, 0));
        entry->header().set("MALKODU", product);
        putLines(*entry, lines);
        // Armed after openExisting and the edits, so that loading the recipe cannot trip the
        // failure meant for the save.
        db().failStatementAt(failAt);
        const CommandResult result = documents::slipSave(*entry, services());
        // Read before close(), whose own statements would otherwise be counted as part of the
        // save.
        if (statements)
            *statements = db().statementCount();
        // Disarmed before close(), so that neither it nor later SQL of the test meets the failure.
        db().failStatementAt(0);
        entry->close();
        return result;
    }

    // With `existing` false the entry opens on a new recipe and callers pass 0 as the number.
    QWidget* openEntry(bool existing, double number) {
        session::UGFatura_ request;
        request.OpenExisting = existing;
        request.FISNO = number;
        QWidget* entry = run.context.forms().open(QString::fromLatin1(kRecipeEntryClass), request);
        // Focus checks and key presses need an active window. The result of the wait is dropped,
        // so an activation that times out shows up in the later checks instead of here.
        entry->activateWindow();
        (void)QTest::qWaitForWindowActive(entry);
        return entry;
    }
    // Writes through the model with the edit role instead of opening a cell editor, so the model
    // itself has to accept or refuse the text.
    static void typeCell(QTableView* grid, int row, int column, const QString& text) {
        grid->model()->setData(grid->model()->index(row, column), text, Qt::EditRole);
    }

    // gtest builds a new fixture object for each test, so the session, queued answers and recorded
    // messages of one test do not reach the next.
    zitra::testing::TestContext run;
};

// Both entries are open and unsaved together. The second gets 2 because slipNew has already
// written row 1, which a third editor can read while the first is still open.
TEST_F(PalletRecipes, twoEntriesOpenedTogetherGetTwoNumbers) {
    auto first = editor();
    auto second = editor();
    first->slipNew();
    second->slipNew();
    EXPECT_EQ(first->header().num("RECETEKODU"), 1);
    EXPECT_EQ(second->header().num("RECETEKODU"), 2);
    auto reader = editor();
    ASSERT_TRUE(reader->openExisting(1, 0));
    EXPECT_EQ(reader->header().text("KKULLANICI"), "ADMIN");
    // The reserved row has a user and a date but a null product, since nothing has been entered
    // yet.
    EXPECT_TRUE(reader->header().value("MALKODU").isNull());
    EXPECT_EQ(reader->header().value("TARIH").toDate(), QDate(2024, 1, 15));
    reader->close();
    first->close();
    second->close();
}

TEST_F(PalletRecipes, aSaveRewritesTheLinesWholeOrNotAtAll) {
    auto entry = editor(QDate(2024, 1, 16));
    entry->slipNew();
    const double number = entry->header().num("RECETEKODU");
    // Moves the date off the login's 15 January. threeLines() sets neither TARIH nor ANAMALKODU,
    // so finding both on the stored lines proves that the save copies them from the header.
    entry->header().set("TARIH", QDate(2024, 1, 16));
    entry->header().set("MALKODU", "M01");
    putLines(*entry, threeLines());
    ASSERT_TRUE(documents::slipSave(*entry, services()).done());
    entry->close();
    EXPECT_EQ(lineCount(number), 3);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM paletrecetedetay WHERE ANAMALKODU = 'M01' AND TARIH = '2024-01-16'"), 3);
    // A save failing at any of its statements leaves the three lines and the header as they were.
    std::vector<QVariantMap> two = threeLines();
    // Leaves K1 and E1. With two lines and product M02 against the stored three and M01, a save
    // that got halfway would show in the line count or in the product.
    two.pop_back();
    int statements = 0;
    // A save without a failure counts the statements, which gives the loop below its upper bound.
    ASSERT_TRUE(saveStored(number, "M02", two, 0, &statements).done());
    // Guards the loop: with a count of zero it would run no round and the test would pass without
    // trying a failure.
    ASSERT_GT(statements, 3);
    for (int n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        // Puts the three lines and M01 back before the failing save. The first round needs it too,
        // because the counting save has left two lines and M02.
        ASSERT_TRUE(saveStored(number, "M01", threeLines()).done());
        EXPECT_FALSE(saveStored(number, "M02", two, n).done());
        EXPECT_EQ(lineCount(number), 3);
        EXPECT_EQ(storedProduct(number), "M01");
    }
    // The same save goes through once no statement fails, so the failed attempts have left nothing
    // behind that blocks it.
    ASSERT_TRUE(saveStored(number, "M02", two).done());
    EXPECT_EQ(lineCount(number), 2);
    auto reader = editor();
    ASSERT_TRUE(reader->openExisting(number, 0));
    // The change is recorded in DKULLANICI and DTARIH, while KKULLANICI keeps the user who created
    // the recipe.
    EXPECT_EQ(reader->header().text("DKULLANICI"), "ADMIN");
    EXPECT_EQ(reader->header().value("DTARIH").toDate(), QDate(2024, 1, 17));
    EXPECT_EQ(reader->header().text("KKULLANICI"), "ADMIN");
    ASSERT_EQ(reader->lines().size(), 2u);
    // The lines follow the product of their header: they were M01 lines before the save that
    // changed it to M02.
    EXPECT_EQ(reader->lines()[0].text("ANAMALKODU"), "M02");
    EXPECT_EQ(reader->lines()[1].text("MALKODU"), "E1");
    reader->close();
}

// Two windows on one recipe: the later save of a window that loaded it before the other's save is refused
// with nothing written, and so is its delete.
TEST_F(PalletRecipes, aWindowChangesOnlyTheRecipeAsItLoadedIt) {
    const double number = reserve();
    ASSERT_TRUE(saveStored(number, "M01", threeLines()).done());
    auto first = editor();
    auto second = editor();
    ASSERT_TRUE(first->openExisting(number, 0));
    ASSERT_TRUE(second->openExisting(number, 0));
    first->header().set("MALKODU", "M02");
    // From here on the recipe that `second` loaded is out of date.
    ASSERT_TRUE(documents::slipSave(*first, services()).done());
    second->header().set("PARTINO", "P9");
    // Empties the lines of the stale entry, so that a partial write would leave fewer than three
    // stored.
    putLines(*second, {});
    const CommandResult stale = documents::slipSave(*second, services());
    EXPECT_FALSE(stale.done());
    EXPECT_EQ(storedProduct(number), "M02");
    EXPECT_EQ(lineCount(number), 3);
    // The answer is Yes, so the refused delete cannot be explained by a declined question.
    run.prompter.expectQuestion("Fişi Silmek İstiyormusunuz ?", session::Answer::Yes);
    EXPECT_FALSE(documents::slipDelete(*second, services()).done());
    EXPECT_EQ(lineCount(number), 3);
    first->close();
    second->close();
}

// Two users' entries on one recipe: the one that loaded it before the other saved is refused, its save and
// its delete, with what it shows and what was typed kept.
TEST_F(PalletRecipes, twoEntriesOnOneRecipeTheLaterSaveIsRefused) {
    const double number = reserve();
    ASSERT_TRUE(saveStored(number, "M01", threeLines()).done());
    QWidget* first = openEntry(true, number);
    QWidget* second = openEntry(true, number);
    // Opening the second window activated it, so the first is made active again before it is typed
    // in.
    first->activateWindow();
    (void)QTest::qWaitForWindowActive(first);
    replaceText(widget<QLineEdit>(first, "PARTINO"), "P1");
    click(first, "Kaydet");
    second->activateWindow();
    (void)QTest::qWaitForWindowActive(second);
    replaceText(widget<QLineEdit>(second, "PARTINO"), "P2");
    auto* lines = widget<QTableView>(second, "linesGrid");
    // "SatirSil" acts on the current row, so a row is chosen before the click.
    lines->setCurrentIndex(lines->model()->index(0, 0));
    run.prompter.expectQuestion("Satırı Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(second, "SatirSil");
    click(second, "Kaydet");
    // The typed batch number and the removed line are refused by one save, with one message.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{db::staleWindowMessage()});
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(widget<QLineEdit>(second, "PARTINO")->text(), "P2");
    // Removing a line changes the window alone until a save succeeds: two of the three lines are
    // shown here, while all three are still stored.
    EXPECT_EQ(zitra::testing::shownRowCount(lines), 2);
    run.prompter.expectQuestion("Fişi Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(second, "Sil");
    // The refused delete adds its message to the one from the save, which makes two.
    EXPECT_EQ(run.prompter.messageTexts().size(), 2);
    EXPECT_EQ(db().scalar("SELECT PARTINO FROM paletreceteana WHERE SIRKOD = ? AND RECETEKODU = ?",
                          {kCompany, number})
                  .toString(),
              "P1");
    EXPECT_EQ(lineCount(number), 3);
    second->close();
}

TEST_F(PalletRecipes, aNewRecipeTypedInTheEntryIsSavedAndListed) {
    QWidget* list = run.context.forms().open(QString::fromLatin1(kRecipeListClass));
    auto* grid = widget<QTableView>(list, "cxGrid1");
    EXPECT_EQ(zitra::testing::shownRowCount(grid), 0);
    click(list, "Ekle");
    // The list opened this window, not the test, so it is fetched from the registry as the latest
    // of its class.
    QWidget* entry = run.context.forms().latest(QString::fromLatin1(kRecipeEntryClass));
    ASSERT_NE(entry, nullptr);
    entry->activateWindow();
    (void)QTest::qWaitForWindowActive(entry);
    EXPECT_EQ(widget<QLineEdit>(entry, "RECETEKODU")->text(), "1");
    EXPECT_TRUE(widget<QLineEdit>(entry, "TARIH")->hasFocus());
    // The row is stored as soon as the entry opens, before a field is typed in.
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana"), 1);
    replaceText(widget<QLineEdit>(entry, "MALKODU"), "M01");
    // Return makes the entry look the code up, which fills the product name from stok.
    pressKey(widget<QLineEdit>(entry, "MALKODU"), Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(entry, "MALADI")->text(), "PORTAKAL 10KG");
    replaceText(widget<QLineEdit>(entry, "PARTINO"), "P7");
    // Return in the batch number leads on to the grid, where a first empty line is waiting.
    pressKey(widget<QLineEdit>(entry, "PARTINO"), Qt::Key_Return);
    auto* lines = widget<QTableView>(entry, "linesGrid");
    ASSERT_EQ(zitra::testing::shownRowCount(lines), 1);
    EXPECT_TRUE(lines->hasFocus());
    typeCell(lines, 0, 0, "K1");
    EXPECT_EQ(shownText(lines, 0, 1), "KARTON KUTU");
    typeCell(lines, 0, 3, "48");
    // Text that is no number is refused with a message that quotes it, and the cell stays empty.
    // The entry can still be saved afterwards.
    typeCell(lines, 0, 5, "abc");
    ASSERT_EQ(run.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().front().contains("abc"));
    EXPECT_TRUE(shownText(lines, 0, 5).isEmpty());
    QPointer<QWidget> guard(entry);
    click(entry, "Kaydet");
    // A closed window is deleted through a posted event, which is sent by hand because no event
    // loop is running here. Without it the guard would still be set. After this, `entry` and its
    // widgets must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    auto reader = editor();
    ASSERT_TRUE(reader->openExisting(1, 0));
    EXPECT_EQ(reader->header().text("MALADI"), "PORTAKAL 10KG");
    EXPECT_EQ(reader->header().text("PARTINO"), "P7");
    // The first save of a new recipe records no changing user; saving a stored recipe again does.
    EXPECT_TRUE(reader->header().value("DKULLANICI").isNull());
    ASSERT_EQ(reader->lines().size(), 1u);
    EXPECT_DOUBLE_EQ(reader->lines()[0].num("MIKTAR"), 48);
    EXPECT_EQ(reader->lines()[0].text("ANAMALKODU"), "M01");
    reader->close();
    // The list shows the saved recipe without being asked.
    EXPECT_EQ(zitra::testing::shownColumn(grid, 1), QStringList{"1"});
}

// A clerk's "Değiştir" and "İncele" both open the recipe for change; the saved change shows in the list.
TEST_F(PalletRecipes, theListShowsTheRecipesAndEveryUserChangesOneFromChangeAndView) {
    // The tables start empty, so the two reserve() calls give the numbers 1 and 2.
    ASSERT_TRUE(saveStored(reserve(), "M01", threeLines()).done());
    ASSERT_TRUE(saveStored(reserve(), "M02", {}).done());
    // Set before the list opens, so that the list and the entries it opens run under the clerk's
    // role.
    run.context.sirketBilgileri().YETKI = "K";
    QWidget* list = run.context.forms().open(QString::fromLatin1(kRecipeListClass));
    EXPECT_EQ(list->windowTitle(), "Ürün Palet Reçeteleri");
    auto* grid = widget<QTableView>(list, "cxGrid1");
    QStringList captions;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        captions << grid->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"Tarih", "Reçete Kodu", "Stok Kodu", "Stok Adı", "Birim", "Parti No",
                                     "Açıklama", "Kayıt Kullanıcı", "Değiştiren Kullanıcı"}));
    EXPECT_EQ(zitra::testing::shownColumn(grid, 1), (QStringList{"1", "2"}));
    EXPECT_EQ(zitra::testing::shownColumn(grid, 2), (QStringList{"M01", "M02"}));
    for (const auto& [name, caption] : {std::pair{"Ekle", "Ekle"}, std::pair{"Degistir", "Değiştir"},
                                        std::pair{"Incele", "İncele"}, std::pair{"Cikis", "Çıkış  Esc"}})
        EXPECT_EQ(widget<QPushButton>(list, name)->text(), caption);
    // Separators, hidden actions and actions without text are left out, so what remains is what a
    // user can read in the menu.
    QStringList menu;
    for (QAction* action : list->actions())
        if (action->isVisible() && !action->isSeparator() && !action->text().isEmpty())
            menu << action->text();
    EXPECT_EQ(menu, (QStringList{"Ekle", "Değiştir", "İncele", "Excele Aktar"}));

    // The buttons, then Ctrl+D and Ctrl+I pressed in the grid.
    const std::tuple<const char*, Qt::Key, const char*> commands[] = {
        {"Degistir", Qt::Key_unknown, "Değiştir"},
        {"Incele", Qt::Key_unknown, "İncele"},
        {nullptr, Qt::Key_D, "Ctrl+D"},
        {nullptr, Qt::Key_I, "Ctrl+I"}};
    // A row with a button name clicks it; a null name sends the key with Ctrl instead, so
    // Key_unknown is never pressed.
    for (const auto& [button, key, command] : commands) {
        // Row 1 holds recipe 2. The row is selected again for each command, because the commands
        // act on the current row.
        grid->selectRow(1);
        if (button)
            click(list, button);
        else
            pressKey(grid, key, Qt::ControlModifier);
        QWidget* entry = run.context.forms().latest(QString::fromLatin1(kRecipeEntryClass));
        ASSERT_NE(entry, nullptr) << command;
        entry->activateWindow();
        (void)QTest::qWaitForWindowActive(entry);
        EXPECT_EQ(widget<QLineEdit>(entry, "RECETEKODU")->text(), "2") << command;
        EXPECT_EQ(widget<QLineEdit>(entry, "MALKODU")->text(), "M02") << command;
        auto* batch = widget<QLineEdit>(entry, "PARTINO");
        EXPECT_FALSE(batch->isReadOnly()) << command;
        EXPECT_TRUE(widget<QPushButton>(entry, "Kaydet")->isEnabled()) << command;
        // Each pass saves its own caption as the batch number, so a value left by the pass before
        // cannot satisfy the checks below.
        replaceText(batch, QString::fromUtf8(command));
        QPointer<QWidget> guard(entry);
        click(entry, "Kaydet");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << command;
        EXPECT_EQ(
            db().scalar("SELECT PARTINO FROM paletreceteana WHERE SIRKOD = ? AND RECETEKODU = 2", {kCompany})
                .toString(),
            command);
        // The list read the recipes again: the change shows on the row, which stays current.
        EXPECT_EQ(shownText(grid, 1, 5), QString::fromUtf8(command));
        EXPECT_EQ(grid->currentIndex().row(), 1) << command;
    }
    // Four saves of recipe 2 have left the lines of recipe 1 alone.
    EXPECT_EQ(lineCount(1), 3);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

// Insert opens a new recipe at once, as "Ekle" does: the list has one kind of entry to choose.
TEST_F(PalletRecipes, insertInTheListOpensANewRecipe) {
    ASSERT_TRUE(saveStored(reserve(), "M01", {}).done());
    QWidget* list = run.context.forms().open(QString::fromLatin1(kRecipeListClass));
    list->show();
    list->activateWindow();
    // Asserted, unlike in openEntry, because setFocus takes hold only in an active window and the
    // key is meant for a focused grid.
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    auto* grid = widget<QTableView>(list, "cxGrid1");
    grid->setFocus();
    zitra::testing::pressKey(grid, Qt::Key_Insert);
    QWidget* entry = run.context.forms().latest(QString::fromLatin1(kRecipeEntryClass));
    ASSERT_NE(entry, nullptr);
    // Recipe 1 exists, so the new one gets 2, and the count below finds its row before any save.
    EXPECT_EQ(widget<QLineEdit>(entry, "RECETEKODU")->text(), "2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana WHERE RECETEKODU = 2"), 1);
    entry->close();
}

// Typing in the list finds the first row whose focused column starts with the typed text.
TEST_F(PalletRecipes, typingInTheListSearchesTheFocusedColumn) {
    for (const auto& [product, name] :
         {std::pair{"M01", "PORTAKAL"}, std::pair{"M02", "MANDALİNA"}, std::pair{"M03", "LİMON"}}) {
        const double number = reserve();
        ASSERT_TRUE(saveStored(number, product, {}).done());
        // Writes the name straight to the header, so the search has a name to find for M03 too,
        // which has no stok row.
        db().exec("UPDATE paletreceteana SET MALADI = ? WHERE SIRKOD = ? AND RECETEKODU = ?",
                  {QString::fromUtf8(name), kCompany, number});
    }
    QWidget* list = run.context.forms().open(QString::fromLatin1(kRecipeListClass));
    auto* grid = widget<QTableView>(list, "cxGrid1");
    ASSERT_EQ(zitra::testing::shownRowCount(grid), 3);
    grid->setFocus();
    // Column 3 holds the stock name and column 2 the stock code; the column of the current cell
    // decides what is searched.
    grid->setCurrentIndex(grid->model()->index(0, 3));
    QTest::keyClicks(grid, "MAN");
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 3);
    // Letters typed within the input interval add up to one search text. Waiting past it starts a
    // new one; otherwise "POR" would be searched as "MANPOR".
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // In the code column the same letters find nothing and the row stays; a code is found there.
    grid->setCurrentIndex(grid->model()->index(0, 2));
    QTest::keyClicks(grid, "POR");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // Typed after another pause, so the search text is "M03" alone, which is the code in row 2.
    QTest::keyClicks(grid, "M03");
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

// "Excele Aktar" proposes the list's file name and writes every recipe.
TEST_F(PalletRecipes, theListIsExportedUnderItsProposedName) {
    ASSERT_TRUE(saveStored(reserve(), "M01", {}).done());
    ASSERT_TRUE(saveStored(reserve(), "M02", {}).done());
    QWidget* list = run.context.forms().open(QString::fromLatin1(kRecipeListClass));
    QTemporaryDir folder;
    const QString file = folder.filePath("receteler.xlsx");
    // Queued before the trigger, since the export asks for its file name at once. The chosen path
    // differs from the proposed name, so the two can be checked apart.
    run.fileDialogs.queueSaveName(file);
    widget<QAction>(list, "Excel")->trigger();
    ASSERT_EQ(run.fileDialogs.requests().size(), 1);
    EXPECT_EQ(run.fileDialogs.requests().first().suggested, "Ürün Palet Reçeleri.xlsx");
    // QFileInfo gives size 0 for a missing file as well, so this covers both no file and an empty
    // one.
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

TEST_F(PalletRecipes, aProductCodeNotOnFileIsSaidAndTheStockListFillsTheProduct) {
    QWidget* entry = openEntry(false, 0);
    auto* code = widget<QLineEdit>(entry, "MALKODU");
    replaceText(code, "YOK");
    pressKey(code, Qt::Key_Return);
    // An unknown code is reported but neither cleared nor left, so the user can correct it in
    // place.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Stok Kaydı Bulunamadı"});
    EXPECT_EQ(code->text(), "YOK");
    EXPECT_TRUE(code->hasFocus());
    // The picked row brings its own field names: STOKTKODU fills the code, STOKTADI the name and
    // STOKTBIRIM the unit.
    run.pickers.expectPick(
        "Tstoklist",
        QVariantMap{{"STOKTKODU", "M02"}, {"STOKTADI", "MANDALİNA 10KG"}, {"STOKTBIRIM", "KOLİ"}});
    click(entry, "stockButton");
    EXPECT_EQ(code->text(), "M02");
    EXPECT_EQ(widget<QLineEdit>(entry, "MALADI")->text(), "MANDALİNA 10KG");
    // F11 in "Stok Kodu", acted on when the key is released; a list closed without a choice changes
    // nothing.
    run.pickers.expectPick("Tstoklist", std::nullopt);
    QTest::keyPress(code, Qt::Key_F11);
    QTest::keyRelease(code, Qt::Key_F11);
    EXPECT_EQ(code->text(), "M02");
    run.pickers.expectPick(
        "Tstoklist",
        QVariantMap{{"STOKTKODU", "M01"}, {"STOKTADI", "PORTAKAL 10KG"}, {"STOKTBIRIM", "KOLİ"}});
    QTest::keyPress(code, Qt::Key_F11);
    QTest::keyRelease(code, Qt::Key_F11);
    EXPECT_EQ(code->text(), "M01");
    EXPECT_EQ(widget<QLineEdit>(entry, "MALADI")->text(), "PORTAKAL 10KG");
    EXPECT_TRUE(code->hasFocus());
    // Read before the save, because saving closes the entry and its widgets go with it.
    const double number = widget<QLineEdit>(entry, "RECETEKODU")->text().toDouble();
    click(entry, "Kaydet");
    auto reader = editor();
    ASSERT_TRUE(reader->openExisting(number, 0));
    // putStock sets no unit, so this one can only have come from the picked row.
    EXPECT_EQ(reader->header().text("BIRIM"), "KOLİ");
    EXPECT_EQ(reader->header().text("MALKODU"), "M01");
    reader->close();
}

TEST_F(PalletRecipes, closingANewEntryUnsavedGivesItsNumberBack) {
    QWidget* first = openEntry(false, 0);
    QWidget* second = openEntry(false, 0);
    // The first entry still holds 1, so the second gets 2.
    EXPECT_EQ(widget<QLineEdit>(second, "RECETEKODU")->text(), "2");
    first->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana"), 1);
    // The query returns a recipe number and not a count: the one row left is number 2, so it was
    // the first entry's row that went.
    EXPECT_EQ(count("SELECT RECETEKODU FROM paletreceteana"), 2);
    // A stored recipe opened and closed stays, though it has no line.
    click(second, "Kaydet");
    // The save has turned the reserved number into a stored recipe, though it has neither product
    // nor lines. Closing it after a plain opening must therefore delete nothing.
    QWidget* again = openEntry(true, 2);
    again->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletrecetedetay"), 0);
}

TEST_F(PalletRecipes, changeDeleteAndTheLineDelete) {
    const double number = reserve();
    ASSERT_TRUE(saveStored(number, "M01", threeLines()).done());
    QWidget* entry = openEntry(true, number);
    auto* lines = widget<QTableView>(entry, "linesGrid");
    EXPECT_EQ(zitra::testing::shownRowCount(lines), 3);
    EXPECT_EQ(widget<QLineEdit>(entry, "MALKODU")->text(), "M01");
    // Row 1 is E1. Once it is removed S1 moves up into that row, which the check below reads.
    lines->setCurrentIndex(lines->model()->index(1, 0));
    run.prompter.expectQuestion("Satırı Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(entry, "SatirSil");
    EXPECT_EQ(zitra::testing::shownRowCount(lines), 2);
    EXPECT_EQ(shownText(lines, 1, 0), "S1");

    // The role changes while the entry is open, so the delete has to go by the role at the moment
    // of the click. The refusal comes without a question, and none is queued.
    run.session.SirketBilgileri.YETKI = "N";
    click(entry, "Sil");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Kayıt Silme Yetkiniz Yok"});
    // All three lines are still stored, as the line removed above is gone from the window alone.
    EXPECT_EQ(lineCount(number), 3);
    run.session.SirketBilgileri.YETKI = "S";
    run.prompter.expectQuestion("Fişi Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(entry, "Sil");
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana"), 0);
    EXPECT_EQ(lineCount(number), 0);
    // The entry stays with the recipe: saving it stores it again under its number.
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(zitra::testing::shownRowCount(lines), 2);
    // The recipe is stored from what the entry shows, so two lines come back and not the three
    // that were deleted.
    click(entry, "Kaydet");
    auto reader = editor();
    ASSERT_TRUE(reader->openExisting(number, 0));
    EXPECT_EQ(reader->lines().size(), 2u);
    // Although the row is stored anew, the save counts as a change and stamps DTARIH. A window
    // takes the day from the context's clock, not from the fixed date in services().
    EXPECT_EQ(reader->header().value("DTARIH").toDate(), run.clock.today());
    reader->close();
}

TEST_F(PalletRecipes, removingEveryLineAndSavingRemovesTheStoredLines) {
    const double number = reserve();
    ASSERT_TRUE(saveStored(number, "M01", threeLines()).done());
    QWidget* entry = openEntry(true, number);
    auto* lines = widget<QTableView>(entry, "linesGrid");
    // Row 0 is removed three times, as the remaining lines move up. Each removal asks again and
    // needs its own queued answer.
    for (int left = 3; left > 0; --left) {
        lines->setCurrentIndex(lines->model()->index(0, 0));
        run.prompter.expectQuestion("Satırı Silmek İstiyormusunuz ?", session::Answer::Yes);
        click(entry, "SatirSil");
    }
    EXPECT_EQ(zitra::testing::shownRowCount(lines), 0);
    // With no line left "Satır Sil" does nothing.
    click(entry, "SatirSil");
    click(entry, "Kaydet");
    // The save also writes an empty set of lines: the three stored ones go, while the header keeps
    // its product.
    EXPECT_EQ(lineCount(number), 0);
    EXPECT_EQ(storedProduct(number), "M01");
}

TEST_F(PalletRecipes, aRecipeNoLongerStoredIsSaidAndNotSaved) {
    // Nothing is stored, so number 5 cannot be found. The window opens all the same, but without a
    // recipe in it.
    QWidget* entry = openEntry(true, 5);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Reçete Kaydı Bulunamadı !"});
    EXPECT_TRUE(widget<QLineEdit>(entry, "RECETEKODU")->text().isEmpty());
    // With no recipe loaded the save must store nothing, neither under number 5 nor under a new
    // one, and the window stays open.
    click(entry, "Kaydet");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana"), 0);
    entry->close();
}

}  // namespace
}  // namespace zitra::weighing::test
