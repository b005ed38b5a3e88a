// The statement window driven as a user does: an account typed or handed over, listed, coloured, drilled
// into, printed and slips started from it.
#include <QApplication>
#include <QButtonGroup>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <map>

#include "account_reports_fixture.h"
#include "accounts/account_classes.h"
#include "export/tests/xlsx_reader.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "report/preview_window.h"
#include "session/open_requests.h"
#include "ui/date_box.h"

namespace zitra::account_reports::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRows;
using zitra::testing::widget;

// Held as a double because listFor takes the code as one and the hand-over map and the handed-back
// FIRKOD carry it as a number. The windows show it without decimals, so the tests compare the
// field's text with "120".
constexpr double kStatementWindowAccount = 120;

// Holds the window under test for the helpers to find their widgets in. A test must therefore call
// open(), or set window itself, before it uses listFor or grid(). Rows are inserted before the
// listing that should show them, as the grid is filled by a listing and does not follow the
// tables.
class StatementWindowTest : public AccountReportsTest {
  protected:
    // An empty request is what opening from the menu amounts to; a filled one hands an account
    // over. Showing and activating the window matters to the tests that ask for
    // QApplication::focusWidget(), which is null while no window of the application is active.
    QWidget* open(const std::any& request = {}) {
        window = run.context.forms().open(QString::fromLatin1(accounts::kStatementClass), request);
        EXPECT_TRUE(window);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }
    // Editors the statement opens: each records the request it was opened with.
    void recordEditor(const char* className) {
        // Takes the place of the real editor for this class name, so it has to be registered
        // before the click or double click that opens it. The lambda keeps the bare pointer, so
        // className must outlive the registration; the callers pass string literals.
        zitra::testing::registerFormTakingAnyRequest(
            run.context.forms(), QString::fromLatin1(className),
            [this, className](session::FormContext&, const std::any& request) {
                // The name and the request are added together, so opened.back() and
                // requests.back() speak of the same opening.
                opened << QString::fromLatin1(className);
                requests.push_back(request);
                auto* editor = new QWidget;
                editor->setAttribute(Qt::WA_DeleteOnClose);
                return editor;
            });
    }
    // Fills in the code and both dates as a user would, then lists by pressing Enter in the end
    // date. The code is put in without Enter, so the listing itself has to read it from the field.
    void listFor(double code, const QDate& from, const QDate& to) {
        replaceText(widget<QLineEdit>(window, "Edit3"), format(code));
        widget<zitra::ui::DateBox>(window, "DateTimePicker1")->setDate(from);
        auto* end = widget<zitra::ui::DateBox>(window, "DateTimePicker2");
        end->setDate(to);
        // The end date gets the focus first, as it would have when a user presses Enter there;
        // that key press is what starts the listing, with no click on "liste".
        end->setFocus();
        pressKey(end, Qt::Key_Return);
    }
    // QString::number writes a double with six significant digits by default: 120 becomes "120",
    // but 1234567 would become "1.23457e+06". Codes used with listFor must stay within six digits.
    static QString format(double code) { return QString::number(code); }
    QTableView* grid() { return widget<QTableView>(window, "DBGrid1"); }

    // A QPointer, so it turns null instead of dangling if the window is destroyed during a test.
    QPointer<QWidget> window;
    QStringList opened;
    std::vector<std::any> requests;
};

// With no request the range runs from the first day of kToday's year to kToday. Printing and
// listing are both refused here with one message each, the first for want of rows and the second
// for want of a code.
TEST_F(StatementWindowTest, openedFromTheMenuItShowsThisYearAndHasNothingToPrint) {
    open();
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, "DateTimePicker1")->date(), QDate(2025, 1, 1));
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, "DateTimePicker2")->date(), kToday);
    EXPECT_TRUE(widget<QRadioButton>(window, "Detaylimi1")->isChecked()) << "\"Genel\" at first";
    EXPECT_TRUE(widget<QRadioButton>(window, "dvztur0")->isChecked());
    click(window, "yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
    // The prompter keeps what it was told, so the record is emptied to let the next comparison see
    // the message of the next click alone.
    run.prompter.clearRecorded();
    click(window, "liste");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Cari Kodunu Boş Geçemezsiniz!!!"});
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

// The letter is typed key by key and the field accepts it; the refusal comes when "liste" needs
// the code as a number. The message quotes the text as typed, and the grid stays empty.
TEST_F(StatementWindowTest, aCodeThatIsNoNumberIsRefusedInTheProgramsOwnWords) {
    open();
    auto* code = widget<QLineEdit>(window, "Edit3");
    code->setFocus();
    zitra::testing::typeText(code, "12a");
    click(window, "liste");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'12a' geçerli bir tam sayı değil"});
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

// The map carries just the code and the name. The contact and the telephone must therefore come
// from the account's own row, which shows that the window looks the account up rather than merely
// copying the request.
TEST_F(StatementWindowTest, anAccountHandedOverIsShownAndWaitsInTheStartDate) {
    account(kStatementWindowAccount, "ALFA GIDA", {{"YETKILI", "AYŞE"}, {"TELEFON1", "0242 111"}});
    open(QVariantMap{{"FIRKOD", kStatementWindowAccount}, {"FIRMAADI", "ALFA GIDA"}});
    EXPECT_EQ(widget<QLineEdit>(window, "Edit3")->text(), "120");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit4")->text(), "ALFA GIDA");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit5")->text(), "AYŞE");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit6")->text(), "0242 111");
    EXPECT_EQ(QApplication::focusWidget(), widget<zitra::ui::DateBox>(window, "DateTimePicker1"));
    EXPECT_EQ(grid()->model()->rowCount(), 0) << "the opener does not list";
}

// Typed code, Enter through the dates: the grid shows the statement as the user reads it, and the totals.
TEST_F(StatementWindowTest, enterInTheEndDateListsTheStatementAndItsTotals) {
    // The credit of 400 is dated before the listed range, so it arrives as the opening row, 400,00
    // "A". The debit of 1000 then turns the balance: 1000 - 400 = 600,00 "B". The last argument of
    // ledger tells a debit (true) from a credit (false).
    account(kStatementWindowAccount, "ALFA");
    ledger(kStatementWindowAccount, QDate(2025, 1, 10), "24", 400, false);
    ledger(kStatementWindowAccount, QDate(2025, 3, 15), "20", 1000, true, {{"BELGENO", "501"}, {"FISNO", 8}});
    open();
    auto* code = widget<QLineEdit>(window, "Edit3");
    code->setFocus();
    replaceText(code, "120");
    // Enter in the code looks the account up, which fills in the name, and moves the focus on to
    // the start date. Nothing is listed yet.
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit4")->text(), "ALFA");
    EXPECT_EQ(QApplication::focusWidget(), widget<zitra::ui::DateBox>(window, "DateTimePicker1"));
    listFor(kStatementWindowAccount, QDate(2025, 3, 15), QDate(2025, 3, 31));
    const auto rows = shownRows(grid());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].at(3), "DEVREDEN");
    EXPECT_EQ(rows[0].at(7), "400,00");
    EXPECT_EQ(rows[0].at(8), "A");
    EXPECT_EQ(rows[1].at(3), "Satış Fat.");
    EXPECT_EQ(rows[1].at(7), "600,00");
    EXPECT_EQ(rows[1].at(8), "B");
    const auto totals = shownRows(widget<QTableView>(window, "dovlist"));
    ASSERT_EQ(totals.size(), 1);
    // The totals take the opening amount in: the credit of 400,00 has no entry of its own within
    // the dates, yet it is counted, so debit less credit gives the same 600,00 as the last row.
    EXPECT_EQ(totals[0], (QStringList{"TL TOPLAM", "1.000,00", "400,00", "600,00", "B"}));
    // The gauge stood in the grid's place only while the listing ran.
    EXPECT_FALSE(widget<QProgressBar>(window, "g1")->isVisible());
    EXPECT_TRUE(grid()->isVisible());
}

// Picking the detail option lists again by itself, with no Enter and no click on "liste". The
// goods line adds one row, so the 4 rows of the general listing become 5.
TEST_F(StatementWindowTest, theDetailOptionListsAgainWithYellowLinesAndGreenCollections) {
    account(kStatementWindowAccount, "ALFA");
    ledger(kStatementWindowAccount, QDate(2025, 3, 15), "20", 100, true, {{"BELGENO", "501"}, {"FISNO", 8}});
    // The goods line belongs to the ledger entry through the same FISTUR and FISNO, 20 and 8. With
    // other numbers it would not be a line of that document.
    insert("stkdet", {{"SIRKOD", company()},
                      {"FISTUR", 20},
                      {"FISNO", 8},
                      {"SIRA", 1},
                      {"FIRKOD", kStatementWindowAccount},
                      {"MALADI", "PORTAKAL"},
                      {"TOPLAMSATIRTUTARI", 100}});
    // This record has no ledger entry beside it, yet it brings rows into the statement: of the 4
    // rows listed first, the opening row and the invoice account for two. Its number 5 keeps it
    // apart from invoice 8, and its later date puts it after the invoice.
    insert("kredistkfis", {{"SIRKOD", company()},
                           {"FISTUR", 20},
                           {"FISNO", 5},
                           {"FISTAR", QDate(2025, 3, 16)},
                           {"FIRKOD", kStatementWindowAccount},
                           {"PESINAT", 50}});
    open();
    listFor(kStatementWindowAccount, QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_EQ(grid()->model()->rowCount(), 4);
    click(widget<QRadioButton>(window, "Detaylimi0"));
    const auto rows = shownRows(grid());
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1].at(13), "PORTAKAL");
    // Reads the background from the first cell of the row. A cell without a background would give
    // an invalid QColor, which is not equal to white, so the check on row 0 demands that white is
    // really set.
    const auto colour = [this](int row) {
        return grid()->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(colour(0), QColor(Qt::white));
    EXPECT_EQ(colour(1), QColor(255, 255, 155));
    EXPECT_EQ(colour(4), QColor(206, 255, 206)) << "the down payment's collection";
}

// Both editors are recorded in place of the real ones, so the test can look at what the statement
// hands over. The double click must find the document behind the row; the button must start a new
// slip that already knows the account.
TEST_F(StatementWindowTest, aDoubleClickOpensTheDocumentAndASlipButtonStartsASlipForTheAccount) {
    recordEditor("Tsatisfaturasi");
    recordEditor("TTahsilatGirisi");
    account(kStatementWindowAccount, "ALFA");
    ledger(kStatementWindowAccount, QDate(2025, 3, 15), "20", 100, true, {{"BELGENO", "501"}, {"FISNO", 8}});
    insert("stkfis",
           {{"SIRKOD", company()}, {"FISTUR", 20}, {"FISNO", 8}, {"FIRKOD", kStatementWindowAccount}});
    open();
    listFor(kStatementWindowAccount, QDate(2025, 3, 1), QDate(2025, 3, 31));
    zitra::testing::doubleClickCell(grid(), 1);
    ASSERT_EQ(opened, QStringList{"Tsatisfaturasi"});
    // any_cast throws when the request holds another type, so this line also checks that the
    // statement sends a DocumentOpenRequest. FISNO comes out as 8, and the document number, stored
    // as the text "501", as the number 501.
    const auto invoice = std::any_cast<session::DocumentOpenRequest>(requests.back());
    EXPECT_EQ(invoice.FISNO, 8);
    EXPECT_EQ(invoice.FATNO, 501);
    zitra::testing::doubleClickCell(grid(), 0);
    EXPECT_EQ(opened.size(), 1) << "the opening row opens nothing";

    EXPECT_FALSE(widget<QPushButton>(window, "FirmaCek")->isEnabled()) << "no cheque slip in this program";
    click(window, "Tahsilat");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.back(), "TTahsilatGirisi");
    // The slip button sends another type than the double click does: a PaymentHandOff with the
    // slip type 22, the account's code and its name. OpenExisting must be false, or the editor
    // would be asked for a slip that is already there.
    const auto handed = std::any_cast<session::PaymentHandOff>(requests.back());
    EXPECT_EQ(handed.slip.FISTUR, 22);
    EXPECT_FALSE(handed.slip.OpenExisting);
    EXPECT_EQ(handed.FIRKOD, kStatementWindowAccount);
    EXPECT_EQ(handed.FIRADI, "ALFA");
}

// Two options give four templates: "detay" or "genel" by the detail option, with a "d" at the end
// when dvztur1 is chosen. The window starts on general, so choosing dvztur1 alone asks for
// "geneld"; dvztur0 with detail asks for "detay".
TEST_F(StatementWindowTest, printingChoosesTheTemplateByTheTwoOptions) {
    account(kStatementWindowAccount, "ALFA");
    ledger(kStatementWindowAccount, QDate(2025, 3, 15), "20", 100, true);
    open();
    listFor(kStatementWindowAccount, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // Without the templates delivered the message names the one asked for, and the window stays usable.
    click(widget<QRadioButton>(window, "dvztur1"));
    click(window, "yazdir");
    ASSERT_EQ(run.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().front().contains("carihesapekstresigeneld.prt"))
        << run.prompter.messageTexts().front().toStdString();
    deliver({"WRAPOR/carihesapekstresidetay.prt", "WRAPOR/carihesapekstresigenel.prt",
             "WRAPOR/carihesapekstresidetayd.prt", "WRAPOR/carihesapekstresigeneld.prt"});
    run.prompter.clearRecorded();
    click(widget<QRadioButton>(window, "dvztur0"));
    click(widget<QRadioButton>(window, "Detaylimi0"));
    click(window, "yazdir");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(" ").toStdString();
    // The print click returns nothing, so the preview is looked for among the application's
    // top-level windows. No message and a preview found together mean that the template was
    // loaded.
    report::ReportPreview* preview = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<report::ReportPreview*>(top))
            preview = found;
    ASSERT_TRUE(preview);
}

// The detailed print gives a document line's name, quantity, price and amount a box each, so none pushes
// another out of its room (the painter keeps the texts of boxes that touch apart).
TEST_F(StatementWindowTest, theDetailedPrintShowsEachLinesNameQuantityPriceAndAmountInBoxesOfTheirOwn) {
    // The document's 150 differs from its line's 125,50 on purpose: the line's amount can then be
    // told from the document's in the print. The line itself adds up, 50 x 2.51 = 125.50, and its
    // price is printed with three decimals as "2,510".
    account(kStatementWindowAccount, "ALFA");
    ledger(kStatementWindowAccount, QDate(2025, 3, 15), "20", 150, true, {{"FISNO", 4}});
    insert("stkdet", {{"SIRKOD", company()},
                      {"FISTUR", 20},
                      {"FISNO", 4},
                      {"SIRA", 1},
                      {"FIRKOD", kStatementWindowAccount},
                      {"FISTAR", QDate(2025, 3, 15)},
                      {"MALKODU", "P1"},
                      {"MALADI", "PORTAKAL ŞEKERLİ ÇUVAL 500"},
                      {"MIKTAR", 50},
                      {"FIYATI", 2.51},
                      {"TUTAR", 125.5},
                      {"TOPLAMSATIRTUTARI", 125.5}});
    deliver({"WRAPOR/carihesapekstresidetay.prt", "WRAPOR/carihesapekstresidetayd.prt"});
    open();
    listFor(kStatementWindowAccount, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // The two currency options use different templates, "detay" and "detayd", so the layout is
    // checked in each.
    for (const char* currency : {"dvztur0", "dvztur1"}) {
        SCOPED_TRACE(currency);
        click(widget<QRadioButton>(window, "Detaylimi0"));
        click(widget<QRadioButton>(window, currency));
        click(window, "yazdir");
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(" ").toStdString();
        // Keyed by text, so when a text is placed twice the later box replaces the earlier one.
        std::map<QString, QRectF> boxes;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<report::ReportPreview*>(top)) {
                for (const report::PreparedPage& page : preview->prepared().pages)
                    for (const report::PlacedObject& object : page.objects) boxes[object.text] = object.rect;
                // The preview is removed before the next round, or the next search would find it
                // again and mix the boxes of two templates. topLevelWidgets() returns a list of
                // its own, so deleting a window does not disturb the walk.
                preview->close();
                delete preview;
            }
        const QStringList parts{"PORTAKAL ŞEKERLİ ÇUVAL 500", "50", "2,510", "125,50"};
        // Must stop the test here: operator[] on the map below would quietly add an empty
        // rectangle for a text that was not printed, and the comparison would be made on that.
        for (const QString& part : parts) ASSERT_TRUE(boxes.count(part)) << part.toStdString();
        for (qsizetype i = 1; i < parts.size(); ++i) {
            // Walks the parts in pairs from left to right. Each box may touch the next but not
            // reach into it; the 1e-6 allows for rounding where two edges meet.
            const QRectF left = boxes[parts[i - 1]], right = boxes[parts[i]];
            EXPECT_LE(left.right(), right.left() + 1e-6) << parts[i].toStdString();  // side by side
            EXPECT_DOUBLE_EQ(left.top(), right.top()) << "on one line";
        }
    }
}

// The account card's "Ekstre" hands its account over; the user lists from the dates.
TEST_F(StatementWindowTest, theAccountCardOpensTheStatementOfItsAccount) {
    // The card is given the code and the mode, and no name. The statement it opens must still show
    // the code, the name and the contact person.
    account(kStatementWindowAccount, "ALFA GIDA", {{"YETKILI", "AYŞE"}});
    ledger(kStatementWindowAccount, kToday, "20", 40, true);
    QWidget* card =
        run.context.forms().open(QString::fromLatin1(accounts::kAccountCardClass),
                                 QVariantMap{{"FIRKOD", kStatementWindowAccount}, {"mode", "change"}});
    ASSERT_TRUE(card);
    card->show();
    click(card, "Ekstre");
    // The card opens the statement itself, so the window is fetched from the forms instead of
    // through open(). Setting the member lets grid() work on it.
    window = run.context.forms().latest(QString::fromLatin1(accounts::kStatementClass));
    ASSERT_TRUE(window);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit3")->text(), "120");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit4")->text(), "ALFA GIDA");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit5")->text(), "AYŞE");
    // The dates are left as the window set them. The entry is dated kToday, the end of that range,
    // so its row also shows that the end date is included.
    pressKey(widget<zitra::ui::DateBox>(window, "DateTimePicker2"), Qt::Key_Return);
    const auto rows = shownRows(grid());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].at(7), "40,00");
}

// The tabs beside the statement: the customer notes list afresh when shown; the item totals come with the
// listing.
TEST_F(StatementWindowTest, theSideTabsListTheAccountsPapersAndItemTotals) {
    // The two side lists are filled at different moments: the item totals by the listing, the
    // notes when their tab is shown. The order of the steps below depends on that.
    account(kStatementWindowAccount, "ALFA");
    ledger(kStatementWindowAccount, QDate(2025, 3, 15), "10", 100, false, {{"FISNO", 4}});
    insert("stkdet", {{"SIRKOD", company()},
                      {"FISTUR", 10},
                      {"FISNO", 4},
                      {"SIRA", 1},
                      {"FIRKOD", kStatementWindowAccount},
                      {"FISTAR", QDate(2025, 3, 15)},
                      {"MALKODU", "P1"},
                      {"MALADI", "PORTAKAL"},
                      {"MIKTAR", 50},
                      {"TOPLAMSATIRTUTARI", 100}});
    open();
    listFor(kStatementWindowAccount, QDate(2025, 3, 1), QDate(2025, 3, 31));
    const auto purchases = shownRows(widget<QTableView>(window, "ALISTOPLAM"));
    ASSERT_EQ(purchases.size(), 1);
    EXPECT_EQ(purchases[0].at(1), "PORTAKAL");
    // The average is the amount over the quantity: 100 / 50 = 2,00.
    EXPECT_EQ(purchases[0].at(9), "2,00") << "the average price";
    // Entered after the listing on purpose; a list filled along with the statement would miss it.
    // Its due date, 1 May, lies beyond the listed end of 31 March, and the note is shown all the
    // same.
    insert("senetdetay", {{"SIRKOD", company()},
                          {"FISTUR", 29},
                          {"FISNO", 1},
                          {"SIRA", 1},
                          {"SENETNO", "S-1"},
                          {"FIRKOD", kStatementWindowAccount},
                          {"TUTAR", 75},
                          {"TIP", "B"},
                          {"VADETARIHI", QDate(2025, 5, 1)}});
    auto* tabs = widget<QTabWidget>(window, "sayfalar");
    // A tab widget reports a change only when the index really changes, so this relies on another
    // tab being the current one until now.
    tabs->setCurrentIndex(1);
    const auto notes = shownRows(widget<QTableView>(window, "MSENET"));
    ASSERT_EQ(notes.size(), 1) << "a note entered after the listing shows when its tab is shown";
    EXPECT_EQ(notes[0].at(1), "S-1");
    EXPECT_EQ(notes[0].at(6), "75,00");
}

// The running balance in the currency print has to be kept for each currency apart. The first
// account mixes TL and USD and must show no sum across them; the second has TL alone and keeps its
// footer.
TEST_F(StatementWindowTest, theCurrencyPrintRunsEachCurrencysBalanceAndSumsNoTwoCurrencies) {
    deliver({"WRAPOR/carihesapekstresigeneld.prt"});
    // The texts of the currency print's pages, in the order they were placed.
    const auto printed = [this](double code) {
        // Both options are clicked on each call, so the result does not depend on what an earlier
        // call left chosen.
        listFor(code, QDate(2025, 3, 1), QDate(2025, 3, 31));
        click(widget<QRadioButton>(window, "Detaylimi1"));
        click(widget<QRadioButton>(window, "dvztur1"));
        click(window, "yazdir");
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(" ").toStdString();
        QStringList texts;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<report::ReportPreview*>(top)) {
                for (const report::PreparedPage& page : preview->prepared().pages)
                    for (const report::PlacedObject& object : page.objects) texts << object.text;
                // Without this the second call would also collect the texts of the first account's
                // preview.
                preview->close();
                delete preview;
            }
        return texts;
    };
    // The running currency balance of each row: the text before the row's currency (the opening row's
    // first; the per-currency summary's state before its currency's name last).
    const auto balances = [](const QStringList& texts) {
        QStringList shown;
        // Starts at 1 because each match reads the text before it. The match is on the whole text,
        // so "TL TOPLAM" is not taken for a currency.
        for (qsizetype i = 1; i < texts.size(); ++i)
            if (texts[i] == "TL" || texts[i] == "USD")
                shown << texts[i - 1] + "/" + texts[i];
        return shown;
    };
    account(kStatementWindowAccount, "ALFA");
    // The TL balance runs 1000, 1000 + 200 = 1200, 1200 - 850 = 350. The USD entry then starts
    // from nothing at 1,50 and leaves the 350 alone.
    ledger(kStatementWindowAccount, QDate(2025, 3, 3), "20", 1000, true);
    ledger(kStatementWindowAccount, QDate(2025, 3, 4), "20", 200, true);
    ledger(kStatementWindowAccount, QDate(2025, 3, 5), "22", 850, false);
    ledger(kStatementWindowAccount, QDate(2025, 3, 6), "20", 50, true,
           {{"DOVIZTUTAR", 1.5}, {"DOVIZBORC", 1.5}, {"DOVIZTURU", "USD"}});
    open();
    QStringList texts = printed(kStatementWindowAccount);
    EXPECT_EQ(balances(texts),
              (QStringList{"0,00/TL", "1.000,00/TL", "1.200,00/TL", "350,00/TL", "1,50/USD", "B/USD"}));
    // These are what adding the currencies together would give: 1200 + 1.50 as a debit sum and 350
    // + 1.50 as a balance.
    EXPECT_FALSE(texts.contains("1.201,50"));
    EXPECT_FALSE(texts.contains("351,50"));
    // The per-currency summary is the total.
    EXPECT_TRUE(texts.contains("TL TOPLAM"));
    // The summary's debit is in TL and includes the USD entry's 50: 1000 + 200 + 50 = 1250.
    // Finding it once shows that no footer repeats it under mixed currencies.
    EXPECT_EQ(texts.count("1.250,00"), 1);

    // A statement of one currency keeps its footer sums.
    account(130, "BETA");
    // The balance runs 1000, 700, 900, and the closing 900,00 is printed once more after the rows.
    // The debit sum, 1000 + 200 = 1200, is equal to none of these balances, so counting that text
    // counts sums and not rows.
    ledger(130, QDate(2025, 3, 3), "20", 1000, true);
    ledger(130, QDate(2025, 3, 4), "22", 300, false);
    ledger(130, QDate(2025, 3, 5), "20", 200, true);
    texts = printed(130);
    EXPECT_EQ(balances(texts),
              (QStringList{"0,00/TL", "1.000,00/TL", "700,00/TL", "900,00/TL", "900,00/TL"}));
    EXPECT_EQ(texts.count("1.200,00"), 2);  // the footer's and the summary's debit sum
}

// F5 "Excele Aktar": the file holds each figure as a number under the grid's mask, each date as a date and
// each text as text, so the spreadsheet adds up what the screen adds up.
TEST_F(StatementWindowTest, theExportHoldsFiguresAndDatesTheSpreadsheetCanAddUp) {
    account(kStatementWindowAccount, "ALFA");
    // The leading zero in "0501" is the point of this number: written as a figure it would come
    // back as 501.
    ledger(kStatementWindowAccount, QDate(2025, 3, 3), "20", 1000, true,
           {{"BELGENO", "0501"}, {"VADETARIHI", QDate(2025, 4, 2)}});
    ledger(kStatementWindowAccount, QDate(2025, 3, 4), "20", 200.5, true);
    ledger(kStatementWindowAccount, QDate(2025, 3, 5), "22", 850, false);
    open();
    listFor(kStatementWindowAccount, QDate(2025, 3, 1), QDate(2025, 3, 31));
    const auto rows = shownRows(grid());
    ASSERT_GE(rows.size(), 3);
    const QString file = home.filePath("ekstre.xlsx");
    // Queued before F5, because the save dialog takes its answer from here while the key press is
    // being handled.
    run.fileDialogs.queueSaveName(file);
    pressKey(grid(), Qt::Key_F5);
    ASSERT_EQ(run.prompter.messageTexts(), QStringList{"Excell Formatında Kayıt Tamamlandı"});

    using namespace zitra::exporting::testing;
    const Sheet sheet = readFirstSheet(file);
    const auto dates = cellsUnder(sheet, "Tarih");
    ASSERT_EQ(dates.size(), rows.size());
    const auto due = cellsUnder(sheet, "Vade Tarihi");
    const auto documents = cellsUnder(sheet, "Belge No");
    const auto kinds = cellsUnder(sheet, "İşlem Türü");
    EXPECT_EQ(cellsUnder(sheet, "ISARET").size(), rows.size()) << "the row kind stays in the file";
    double debit = 0, credit = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(rows[r].join('|').toStdString());
        // A row without a date on the screen has nothing to compare, so it is passed over.
        if (!rows[r].at(0).isEmpty()) {
            EXPECT_FALSE(dates[r].isText);
            EXPECT_EQ(dates[r].numberFormat, "dd.mm.yyyy");
            // A spreadsheet stores a date as a count of days, which for modern dates runs from 30
            // December 1899: 3 March 2025 is 45719. Counting back from the number must give the
            // date the grid shows.
            EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(numberOf(dates[r]))).toString("dd.MM.yyyy"),
                      rows[r].at(0));
        }
        EXPECT_TRUE(kinds[r].isText);
        EXPECT_EQ(kinds[r].value, rows[r].at(3));
        for (const char* caption : {"Borç", "Alacak", "Bakiye"}) {
            const SheetCell cell = cellsUnder(sheet, caption).value(r);
            // An amount the row does not have is left as an empty cell, which has no type or
            // format to check.
            if (cell.value.isEmpty())
                continue;
            EXPECT_FALSE(cell.isText) << caption;
            EXPECT_EQ(cell.numberFormat, "#,##0.00") << caption;
        }
        debit += numberOf(cellsUnder(sheet, "Borç").value(r));
        credit += numberOf(cellsUnder(sheet, "Alacak").value(r));
    }
    qsizetype invoice = -1;
    // The invoice is found by its document number in the grid and not by a fixed row, since the
    // opening row stands among the rows too.
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (rows[r].at(1) == "0501")
            invoice = r;
    ASSERT_GE(invoice, 0);
    EXPECT_EQ(documents.value(invoice).value, "0501") << "a document number keeps its zero: it is text";
    EXPECT_TRUE(documents.value(invoice).isText);
    EXPECT_EQ(due.value(invoice).numberFormat, "dd.mm.yyyy");
    const auto totals = shownRows(widget<QTableView>(window, "dovlist"));
    ASSERT_EQ(totals.size(), 1);
    // Sums the file and compares it as masked text with the window's totals, so tiny
    // floating-point differences do not matter: 1000 + 200.5 gives "1.200,50" and the credit
    // "850,00". The fixture's own format() does not get in the way, because a name before "::" is
    // not looked up among functions.
    EXPECT_EQ(format::formatMask(debit, format::kAmountMask), totals[0].at(1));
    EXPECT_EQ(format::formatMask(credit, format::kAmountMask), totals[0].at(2));
    // The balance in the file's last row is the closing one, 1200.50 - 850 = 350,50, and must read
    // the same as the grid's last row.
    EXPECT_EQ(format::formatMask(numberOf(cellsUnder(sheet, "Bakiye").last()), format::kAmountMask),
              rows.last().at(7));
}

}  // namespace
}  // namespace zitra::account_reports::test
