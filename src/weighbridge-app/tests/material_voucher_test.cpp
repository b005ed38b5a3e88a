/*
 * Checks the material voucher's rules without a window: the net weight, the pricing at exit, and
 * the checks made before saving or printing. The net calculation works on a slip alone, while
 * pricing and checks look up codes and contracts in the test database. Slips are maps of column
 * names to values, and a missing key is itself a tested input. The fixture seeds one account type,
 * one sender and one material, and its complete exit slip is the valid starting point that the
 * exit tests alter.
 */
#include <gtest/gtest.h>

#include "testing/test_database.h"
#include "weighbridge-app/material_voucher.h"

using namespace zitra::weighbridge;
using zitra::testing::clearTables;
using zitra::testing::testDatabase;

// The net is gross - tare - (crates in - crates out) x crate tare, and the waste is a percentage
// of that net. The sign of the crate difference matters for the net, but KASAKG holds its size
// without the sign. With 10 in and 4 out at 2 kg, 12 kg come off: 7500 - 12 = 7488. With 14 out, 8
// kg are added: 7508.
TEST(MaterialNet, theExitVoucherKeepsItsSignedRuleWithTheCrateCorrection) {
    struct Case {
        const char* name;
        Slip slip;
        double net;
        double crateKg;
        double waste;
        double wasteFree;
    };
    // Three edge cases complete the rule. A tare above the gross gives a negative net, not 0.
    // Without a gross weight the net already on the slip stays, and the waste is still taken from
    // it: 10 percent of 300 is 30, leaving 270. Three crates without a crate tare weigh nothing.
    const Case cases[] = {
        {"crates equal", {{"BURUT", 12000.0}, {"DARA", 4500.0}}, 7500, 0, 0, 7500},
        {"more came in than leave",
         {{"BURUT", 12000.0}, {"DARA", 4500.0}, {"KASAMIKTARI", 10.0}, {"CIKANKASA", 4.0}, {"KASADARA", 2.0}},
         7488,
         12,
         0,
         7488},
        {"more leave than came in",
         {{"BURUT", 12000.0},
          {"DARA", 4500.0},
          {"KASAMIKTARI", 10.0},
          {"CIKANKASA", 14.0},
          {"KASADARA", 2.0}},
         7508,
         8,
         0,
         7508},
        {"a waste rate", {{"BURUT", 12000.0}, {"DARA", 4500.0}, {"FIREORANI", 2.0}}, 7500, 0, 150, 7350},
        {"heavier on the way out", {{"BURUT", 4000.0}, {"DARA", 4500.0}}, -500, 0, 0, -500},
        {"no gross weight keeps the net",
         {{"DARA", 4500.0}, {"NET", 300.0}, {"FIREORANI", 10.0}},
         300,
         0,
         30,
         270},
        {"empty values count as 0", {{"BURUT", 12000.0}, {"KASAMIKTARI", 3.0}}, 12000, 0, 0, 12000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calculation writes its results into the slip it is given, so each case works on a
        // copy.
        Slip slip = c.slip;
        computeMaterialNet(slip);
        EXPECT_DOUBLE_EQ(slip.value("NET").toDouble(), c.net);
        EXPECT_DOUBLE_EQ(slip.value("KASAKG").toDouble(), c.crateKg);
        EXPECT_DOUBLE_EQ(slip.value("FIREKG").toDouble(), c.waste);
        EXPECT_DOUBLE_EQ(slip.value("FIRESIZ").toDouble(), c.wasteFree);
    }
}

namespace {

class MaterialVoucherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Contracts are cleared and none is added here, so a test that wants a price inserts its
        // own. The region table stays empty too, and a slip with region 0 must still pass the exit
        // checks.
        clearTables({"hesapturu", "bolgetanimi", "firma", "stok", "sozlesme"});
        auto& db = testDatabase();
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'ÜRETİCİ')");
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU) VALUES ('1', 120, 'ALİ VELİ', 3)");
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, STOKTIP_ADI) VALUES ('1', 'K1', 'KARTON', 'ADET', "
            "'MAMUL')");
    }

    // The weights agree with each other: 12000 - 4500 = 7500, and 2 percent waste is 150, leaving
    // 7350. Company and slip type are left out because completing the exit has to fill them in.
    static Slip exitSlip() {
        return {{"GIRISKODU", 4.0},
                {"PLAKA", "07 AB 123"},
                {"MALKODU", "K1"},
                {"FIRKOD", 120.0},
                {"HESAPTURU", 3.0},
                {"BURUT", 12000.0},
                {"DARA", 4500.0},
                {"NET", 7500.0},
                {"FIREORANI", 2.0},
                {"FIREKG", 150.0},
                {"FIRESIZ", 7350.0},
                {"BOLGEKODU", 0.0},
                {"CIKISTARIHI", QDate(2026, 12, 17)}};
    }
};

}  // namespace

TEST_F(MaterialVoucherTest, theExitVoucherIsPricedFromTheContractOfSenderMaterialAndRegionOnly) {
    auto& db = testDatabase();
    // A contract of another account type still serves: the voucher looks by sender, material and region.
    db.exec(
        "INSERT INTO sozlesme (SIRKOD, FIRKOD, MALKODU, BOLGEKODU, HESAPTURUKODU, FIYAT, NAKLIYE, KOMISYON, "
        "YUKLEME) VALUES ('1', 120, 'K1', 0, 9, 1.5, 0.1, 0.05, 0.05)");
    Slip slip = exitSlip();
    completeMaterialExit(db, slip, QTime(11, 20), false);
    // The price per kilogram is 1.5 + 0.1 + 0.05 + 0.05 = 1.7, charged on the weight after waste:
    // 7350 x 1.7 = 12495.
    EXPECT_DOUBLE_EQ(slip.value("TUTAR").toDouble(), 12495);
    EXPECT_DOUBLE_EQ(slip.value("FIYAT").toDouble(), 1.5);
    // The INSERT gives the contract no number, so the test can only ask that a positive one was
    // copied to the slip.
    EXPECT_GT(slip.value("SOZLESMENO").toDouble(), 0);
    EXPECT_EQ(slip.value("SATICIADI").toString(), "ÜRETİCİ");
    EXPECT_EQ(slip.value("CIKISSAATI").toTime(), QTime(11, 20));
    EXPECT_EQ(slip.value("FISTUR").toInt(), 21);
    EXPECT_EQ(slip.value("SIRKOD").toString(), "1");
}

TEST_F(MaterialVoucherTest, withoutAContractThePricesStayAsTheSlipHasThem) {
    Slip slip = exitSlip();
    slip.insert("FIYAT", 0.7);
    // 99 is deliberately not 7350 x 0.7 = 5145, so an amount recalculated from the slip's own
    // price would show up.
    slip.insert("TUTAR", 99.0);
    completeMaterialExit(testDatabase(), slip, QTime(11, 20), false);
    EXPECT_DOUBLE_EQ(slip.value("FIYAT").toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(slip.value("TUTAR").toDouble(), 99);
    EXPECT_FALSE(slip.contains("SOZLESMENO"));
}

TEST_F(MaterialVoucherTest, theExitChecksStopAtTheFirstFailure) {
    struct Case {
        const char* name;
        std::function<void(Slip&)> change;
        bool forPrint;
        QString message;
    };
    // The first slip lacks nearly everything, yet the message is about the plate, so that check
    // comes before the others. The next six cases each spoil one value of a valid slip, which ties
    // each message to its own field. The codes X9, 999 and 8 are present but have no row in the
    // seeded tables, so a filled field isn't enough.
    const Case cases[] = {
        {"nothing picked",
         [](Slip& s) {
             s = Slip{{"CIKISTARIHI", QDate(2026, 12, 17)}};
         },
         false, "Araç Plakası Girmediniz"},
        {"a material no card has", [](Slip& s) { s.insert("MALKODU", "X9"); }, false,
         "Malın Adını Girmediniz"},
        {"a sender no card has", [](Slip& s) { s.insert("FIRKOD", 999.0); }, false,
         "Gönderenin Adını Girmediniz"},
        {"a seller type no row names", [](Slip& s) { s.insert("HESAPTURU", 8.0); }, false,
         "Satıcı Tipini Girmediniz"},
        {"no tare read", [](Slip& s) { s.remove("DARA"); }, false, "Tartma İşlemi Yapılmadı Henüz"},
        {"a tare of 0", [](Slip& s) { s.insert("DARA", 0.0); }, false, "Tartma İşlemi Yapılmadı Henüz"},
        {"no exit date", [](Slip& s) { s.remove("CIKISTARIHI"); }, false, "Çıkış Tarihi Boş"},
        {"the print asks for the gross, not the tare",
         [](Slip& s) {
             s.remove("DARA");
             s.remove("CIKISTARIHI");
             s.insert("BURUT", 0.0);
         },
         true, "Tartma İşlemi Yapılmadı Henüz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slip slip = exitSlip();
        c.change(slip);
        const auto refusal = checkMaterialExit(testDatabase(), slip, c.forPrint);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, c.message);
    }
    // A missing tare blocks a save but not a print, and the untouched slip passes the save checks.
    // An empty result means that nothing was refused.
    Slip printable = exitSlip();
    printable.remove("DARA");
    EXPECT_FALSE(checkMaterialExit(testDatabase(), printable, true));
    EXPECT_FALSE(checkMaterialExit(testDatabase(), exitSlip(), false));
}

TEST_F(MaterialVoucherTest, theEntryChecksAskForNoRegionAndASellerTypeThatNamesARow) {
    // The entry slip carries the names of material and sender but not their codes, and has no tare
    // yet. At entry the weight asked for is the gross.
    Slip slip{{"PLAKA", "07 AB 123"}, {"MALADI", "KARTON"}, {"FIRMAADI", "ALİ VELİ"},
              {"HESAPTURU", 3.0},     {"BURUT", 12000.0},   {"GIRISTARIHI", QDate(2026, 12, 17)}};
    EXPECT_FALSE(checkMaterialEntry(testDatabase(), slip, false));
    slip.insert("HESAPTURU", 0.0);
    ASSERT_TRUE(checkMaterialEntry(testDatabase(), slip, false));
    EXPECT_EQ(checkMaterialEntry(testDatabase(), slip, false)->message, "Satıcı Tipini Girmediniz");
    // The valid account type goes back first; otherwise its message would hide the one for the
    // gross weight.
    slip.insert("HESAPTURU", 3.0);
    slip.insert("BURUT", 0.0);
    EXPECT_EQ(checkMaterialEntry(testDatabase(), slip, false)->message, "Tartma İşlemi Yapılmadı Henüz");
}
