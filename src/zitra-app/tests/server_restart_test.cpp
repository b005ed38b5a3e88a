// Every kind of window outlives a restart of the database server: while the server is down its command is
// refused with the connection's message and what was typed stays; once the server is back the same command
// does all of it. The server stopped is the test program's own (one for all these tests), so the test runs
// beside every other test program without disturbing them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "account-reports/statement_window.h"
#include "accounts/account_classes.h"
#include "db/change_counter.h"
#include "planning/costing_window.h"
#include "report_form/report_form.h"
#include "serial/fake_serial_line.h"
#include "stock/stock_maintenance_window.h"
#include "testing/program_home.h"
#include "ui/date_box.h"
#include "weighbridge-app/entry_ticket_window.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/port_store.h"
#include "weighing-station/pallet_labels.h"
#include "weighing-station/raw_pallet_form.h"
#include "weighing-station/station_devices.h"
#include "zitra-app/tests/scratch_windows.h"

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::ScratchRun;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

using namespace zitra::faults::test;

// The opening shared by both connection messages, "Veritabanı sunucusuna bağlanılamadı" and
// "Veritabanı sunucusuyla bağlantı koptu", so a check holds whether the server could not be
// reached or was lost midway. It is compared with startsWith below, so it must stay the beginning
// of both texts.
const QString kConnection = QStringLiteral("Veritabanı sunucusu");

// F2 is pressed twice with nothing typed in between, so what the second save stores can come only
// from what the window kept after the refusal.
TEST(ServerRestart, aSalesInvoiceRefusedWhileTheServerIsDownKeepsItsLinesAndSavesWholeOnceItIsBack) {
    WindowsRun r;
    auto& scratch = r.scratch;
    Shown shown(typedInvoice(r));
    // A QPointer, because a successful save may delete the window: the pointer then turns null
    // instead of dangling, and the check after the second F2 relies on that.
    QPointer<QWidget> window = shown.get();
    // Drops whatever was recorded while the invoice was typed, so that the one error expected
    // below belongs to the refused save.
    scratch.run.prompter.clearRecorded();

    scratch.stopServer();
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    expectOneError(scratch, kConnection);
    ASSERT_FALSE(window.isNull());
    expectInvoiceKept(window);

    scratch.startServer();
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    expectNoMessage(scratch);
    // Deleted and merely hidden both count as closed. isNull stands first so that isVisible is not
    // called on a window that is gone.
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "a saved invoice closes its window";
    expectInvoiceStored(scratch.database);
}

TEST(ServerRestart, aReceiptSlipRefusedWhileTheServerIsDownKeepsItsLinesAndSavesWholeOnceItIsBack) {
    WindowsRun r;
    auto& scratch = r.scratch;
    Shown shown(typedSlip(r));
    // The cast gives null for a window of another class, and the assertion below then ends the
    // test before anything is clicked.
    QPointer<zitra::receipt_slip::ReceiptSlipForm> window =
        dynamic_cast<zitra::receipt_slip::ReceiptSlipForm*>(shown.get());
    ASSERT_TRUE(window);
    scratch.run.prompter.clearRecorded();

    scratch.stopServer();
    click(window, QStringLiteral("dxButton1"));
    QApplication::processEvents();
    expectOneError(scratch, kConnection);
    ASSERT_FALSE(window.isNull());
    expectSlipKept(window);

    scratch.startServer();
    click(window, QStringLiteral("dxButton1"));
    QApplication::processEvents();
    expectNoMessage(scratch);
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "a saved slip closes its window";
    expectSlipStored(scratch.database);
}

// The row counts tell the story: 2 listed, still 2 after the refused listing, 3 once a row is
// added after the restart, and 3 again after a restart between two listings.
TEST(ServerRestart, aReportListedWhileTheServerIsDownSaysSoAndListsAgainOnTheNextListele) {
    WindowsRun r;
    auto& scratch = r.scratch;
    // Rows already in the table would enter the counts below, so the test starts from none.
    scratch.database.exec(QStringLiteral("DELETE FROM tahsilatdetay"));
    scratch.database.exec(
        QStringLiteral(
            "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MAKBUZNO, FIRKOD, FIRADI, "
            "TUTAR, DOVIZTUTAR, DOVIZTURU, KASAKODU) "
            "VALUES (?, 22, 1, 1, '2026-12-10', 1, 120, 'PORTAKAL LTD', 100, 100, 'TL', 1), "
            "(?, 22, 2, 1, '2026-12-11', 2, 120, 'PORTAKAL LTD', 250, 250, 'TL', 1)"),
        {company(), company()});
    Shown shown(scratch.run.context.forms().open(QStringLiteral("Tkasahareketraporlari")));
    auto* window = dynamic_cast<zitra::report_form::ReportForm*>(shown.get());
    ASSERT_TRUE(window);
    // The range has to take in the dates of the inserted rows, 10 and 11 December here and 12
    // December further down, or the counts come out short.
    widget<zitra::ui::DateBox>(window, "fromDate")->setDate(QDate(2026, 12, 1));
    widget<zitra::ui::DateBox>(window, "toDate")->setDate(QDate(2026, 12, 31));
    click(widget<QRadioButton>(window, QStringLiteral("liste1")));  // "Kasa Tahsil Fişleri"
    click(window, QStringLiteral("Listele"));
    // An assertion, since the later counts mean nothing without this first listing. On failure it
    // prints the recorded messages, where a refused listing would have given its reason.
    ASSERT_EQ(window->rows().size(), 2u) << scratch.run.prompter.messageTexts().join("|").toStdString();
    scratch.run.prompter.clearRecorded();

    scratch.stopServer();
    click(window, QStringLiteral("Listele"));
    expectOneError(scratch, kConnection);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->rows().size(), 2u) << "what was listed before stays";

    scratch.startServer();
    // The third row is what tells a fresh listing from the old rows still on show: without it the
    // count would be 2 either way.
    scratch.database.exec(
        QStringLiteral(
            "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MAKBUZNO, FIRKOD, FIRADI, "
            "TUTAR, DOVIZTUTAR, DOVIZTURU, KASAKODU) "
            "VALUES (?, 22, 3, 1, '2026-12-12', 3, 120, 'PORTAKAL LTD', 50, 50, 'TL', 1)"),
        {company()});
    click(window, QStringLiteral("Listele"));
    expectNoMessage(scratch);
    EXPECT_EQ(window->rows().size(), 3u) << "listed anew from the server";

    // A restart the window never saw: its next listing opens the connection again and says nothing.
    scratch.stopServer();
    // Unlike the restart above, the test runs no statement of its own between the server's return
    // and the click.
    scratch.startServer();
    click(window, QStringLiteral("Listele"));
    expectNoMessage(scratch);
    // Three and not six: listing again replaces the rows on show instead of adding to them.
    EXPECT_EQ(window->rows().size(), 3u);
}

TEST(ServerRestart, anEntryTicketRefusedWhileTheServerIsDownKeepsWhatWasTypedAndSavesOnceItIsBack) {
    ScratchRun scratch({"kantargiris", "port", "hesapturu", "bolgetanimi", "firma", "stok"});
    QTemporaryDir home;
    // The variable belongs to the whole process, so it is put back at the end of the test, after
    // the window's block has closed.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    auto& db = scratch.database;
    zitra::serial::PortRow port;
    port.PORT = "0";
    port.BAUDRATE = "7";
    port.DATABOYU = 10;
    port.DATABASLANGIC = 3;
    port.ALINACAKBILGI = 6;
    zitra::weighbridge::writePortRow(db, port, zitra::weighbridge::storedPortCounter(db),
                                     zitra::db::saveMark());
    // These rows feed the fields filled below: firm 120 refers to account kind 3, its name is to
    // appear in FIRMAADI, FINIKE is expected at index 0 of the region box, and M1 is the item the
    // picker returns.
    db.exec(QStringLiteral("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'URETICI')"));
    db.exec(QStringLiteral("INSERT INTO bolgetanimi (SIRKOD, BOLGEADI) VALUES ('1', 'FINIKE')"));
    db.exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, DURUMU) "
                       "VALUES ('1', 120, 'ALI VELI', 3, 'Aktif')"));
    db.exec(
        QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES ('1', 'M1', 'PORTAKAL', 'KG')"));
    scratch.run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30, 15)));
    // Set when the window asks the factory below for its line. weigh() dereferences it, so the
    // window must have asked before the first weighing.
    zitra::serial::FakeSerialLine* line = nullptr;
    {
        // Shown stands in a block of its own so that it is destroyed before the program home is
        // restored.
        Shown shown(zitra::weighbridge::createEntryTicketWindow(scratch.run.context, [&line] {
            line = new zitra::serial::FakeSerialLine;
            return line;
        }));
        QWidget* window = shown.get();
        ASSERT_TRUE(window);
        const auto field = [window](const char* name) { return widget<QLineEdit>(window, name); };
        EXPECT_EQ(field("GIRISKODU")->text(), "1");
        // Typed in small letters on purpose: the window turns it into "07 AB 123", and that form
        // is expected both in the field and in the stored row.
        typeText(field("PLAKA"), "07 ab 123");
        // The answer is queued before F11 opens the picker. The window shows the picked ADI in
        // MALADI, while the ticket is stored with the picked KODU, M1.
        scratch.run.pickers.expectPick(zitra::weighbridge::pickers::kItems,
                                       QVariantMap{{"KODU", "M1"}, {"ADI", "PORTAKAL"}, {"BIRIM", "KG"}});
        pressKey(field("MALADI"), Qt::Key_F11);
        typeText(field("FIRKOD"), "120");
        // Return makes the window look up firm 120, which is where the "ALI VELI" expected in
        // FIRMAADI comes from.
        pressKey(field("FIRKOD"), Qt::Key_Return);
        widget<QComboBox>(window, "BOLGEKODU")->setCurrentIndex(0);
        // The indicator sends the weight all the time; the window shows what came within its last second.
        const auto weigh = [&line, window] {
            for (int i = 0; i < 6; ++i) line->feed("ST,GS,  1250kg\r\n");
            // Fires the window's timer by hand instead of waiting for it. With a direct connection
            // the call raises the signal at once, so BURUT can be checked on the next line. The
            // timer is found by its object name, which therefore has to stay the same.
            QMetaObject::invokeMethod(window->findChild<QTimer*>("indicatorTimer"), "timeout",
                                      Qt::DirectConnection);
        };
        weigh();
        EXPECT_EQ(field("BURUT")->text(), "1250");
        EXPECT_EQ(field("FIRMAADI")->text(), "ALI VELI");
        scratch.run.prompter.clearRecorded();

        scratch.stopServer();
        // Weighed again before each F2, because stopping or starting the server can take longer
        // than the second for which a weight counts as current; the save would then have no fresh
        // weight to take.
        weigh();
        pressKey(field("PLAKA"), Qt::Key_F2);
        QApplication::processEvents();
        expectOneError(scratch, kConnection);
        // Still 1: the refused save used up no number, and the stored ticket below carries the
        // same one.
        EXPECT_EQ(field("GIRISKODU")->text(), "1");
        EXPECT_EQ(field("PLAKA")->text(), "07 AB 123");
        EXPECT_EQ(field("MALADI")->text(), "PORTAKAL");
        EXPECT_EQ(field("FIRKOD")->text(), "120");
        EXPECT_EQ(field("FIRMAADI")->text(), "ALI VELI");
        EXPECT_EQ(widget<QComboBox>(window, "BOLGEKODU")->currentText(), "FINIKE");

        scratch.startServer();
        weigh();
        pressKey(field("PLAKA"), Qt::Key_F2);
        QApplication::processEvents();
        expectNoMessage(scratch);
        const auto stored =
            db.rows(QStringLiteral("SELECT GIRISKODU, PLAKA, MALKODU, FIRKOD, BURUT FROM kantargiris"));
        // One row shows that the refused attempt left nothing behind and the second saved once. It
        // is an assertion because front() needs a row to read.
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_DOUBLE_EQ(stored.front().value("GIRISKODU").toDouble(), 1);
        EXPECT_EQ(stored.front().value("PLAKA").toString(), "07 AB 123");
        EXPECT_EQ(stored.front().value("MALKODU").toString(), "M1");
        EXPECT_DOUBLE_EQ(stored.front().value("FIRKOD").toDouble(), 120);
        EXPECT_DOUBLE_EQ(stored.front().value("BURUT").toDouble(), 1250);
    }
    zitra::testing::restoreProgramHome();
}

// Labels kept instead of printed.
class KeptLabels : public zitra::station::LabelOutput {
  public:
    // Success is returned so that the form carries on as it would after a real print; the count is
    // what the test reads.
    zitra::report::Outcome print(zitra::report::Report&) override {
        ++printed;
        return zitra::report::Outcome::success();
    }
    void preview(zitra::report::Report&, zitra::session::FormContext&, QWidget*) override {}
    int printed = 0;
};

// One intake with PARTNO 2 is expected to become two pallet rows, numbered 1 and 2, which share
// the typed gross weight of 1000.
TEST(ServerRestart, aRawPalletRefusedWhileTheServerIsDownKeepsWhatWasTypedAndSavesOnceItIsBack) {
    ScratchRun scratch({"kantargirispalet", "kantargiris", "stok"});
    auto& login = scratch.run.context.sirketBilgileri();
    login.UserCode = QStringLiteral("1");
    scratch.run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    QTemporaryDir folder;
    const QString settingsPath = folder.filePath(QStringLiteral("server.ini"));
    {
        // The block closes the file, and so writes out its contents, before the form is created
        // with this settings path.
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[PORT]\nPORT=COM1\nBAUDRATE=7\nDATABITS=3\nSTOPBITS=0\nPARITY=0\nFLOWCONTROL=2\n"
            "DATABOYU=10\nDATABASLANGIC=3\nALINACAKBILGI=6\n");
    }
    zitra::station::StationDevices devices;
    devices.settingsPath = settingsPath;
    // One tick a day, 86,400,000 ms, so that none falls within the test and the weight typed into
    // BURUT by hand stands.
    devices.scaleTickMilliseconds = 24 * 60 * 60 * 1000;
    devices.makeLine = [] {
        return static_cast<zitra::serial::SerialLine*>(new zitra::serial::FakeSerialLine);
    };
    zitra::station::setDevices(scratch.run.context, devices);
    KeptLabels labels;
    // The context is given the address of a local object, so it is set back to null at the end,
    // before labels goes out of scope.
    zitra::station::setLabelOutput(scratch.run.context, &labels);
    {
        Shown shown(zitra::station::createRawPalletForm(scratch.run.context));
        QWidget* window = shown.get();
        ASSERT_TRUE(window);
        const auto field = [window](const char* name) { return widget<QLineEdit>(window, name); };
        EXPECT_EQ(field("GIRISKODU")->text(), "1");
        scratch.run.pickers.expectPick("Tstoklar", QVariantMap{{"KODU", "12"}, {"ADI", "PORTAKAL"}});
        pressKey(field("MALADI"), Qt::Key_F11);
        replaceText(field("PARTNO"), "2");
        replaceText(field("ADET"), "120");
        replaceText(field("PLAKA"), "07 ABC 12");
        replaceText(field("SERTIFIKA"), "KUMLUCA");
        replaceText(field("KESIMCAVUSU"), "ALI");
        replaceText(field("BURUT"), "1000");
        scratch.run.prompter.clearRecorded();

        scratch.stopServer();
        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
        expectOneError(scratch, kConnection);
        // No label may come out for a pallet that was not stored, so printing has to follow the
        // save.
        EXPECT_EQ(labels.printed, 0);
        EXPECT_EQ(field("GIRISKODU")->text(), "1");
        EXPECT_EQ(field("MALADI")->text(), "PORTAKAL");
        EXPECT_EQ(field("PARTNO")->text(), "2");
        EXPECT_EQ(field("ADET")->text(), "120");
        EXPECT_EQ(field("PLAKA")->text(), "07 ABC 12");
        EXPECT_EQ(field("SERTIFIKA")->text(), "KUMLUCA");
        EXPECT_EQ(field("KESIMCAVUSU")->text(), "ALI");
        EXPECT_EQ(field("BURUT")->text(), "1000");

        scratch.startServer();
        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
        expectNoMessage(scratch);
        const auto stored = scratch.database.rows(QStringLiteral(
            "SELECT GIRISKODU, MALKODU, BURUT, PLAKA FROM kantargirispalet ORDER BY GIRISKODU"));
        // The query orders by GIRISKODU, so index 0 is pallet 1 and index 1 is pallet 2 in the
        // checks below.
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_DOUBLE_EQ(stored[0].value("GIRISKODU").toDouble(), 1);
        EXPECT_DOUBLE_EQ(stored[1].value("GIRISKODU").toDouble(), 2);
        EXPECT_EQ(stored[0].value("MALKODU").toString(), "12");
        // Only the sum is checked: how the 1000 is divided between the two pallets is left open
        // here.
        EXPECT_DOUBLE_EQ(stored[0].value("BURUT").toDouble() + stored[1].value("BURUT").toDouble(), 1000);
        EXPECT_EQ(stored[1].value("PLAKA").toString(), "07 ABC 12");
        // One print call for both pallets: the counter counts calls to print, not labels.
        EXPECT_EQ(labels.printed, 1);
        EXPECT_EQ(field("GIRISKODU")->text(), "3") << "ready for the next intake";
    }
    zitra::station::setLabelOutput(scratch.run.context, nullptr);
    zitra::station::clearDevices(scratch.run.context);
}

TEST(ServerRestart, aStatementTabShownWhileTheServerIsDownSaysSoAndListsAgainOnceItIsBack) {
    WindowsRun r;
    auto& scratch = r.scratch;
    // The window is opened by its class name, so the class has to be registered first.
    zitra::account_reports::registerStatementWindow(scratch.run.context.forms());
    Shown shown(scratch.run.context.forms().open(QString::fromLatin1(zitra::accounts::kStatementClass)));
    QWidget* window = shown.get();
    ASSERT_TRUE(window);
    typeText(widget<QLineEdit>(window, "Edit3"), "120");
    auto* tabs = widget<QTabWidget>(window, "sayfalar");
    // Clicks the tab with this caption as a user would and returns the caption of the tab then in
    // front. If no tab has the caption nothing is clicked, the old caption comes back and the
    // comparison fails.
    const auto showTab = [tabs](const QString& caption) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                                  tabs->tabBar()->tabRect(i).center());
        QApplication::processEvents();
        return tabs->tabText(tabs->currentIndex());
    };
    scratch.run.prompter.clearRecorded();

    scratch.stopServer();
    // The tab comes to the front although its list could not be read; the failure shows in the
    // message alone.
    EXPECT_EQ(showTab(QStringLiteral("Müşteri Çekleri")), QStringLiteral("Müşteri Çekleri"));
    expectOneError(scratch, kConnection);
    EXPECT_TRUE(window->isVisible());

    scratch.startServer();
    // Goes to another tab first, because clicking the tab already in front changes nothing and
    // would not make it list again.
    EXPECT_EQ(showTab(QStringLiteral("Müşteri Senetleri")), QStringLiteral("Müşteri Senetleri"));
    EXPECT_EQ(showTab(QStringLiteral("Müşteri Çekleri")), QStringLiteral("Müşteri Çekleri"));
    expectNoMessage(scratch);
}

TEST(ServerRestart, theCostingRunCutOffByTheServerSaysItKeptNothingAndRunsAgainOnceItIsBack) {
    WindowsRun r;
    auto& scratch = r.scratch;
    zitra::planning::registerCostingWindow(scratch.run.context.forms());
    Shown shown(scratch.run.context.forms().open(QString::fromLatin1(zitra::planning::kCostingWindowClass)));
    QWidget* window = shown.get();
    ASSERT_TRUE(window);
    replaceText(widget<QLineEdit>(window, "MaliTakvimKodu"), "1");
    scratch.run.prompter.clearRecorded();

    scratch.stopServer();
    click(window, QStringLiteral("Maliyetlendir"));
    QApplication::processEvents();
    ASSERT_EQ(scratch.run.prompter.messages().size(), 1);
    // Copied out of the record, so the text outlives the clearing below. Two parts are checked: it
    // opens with the connection's sentence and also says that no costing was done.
    const QString told = scratch.run.prompter.messages().first().text;
    EXPECT_TRUE(told.startsWith(kConnection)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Maliyetlendirme yapılmadı"))) << told.toStdString();
    scratch.run.prompter.clearRecorded();
    EXPECT_TRUE(window->isVisible());
    // The button must be usable again after the failure, or the run could not be repeated below
    // without reopening the window.
    EXPECT_TRUE(widget<QPushButton>(window, "Maliyetlendir")->isEnabled());

    scratch.startServer();
    click(window, QStringLiteral("Maliyetlendir"));
    QApplication::processEvents();
    // Other messages are allowed here, since the run may have something to say of its own; none
    // may be about the connection.
    for (const QString& text : scratch.run.prompter.messageTexts())
        EXPECT_FALSE(text.startsWith(kConnection)) << text.toStdString();
}

TEST(ServerRestart, aStockMaintenanceTaskCutOffByTheServerSaysHowManyCardsItKeptAndRunsAgainOnceItIsBack) {
    WindowsRun r;
    auto& scratch = r.scratch;
    auto& db = scratch.database;
    // Leaves the three cards below as the whole table, so the counts in the task's messages can be
    // exact.
    db.exec(QStringLiteral("DELETE FROM stok"));
    for (const char* code : {"A1", "A2", "A3"}) {
        db.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, ?, 'ELMA', 'KG')"),
                {company(), QString::fromLatin1(code)});
        db.exec(QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, "
                               "BIRIMI, TIP, TOPLAMSATIRTUTARI) VALUES (?, 10, 1, ?, ?, 'ELMA', 5, 'KG', "
                               "'Malzeme', 50)"),
                {company(), code[1] - '0', QString::fromLatin1(code)});
    }
    zitra::stock::registerStockMaintenanceForm(scratch.run.context.forms());
    Shown shown(scratch.run.context.forms().open(QString::fromLatin1(zitra::stock::kStockMaintenanceClass)));
    QWidget* window = shown.get();
    ASSERT_TRUE(window);
    replaceText(widget<QLineEdit>(window, "KodBas"), "A1");
    replaceText(widget<QLineEdit>(window, "KodBit"), "A3");
    scratch.run.prompter.clearRecorded();

    // The server goes as the task locks its third card: the first two are written, each on its own.
    int locks = 0;
    // Statements without FOR UPDATE do not move the counter, so A1 makes it 1, A2 makes it 2 and
    // A3 makes it 3, which stops the server. Comparing with == keeps a later lock from stopping it
    // a second time.
    db.setStatementHook([&](const QString& sql, const QVariantList&) {
        if (sql.contains(QStringLiteral("FOR UPDATE")) && ++locks == 3)
            scratch.stopServer();
    });
    click(window, QStringLiteral("Baslat"));
    QApplication::processEvents();
    // The hook refers to locals of this test and would go on counting in the second run, so it is
    // taken off as soon as the first has ended.
    db.setStatementHook({});
    ASSERT_EQ(scratch.run.prompter.messages().size(), 1);
    const QString told = scratch.run.prompter.messages().first().text;
    EXPECT_TRUE(told.startsWith(kConnection)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("2 kayıt işlendi"))) << told.toStdString();
    scratch.run.prompter.clearRecorded();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(widget<QPushButton>(window, "Baslat")->isEnabled());

    scratch.startServer();
    // Reads the quantity from the table, not from the window. The cards were inserted without
    // GIRMIK, and an empty value reads as 0.
    const auto entered = [&db](const char* code) {
        return db
            .scalar(QStringLiteral("SELECT GIRMIK FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                    {company(), QString::fromLatin1(code)})
            .toDouble();
    };
    // Checked before the second run, which would fill in A3 and hide what the interrupted one had
    // left.
    EXPECT_DOUBLE_EQ(entered("A1"), 5);
    EXPECT_DOUBLE_EQ(entered("A2"), 5);
    EXPECT_DOUBLE_EQ(entered("A3"), 0) << "the card the server cut off stays as it was";
    click(window, QStringLiteral("Baslat"));
    QApplication::processEvents();
    // The count is 3 and not 1: the second run takes in the two cards already written as well as
    // A3. Comparing the whole list also rules out a further message.
    EXPECT_EQ(scratch.run.prompter.messageTexts(), QStringList{"TAMAMLANDI\nDeğişen kayıt sayısı: 3"});
    EXPECT_DOUBLE_EQ(entered("A3"), 5);
}

}  // namespace
