// Every kind of window outlives a restart of the database server: while the server is down its command is
// refused with the connection's message and what was typed stays; once the server is back the same command
// does all of it. The server stopped is the test program's own (one for all these tests), so the test runs
// beside every other test program without disturbing them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "accounts/accounts_forms.h"
#include "cash/cash_forms.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "receipt_slip/receipt_slip_form.h"
#include "report_form/report_form.h"
#include "serial/fake_serial_line.h"
#include "session/form_registry.h"
#include "shell/data_module.h"
#include "testing/scratch_run.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/entry_ticket_window.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/port_store.h"
#include "weighing-station/pallet_labels.h"
#include "weighing-station/raw_pallet_form.h"
#include "weighing-station/station_devices.h"

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::ScratchRun;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// The one message a command gave while the server was down: the connection's, as an error.
void expectConnectionMessage(zitra::testing::ScratchRun& scratch) {
    const auto& messages = scratch.run.prompter.messages();
    ASSERT_EQ(messages.size(), 1) << scratch.run.prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(messages.first().kind, zitra::session::MessageKind::Error);
    EXPECT_TRUE(messages.first().text.startsWith(QStringLiteral("Veritabanı sunucusu")))
        << messages.first().text.toStdString();
    scratch.run.prompter.clearRecorded();
}

void expectNoMessage(zitra::testing::ScratchRun& scratch) {
    EXPECT_TRUE(scratch.run.prompter.messageTexts().isEmpty())
        << scratch.run.prompter.messageTexts().join("|").toStdString();
}

int count(zitra::testing::ScratchRun& scratch, const char* table) {
    return scratch.database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
        .toInt();
}

// Shows the window as the user's click would and takes it down with the test (hidden first, as a closed
// window is).
class Shown {
  public:
    explicit Shown(QWidget* window) : window_(window) {
        EXPECT_NE(window, nullptr);
        if (!window)
            return;
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    ~Shown() {
        if (window_)
            window_->hide();
        delete window_.data();
        zitra::testing::deleteOwnerlessWindows();
    }
    QWidget* get() const { return window_; }

  private:
    QPointer<QWidget> window_;
};

TEST(ServerRestart, aSalesInvoiceRefusedWhileTheServerIsDownKeepsItsLinesAndSavesWholeOnceItIsBack) {
    ScratchRun scratch({"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "irsstkfis", "irsstkdet"});
    scratch.run.context.sirketBilgileri().WorkDate = QStringLiteral("10.03.2026");
    scratch.database.exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS) "
                                         "VALUES (?, 120, 'PORTAKAL LTD', 'TL', 1)"),
                          {company()});
    scratch.database.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1, KDV, BIRIM) "
                                         "VALUES (?, 'E1', 'ELMA', 1, 10, 0, 'KG')"),
                          {company()});
    zitra::documents::registerSalesInvoice(scratch.run.context.forms());
    zitra::session::UGFatura_ request;
    request.FISTUR = 20;
    Shown shown(scratch.run.context.forms().open(QStringLiteral("Tsatisfaturasi"), request));
    QPointer<zitra::documents::DocumentEditorForm> window =
        dynamic_cast<zitra::documents::DocumentEditorForm*>(shown.get());
    ASSERT_TRUE(window);
    zitra::documents::test::enterAccount(window, "120");
    zitra::documents::test::typeCell(window, 0, "MALKODU", "E1");
    zitra::documents::test::typeCell(window, 0, "MIKTAR", "20");
    scratch.run.prompter.clearRecorded();

    scratch.stopServer();
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    expectConnectionMessage(scratch);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKOD")->text(), "120");
    ASSERT_FALSE(window->editor().lines().empty());
    EXPECT_EQ(window->editor().lines().front().text("MALKODU"), "E1");
    EXPECT_DOUBLE_EQ(window->editor().lines().front().num("MIKTAR"), 20);
    EXPECT_DOUBLE_EQ(window->editor().lines().front().num("TUTAR"), 200);

    scratch.startServer();
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    expectNoMessage(scratch);
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "a saved invoice closes its window";
    const auto headers = scratch.database.rows(QStringLiteral("SELECT FIRKODTEMP, GENTUT FROM stkfis"));
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_DOUBLE_EQ(headers.front().value("FIRKODTEMP").toDouble(), 120);
    EXPECT_DOUBLE_EQ(headers.front().value("GENTUT").toDouble(), 200);
    const auto lines = scratch.database.rows(QStringLiteral("SELECT MALKODU, MIKTAR FROM stkdet"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().value("MALKODU").toString(), "E1");
    EXPECT_DOUBLE_EQ(lines.front().value("MIKTAR").toDouble(), 20);
}

// The cash windows over cash box 1 and the account 120, with the data module open.
struct CashRun {
    CashRun()
        : scratch({"firma", "carihareket", "cop", "tahsilatana", "tahsilatdetay", "odemeana", "odemedetay",
                   "kasatnm", "doviztur", "kur", "satici", "ticarigrup"}) {
        auto& login = scratch.run.context.sirketBilgileri();
        login.CompanyName = QStringLiteral("Test Narenciye");
        login.WorkDate = QStringLiteral("17.12.2026");
        scratch.run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        auto& db = scratch.database;
        db.exec(QStringLiteral("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')"),
                {company()});
        db.exec(QStringLiteral("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL'), (?, 2, 'USD')"),
                {company(), company()});
        db.exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) "
                               "VALUES (?, 120, 'LIMONCU', 'TL', 'Aktif')"),
                {company()});
        kaynak = std::make_unique<zitra::shell::TKaynak>(scratch.run.context);
        scratch.run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        zitra::accounts::registerAccountForms(scratch.run.context.forms());
        zitra::cash::registerCashForms(scratch.run.context.forms());
    }
    ScratchRun scratch;
    std::unique_ptr<zitra::shell::TKaynak> kaynak;
};

TEST(ServerRestart, aReceiptSlipRefusedWhileTheServerIsDownKeepsItsLinesAndSavesWholeOnceItIsBack) {
    CashRun cash;
    auto& scratch = cash.scratch;
    Shown shown(scratch.run.context.forms().open(QStringLiteral("TTahsilatGirisi"),
                                                 zitra::session::DocumentOpenRequest{}));
    QPointer<zitra::receipt_slip::ReceiptSlipForm> window =
        dynamic_cast<zitra::receipt_slip::ReceiptSlipForm*>(shown.get());
    ASSERT_TRUE(window);
    QTableWidget* grid = window->grid();
    const auto column = [](const char* field) {
        return static_cast<int>(zitra::receipt_slip::slipColumns().indexOf(QLatin1String(field)));
    };
    zitra::testing::typeIntoCell(grid, 0, column("FIRKOD"), QStringLiteral("120"));
    zitra::testing::typeIntoCell(grid, 0, column("TUTAR"), QStringLiteral("500"));
    EXPECT_EQ(zitra::testing::shownText(grid, 0, column("FIRADI")), "LIMONCU");
    scratch.run.prompter.clearRecorded();

    scratch.stopServer();
    click(window, QStringLiteral("dxButton1"));
    QApplication::processEvents();
    expectConnectionMessage(scratch);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(zitra::testing::shownText(grid, 0, column("FIRKOD")), "120");
    EXPECT_EQ(zitra::testing::shownText(grid, 0, column("FIRADI")), "LIMONCU");
    EXPECT_EQ(zitra::testing::shownText(grid, 0, column("DOVIZTUTAR")), "500,00");
    EXPECT_TRUE(widget<QLineEdit>(window, "T1")->text().startsWith("500,00"));

    scratch.startServer();
    click(window, QStringLiteral("dxButton1"));
    QApplication::processEvents();
    expectNoMessage(scratch);
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "a saved slip closes its window";
    EXPECT_EQ(count(scratch, "tahsilatana"), 1);
    EXPECT_DOUBLE_EQ(scratch.database.scalar(QStringLiteral("SELECT TUTAR FROM tahsilatana")).toDouble(),
                     500);
    EXPECT_EQ(count(scratch, "tahsilatdetay"), 1);
    EXPECT_EQ(
        scratch.database
            .scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE FIRKOD = 120 AND ALACAK = 500"))
            .toInt(),
        1);
}

TEST(ServerRestart, aReportListedWhileTheServerIsDownSaysSoAndListsAgainOnTheNextListele) {
    CashRun cash;
    auto& scratch = cash.scratch;
    scratch.database.exec(QStringLiteral("DELETE FROM tahsilatdetay"));
    scratch.database.exec(
        QStringLiteral(
            "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MAKBUZNO, FIRKOD, FIRADI, "
            "TUTAR, DOVIZTUTAR, DOVIZTURU, KASAKODU) "
            "VALUES (?, 22, 1, 1, '2026-12-10', 1, 120, 'LIMONCU', 100, 100, 'TL', 1), "
            "(?, 22, 2, 1, '2026-12-11', 2, 120, 'LIMONCU', 250, 250, 'TL', 1)"),
        {company(), company()});
    Shown shown(scratch.run.context.forms().open(QStringLiteral("Tkasahareketraporlari")));
    auto* window = dynamic_cast<zitra::report_form::ReportForm*>(shown.get());
    ASSERT_TRUE(window);
    widget<QDateEdit>(window, "fromDate")->setDate(QDate(2026, 12, 1));
    widget<QDateEdit>(window, "toDate")->setDate(QDate(2026, 12, 31));
    click(widget<QRadioButton>(window, QStringLiteral("liste1")));  // "Kasa Tahsil Fişleri"
    click(window, QStringLiteral("Listele"));
    ASSERT_EQ(window->rows().size(), 2u) << scratch.run.prompter.messageTexts().join("|").toStdString();
    scratch.run.prompter.clearRecorded();

    scratch.stopServer();
    click(window, QStringLiteral("Listele"));
    expectConnectionMessage(scratch);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->rows().size(), 2u) << "what was listed before stays";

    scratch.startServer();
    scratch.database.exec(
        QStringLiteral(
            "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MAKBUZNO, FIRKOD, FIRADI, "
            "TUTAR, DOVIZTUTAR, DOVIZTURU, KASAKODU) "
            "VALUES (?, 22, 3, 1, '2026-12-12', 3, 120, 'LIMONCU', 50, 50, 'TL', 1)"),
        {company()});
    click(window, QStringLiteral("Listele"));
    expectNoMessage(scratch);
    EXPECT_EQ(window->rows().size(), 3u) << "listed anew from the server";
}

TEST(ServerRestart, anEntryTicketRefusedWhileTheServerIsDownKeepsWhatWasTypedAndSavesOnceItIsBack) {
    ScratchRun scratch({"kantargiris", "port", "hesapturu", "bolgetanimi", "firma", "stok"});
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    auto& db = scratch.database;
    zitra::serial::PortRow port;
    port.PORT = "0";
    port.BAUDRATE = "7";
    port.DATABOYU = 10;
    port.DATABASLANGIC = 3;
    port.ALINACAKBILGI = 6;
    zitra::weighbridge::writePortRow(db, port);
    db.exec(QStringLiteral("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'URETICI')"));
    db.exec(QStringLiteral("INSERT INTO bolgetanimi (SIRKOD, BOLGEADI) VALUES ('1', 'FINIKE')"));
    db.exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, DURUMU) "
                       "VALUES ('1', 120, 'ALI VELI', 3, 'Aktif')"));
    db.exec(
        QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES ('1', 'M1', 'PORTAKAL', 'KG')"));
    scratch.run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30, 15)));
    zitra::serial::FakeSerialLine* line = nullptr;
    {
        Shown shown(zitra::weighbridge::createEntryTicketWindow(scratch.run.context, [&line] {
            line = new zitra::serial::FakeSerialLine;
            return line;
        }));
        QWidget* window = shown.get();
        ASSERT_TRUE(window);
        const auto field = [window](const char* name) { return widget<QLineEdit>(window, name); };
        EXPECT_EQ(field("GIRISKODU")->text(), "1");
        typeText(field("PLAKA"), "07 ab 123");
        scratch.run.pickers.expectPick(zitra::weighbridge::pickers::kItems,
                                       QVariantMap{{"KODU", "M1"}, {"ADI", "PORTAKAL"}, {"BIRIM", "KG"}});
        pressKey(field("MALADI"), Qt::Key_F11);
        typeText(field("FIRKOD"), "120");
        pressKey(field("FIRKOD"), Qt::Key_Return);
        widget<QComboBox>(window, "BOLGEKODU")->setCurrentIndex(0);
        // The indicator sends the weight all the time; the window shows what came within its last second.
        const auto weigh = [&line, window] {
            for (int i = 0; i < 6; ++i) line->feed("ST,GS,  1250kg\r\n");
            QMetaObject::invokeMethod(window->findChild<QTimer*>("indicatorTimer"), "timeout",
                                      Qt::DirectConnection);
        };
        weigh();
        EXPECT_EQ(field("BURUT")->text(), "1250");
        EXPECT_EQ(field("FIRMAADI")->text(), "ALI VELI");
        scratch.run.prompter.clearRecorded();

        scratch.stopServer();
        weigh();
        pressKey(field("PLAKA"), Qt::Key_F2);
        QApplication::processEvents();
        expectConnectionMessage(scratch);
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
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_DOUBLE_EQ(stored.front().value("GIRISKODU").toDouble(), 1);
        EXPECT_EQ(stored.front().value("PLAKA").toString(), "07 AB 123");
        EXPECT_EQ(stored.front().value("MALKODU").toString(), "M1");
        EXPECT_DOUBLE_EQ(stored.front().value("FIRKOD").toDouble(), 120);
        EXPECT_DOUBLE_EQ(stored.front().value("BURUT").toDouble(), 1250);
    }
    qunsetenv("ZITRA_HOME");
}

// Labels kept instead of printed.
class KeptLabels : public zitra::station::LabelOutput {
  public:
    zitra::report::Outcome print(zitra::report::Report&) override {
        ++printed;
        return zitra::report::Outcome::success();
    }
    void preview(zitra::report::Report&, zitra::session::FormContext&, QWidget*) override {}
    int printed = 0;
};

TEST(ServerRestart, aRawPalletRefusedWhileTheServerIsDownKeepsWhatWasTypedAndSavesOnceItIsBack) {
    ScratchRun scratch({"kantargirispalet", "kantargiris", "stok"});
    auto& login = scratch.run.context.sirketBilgileri();
    login.UserCode = QStringLiteral("1");
    scratch.run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    QTemporaryDir folder;
    const QString settingsPath = folder.filePath(QStringLiteral("server.ini"));
    {
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[PORT]\nPORT=COM1\nBAUDRATE=7\nDATABITS=3\nSTOPBITS=0\nPARITY=0\nFLOWCONTROL=2\n"
            "DATABOYU=10\nDATABASLANGIC=3\nALINACAKBILGI=6\n");
    }
    zitra::station::StationDevices devices;
    devices.settingsPath = settingsPath;
    devices.scaleTickMilliseconds = 24 * 60 * 60 * 1000;
    devices.makeLine = [] {
        return static_cast<zitra::serial::SerialLine*>(new zitra::serial::FakeSerialLine);
    };
    zitra::station::setDevices(scratch.run.context, devices);
    KeptLabels labels;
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
        expectConnectionMessage(scratch);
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
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_DOUBLE_EQ(stored[0].value("GIRISKODU").toDouble(), 1);
        EXPECT_DOUBLE_EQ(stored[1].value("GIRISKODU").toDouble(), 2);
        EXPECT_EQ(stored[0].value("MALKODU").toString(), "12");
        EXPECT_DOUBLE_EQ(stored[0].value("BURUT").toDouble() + stored[1].value("BURUT").toDouble(), 1000);
        EXPECT_EQ(stored[1].value("PLAKA").toString(), "07 ABC 12");
        EXPECT_EQ(labels.printed, 1);
        EXPECT_EQ(field("GIRISKODU")->text(), "3") << "ready for the next intake";
    }
    zitra::station::setLabelOutput(scratch.run.context, nullptr);
    zitra::station::clearDevices(scratch.run.context);
}

}  // namespace
