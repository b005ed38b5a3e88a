// The sales-target window driven as a user does: the header written when the grid is entered, the variant
// dialog after a quantity, the save, and the list that opens a target.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>
#include <vector>

#include "browse/browse_list_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "reports/reports_forms.h"
#include "reports/sales_target.h"
#include "reports/sales_target_list.h"
#include "stock/stock_card_form.h"
#include "testing/program_home.h"

namespace zitra::reports {
namespace {

namespace dt = documents::test;
using zitra::testing::pressKey;
using zitra::testing::widget;

// Reads one value of the shared test database as a number. A value that does not convert, NULL
// included, comes back as 0, so an expected 1, 3 or 10 also proves that the row is there. The
// statements passed here carry no company filter and bind nothing: a count covers the whole table.
double scalar(const char* sql) {
    return zitra::testing::testDatabase().scalar(QString::fromUtf8(sql)).toDouble();
}

// One run of the sales-target window together with the rows it works on: a workplace, a
// department, representative 3, the plain item A and the item V in sizes. Each test builds it as a
// local variable instead of a gtest fixture, so a test can prepare its surroundings first, as the
// pop-up test does with its program home.
struct TargetWindow : dt::EditorWindowRun {
    TargetWindow()
        : EditorWindowRun(QString::fromLatin1(kSalesTargetClass), kSalesTargetType,
                          {"stkfishedef", "stkdethedef", "kirilimfatura", "stokfistakipfat", "stok", "satici",
                           "isyeritanimi", "bolumtanimi", "beden_detay", "renk_detay", "user"}) {
        auto& db = zitra::testing::testDatabase();
        // The period of the company has to agree with the DONEM and DONEMKODU of the cards below
        // and of the headers the tests insert, which are all 1 and 1.
        run.context.sirketBilgileri().DONEM = 1;
        run.context.sirketBilgileri().DONEMKODU = 1;
        // openList() asks for its form by class name, so the report forms are registered before a
        // test can call it.
        registerReportsForms(run.context.forms());
        db.exec("INSERT INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {dt::company()});
        db.exec("INSERT INTO bolumtanimi (SIRKOD, KODU, ADI) VALUES (?, 1, 'SATIŞ')", {dt::company()});
        // openWithHeader() looks for this name in the combo box, while the stored header must hold
        // the code 3. Change either and both places have to follow.
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 3, 'ALİ VELİ')", {dt::company()});
        // A carries neither variant flag, so its quantity and price can be typed one after the
        // other without a split in between.
        dt::insertCard("A", "PORTAKAL", {{"KDV", 18}, {"BIRIM", "KG"}, {"DONEM", 1}, {"DONEMKODU", 1}});
        // V comes in sizes but not in colours. BEDEN_KODU names the set B1 inserted below, and the
        // dialog for V therefore has a single row to fill.
        dt::insertCard("V", "TİŞÖRT",
                       {{"KDV", 18},
                        {"BIRIM", "ADET"},
                        {"BEDEN_DETAYLI", "Evet"},
                        {"BEDEN_KODU", "B1"},
                        {"RENK_DETAYLI", "Hayır"},
                        {"DONEM", 1},
                        {"DONEMKODU", 1}});
        // SIRA gives the order of the sizes: S gets 1 and M gets 2, which the split test finds as
        // the dialog's columns 1 and 2.
        for (int i = 0; i < 2; ++i)
            db.exec("INSERT INTO beden_detay (SIRKOD, BEDENKODU, SIRA, KIRILIMAADI) VALUES (?, 'B1', ?, ?)",
                    {dt::company(), i + 1, i == 0 ? "S" : "M"});
    }

    // "Satış Hedefleri", shown.
    browse::BrowseListForm* openList() {
        // The cast gives null when the registry opened nothing or a form of another type. Nothing
        // is kept or shown then, and the null reaches the caller, whose ASSERT_NE ends the test.
        auto* list = dynamic_cast<browse::BrowseListForm*>(
            run.context.forms().open(QString::fromLatin1(kSalesTargetListClass)));
        if (list) {
            keep(list);
            list->show();
        }
        return list;
    }

    // The representative chosen with the keyboard, then the grid entered.
    documents::DocumentEditorForm* openWithHeader() {
        auto* window = open();
        auto* representative = widget<QComboBox>(window, "SATICIKODU");
        representative->setFocus();
        // Down is pressed until the name shows, at most five times, so a name missing from the box
        // cannot hang the test. The header check on SATICIKODU = 3 would then tell.
        for (int i = 0; i < 5 && representative->currentText() != QStringLiteral("ALİ VELİ"); ++i)
            pressKey(representative, Qt::Key_Down);
        // Moving the focus is what enters the grid and gets the header stored, so the
        // representative has to be chosen before it.
        window->grid()->setFocus(Qt::OtherFocusReason);
        // Events posted by the focus change are handled here, before the caller queries the
        // database or types into a cell.
        QApplication::processEvents();
        return window;
    }
};

// Finds the split dialog by its object name among the top-level windows. Visibility is part of the
// test because a closed dialog can still exist as an object; the callers rely on null meaning that
// no dialog is on screen, both before a split and after it was accepted.
QDialog* variantDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TKirilimMiktarGirisi") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

TEST(SalesTargetWindow, enteringTheGridStoresTheHeaderAndClosingWithoutLinesKeepsIt) {
    TargetWindow w;
    auto* window = w.openWithHeader();
    // The first target stored takes the number 1.
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), QStringLiteral("1"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stkfishedef"), 1);
    // The header holds the representative's code, not the name picked in the box.
    EXPECT_EQ(scalar("SELECT SATICIKODU FROM stkfishedef"), 3);
    window->close();
    QApplication::processEvents();
    // Counted again after the close: a header without lines is not removed, and closing does not
    // write a second one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stkfishedef"), 1);
}

TEST(SalesTargetWindow, aQuantityOfAnItemInSizesAsksForItsSplitUntilItAddsUp) {
    TargetWindow w;
    auto* window = w.openWithHeader();
    // The item goes in before the quantity, as the quantity can call for a split only on a line
    // whose item has sizes.
    dt::typeCell(window, 0, "MALKODU", QStringLiteral("V"));
    dt::typeCell(window, 0, "MIKTAR", QStringLiteral("10"));
    // The test goes on while the dialog is open, so typing the quantity does not wait for the
    // split to be finished.
    QDialog* dialog = variantDialog();
    ASSERT_NE(dialog, nullptr);
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
    // Without colours there is one row and no "Toplam" row below it. Column 0 is left for the
    // row's label, columns 1 and 2 are the sizes and column 3 is the sum.
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("S"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("M"));
    table->item(0, 1)->setText(QStringLiteral("6"));
    table->item(0, 2)->setText(QStringLiteral("3"));
    // The sum follows each cell as it is set: 6 + 3 gives 9, shown with a decimal comma and two
    // places.
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("9,00"));
    // F2 tries to accept 9 of 10. The shortage is reported and the dialog stays open with its
    // cells, so the split can be completed in place.
    pressKey(table, Qt::Key_F2);
    EXPECT_TRUE(w.run.prompter.messageTexts().contains(
        QStringLiteral("Girilen Kırılım Miktarı Ürün Miktarından Az!")));
    ASSERT_TRUE(dialog->isVisible());
    // M goes from 3 to 4, which makes 6 + 4 = 10, the quantity of the line, and the next F2 closes
    // the dialog.
    table->item(0, 2)->setText(QStringLiteral("4"));
    pressKey(table, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(variantDialog(), nullptr);
    // The accepted split is held by the editor with one row per size in the order of the set, so
    // index 1 is M with 4.
    ASSERT_EQ(window->editor().variantRows().size(), 2u);
    EXPECT_DOUBLE_EQ(window->editor().variantRows()[1].num("VARIANTMIKTAR"), 4);
    // The shortage message is dropped here; otherwise the check for no messages after the save
    // would find it.
    w.run.prompter.clearRecorded();
    zitra::testing::click(window, "save");
    QApplication::processEvents();
    EXPECT_EQ(w.run.prompter.messageTexts().join("|").toStdString(), "");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stkdethedef"), 1);
    // One line is stored for the item and its split goes to kirilimfatura under the document type
    // 240, where 6 + 4 adds up to the line's 10.
    EXPECT_EQ(scalar("SELECT SUM(VARIANTMIKTAR) FROM kirilimfatura WHERE FISTUR = 240"), 10);
}

TEST(SalesTargetWindow, aRateTypedAfterTheLinesTakesEveryLineToItWhenTheRateIsLeft) {
    TargetWindow w;
    auto* window = w.openWithHeader();
    dt::typeCell(window, 0, "MALKODU", QStringLiteral("A"));
    dt::typeCell(window, 0, "MIKTAR", QStringLiteral("4"));
    dt::typeCell(window, 0, "FIYATI", QStringLiteral("10"));
    // Before a rate is typed the foreign price equals the price, 10. Without this starting point
    // the 4 expected below would not prove a change.
    ASSERT_DOUBLE_EQ(window->editor().lines()[0].num("DOVIZFIYATI"), 10);
    auto* rate = widget<QLineEdit>(window, "DOVIZKUR");
    rate->setFocus();
    // The text already in the field is selected so that the keys replace it instead of being added
    // to it.
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("2,5"));
    // Return leaves the field, and with that the lines are worked out anew; the typing alone is
    // not what the test relies on.
    pressKey(rate, Qt::Key_Return);
    QApplication::processEvents();
    const documents::DocRow& line = window->editor().lines()[0];
    EXPECT_DOUBLE_EQ(line.num("DOVIZKURU"), 2.5);
    // The price of 10 divided by the rate 2.5 gives 4, while the amount keeps to the price: 4
    // pieces at 10 stay 40.
    EXPECT_DOUBLE_EQ(line.num("DOVIZFIYATI"), 4);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 40);
    // What the grid shows in the line's foreign price.
    const int column = window->linesModel()->columnOf(QStringLiteral("DOVIZFIYATI"));
    // The column is looked up by field name and must exist, since an index built from a negative
    // column is invalid and would show an empty text.
    ASSERT_GE(column, 0);
    EXPECT_EQ(window->grid()->model()->index(0, column).data().toString(), QStringLiteral("4,000"));
}

TEST(SalesTargetWindow, theCancelOfAStoredTargetLeavesANewDocumentWithItsTrackingRow) {
    TargetWindow w;
    auto& db = zitra::testing::testDatabase();
    // The operation number 4 and the document number 7 differ on purpose, so that a mix-up of the
    // two shows in the numbers of the next document.
    db.exec(
        "INSERT INTO stkfishedef (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, DONEM, DONEMKODU, SATICIKODU, IPTAL) "
        "VALUES (?, 240, 4, 7, '2026-03-10', 1, 1, 3, 0)",
        {dt::company()});
    db.exec(
        "INSERT INTO stkdethedef (SIRKOD, FISTUR, FISNO, DONEM, DONEMKODU, SIRA, MALKODU, MALADI, MIKTAR) "
        "VALUES (?, 240, 4, 1, 1, 1, 'A', 'PORTAKAL', 5)",
        {dt::company()});
    // Both numbers of the stored row go into the request along with OpenExisting; the one line
    // found after opening proves that the stored target was loaded.
    session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 4;
    request.FATNO = 7;
    auto* window = w.open(request);
    ASSERT_EQ(window->editor().lines().size(), 1u);
    // The answer has to be prepared before the click, because the question is put while the click
    // is being handled.
    w.run.prompter.expectQuestion(QStringLiteral("Bu Faturayı İPTAL etmek"), session::Answer::Yes);
    zitra::testing::click(window, "cancelDocument");
    QApplication::processEvents();
    // Cancelling keeps the rows and marks them: IPTAL becomes 1 on the header and on its line
    // alike.
    EXPECT_EQ(scalar("SELECT IPTAL FROM stkfishedef WHERE FISNO = 4"), 1);
    EXPECT_EQ(scalar("SELECT IPTAL FROM stkdethedef WHERE FISNO = 4"), 1);
    // The window moves on to a new document. Each number goes up from its own last value, 4 to 5
    // and 7 to 8.
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), QStringLiteral("5"));
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), QStringLiteral("8"));
    // The tracking row belongs to the new number 5. With no such row the value would read as 0, so
    // this covers its existence as well as its state.
    EXPECT_EQ(scalar("SELECT DURUM FROM stokfistakipfat WHERE FISNO = 5"), 1);
}

TEST(SalesTargetWindow, theListShowsATargetWhoseUserLeftAndOpensIt) {
    TargetWindow w;
    auto& db = zitra::testing::testDatabase();
    // No user row is inserted for 'GİTTİ', yet the target has to be listed. The header also has a
    // representative's name without a code, so the list can show the name from the header itself.
    // ODM = 2 is the count of printings named in the message at the end.
    db.exec(
        "INSERT INTO stkfishedef (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, DONEM, DONEMKODU, USER, GENTUT, "
        "SATICIADI, ODM) VALUES (?, 240, 4, 7, '2026-03-10', 1, 1, 'GİTTİ', 125.5, 'ALİ VELİ', 2)",
        {dt::company()});
    auto* list = w.openList();
    ASSERT_NE(list, nullptr);
    auto* grid = widget<QTableView>(list, "cxGrid1");
    ASSERT_EQ(zitra::testing::shownRowCount(grid), 1);
    EXPECT_EQ(zitra::testing::shownText(grid, 0, 1), QStringLiteral("7"));
    EXPECT_EQ(zitra::testing::shownText(grid, 0, 4), QStringLiteral("ALİ VELİ"));
    zitra::testing::doubleClickCell(grid, 0);
    QApplication::processEvents();
    // The double click opens the window without returning it, so the newest window of that class
    // is fetched from the registry.
    QWidget* opened = w.run.context.forms().latest(QString::fromLatin1(kSalesTargetClass));
    ASSERT_NE(opened, nullptr);
    w.keep(opened);
    EXPECT_EQ(widget<QLineEdit>(opened, "FATNO")->text(), QStringLiteral("7"));
    // A target printed before tells so as it opens.
    EXPECT_EQ(w.run.prompter.messageTexts(),
              QStringList{QStringLiteral("Bu Fiş daha önce 2 defa yazdırılmıştır.")});
}

// The list's pop-up offers each command once with its caption, and its grid ends with "Kullanıcı": the
// document type it reads stays hidden, also under a layout stored while it showed.
TEST(SalesTargetWindow, theListsPopUpHasNoEntryWithoutCaptionAndItsGridNoColumnWithout) {
    // The layout is stored under a home of this test's own, set before the run is built. As home
    // is declared first it is destroyed last, so the folder outlives the windows.
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    TargetWindow w;
    zitra::testing::testDatabase().exec(
        "INSERT INTO stkfishedef (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, DONEM, DONEMKODU, USER, GENTUT) "
        "VALUES (?, 240, 4, 7, '2026-03-10', 1, 1, 'U', 125.5)",
        {dt::company()});
    // Goes through the header in visual order and maps each place to its model column, since a
    // stored layout may have moved columns. The last caption is then the one at the right edge,
    // whatever its place in the model.
    const auto shownCaptions = [](const QTableView* grid) {
        QStringList captions;
        const QHeaderView* header = grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!grid->isColumnHidden(column))
                captions << grid->model()->headerData(column, Qt::Horizontal).toString();
        }
        return captions;
    };
    // The first round stores a layout and the second opens the list under it, with the same checks
    // for both.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "under the stored layout");
        auto* list = w.openList();
        ASSERT_NE(list, nullptr);
        auto* grid = widget<QTableView>(list, "cxGrid1");
        ASSERT_EQ(zitra::testing::shownRowCount(grid), 1);
        const QStringList captions = shownCaptions(grid);
        // value() gives an empty string when no column is shown, so the check fails there instead
        // of reading out of range.
        EXPECT_EQ(captions.value(captions.size() - 1), QStringLiteral("Kullanıcı"));
        EXPECT_FALSE(captions.contains(QString()));
        // 240 is the type of the inserted row; finding it in a cell would mean that the type
        // column shows.
        EXPECT_FALSE(zitra::testing::shownRows(grid).value(0).contains(QStringLiteral("240")));

        QStringList entries;
        for (const zitra::testing::MenuEntry& entry : zitra::testing::popUpEntries(grid->viewport())) {
            EXPECT_FALSE(entry.caption.isEmpty()) << "an entry showing only " << entry.key.toStdString();
            EXPECT_FALSE(entries.contains(entry.caption)) << entry.caption.toStdString();
            entries << entry.caption;
        }
        // The whole list is compared, so a missing, added or moved entry fails as well.
        EXPECT_EQ(entries, (QStringList{"Ekle", "Değiştir", "İncele", "Excele Dosya Aktar", "Txt Dosya Aktar",
                                        "HTML Dosya Aktar", "Yenile/Güncelle", "Çıkış"}));
        // A layout stored by a grid that showed the column (the column's last place in the model).
        grid->setColumnHidden(grid->model()->columnCount() - 1, false);
        list->close();
        // The list is closed and taken down before the next round, so that the second opening
        // builds a new one and reads the layout just stored.
        w.takeDownWindows();
    }
    zitra::testing::restoreProgramHome();
}

TEST(SalesTargetWindow, theListFindsATargetByItsNumberAndByItsDocumentNumber) {
    TargetWindow w;
    auto& db = zitra::testing::testDatabase();
    // Numbers chosen so that one target's document number is another's own number.
    for (const auto& [number, document, day] : std::vector<std::tuple<int, int, const char*>>{
             {4, 9, "2026-03-10"}, {9, 20, "2026-03-11"}, {12, 4, "2026-03-12"}})
        db.exec(
            "INSERT INTO stkfishedef (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, DONEM, DONEMKODU, USER) VALUES "
            "(?, 240, ?, ?, ?, 1, 1, 'U')",
            {dt::company(), number, document, day});
    auto* list = w.openList();
    ASSERT_NE(list, nullptr);
    auto* grid = widget<QTableView>(list, "cxGrid1");
    ASSERT_EQ(zitra::testing::shownRowCount(grid), 3);
    // Key input and hasFocus() depend on an active window, so the test waits for it before typing.
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    auto* byNumber = widget<QLineEdit>(list, "Edit2");
    auto* byDocument = widget<QLineEdit>(list, "Edit3");
    EXPECT_TRUE(byDocument->isVisibleTo(list));
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* number;  // the current row's "İşlem No"
    };
    // The same digits must lead to different rows: 9 is the number of target 9 but the document
    // number of target 4, and 4 as a document number finds target 12. A box searching the wrong
    // field would land on another row.
    const std::vector<Case> cases{{byNumber, "9", "9"},
                                  {byDocument, "9", "4"},
                                  {byDocument, "4", "12"},
                                  {byNumber, "12", "12"},
                                  {byDocument, "20", "9"}};
    for (const Case& c : cases) {
        c.box->clear();
        c.box->setFocus();
        // The current row moves with the typing alone, no Enter being pressed. "12" passes through
        // "1" on the way and must still end on target 12.
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        ASSERT_TRUE(grid->currentIndex().isValid()) << c.typed;
        EXPECT_EQ(zitra::testing::shownText(grid, grid->currentIndex().row(), 0),
                  QString::fromLatin1(c.number))
            << (c.box == byNumber ? "İşlem No " : "Belge No ") << c.typed;
    }
    // A letter does not reach the box; Enter hands the focus to the grid.
    byDocument->clear();
    QTest::keyClicks(byDocument, QStringLiteral("a4"));
    // Of "a4" the digit alone arrives.
    EXPECT_EQ(byDocument->text(), QStringLiteral("4"));
    pressKey(byDocument, Qt::Key_Return);
    EXPECT_TRUE(grid->hasFocus());
}

// The stock card window stores the card's one variant code, "Renk Kodu", in BEDEN_KODU and its status,
// "Durumu", in RENK_KODU: the dialog takes the size set and the colour set both by the variant code, and the
// status chooses no set.
TEST(SalesTargetWindow, theVariantDialogTakesBothSetsByTheCardsRenkKoduWhateverItsStatus) {
    TargetWindow w;
    auto& db = zitra::testing::testDatabase();
    // The window has no field for the variant flags: the card comes with them from where it was made.
    dt::insertCard("7001", "GÖMLEK",
                   {{"KDV", 18},
                    {"BIRIM", "ADET"},
                    {"SFIYAT1TEMP", 25},
                    {"BEDEN_DETAYLI", "Evet"},
                    {"RENK_DETAYLI", "Evet"},
                    {"DONEM", 1},
                    {"DONEMKODU", 1}});
    for (int i = 0; i < 2; ++i) {
        // Sizes and colours are two sets in two tables under the same code V1, so the dialog can
        // be right only if it looks up both by that code.
        db.exec("INSERT INTO beden_detay (SIRKOD, BEDENKODU, SIRA, KIRILIMAADI) VALUES (?, 'V1', ?, ?)",
                {dt::company(), i + 1, i == 0 ? "S" : "M"});
        db.exec("INSERT INTO renk_detay (SIRKOD, RENKKODU, SIRA, KIRILIMAADI) VALUES (?, 'V1', ?, ?)",
                {dt::company(), i + 1, i == 0 ? "KIRMIZI" : "MAVİ"});
    }
    // A set named by the status would give other colours.
    db.exec(
        "INSERT INTO renk_detay (SIRKOD, RENKKODU, SIRA, KIRILIMAADI) VALUES (?, 'Aktif', 1, 'SİYAH'), "
        "(?, 'Pasif', 1, 'BEYAZ')",
        {dt::company(), dt::company()});

    // The card stored through its window with "Renk Kodu" V1 and the status chosen with the keyboard.
    const auto storeCard = [&](const QString& status) {
        // A new window for each call, so the second one reads the card as the first left it.
        auto* card = new stock::StockCardForm(w.run.context);
        w.keep(card);
        card->show();
        // The keys go to the card once it has the keyboard, which it takes as it shows.
        ASSERT_TRUE(QTest::qWaitForWindowActive(card));
        zitra::testing::typeText(card->codeField(), QStringLiteral("7001"));
        pressKey(card->codeField(), Qt::Key_Return);
        zitra::testing::replaceText(widget<QLineEdit>(card, "BEDEN_KODU"), QStringLiteral("V1"));
        auto* state = widget<QComboBox>(card, "RENK_KODU");
        state->setFocus();
        // Home goes to the first entry, so the search downwards starts from the same place
        // whichever status the card came with.
        pressKey(state, Qt::Key_Home);
        for (int i = 0; i < 3 && state->currentText() != status; ++i) pressKey(state, Qt::Key_Down);
        ASSERT_EQ(state->currentText(), status);
        w.run.prompter.clearRecorded();
        pressKey(widget<QLineEdit>(card, "ADI"), Qt::Key_F2);
        EXPECT_EQ(w.run.prompter.messageTexts().join("|").toStdString(), "");
        // Reads the card back: one row shows that the save changed the inserted card and added no
        // other, and both flags must still be "Evet" although the window has no field for them.
        const auto stored = db.rows(
            "SELECT BEDEN_KODU, RENK_KODU, BEDEN_DETAYLI, RENK_DETAYLI FROM stok "
            "WHERE SIRKOD = ? AND KODU = '7001'",
            {dt::company()});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].value("BEDEN_KODU").toString(), QStringLiteral("V1"));
        EXPECT_EQ(stored[0].value("RENK_KODU").toString(), status);
        EXPECT_EQ(stored[0].value("BEDEN_DETAYLI").toString(), QStringLiteral("Evet"));
        EXPECT_EQ(stored[0].value("RENK_DETAYLI").toString(), QStringLiteral("Evet"));
    };

    // The line's quantity typed: the dialog shows the card's sets; the split typed adds up to the quantity.
    const auto splitShown = [&](documents::DocumentEditorForm* window, const char* quantity,
                                const char* blue) {
        // On the second call the line already holds 7001, and typing the quantity again is what
        // has to bring up the dialog.
        if (window->editor().lines().front().text("MALKODU").isEmpty())
            dt::typeCell(window, 0, "MALKODU", QStringLiteral("7001"));
        dt::typeCell(window, 0, "MIKTAR", QString::fromLatin1(quantity));
        QDialog* dialog = variantDialog();
        ASSERT_NE(dialog, nullptr) << quantity;
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
        QStringList columns, rows;
        for (int c = 0; c < table->columnCount(); ++c) columns << table->horizontalHeaderItem(c)->text();
        for (int r = 0; r < table->rowCount(); ++r) rows << table->item(r, 0)->text();
        EXPECT_EQ(columns, QStringList({"Variantlar", "S", "M", "TOPLAM"})) << quantity;
        // With colours each one gets a row, and a "Toplam" row follows them.
        EXPECT_EQ(rows, QStringList({"KIRMIZI", "MAVİ", "Toplam"})) << quantity;
        // KIRMIZI in S takes 4 and MAVİ in M takes the rest: 4 + 6 = 10 on the first call, 4 + 8 =
        // 12 on the second. The sum must equal the quantity or F2 would leave the dialog open.
        zitra::testing::typeIntoCell(table, 0, 1, QStringLiteral("4"));
        zitra::testing::typeIntoCell(table, 1, 2, QString::fromLatin1(blue));
        pressKey(table, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(variantDialog(), nullptr) << quantity;
    };
    // Writes each split row as colour/size=quantity; VARIANT2 is the colour and VARIANT1 the size.
    // Of the four cells two were filled, and the comparisons below expect exactly those two rows.
    const auto split = [](documents::DocumentEditorForm* window) {
        QStringList cells;
        for (const documents::DocRow& v : window->editor().variantRows())
            cells << v.text("VARIANT2ADI") + u'/' + v.text("VARIANT1ADI") + u'=' +
                         QString::number(v.num("VARIANTMIKTAR"));
        return cells;
    };

    // The card has to be stored before its item is typed, for the inserted row has no BEDEN_KODU
    // to name a set.
    storeCard(QStringLiteral("Aktif"));
    auto* window = w.openWithHeader();
    splitShown(window, "10", "6");
    EXPECT_EQ(split(window), QStringList({"KIRMIZI/S=4", "MAVİ/M=6"}));
    // Made "Pasif", the card splits the same way when the line's quantity is typed again.
    storeCard(QStringLiteral("Pasif"));
    // The card window became the active one, so the target window is brought back before keys are
    // sent to it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    splitShown(window, "12", "8");
    // The new split replaces the old one: still two rows, with 6 turned into 8 and nothing left
    // over from the first.
    EXPECT_EQ(split(window), QStringList({"KIRMIZI/S=4", "MAVİ/M=8"}));
}

}  // namespace
}  // namespace zitra::reports
