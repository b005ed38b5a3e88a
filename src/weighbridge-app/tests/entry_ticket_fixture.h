/*
 * Prepares the tables, the program home, the clock and one shown entry ticket window before each
 * test, and offers the steps a weigher would take: filling the ticket, feeding the indicator and
 * letting its second pass. The window reads a fake serial line that the test holds by pointer, and
 * its timer is fired by hand, so that no test waits for real time. Stored slips are read through
 * the test connection, even where a derived fixture gives the window another one.
 */
#pragma once

// The entry ticket's window over a company with an account type, a region, a sender and a fruit, as the gate
// windows' tests share it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "db/change_counter.h"
#include "serial/fake_serial_line.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/entry_ticket_window.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/port_store.h"

namespace zitra::weighbridge::gate_tests {

class EntryTicketFixture : public ::testing::Test {
  public:
    void SetUp() override {
        using testing::clearTables;
        // The home and the port row are in place before the window is made, because it opens its
        // line with the stored settings.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        clearTables({"kantargiris", "port", "hesapturu", "bolgetanimi", "firma", "stok"});
        auto& db = testing::testDatabase();
        serial::PortRow port;
        port.PORT = "0";
        port.BAUDRATE = "7";
        port.DATABOYU = 10;
        port.DATABASLANGIC = 3;
        port.ALINACAKBILGI = 6;
        writePortRow(db, port, storedPortCounter(db), db::saveMark());
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'ÜRETİCİ'), ('1', 4, 'TÜCCAR')");
        db.exec("INSERT INTO bolgetanimi (SIRKOD, BOLGEADI) VALUES ('1', 'FİNİKE')");
        region = db.scalar("SELECT IDNO FROM bolgetanimi").toDouble();
        // The group codes 4 to 7 here and 8 to 10 on the item all differ, so a group copied into
        // the wrong column shows up in a test.
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, "
            "FIRMAALTGRUP2, DURUMU) VALUES ('1', 120, 'ALİ VELİ', 3, 4, 5, 6, 7, 'Aktif')");
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, STOKTIP_ADI, GRUPKODU, GRUPKODU1, GRUPKODU2) "
            "VALUES ('1', 'M1', 'PORTAKAL', 'KG', 'MEYVE', 8, 9, 10)");
        // Asked for here and not in a constructor, so a derived fixture's override is reached and
        // the connection it holds already exists.
        run.context.setDatabase(&windowDatabase());
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30, 15)));
        window.reset(makeWindow(line));
        window->show();
    }

    void TearDown() override {
        window.reset();
        zitra::testing::restoreProgramHome();
    }

    // The connection the window works on.
    virtual db::Database& windowDatabase() { return testing::testDatabase(); }

    // Another entry ticket window of the run, its indicator line noted in `itsLine`.
    QWidget* makeWindow(serial::FakeSerialLine*& itsLine) {
        // The opener keeps a reference to the caller's pointer, which must therefore outlive the
        // window; each opening replaces the line noted there.
        return createEntryTicketWindow(run.context, [&itsLine] {
            itsLine = new serial::FakeSerialLine;
            return itsLine;
        });
    }

    template <typename T = QLineEdit>
    T* field(const char* name) {
        return testing::widget<T>(window.get(), name);
    }

    // Six whole lines from the indicator, then the second ends.
    void weigh(const QByteArray& weightText) { weighOn(window.get(), line, weightText); }
    static void weighOn(QWidget* on, serial::FakeSerialLine* itsLine, const QByteArray& weightText) {
        for (int i = 0; i < 6; ++i) itsLine->feed("ST,GS," + weightText + "kg\r\n");
        tickOn(on);
    }

    void tick() { tickOn(window.get()); }
    static void tickOn(QWidget* on) {
        // The signal is called by name and directly, so the window has handled the tick when this
        // returns.
        QMetaObject::invokeMethod(on->findChild<QTimer*>("indicatorTimer"), "timeout", Qt::DirectConnection);
    }

    void fillTicket() {
        using testing::pressKey;
        testing::typeText(field("PLAKA"), "07 ab 123");
        // The pick is announced before F11, which opens the picker and takes the answer prepared
        // here.
        run.pickers.expectPick(pickers::kItems,
                               QVariantMap{{"KODU", "M1"}, {"ADI", "PORTAKAL"}, {"BIRIM", "KG"}});
        pressKey(field("MALADI"), Qt::Key_F11);
        testing::typeText(field("FIRKOD"), "120");
        pressKey(field("FIRKOD"), Qt::Key_Return);
        field<QComboBox>("BOLGEKODU")->setCurrentIndex(0);
    }

    std::vector<QVariantMap> slips() {
        return testing::testDatabase().rows("SELECT * FROM kantargiris ORDER BY GIRISKODU");
    }

    QTemporaryDir home;
    testing::TestContext run;
    // Declared after the context it works with, so it is destroyed first even when TearDown has
    // not reset it.
    std::unique_ptr<QWidget> window;
    serial::FakeSerialLine* line = nullptr;
    double region = 0;
};

}  // namespace zitra::weighbridge::gate_tests
