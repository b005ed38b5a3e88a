/*
 * Drives the raw pallet form through its fields and F2, then checks the stored pallets, the
 * printed labels and what the form shows next. A save splits the gross over the number of pallets
 * in PARTNO, rounds each share up to a whole kilo and gives the pallets consecutive numbers. The
 * data can be typed, come from a weighbridge slip, or be a stored pallet called up by its number,
 * which is saved back without a split. The fixture's 56 pallets and slip 800 are the base for the
 * expected numbers.
 */
#include <QLineEdit>
#include <memory>

#include "weighing-station/raw_pallet_form.h"
#include "weighing-station/tests/station_fixture.h"
#include "weighing/pallet_store.h"

namespace zitra::station::test {
namespace {

using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

class RawPalletForm : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        // Numbers 1 to 56 are taken, so the next free number is 57.
        for (double n = 1; n <= 56; ++n)
            db().exec("INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU) VALUES (?, 10, ?)",
                      {kCompany, n});
        // The slip's figures agree with each other: 15000 gross less 5000 tare is 10000, and less
        // 199 waste it is 9801, the value in FIRESIZ.
        db().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA, CIKISTARIHI, CIKISSAATI, ADET, "
            "KASAMIKTARI, FIRKOD, FIRMAADI, CAVUSADI, MALKODU, MALADI, BOLGEADI, BURUT, DARA, FIREKG, "
            "FIRESIZ) "
            "VALUES (?, 10, 800, '07 ABC 12', '2026-12-17', '09:00', 4, 200, 9, 'ÜRETİCİ', 'ALİ', '12', "
            "'PORTAKAL', 'KUMLUCA', 15000, 5000, 199, 9801)",
            {kCompany});
        // The form is built after the rows are in, as it offers the next free number when it
        // opens.
        form.reset(createRawPalletForm(run.context));
        showActive(form.get());
    }
    QLineEdit* field(const char* name) { return widget<QLineEdit>(form.get(), QString::fromLatin1(name)); }
    void type(const char* name, const QString& text) { replaceText(field(name), text); }
    // Fills everything except the save. The pick is queued before F11, and a gross of 1000 is
    // typed last.
    void fillIntake(const QString& pallets) {
        run.pickers.expectPick("Tstoklar", QVariantMap{{"KODU", "12"}, {"ADI", "PORTAKAL"}});
        pressKey(field("MALADI"), Qt::Key_F11);
        type("PARTNO", pallets);
        type("ADET", "120");
        type("PLAKA", "07 ABC 12");
        type("SERTIFIKA", "KUMLUCA");
        type("KESIMCAVUSU", "ALİ");
        type("BURUT", "1000");
    }
    QString slipMark() {
        return db().scalar("SELECT MUHURNO FROM kantargiris WHERE GIRISKODU = 800").toString();
    }
    std::unique_ptr<QWidget> form;
};

TEST_F(RawPalletForm, threePalletsOfAThousandKilosAreNumberedFrom57AndLabelled) {
    EXPECT_EQ(field("GIRISKODU")->text(), "57");
    fillIntake("3");
    pressKey(form.get(), Qt::Key_F2);

    EXPECT_TRUE(run.prompter.messages().isEmpty());
    // 1000 / 3 is 333.33, stored as 334 on each pallet, so the three together weigh 1002. The
    // barcode joins product, pallet position, count and number: the third pallet, with k = 2, gets
    // 2712S3PL120PT59.
    for (int k = 0; k < 3; ++k) {
        const auto stored = weighing::loadPallet(db(), kCompany, weighing::kRawPallet, 57 + k);
        ASSERT_TRUE(stored);
        EXPECT_EQ(weighing::numberOf(*stored, "BURUT"), 334);
        EXPECT_EQ(weighing::textOf(*stored, "BARKODU"), QString("2712S%1PL120PT%2").arg(k + 1).arg(57 + k));
    }
    // One save makes one print job with a page for each pallet, in pallet order, so the last page
    // carries the barcode of number 59.
    ASSERT_EQ(labels.printed.size(), 1u);
    ASSERT_EQ(labels.printed[0].pages.size(), 3u);
    bool barcode = false;
    for (const auto& placed : labels.printed[0].pages[2].objects)
        barcode |= placed.kind == report::ObjectKind::Barcode && placed.text == "2712S3PL120PT59";
    EXPECT_TRUE(barcode);
    // Ready for the next intake under the next number, the typed details kept.
    EXPECT_EQ(field("GIRISKODU")->text(), "60");
    EXPECT_TRUE(field("BURUT")->text().isEmpty());
    EXPECT_EQ(field("PLAKA")->text(), "07 ABC 12");
}

// The label's template is handed what the window declares it hands it: the check of the delivered labels
// reads that declaration.
TEST_F(RawPalletForm, theLabelIsHandedWhatTheWindowDeclares) {
    fillIntake("2");
    pressKey(form.get(), Qt::Key_F2);
    ASSERT_EQ(labels.handed.size(), 1u);
    const QMap<QString, QStringList> declared = declaredFor(form.get(), kRawLabel);
    // Checked before the comparison, because two empty maps would also be equal.
    EXPECT_TRUE(declared.value("kantargiris").contains("BARKODU"));
    EXPECT_EQ(labels.handed[0], declared);
}

TEST_F(RawPalletForm, aPalletCountOfZeroIsRefusedAndNothingIsWritten) {
    fillIntake("0");
    pressKey(form.get(), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Palet Sayısı Girmediniz"});
    // Still the 56 pallets of the fixture: the refusal comes before anything is stored or printed.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargirispalet").toInt(), 56);
    EXPECT_TRUE(labels.printed.empty());
}

TEST_F(RawPalletForm, aHandedOverSlipIsSplitByItsWeightWithoutWasteAndMarked) {
    // Raised beforehand so that the 0 at the end shows the save has reset it.
    run.context.sirketBilgileri().WeighbridgeSlipListRefresh = 1;
    auto* window = dynamic_cast<RawPalletWindow*>(form.get());
    const auto slip = db().rows("SELECT * FROM kantargiris WHERE GIRISKODU = 800");
    window->prepareFromSlip(slip.front());
    // The slip's count of 4 becomes the number of pallets. The waste is added to the tare, 5000 +
    // 199 = 5199, so gross less tare gives the net of 9801.
    EXPECT_EQ(field("PARTNO")->text(), "4");
    EXPECT_EQ(field("NET")->text(), "9801");
    EXPECT_EQ(field("DARA")->text(), "5199");
    // Taking the slip over does not mark it; the mark is written with the save, so a slip that was
    // only opened stays open.
    EXPECT_TRUE(slipMark().isEmpty());
    pressKey(form.get(), Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    // The net is split, not the gross: 9801 / 4 is 2450.25, rounded up to 2451 on each pallet.
    // ANAGIRISKODU ties the pallets to their slip.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargirispalet WHERE ANAGIRISKODU = 800 AND BURUT = 2451")
                  .toInt(),
              4);
    EXPECT_EQ(slipMark(), "BARKOD YAZILDI");
    EXPECT_EQ(run.context.sirketBilgileri().WeighbridgeSlipListRefresh, 0);
}

TEST_F(RawPalletForm, aStoredPalletCalledUpIsSavedBackAlone) {
    fillIntake("2");
    pressKey(form.get(), Qt::Key_F2);
    // The intake stored 57 and 58, so 58 is its second pallet. Return after the number loads it in
    // place of the new entry.
    type("GIRISKODU", "58");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    EXPECT_EQ(field("PALETNO")->text(), "2");
    type("BURUT", "480");
    pressKey(form.get(), Qt::Key_F2);
    // 56 + 2 pallets: saving the one called up replaces its row and does not split its gross
    // again.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargirispalet").toInt(), 58);
    const auto stored = weighing::loadPallet(db(), kCompany, weighing::kRawPallet, 58);
    EXPECT_EQ(weighing::numberOf(*stored, "BURUT"), 480);
    EXPECT_EQ(weighing::textOf(*stored, "BARKODU"), "2712S2PL2PT58");
}

TEST_F(RawPalletForm, closingTheWindowKeepsNothingAndReopeningStartsANewEntry) {
    type("PLAKA", "07 X 1");
    form->close();
    // The form outlives its closing and is shown again as the same object, so the typed plate must
    // have been cleared. Nothing was saved, so 57 is still free.
    showActive(form.get());
    EXPECT_TRUE(field("PLAKA")->text().isEmpty());
    EXPECT_EQ(field("GIRISKODU")->text(), "57");
}

}  // namespace
}  // namespace zitra::station::test
