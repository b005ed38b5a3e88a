// The document discounts, the VAT mode and the print of the invoice window, driven by keys as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "documents/family/document_editor_form.h"
#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/lines_model.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-invoice/tests/invoice_window_run.h"
#include "report/preview_window.h"
#include "report_designer/report_designer.h"
#include "session/form_registry.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Decodes the literal as UTF-8, so the Turkish letters in SQL, prompts and expected texts compare
// equal to what the window and the tables hold.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Adds a stock card for the test company, with the code doubling as its name. The values follow
// the column order of the statement, so a column added there needs its value in the same place.
void card(const char* code, double price, double vat, double specialTax = 0) {
    // Static, so the number goes on rising across all tests of the process: the first card gets
    // 3001, the next 3002, and no two cards share a SIRA.
    static int sira = 3000;
    testDatabase().exec(u("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1, KDV, OTV, BIRIM) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, 'KG')"),
                        {company(), u(code), u(code), ++sira, price, vat, specialTax});
}

// The company's invoice output, the delivered templates in a program folder of the run's own and the
// customer 120.
struct PrintInvoiceRun : InvoiceWindowRun {
    // Outlives the destructor's body, because members are destroyed after it. The folder is
    // therefore still there while the windows are taken down and the program home is restored.
    QTemporaryDir home;
    // Follows the window opened last and turns null by itself once that window is deleted.
    QPointer<DocumentEditorForm> window;

    // The output kind decides what F8 and F12 do: "LAZER" uses the template under WINRAPOR, "DOS"
    // the one under RAPOR, and an empty string stands for a company without an invoice output.
    explicit PrintInvoiceRun(const char* output = "LAZER") {
        run.context.sirketBilgileri().CompanyName = u("DENEME LTD");
        testDatabase().exec(u("UPDATE sirket SET FATURACIKTISI = ? WHERE SIRKOD = ?"),
                            {u(output), company()});
        // An environment variable holds for the whole process, so the destructor has to undo it or
        // later tests would look for their templates in a deleted folder.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        for (const char* folder : {"WINRAPOR", "RAPOR"}) {
            QDir(home.path()).mkpath(folder);
            const QString name = QString::fromLatin1(folder) + u("/SatisFaturasi.prt");
            // EXPECT and not ASSERT, because a fatal assertion returns from the function and
            // cannot be used in a constructor.
            EXPECT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + name),
                                    home.filePath(name)));
        }
        testDatabase().exec(u("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS) "
                              "VALUES (?, 120, 'PORTAKAL LTD', 'TL', 1)"),
                            {company()});
    }
    ~PrintInvoiceRun() {
        // Windows go first, while the program home they were opened with is still in force.
        takeDownWindows();
        zitra::testing::restoreProgramHome();
    }
    // With the default request a new invoice opens; a request with OpenExisting, FISNO and FIRKOD
    // opens a stored one. The assertion ends only this function, not the test that called it.
    void open(zitra::session::UGFatura_ request = {}) {
        window = InvoiceWindowRun::open(request);
        ASSERT_TRUE(window);
    }
    void enterAccount() { test::enterAccount(window, "120"); }
    void typeCell(int row, const char* field, const QString& text) {
        test::typeCell(window, row, field, text);
    }
    // Types into a footer or header field and presses the key.
    void typeField(const char* name, const QString& text, Qt::Key key = Qt::Key_Return) {
        auto* field = widget<QLineEdit>(window, name);
        // The field is selected whole before typing, so the new text replaces the old value
        // instead of being added to it. An empty text has no keys to type, hence the Backspace
        // that deletes the selection.
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        if (text.isEmpty())
            pressKey(field, Qt::Key_Backspace);
        else
            typeText(field, text);
        // The key is what leaves the field: Return by default, or an arrow when the test wants
        // another way out. Pending events are then run, so that focus changes and recomputed
        // figures are in place before the caller checks them.
        pressKey(field, key);
        QApplication::processEvents();
    }
    QString footer(const char* name) const { return test::footer(window, name); }
    // The row counts from 0 and is not checked against the size, so a test must be sure that the
    // line exists.
    const DocRow& line(int row) const { return window->editor().lines()[std::size_t(row)]; }
    // While a cell is being edited the focus sits on an editor inside the grid and not on the grid
    // itself, so descendants count as well.
    bool gridHasFocus() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == window->grid() || window->grid()->isAncestorOf(focus));
    }
    // The example lines: 10 x 25 with ÖTV 10 and VAT 18; 4 x 25 with a 2.5 % discount and VAT 8.
    void twoLines() {
        card("A", 25, 18, 10);
        card("B", 25, 8);
        typeCell(0, "MALKODU", "A");
        typeCell(0, "MIKTAR", "10");
        typeCell(0, "TUTAR", "250");  // Enter on the amount opens the next line
        typeCell(1, "MALKODU", "B");
        typeCell(1, "MIKTAR", "4");
        typeCell(1, "ISK3", "2.5");
        typeCell(1, "TUTAR", "100");
    }
    // A stored invoice of one line of 20 and VAT 18, opened.
    void openStored() {
        storeInvoice();
        openStoredAgain();
    }
    // Kept apart from storeInvoice() so that a test can change the stored rows before the window
    // reads them. The number 7 and the account 120 must match the rows written there.
    void openStoredAgain() {
        zitra::session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = 7;
        request.FIRKOD = 120;
        open(request);
    }
    // Writes header and line directly, with figures that already agree: 2 x 10 = 20 net, 3.60 VAT,
    // 23.60 in total. The header has no print count yet.
    void storeInvoice() {
        card("E1", 10, 18);
        testDatabase().exec(
            u("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, "
              "DOVIZTURU, DOVIZKUR, Bankaadi) VALUES (?, 20, 7, 70, 120, 120, 'PORTAKAL LTD', "
              "'TL', 1, 'Hariç')"),
            {company()});
        testDatabase().exec(
            u("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, BIRIMI, MIKTAR, "
              "FIYATI, TUTAR, KDV, KDVSIZISKDUSTUTAR, KDVTUT, TOPLAMSATIRTUTARI, TIP) VALUES "
              "(?, 20, 7, 1, 'E1', 'ELMA', 'KG', 2, 10, 20, 18, 20, 3.6, 23.6, 'Malzeme')"),
            {company()});
    }
    // Reads the count from the table and not from the open window, which lets tests tell a count
    // that is only on screen from a saved one. A NULL reads as 0.
    double storedPrintCount() const {
        return testDatabase().scalar(u("SELECT ODM FROM stkfis WHERE FISNO = 7")).toDouble();
    }
};

}  // namespace

TEST(InvoiceFooterWindow, thePercentAndTheAmountRecomputeEveryLine) {
    PrintInvoiceRun r;
    r.open();
    r.enterAccount();
    r.twoLines();
    EXPECT_EQ(r.footer("Moneyedit5"), "429,80");  // 324,50 + 105,30

    // The percentage works on each line's net after its own discounts: 4 % of 250 is 10, and 4 %
    // of 97.50 is 3.90. ÖTV and VAT are then taken from the reduced net: 240 + 24 + 47.52 = 311.52
    // and 93.60 + 7.488 = 101.088, together 412.608.
    r.typeField("DBEdit11", "4");
    EXPECT_TRUE(r.gridHasFocus());
    EXPECT_DOUBLE_EQ(r.window->editor().header().num("ISKORN"), 4);
    EXPECT_DOUBLE_EQ(r.line(0).num("SATIRISKONTOSU"), 10);
    EXPECT_DOUBLE_EQ(r.line(1).num("SATIRISKONTOSU"), 3.9);
    EXPECT_EQ(r.footer("CurrencyEdit4"), "13,900");
    EXPECT_EQ(r.footer("Moneyedit5"), "412,61");  // 412,608

    // An emptied box counts as no discount, and the earlier shares are taken back from the lines.
    r.typeField("DBEdit11", "");
    EXPECT_DOUBLE_EQ(r.line(0).num("SATIRISKONTOSU"), 0);
    EXPECT_DOUBLE_EQ(r.line(1).num("SATIRISKONTOSU"), 0);
    EXPECT_EQ(r.footer("Moneyedit5"), "429,80");

    // The third line is 0.5 x 40 = 20 net, 21.60 with its VAT.
    card("C", 40, 8);
    r.typeCell(2, "MALKODU", "C");
    r.typeCell(2, "MIKTAR", "0.5");
    // The amount is split evenly by the number of lines, whatever their size: 30 / 3 = 10 each.
    // The nets become 240, 87.50 and 10, and with taxes 311.52 + 94.50 + 10.80 = 416.82.
    r.typeField("DBEdit5", "30");
    EXPECT_TRUE(r.gridHasFocus());
    // A lower bound, since the grid may hold a further line; it guards the indexing below.
    ASSERT_GE(r.window->editor().lines().size(), 3u);
    for (int row = 0; row < 3; ++row) EXPECT_DOUBLE_EQ(r.line(row).num("GENISKPAYI"), 10) << row;
    EXPECT_EQ(r.footer("Moneyedit5"), "416,82");

    // The amount left with the arrow goes to the grid and is spread on the way.
    r.typeField("DBEdit5", "0", Qt::Key_Down);
    EXPECT_TRUE(r.gridHasFocus());
    for (int row = 0; row < 3; ++row) EXPECT_DOUBLE_EQ(r.line(row).num("GENISKPAYI"), 0) << row;
    EXPECT_EQ(r.footer("Moneyedit5"), "451,40");  // 429,80 + 21,60

    // The invoice is unsaved, so the close will ask. The answer has to be registered before
    // close() is called, because the question comes up during that call.
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    r.window->close();
}

TEST(InvoiceFooterWindow, theDiscountsAreStoredAndShownAgain) {
    PrintInvoiceRun r;
    r.open();
    r.enterAccount();
    r.twoLines();
    r.typeField("DBEdit11", "4");
    r.typeField("DBEdit5", "20");
    pressKey(r.window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(testDatabase().scalar(u("SELECT ISKORN FROM stkfis WHERE FISTUR = 20")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(testDatabase().scalar(u("SELECT GENISKTUT FROM stkfis WHERE FISTUR = 20")).toDouble(),
                     20);
    // Not only the header but the shares on the lines must be stored, and they must add up to the
    // header's amount.
    EXPECT_DOUBLE_EQ(
        testDatabase().scalar(u("SELECT SUM(GENISKPAYI) FROM stkdet WHERE FISTUR = 20")).toDouble(), 20);

    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    // The invoice got its number when it was saved, so the test reads it back instead of assuming
    // one.
    request.FISNO = testDatabase().scalar(u("SELECT FISNO FROM stkfis WHERE FISTUR = 20")).toDouble();
    request.FIRKOD = 120;
    r.open(request);
    EXPECT_EQ(r.footer("DBEdit11"), "4");
    EXPECT_EQ(r.footer("DBEdit5"), "20");
    // Both discounts act together: 250 - 10 - 10 = 230 gives 298.54 with taxes, and 97.50 - 3.90 -
    // 10 = 83.60 gives 90.288. The sum is 388.828.
    EXPECT_EQ(r.footer("Moneyedit5"), "388,83");  // 412,608 less 20 of net and its taxes
}

TEST(InvoiceFooterWindow, aDiscountTypedAndSavedAtOnceCounts) {
    PrintInvoiceRun r;
    r.open();
    r.enterAccount();
    r.twoLines();
    auto* percent = widget<QLineEdit>(r.window, "DBEdit11");
    percent->setFocus(Qt::TabFocusReason);
    typeText(percent, "4");
    // F2 must take over the pending text of the focused box and recompute the lines before it
    // writes; otherwise the percentage and the shares of 10 + 3.90 would be missing from the
    // tables.
    pressKey(percent, Qt::Key_F2);  // neither Enter nor leaving the box
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(testDatabase().scalar(u("SELECT ISKORN FROM stkfis WHERE FISTUR = 20")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(
        testDatabase().scalar(u("SELECT SUM(SATIRISKONTOSU) FROM stkdet WHERE FISTUR = 20")).toDouble(),
        13.9);
}

TEST(InvoiceFooterWindow, aDiscountThatIsNoNumberStopsTheSave) {
    PrintInvoiceRun r;
    r.open();
    r.enterAccount();
    r.twoLines();
    auto* amount = widget<QLineEdit>(r.window, "DBEdit5");
    amount->setFocus(Qt::TabFocusReason);
    amount->setText(u("on"));  // the numeric filter keeps letters out of typing, not out of a paste
    pressKey(amount, Qt::Key_F2);
    QApplication::processEvents();
    // The message has to name the field at fault, so that the user knows which box to correct.
    EXPECT_TRUE(r.run.prompter.messageTexts().join(u("\n")).contains(u("Fatura Altı İskonto")));
    // The refusal must come before anything is written: no line may reach the table, and the
    // window stays open with the entry.
    EXPECT_EQ(testDatabase().scalar(u("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 20")).toInt(), 0);
    EXPECT_TRUE(r.window->isVisible());
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    r.window->close();
}

TEST(InvoiceFooterWindow, theVatModeConvertsOnceWhenTheBoxIsLeft) {
    PrintInvoiceRun r;
    card("K18", 118, 18);
    r.open();
    r.enterAccount();
    auto* mode = widget<QComboBox>(r.window, "Bankaadi");
    EXPECT_EQ(mode->currentText(), u("Hariç"));
    mode->setFocus(Qt::TabFocusReason);
    pressKey(mode, Qt::Key_Up);                                           // "Dahil"
    EXPECT_EQ(r.window->editor().header().text("Bankaadi"), u("Hariç"));  // applied only when left
    pressKey(mode, Qt::Key_Return);
    EXPECT_EQ(r.window->editor().header().text("Bankaadi"), u("Dahil"));
    EXPECT_TRUE(r.gridHasFocus());

    r.typeCell(0, "MALKODU", "K18");
    r.typeCell(0, "MIKTAR", "2");
    EXPECT_DOUBLE_EQ(r.line(0).num("KDV"), 0);  // a price with its VAT in it
    EXPECT_EQ(r.footer("Moneyedit5"), "236,00");

    // Back to prices without VAT. The stored price of 118 includes 18 %, so it is divided by 1.18.
    mode->setFocus(Qt::TabFocusReason);
    pressKey(mode, Qt::Key_Down);  // "Hariç"
    pressKey(mode, Qt::Key_Return);
    EXPECT_TRUE(r.gridHasFocus());
    EXPECT_EQ(r.window->grid()->currentIndex().column(), r.window->linesModel()->columnOf("MALKODU"));
    // Used after the change and again after a second visit to the box, with the step named in a
    // failure. 118 / 1.18 = 100, times 2 is 200, plus 36 VAT is again 236: the conversion moves
    // the tax out of the price but keeps the total.
    const auto expectConverted = [&r](const char* step) {
        EXPECT_DOUBLE_EQ(r.line(0).num("FIYATI"), 100) << step;
        EXPECT_DOUBLE_EQ(r.line(0).num("TUTAR"), 200) << step;
        EXPECT_DOUBLE_EQ(r.line(0).num("KDV"), 18) << step;
        EXPECT_DOUBLE_EQ(r.line(0).num("KDVTUT"), 36) << step;
        EXPECT_DOUBLE_EQ(r.line(0).num("TOPLAMSATIRTUTARI"), 236) << step;
    };
    expectConverted("to Hariç");
    EXPECT_EQ(r.footer("Moneyedit3"), "200,00");
    EXPECT_EQ(r.footer("Moneyedit5"), "236,00");

    // Tabbing through the box again divides nothing.
    mode->setFocus(Qt::TabFocusReason);
    // Moving the focus away is what leaves the box. Its value has not changed, so no conversion
    // may run; a second one would bring the price down to about 84.75.
    widget<QPlainTextEdit>(r.window, "ACIKLAMA")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    expectConverted("left again");

    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    r.window->close();
}

TEST(InvoicePrintWindow, theCompanysOutputChoosesTheTemplateAndThePrintWaitsForTheSave) {
    const struct {
        const char* output;
        bool preview;
        bool text;
    } cases[] = {{"LAZER", true, false}, {"DOS", true, true}, {"", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        PrintInvoiceRun r(c.output);
        r.openStored();
        if (c.preview)
            r.run.dialogs.expect("ReportPreview", [&c](QDialog& dialog) {
                auto& preview = static_cast<zitra::report::ReportPreview&>(dialog);
                EXPECT_EQ(preview.pageCount(), 1);
                EXPECT_EQ(preview.windowTitle(), u("SATIŞ FATURASI"));
                return int(QDialog::Rejected);  // closed without printing
            });
        pressKey(r.window, Qt::Key_F8);
        // The count rises in the open invoice even though the preview was rejected, while the
        // table keeps 0 until a save.
        EXPECT_DOUBLE_EQ(r.window->editor().header().num("ODM"), 1);
        EXPECT_DOUBLE_EQ(r.window->editor().header().num("GENTUT"), 23.6);
        // The total in words, 23.60 split into 23 TL and 60 KR.
        EXPECT_EQ(r.window->editor().header().text("Yaziile"), u("YİRMİÜÇ TL  ALTMIŞ KR"));
        EXPECT_EQ(r.storedPrintCount(), 0);
        // The print's figures are no change of the user's: the close asks nothing and stores nothing.
        r.window->close();
        QApplication::processEvents();
        EXPECT_EQ(r.storedPrintCount(), 0);
        EXPECT_TRUE(r.run.prompter.messages().isEmpty());
    }
}

TEST(InvoicePrintWindow, theCountReachesTheTableWithTheNextSave) {
    // Without an output no preview opens, so the two clicks need no dialog expectations.
    PrintInvoiceRun r("");
    r.openStored();
    r.window->findChild<QPushButton*>(u("print"))->click();
    r.window->findChild<QPushButton*>(u("print"))->click();
    EXPECT_DOUBLE_EQ(r.window->editor().header().num("ODM"), 2);
    // The save writes the count gathered in the window, so both prints arrive at once.
    pressKey(r.window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(r.storedPrintCount(), 2);
}

TEST(InvoicePrintWindow, anElectronicInvoiceCustomerIsAskedFirst) {
    PrintInvoiceRun r;
    // Marks the customer before the window opens, so the invoice is opened with the mark already
    // in the table.
    testDatabase().exec(u("UPDATE firma SET EFATURAM_KULLANICISIMI = 'EVET' WHERE FIRKOD = 120"));
    r.openStored();
    r.run.prompter.expectQuestion(u("E-Fatura Tabi Müşteri Faturayı Yinede Yazdırmak İstiyormusunuz ?"),
                                  Answer::No);
    pressKey(r.window, Qt::Key_F8);
    // A refusal must end the print before it changes the invoice, so the count stays 0. After a
    // Yes the usual path runs, preview and count included.
    EXPECT_DOUBLE_EQ(r.window->editor().header().num("ODM"), 0);

    r.run.prompter.expectQuestion(u("E-Fatura Tabi"), Answer::Yes);
    r.run.dialogs.expectReject("ReportPreview");
    pressKey(r.window, Qt::Key_F8);
    EXPECT_DOUBLE_EQ(r.window->editor().header().num("ODM"), 1);
}

TEST(InvoicePrintWindow, aNewInvoiceWithoutLinesHasNothingToPrint) {
    PrintInvoiceRun r;
    r.open();
    pressKey(r.window, Qt::Key_F8);
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(), u("Ekranda Yazdırılacak Bilgi Yok"));
    EXPECT_DOUBLE_EQ(r.window->editor().header().num("ODM"), 0);
}

TEST(InvoicePrintWindow, f12OpensTheDesignerOnTheSameTemplate) {
    const struct {
        const char* output;
        const char* file;
    } cases[] = {{"LAZER", "WINRAPOR\\SatisFaturasi.prt"}, {"DOS", "RAPOR\\SatisFaturasi.prt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        PrintInvoiceRun r(c.output);
        r.openStored();
        pressKey(r.window, Qt::Key_F12);
        // Looked up among the window's children. The designer is not modal, so the key press
        // returns while it is still open.
        auto* designer = r.window->findChild<zitra::report_designer::ReportDesigner*>();
        ASSERT_NE(designer, nullptr);
        EXPECT_EQ(designer->fileName(), u(c.file));
        EXPECT_TRUE(designer->windowTitle().startsWith(u("Form Dizayn")));
        // Names the template uses but the designer cannot find are listed in the failure message.
        EXPECT_TRUE(designer->missingNames().isEmpty()) << designer->missingNames().join(", ").toStdString();
        EXPECT_FALSE(designer->isModal());
        designer->close();
    }
}

TEST(InvoicePrintWindow, f12WithoutTheCompanysOutputSaysWhy) {
    PrintInvoiceRun r("");
    r.openStored();
    pressKey(r.window, Qt::Key_F12);
    // F8 goes on without an output, but the designer needs a template to open, so F12 stops with
    // exactly one message.
    EXPECT_EQ(r.window->findChild<zitra::report_designer::ReportDesigner*>(), nullptr);
    ASSERT_EQ(r.run.prompter.messageTexts().size(), 1);
    EXPECT_EQ(r.run.prompter.messageTexts().first(), QString::fromUtf8(kNoInvoiceOutputMessage));
}

TEST(InvoiceFooterWindow, theEInvoiceNumberAndStateAreShownAndStored) {
    PrintInvoiceRun r;
    r.storeInvoice();
    testDatabase().exec(
        u("UPDATE stkfis SET E_FATURANO = 'GIB2026000000001', E_FATURA_DURUM = 'GÖNDERİLDİ' "
          "WHERE FISNO = 7"));
    // Opened only after the update, so the window shows the changed row.
    r.openStoredAgain();
    auto* number = widget<QLineEdit>(r.window, "E_FATURANO");
    auto* state = widget<QLineEdit>(r.window, "E_FATURA_DURUM");
    // Finds the caption through the form layout that pairs it with the field. Without a layout or
    // a label it returns an empty text, so the comparison fails instead of the test crashing.
    const auto labelOf = [&r](QWidget* field) {
        auto* form = qobject_cast<QFormLayout*>(widget<QGroupBox>(r.window, "footerHeaderFields")->layout());
        auto* label = form ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr;
        return label ? label->text() : QString();
    };
    EXPECT_EQ(labelOf(number), u("E-Fatura No"));
    EXPECT_EQ(labelOf(state), u("E-Fatura Durum"));
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->text(), u("GIB2026000000001"));
    EXPECT_EQ(state->text(), u("GÖNDERİLDİ"));
    EXPECT_EQ(widget<QLabel>(r.window, "eInvoiceMark")->text(), u("E-FATURA TABİ MÜŞTERİ"));

    // The state typed and saved at once, without leaving the box.
    zitra::testing::replaceText(state, u("KABUL EDİLDİ"));
    // Pressed in the box itself, so the save has to pick up the text that is still being edited.
    pressKey(state, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(testDatabase().scalar(u("SELECT E_FATURA_DURUM FROM stkfis WHERE FISNO = 7")).toString(),
              u("KABUL EDİLDİ"));
    // Saving a changed state must leave the invoice number as it was.
    EXPECT_EQ(testDatabase().scalar(u("SELECT E_FATURANO FROM stkfis WHERE FISNO = 7")).toString(),
              u("GIB2026000000001"));
}
