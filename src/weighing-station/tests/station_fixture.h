#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "report/handed_templates.h"
#include "report/report.h"
#include "serial/fake_serial_line.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighing-station/pallet_labels.h"
#include "weighing-station/station_devices.h"

namespace zitra::station::test {

inline const QString kCompany = QString::fromUtf8(zitra::testing::kCompany);

// Labels kept instead of printed or previewed, with the datasets each was handed (name, fields).
class RecordedLabels : public LabelOutput {
  public:
    report::Outcome print(report::Report& report) override {
        printed.push_back(report.prepared());
        keepHanded(report);
        return report::Outcome::success();
    }
    void preview(report::Report& report, session::FormContext&, QWidget*) override {
        previewed.push_back(report.prepared());
        keepHanded(report);
    }
    std::vector<report::PreparedReport> printed;
    std::vector<report::PreparedReport> previewed;
    std::vector<QMap<QString, QStringList>> handed;

  private:
    void keepHanded(const report::Report& report) {
        QMap<QString, QStringList> datasets;
        for (const QString& name : report.datasets().names())
            datasets.insert(name, report.datasets().find(name)->fieldNames());
        handed.push_back(datasets);
    }
};

// What a window declares it hands `file` (report::HandsTemplates), by dataset; empty when it names no such
// template.
inline QMap<QString, QStringList> declaredFor(QWidget* window, const QString& file) {
    QMap<QString, QStringList> datasets;
    if (const auto* hands = dynamic_cast<const report::HandsTemplates*>(window))
        for (const report::TemplateHanding& handing : hands->handedTemplates())
            if (handing.file == file)
                for (const auto& [name, fields] : handing.datasets) datasets.insert(name, fields);
    return datasets;
}

// A logged-in station run against the test database, with a scale in memory and the labels recorded.
class StationFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"kantargirispalet", "kantargiris", "stkfis", "stkdet",
                                     "uretimrecetesi_girdi_detay", "stok", "firma"});
        run.context.setDatabase(&zitra::testing::testDatabase());
        run.context.sirketBilgileri().SIRKOD = kCompany;
        run.context.sirketBilgileri().UserCode = QStringLiteral("1");
        run.context.sirketBilgileri().UserName = QStringLiteral("Yönetici");
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
        settingsPath = folder.filePath(QStringLiteral("server.ini"));
        writeSettings(
            "[PORT]\nPORT=COM1\nBAUDRATE=7\nDATABITS=3\nSTOPBITS=0\nPARITY=0\nFLOWCONTROL=2\n"
            "DATABOYU=10\nDATABASLANGIC=3\nALINACAKBILGI=6\n");
        StationDevices station;
        station.settingsPath = settingsPath;
        // The test ticks the scale itself (tick()); the timer's own tick never comes within a test.
        station.scaleTickMilliseconds = 24 * 60 * 60 * 1000;
        station.makeLine = [this] {
            line = new serial::FakeSerialLine;
            line->refuseWith = refuseWith;
            return static_cast<serial::SerialLine*>(line);
        };
        setDevices(run.context, station);
        setLabelOutput(run.context, &labels);
    }
    void TearDown() override {
        clearDevices(run.context);
        setLabelOutput(run.context, nullptr);
    }

    void writeSettings(const QByteArray& text) {
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    db::Database& db() { return zitra::testing::testDatabase(); }
    // The scale sends a line: the weight right-aligned in six places after "ST,GS,".
    void scaleSends(int kilos, int lines = 3) {
        for (int i = 0; i < lines; ++i) line->feed(QStringLiteral("ST,GS,%1kg\r\n").arg(kilos, 6).toLatin1());
    }
    static void showActive(QWidget* window) {
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
    // The scale's tick, once, as its timer gives it while it runs (a window that stopped it is not read).
    static void tick(QWidget* window) {
        auto* timer = window->findChild<QTimer*>(QStringLiteral("scaleTick"));
        ASSERT_NE(timer, nullptr);
        if (timer->isActive())
            QMetaObject::invokeMethod(timer, "timeout");
    }

    zitra::testing::TestContext run;
    QTemporaryDir folder;
    QString settingsPath;
    QString refuseWith;
    serial::FakeSerialLine* line = nullptr;
    RecordedLabels labels;
};

}  // namespace zitra::station::test
