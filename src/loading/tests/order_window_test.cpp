// The loading-order window and its list driven as a user would.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "db/change_counter.h"
#include "db/held_rows.h"
#include "loading/loading_forms.h"
#include "loading/order_form.h"
#include "loading/tests/loading_fixture.h"
#include "schema/schema_step.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"

namespace zitra::loading::test {
namespace {

using zitra::testing::replaceText;
using zitra::testing::shownRows;
using zitra::testing::typeIntoCell;
using zitra::testing::widget;

// Works through real widgets: text is typed into fields and cells, focus is moved and buttons are
// clicked, and the results are read from the screen, the prompter's recorded messages and the
// tables.
class OrderWindow : public LoadingWindowFixture {
  protected:
    void SetUp() override {
        LoadingWindowFixture::SetUp();
        // A second item is needed so that a test can change a line from M01 to another known item.
        putStock("M02", "MANDALİNA", 0);
        zitra::testing::clearTables({"n_umemrifis", "n_umemridetay"});
    }
    QWidget* openList() {
        QWidget* list = run.context.forms().open(QString::fromLatin1(kOrderListClass));
        list->show();
        return list;
    }
    // Opens a new order the way a user does, through the list's add action, and returns the editor
    // that action opened.
    QWidget* openNewOrder(QWidget* list) {
        // Qt gives keyboard focus to widgets of the active window, and the rules tested here run
        // as focus moves, so the list and then the editor are made active.
        QApplication::setActiveWindow(list);
        auto* add = list->findChild<QAction*>(QStringLiteral("EkleEmir"));  // "Ekle" under "Ekle"
        EXPECT_NE(add, nullptr);
        // EXPECT records a failure but goes on, so the pointer still has to be checked before it
        // is used.
        if (add)
            add->trigger();
        // The action hands nothing back, so the newest open form of the editor's class is taken as
        // its result.
        QWidget* editor = run.context.forms().latest(QString::fromLatin1(kOrderEditorClass));
        EXPECT_NE(editor, nullptr);
        QApplication::setActiveWindow(editor);
        (void)QTest::qWaitForWindowActive(editor);
        return editor;
    }
    static QLineEdit* field(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }
    // Types a buyer and then moves the focus to the name field, because the buyer is checked and
    // looked up on leaving its field. For an accepted buyer on an order not yet stored, leaving it
    // also writes the header.
    void leaveBuyer(QWidget* window, const QString& code) {
        replaceText(field(window, "FIRKOD"), code);
        field(window, "FIRMAADI")->setFocus();
        QApplication::processEvents();
    }
    // A stored order with every header field the save asks for and one line of net `net`.
    void storeOrder(double number, double net) {
        // The document number is the order number plus 10, so a test that reads one where it meant
        // the other fails: order 2 carries 12.
        db().exec(
            "INSERT INTO n_umemrifis (SIRKOD, FISNO, FATNO, TARIH, FIRKOD, FIRMAADI, PARTINO, SATISSEKLI, "
            "NAKLIYECI, ARACPLAKA, SOFORADI, SOFORTELEFON, BASLAMATARIHI, BITISTARIHI, SURUM) VALUES (?, ?, "
            "?, "
            "?, '120', 'ALICI MEYVE', '12', 'FOB', 'YOLCU', '07 ABC 1', 'ALİ', '0532', ?, ?, 0)",
            {kCompany, number, number + 10, kSlipDate, kSlipDate, kSlipDate});
        // The price is fixed at 2 and the amount follows from it, so a net of 10 is stored with an
        // amount of 20.
        db().exec(
            "INSERT INTO n_umemridetay (SIRKOD, FISNO, IDNO, MALKODU, MALADI, NETKG, FIYATI, TUTARI) VALUES "
            "(?, ?, 1, 'M01', 'PORTAKAL', ?, 2, ?)",
            {kCompany, number, net, net * 2});
    }
    // Opens the editor by a request for a number, without going through the list. It may be called
    // twice for one number to get two windows on the same order, or with a number that is not
    // stored.
    QWidget* openStored(double number) {
        session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = number;
        QWidget* window = run.context.forms().open(QString::fromLatin1(kOrderEditorClass), request);
        window->show();
        QApplication::setActiveWindow(window);
        return window;
    }
    double storedNet(double number) {
        return db()
            .scalar("SELECT SUM(NETKG) FROM n_umemridetay WHERE SIRKOD = ? AND FISNO = ?", {kCompany, number})
            .toDouble();
    }
    // Fills every field the save asks for. The buyer is left partway through, so the header row
    // already exists in the database when this returns, while the fields after it are still just
    // on screen.
    void fillHeader(QWidget* window) {
        replaceText(field(window, "PARTINO"), "12");
        // Typed in small letters on purpose: the field is expected to show FOB.
        replaceText(field(window, "SATISSEKLI"), "fob");
        leaveBuyer(window, "120");
        for (const char* name : {"NAKLIYECI", "ARACPLAKA", "SOFORADI", "SOFORTELEFON"})
            replaceText(field(window, name), "X");
    }
};

TEST_F(OrderWindow, linesTypedFollowTheirRulesAndTheOrderIsSavedWithThem) {
    QWidget* list = openList();
    // A QPointer turns null when the window is destroyed. A successful save closes the editor, so
    // a plain pointer could be left dangling by the time it is checked.
    QPointer<QWidget> editor = openNewOrder(list);
    EXPECT_EQ(editor->windowTitle(), "Araç Yükleme Emri Girişi");
    EXPECT_EQ(field(editor, "Edit1")->text(), "1");
    // On a new order the number cannot be typed over, unlike on one opened by number.
    EXPECT_TRUE(field(editor, "Edit1")->isReadOnly());
    EXPECT_EQ(field(editor, "FATNO")->text(), "1");
    fillHeader(editor);
    EXPECT_EQ(field(editor, "FIRMAADI")->text(), "ALICI MEYVE");
    EXPECT_EQ(field(editor, "SATISSEKLI")->text(), "FOB");
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 1);  // written when the buyer was left
    // The telephone must hold the focus first, since it is leaving that field for the grid that
    // opens the first line.
    field(editor, "SOFORTELEFON")->setFocus();
    widget<QTableView>(editor, "DBGrid1")->setFocus();  // leaving the telephone opens the first line
    QApplication::processEvents();

    auto* grid = widget<QTableView>(editor, "DBGrid1");
    ASSERT_EQ(shownRows(grid).size(), 1);
    typeIntoCell(grid, 0, columnOf(grid, "Mal.Kodu"), "M01");
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Malzeme Adı")], "PORTAKAL");
    // Numbers are typed and shown the Turkish way, with a comma for decimals and a point for
    // thousands.
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "12,5");
    typeIntoCell(grid, 0, columnOf(grid, "Tutar"), "100");
    // The amount was typed last, so the price is worked out from it: 100 / 12,5 = 8.
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Fiyat")], "8,00");
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "1000");
    // The price replaces the 8 worked out before, and the amount follows it: 1000 x 2,35 = 2.350.
    typeIntoCell(grid, 0, columnOf(grid, "Fiyat"), "2,35");
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Tutar")], "2.350,00");
    // The total below the grid is shown with three decimals, the amount in its cell with two.
    EXPECT_EQ(widget<QLabel>(editor, "NetTutari")->text(), "2.350,000");
    // Another item clears the net and the amount and keeps the price.
    typeIntoCell(grid, 0, columnOf(grid, "Mal.Kodu"), "M02");
    const QStringList changed = shownRows(grid)[0];
    EXPECT_EQ(changed[columnOf(grid, "Net KG")], "0");
    EXPECT_EQ(changed[columnOf(grid, "Tutar")], "0,00");
    EXPECT_EQ(changed[columnOf(grid, "Fiyat")], "2,35");
    // With the price of 2,35 kept from the earlier item, 400 gives the 940 looked for in the
    // stored line below.
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "400");

    zitra::testing::click(editor, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    // A refusal would be recorded as a message, so an empty list shows the save went through
    // without one. The texts are printed if the check fails.
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    const auto lines = db().rows("SELECT * FROM n_umemridetay");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("MALADI").toString(), "MANDALİNA");
    EXPECT_DOUBLE_EQ(lines[0].value("TUTARI").toDouble(), 940);
    EXPECT_EQ(lines[0].value("FIRMAADI").toString(), "ALICI MEYVE");
    // The list shows the saved order at once.
    EXPECT_EQ(shownRows(widget<QTableView>(list, "cxGrid1")).size(), 1);
}

TEST_F(OrderWindow, theListShowsTheOrdersAndOpensTheOneChosenByChangeOrDoubleClick) {
    // Headers alone are enough for the list, so these two orders are stored without lines.
    for (double number : {1.0, 2.0})
        db().exec(
            "INSERT INTO n_umemrifis (SIRKOD, FISNO, FATNO, TARIH, FIRKOD, FIRMAADI) "
            "VALUES (?, ?, ?, ?, 120, ?)",
            {kCompany, number, number + 10, kSlipDate, QStringLiteral("ALICI %1").arg(number)});
    QWidget* list = openList();
    auto* orders = widget<QTableView>(list, "cxGrid1");
    const auto rows = shownRows(orders);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][columnOf(orders, "Belge No")], "12");
    EXPECT_EQ(rows[1][columnOf(orders, "Alıcı Ünvanı")], "ALICI 2");
    EXPECT_EQ(orders->currentIndex().row(), 1);  // the list opens on its last order

    zitra::testing::doubleClickCell(orders, 0);
    QPointer<QWidget> first = run.context.forms().latest(QString::fromLatin1(kOrderEditorClass));
    // Stops the test here if no editor opened, as the checks below read its fields. Any message
    // shown instead is printed.
    ASSERT_FALSE(first.isNull()) << run.prompter.messageTexts().join(";").toStdString();
    EXPECT_EQ(field(first, "Edit1")->text(), "1");
    EXPECT_EQ(field(first, "FIRMAADI")->text(), "ALICI 1");
    first->close();
    QApplication::processEvents();

    // The change action opens the order of the current row, so the second row is chosen before it
    // is triggered.
    orders->setCurrentIndex(orders->model()->index(1, 0));
    for (QAction* action : list->actions())
        if (action->objectName() == QLatin1String("Degistir"))
            action->trigger();
    QWidget* second = run.context.forms().latest(QString::fromLatin1(kOrderEditorClass));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(field(second, "Edit1")->text(), "2");
    EXPECT_EQ(field(second, "FATNO")->text(), "12");
}

TEST_F(OrderWindow, aHeaderWrittenForAnOrderThatGotNoLineGoesOnClose) {
    QWidget* list = openList();
    QPointer<QWidget> editor = openNewOrder(list);
    fillHeader(editor);
    // Makes sure the header really was written, otherwise the count of 0 after closing would prove
    // nothing.
    ASSERT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 1);
    // No line was begun, so the window closes without a question and takes its reserved header
    // with it.
    editor->close();
    QApplication::processEvents();
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 0);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

TEST_F(OrderWindow, closingWithTypedLinesAsksAndNoKeepsNothing) {
    QWidget* list = openList();
    QPointer<QWidget> editor = openNewOrder(list);
    fillHeader(editor);
    // Moving the focus to the grid opens the empty first line that the item code is typed into.
    widget<QTableView>(editor, "DBGrid1")->setFocus();
    QApplication::processEvents();
    auto* grid = widget<QTableView>(editor, "DBGrid1");
    typeIntoCell(grid, 0, columnOf(grid, "Mal.Kodu"), "M01");
    // The question must be expected before the close that asks it. No means the typed lines are
    // not to be saved, and the header written earlier goes as well.
    run.prompter.expectQuestion("EKRANDAKİ BİLGİYİ", session::Answer::No);
    editor->close();
    QApplication::processEvents();
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay"), 0);
}

TEST_F(OrderWindow, anUnknownItemIsReportedAndABuyerThatIsNoNumberRefused) {
    QWidget* list = openList();
    QPointer<QWidget> editor = openNewOrder(list);
    leaveBuyer(editor, "1x");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Cari Kodu Sayısal Olmalıdır"});
    // The focus was moved to the name field, so finding it here shows that the refusal brought it
    // back to the buyer.
    EXPECT_TRUE(field(editor, "FIRKOD")->hasFocus());
    // The condition is on the buyer and not on the whole table: what matters is that the refused
    // code was not stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE FIRKOD <> ''"), 0);
    // Clears the message about the buyer, so that it does not mix with those of the item typed
    // next.
    run.prompter.clearRecorded();
    leaveBuyer(editor, "120");
    field(editor, "SOFORTELEFON")->setFocus();
    widget<QTableView>(editor, "DBGrid1")->setFocus();
    QApplication::processEvents();
    // An unknown item raises a question besides its message. It is answered No, and the answer has
    // to be ready before the code is typed.
    run.prompter.expectQuestion("Stok Kaydı Tanımlı Değil", session::Answer::No);
    auto* grid = widget<QTableView>(editor, "DBGrid1");
    typeIntoCell(grid, 0, columnOf(grid, "Mal.Kodu"), "YOK");
    EXPECT_TRUE(run.prompter.messageTexts().contains("Stok Kaydı Bulunamadı"));
}

TEST_F(OrderWindow, anOrderWithoutLinesHasNothingToPrint) {
    QWidget* list = openList();
    QPointer<QWidget> editor = openNewOrder(list);
    // This button prints. With no line on the order, the one message is the whole result.
    zitra::testing::click(editor, "dxButton5");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
}

TEST_F(OrderWindow, aSecondWindowOnTheSameOrderIsRefusedAfterTheFirstSavedAndACellTakesNumbersOnly) {
    storeOrder(1, 10);
    QPointer<QWidget> first = openStored(1);
    // Opened before the first window saves, so it holds the net of 10 and the state of the order
    // from before that save.
    QPointer<QWidget> second = openStored(1);
    auto* firstGrid = widget<QTableView>(first, "DBGrid1");
    typeIntoCell(firstGrid, 0, columnOf(firstGrid, "Net KG"), "20");
    EXPECT_EQ(shownRows(firstGrid)[0][columnOf(firstGrid, "Tutar")], "40,00");
    zitra::testing::click(first, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(storedNet(1), 20);

    // The second window has to be active again before its grid can take the keyboard.
    QApplication::setActiveWindow(second);
    auto* grid = widget<QTableView>(second, "DBGrid1");
    // Text that is not a number is reported, and the cell goes back to the 10 it held.
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "on");
    EXPECT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Net KG")], "10");
    run.prompter.clearRecorded();
    // A proper number is accepted on screen. The window is still out of date, which comes to light
    // at the save.
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "30");
    zitra::testing::click(second, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().contains(db::staleWindowMessage()))
        << run.prompter.messageTexts().join(";").toStdString();
    // A refused save must leave the window open, so that the user does not lose what was typed.
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Net KG")], "30");  // what was typed stays on screen
    // The 20 saved by the first window stands, not the 30 typed in the second.
    EXPECT_EQ(storedNet(1), 20);
}

TEST_F(OrderWindow, aStoredOrderSavedUnderATypedNumberIsCopiedThereAndANumberInUseIsRefused) {
    storeOrder(1, 10);
    storeOrder(2, 5);
    QPointer<QWidget> editor = openStored(1);
    EXPECT_FALSE(field(editor, "Edit1")->isReadOnly());
    replaceText(field(editor, "Edit1"), "9");
    // Leaving the number field makes the typed number count before the save button is clicked.
    field(editor, "FATNO")->setFocus();
    QApplication::processEvents();
    zitra::testing::click(editor, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    EXPECT_EQ(storedNet(9), 10);
    EXPECT_EQ(storedNet(1), 10);  // the order under 1 stays as it was
    // Orders 1, 2 and the copy under 9.
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 3);

    // Order 1 is opened afresh for the second half, this time to be saved under 2, which is taken.
    QPointer<QWidget> again = openStored(1);
    replaceText(field(again, "Edit1"), "2");
    field(again, "FATNO")->setFocus();
    QApplication::processEvents();
    zitra::testing::click(again, "dxButton1");
    QApplication::processEvents();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"2    Nolu Belge Daha Önce Kullanılmıştır"});
    ASSERT_FALSE(again.isNull());
    EXPECT_TRUE(again->isVisible());
    // Order 2 keeps its own net of 5. Had the copy been written over it, this would read 10.
    EXPECT_EQ(storedNet(2), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 3);
}

TEST_F(OrderWindow, aRequestedOrderThatIsNotStoredIsWrittenUnderTheRequestedNumber) {
    storeOrder(1, 10);
    QPointer<QWidget> editor = openStored(7);
    // The requested number is kept. Numbering this as the next new order would have given 2, since
    // 1 is the only one stored.
    EXPECT_EQ(field(editor, "Edit1")->text(), "7");
    EXPECT_FALSE(field(editor, "Edit1")->isReadOnly());
    fillHeader(editor);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE FISNO = 7"),
              1);  // written when the buyer was left
    widget<QTableView>(editor, "DBGrid1")->setFocus();
    QApplication::processEvents();
    auto* grid = widget<QTableView>(editor, "DBGrid1");
    typeIntoCell(grid, 0, columnOf(grid, "Mal.Kodu"), "M01");
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "3");
    zitra::testing::click(editor, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    EXPECT_EQ(storedNet(7), 3);
    // An order that was not found has no stored date to show, so it is dated by the program's
    // clock.
    EXPECT_EQ(db().scalar("SELECT TARIH FROM n_umemrifis WHERE FISNO = 7").toDate(),
              run.context.clock().today());
}

TEST_F(OrderWindow, theRevertBringsTheLoadedLinesBackAndADeletedLineGoesWithTheSave) {
    storeOrder(1, 10);
    // This second line has a net but no price or amount, so it adds nothing to the total. Both
    // totals below come from the first line: 20 x 2 = 40, then 10 x 2 = 20 after the revert.
    db().exec(
        "INSERT INTO n_umemridetay (SIRKOD, FISNO, IDNO, MALKODU, MALADI, NETKG) VALUES (?, 1, 2, 'M02', "
        "'MANDALİNA', 4)",
        {kCompany});
    QPointer<QWidget> editor = openStored(1);
    auto* grid = widget<QTableView>(editor, "DBGrid1");
    ASSERT_EQ(shownRows(grid).size(), 2);
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "20");
    EXPECT_EQ(widget<QLabel>(editor, "NetTutari")->text(), "40,000");
    run.prompter.expectQuestion("Vazgeçmek", session::Answer::Yes);
    zitra::testing::click(editor, "dxButton4");
    // The revert brings back the loaded 10 together with the amount and total that belong to it.
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Net KG")], "10");
    EXPECT_EQ(widget<QLabel>(editor, "NetTutari")->text(), "20,000");

    // The delete button works on the current line, so the second one is chosen first.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    run.prompter.expectQuestion("Satırı Silmek", session::Answer::Yes);
    zitra::testing::click(editor, "dxButton3");
    ASSERT_EQ(shownRows(grid).size(), 1);
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Mal.Kodu")], "M01");
    zitra::testing::click(editor, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay WHERE FISNO = 1"), 1);
    // The order held 10 + 4 = 14 before. The 10 left shows that the deleted line is gone and that
    // the reverted 20 was not saved.
    EXPECT_EQ(storedNet(1), 10);
}

// Orders as the earlier program left them: a header without lines, one bare and one with every field.
void storeOrdersWithoutLines(db::Database& db) {
    // Dated a day before the other order, so its document number 9 is not the one a new order
    // follows. KAYITLI is left out of both inserts, which lets this also run while the table lacks
    // that column.
    db.exec("INSERT INTO n_umemrifis (SIRKOD, FISNO, FATNO, TARIH) VALUES (?, 4, 9, ?)",
            {kCompany, kSlipDate.addDays(-1)});
    db.exec(
        "INSERT INTO n_umemrifis (SIRKOD, FISNO, FATNO, TARIH, FIRKOD, FIRMAADI, PARTINO, SATISSEKLI, "
        "NAKLIYECI, "
        "ARACPLAKA, SOFORADI, SOFORTELEFON, BASLAMATARIHI, BITISTARIHI) VALUES (?, 5, 3, ?, '120', 'ALICI "
        "MEYVE', "
        "'12', 'FOB', 'YOLCU', '07 ABC 1', 'ALİ', '0532', ?, ?)",
        {kCompany, kSlipDate, kSlipDate, kSlipDate});
}

TEST_F(OrderWindow, aNewOrderKeepsStoredOrdersWithoutLinesAndRemovesOnlyADeadProgramsReservation) {
    storeOrdersWithoutLines(db());
    // A program that died left its reservation: no save marked it, no line, no lock.
    db().exec("INSERT INTO n_umemrifis (SIRKOD, FISNO, FATNO, TARIH, KAYITLI) VALUES (?, 6, 4, ?, 0)",
              {kCompany, kSlipDate});
    const QVariantMap bare{{"SIRKOD", kCompany}, {"FISNO", 4}};
    const QVariantMap filled{{"SIRKOD", kCompany}, {"FISNO", 5}};
    // The complete rows are kept, so the comparison further down would notice any column changed
    // by opening a new order.
    const zitra::testing::StoredRow bareBefore = zitra::testing::storedRow(db(), "n_umemrifis", bare);
    const zitra::testing::StoredRow filledBefore = zitra::testing::storedRow(db(), "n_umemrifis", filled);

    QWidget* list = openList();
    QPointer<QWidget> editor = openNewOrder(list);
    // The row under 6 was cleared away as the new order opened, so its number is free again. Had
    // it stayed, the new order would be 7.
    EXPECT_EQ(field(editor, "Edit1")->text().toStdString(), "6");
    // The latest dated order left is number 5 with document number 3, so the next is 4. Going by
    // the highest document number would give 10.
    EXPECT_EQ(field(editor, "FATNO")->text().toStdString(), "4");
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE FISNO IN (4, 5)"), 2);
    // A new order writes nothing until its buyer is left, so any row under 6 here would be the old
    // one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE FISNO = 6"), 0) << "the dead reservation stayed";
    zitra::testing::expectSameRow(bareBefore, zitra::testing::storedRow(db(), "n_umemrifis", bare));
    zitra::testing::expectSameRow(filledBefore, zitra::testing::storedRow(db(), "n_umemrifis", filled));
    editor->close();
    QApplication::processEvents();

    // A reservation a live program holds stays.
    db().exec("INSERT INTO n_umemrifis (SIRKOD, FISNO, FATNO, TARIH, KAYITLI) VALUES (?, 7, 4, ?, 0)",
              {kCompany, kSlipDate});
    // A named lock belongs to the connection that took it, so a second connection plays the part
    // of the other running program.
    auto other = zitra::testing::openConnection(QStringLiteral("order-holder"));
    // The name is built by the same function from the database, table and key. A name put together
    // by hand could miss the lock the program looks for, and the row would be taken for an
    // abandoned one.
    const QString lock =
        db::HeldRows::lockName(db().databaseName(), QStringLiteral("n_umemrifis"), {kCompany, 0, 7, {}});
    // With a timeout of 0 the call returns at once, giving 1 when the lock was obtained. Without
    // the lock the rest of the test would have no meaning.
    ASSERT_EQ(other->scalar("SELECT GET_LOCK(?, 0)", {lock}).toInt(), 1);
    QPointer<QWidget> next = openNewOrder(list);
    // The row under 7 looks just like the abandoned one removed above, except that its lock is
    // held. It therefore stays, and the new order moves on to 8.
    EXPECT_EQ(field(next, "Edit1")->text().toStdString(), "8");
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE FISNO IN (4, 5, 7)"), 3);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    next->close();
    QApplication::processEvents();
    // Released after the new order's window is closed, so the reservation counts as held for as
    // long as that window is open.
    other->scalar("SELECT RELEASE_LOCK(?)", {lock});
}

TEST_F(OrderWindow, theSchemaStepCountsOrdersStoredBeforeTheMarkAsSaved) {
    // Takes the table back to the state before the mark existed, so the two orders are stored
    // without it and the schema step has to add it.
    db().execStatic("ALTER TABLE n_umemrifis DROP COLUMN KAYITLI");
    storeOrdersWithoutLines(db());
    zitra::schema::applySchema(db());
    // Both must come out marked as saved. They have no lines and no lock, so without the mark the
    // next new order would take them for abandoned reservations and remove them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE KAYITLI = 1"), 2);
    QWidget* list = openList();
    QPointer<QWidget> editor = openNewOrder(list);
    EXPECT_EQ(field(editor, "Edit1")->text().toStdString(), "6");
    // Opening a new order removed neither of them and wrote no row of its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 2);
}

TEST_F(OrderWindow, anOrderTakesASecondLineByDownAndByEnterInTheAmountOrTheLastColumn) {
    QWidget* list = openList();
    QPointer<QWidget> editor = openNewOrder(list);
    fillHeader(editor);
    auto* grid = widget<QTableView>(editor, "DBGrid1");
    grid->setFocus();
    QApplication::processEvents();
    typeIntoCell(grid, 0, columnOf(grid, "Mal.Kodu"), "M01");
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "1000");
    typeIntoCell(grid, 0, columnOf(grid, "Fiyat"), "2,35");
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Tutar")], "2.350,00");
    // The cursor is put in the price column on purpose: the new line must start in the item
    // column, not below the cell the key was pressed in.
    grid->setCurrentIndex(grid->model()->index(0, columnOf(grid, "Fiyat")));
    zitra::testing::pressKey(grid, Qt::Key_Down);
    ASSERT_EQ(shownRows(grid).size(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), columnOf(grid, "Mal.Kodu"));

    typeIntoCell(grid, 1, columnOf(grid, "Mal.Kodu"), "M01");
    typeIntoCell(grid, 1, columnOf(grid, "Net KG"), "12,5");
    // Typing the amount again sets the price, 100 / 12,5 = 8, and brings the total to 2.350 + 100
    // = 2.450.
    typeIntoCell(grid, 1, columnOf(grid, "Tutar"), "100");
    EXPECT_EQ(shownRows(grid)[1][columnOf(grid, "Fiyat")], "8,00");
    EXPECT_EQ(widget<QLabel>(editor, "NetTutari")->text(), "2.450,000");
    // Enter in the amount of the complete last line opened a third.
    ASSERT_EQ(shownRows(grid).size(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->currentIndex().column(), columnOf(grid, "Mal.Kodu"));

    zitra::testing::click(editor, "dxButton1");
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    QStringList stored;
    for (const QVariantMap& line : db().rows("SELECT IDNO, NETKG, TUTARI FROM n_umemridetay ORDER BY IDNO"))
        stored << line.value("IDNO").toString() + u'/' + line.value("NETKG").toString() + u'/' +
                      line.value("TUTARI").toString();
    // The third line, opened but left empty, is not stored and does not stop the save. The other
    // two are numbered from 1 in the order they were typed.
    EXPECT_EQ(stored, (QStringList{"1/1000/2350", "2/12.5/100"}));
    // Without this mark, an order whose lines were missing could later be taken for an abandoned
    // reservation.
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE KAYITLI = 1"), 1);  // marked saved
}

TEST_F(OrderWindow, enterInTheLastColumnOfACompleteLastLineOpensTheNextLine) {
    QWidget* list = openList();
    QPointer<QWidget> editor = openNewOrder(list);
    fillHeader(editor);
    auto* grid = widget<QTableView>(editor, "DBGrid1");
    grid->setFocus();
    QApplication::processEvents();
    typeIntoCell(grid, 0, columnOf(grid, "Mal.Kodu"), "M01");
    // No price is typed, and the line still counts as complete enough for Enter to open the next
    // one.
    typeIntoCell(grid, 0, columnOf(grid, "Net KG"), "1000");
    // Taken from the model's column count, so the test follows the grid if columns are added or
    // removed.
    const int last = grid->model()->columnCount() - 1;
    grid->setCurrentIndex(grid->model()->index(0, last));
    // The first Return may just open the cell for editing. In that case a second one, sent to the
    // cell's own editor, finishes the entry and moves on.
    zitra::testing::pressKey(grid, Qt::Key_Return);
    QApplication::processEvents();
    if (QWidget* cell = grid->indexWidget(grid->model()->index(0, last)))  // the key opened the cell's editor
        zitra::testing::pressKey(cell, Qt::Key_Return);
    QApplication::processEvents();
    // Exactly two lines: the one or two key presses together must open a single new line.
    ASSERT_EQ(shownRows(grid).size(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), columnOf(grid, "Mal.Kodu"));
}

}  // namespace
}  // namespace zitra::loading::test
