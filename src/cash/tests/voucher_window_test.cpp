// The voucher, bank opening and cash transaction windows driven as a user would.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "browse/browser_widget.h"
#include "cash/cash_transaction_form.h"
#include "cash/voucher_print.h"
#include "cash/voucher_profiles.h"
#include "cash_window_support.h"
#include "report/report.h"
#include "report_form/rows_dataset.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::cash::test {
namespace {

using namespace receipt_slip;

// Drives the windows by key presses, clicks and cell edits, and checks both the screen and the
// tables. This list is the grid's column order: tests turn a field name into a column index
// through it, so it must follow the grid. A cash voucher test opens its window, calls number(),
// fills rows with line() and saves with dxButton1. Picker choices and answers to questions are
// queued before the key or click that asks for them. The print tests open no window and prepare
// report layouts over rows held in memory.
const QStringList kColumns =
    QString::fromLatin1("FIRKOD FIRADI TIPI TUTAR DOVIZTUTAR DOVIZTURU ACIKLAMA BELGENO KULADI").split(' ');

class VoucherWindow : public CashWindowTest {
  protected:
    void SetUp() override {
        CashWindowTest::SetUp();
        zitra::testing::clearTables({"kasaacilisana", "kasaacilisdetay", "kasavirmanana", "kasavirmandetay",
                                     "bankaacilisana", "bankaacilisdetay", "bankahareket", "banka",
                                     "kasaislem"});
        // Box 2 joins box 1, MERKEZ, so that a transfer has two boxes to move money between.
        db.exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 2, 'ŞUBE')", {company()});
    }

    // Making the cell current and then setting its text lets the window react as to typed input,
    // for instance by looking up the box name. The row must already be in the grid and the field
    // in kColumns, because item() returns null for a cell that does not exist.
    static void cell(QTableWidget* grid, int row, const QString& field, const QString& text) {
        const int column = static_cast<int>(kColumns.indexOf(field));
        grid->setCurrentCell(row, column);
        grid->item(row, column)->setText(text);
    }

    // Asks for a new voucher's numbers as a user does: Enter in the empty "İşlem No", Enter in "Makbuz".
    void number(QWidget* window) {
        // The field must be empty here: with a number in it, Enter looks up that voucher instead
        // of proposing a new one.
        pressKey(widget<QLineEdit>(window, "Edit1"), Qt::Key_Return);
        pressKey(widget<QLineEdit>(window, "DBEdit8"), Qt::Key_Return);
    }

    // Fills line `row`: cash box, side through the side picker, amount.
    void line(ReceiptSlipForm* window, int row, double box, const char* side, const char* amount) {
        cell(window->grid(), row, "FIRKOD", QString::number(box));
        // The pick is queued before Enter on TIPI opens the side picker.
        run.pickers.expectPick("Tborcalacak", QVariantMap{{"ADI", QString::fromLatin1(side)}});
        window->grid()->setCurrentCell(row, static_cast<int>(kColumns.indexOf("TIPI")));
        pressKey(window->grid(), Qt::Key_Return);
        cell(window->grid(), row, "TUTAR", QString::fromLatin1(amount));
        // Enter in BELGENO on the last shown row gives the grid its next row, which the following
        // line() call needs. With one row shown and row 0 filled, 0 + 1 >= 1 holds and the key is
        // pressed; rows further up skip it.
        if (row + 1 >= testing::shownRowCount(window->grid())) {
            window->grid()->setCurrentCell(row, static_cast<int>(kColumns.indexOf("BELGENO")));
            pressKey(window->grid(), Qt::Key_Return);
        }
    }
};

TEST_F(VoucherWindow, anOpeningVoucherIsNumberedTypedSavedAndTheWindowStaysForTheNext) {
    // QPointer turns null when the window is deleted, so the checks after a save or close can tell
    // a closed window from an open one.
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkasaacilis");
    EXPECT_TRUE(widget<QLineEdit>(window, "Edit1")->text().isEmpty());
    number(window);
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit8")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "1");
    line(window, 0, 1, "BORC", "100");
    line(window, 1, 2, "ALACAK", "40");
    // Only the code was typed; the box name came with it from the cash box record.
    EXPECT_EQ(window->receipt().lines[0].value("FIRADI").toString(), "MERKEZ");
    // T3 shows the debit total and T1 the credit total. Only the start of the text is compared, so
    // whatever follows the figure does not matter.
    EXPECT_TRUE(widget<QLineEdit>(window, "T3")->text().startsWith("100,00"));
    EXPECT_TRUE(widget<QLineEdit>(window, "T1")->text().startsWith("40,00"));
    EXPECT_EQ(count("kasaacilisdetay"), 0);  // nothing stored while typed

    click(window, "dxButton1");
    EXPECT_EQ(count("kasaacilisdetay"), 2);
    EXPECT_EQ(value("SELECT BORC FROM kasaacilisana").toDouble(), 100);
    EXPECT_EQ(value("SELECT ALACAK FROM kasaacilisana").toDouble(), 40);
    // After a save the opening window stays and empties itself, unlike the bank slip, which
    // closes.
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(widget<QLineEdit>(window, "Edit1")->text().isEmpty());
    EXPECT_TRUE(widget<QLineEdit>(window, "T3")->text().startsWith("0,00"));

    // Its receipt number typed in "Makbuz" brings it back.
    replaceText(widget<QLineEdit>(window, "DBEdit8"), "1");
    pressKey(widget<QLineEdit>(window, "DBEdit8"), Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "1");
    // Column 1 is FIRADI. The reloaded rows show the box name and the user's name, neither of
    // which was typed.
    EXPECT_EQ(testing::shownText(window->grid(), 1, 1), u("ŞUBE"));
    EXPECT_EQ(testing::shownText(window->grid(), 0, static_cast<int>(kColumns.indexOf("KULADI"))),
              u("Yönetici"));
}

TEST_F(VoucherWindow, anUnknownVoucherNumberIsReportedAndCleared) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkasavirman");
    // No transfer is stored, so any number typed here is unknown.
    replaceText(widget<QLineEdit>(window, "Edit1"), "7");
    pressKey(widget<QLineEdit>(window, "Edit1"), Qt::Key_Return);
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Fiş Kaydı Bulunamadı !"));
    EXPECT_TRUE(widget<QLineEdit>(window, "Edit1")->text().isEmpty());
}

TEST_F(VoucherWindow, anUnbalancedTransferIsRefusedAndTheWindowStaysOpenOnClose) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkasavirman");
    number(window);
    line(window, 0, 1, "ALACAK", "500");
    line(window, 1, 2, "BORC", "400");
    click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_EQ(count("kasavirmandetay"), 0);

    // Answer 3 keeps the window open with its unsaved lines, and answer 1 further down saves and
    // closes.
    run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", 3}});
    window->close();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());

    // Balanced, the close's "save" answer stores it and lets the window go.
    cell(window->grid(), 1, "TUTAR", "500");
    run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", 1}});
    window->close();
    // The save ran inside close(), so the rows can be counted as soon as it returns.
    EXPECT_EQ(count("kasavirmandetay"), 2);
    EXPECT_EQ(value("SELECT ALACAK FROM kasavirmanana").toDouble(), 500);
}

TEST_F(VoucherWindow, anUnknownCashBoxIsReportedAndKeepsTheLineOnItsCode) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkasaacilis");
    number(window);
    cell(window->grid(), 0, "FIRKOD", "9");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kasa Kaydı Bulunamadı"));
    // The message does not stop the line from existing; it merely stays without a box name.
    EXPECT_TRUE(window->receipt().lines[0].value("FIRADI").toString().isEmpty());
}

TEST_F(VoucherWindow, f11OnALinePicksACashBoxOnlyOnceTheVoucherHasItsReceiptNumber) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkasaacilis");
    number(window);
    // Only the receipt number is cleared, while the number in Edit1 stays. That alone is enough to
    // refuse the picker.
    widget<QLineEdit>(window, "DBEdit8")->clear();
    window->grid()->setCurrentCell(0, 0);
    // A pick is on offer even in the refused half, so a FIRKOD still at 0 shows that nothing of it
    // reached the line.
    run.pickers.expectPick("Tkasa_listesi", QVariantMap{{"KODU", 2}, {"ADI", u("ŞUBE")}});
    pressKey(window->grid(), Qt::Key_F11);
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Makbuzno/Bordro Kodu Boş Olamaz.!"));
    EXPECT_EQ(window->receipt().lines[0].value("FIRKOD").toDouble(), 0);

    widget<QLineEdit>(window, "DBEdit8")->setText("1");
    run.pickers.expectPick("Tkasa_listesi", QVariantMap{{"KODU", 2}, {"ADI", u("ŞUBE")}});
    pressKey(window->grid(), Qt::Key_F11);
    // Code and name both come from the picked row, and the cursor ends on FIRKOD.
    EXPECT_EQ(window->receipt().lines[0].value("FIRKOD").toDouble(), 2);
    EXPECT_EQ(window->receipt().lines[0].value("FIRADI").toString(), u("ŞUBE"));
    EXPECT_EQ(window->grid()->currentColumn(), static_cast<int>(kColumns.indexOf("FIRKOD")));
}

TEST_F(VoucherWindow, theTransferListPutsTheChosenNumberIntoAnEmptyVoucher) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkasavirman");
    // No transfer 12 is stored, so the test goes no further than the number reaching the field.
    run.pickers.expectPick("Tkasavirmanfislistesi", QVariantMap{{"FISNO", 12}, {"MAKBUZNO", 12}});
    click(window, "dxButton4");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "12");
}

TEST_F(VoucherWindow, theBankSlipTakesTheBankAndAsksNothingForAnUnknownOne) {
    // Bank 5 is in the slip's own currency and belongs to group 3; bank 6 is in USD and serves for
    // the currency refusal.
    db.exec(
        "INSERT INTO banka (SIRKOD, KODU, ADI, DOVIZCINSI, FGRUP) VALUES (?, 5, 'ZİRAAT', 'TL', 3), "
        "(?, 6, 'DOLAR HESABI', 'USD', 0)",
        {company(), company()});
    QPointer<ReceiptSlipForm> window =
        open<ReceiptSlipForm>("Tbankadevirfisi", session::DocumentOpenRequest{});
    // Opening this slip already writes its header row, while the cash vouchers store nothing until
    // they are saved.
    EXPECT_EQ(count("bankaacilisana"), 1);  // reserved as the receipts
    cell(window->grid(), 0, "FIRKOD", "5");
    EXPECT_EQ(window->receipt().lines[0].value("FIRADI").toString(), u("ZİRAAT"));
    // The bank's FGRUP is carried onto the line as FIRMAGRUPKODU.
    EXPECT_EQ(window->receipt().lines[0].value("FIRMAGRUPKODU").toDouble(), 3);
    cell(window->grid(), 0, "FIRKOD", "6");
    EXPECT_EQ(run.prompter.messageTexts().last(),
              u("Seçilen Döviz Cinsiyle Bankanın Döviz Cinsi Aynı Değil!"));
    // A bank in another currency is taken off the line again, so its code goes back to 0.
    EXPECT_EQ(window->receipt().lines[0].value("FIRKOD").toDouble(), 0);
    // The last message is still the currency one, so its text could not show that code 9 stayed
    // silent. The number of messages can.
    const auto messages = run.prompter.messageTexts().size();
    cell(window->grid(), 0, "FIRKOD", "9");  // no bank card window yet: no question
    EXPECT_EQ(run.prompter.messageTexts().size(), messages);
    pressKey(window->grid(), Qt::Key_F11);  // nor a picker

    // The line is still usable after the refused codes, and a good code typed over them is
    // accepted.
    cell(window->grid(), 0, "FIRKOD", "5");
    run.pickers.expectPick("Tborcalacak", QVariantMap{{"ADI", "ALACAK"}});
    window->grid()->setCurrentCell(0, static_cast<int>(kColumns.indexOf("TIPI")));
    pressKey(window->grid(), Qt::Key_Return);
    cell(window->grid(), 0, "TUTAR", "1000");
    click(window, "dxButton1");
    // Saving this slip also posts a movement for the bank, with the amount on the line's side. The
    // cash vouchers post none to carihareket.
    EXPECT_EQ(count("bankahareket", "FIRKOD = 5 AND ISLEMTURU = '1' AND ALACAK = 1000"), 1);
    // The window may be deleted already or only hidden, and either counts as closed.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(VoucherWindow, theTransferPrintsItsOwnLayoutWithTheWordsOfTheCredit) {
    std::vector<QVariantMap> lines{{{"FIRKOD", 1},
                                    {"FIRADI", "MERKEZ"},
                                    {"TIPI", "ALACAK"},
                                    {"TUTAR", 1234.5},
                                    {"DOVIZTUTAR", 1234.5},
                                    {"DOVIZTURU", "TL"}},
                                   {{"FIRKOD", 2},
                                    {"FIRADI", u("ŞUBE")},
                                    {"TIPI", "BORC"},
                                    {"TUTAR", 1234.5},
                                    {"DOVIZTUTAR", 1234.5},
                                    {"DOVIZTURU", "TL"}}};
    // The words come from the credit side alone: 1234.5 is written out as 1234, without the half.
    // TOPLAM adds both lines, 1234.5 + 1234.5 = 2469, so taking the words from it would give twice
    // the sum transferred.
    const QVariantMap header =
        transferPrintHeader({{"MAKBUZNO", 12}, {"FISTAR", QDate(2026, 12, 17)}}, lines);
    EXPECT_EQ(header.value("Yaziile").toString(), u("BınIkıYuzOtuzDort"));
    EXPECT_EQ(header.value("TOPLAM").toDouble(), 2469);
    EXPECT_EQ(header.value("FISTAR").toString(), "17.12.2026");
    report::Report report;
    report.setTemplate(transferPrintLayout());
    // The dataset names are those the layout refers to, stkfist for the header and stkdett for the
    // lines.
    report.setDataset("stkfist", std::make_shared<report_form::RowsDataset>(
                                     header.keys(), std::vector<QVariantMap>{header}));
    // The fields come from the profile's line columns and not from the keys of the rows, so a
    // column these rows leave out is still a known field.
    report.setDataset("stkdett",
                      std::make_shared<report_form::RowsDataset>(transferVoucher().lineColumns, lines));
    EXPECT_TRUE(report.prepare());
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
}

TEST_F(VoucherWindow, aCashTransactionIsSavedBroughtBackAndRewrittenUnderItsNumber) {
    QPointer<CashTransactionForm> window = open<CashTransactionForm>("Tkasaislem");
    auto* type = widget<QComboBox>(window, "DBLookupComboBox2");
    // findText returns -1 for a text that is not in the list, and setting that index clears the
    // choice. The wording must therefore match the entry exactly.
    type->setCurrentIndex(type->findText(u("GİRİŞ")));
    auto* box = widget<QComboBox>(window, "DBLookupComboBox1");
    box->setCurrentIndex(box->findText("MERKEZ"));
    replaceText(widget<QLineEdit>(window, "DBEdit5"), "on");
    run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    window->save();
    // The text "on" is no figure, so nothing is stored even though the question was answered with
    // Yes. The form keeps the type and box for the next attempt.
    EXPECT_EQ(count("kasaislem"), 0);
    replaceText(widget<QLineEdit>(window, "DBEdit5"), "250");
    run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    window->save();
    EXPECT_EQ(count("kasaislem", "KODU = 1 AND TUTAR = 250 AND KASAADI = 'MERKEZ' AND TARIH = '2026-12-17'"),
              1);
    // A successful save empties the form, which is why the transaction has to be fetched from the
    // list before it can be changed.
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit5")->text(), QString());

    // The whole stored row serves as the picked one, as if it had been chosen in the list.
    QVariantMap stored = db.rows("SELECT * FROM kasaislem").front();
    run.pickers.expectPick("Tkislemlistesi", stored);
    click(window, "dxButton4");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit5")->text(), "250,00");
    // No pick is queued for this click, as the refusal comes before the list opens.
    click(window, "dxButton4");  // a transaction on screen: refused
    EXPECT_EQ(run.prompter.messageTexts().last(),
              u("Ekran Bilgi Var İşlem Listesini Açmak İçin Ekranki İşlemi  Tamamlamalısınız"));
    replaceText(widget<QLineEdit>(window, "DBEdit5"), "300");
    run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    window->save();
    // Still one row: the fetched transaction is rewritten under KODU 1, not added under a new
    // number.
    EXPECT_EQ(count("kasaislem"), 1);
    EXPECT_EQ(value("SELECT TUTAR FROM kasaislem WHERE KODU = 1").toDouble(), 300);

    // The role is changed while the window is open, and remove() goes by the new one.
    run.context.sirketBilgileri().YETKI = "N";
    window->remove();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kayıt Silme Yetkiniz Yok"));
}

// The amount is read by the one figure parser: within its range, its thousands marks as the screens show
// them; a figure beyond the range is refused with the field's message and nothing is stored.
TEST_F(VoucherWindow, aCashTransactionAmountIsReadWithinTheFiguresRange) {
    // An empty stored value means the figure must be refused. Three hundred nines still fit in a
    // double, whose largest value is about 1.8e308, so the refusal rests on the field's own range
    // and not on overflow. In "1.250,50" the dot marks thousands and the comma decimals, giving
    // 1250.5.
    const struct {
        QString typed;
        std::optional<double> stored;
    } cases[] = {{"99999999999999999999", std::nullopt},
                 {QString(300, u'9'), std::nullopt},
                 {"1.250,50", 1250.5},
                 {"1.000.000", 1000000},
                 {"12,5", 12.5}};
    for (const auto& c : cases) {
        // The trace is cut to 30 characters, or a failure would print all three hundred digits.
        SCOPED_TRACE(c.typed.left(30).toStdString());
        // Each case starts with an empty table and a new form, so the amount read back can only be
        // its own.
        db.exec("DELETE FROM kasaislem");
        QPointer<CashTransactionForm> window = open<CashTransactionForm>("Tkasaislem");
        auto* type = widget<QComboBox>(window, "DBLookupComboBox2");
        type->setCurrentIndex(type->findText(u("GİRİŞ")));
        auto* box = widget<QComboBox>(window, "DBLookupComboBox1");
        box->setCurrentIndex(box->findText("MERKEZ"));
        auto* amount = widget<QLineEdit>(window, "DBEdit5");
        replaceText(amount, c.typed);
        // Counted before F2, so that a case can tell whether its own save raised a message.
        const qsizetype messages = run.prompter.messageTexts().size();
        run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
        pressKey(amount, Qt::Key_F2);
        if (c.stored) {
            EXPECT_EQ(run.prompter.messageTexts().size(), messages);
            EXPECT_EQ(value("SELECT TUTAR FROM kasaislem").toDouble(), *c.stored);
        } else {
            // The assertion stops the case here if no message came, before last() is read.
            ASSERT_EQ(run.prompter.messageTexts().size(), messages + 1);
            EXPECT_EQ(run.prompter.messageTexts().last(),
                      u("Kasa İşlem Tutar Alanına Yazılan \"") + c.typed +
                          u("\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"));
            EXPECT_EQ(count("kasaislem"), 0);
            // The refused text stays in the field, where the user can correct it.
            EXPECT_EQ(amount->text(), c.typed);
        }
        window->close();
    }
}

TEST_F(VoucherWindow, theTransactionListSearchesByCashBoxName) {
    // Rows 1 and 3 are named ŞUBE, and only row 2 is MERKEZ ANA KASA.
    for (int i = 1; i <= 3; ++i)
        db.exec(
            "INSERT INTO kasaislem (SIRKOD, KODU, TARIH, TIPI, KASAKODU, KASAADI, TUTAR) "
            "VALUES (?, ?, '2026-12-17', 'GİRİŞ', 1, ?, 10)",
            {company(), i, i == 2 ? u("MERKEZ ANA KASA") : u("ŞUBE")});
    CashTransactionList list(run.context);
    EXPECT_EQ(list.browser()->rows().size(), 3u);
    // "MER KASA" does not occur as one piece in MERKEZ ANA KASA, so the row is found only if the
    // two words are looked for separately.
    typeText(list.browser()->searchEdit(), "MER KASA");
    // Typing leaves the search pending; running it here spares the test from waiting for it.
    list.browser()->runPendingSearch();
    ASSERT_EQ(list.browser()->rows().size(), 1u);
    EXPECT_EQ(list.browser()->rows().front().value("KODU").toDouble(), 2);
}

TEST_F(VoucherWindow, aSavedTransferLineDeletedStaysOnFileUntilABalancedSave) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tkasavirman");
    number(window);
    line(window, 0, 1, "ALACAK", "500");
    line(window, 1, 2, "BORC", "500");
    click(window, "dxButton1");
    ASSERT_EQ(count("kasavirmandetay"), 2);
    // The save has emptied the window, so the voucher is brought back by its receipt number and
    // the deletion meets stored lines.
    replaceText(widget<QLineEdit>(window, "DBEdit8"), "1");
    pressKey(widget<QLineEdit>(window, "DBEdit8"), Qt::Key_Return);
    // The delete button works on the current row, here the credit line.
    window->grid()->setCurrentCell(0, 0);
    run.prompter.expectQuestion(u("Satırı Silmek İstiyormusunuz ?"), Answer::Yes);
    click(window, "dxButton3");
    EXPECT_EQ(count("kasavirmandetay"), 2);
    // The credit total on screen drops to zero at once while both rows are still on file. The next
    // save therefore compares 0 with 500 and is refused.
    EXPECT_TRUE(widget<QLineEdit>(window, "T1")->text().startsWith("0,00"));
    click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_EQ(count("kasavirmandetay"), 2);
    EXPECT_EQ(count("cop"), 0);
}

// Pairs a template file with the profile whose fields it prints. The profile is kept as a function
// pointer, so it is fetched when the test runs and not while the list of cases is built.
struct Delivered {
    const char* file;
    const ReceiptProfile& (*profile)();
};

class DeliveredTemplate : public VoucherWindow, public ::testing::WithParamInterface<Delivered> {};

// Prepares the template over the fields of its profile and expects no name left without a field.
// Renaming a column in the profile or in the template alone makes this fail.
TEST_P(DeliveredTemplate, namesOnlyFieldsThePrintHands) {
    const ReceiptProfile& profile = GetParam().profile();
    QStringList headerFields = profile.headerColumns;
    // These names are accepted in the header besides the profile's own columns. One that the
    // profile already has is not added twice.
    for (const char* shown : {"KASAADI", "SATICIADI", "SIRKETADI", "Yaziile"}) {
        if (!headerFields.contains(QLatin1String(shown)))
            headerFields << QString::fromLatin1(shown);
    }
    // Few values are filled in, because the field lists given to the datasets decide which names
    // are known.
    const QVariantMap header{{"FISNO", 1}, {"MAKBUZNO", 1}, {"BORC", 100}, {"ALACAK", 100}};
    const std::vector<QVariantMap> lines{
        {{"FIRKOD", 1}, {"FIRADI", "MERKEZ"}, {"TIPI", "BORC"}, {"TUTAR", 100}}};
    report::Report report;
    const QString path =
        QDir(zitra::testing::sourceDir())
            .filePath(QStringLiteral("share/WRAPOR/") + QString::fromLatin1(GetParam().file));
    // Stops here when the file cannot be loaded, since the later checks would say nothing about
    // it.
    ASSERT_TRUE(report.load(path)) << path.toStdString();
    report.setDataset("stkfist", std::make_shared<report_form::RowsDataset>(
                                     headerFields, std::vector<QVariantMap>{header}));
    report.setDataset("stkdett", std::make_shared<report_form::RowsDataset>(profile.lineColumns, lines));
    EXPECT_TRUE(report.prepare());
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
}

// A further template needs its file name and profile function added here; files of either
// extension go through the same load().
INSTANTIATE_TEST_SUITE_P(Files, DeliveredTemplate,
                         ::testing::Values(Delivered{"kasaacilisfisi.frf", &openingVoucher},
                                           Delivered{"bankadevir.prt", &bankOpeningSlip}));

}  // namespace
}  // namespace zitra::cash::test
