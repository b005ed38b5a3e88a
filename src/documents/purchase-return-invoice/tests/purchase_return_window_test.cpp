// The purchase-return window driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "card_form/invalid_number.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/purchase-return-invoice/purchase_return.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Built in each test's own body. The two rows it adds are the figures the tests reckon with:
// supplier 120 and item E1 at 10 without VAT and 8 percent, so 5 KG come to 50 and, with 4 of VAT,
// to 54.
class PurchaseReturnWindowRun : public EditorWindowRun {
  public:
    PurchaseReturnWindowRun()
        : EditorWindowRun(QStringLiteral("TALISIADEFATURASIYEN"), 11,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur", "log",
                           "ambar", "ticarigrup", "silinenurunler", "cop", "kampanya"}) {
        registerPurchaseReturn(run.context.forms());
        // YETKILI and TELEFON1 come back joined with an underscore in Edit5, ADRES1 fills the
        // address field and VNO ends up as VERGINUMARASI in the stored header. A change here must
        // be followed in the account test.
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, YETKILI, TELEFON1, ADRES1, VNO) "
                "VALUES (?, 120, 'TEDARİKÇİ', 'TL', 'AYŞE', '5320001122', 'HAL YOLU 3', '123')"),
            {company()});
        // The two purchase prices agree with the rate: 10 and 8 percent make 10.8. The 100 taken
        // in is what storedReturn later draws its 2 KG from.
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, BIRIM, KDV, USDALIS, ALISFIYAT, GIRMIK) "
                "VALUES (?, 'E1', 'ELMA', 1, 'KG', 8, 10, 10.8, 100)"),
            {company()});
    }
};

// Looks through the actions attached to the window itself, by object name. Returns null when there
// is no such entry, so a test asserts on the result before reading a shortcut from it.
QAction* popupEntry(QWidget* window, const char* command) {
    for (QAction* action : window->actions())
        if (action->objectName() == QStringLiteral("popup_") + QString::fromLatin1(command))
            return action;
    return nullptr;
}

// A stored return to supplier 120 with one line of 2 KG at 10.
void storedReturn(double printed = 0, double cancelled = 0) {
    // The totals must fit the line written below: 2 times 10 is 20, 8 percent of it is 1.6,
    // together 21.6. The times printed go to ODM and the cancelled mark to IPTAL.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, "
                       "DOVIZTURU, DOVIZKUR, TLTEMP, GENTUT, ODM, IPTAL, FISTAR, ODMTURU) VALUES (?, 11, 7, "
                       "70, 120, 120, 'TEDARİKÇİ', 'TL', 1, 21.6, 21.6, ?, ?, '2026-03-01', 'PESIN')"),
        {company(), printed, cancelled});
    // The cancelled mark is set on the line as well as on the header, so that the two never
    // disagree in the stored document.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALKODU, MALADI, BIRIMI, "
            "MIKTAR, FIYATI, TUTAR, KDV, KDVSIZISKDUSTUTAR, KDVTUT, TOPLAMSATIRTUTARI, TIP, "
            "Kasiyeradi, MALKODUTEMP, MIKTARTEMP, BIRIMMIKTARTEMP, TLTEMP, IPTAL) VALUES (?, 11, 7, "
            "1, 120, 'E1', 'ELMA', 'KG', 2, 10, 20, 8, 20, 1.6, 21.6, 'Malzeme', 'Hariç', 'E1', 2, "
            "1, 20, ?)"),
        {company(), cancelled});
    // The rows above are written straight to the tables, so the stock they would have moved is set
    // by hand: 2 out of 100 leaves 98. E1 must exist already, which means the run is constructed
    // before this is called.
    testDatabase().exec(QStringLiteral("UPDATE stok SET CIKMIK = 2, MEVCUT = 98 WHERE KODU = 'E1'"));
}

// Points at the row of storedReturn by its slip number 7, not by the printed number 70.
zitra::session::UGFatura_ storedRequest() {
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 7;
    request.FIRKOD = 120;
    return request;
}

// The text is read as UTF-8 because the conditions hold Turkish letters such as those of EKLENDİ.
int count(const char* sql) {
    return testDatabase().scalar(QString::fromUtf8(sql)).toInt();
}

}  // namespace

// Both windows are opened before anything is checked: the second gets number 2 although the first
// was never saved, so a number is taken at opening and not at saving.
TEST(PurchaseReturnWindow, aNewReturnShowsItsCaptionNumbersSaleKindAndCommands) {
    PurchaseReturnWindowRun r;
    DocumentEditorForm* first = r.open();
    DocumentEditorForm* second = r.open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->windowTitle(), QString::fromUtf8("ALIŞ İADE  FATURASI  GİRİŞİ"));
    EXPECT_EQ(widget<QLineEdit>(first, "FISNO")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(second, "FISNO")->text(), "2");
    EXPECT_EQ(widget<QComboBox>(first, "ODMTURU")->currentText(), QString::fromUtf8("VERESİYE"));
    // No VAT mode and no e-invoice fields: the supplier's address stands in the header instead.
    for (const char* absent : {"Bankaadi", "E_FATURANO", "E_FATURA_DURUM"})
        EXPECT_EQ(first->findChild<QWidget*>(QString::fromLatin1(absent)), nullptr) << absent;
    for (const char* shown : {"FIRMAADRESI", "VERGIDAIRESI", "VERGINUMARASI", "SEHIR"})
        EXPECT_NE(first->findChild<QLineEdit*>(QString::fromLatin1(shown)), nullptr) << shown;
    // One row for each opening, with nothing typed or saved yet.
    EXPECT_EQ(count("SELECT COUNT(*) FROM log WHERE DURUM = 'EKLENDİ'"), 2);
    // Unlike the absent fields above, these buttons do exist in the window and are merely not
    // shown.
    for (const char* hidden : {"serialNumbers", "instalments", "slipNew"})
        EXPECT_FALSE(widget<QPushButton>(first, hidden)->isVisible()) << hidden;
    ASSERT_NE(popupEntry(first, "scaleLabels"), nullptr);
    EXPECT_EQ(popupEntry(first, "scaleLabels")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    ASSERT_NE(popupEntry(first, "collection"), nullptr);
    // The entry is offered without a key of its own; the test fails if one is given to it.
    EXPECT_TRUE(popupEntry(first, "collection")->shortcut().isEmpty());
    EXPECT_EQ(popupEntry(first, "pasteFromPurchase")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_TRUE(popupEntry(first, "pasteFromPurchase")->isEnabled());
}

// Follows a typed printed number through three steps: kept in the window only, still not written
// when an unknown account is turned down, and written together with the account once a known one
// is entered.
TEST(PurchaseReturnWindow, theHeaderIsWrittenWhenTheAccountIsLeftNotThePrintedNumber) {
    PurchaseReturnWindowRun r;
    DocumentEditorForm* window = r.open();
    auto* printed = widget<QLineEdit>(window, "FATNO");
    printed->setFocus();
    printed->selectAll();
    typeText(printed, "9");
    pressKey(printed, Qt::Key_Return);
    QApplication::processEvents();
    // The row reserved at opening still has its first printed number, 1. The 9 is so far held by
    // the window alone, and the log has just the entry of the opening.
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT FATNO FROM stkfis")).toDouble(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM log"), 1);

    // An account not on file asks, and No writes nothing.
    const QStringList before = tableSnapshot({"stkfis", "log"});
    // The answer has to be lined up before the account is entered, since the question comes up
    // while the entry is being handled.
    r.run.prompter.expectQuestion("Cari Kaydı Tanımlı Değil", Answer::No);
    auto* account = widget<QLineEdit>(window, "FIRKOD");
    account->setFocus();
    enterAccount(window, "999");
    QApplication::processEvents();
    EXPECT_EQ(tableSnapshot({"stkfis", "log"}), before);
    EXPECT_TRUE(account->text().isEmpty());

    account->setFocus();
    enterAccount(window, "120");
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT FIRKOD FROM stkfis")).toDouble(), 120);
    // The 9 typed earlier goes to the table with the account, in one write: the log gains a single
    // DÜZELTİLDİ row for both.
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT FATNO FROM stkfis")).toDouble(), 9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM log WHERE DURUM = 'DÜZELTİLDİ'"), 1);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit5")->text(), QString::fromUtf8("AYŞE_5320001122"));
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QString::fromUtf8("TEDARİKÇİ"));
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADRESI")->text(), QString::fromUtf8("HAL YOLU 3"));
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT VERGINUMARASI FROM stkfis")).toString(), "123");
}

// Takes one line from an empty grid to the tables. The window is held in a QPointer because saving
// closes it and may delete it, and a plain pointer would then dangle.
TEST(PurchaseReturnWindow, aTypedLineIsSavedOutOfStockAndTheWindowCloses) {
    PurchaseReturnWindowRun r;
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    typeCell(window, 0, "MALKODU", "E1");
    const auto column = [&window](const char* field) { return window->linesModel()->columnOf(field); };
    EXPECT_EQ(shownText(window->grid(), 0, column("MALADI")), QString::fromUtf8("ELMA"));
    EXPECT_EQ(shownText(window->grid(), 0, column("MIKTAR")), "0");
    typeCell(window, 0, "MIKTAR", "abc");
    EXPECT_EQ(r.run.prompter.messageTexts().last(), zitra::card_form::invalidNumberMessage("Miktar", "abc"));
    // A negative quantity does not stay in the cell: it shows 0 again, as before the entry.
    typeCell(window, 0, "MIKTAR", "-4");
    EXPECT_EQ(shownText(window->grid(), 0, column("MIKTAR")), "0");
    typeCell(window, 0, "MIKTAR", "5");
    EXPECT_EQ(shownText(window->grid(), 0, column("TUTAR")), "50,00");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // Either outcome counts as closed, the form deleted or only hidden. The null test comes first
    // so that a deleted window is not asked whether it is visible.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkdet"), 1);
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT CIKMIK FROM stok")).toDouble(), 5);
    // The supplier is debited with the VAT included: 5 times 10 is 50, plus 8 percent, 4, makes
    // 54. The stock goes out by the quantity alone, 5.
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT BORC FROM carihareket")).toDouble(), 54);
}

// Tries the same refusal by two ways into the cell, keys and clipboard, and then saves to see that
// the rate of 8 is also what reaches the tables.
TEST(PurchaseReturnWindow, aNegativeRateOfTaxTypedOrPastedIsRefusedAndTheLineKeepsItsRate) {
    PurchaseReturnWindowRun r;
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "2");
    // A reference and not a copy, so the checks below see the line as each refused entry leaves
    // it. It belongs to the window's editor and must not be read after F2, which may destroy both.
    const DocRow& line = window->editor().lines().front();
    // For 2 KG at 10 with 8 percent this is 1.6; it is compared afterwards to show that the
    // refused rate did not reach the amount either.
    const double vat = line.num("KDVTUT");
    typeCell(window, 0, "KDV", "-5");
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("KDV Sıfırdan Küçük Olamaz"));
    EXPECT_DOUBLE_EQ(line.num("KDV"), 8);
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), vat);

    // Pasted as the program shows a figure, with its sign.
    r.run.prompter.clearRecorded();
    // The point parts the thousands and the comma the decimals, so this is minus one thousand two
    // hundred and fifty.
    QGuiApplication::clipboard()->setText(QStringLiteral("-1.250,00"));
    // Were no cell editor to open, the block would be skipped, but the test would still fail: the
    // recorded messages were just cleared and the check after it wants exactly one.
    if (QLineEdit* editor = typeInto(window, 0, "KDV", QString())) {
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        // The cell must take the pasted text whole, sign included. That way the refusal is known
        // to come when the entry is confirmed, not from characters dropped on pasting.
        EXPECT_EQ(editor->text(), QStringLiteral("-1.250,00"));
        pressKey(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{QString::fromUtf8("KDV Sıfırdan Küçük Olamaz")});
    EXPECT_DOUBLE_EQ(line.num("KDV"), 8);

    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT KDV FROM stkdet")).toDouble(), 8);
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT KDV1 FROM stkfis")).toDouble(), 8);
}

TEST(PurchaseReturnWindow, aPrintedReturnTellsHowOftenAsItOpensAndACancelledOneRefusesItsCommands) {
    PurchaseReturnWindowRun r;
    // Printed twice and cancelled. It goes in after the run has made item E1 and before the window
    // opens, as both the message and the locked header are checked right after the opening.
    storedReturn(2, 1);
    QPointer<DocumentEditorForm> window = r.open(storedRequest());
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(r.run.prompter.messageTexts().contains(
        QString::fromUtf8("Bu Fatura daha önce 2 defa yazdırılmıştır.")));
    // The stored way of payment is shown, not the VERESİYE a new return starts with.
    EXPECT_EQ(widget<QComboBox>(window, "ODMTURU")->currentText(), "PESIN");
    EXPECT_FALSE(widget<QWidget>(window, "headerArea")->isEnabled());
    EXPECT_EQ(widget<QPushButton>(window, "cancelDocument")->text(), QString::fromUtf8("İptali Geri Al"));
    // Taken after the opening, so the comparison at the end covers just the three keys pressed.
    const QStringList before = tableSnapshot({"stkfis", "stkdet", "stok", "carihareket"});
    // Saving, printing and deleting each have their own wording. The window has to outlive every
    // refusal, because the next key is sent to the same one.
    for (const auto& [key, message] :
         {std::pair{Qt::Key_F2, "İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"},
          std::pair{Qt::Key_F8, "İptal edilmiş Faturayı yazdıramazsınız!"},
          std::pair{Qt::Key_F3, "İptal edilmiş Fatura üzerinde silme işlemi yapamazsınız!"}}) {
        pressKey(window, key);
        QApplication::processEvents();
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8(message));
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_EQ(tableSnapshot({"stkfis", "stkdet", "stok", "carihareket"}), before);
}

// The line has an item but its quantity is still 0, which is what the save refuses.
TEST(PurchaseReturnWindow, aRefusedSaveKeepsTheWindowAndWhatWasTyped) {
    PurchaseReturnWindowRun r;
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    typeCell(window, 0, "MALKODU", "E1");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("ELMA  Miktar Girmediniz "));
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "E1");
    // The typed line lives in the window until a save is accepted, so none of it is in the table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkdet"), 0);
}

TEST(PurchaseReturnWindow, aStoredReturnSavedUnchangedKeepsItsRowsAndEffects) {
    PurchaseReturnWindowRun r;
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "3");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(count("SELECT COUNT(*) FROM stkdet"), 1);
    const QStringList kept{"stkdet", "carihareket", "stok"};
    // Drops the two columns a save may change by itself. Each is cut from its name up to the next
    // bar, so "A=1|SURUM=3|B=2" becomes "A=1||B=2". The rows come in by value, leaving the
    // caller's list as it was.
    const auto withoutCounters = [](QStringList rows) {
        for (QString& row : rows) row.remove(QRegularExpression(QStringLiteral("(SURUM|DKULLANICI)=[^|]*")));
        return rows;
    };
    const QStringList before = withoutCounters(tableSnapshot(kept));
    // The header is kept column by column, apart from the other tables, so that a failure names
    // the column that changed.
    const QVariantMap header =
        testDatabase().rows(QStringLiteral("SELECT * FROM stkfis WHERE FISTUR = 11")).front();

    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = header.value("FISNO").toDouble();
    request.FIRKOD = 120;
    QPointer<DocumentEditorForm> stored = r.open(request);
    // Makes sure the line was really loaded. Saving an empty grid would tell nothing about keeping
    // the rows.
    ASSERT_EQ(shownText(stored->grid(), 0, stored->linesModel()->columnOf("MIKTAR")), "3");
    pressKey(stored, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(withoutCounters(tableSnapshot(kept)), before);
    const QVariantMap after =
        testDatabase().rows(QStringLiteral("SELECT * FROM stkfis WHERE FISTUR = 11")).front();
    // Here only SURUM is left out; DKULLANICI is compared like the other header columns.
    for (auto it = header.cbegin(); it != header.cend(); ++it)
        if (it.key() != QLatin1String("SURUM")) {
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        }
}

TEST(PurchaseReturnWindow, aNewReturnClosedWithoutALineTakesItsReservationAlong) {
    PurchaseReturnWindowRun r;
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    // The header row is there before any line is typed or saved, and it is this row the close has
    // to take away.
    ASSERT_EQ(count("SELECT COUNT(*) FROM stkfis"), 1);
    // The account typed is a change: the close asks before it drops it.
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkfis"), 0);
    // The log is not rolled back with the reservation: the entry of the opening stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM log WHERE DURUM = 'EKLENDİ'"), 1);
}
