/*
 * Drives the year-end window through its buttons on a real database and checks the recorded
 * messages, the state of the widgets and the rows written for the new year. The fixture seeds two
 * companies, fills in the server settings and sets the clock. The window reads its companies and
 * remembers the day when it is first shown, so a test arranges its data and settings before
 * open(). The new year's databases are dropped before and after each fixture test, which lets each
 * one choose between no database, one without tables, and a full one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "tools/year-end/tests/year_end_test_support.h"
#include "tools/year-end/year_end_window.h"

namespace zitra::year_end {
namespace {

using test::insertRow;

// The window takes the year from the clock, so a press on 31 December 2931 looks for the database
// Zit2931. Set-up and teardown drop the databases of this year alone; a test that moves the clock
// must still press within it, or what it creates is left behind.
constexpr int kWindowYear = 2931;

class YearEndWindowTest : public ::testing::Test {
  protected:
    // Drops the year first as well, because a run that broke off may have left its database, and
    // the tests that expect none would then fail.
    void SetUp() override {
        test::dropYear(kWindowYear);
        test::clear(db::quoteIdentifier(testing::testDatabaseName()) + ".`sirket`");
        // Company 002 goes in before 001, so the chooser can only show them in code order if its
        // query sorts them.
        insertRow(db::quoteIdentifier(testing::testDatabaseName()) + ".`sirket`",
                  {{"SIRKOD", "002"}, {"ADI", "İkinci Şirket"}});
        insertRow(db::quoteIdentifier(testing::testDatabaseName()) + ".`sirket`",
                  {{"SIRKOD", "001"}, {"ADI", "Birinci Şirket"}});
        // Creating the year builds connection settings of its own from the server settings, so
        // these must name the same server as the connection handed to the context.
        const db::ConnectionSettings server = testing::privateServer();
        ctx_.serverSettings.databasename = testing::testDatabaseName();
        ctx_.serverSettings.username = server.user;
        ctx_.serverSettings.password = server.password;
        ctx_.serverSettings.Host_IP = server.host;
        ctx_.serverSettings.serverport = QString::number(server.port);
        ctx_.context.setDatabase(&testing::testDatabase());
        ctx_.clock.setToday(QDate(kWindowYear, 12, 31));
    }
    void TearDown() override { test::dropYear(kWindowYear); }

    // Showing the window triggers its first showEvent, which fills the chooser and fixes the day
    // of the slips. Rows, settings or a missing connection that should affect those must be in
    // place before this call.
    YearEndWindow& open() {
        window_ = std::make_unique<YearEndWindow>(ctx_.context);
        window_->show();
        // A widget reports keyboard focus only while its window is active, so the focus check on
        // the chooser depends on this wait.
        QApplication::setActiveWindow(window_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }
    QComboBox* chooser() { return testing::widget<QComboBox>(window_.get(), "ComboBox1"); }

    // Declared before the window, which keeps a reference to its context: members are destroyed in
    // reverse order, so the window goes first.
    testing::TestContext ctx_;
    std::unique_ptr<YearEndWindow> window_;
};

TEST_F(YearEndWindowTest, theChooserOffersTheCompaniesAfterItsPrompt) {
    open();
    // The prompt at index 0 plus the two seeded companies.
    ASSERT_EQ(chooser()->count(), 3);
    EXPECT_EQ(chooser()->itemText(0), "Bir Şirket Seçiniz!");
    EXPECT_EQ(chooser()->itemText(1), "Birinci Şirket");
    EXPECT_EQ(chooser()->itemData(1).toString(), "001");
    EXPECT_EQ(chooser()->itemText(2), "İkinci Şirket");
    EXPECT_EQ(chooser()->currentIndex(), 0);
    EXPECT_EQ(window_->windowTitle(), "Dorvantek Devir");
    EXPECT_FALSE(testing::widget<QProgressBar>(window_.get(), "g1")->isVisible());
}

// Needs no window and so no fixture. The names are set for the whole application and stay set for
// the tests that run after this one.
TEST(YearEndProgram, isTitledDorvantekDevirWithTwoBlanks) {
    nameYearEndProgram();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Dorvantek  Devir");
    EXPECT_EQ(QCoreApplication::applicationName(), "DorvaDevir");
}

TEST_F(YearEndWindowTest, everyCarryOverWaitsForTheNewYearsDatabase) {
    open();
    // With a company chosen, the missing database is the only thing left to complain about.
    chooser()->setCurrentIndex(1);
    // The button dxButton2 is left out because it creates the database the others wait for.
    for (const char* button : {"dxButton3", "dxButton1", "dxButton4"}) {
        // The prompter collects messages across clicks; without clearing, the second button would
        // be compared with two texts.
        ctx_.prompter.clearRecorded();
        testing::click(window_.get(), button);
        EXPECT_EQ(
            ctx_.prompter.messageTexts(),
            QStringList{QStringLiteral("%1 Yılı veritabanı oluşturulmamış. Önce yeni yıl için veritabanını "
                                       "yaratınız.")
                            .arg(kWindowYear)})
            << button;
    }
}

// Started while the server was down: the chooser stays empty, and every button says to start the program
// again once the server runs.
TEST_F(YearEndWindowTest, startedWithoutAConnectionEveryButtonSaysToStartAgainOnceTheServerRuns) {
    ctx_.context.setDatabase(nullptr);
    open();
    // Zero and not one: without a database the chooser is left before even the prompt is added.
    EXPECT_EQ(chooser()->count(), 0);
    for (const char* button : {"dxButton2", "dxButton3", "dxButton1", "dxButton4"}) {
        ctx_.prompter.clearRecorded();
        testing::click(window_.get(), button);
        EXPECT_EQ(ctx_.prompter.messageTexts(),
                  QStringList{"Program açılırken veritabanı sunucusuna bağlanılamadı. Sunucu çalışır duruma "
                              "gelince programı yeniden başlatın."})
            << button;
    }
}

TEST_F(YearEndWindowTest, aCarryOverWithoutACompanyAsksForOneAndFocusesTheChooser) {
    // The database has to exist, since its absence is reported before the missing company. Tables
    // are not needed, because the press ends at the company question.
    test::makeYearWithoutTables(kWindowYear);
    open();
    testing::click(window_.get(), "dxButton3");
    EXPECT_EQ(ctx_.prompter.messageTexts(), QStringList{"Şirket seçimi yapmadınız!"});
    EXPECT_TRUE(chooser()->hasFocus());
}

TEST_F(YearEndWindowTest, settingsAlreadyNamingTheNewYearAreRefused) {
    test::makeYearWithoutTables(kWindowYear);
    // Only the settings name the new year; the connection itself stays on the test database. The
    // refusal comes after the company check, which is why a company is chosen before the click.
    ctx_.serverSettings.databasename = newYearDatabaseName(kWindowYear);
    open();
    chooser()->setCurrentIndex(1);
    testing::click(window_.get(), "dxButton1");
    ASSERT_EQ(ctx_.prompter.messages().size(), 1);
    EXPECT_TRUE(ctx_.prompter.messages()[0].text.startsWith(
        QStringLiteral("Ayarlar zaten %1 veritabanını gösteriyor.").arg(newYearDatabaseName(kWindowYear))));
}

TEST_F(YearEndWindowTest, theYearIsCreatedAndTheChosenCompanysBalancesCarried) {
    const QString current = db::quoteIdentifier(testing::testDatabaseName());
    test::clear(current + ".`carihareket`");
    insertRow(current + ".`carihareket`",
              {{"SIRKOD", "001"}, {"FIRKOD", 1}, {"FIRMAADI", "Alıcı"}, {"BORC", 10}});
    // The same account number under the other company: only the company code tells the two rows
    // apart, so a step that ignored it would not leave the single line of 001 expected below.
    insertRow(current + ".`carihareket`",
              {{"SIRKOD", "002"}, {"FIRKOD", 1}, {"FIRMAADI", "Başka"}, {"BORC", 10}});
    open();
    // Looked at while the copy runs (the window repaints between tables, and timers fire then too).
    bool buttonsEnabled = true;
    // The three flags start at the opposite of what is expected, so the test fails if the timer
    // below never fires during the copy.
    bool chooserEnabled = true;
    bool gaugeShown = false;
    // Has to be queued before the click, because the click returns only when the whole copy has
    // ended and the window is usable again.
    QTimer::singleShot(0, window_.get(), [&] {
        buttonsEnabled = testing::widget<QPushButton>(window_.get(), "dxButton2")->isEnabled() ||
                         testing::widget<QPushButton>(window_.get(), "dxButton3")->isEnabled();
        chooserEnabled = chooser()->isEnabled();
        gaugeShown = testing::widget<QProgressBar>(window_.get(), "g1")->isVisible();
    });
    testing::click(window_.get(), "dxButton2");
    EXPECT_FALSE(buttonsEnabled);
    EXPECT_FALSE(chooserEnabled);
    EXPECT_TRUE(gaugeShown);
    EXPECT_EQ(ctx_.prompter.messageTexts(), QStringList{"Yeni tablolar oluşturuldu."});
    EXPECT_TRUE(testing::widget<QPushButton>(window_.get(), "dxButton2")->isEnabled());

    ctx_.prompter.clearRecorded();
    // Index 1 is company 001. Creating the database needed no choice, but a carry-over does.
    chooser()->setCurrentIndex(1);
    testing::click(window_.get(), "dxButton1");
    EXPECT_EQ(ctx_.prompter.messageTexts(), QStringList{"Cari Devir işlemi tamamlandı."});
    const auto lines = test::rows(QStringLiteral("SELECT SIRKOD, FIRKOD FROM %1.cariacilisdetay")
                                      .arg(db::quoteIdentifier(newYearDatabaseName(kWindowYear).toLower())));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["SIRKOD"].toString(), "001");
    // The gauge and the phase text belong to a running step; both must be gone once it has ended.
    EXPECT_FALSE(testing::widget<QProgressBar>(window_.get(), "g1")->isVisible());
    EXPECT_TRUE(testing::widget<QLabel>(window_.get(), "Label2")->text().isEmpty());
}

TEST_F(YearEndWindowTest, aStoredBalanceBeyondWhatTheSumsHoldStopsTheCarryOverAndTheWindowStays) {
    const QString current = db::quoteIdentifier(testing::testDatabaseName());
    test::clear(current + ".`carihareket`");
    insertRow(current + ".`carihareket`",
              {{"SIRKOD", "001"}, {"FIRKOD", 1}, {"FIRMAADI", "Alıcı"}, {"BORC", 10}});
    // The first account alone could be carried without trouble. The second holds 1e20, beyond what
    // the sums take, so an empty target table shows that the good account was not written either.
    insertRow(current + ".`carihareket`",
              {{"SIRKOD", "001"}, {"FIRKOD", 2}, {"FIRMAADI", "Eski Program"}, {"BORC", 1e20}});
    test::makeEmptyYear(kWindowYear);
    open();
    chooser()->setCurrentIndex(1);
    testing::click(window_.get(), "dxButton1");
    EXPECT_EQ(
        ctx_.prompter.messageTexts(),
        QStringList{"Listelenecek kayıtlarda toplanamayacak büyüklükte bir tutar var. Liste oluşturulmadı."});
    EXPECT_TRUE(window_->isVisible());
    // The failure path has to release the busy state too, or the window would stay with its
    // buttons disabled.
    EXPECT_TRUE(testing::widget<QPushButton>(window_.get(), "dxButton1")->isEnabled());
    const auto lines = test::rows(QStringLiteral("SELECT FIRKOD FROM %1.cariacilisdetay")
                                      .arg(db::quoteIdentifier(newYearDatabaseName(kWindowYear).toLower())));
    EXPECT_TRUE(lines.empty()) << "nothing of the step is written";
}

TEST_F(YearEndWindowTest, theSlipsKeepTheDayTheWindowOpenedAndTheDatabaseTheYearOfThePress) {
    // Opened on 31 December, pressed after midnight: the new year is the one of the press, the slips are
    // dated the day the window was shown.
    ctx_.clock.setToday(QDate(kWindowYear - 1, 12, 31));
    const QString current = db::quoteIdentifier(testing::testDatabaseName());
    test::clear(current + ".`carihareket`");
    insertRow(current + ".`carihareket`",
              {{"SIRKOD", "001"}, {"FIRKOD", 1}, {"FIRMAADI", "Alıcı"}, {"BORC", 10}});
    test::makeEmptyYear(kWindowYear);
    open();
    // Moves the clock between showing and pressing: the request then carries the year 2931 but the
    // day 31 December 2930.
    ctx_.clock.setToday(QDate(kWindowYear, 1, 1));
    chooser()->setCurrentIndex(1);
    testing::click(window_.get(), "dxButton1");
    const auto header = test::rows(QStringLiteral("SELECT FISTAR, ACIKLAMA FROM %1.cariacilisana")
                                       .arg(db::quoteIdentifier(newYearDatabaseName(kWindowYear).toLower())));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0]["FISTAR"].toDate(), QDate(kWindowYear - 1, 12, 31));
}

TEST_F(YearEndWindowTest, theStepsWarningsComeOnceBeforeItsClosingMessage) {
    const YearDatabases dbs = test::makeEmptyYear(kWindowYear);
    // Rows left in the shared test database by earlier tests would add warehouses or movements and
    // change the number of warnings.
    for (const char* t : {"ambar", "stkdet"}) test::clear(dbs.currentTable(t));
    insertRow(dbs.currentTable("ambar"), {{"SIRKOD", "001"}, {"KODU", 0}, {"ADI", "MERKEZ"}});
    insertRow(dbs.currentTable("ambar"), {{"SIRKOD", "001"}, {"KODU", 1}, {"ADI", "DEPO 1"}});
    // The stock card goes into the new year's table, because this year comes from the template and
    // holds nothing of the old one.
    insertRow(dbs.nextTable("stok"), {{"SIRKOD", "001"}, {"KODU", "A"}, {"ADI", "Limon"}, {"MEVCUT", 5}});
    int sira = 0;
    // Only warehouses 0 and 1 are defined. The three movements name 8, 8 and 9, so a warning for
    // each unknown warehouse gives two, where a warning for each movement would give three.
    for (double warehouse : {8, 8, 9})
        insertRow(dbs.currentTable("stkdet"), {{"SIRKOD", "001"},
                                               {"FISTUR", 10},
                                               {"FISNO", 1},
                                               {"SIRA", ++sira},
                                               {"MALKODU", "A"},
                                               {"MIKTAR", 1},
                                               {"DEPOKODU", warehouse}});
    open();
    chooser()->setCurrentIndex(1);
    testing::click(window_.get(), "dxButton3");
    const auto& messages = ctx_.prompter.messages();
    // All warnings share one message and the closing text is the other, so two unknown warehouses
    // still make two messages and not three.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].kind, session::MessageKind::Warning);
    EXPECT_EQ(messages[0].text.count("Tanımlanmamış depo"), 2);
    EXPECT_EQ(messages[1].text, "Stok devri tamamlandı.");
    EXPECT_EQ(messages[1].kind, session::MessageKind::Information);
}

}  // namespace
}  // namespace zitra::year_end
