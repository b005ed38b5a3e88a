// Stored figures of any size, as an earlier program may have left them, walked through every listing of the
// weighing and label station (testing/stored_figures_walk.h): each window built on the report frame is listed
// with its default filters over ordinary pallets and weighbridge slips, then with a weight of 1e20 and one of
// -1e20 beside them, every message or question a modal box answered by Enter from within its own loop.
#include <gtest/gtest.h>

#include "testing/stored_figures_walk.h"
#include "weighing-station/station_forms.h"
#include "weighing-station/tests/station_fixture.h"

namespace zitra::station::test {
namespace {

constexpr double kOrdinary = 125.5;

class StationStoredFigures : public StationFixture {
  protected:
    // A raw and a packed pallet and a weighbridge slip numbered `number`, every figure the lists show or
    // add up `amount`.
    void writeFigureRows(double number, double amount) {
        for (const int kind : {10, 20})
            db().exec(
                "INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU, ANAGIRISKODU, GIRISTARIHI, "
                "GIRISSAATI, MALKODU, MALADI, FIRKOD, FIRMAADI, PARTNO, ADET, BURUT, PALETDARA, KASADARA, "
                "DARA, "
                "NET, NET2, FARK, FIYAT, TUTAR) VALUES (?, ?, ?, 1, ?, '09:00:00', 'M1', 'PORTAKAL', 120, "
                "'ALİ VELİ', '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {kCompany, kind, number, run.clock.today(), amount, amount, amount, amount, amount, amount,
                 amount, amount, amount, amount});
        db().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, PLAKA, MALKODU, MALADI, "
            "FIRKOD, "
            "FIRMAADI, ADET, KASAMIKTARI, BURUT, DARA, KASADARA, NET, FIREORANI, FIREKG, FIRESIZ, FIYAT, "
            "TUTAR) "
            "VALUES (?, 10, ?, ?, '01 A 1', 'M1', 'PORTAKAL', 120, 'ALİ VELİ', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, "
            "?)",
            {kCompany, number, run.clock.today(), amount, amount, amount, amount, amount, amount, amount,
             amount, amount, amount});
    }
    void removeFigureRows(double number) {
        db().exec("DELETE FROM kantargirispalet WHERE SIRKOD = ? AND GIRISKODU = ?", {kCompany, number});
        db().exec("DELETE FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ?", {kCompany, number});
    }
    testing::Listings listEverything() {
        return testing::listEveryRegisteredWindow(
            run.context, [this](const QString& className) { return openStationForm(run.context, className); },
            [this] {
                const QStringList shown = run.prompter.messageTexts();
                run.prompter.clearRecorded();
                return shown;
            });
    }
};

TEST_F(StationStoredFigures, everyListingStaysOpenAndShowsItsRowsOrSaysItCannotAddThemUp) {
    db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 120, 'ALİ VELİ')", {kCompany});
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, 'M1', 'PORTAKAL', 'KG')", {kCompany});
    writeFigureRows(1, kOrdinary);
    run.prompter.showBoxesModally();
    run.prompter.answerUnscriptedByDefault();
    registerStationForms(run.context);

    const testing::Listings ordinary = listEverything();
    // The pallet lists and reports and the slip list all find the ordinary rows.
    for (const char* className :
         {forms::kRawList, forms::kPackedList, forms::kRawReport, forms::kPackedReport, forms::kSlipList}) {
        const auto at = ordinary.find(QString::fromLatin1(className));
        ASSERT_NE(at, ordinary.end()) << className;
        EXPECT_TRUE(at->second.rows) << className << " listed no ordinary row: "
                                     << at->second.messages.join(u'|').toStdString();
    }

    // Each figure on its own: 1e20 and -1e20 would cancel in any sum made in doubles.
    for (const double figure : {1e20, -1e20}) {
        writeFigureRows(2, figure);
        testing::expectEveryListingHolds(ordinary, listEverything(), figure);
        removeFigureRows(2);
    }
}

}  // namespace
}  // namespace zitra::station::test
