// The service-fee invoice windows driven as a user does: lines typed into the grid, the footer, the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <optional>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/service-invoice/service_fee_invoice.h"
#include "documents/service-invoice/service_invoice.h"
#include "documents/service-invoice/tests/service_invoice_test_support.h"
#include "testing/widget_helpers.h"
#include "ui/touch_panels.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Picks the window class from the invoice type and hands the base the tables the tests work on.
// Once the base is built, the body registers the forms and adds account 120, the account the tests
// type into the header. The base must come first, since the body uses its run member. An object is
// made anew for each case, so cases don't see each other's invoices.
class FeeWindowRun : public EditorWindowRun {
  public:
    // Only the issued type is compared; another value gives the received class, so a new fee type
    // would need its own branch here.
    explicit FeeWindowRun(double type)
        : EditorWindowRun(QString::fromLatin1(type == kIssuedFeeInvoiceType ? kIssuedFeeInvoiceClass
                                                                            : kReceivedFeeInvoiceClass),
                          type, {"stkfishizmet", "stkdethizmet", "firma", "carihareket", "cop", "log"}) {
        registerServiceInvoices(run.context.forms());
        testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) "
                                           "VALUES (?, 120, 'DANIŞMAN', 'TL', 'Aktif')"),
                            {company()});
    }
};

}  // namespace

// Both types get the same line, but the save posts it to opposite sides of the account: an issued
// invoice raises BORC with movement 70, a received one raises ALACAK with movement 71.
TEST(ServiceFeeWindow, linesAreTypedAsTextRateAndAmountAndTheSavePostsTheTotal) {
    const struct {
        double type;
        const char* caption;
        const char* side;
        const char* movement;
    } cases[] = {{kIssuedFeeInvoiceType, "Kesilen Hizmet  Faturası Girişi", "BORC", "70"},
                 {kReceivedFeeInvoiceType, "Alınan Hizmet  Faturası Girişi", "ALACAK", "71"}};
    for (const auto& c : cases) {
        FeeWindowRun r(c.type);
        QPointer<DocumentEditorForm> window = r.open();
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        // Nothing is stored before the save.
        EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkfishizmet"), 0);
        enterAccount(window, "120");
        QApplication::processEvents();
        EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QString::fromUtf8("DANIŞMAN"));
        // Only the text, the rate and the amount are typed. The window works out the other two
        // cells: 1000 at 18 percent gives KDVTUT 180, and 1000 + 180 gives TOPLAMSATIRTUTARI 1180.
        typeCell(window, 0, "ACIKLAMA", "DANIŞMANLIK");
        typeCell(window, 0, "KDV", "18");
        typeCell(window, 0, "TUTAR", "1000");
        // Cells are looked up by field name, so the test doesn't depend on the order of the grid's
        // columns.
        const auto column = [&window](const char* field) { return window->linesModel()->columnOf(field); };
        EXPECT_EQ(shownText(window->grid(), 0, column("KDVTUT")), "180,00");
        EXPECT_EQ(shownText(window->grid(), 0, column("TOPLAMSATIRTUTARI")), "1.180,00");
        // F2 saves. The events are processed before the tables are read, so that work queued by
        // the key is done by then.
        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
        // A column name can't be bound as a query parameter, so the side is put into the text with
        // arg; it comes from the fixed table above. The account started without an amount, so the
        // side holds exactly this invoice's 1180.
        EXPECT_DOUBLE_EQ(testDatabase()
                             .scalar(QStringLiteral("SELECT %1 FROM firma WHERE FIRKOD = 120")
                                         .arg(QString::fromLatin1(c.side)))
                             .toDouble(),
                         1180)
            << c.movement;
        // The count must be exactly one: the invoice posts a single movement for its total, under
        // the movement code of its type.
        EXPECT_DOUBLE_EQ(testDatabase()
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = ?"),
                                     {QString::fromLatin1(c.movement)})
                             .toDouble(),
                         1)
            << c.movement;
        // Only the typed line is stored; an empty grid row would make this count 2.
        EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkdethizmet"), 1);
        // The window is deleted before r goes out of scope, because it works on the context that r
        // holds.
        delete window.data();
    }
}

// The two types take their number at different moments: the issued window when the date box is
// left, the received one when the empty number box itself is left. The stored invoice has FISNO 41
// and FATNO 7, so the next numbers are 42 and 8.
TEST(ServiceFeeWindow, theNumberComesAsTheDateOrTheEmptyNumberBoxIsLeft) {
    const struct {
        double type;
        const char* leftField;
    } cases[] = {{kIssuedFeeInvoiceType, "FISTAR"}, {kReceivedFeeInvoiceType, "FISNO"}};
    for (const auto& c : cases) {
        FeeWindowRun r(c.type);
        testDatabase().exec(QStringLiteral("INSERT INTO stkfishizmet (SIRKOD, FISTUR, FISNO, FATNO, "
                                           "FIRKOD, FIRKODTEMP) VALUES (?, ?, 41, 7, 120, 120)"),
                            {company(), c.type});
        QPointer<DocumentEditorForm> window = r.open();
        ASSERT_FALSE(window.isNull());
        auto* number = widget<QLineEdit>(window, "FISNO");
        // FISNO stays empty until the box named in the case is left, unlike FATNO, which is filled
        // on opening.
        EXPECT_EQ(number->text(), QString()) << c.leftField;
        // The printed number is proposed at once, above the highest of the type.
        EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "8");
        auto* left = widget<QWidget>(window, c.leftField);
        // The box has to hold the focus first, since it is the move from it to SERI that brings
        // the number.
        left->setFocus();
        widget<QLineEdit>(window, "SERI")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(number->text(), "42") << c.leftField;
        // Leaving it again keeps the number.
        left->setFocus();
        widget<QLineEdit>(window, "SERI")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(number->text(), "42");
        delete window.data();
    }
}

// Return in FATNO looks the typed number up among the stored invoices. A match loads that invoice,
// a miss leaves the new invoice on screen with the number typed, and both ways the focus goes on
// to FIRKOD.
TEST(ServiceFeeWindow, enterInTheInvoiceNumberOpensTheStoredInvoiceOrKeepsTheNumber) {
    FeeWindowRun r(kIssuedFeeInvoiceType);
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stkfishizmet (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, "
            "FISTAR) VALUES (?, 20, 3, 55, 120, 120, 'DANIŞMAN', '2026-03-01')"),
        {company()});
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdethizmet (SIRKOD, FISTUR, FISNO, FATNO, SIRA, ACIKLAMA, KDV, TUTAR, "
                       "KDVTUT, TOPLAMSATIRTUTARI) VALUES (?, 20, 3, 55, 1, 'BAKIM', 18, 100, 18, 118)"),
        {company()});
    QPointer<DocumentEditorForm> window = r.open();
    ASSERT_FALSE(window.isNull());
    auto* printed = widget<QLineEdit>(window, "FATNO");
    // A number no invoice has stays as the new invoice's number.
    printed->setFocus();
    // The box already holds a proposed number, 56 after the stored 55. Selecting it lets the typed
    // digits replace it instead of joining it.
    printed->selectAll();
    zitra::testing::typeText(printed, "90");
    pressKey(printed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(printed->text(), "90");
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(window, "FIRKOD"));
    // Nothing has been entered into the invoice yet, so moving to another number needs no
    // question.
    EXPECT_TRUE(r.run.prompter.questions().empty());
    // A stored one opens, with its lines, and shows its own number.
    printed->setFocus();
    printed->selectAll();
    zitra::testing::typeText(printed, "55");
    pressKey(printed, Qt::Key_Return);
    QApplication::processEvents();
    // The lookup went by the printed number 55, and FISNO 3 shows that the header belonging to it
    // was loaded.
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "3");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QString::fromUtf8("DANIŞMAN"));
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("ACIKLAMA")), "BAKIM");
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(window, "FIRKOD"));
    delete window.data();
}

// With a line typed, opening another invoice would lose work, so the window asks first. The test
// gives two answers to the same question in turn, and the second attempt works only if Cancel left
// the screen as it was.
TEST(ServiceFeeWindow, anInvoiceBeingTypedIsNotDroppedUnaskedForAnotherNumber) {
    FeeWindowRun r(kIssuedFeeInvoiceType);
    testDatabase().exec(QStringLiteral("INSERT INTO stkfishizmet (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, "
                                       "FIRKODTEMP) VALUES (?, 20, 3, 55, 120, 120)"),
                        {company()});
    QPointer<DocumentEditorForm> window = r.open();
    ASSERT_FALSE(window.isNull());
    // The date box is focused first, so that going on to the account leaves it and the issued
    // invoice gets its FISNO.
    widget<QWidget>(window, "FISTAR")->setFocus();
    enterAccount(window, "120");
    QApplication::processEvents();
    typeCell(window, 0, "ACIKLAMA", "DANIŞMANLIK");
    typeCell(window, 0, "TUTAR", "1000");
    auto* printed = widget<QLineEdit>(window, "FATNO");
    // Types a printed number over the one shown and presses Return. The expected question has to
    // be queued before this is called, because it is asked while the key is handled.
    const auto enterPrinted = [&](const char* text) {
        printed->setFocus();
        printed->selectAll();
        zitra::testing::typeText(printed, text);
        pressKey(printed, Qt::Key_Return);
        QApplication::processEvents();
    };
    // Cancel keeps the invoice on screen with its line.
    r.run.prompter.expectQuestion(QStringLiteral("Ekrandaki Faturayı Kaydetmek İstiyormusunuz ?"),
                                  zitra::session::Answer::Cancel);
    enterPrinted("55");
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("ACIKLAMA")), "DANIŞMANLIK");
    // Only headers with FIRKODTEMP of at least 1 count as invoices, so a header written on
    // entering the grid is left out. The single one is the stored 55.
    EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkfishizmet WHERE FIRKODTEMP >= 1"), 1);
    // Yes saves it before the stored one opens.
    r.run.prompter.expectQuestion(QStringLiteral("Ekrandaki Faturayı Kaydetmek İstiyormusunuz ?"),
                                  zitra::session::Answer::Yes);
    enterPrinted("55");
    // Checks that both questions were really asked; without it, an invoice switched without asking
    // could go unnoticed.
    r.run.prompter.expectAllAnswered();
    // The stored invoice and the one just saved make 2. The typed line is found once, so it was
    // saved a single time, and FISNO 3 then shows that the switch went through.
    EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkfishizmet WHERE FIRKODTEMP >= 1"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkdethizmet WHERE ACIKLAMA = 'DANIŞMANLIK'"), 1);
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "3");
    delete window.data();
}

// Both types show three totals, the amount, its VAT and the net, but the received window spells
// its VAT label with two spaces and has a hint on the grid.
TEST(ServiceFeeWindow, theTotalsAreTheAmountItsVatAndTheNet) {
    const struct {
        double type;
        const char* vatLabel;
        bool hinted;
    } cases[] = {{kIssuedFeeInvoiceType, "KDV Tutarı", false},
                 {kReceivedFeeInvoiceType, "KDV  Tutarı", true}};
    for (const auto& c : cases) {
        FeeWindowRun r(c.type);
        QPointer<DocumentEditorForm> window = r.open();
        ASSERT_FALSE(window.isNull());
        QStringList shown;
        // isVisibleTo leaves out labels hidden inside the window, and doesn't depend on the window
        // itself being on screen.
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisibleTo(window))
                shown << label->text();
        for (const char* text : {"Toplam Tutar", c.vatLabel, "Net Tutar"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
        // contains compares whole strings, so "Net Tutarı" isn't matched by the "Net Tutar" label
        // that must be there.
        for (const char* text : {"Toplam İskonto", "KDV'siz Tutar", "Net Tutarı"})
            EXPECT_FALSE(shown.contains(QString::fromUtf8(text))) << text;
        // An empty tooltip is expected exactly when the case isn't hinted.
        EXPECT_EQ(window->grid()->toolTip().isEmpty(), !c.hinted);
        widget<QWidget>(window, "FISTAR")->setFocus();
        enterAccount(window, "120");
        QApplication::processEvents();
        typeCell(window, 0, "ACIKLAMA", "DANIŞMANLIK");
        typeCell(window, 0, "KDV", "18");
        typeCell(window, 0, "TUTAR", "1000");
        // The footer follows the typed line without a save: amount 1.000,00, VAT 180,00 at 18
        // percent, and the net 1.180,00 as their sum.
        EXPECT_EQ(widget<QLineEdit>(window, "Moneyedit1")->text(), "1.000,00");
        EXPECT_EQ(widget<QLineEdit>(window, "Moneyedit4")->text(), "180,00");
        EXPECT_EQ(widget<QLineEdit>(window, "Moneyedit5")->text(), "1.180,00");
        delete window.data();
    }
}

// Closing a fee invoice that holds a typed line asks the shared question what to do with the screen:
// "Kaydet" stores it and the window goes, "Sil" deletes it (or drops a never-saved one), "Vazgeç" or no
// answer keeps the window with the line.
TEST(ServiceFeeWindow, closingAsksWhatToDoWithTheScreen) {
    // The movement code serves twice, to name the case in a failure and to count the postings of
    // this invoice type.
    struct Member {
        double type;
        const char* movement;
    };
    // Tells whether the line on screen was never saved, or belongs to an invoice that was saved,
    // opened again and changed.
    enum class Before { New, Saved };
    const struct {
        const char* name;
        Before before;
        // The dialog's result: 1 is Kaydet, 2 is Sil, 3 is Vazgeç. An empty value stands for a
        // dialog left without an answer, which must work like Vazgeç.
        std::optional<int> answer;
        bool closes;
        // Serves for the headers and for the movements, since a stored invoice has one posting and
        // a deleted or dropped one has none.
        double invoicesLeft;
    } cases[] = {{"Vazgeç keeps the window", Before::New, 3, false, 0},
                 {"no answer keeps the window", Before::New, std::nullopt, false, 0},
                 {"Kaydet stores and closes", Before::New, 1, true, 1},
                 {"Sil on a never-saved invoice stores nothing", Before::New, 2, true, 0},
                 {"Sil on a saved invoice deletes it", Before::Saved, 2, true, 0}};
    for (const Member& m : {Member{kIssuedFeeInvoiceType, "70"}, Member{kReceivedFeeInvoiceType, "71"}})
        for (const auto& c : cases) {
            // Ten runs share these checks, so a failure has to name the type and the case it came
            // from.
            SCOPED_TRACE(std::string(m.movement) + " " + c.name);
            FeeWindowRun r(m.type);
            QPointer<DocumentEditorForm> window = r.open();
            ASSERT_FALSE(window.isNull());
            enterAccount(window, "120");
            QApplication::processEvents();
            typeCell(window, 0, "ACIKLAMA", "DANIŞMANLIK");
            typeCell(window, 0, "KDV", "18");
            typeCell(window, 0, "TUTAR", "1000");
            // Saves first, so that Sil has a stored invoice and a posted movement to remove.
            if (c.before == Before::Saved) {
                pressKey(window, Qt::Key_F2);
                QApplication::processEvents();
                ASSERT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkfishizmet WHERE FIRKODTEMP >= 1"), 1);
                // The saved invoice opened again by its number and changed, so the close asks.
                auto* printed = widget<QLineEdit>(window, "FATNO");
                printed->setFocus();
                printed->selectAll();
                // The printed number was proposed by the window, so it is read back from the table
                // instead of being assumed.
                zitra::testing::typeText(
                    printed,
                    testDatabase().scalar(QStringLiteral("SELECT FATNO FROM stkfishizmet")).toString());
                pressKey(printed, Qt::Key_Return);
                QApplication::processEvents();
                // Makes sure the stored line is back on screen before it is changed; otherwise the
                // 1200 would go into a new invoice and the case would test something else.
                ASSERT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("TUTAR")), "1.000,00");
                typeCell(window, 0, "TUTAR", "1200");
                // Deleting a stored invoice asks for one more confirmation. It is queued only in
                // this branch, as Sil on a never-saved invoice just drops the screen.
                r.run.prompter.expectQuestion(QStringLiteral("Silmek İstiyormusunuz"),
                                              zitra::session::Answer::Yes);
            }
            // Queued before close(), because the dialog is answered while the close is being
            // handled.
            r.run.pickers.expectPick(
                "Tfrmdialog", c.answer ? std::optional<QVariantMap>(QVariantMap{{"DialogResult", *c.answer}})
                                       : std::nullopt);
            window->close();
            QApplication::processEvents();
            // A closed window may be deleted or merely hidden, and both count as closed. The null
            // test comes first, since a deleted window can't be asked whether it is visible.
            EXPECT_EQ(window.isNull() || !window->isVisible(), c.closes)
                << r.run.prompter.messageTexts().join(" | ").toStdString();
            // A header written when the grid was entered is no stored invoice.
            EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkfishizmet WHERE FIRKODTEMP >= 1"),
                             c.invoicesLeft);
            // The postings must follow the header: Kaydet leaves one movement, and Sil on the
            // saved invoice takes its movement away again.
            EXPECT_DOUBLE_EQ(
                testDatabase()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = ?"),
                            {QString::fromLatin1(m.movement)})
                    .toDouble(),
                c.invoicesLeft);
            // The cases that keep the window all start from a new invoice, so the amount is still
            // the 1000 first typed. The window is still open and has to be deleted here, before r
            // goes.
            if (!c.closes) {
                const int amount = window->linesModel()->columnOf("TUTAR");
                EXPECT_EQ(shownText(window->grid(), 0, amount), "1.000,00");
                EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("ACIKLAMA")),
                          QString::fromUtf8("DANIŞMANLIK"));
                delete window.data();
            }
        }
}

// The header shows a whole due date and an account name of thirty letters in its own letters, so it holds
// whatever font the machine has, and the window still fits a screen of 1024 x 768.
TEST(ServiceFeeWindow, theHeaderShowsTheDueDateAndTheAccountNameWhole) {
    for (double type : {kIssuedFeeInvoiceType, kReceivedFeeInvoiceType}) {
        FeeWindowRun r(type);
        QPointer<DocumentEditorForm> window = r.open();
        ASSERT_FALSE(window.isNull());
        enterAccount(window, "120");
        auto* name = widget<QLineEdit>(window, "FIRMAADI");
        // The name has 50 letters, more than the box must show, so the check below measures only
        // its first thirty.
        zitra::testing::replaceText(name,
                                    QString::fromUtf8("ALFA GIDA SANAYİ VE TİCARET LİMİTED ŞİRKETİ MERSİN"));
        // The layout gives the boxes their widths once the window is shown and its events are
        // processed; measured earlier, they could still have other sizes.
        window->show();
        QApplication::processEvents();
        // Both widths are worked out for the box itself, not written as pixels. One check uses the
        // general thirty-letter sample, the next the first thirty letters of this name, as letters
        // differ in width.
        EXPECT_GE(name->width(), zitra::ui::widthShowing(*name, zitra::ui::thirtyLetters()));
        EXPECT_GE(name->width(), zitra::ui::widthShowing(*name, name->text().left(30)));
        for (const char* date : {"FISTAR", "VADETAR"}) {
            auto* field = widget<QLineEdit>(window, date);
            // The sample is a full ten-character date, so day, month and four-digit year must all
            // fit.
            EXPECT_GE(field->width(), zitra::ui::widthShowing(*field, QStringLiteral("31.12.2026"))) << date;
        }
        // The minimum size hint is the least the layout accepts; above 1024, the widened boxes
        // would push the window past the screen's edge.
        EXPECT_LE(window->minimumSizeHint().width(), 1024);
    }
}
