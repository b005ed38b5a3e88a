// "ARAÇ SERVİS KART BİLGİLERİ" driven as the user does.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include "browse/browser_widget.h"
#include "report/preview_window.h"
#include "report_designer/report_designer.h"
#include "testing/program_home.h"
#include "vehicle-service/customer_card_form.h"
#include "vehicle-service/service_browser.h"
#include "vehicle-service/service_card_form.h"
#include "vehicle_test_support.h"

namespace zitra::vehicle_service::test {
namespace {

// Drives the service browser, where a customer list with a search box decides which work orders
// the second grid shows, and where buttons open cards, print forms and start template designers.
// The fixture stores two customers, ALFA without work orders and BETA with work order 5, and the
// tests build on that difference. A typed search is applied after a delay, so tests call
// runPendingSearch and then let events run before reading the grids. Cards open as separate
// top-level windows and are found by object name, while previews and designers are children of the
// browser.
class ServiceBrowserTest : public VehicleWindowTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, since the inserts below rely on its database and company.
        VehicleWindowTest::SetUp();
        // Only ALFA has tax data, which lets a later test prove that it is not copied into a work
        // order. Plates, engine and chassis numbers start differently, so each search criterion
        // can be told apart.
        db.exec(
            "INSERT INTO musterikarti (SIRKOD, IDNO, FIRMAADI, PLAKA, MOTORNO, SASINO, VERGIDAIRESI, "
            "VERGINUMARASI) VALUES (?, 1, 'ALFA', '07 AB 123', 'MA1', 'SA1', 'KALEKAPI', '123'), "
            "(?, 2, 'BETA', '07 CD 456', 'MB2', 'SB2', NULL, NULL)",
            {company(), company()});
        // MUSTERIIDNO 2 ties the work order to BETA. Its number 5 makes 6 the next free one.
        db.exec(
            "INSERT INTO serviskarti (SIRKOD, IDNO, MUSTERIIDNO, PLAKA, SK_KM) VALUES (?, 5, 2, '07 CD 456', "
            "'1500')",
            {company()});
    }
    ServiceBrowser* browser() { return static_cast<ServiceBrowser*>(open(kServiceBrowserClass)); }
    QStringList shownWorkOrders(ServiceBrowser* window) {
        // Column 1 of the service grid holds the work order's number.
        return zitra::testing::shownColumn(window->serviceGrid(), 1);
    }
    // Walks the visible top-level windows of that object name and keeps the last one of type T, or
    // returns nullptr. Where two cards of one kind are open, a test has to exclude the known one
    // itself.
    template <typename T>
    T* newestWindow(const char* objectName) {
        T* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // qobject_cast confirms the type before the cast; a window of the right name but
            // another type leaves the earlier find in place.
            if (top->objectName() == QLatin1String(objectName) && top->isVisible())
                found = qobject_cast<T*>(top) ? static_cast<T*>(top) : found;
        }
        return found;
    }
    int visibleWindows(const char* objectName) {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            n += top->objectName() == QLatin1String(objectName) && top->isVisible();
        return n;
    }
};

TEST_F(ServiceBrowserTest, theServiceGridFollowsTheCustomerTheSearchFindsAndDuzeltOpensItsWorkOrder) {
    ServiceBrowser* window = browser();
    EXPECT_EQ(zitra::testing::shownColumn(window->customers()->grid(), 0), (QStringList{"ALFA", "BETA"}));
    // Emits the grid's clicked signal directly, as a mouse click on the first row would.
    window->customers()->grid()->clicked(window->customers()->grid()->model()->index(0, 0));
    // ALFA becomes the current customer and has no work orders, so the service grid must be empty.
    window->customers()->setCurrentIndex(0);
    EXPECT_TRUE(shownWorkOrders(window).isEmpty());
    // Criterion 1 searches the plate: "07 C" fits BETA's "07 CD 456" but not ALFA's "07 AB 123".
    widget<QComboBox>(window, "kr")->setCurrentIndex(1);
    typeText(window->customers()->searchEdit(), "07 C");
    // Runs the delayed search now instead of waiting for its timer; the events processed next let
    // the service grid follow the new customer.
    window->customers()->runPendingSearch();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->customers()->currentRow());
    EXPECT_EQ(window->customers()->currentRow()->value("FIRMAADI").toString(), "BETA");
    EXPECT_EQ(shownWorkOrders(window), QStringList{"5"});
    click(window, "duzelt");
    auto* card = newestWindow<QWidget>(kServiceCardClass);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(edit(card, "IDNO")->text(), "5");
    EXPECT_EQ(edit(card, "SK_KM")->text(), "1500");
}

// The search stands in the top panel, above the customer list, with room for the text it is given at
// 1024x768; it opens with no criterion chosen, and typing then moves nothing.
TEST_F(ServiceBrowserTest, theSearchInTheTopPanelHasRoomForItsTextAndOpensWithNoCriterion) {
    ServiceBrowser* window = browser();
    // A maximised window would not keep the size set next.
    window->showNormal();
    window->resize(1024, 768);
    QCoreApplication::processEvents();
    // If the layout needed more than 1024 pixels, the window could not really be shown at that
    // width.
    EXPECT_LE(window->minimumSizeHint().width(), 1024);
    QLineEdit* search = window->customers()->searchEdit();
    EXPECT_GE(search->width(), search->sizeHint().width());
    QTableView* customers = window->customers()->grid();
    // Both points are mapped to the window's coordinates, so the bottom of the search box can be
    // compared with the top of the list.
    EXPECT_LT(search->mapTo(window, QPoint(0, search->height())).y(), customers->mapTo(window, QPoint()).y());

    EXPECT_EQ(widget<QComboBox>(window, "kr")->currentIndex(), -1);
    window->customers()->setCurrentIndex(0);
    typeText(search, "BETA");
    window->customers()->runPendingSearch();
    QCoreApplication::processEvents();
    // BETA stands in row 1, so a search by name would have moved the current row away from 0.
    EXPECT_EQ(window->customers()->currentIndex(), 0);
    EXPECT_EQ(zitra::testing::shownColumn(customers, 0), (QStringList{"ALFA", "BETA"}));
}

TEST_F(ServiceBrowserTest, ekleStartsAWorkOrderOfTheCurrentCustomerWithoutItsTaxDataOrMadeUpDates) {
    ServiceBrowser* window = browser();
    window->customers()->setCurrentIndex(0);
    click(window, "ekle");
    auto* card = newestWindow<QWidget>(kServiceCardClass);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(edit(card, "FIRMAADI")->text(), "ALFA");
    // The card proposes the number after work order 5.
    EXPECT_EQ(edit(card, "IDNO")->text(), "6");
    // ALFA's stored row does have a tax office and number, so empty fields show that the copy
    // leaves them out.
    EXPECT_TRUE(edit(card, "VERGIDAIRESI")->text().isEmpty());
    EXPECT_TRUE(edit(card, "VERGINUMARASI")->text().isEmpty());
    typeText(edit(card, "SK_KM"), "10");
    click(card, "Kaydet");
    EXPECT_EQ(value("SELECT MUSTERIIDNO FROM serviskarti WHERE IDNO = 6").toDouble(), 1);
    // ALFA has no KASKO date; the new row must hold NULL and not today's date or another default.
    EXPECT_TRUE(value("SELECT KASKO FROM serviskarti WHERE IDNO = 6").isNull());
    EXPECT_TRUE(value("SELECT VERGIDAIRESI FROM serviskarti WHERE IDNO = 6").isNull());
}

TEST_F(ServiceBrowserTest, nothingToEditSaysSoAndOpensNothing) {
    // Work order 5 stays in its table, but without a current customer there is none to list or
    // edit.
    db.exec("DELETE FROM musterikarti");
    ServiceBrowser* window = browser();
    click(window, "kayitDuzelt");
    click(window, "duzelt");
    // One message for each button, the customer's and the work order's.
    EXPECT_EQ(run.prompter.messageTexts(), (QStringList{"Düzeltilecek Bilgi Yok", "Düzeltilecek Bilgi Yok"}));
    EXPECT_EQ(visibleWindows(kCustomerCardClass) + visibleWindows(kServiceCardClass), 0);
}

TEST_F(ServiceBrowserTest, aCustomerSavedInACardShowsWhenTheBrowserIsActiveAgain) {
    ServiceBrowser* window = browser();
    // BETA is made current so that the refresh can be seen to keep the chosen customer.
    window->customers()->setCurrentIndex(1);
    click(window, "kayitEkle");
    auto* card = newestWindow<QWidget>(kCustomerCardClass);
    ASSERT_NE(card, nullptr);
    typeText(edit(card, "FIRMAADI"), "GAMA");
    click(card, "Kaydet");
    EXPECT_EQ(value("SELECT IDNO FROM musterikarti WHERE FIRMAADI = 'GAMA'").toDouble(), 3);
    // The list is reloaded when the browser becomes active, so the card has to take the activation
    // first; otherwise activating the browser would change nothing.
    card->activateWindow();
    (void)QTest::qWaitForWindowActive(card);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    EXPECT_EQ(zitra::testing::shownColumn(window->customers()->grid(), 0),
              (QStringList{"ALFA", "BETA", "GAMA"}));
    // The reload must not jump to the first row or lose the work orders of the current customer.
    EXPECT_EQ(window->customers()->currentRow()->value("FIRMAADI").toString(), "BETA");
    EXPECT_EQ(shownWorkOrders(window), QStringList{"5"});

    // "KAYIT DÜZELT" opens the current customer in a card.
    click(window, "kayitDuzelt");
    // The card that saved GAMA is still open under the same object name, so the search skips it
    // and takes the other one.
    QWidget* edited = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(kCustomerCardClass) && top != card)
            edited = top;
    }
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edit(edited, "FIRMAADI")->text(), "BETA");
}

// An emptied box lists the customers without a plate or chassis number too; the exact searches take the
// letters as typed.
TEST_F(ServiceBrowserTest, anEmptiedBoxListsEveryCustomerAndTheExactSearchesKeepTheCaseTyped) {
    // DELTA has NULL and MAVİ OTEL has empty strings, the two ways a plate can be absent. In SQL,
    // NULL LIKE '%' is not true, so DELTA would drop out if an emptied box still filtered by
    // prefix.
    db.exec(
        "INSERT INTO musterikarti (SIRKOD, IDNO, FIRMAADI, PLAKA, SASINO) VALUES (?, 3, 'DELTA', NULL, "
        "NULL), "
        "(?, 4, 'MAVİ OTEL', '', ''), (?, 6, 'GAMA', '07 EF 789', 'S9')",
        {company(), company(), company()});
    ServiceBrowser* window = browser();
    browse::BrowserWidget* customers = window->customers();
    // Names are sorted here, so the comparison does not depend on the order in which the grid
    // lists them.
    const auto shownNames = [&] {
        customers->runPendingSearch();
        QCoreApplication::processEvents();
        QStringList names = zitra::testing::shownColumn(customers->grid(), 0);
        names.sort();
        return names;
    };
    const QStringList everyone{"ALFA", "BETA", "DELTA", "GAMA", "MAVİ OTEL"};
    // The criteria for plate, engine number and chassis number; 0 is the name.
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        widget<QComboBox>(window, "kr")->setCurrentIndex(kind);
        // A character is typed and erased, so the box is emptied after a search instead of never
        // having been filled.
        typeText(customers->searchEdit(), "0");
        pressKey(customers->searchEdit(), Qt::Key_Backspace);
        EXPECT_EQ(shownNames(), everyone);
    }
    // "Şasi No'ya Göre": a small "s" stays small and finds none; a capital finds the chassis numbers.
    typeText(customers->searchEdit(), "s");
    EXPECT_EQ(customers->searchEdit()->text(), "s");
    EXPECT_TRUE(shownNames().isEmpty());
    pressKey(customers->searchEdit(), Qt::Key_Backspace);
    typeText(customers->searchEdit(), "S9");
    EXPECT_EQ(shownNames(), QStringList{"GAMA"});
}

TEST_F(ServiceBrowserTest, eachFormPrintsThroughItsDeliveredTemplateAndItsDesignerFindsEveryField) {
    QTemporaryDir home;
    // Templates are read from a temporary home, so one can be deleted below without touching the
    // delivered files.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    // QFile::copy creates no folders, so WRAPOR has to exist before the templates are copied.
    QDir(home.path()).mkpath("WRAPOR");
    for (const char* file : {"musterikabul.prt", "isemriformu.prt", "ekspertiz.prt"})
        ASSERT_TRUE(QFile::copy(
            QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(QStringLiteral("share/WRAPOR/") + file),
            home.filePath(QStringLiteral("WRAPOR/") + file)));
    ServiceBrowser* window = browser();
    // BETA is chosen because the work order form needs a work order with a KM to print.
    window->customers()->setCurrentIndex(1);
    for (const char* button : {"musteriKabulYazdir", "isEmriYazdir", "ekspertizYazdir"}) {
        SCOPED_TRACE(button);
        click(window, button);
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(" ").toStdString();
        auto* preview = window->findChild<report::ReportPreview*>();
        ASSERT_NE(preview, nullptr);
        EXPECT_FALSE(preview->isModal());
        EXPECT_GE(preview->pageCount(), 1);
        if (QLatin1String(button) == QLatin1String("isEmriYazdir")) {
            const QStringList page = preview->prepared().texts(0);
            EXPECT_TRUE(page.contains("1500")) << "the work order's KM beside its plate";
            EXPECT_TRUE(page.contains("07 CD 456"));
        }
        // Deleted on each round, so that findChild cannot return the preview of the previous
        // button.
        delete preview;
    }
    // Printing only reads: no work order may have been added.
    EXPECT_EQ(count("serviskarti"), 1);
    // Each action of the browser opens a designer. Its missingNames must be empty, which means
    // that the names its template uses were found among the browser's data.
    for (QAction* action : window->actions()) {
        SCOPED_TRACE(action->text().toStdString());
        action->trigger();
        auto* designer = window->findChild<report_designer::ReportDesigner*>();
        ASSERT_NE(designer, nullptr);
        EXPECT_TRUE(designer->missingNames().isEmpty()) << designer->missingNames().join(", ").toStdString();
        delete designer;
    }

    // A missing template: the engine's file message and no preview.
    QFile::remove(home.filePath("WRAPOR/ekspertiz.prt"));
    click(window, "ekspertizYazdir");
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{QStringLiteral("\"WRAPOR/ekspertiz.prt\" dosyası açılamadı.")});
    EXPECT_EQ(window->findChild<report::ReportPreview*>(), nullptr);
    // The environment variable outlives this test while the temporary folder does not, so the
    // program home is put back for the tests that follow.
    zitra::testing::restoreProgramHome();
}

}  // namespace
}  // namespace zitra::vehicle_service::test

namespace zitra::vehicle_service::test {
namespace {

TEST_F(ServiceBrowserTest, aCardClosedBesideTheBrowserLeavesItWorking) {
    ServiceBrowser* window = browser();
    click(window, "kayitEkle");
    // Turns null when the card is destroyed, which is what the test waits for.
    QPointer<QWidget> card = newestWindow<QWidget>(kCustomerCardClass);
    ASSERT_TRUE(card);
    card->activateWindow();
    (void)QTest::qWaitForWindowActive(card);
    pressKey(edit(card, "FIRMAADI"), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(card.isNull());
    // The activation makes the browser reload after the card is gone, so a leftover use of the
    // destroyed window would show up here.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    EXPECT_EQ(zitra::testing::shownColumn(window->customers()->grid(), 0), (QStringList{"ALFA", "BETA"}));
}

}  // namespace
}  // namespace zitra::vehicle_service::test

namespace zitra::vehicle_service::test {
namespace {

// One search and the names it must leave in the list. The name field becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct SearchCase {
    const char* name;
    int criterion;  // -1: none chosen
    const char* typed;
    QStringList listed;
};

class BrowserSearch : public ServiceBrowserTest, public ::testing::WithParamInterface<SearchCase> {};

// An empty expected list means that nothing fits. With engine numbers chosen, "SB" finds none
// although BETA's chassis number is SB2, and "CD" finds none because it stands in the middle of a
// plate.
TEST_P(BrowserSearch, findsByTheChosenColumnOnly) {
    const SearchCase& c = GetParam();
    ServiceBrowser* window = browser();
    widget<QComboBox>(window, "kr")->setCurrentIndex(c.criterion);
    typeText(window->customers()->searchEdit(), QString::fromUtf8(c.typed));
    window->customers()->runPendingSearch();
    QCoreApplication::processEvents();
    EXPECT_EQ(zitra::testing::shownColumn(window->customers()->grid(), 0), c.listed);
    // A search without a result is no error and raises no message.
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

// By name, "beta" finds BETA, while the plate search is strict about case and "07 c" finds
// nothing. "07%" would match both plates if the percent sign acted as a wildcard, so an empty list
// shows that it is taken literally.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserSearch,
    ::testing::Values(
        SearchCase{"noCriterionSearchesNothing", -1, "BETA", {"ALFA", "BETA"}},
        SearchCase{"nameByTheListRule", 0, "beta", {"BETA"}}, SearchCase{"platePrefix", 1, "07 C", {"BETA"}},
        SearchCase{"plateLettersMatchInCase", 1, "07 c", {}},
        SearchCase{"plateFromItsBeginningOnly", 1, "CD", {}},
        SearchCase{"engineOnlyItsColumn", 2, "MB", {"BETA"}}, SearchCase{"engineNotTheChassis", 2, "SB", {}},
        SearchCase{"chassisPrefix", 3, "SA", {"ALFA"}}, SearchCase{"aWildcardIsALetter", 1, "07%", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zitra::vehicle_service::test

namespace zitra::vehicle_service::test {
namespace {

// The desk may keep thousands of customers: a keystroke of the search moves the list at once.
TEST_F(ServiceBrowserTest, aSearchOverTwentyThousandCustomersAnswersAKeystrokeQuickly) {
    // seq_1_to_20000 is MariaDB's built-in sequence table. Adding 10 gives the numbers 11 to
    // 20010, clear of customers 1 and 2 from the set-up.
    db.exec(
        "INSERT INTO musterikarti (SIRKOD, IDNO, FIRMAADI, PLAKA) SELECT ?, seq + 10, "
        "CONCAT('MUSTERI ', seq), CONCAT('34 X ', seq) FROM seq_1_to_20000",
        {company()});
    ServiceBrowser* window = browser();
    for (int criterion : {0, 1}) {
        SCOPED_TRACE(criterion);
        widget<QComboBox>(window, "kr")->setCurrentIndex(criterion);
        // Clears the previous round's text before the clock starts, so neither the clearing nor
        // the old letters count in the measurement.
        window->customers()->searchEdit()->clear();
        QElapsedTimer timer;
        timer.start();
        typeText(window->customers()->searchEdit(), criterion == 0 ? "MUSTERI 1999" : "34 X 1999");
        // Run inside the timed stretch, so the search itself is measured along with the typing.
        window->customers()->runPendingSearch();
        ASSERT_TRUE(window->customers()->currentRow());
        // 50 ms for each of the 12 characters of "MUSTERI 1999", 600 ms in all. The shorter plate
        // text, 9 characters, gets the same limit.
        EXPECT_LT(timer.elapsed(), 50 * 12) << "twelve keystrokes";
        // Several rows begin with the typed text, such as 1999 and 19990 to 19999, so any of them
        // is accepted.
        EXPECT_TRUE(window->customers()->currentRow()->value("FIRMAADI").toString().contains("1999"));
    }
}

}  // namespace
}  // namespace zitra::vehicle_service::test
