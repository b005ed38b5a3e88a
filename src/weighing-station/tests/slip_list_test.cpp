/*
 * Follows a weighbridge slip from the slip list into the raw pallet window and back. Pressing
 * handOffButton opens the pallet window filled from the slip and raises WeighbridgeSlipListRefresh
 * to 1. Saving there with F2 or just closing the window takes the flag back to 0, but of the two
 * only the save writes pallet rows and the slip's mark.
 */
#include <QLineEdit>

#include "report_form/report_form.h"
#include "weighing-station/station_forms.h"
#include "weighing-station/tests/station_fixture.h"

namespace zitra::station::test {
namespace {

using zitra::testing::widget;

class SlipList : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        registerStationForms(run.context);
        // The figures fit together: 15000 gross less 5000 tare less 200 waste is 9800, to be
        // shared by ADET 2 pallets.
        db().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA, CIKISTARIHI, CIKISSAATI, ADET, "
            "KASAMIKTARI, FIRKOD, FIRMAADI, CAVUSADI, MALKODU, MALADI, BOLGEADI, BURUT, DARA, FIREKG, "
            "FIRESIZ) "
            "VALUES (?, 10, 800, '07 ABC 12', '2026-12-17', '09:00', 2, 100, 9, 'ÜRETİCİ', 'ALİ', '12', "
            "'PORTAKAL', 'KUMLUCA', 15000, 5000, 200, 9800)",
            {kCompany});
        list = static_cast<report_form::ReportForm*>(openStationForm(run.context, forms::kSlipList));
    }
    void TearDown() override {
        // Both windows work on run.context, so they go before the base class takes its devices and
        // label output away.
        delete run.context.forms().latest(forms::kRawPallets);
        delete list;
        StationFixture::TearDown();
    }
    QString mark() { return list->rows().at(0).value("MUHURNO").toString(); }
    QWidget* rawWindow() { return run.context.forms().latest(forms::kRawPallets); }
    report_form::ReportForm* list = nullptr;
};

TEST_F(SlipList, aSlipHandedOverIsSplitMarkedAndTheListShowsItAtOnce) {
    ASSERT_EQ(list->rows().size(), 1u);
    EXPECT_TRUE(mark().isEmpty());
    zitra::testing::click(list, "handOffButton");
    EXPECT_EQ(run.context.sirketBilgileri().WeighbridgeSlipListRefresh, 1);
    ASSERT_NE(rawWindow(), nullptr);
    EXPECT_EQ(widget<QLineEdit>(rawWindow(), "PLAKA")->text(), "07 ABC 12");
    showActive(rawWindow());  // the operator goes on in the pallet window
    zitra::testing::pressKey(rawWindow(), Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    // Each pallet gets half of the slip's FIRESIZ: 9800 / 2 = 4900.
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM kantargirispalet WHERE ANAGIRISKODU = 800 AND NET = 4900").toInt(),
        2);
    // mark() reads the rows the open list holds, so this passes only if the list reloaded by
    // itself.
    EXPECT_EQ(mark(), "BARKOD YAZILDI");
    EXPECT_EQ(run.context.sirketBilgileri().WeighbridgeSlipListRefresh, 0);
}

TEST_F(SlipList, closingThePalletWindowWithoutSavingLeavesTheSlipUnmarked) {
    zitra::testing::click(list, "handOffButton");
    rawWindow()->close();
    EXPECT_EQ(run.context.sirketBilgileri().WeighbridgeSlipListRefresh, 0);
    EXPECT_TRUE(mark().isEmpty());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargirispalet").toInt(), 0);
}

}  // namespace
}  // namespace zitra::station::test
