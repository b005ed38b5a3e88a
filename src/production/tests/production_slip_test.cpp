// A started order's slips saved into the stock cards as the user leaves them, without a window.
#include <gtest/gtest.h>

#include "db/row_values.h"
#include "documents/family/invoice_print.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "production/detail_rows.h"
#include "production/order_store.h"
#include "production/production_slip.h"
#include "production/recipe_recalc.h"
#include "production/recipe_store.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "report/report.h"
#include "testing/scripted_prompter.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::production::test;
using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::db::number;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;
using zitra::text::s;

namespace {

// Runs a production order from recipe to started order and checks what its two slips, a receipt
// and a consumption, do to the stock cards, the slip tables and the order's state. StartedOrder
// builds that order anew for each test, and the tests open its slips in editors which they save,
// leave, delete or print. Opening a consumption editor already reserves a header row in stkfis, so
// the header counts depend on which editors have been opened, not just on what was saved. Saving a
// slip also ends its record in isemri_uretimfisleri, and the order is finished once no slip is
// left open. The fixed time makes the stored finishing time predictable.
const QDateTime kSlipNow(QDate(2026, 3, 10), QTime(10, 30));

// The column name is put into the statement text because a placeholder can stand only for a value.
// A null reads as 0, so a 0 here does not tell an unmoved card from an empty column.
double card(const char* column, const char* code) {
    return testDatabase()
        .scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?")
                    .arg(QString::fromLatin1(column)),
                {company(), QString::fromLatin1(code)})
        .toDouble();
}

// The constructor does all the work, so a test that declares one starts with an order in progress:
// slips[0] is the receipt of 10 KG of M1, slips[1] the consumption of 12 H1 and 5 H2.
struct StartedOrder {
    ScriptedPrompter prompter;
    std::vector<ProductionSlip> slips;
    double batch = 0;

    StartedOrder() {
        clearDocuments();
        // The order tables are emptied as well, which makes the new order batch 1; the receipt's
        // description is compared with that number.
        zitra::testing::clearTables(
            {"uretimrecetesiana", "uretim_recetesi_ciktidetay", "uretimrecetesi_girdi_detay",
             "uretimrecetesi_masraf_detay", "isemri_uretimrecetesiana", "isemri_uretim_recetesi_ciktidetay",
             "isemri_uretimrecetesi_girdi_detay", "isemri_uretimrecetesi_masraf_detay", "kirilimfatura",
             "isemri_uretimfisleri", "log", "cop", "ambar"});
        insertCard("M1", "PORTAKAL", {{"BIRIM", "KG"}, {"ALISFIYAT", 1.0}});
        // The card prices 7 and 9 differ from the recipe prices 1.5 and 2 on purpose of the
        // checks: an amount worked out from the card instead of the order would show at once.
        insertCard("H1", "KOLI", {{"BIRIM", "ADET"}, {"ALISFIYAT", 7.0}, {"SFIYAT1", 9.0}});
        insertCard("H2", "ETIKET", {{"BIRIM", "ADET"}, {"ALISFIYAT", 7.0}, {"SFIYAT1", 9.0}});
        testDatabase().exec("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
        RecipeDocument recipe = newRecipe(company());
        for (const auto& [column, value] :
             std::initializer_list<std::pair<const char*, QVariant>>{{"RECETE_KODU", "100"},
                                                                     {"RECETE_ADI", "KOLI"},
                                                                     {"MALZEME_KODU", "M1"},
                                                                     {"MALZEME_ADI", "PORTAKAL"},
                                                                     {"ALISFIYATI", 2.0},
                                                                     {"SATISFIYATI", 5.0}})
            recipe.header.insert(column, value);
        recipe.mainProduct = {{"CIKTITURU", kMainProductKind},
                              {"MALZEME_KODU", "M1"},
                              {"MALZEME_ADI", "PORTAKAL"},
                              {"BIRIM", "KG"},
                              {"MIKTAR", 1.0}};
        // The quantities are for 1 KG of product, so the multiplier of 10 turns 1.2 into 12 and
        // 0.5 into 5. Only H2 names a depot.
        recipe.inputs = {{{"MALZEME_KODU", "H1"},
                          {"MALZEME_ADI", "KOLI"},
                          {"BIRIM", "ADET"},
                          {"BURUTMIKTARI", 1.2},
                          {"BIRIM_FIYAT", 1.5}},
                         {{"MALZEME_KODU", "H2"},
                          {"MALZEME_ADI", "ETIKET"},
                          {"BIRIM", "ADET"},
                          {"BURUTMIKTARI", 0.5},
                          {"BIRIM_FIYAT", 2.0},
                          {"DEPO_KODU", 1.0}}};
        recipe.costItems.resize(1);
        takeCostItem(recipe.costItems[0], {7, s("ENERJİ"), 0, 0.4, "KW", s("Sabit")});
        recalculate(recipe, CostBasis::Recipe);
        // createOrder gets only the recipe's code, so the recipe has to be stored before the order
        // can be made from it.
        saveRecipe(testDatabase(), recipe);
        batch = createOrder(testDatabase(), company(), "100", "KOLI", kSlipNow);
        RecipeDocument order = *loadOrder(testDatabase(), company(), batch);
        applyMultiplier(order, "10");
        // The price is changed on the order alone, from 1.5 to 2. Setting the column does not
        // carry the new price into the amounts; enterInputValue is then told which value was
        // entered. H1 comes to 12 x 2 = 24 instead of 18.
        order.inputs[0].insert("BIRIM_FIYAT", 2.0);
        enterInputValue(order, 0, InputEntry::UnitPrice, CostBasis::Order);
        order.header.insert("TESLIM_TARIHI", QDate(2026, 3, 20));
        // startProduction is given the batch number, not this document, so changes not saved by
        // now would be missing from the slips.
        saveOrder(testDatabase(), order);
        slips = startProduction(testDatabase(), context(), batch, kSlipNow).slips;
    }

    static HandOverContext context() { return {company(), QDate(2026, 3, 10), "TL"}; }
    QString orderState() const {
        return testDatabase()
            .scalar("SELECT DURUM FROM isemri_uretimrecetesiana WHERE SIRKOD = ? AND PARTINO = ?",
                    {company(), batch})
            .toString();
    }
    int slipsOf(double type) const {
        return testDatabase().scalar("SELECT COUNT(*) FROM stkfis WHERE FISTUR = ?", {type}).toInt();
    }

    // The prompter is the fixture's own, so questions a test expects must be queued on it before
    // the command runs. The callback answers yes to whatever it is asked.
    CommandServices services() {
        return {prompter, kSlipNow, [](const QString&) { return true; }, {}};
    }
    // Each call builds a new editor on the same handed-out slip; an index beyond the slips throws.
    std::unique_ptr<ProductionSlipEditor> open(std::size_t slip) {
        return std::make_unique<ProductionSlipEditor>(testDatabase(), slips.at(slip), batch, login());
    }
};

TEST(ProductionSlips, theReceiptAndConsumptionOfTheStartedOrderMoveTheCards) {
    StartedOrder f;
    ASSERT_EQ(f.slips.size(), 2u);
    auto receipt = f.open(0);
    ASSERT_EQ(receipt->lines().size(), 1u);
    EXPECT_EQ(receipt->header().text("ACIKLAMA"), s("1 Parti Numaralı Üretim Girişi"));
    ASSERT_TRUE(slipSave(*receipt, f.services()).done());
    EXPECT_EQ(card("GIRMIK", "M1"), 10);
    // The product takes over the whole cost of the order: 24 for H1, 10 for H2 and 0.4 x 10 = 4
    // for the energy item make 38. Over 10 KG that is 3.8, which replaces the card's purchase
    // price of 1.
    EXPECT_NEAR(card("GIRISLERINTUTARI", "M1"), 38, 1e-9);
    EXPECT_NEAR(card("ALISFIYAT", "M1"), 3.8, 1e-9);
    // The receipt line keeps the batch in POZISYON and the planned quantity in BMIKTAR, the two
    // columns that the waste comparison reads.
    EXPECT_EQ(testDatabase().scalar("SELECT POZISYON FROM stkdet WHERE FISTUR = 232").toDouble(), 1);
    EXPECT_EQ(testDatabase().scalar("SELECT BMIKTAR FROM stkdet WHERE FISTUR = 232").toDouble(), 10);

    auto consumption = f.open(1);
    ASSERT_EQ(consumption->lines().size(), 2u);
    ASSERT_TRUE(slipSave(*consumption, f.services()).done());
    EXPECT_NEAR(card("CIKMIK", "H1"), 12, 1e-9);
    EXPECT_NEAR(card("CIKMIK", "H2"), 5, 1e-9);
    EXPECT_NEAR(card("CIKISLARINTUTARI", "H1"), 24, 1e-9);
    EXPECT_NEAR(card("CIKISLARINTUTARI", "H2"), 10, 1e-9);
    // Consumption moves quantities and amounts but leaves the purchase price of the input's card
    // alone, although the order used 2.
    EXPECT_EQ(card("ALISFIYAT", "H1"), 7);
    EXPECT_EQ(testDatabase().scalar("SELECT DEPOKODU FROM stkfis WHERE FISTUR = 226").toDouble(), 1);
}

// The order is started, not finished, while its slips are open: a start again (the program died meanwhile)
// hands the slips not ended yet; after the last one the order is finished, and a start is refused.
TEST(ProductionSlips, aStartAgainHandsTheSlipsNotEndedAndTheLastSlipFinishesTheOrder) {
    StartedOrder f;
    EXPECT_EQ(f.orderState(), s(kStarted));
    // The editor is a temporary and is gone before the order is started again.
    ASSERT_TRUE(slipSave(*f.open(0), f.services()).done());
    const std::vector<ProductionSlip> again =
        startProduction(testDatabase(), f.context(), f.batch, kSlipNow).slips;
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].type, kConsumption);
    EXPECT_EQ(again[0].lines.size(), 2);
    // Ending the receipt's record once more must not count as ending the consumption, so the order
    // stays started.
    endProductionSlip(testDatabase(), company(), f.batch, 1, kSlipNow);
    EXPECT_EQ(f.orderState(), s(kStarted));
    endProductionSlip(testDatabase(), company(), f.batch, again[0].preparation, kSlipNow.addSecs(60));
    EXPECT_EQ(f.orderState(), s(kFinished));
    // The finishing time is the one passed with the last slip, 10:30 plus 60 seconds, not the time
    // of the start.
    EXPECT_EQ(testDatabase()
                  .scalar("SELECT BITIS_SAATI FROM isemri_uretimrecetesiana WHERE PARTINO = ?", {f.batch})
                  .toTime(),
              QTime(10, 31));
    EXPECT_THROW(startProduction(testDatabase(), f.context(), f.batch, kSlipNow), ProductionRefusal);
    // Ending a record stores no slip: the receipt was saved by its editor, while the consumption
    // was ended directly and has no header. The refused start added nothing either.
    EXPECT_EQ(f.slipsOf(kProductionReceipt), 1);
    EXPECT_EQ(f.slipsOf(kConsumption), 0);
}

// Two programs on one started order (the second started it again): each slip is posted by the first copy
// saved; the other copy is refused and moves nothing.
TEST(ProductionSlips, aSlipHandedToTwoWindowsIsPostedOnce) {
    StartedOrder f;
    const std::vector<ProductionSlip> second =
        startProduction(testDatabase(), f.context(), f.batch, kSlipNow).slips;
    ASSERT_EQ(second.size(), f.slips.size());
    // Both editors are opened before either is saved, so the second cannot learn of the save when
    // it is opened; the refusal has to come from its own save.
    auto mine = f.open(0);
    ProductionSlipEditor theirs(testDatabase(), second[0], f.batch, login());
    ASSERT_TRUE(slipSave(*mine, f.services()).done());
    const CommandResult refused = slipSave(theirs, f.services());
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.message, slipSavedBeforeMessage());
    // Posting both copies would give 20 here.
    EXPECT_EQ(card("GIRMIK", "M1"), 10);
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 232").toInt(), 1);
}

// A program that died with the consumption on screen left its reserved header behind (its connection, and
// with it the header's lock, went): the start taken up again removes it, and the slip is stored once.
TEST(ProductionSlips, theHeaderADeadProgramReservedGoesWhenTheStartIsTakenUpAgain) {
    StartedOrder f;
    ASSERT_TRUE(slipSave(*f.open(0), f.services()).done());
    {
        // A connection of its own stands for the other program, since the lock on the reserved
        // header belongs to the connection. The editor is declared after it and so is destroyed
        // first. It is neither saved nor left, which is why its header stays behind.
        auto dead = zitra::testing::openConnection("dead-program");
        ProductionSlipEditor dying(*dead, f.slips[1], f.batch, login());
        EXPECT_EQ(f.slipsOf(kConsumption), 1);
    }
    const std::vector<ProductionSlip> again =
        startProduction(testDatabase(), f.context(), f.batch, kSlipNow).slips;
    ASSERT_EQ(again.size(), 1u);
    ProductionSlipEditor consumption(testDatabase(), again[0], f.batch, login());
    EXPECT_EQ(f.slipsOf(kConsumption), 1) << "the dead program's header went, this window's is reserved";
    ASSERT_TRUE(consumption.leave(f.services()).done());
    EXPECT_EQ(f.slipsOf(kConsumption), 1);
    // Counts headers without a single line, of any slip type: neither the dead program nor the new
    // start may leave one.
    EXPECT_EQ(testDatabase()
                  .scalar("SELECT COUNT(*) FROM stkfis h WHERE NOT EXISTS (SELECT 1 FROM stkdet d WHERE "
                          "d.SIRKOD = h.SIRKOD AND d.FISTUR = h.FISTUR AND d.FISNO = h.FISNO)")
                  .toInt(),
              0);
    EXPECT_NEAR(card("CIKMIK", "H1"), 12, 1e-9);
}

// A start, or a slip's save, failing at any of its statements leaves the order to be started again and the
// slip to be saved again, and the slip is posted once.
TEST(ProductionSlips, aStartOrASlipSaveFailingAtAnyStatementCanBeDoneAgainAndPostsOnce) {
    StartedOrder f;
    // The fixture has already started the order. Removing its slip records and setting the state
    // back lets the start run again from its first step.
    testDatabase().exec("DELETE FROM isemri_uretimfisleri");
    testDatabase().exec("UPDATE isemri_uretimrecetesiana SET DURUM = ?", {s(kNotStarted)});
    std::vector<ProductionSlip> slips;
    int failed = 0;
    // Each round makes a later statement fail, until the number lies past the last statement and
    // the start goes through. With six statements, rounds 1 to 6 would throw, round 7 would
    // succeed and failed would be 6.
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE(failing);
        testDatabase().failStatementAt(failing);
        try {
            slips = startProduction(testDatabase(), f.context(), f.batch, kSlipNow).slips;
            testDatabase().failStatementAt(0);
            failed = failing - 1;
            break;
        } catch (const std::exception&) {
            // Switched off before the checks, because they run statements on the same connection
            // and would otherwise be the ones to fail.
            testDatabase().failStatementAt(0);
        }
        // Ends the test if the start never succeeds, which would otherwise loop forever.
        ASSERT_LT(failing, 100);
        // A failed start is undone as a whole: the state is unchanged and no slip record remains,
        // wherever it broke off.
        EXPECT_EQ(f.orderState(), s(kNotStarted));
        EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM isemri_uretimfisleri").toInt(), 0);
    }
    // Shows that failures really were provoked; a start that succeeded in the first round would
    // have tested nothing.
    EXPECT_GT(failed, 3);
    ASSERT_EQ(slips.size(), 2u);
    EXPECT_EQ(f.orderState(), s(kStarted));

    const struct {
        std::size_t slip;
        const char* card;
        const char* column;
        double moved;
    } cases[] = {{0, "M1", "GIRMIK", 10}, {1, "H1", "CIKMIK", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slip);
        const int preparation = slips[c.slip].preparation;
        // The slip's record holds 0 while the slip is open and 1 once it has been posted.
        const auto record = [&] {
            return testDatabase()
                .scalar("SELECT DURUM FROM isemri_uretimfisleri WHERE HAZIRLIK = ?", {preparation})
                .toInt();
        };
        const auto lines = [&] {
            return testDatabase()
                .scalar("SELECT COUNT(*) FROM stkdet WHERE FISTUR = ?", {slips[c.slip].type})
                .toInt();
        };
        // One editor serves all the rounds, so the test also shows that a failed save leaves the
        // editor itself fit to be saved again.
        ProductionSlipEditor slip(testDatabase(), slips[c.slip], f.batch, login());
        for (int failing = 1;; ++failing) {
            SCOPED_TRACE(failing);
            testDatabase().failStatementAt(failing);
            // Unlike the start, a failing save does not throw here; it reports the failure in its
            // result.
            const CommandResult saved = slipSave(slip, f.services());
            testDatabase().failStatementAt(0);
            if (saved.done()) {
                EXPECT_GT(failing, 5);
                break;
            }
            ASSERT_LT(failing, 200);
            // Card, slip lines and record must stay untouched together. If the card alone had
            // moved, the next attempt would move it twice.
            EXPECT_EQ(card(c.column, c.card), 0);
            EXPECT_EQ(lines(), 0);
            EXPECT_EQ(record(), 0);
        }
        EXPECT_NEAR(card(c.column, c.card), c.moved, 1e-9);
        EXPECT_EQ(record(), 1);
        // A fresh editor on the slip just posted must be refused, and the card must keep the
        // amount of one posting.
        ProductionSlipEditor copy(testDatabase(), slips[c.slip], f.batch, login());
        EXPECT_FALSE(slipSave(copy, f.services()).done());
        EXPECT_NEAR(card(c.column, c.card), c.moved, 1e-9);
    }
}

TEST(ProductionSlips, aSlipLineRemovedButNotSavedLeavesTheRowAndTheCard) {
    StartedOrder f;
    auto consumption = f.open(1);
    ASSERT_TRUE(slipSave(*consumption, f.services()).done());
    // Removing a line changes the editor only; the stored row and the card would follow with a
    // save, which this test leaves out.
    consumption->removeLine(0);
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 226").toInt(), 2);
    EXPECT_NEAR(card("CIKMIK", "H1"), 12, 1e-9);
}

TEST(ProductionSlips, aSavedSlipIsDeletedWholeEvenAfterItsCardsSecondUnitChanged) {
    StartedOrder f;
    auto consumption = f.open(1);
    ASSERT_TRUE(slipSave(*consumption, f.services()).done());
    // H1 was consumed as 12 ADET before its card had a second unit. The deletion has to give back
    // the 12 that were posted, whatever the card's units say by then.
    testDatabase().exec(
        "UPDATE stok SET `2BIRIM` = 'KOLI', `2BIRIMMIKTAR` = 12 WHERE SIRKOD = ? AND KODU = 'H1'",
        {company()});
    // The stored slip is opened through the ordinary stock slip editor, found by its type and by
    // the number the production editor was given.
    zitra::stock_slips::StockSlipEditor stored(testDatabase(), kConsumption, login());
    ASSERT_TRUE(stored.openExisting(consumption->header().num("FISNO"), 0));
    // The answer is queued first because slipDelete asks before it deletes.
    f.prompter.expectQuestion("Fişi Silmek", zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(stored, f.services()).done());
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 226").toInt(), 0);
    EXPECT_NEAR(card("CIKMIK", "H1"), 0, 1e-9);
    EXPECT_NEAR(card("CIKISLARINTUTARI", "H2"), 0, 1e-9);
}

TEST(ProductionSlips, leavingSavesTheSlipAndAnEmptySlipLeavesNothingStored) {
    StartedOrder f;
    auto receipt = f.open(0);
    // Leaving without an explicit save posts the receipt in full, just as slipSave does.
    ASSERT_TRUE(receipt->leave(f.services()).done());
    EXPECT_EQ(card("GIRMIK", "M1"), 10);
    // Works on a copy, so the slips held by the fixture keep their lines.
    ProductionSlip empty = f.slips.at(1);
    empty.lines.clear();
    ProductionSlipEditor consumption(testDatabase(), empty, f.batch, login());
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 226").toInt(), 1)
        << "reserved";
    ASSERT_TRUE(consumption.leave(f.services()).done());
    // With no lines there is nothing to store, so leaving takes the reserved header back; the
    // receipt's header is not touched by it.
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 226").toInt(), 0);
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 232").toInt(), 1);
}

TEST(ProductionSlips, eachSlipPrintsItsLinesOnItsOwnTextTemplate) {
    StartedOrder f;
    // Has to outlive the loop, since the templates are read each time a slip is prepared.
    const zitra::production::test::DeliveredTemplates templates{"RAPOR/uretimgiris.prt",
                                                                "RAPOR/stoksarf.prt"};
    struct Case {
        std::size_t slip;
        const char* file;
        const char* code;
    };
    // H2 is on the second line of the consumption, so finding it shows that the printing goes on
    // past the first line.
    const Case cases[] = {{0, "RAPOR\\uretimgiris.prt", "M1"}, {1, "RAPOR\\stoksarf.prt", "H2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto slip = f.open(c.slip);
        EXPECT_EQ(slip->profile().fixedPrintTemplate, QString::fromUtf8(c.file));
        zitra::report::Report report;
        // The slips are printed from the open editors, without having been saved.
        ASSERT_TRUE(prepareInvoice(report, documentOutput(*slip), *slip));
        // Every name the template asks for must be supplied by the slip; the names that were not
        // are listed in the failure.
        EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
        EXPECT_TRUE(report.prepared().isText());
        const QByteArray printed = report.textJob();
        EXPECT_TRUE(printed.contains(c.code)) << printed.toStdString();
    }
}

}  // namespace
