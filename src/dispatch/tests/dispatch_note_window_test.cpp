// The dispatch-note window and its lists driven as a user does.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>

#include "browse/browse_list_form.h"
#include "dispatch/dispatch_forms.h"
#include "dispatch/tests/dispatch_test_support.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::dispatch::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// The forms have to be registered before `open` or a list can find them by class name.
// `storedNote` counts on the MN card inserted here, since it only updates that card, so the run is
// built first.
class NoteWindowRun : public EditorWindowRun {
  public:
    explicit NoteWindowRun(double type = 222)
        : EditorWindowRun(QStringLiteral("TIrasliyeEkranlari"), type,
                          {"stok", "firma", "carihareket", "satici", "kur", "log", "irsstkfis", "irsstkdet",
                           "ambar", "silinenurunler", "cop"}) {
        zitra::dispatch::registerDispatchForms(run.context.forms());
        insertCard("MN", "MANDALİNA", {{"BIRIM", "KG"}, {"KDV", 8.0}});
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}});
    }
};

// A transport note's window with account 100 in the local currency, whose rate of the work date is
// `localRate`: the local currency too takes the day's stored rate.
class TransportWindowRun : public EditorWindowRun {
  public:
    // No stock card is inserted, so a test that types a line adds its own. The rate row is dated
    // 10 March 2026; with the default of 1 the currency figures equal the local ones.
    explicit TransportWindowRun(double localRate = 1)
        : EditorWindowRun(QStringLiteral("Ttasimairsaliyesi"), 240,
                          {"stok", "firma", "carihareket", "satici", "kur", "log", "irsstkfis", "irsstkdet",
                           "stokfistakipirs", "silinenurunler", "cop"}) {
        zitra::dispatch::registerDispatchForms(run.context.forms());
        insertAccount(100, "NAKLİYECİ", {{"DOVIZCINSI", "TL"}});
        testDatabase().exec(
            QStringLiteral("INSERT INTO kur (SIRKOD, TARIH, CINSI, KUR) VALUES (?, '2026-03-10', 'TL', ?)"),
            {company(), localRate});
    }
};

// The field is turned into a column by name, so the tests don't depend on the order of the grid.
// An index belongs to the model that made it, so this counts on the grid showing the lines model
// itself, with no proxy between.
QString cell(DocumentEditorForm* window, int row, const char* field) {
    return window->grid()
        ->model()
        ->data(window->linesModel()->index(row, window->linesModel()->columnOf(field)))
        .toString();
}

// A stored sales note 5 of account 100: one line of 100 KG MN at 3, its records on the card.
void storedNote(double invoiceNumber = 0) {
    // Invoice number and Kalan are set together, as invoicing leaves them: 0 and 0 for an open
    // note, a number and 1 for an invoiced one. The total is 300 plus 8 % VAT, 324.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRKODTEMP, FIRMAADI, "
            "DOVIZTURU, DOVIZKUR, GENTUT, FATNO, Kalan, USER) VALUES (?, 222, 5, 15, '2026-03-09', 100, "
            "100, 'MÜŞTERİ A', 'TL', 1, 324, ?, ?, '1')"),
        {company(), invoiceNumber, invoiceNumber != 0 ? 1.0 : 0.0});
    // KARTMIKTAR and KARTTUTAR record that this line put 100 and 300 on the card. They must agree
    // with the card update below, or a delete would not bring the card back to 0.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FIRKOD, MALKODU, MALADI, "
            "BIRIMI, KDV, MIKTAR, FIYATI, TUTAR, KDVSIZISKDUSTUTAR, KDVTUT, TOPLAMSATIRTUTARI, TIP, "
            "DOVIZKURU, DOVIZTURU, MIKTARTEMP, MALKODUTEMP, BIRIMMIKTARTEMP, TLTEMP, KARTMIKTAR, "
            "KARTTUTAR, FATNO) VALUES (?, 222, 5, 1, 15, '2026-03-09', 100, 'MN', 'MANDALİNA', 'KG', 8, "
            "100, 3, 300, 300, 24, 324, 'Malzeme', 1, 'TL', 100, 'MN', 1, 300, 100, 300, ?)"),
        {company(), invoiceNumber});
    // An update of a card that doesn't exist changes nothing and reports no error, so MN must be
    // inserted before this runs.
    testDatabase().exec(
        QStringLiteral("UPDATE stok SET CIKMIK = 100, CIKISLARINTUTARI = 300, MEVCUT = -100 "
                       "WHERE KODU = 'MN'"));
}

// Number and account are those of `storedNote`, which has to run first; together they find the
// note to open.
zitra::session::UGFatura_ storedRequest() {
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 5;
    request.FIRKOD = 100;
    return request;
}

// Menu entries are told apart by their object name, "popup_" and the command, and not by their
// visible text. It returns null when there is none, so callers check before they read the text.
QAction* popupEntry(QWidget* window, const char* command) {
    for (QAction* action : window->actions())
        if (action->objectName() == QStringLiteral("popup_") + QString::fromLatin1(command))
            return action;
    return nullptr;
}

}  // namespace

TEST(DispatchNoteWindow, aNewNoteOfEachTypeShowsItsCaptionNumbersAndReservedHeader) {
    struct Case {
        double type;
        const char* caption;
    } cases[] = {{220, "Alış İrsaliyesi Girişi"},
                 {221, "Alış İade İrsaliyesi Girişi"},
                 {222, "Satış İrsaliyesi Girişi"},
                 {223, "Satış İade İrsaliyesi Girişi"}};
    for (const Case& c : cases) {
        // A new run for each type starts from empty tables, which is why each window can expect
        // number 1 for both of its numbers.
        NoteWindowRun r(c.type);
        DocumentEditorForm* window = r.open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
        EXPECT_EQ(widget<QLineEdit>(window, "IRSNO")->text(), "1");
        EXPECT_EQ(widget<QPushButton>(window, "delete")->text(), QString::fromUtf8("Sil F3"));
        ASSERT_NE(popupEntry(window, "templateDesign"), nullptr);
        EXPECT_EQ(popupEntry(window, "templateDesign")->text(), QString::fromUtf8("İrsaliye Dizayn"));
        // The header is in the table as soon as the window opens, before anything is typed. This
        // keeps a second window from being given the same number.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM irsstkfis WHERE FISTUR = %1").arg(c.type)), 1);
        // Closed before any line: the reserved header goes.
        window->close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM irsstkfis")), 0) << c.type;
    }
}

// The window has to arrive at the figures the command tests get without one: 100 at 3 less 10 % is
// 270 on the card, and with 8 % VAT the footer shows 291.60, written with a decimal comma.
TEST(DispatchNoteWindow, aNoteTypedAndSavedMovesTheCardAndCloses) {
    NoteWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    enterAccount(window, "100");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QString::fromUtf8("MÜŞTERİ A"));
    // A reservation shows its account in the table at once.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FIRKOD FROM irsstkfis")), 100);
    typeCell(window, 0, "MALKODU", "MN");
    EXPECT_EQ(cell(window, 0, "MALADI"), QString::fromUtf8("MANDALİNA"));
    typeCell(window, 0, "MIKTAR", "100");
    typeCell(window, 0, "FIYATI", "3");
    typeCell(window, 0, "ISK3", "10");
    EXPECT_EQ(footer(window, "Moneyedit5"), QStringLiteral("291,60"));
    widget<QPushButton>(window, "save")->click();
    // A stored note closes its window, so a window still visible means the save was refused. The
    // messages it showed are added to the failure text to tell why.
    EXPECT_FALSE(window->isVisible()) << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT CIKMIK FROM stok WHERE KODU = 'MN'")), 100);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT CIKISLARINTUTARI FROM stok WHERE KODU = 'MN'")), 270);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM irsstkfis")), 291.6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket")), 0);
}

// A card without a barcode holds 0 in its numeric column: the line shows no barcode.
TEST(DispatchNoteWindow, aLineOfACardWithoutBarcodeShowsNoBarcode) {
    NoteWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    enterAccount(window, "100");
    typeCell(window, 0, "MALKODU", "MN");
    ASSERT_EQ(cell(window, 0, "MALADI"), QString::fromUtf8("MANDALİNA"));
    // The value and its display are checked apart: the line keeps the number 0, and only the text
    // painted in the grid is blank.
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("BARKODU"), 0);
    EXPECT_EQ(zitra::testing::shownText(window->grid(), 0, window->linesModel()->columnOf("BARKODU")), "");
}

// The stored note is 100 out on the card, and typing 0 must not undo that. The refusal leaves the
// 0 in the cell for the user to correct, and card and window stay as they were.
TEST(DispatchNoteWindow, aRefusedSaveKeepsTheWindowAsTyped) {
    NoteWindowRun r;
    storedNote();
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    typeCell(window, 0, "MIKTAR", "0");
    widget<QPushButton>(window, "save")->click();
    // Checked first with ASSERT, because `last()` on an empty list is undefined and would bring
    // down the whole run where one failed test is enough.
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("MANDALİNA  Miktar Girmediniz "));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(cell(window, 0, "MIKTAR"), "0");
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT CIKMIK FROM stok WHERE KODU = 'MN'")), 100);
}

// The window is opened before the marks are written, so it still believes the note is open and
// lets the user type and press each button. Each command has to look at the stored row to refuse,
// and afterwards the table still has 100 and the card too.
TEST(DispatchNoteWindow, aNoteInvoicedByAnotherWindowRefusesSaveDeleteLineDeleteAndRevert) {
    NoteWindowRun r;
    storedNote();
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    // The invoice window takes the note meanwhile.
    testDatabase().exec(QStringLiteral("UPDATE irsstkfis SET FATNO = 77, Kalan = 1"));
    testDatabase().exec(QStringLiteral("UPDATE irsstkdet SET FATNO = 77"));
    typeCell(window, 0, "MIKTAR", "130");
    widget<QPushButton>(window, "save")->click();
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Faturalaştırılmış İrsaliye Üzerinde Değişiklik Yapamazsınız !"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(cell(window, 0, "MIKTAR"), "130");
    // The line delete refuses without a question, so none is scripted; a prompt here would come
    // unanswered. The delete of the whole note further down asks first and refuses afterwards.
    widget<QPushButton>(window, "lineDelete")->click();
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Faturalaştırılmış İrsaliyeyi Düzenleyemezsiniz !"));
    // Revert is refused as well, with the same text as the save, so the typed 130 isn't silently
    // thrown away.
    widget<QPushButton>(window, "revert")->click();
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Faturalaştırılmış İrsaliye Üzerinde Değişiklik Yapamazsınız !"));
    r.run.prompter.expectQuestion(QString::fromUtf8("İrsaliyeyi Silmek"), Answer::Yes);
    widget<QPushButton>(window, "delete")->click();
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Faturalaşmış irsaliyeler Silinemez önce  faturayı  silmeniz gerekir"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Kalan FROM irsstkfis")), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FATNO FROM irsstkfis")), 77);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT MIKTAR FROM irsstkdet")), 100);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT CIKMIK FROM stok WHERE KODU = 'MN'")), 100);
}

// Here the marks are there before the window loads the note, so it knows from the start: the
// quantity can be read but its cell isn't editable. A window opened earlier lets the user type and
// refuses at the command.
TEST(DispatchNoteWindow, anInvoicedNoteOpensWithItsLinesReadOnly) {
    NoteWindowRun r;
    storedNote(77);
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    const QModelIndex quantity = window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR"));
    EXPECT_FALSE(window->linesModel()->flags(quantity) & Qt::ItemIsEditable);
    EXPECT_EQ(cell(window, 0, "MIKTAR"), "100");
}

TEST(DispatchNoteWindow, aNoDeleteAnswerKeepsTheWindowAndTheNote) {
    NoteWindowRun r;
    storedNote();
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    // The same button is pressed twice with different answers. No must leave window and row
    // untouched, and the later Yes shows that the refused attempt left nothing behind that blocks
    // the delete.
    r.run.prompter.expectQuestion(QString::fromUtf8("İrsaliyeyi Silmek"), Answer::No);
    widget<QPushButton>(window, "delete")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM irsstkfis")), 1);
    r.run.prompter.expectQuestion(QString::fromUtf8("İrsaliyeyi Silmek"), Answer::Yes);
    widget<QPushButton>(window, "delete")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM irsstkfis")), 0);
    // 100 out less the deleted line's 100 gives 0, and the note leaves one row in `cop`.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT CIKMIK FROM stok WHERE KODU = 'MN'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cop")), 1);
}

// Three notes are stored: a sales note 15, open; a sales return 3, invoiced under 88; and a
// purchase note. The list must show the first two. Choice_0 leaves only the open 15, Choice_1 only
// the invoiced 3, and Choice_2, set on opening, shows both.
TEST(DispatchNoteList, theSalesListNarrowsToOpenOrInvoicedNotesAndFindsANumber) {
    NoteWindowRun r;
    storedNote();
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRMAADI, GENTUT, "
            "FATNO, Kalan) VALUES (?, 223, 1, 3, '2026-01-02', 100, 'MÜŞTERİ A', 50, 88, 1), "
            "(?, 220, 1, 4, '2026-03-02', 100, 'MÜŞTERİ A', 10, 0, 0)"),
        {company(), company()});
    auto* list = dynamic_cast<zitra::browse::BrowseListForm*>(
        r.run.context.forms().open(QStringLiteral("Tirsaliyeislemlistesi")));
    ASSERT_NE(list, nullptr);
    r.keep(list);
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8("Satış İrsaliyeleri"));
    // Every sales-side note, whatever its date; no purchase note.
    QTableView* grid = widget<QTableView>(list, "cxGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_TRUE(widget<QRadioButton>(list, "Choice_2")->isChecked());
    widget<QRadioButton>(list, "Choice_0")->click();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "15");
    widget<QRadioButton>(list, "Choice_1")->click();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "3");
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), QString::fromUtf8("SATIŞ İADE İRSALİYESİ"));
    // The list goes back to all notes before the search, or 15 would not be among the rows.
    // Finding it moves the current row to the second one and doesn't narrow the list, and
    // "Değiştir" then opens that row.
    widget<QRadioButton>(list, "Choice_2")->click();
    zitra::testing::typeText(widget<QLineEdit>(list, "Edit2"), "15");
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // "Değiştir" opens the note in the editor for its type.
    for (QAction* action : list->actions())
        if (action->objectName() == QStringLiteral("Degistir"))
            action->trigger();
    auto* opened =
        dynamic_cast<DocumentEditorForm*>(r.run.context.forms().latest(QStringLiteral("TIrasliyeEkranlari")));
    ASSERT_NE(opened, nullptr);
    r.keep(opened);
    EXPECT_EQ(widget<QLineEdit>(opened, "IRSNO")->text(), "15");
    EXPECT_EQ(opened->windowTitle(), QString::fromUtf8("Satış İrsaliyesi Girişi"));
}

// The user 'YOK' has no record, so a list that needed a matching user would lose these notes. The
// dates 1 March and 28 February lie on either side of the lower bound: the first is kept and the
// second left out, although both are purchase-side types.
TEST(DispatchNoteList, thePurchaseListShowsTheMonthsNotesEvenOfAUserThatIsGone) {
    NoteWindowRun r(220);
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRMAADI, GENTUT, FATNO, "
            "USER) VALUES (?, 220, 1, 4, '2026-03-01', 100, 'SATICI', 10, 0, 'YOK'), "
            "(?, 221, 1, 5, '2026-02-28', 100, 'SATICI', 20, 0, 'YOK')"),
        {company(), company()});
    testDatabase().exec(
        QStringLiteral("INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALKODU, MALADI, MIKTAR) "
                       "VALUES (?, 220, 1, 1, 100, 'MN', 'MANDALİNA', 4)"),
        {company()});
    auto* list = dynamic_cast<zitra::browse::BrowseListForm*>(
        r.run.context.forms().open(QStringLiteral("Talimirsaliyeislemlistesi")));
    ASSERT_NE(list, nullptr);
    r.keep(list);
    // The note date bounds the rows, both ends in.
    widget<zitra::ui::DateBox>(list, "DateTimePicker1")->setDate(QDate(2026, 3, 1));
    widget<zitra::ui::DateBox>(list, "DateTimePicker2")->setDate(QDate(2026, 3, 31));
    // New dates alone are not enough for the test: it presses the button to list by them before it
    // counts the rows.
    widget<QPushButton>(list, "Listele")->click();
    QTableView* grid = widget<QTableView>(list, "cxGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "4");
    // The lower grid shows the lines of the selected note, so a row is selected before its single
    // line is read.
    grid->selectRow(0);
    QTableView* lines = widget<QTableView>(list, "DBGrid1");
    ASSERT_EQ(lines->model()->rowCount(), 1);
    EXPECT_EQ(lines->model()->index(0, 1).data().toString(), QString::fromUtf8("MANDALİNA"));
}

TEST(TransportNoteWindow, aNumberTypedThatAnotherWindowHoldsGoesBackAndAStoredOneOpens) {
    TransportWindowRun r;
    // The card's purchase price of 2 is what makes the total come out, since no price is typed
    // below: 50 at 2 is 100, plus 8 % VAT is 108.
    insertCard("MN", "MANDALİNA", {{"BIRIM", "KG"}, {"KDV", 8.0}, {"ALISFIYAT", 2.0}, {"USDALIS", 2.0}});
    DocumentEditorForm* first = r.open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QString::fromUtf8("Taşıma İrsaliyesi"));
    EXPECT_EQ(widget<QLineEdit>(first, "IRSNO")->text(), "1");
    // Unlike a dispatch note, an opened transport note puts no header in `irsstkfis`. Its number
    // is held by a row in `stokfistakipirs`, which stands at DURUM 2 once the note is saved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM irsstkfis")), 0);
    enterAccount(first, "100");
    typeCell(first, 0, "MALKODU", "MN");
    typeCell(first, 0, "MIKTAR", "50");
    widget<QPushButton>(first, "save")->click();
    // Saved, the window goes on with the next note.
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(widget<QLineEdit>(first, "IRSNO")->text(), "2");
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT DURUM FROM stokfistakipirs WHERE IRSNO = 1")), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM irsstkfis")), 108);

    // Number 1 is stored and the first window has gone on to 2, so the second window is given 3.
    // That leaves one number of each sort to type: 2 is held by an open window, 1 belongs to a
    // saved note.
    DocumentEditorForm* second = r.open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(widget<QLineEdit>(second, "IRSNO")->text(), "3");
    auto* number = widget<QLineEdit>(second, "IRSNO");
    number->setFocus();
    // Selecting the old text makes the typed digit replace it; otherwise the digit would be added
    // to the 3. The number is acted on when Return is pressed.
    number->selectAll();
    zitra::testing::typeText(number, "2");
    pressKey(number, Qt::Key_Return);
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Bu Belge Numarası ile Yarım Bir İşleminiz Mevcuttur!"));
    EXPECT_EQ(number->text(), "3");

    number->setFocus();
    number->selectAll();
    zitra::testing::typeText(number, "1");
    pressKey(number, Qt::Key_Return);
    EXPECT_EQ(cell(second, 0, "MALKODU"), "MN");
    EXPECT_EQ(widget<QLineEdit>(second, "FIRKOD")->text(), "100");
    // Opening note 1 gives up the 3 this window was holding. If its row stayed, the number would
    // remain taken with no note behind it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stokfistakipirs WHERE IRSNO = 3")), 0)
        << "the number left behind goes back";
}

// The note is dated months before the work date and its user has no record, yet it is listed:
// neither a date range nor a missing user may hide it. With a single row there, "Değiştir" is
// triggered without selecting one first.
TEST(TransportNoteList, listsEveryTransportNoteAndOpensOne) {
    NoteWindowRun r;
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRMAADI, USER) VALUES "
            "(?, 240, 1, 7, '2025-11-02', 100, 'NAKLİYECİ', 'YOK')"),
        {company()});
    auto* list = dynamic_cast<zitra::browse::BrowseListForm*>(
        r.run.context.forms().open(QStringLiteral("Ttasimairsaliyeliste")));
    ASSERT_NE(list, nullptr);
    r.keep(list);
    QTableView* grid = widget<QTableView>(list, "cxGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "7");
    for (QAction* action : list->actions())
        if (action->objectName() == QStringLiteral("Degistir"))
            action->trigger();
    auto* opened =
        dynamic_cast<DocumentEditorForm*>(r.run.context.forms().latest(QStringLiteral("Ttasimairsaliyesi")));
    ASSERT_NE(opened, nullptr);
    r.keep(opened);
    EXPECT_EQ(widget<QLineEdit>(opened, "IRSNO")->text(), "7");
}

TEST(DispatchNoteWindow, theProfitColumnsStayHiddenUntilASalesNotesProfitBoxShowsThem) {
    const auto hidden = [](DocumentEditorForm* window, const char* field) {
        return window->grid()->isColumnHidden(window->linesModel()->columnOf(field));
    };
    const char* const profit[] = {"ALISFIYATI", "KAR", "KARORANI"};
    {
        NoteWindowRun r;
        storedNote();
        // The figures fit the stored line: 324 less 100 at a purchase price of 2 leaves 124, and
        // 124 on 200 is 62 %. They are written directly, so the test is about showing the columns
        // and not about calculating them.
        testDatabase().exec(QStringLiteral("UPDATE irsstkdet SET ALISFIYATI = 2, KAR = 124, KARORANI = 62"));
        DocumentEditorForm* window = r.open(storedRequest());
        ASSERT_NE(window, nullptr);
        for (const char* field : profit) EXPECT_TRUE(hidden(window, field)) << field;
        EXPECT_FALSE(hidden(window, "TOPLAMSATIRTUTARI"));
        auto* box = widget<QCheckBox>(window, "CB_KAR");
        ASSERT_TRUE(box->isVisible());
        box->click();
        for (const char* field : profit) EXPECT_FALSE(hidden(window, field)) << field;
        EXPECT_EQ(window->grid()
                      ->model()
                      ->headerData(window->linesModel()->columnOf("ALISFIYATI"), Qt::Horizontal)
                      .toString(),
                  QString::fromUtf8("Alış Fiyatı"));
        // The pattern strips the decimals, turning "124,00" into "124" whatever their number. It
        // would also eat the zeros of a whole figure, 120 becoming "12", so the expected profit
        // must not end in 0.
        EXPECT_EQ(cell(window, 0, "KAR").remove(QRegularExpression("[,.0]+$")), "124");
        box->click();
        for (const char* field : profit) EXPECT_TRUE(hidden(window, field)) << field;
    }
    NoteWindowRun r(220);
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    // For a purchase note the box itself is hidden, so the user has no way to bring the three
    // columns up.
    EXPECT_FALSE(widget<QCheckBox>(window, "CB_KAR")->isVisible()) << "a purchase note shows no profit";
    for (const char* field : profit) EXPECT_TRUE(hidden(window, field)) << field;
}

// A rate of 1.25 is used because with 1 the test couldn't tell a stored rate from one assumed for
// the local currency. The header must take 1.25 as soon as the account is entered, and no message
// may appear, as the day's rate is there.
TEST(TransportNoteWindow, theLocalCurrencyTakesTheNoteDatesStoredRateAsAnyOtherDoes) {
    TransportWindowRun r(1.25);
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    enterAccount(window, "100");
    EXPECT_DOUBLE_EQ(window->editor().header().num("DOVIZKUR"), 1.25)
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
}
