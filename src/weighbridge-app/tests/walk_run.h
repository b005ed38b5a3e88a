#pragma once

// What the walks through every window of the weighbridge program share: a program folder of its own, the
// seed's account and item, the gate's company logged in, every box a modal one answered by Enter, and every
// window registered with the indicator on a line in memory and the tickets printed nowhere.

#include <QDateTime>
#include <QTemporaryDir>

#include "report/report.h"
#include "serial/fake_serial_line.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge::test {

struct WalkRun {
    WalkRun() {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        db::Database& db = testing::testDatabase();
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, DURUMU) VALUES ('1', 120, 'ALİ VELİ', "
            "3, "
            "'Aktif')");
        db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES ('1', 'M1', 'PORTAKAL', 'KG')");
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = QStringLiteral("1");
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
        run.prompter.showBoxesModally();
        run.prompter.answerUnscriptedByDefault();
        registerWeighbridgeForms(
            run.context, [] { return static_cast<serial::SerialLine*>(new serial::FakeSerialLine); },
            [](report::Report&) { return report::Outcome::success(); });
    }
    ~WalkRun() { zitra::testing::restoreProgramHome(); }
    WalkRun(const WalkRun&) = delete;
    WalkRun& operator=(const WalkRun&) = delete;

    QTemporaryDir home;
    testing::TestContext run;
};

}  // namespace zitra::weighbridge::test
