/*
 * Stores three pallets and drives the barcode lookup window against them, checking which kind the
 * banner names, which fields are filled and what is left after a miss. SetUp ties the context to
 * the test database and a company before any window is built from it. A test then opens the
 * window, sends barcodes through query and reads the widgets and the prompter's recorded messages.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "db/change_counter.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "weighing/barcode_lookup.h"
#include "weighing/pallet_store.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

class BarcodeLookup : public PalletFixture {
  protected:
    void SetUp() override {
        PalletFixture::SetUp();
        run.context.setDatabase(&db());
        run.context.sirketBilgileri().SIRKOD = kCompany;
        // One pallet of kind 10 and two of kind 20. The third belongs to company 999, so its
        // barcode is on file and can still be missed by a lookup made for kCompany.
        put(10, 1, "2712S1PL120PT1", kCompany);
        put(20, 1, "2712S7PL3PT1", kCompany);
        put(20, 2, "2799S1PL1PT2", "999");
    }
    void put(int kind, double number, const QString& barcode, const QString& company) {
        PalletRecord row{{"SIRKOD", company},  {"FISTUR", kind},       {"GIRISKODU", number},
                         {"BARKODU", barcode}, {"MALADI", "PORTAKAL"}, {"BURUT", 650.5}};
        insertPallet(db(), row, zitra::db::saveMark());
    }
    std::unique_ptr<QWidget> open(LookupCaptions captions) {
        std::unique_ptr<QWidget> window(createBarcodeLookup(run.context, captions));
        window->show();
        // A widget reports focus only inside the active window, so the hasFocus check after a miss
        // depends on this activation.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        return window;
    }
    void query(QWidget* window, const QString& barcode) {
        // Filling the box is not enough: the Return sent afterwards is what makes the window look
        // the barcode up.
        replaceText(widget<QLineEdit>(window, "BARKODU"), barcode);
        pressKey(widget<QLineEdit>(window, "BARKODU"), Qt::Key_Return);
    }
    zitra::testing::TestContext run;
};

TEST_F(BarcodeLookup, theKindOfThePalletFoundAndNotFound) {
    auto window = open(LookupCaptions::Station);
    auto* banner = widget<QLabel>(window.get(), "banner");
    EXPECT_EQ(banner->text(), ".....");
    query(window.get(), "2712S1PL120PT1");
    EXPECT_EQ(banner->text(), "İŞLENMEMİŞ MAL PALETİ");
    query(window.get(), "2712S7PL3PT1");
    EXPECT_EQ(banner->text(), "HAZIR İŞLENMİŞ MAL");
    // The stored 650.5 is shown with a decimal comma.
    EXPECT_EQ(widget<QLineEdit>(window.get(), "BURUT")->text(), "650,5");
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    // Another company's pallet is not found; nothing of the pallet before stays, its kind neither.
    query(window.get(), "2799S1PL1PT2");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Palet Kaydı BULUNAMADI"});
    EXPECT_EQ(banner->text(), "");
    EXPECT_TRUE(widget<QLineEdit>(window.get(), "MALADI")->text().isEmpty());
    EXPECT_TRUE(widget<QLineEdit>(window.get(), "BARKODU")->hasFocus());
    // A hit after the miss shows that the cleared window is still usable and names the kind again.
    query(window.get(), "2712S1PL120PT1");
    EXPECT_EQ(banner->text(), "İŞLENMEMİŞ MAL PALETİ");
}

TEST_F(BarcodeLookup, theTwoProgramsCaptions) {
    for (const auto& [captions, expected] : {std::pair{LookupCaptions::Station, "SERTİFİKA/ BÖLGE"},
                                             std::pair{LookupCaptions::MainProgram, "BÖLGE"}}) {
        auto window = open(captions);
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected)));
    }
}

}  // namespace
}  // namespace zitra::weighing::test
