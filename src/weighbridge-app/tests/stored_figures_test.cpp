// Stored figures of any size, as an earlier program may have left them, walked through the weighbridge
// program's listings (testing/stored_figures_walk.h): the lists of vehicles waiting to leave are shown over
// an ordinary fruit and material slip, then with a weight of 1e20 and one of -1e20 beside them, the indicator
// on a line in memory, every message or question a modal box answered by Enter from within its own loop.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "report/report.h"
#include "serial/fake_serial_line.h"
#include "testing/stored_figures_walk.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "weighbridge-app/tests/walk_run.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge::test {
namespace {

constexpr double kOrdinary = 125.5;

// The gate lists its waiting vehicles as a window opens; none is built on the report frame.
const QList<testing::OtherListing> kWaitingLists = {
    {forms::kExitTicket, nullptr, nullptr, nullptr, "pendingList"},
    {forms::kStockExitVoucher, nullptr, nullptr, nullptr, "waitingList"},
};

// A fruit slip waiting for its net and a material slip waiting for its tare, numbered `number`, every other
// figure the lists show `amount`.
void writeFigureRows(const QDate& day, double number, double amount) {
    for (const int kind : {10, 21})
        testing::testDatabase().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, PLAKA, MALKODU, MALADI, "
            "FIRKOD, "
            "FIRMAADI, HESAPTURU, BURUT, DARA, NET, FIREORANI, FIREKG, FIRESIZ, KASAMIKTARI, FIYAT, TUTAR) "
            "VALUES ('1', ?, ?, ?, '01 A 1', 'M1', 'PORTAKAL', 120, 'ALİ VELİ', 3, ?, ?, 0, 0, ?, ?, ?, ?, "
            "?)",
            {kind, number, day, amount, kind == 10 ? amount : 0.0, amount, amount, amount, amount, amount});
}

TEST(WeighbridgeStoredFigures, everyWaitingListStaysOpenAndShowsItsRows) {
    WalkRun gate;
    testing::TestContext& run = gate.run;
    db::Database& db = testing::testDatabase();
    const auto listEverything = [&run] {
        return testing::listEveryRegisteredWindow(
            run.context,
            [&run](const QString& className) { return openWeighbridgeForm(run.context, className); },
            [&run] {
                const QStringList shown = run.prompter.messageTexts();
                run.prompter.clearRecorded();
                return shown;
            },
            kWaitingLists);
    };

    writeFigureRows(run.clock.today(), 1, kOrdinary);
    const testing::Listings ordinary = listEverything();
    for (const testing::OtherListing& list : kWaitingLists) {
        const auto at = ordinary.find(QString::fromLatin1(list.className));
        ASSERT_NE(at, ordinary.end()) << list.className;
        EXPECT_TRUE(at->second.rows) << list.className << " listed no ordinary row: "
                                     << at->second.messages.join(u'|').toStdString();
    }
    // Each figure on its own: 1e20 and -1e20 would cancel in any sum made in doubles.
    for (const double figure : {1e20, -1e20}) {
        writeFigureRows(run.clock.today(), 2, figure);
        testing::expectEveryListingHolds(ordinary, listEverything(), figure);
        db.exec("DELETE FROM kantargiris WHERE SIRKOD = '1' AND GIRISKODU = 2");
    }
}

}  // namespace
}  // namespace zitra::weighbridge::test
