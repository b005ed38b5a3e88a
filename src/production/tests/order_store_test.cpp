/*
 * Takes production orders through their life against the test database: created from a stored
 * recipe, edited, started, finished, refused and deleted, with cost items and the cost report
 * beside them. SetUp stores one recipe; an order test makes an order of it, changes a loaded copy,
 * saves that copy through the editor helpers and reads the order back to compare. The tests share
 * one database, so their batch numbers and row counts hold only because SetUp empties the tables
 * first. Many expected figures derive from the recipe's quantities and prices, so changing those
 * moves results in several tests.
 */
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "db/row_values.h"
#include "production/cost_items.h"
#include "production/detail_rows.h"
#include "production/hand_over.h"
#include "production/order_cost_report.h"
#include "production/order_store.h"
#include "production/recipe_recalc.h"
#include "production/recipe_store.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "testing/test_database.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::production::test;
using namespace zitra::testing;
using zitra::db::number;
using zitra::text::s;

namespace {

// The same list empties the tables before each test and again when the failing-statement test
// restores its rows. A table left out would carry rows over from one test to the next.
const auto& kTables = zitra::production::test::kRecipeAndOrderTables;

// A fixed moment handed to the calls in place of the clock, so that stored start and end moments
// can be compared exactly. It has whole seconds, which leaves nothing to lose in a time column.
const QDateTime kNow(QDate(2026, 12, 19), QTime(9, 30, 0));

class OrderStoreTest : public ::testing::Test {
  protected:
    // Clearing comes before storing, because the recipe saved at the end goes into tables emptied
    // here.
    void SetUp() override {
        for (const char* table : kTables)
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        // Of these shared tables only the rows the tests touch are removed. One test inserts M1
        // and warehouse 4 itself and would otherwise meet its own rows from an earlier run.
        db().exec("DELETE FROM stok WHERE SIRKOD = ? AND KODU IN ('M1', 'H1', 'H2')", {company()});
        db().exec("DELETE FROM ambar WHERE SIRKOD = ? AND KODU = 4", {company()});
        db().exec("DELETE FROM uretim_masraftanimi");
        RecipeDocument recipe = newRecipe(company());
        recipe.header.insert("RECETE_KODU", "100");
        recipe.header.insert("RECETE_ADI", "PORTAKAL KOLI");
        recipe.header.insert("MALZEME_KODU", "M1");
        recipe.header.insert("MALZEME_ADI", s("PORTAKAL 1 KG"));
        recipe.header.insert("ALISFIYATI", 2.0);
        recipe.header.insert("SATISFIYATI", 5.0);
        // A by-product's receipt line is later expected to carry this barcode, although the
        // by-product row itself has none.
        recipe.header.insert("BARKODU", 869.0);
        // One KG is the base quantity, so an order's multiplier equals its quantity in KG:
        // multiplier 10 gives 10 KG. The KDV of 1 is a percentage, seen later as 0.38 on an amount
        // of 38.
        recipe.mainProduct = {{"CIKTITURU", kMainProductKind},
                              {"MALZEME_KODU", "M1"},
                              {"MALZEME_ADI", "PORTAKAL"},
                              {"BIRIM", "KG"},
                              {"KDV", 1.0},
                              {"MIKTAR", 1.0}};
        // The inputs cost 1.2 x 1.5 = 1.8 and 0.5 x 2 = 1.0. With the fixed cost item of 0.4 the
        // recipe's total is 3.2. Only H2 names a warehouse, number 4.
        recipe.inputs = {
            {{"MALZEME_KODU", "H1"}, {"MALZEME_ADI", "KOLI"}, {"BURUTMIKTARI", 1.2}, {"BIRIM_FIYAT", 1.5}},
            {{"MALZEME_KODU", "H2"},
             {"MALZEME_ADI", "ETIKET"},
             {"BURUTMIKTARI", 0.5},
             {"BIRIM_FIYAT", 2.0},
             {"DEPO_KODU", 4.0}}};
        recipe.costItems.resize(1);
        takeCostItem(recipe.costItems[0], {7, s("ENERJİ"), 0, 0.4, "KW", s("Sabit")});
        // The total is computed from the inputs and cost items, so this must follow both and
        // precede the save. Otherwise the stored recipe, and each order copied from it, would lack
        // the 3.2.
        recalculate(recipe, CostBasis::Recipe);
        saveRecipe(db(), recipe);
    }
    static zitra::db::Database& db() { return testDatabase(); }
    static QString company() { return QString::fromLatin1(kCompany); }
    static int count(const char* table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }
    static std::vector<QVariantMap> everyRow() { return everyRecipeAndOrderRow(); }
    static double newOrder() { return createOrder(db(), company(), "100", "PORTAKAL KOLI", kNow); }
    // The batch must exist for the test company: the result is dereferenced without a check. Each
    // call reads the database again, so two calls give independent copies, as two windows would
    // hold.
    static RecipeDocument order(double batch) { return *loadOrder(db(), company(), batch); }
    // Makes an order that costs 38 and is ready to start. Multiplier 10 turns the inputs into 12
    // and 5; H1 at the new price 2 costs 24, H2 at 2 costs 10 and the cost item 0.4 x 10 = 4. The
    // save writes the stored document back into doc, so the returned copy can be saved again.
    static RecipeDocument tenTimesPricedAt2(double batch) {
        RecipeDocument doc = order(batch);
        EXPECT_EQ(applyMultiplier(doc, "10"), MultiplierResult::Applied);
        doc.inputs[0].insert("BIRIM_FIYAT", 2.0);
        // The price is put into the row first; this call then carries it into the row's amount and
        // the order's total.
        enterInputValue(doc, 0, InputEntry::UnitPrice, CostBasis::Order);
        // A start is refused while the order has no delivery date.
        doc.header.insert("TESLIM_TARIHI", QDate(2026, 12, 24));
        saveOrder(db(), doc);
        return doc;
    }
};

// Numbering starts at 1 because the tables are empty. The second order is the one examined, which
// shows that its rows carry their own batch number and not that of the first.
TEST_F(OrderStoreTest, aNewOrderCopiesTheRecipeUnderTheNextBatchNumber) {
    EXPECT_EQ(newOrder(), 1);
    EXPECT_EQ(newOrder(), 2);
    const RecipeDocument second = order(2);
    EXPECT_EQ(second.header.value("DURUM").toString(), s(kNotStarted));
    EXPECT_EQ(number(second.header, "CARPAN"), 1);
    EXPECT_EQ(number(second.header, "CARPAN_TEMP"), 1);
    EXPECT_EQ(number(second.header, "MIKTAR_TEMP"), 1);
    EXPECT_NEAR(number(second.header, "TOPLAM"), 3.2, 1e-9);
    EXPECT_EQ(second.header.value("BASLANGIC_TARIHI").toDate(), kNow.date());
    EXPECT_EQ(second.header.value("BASLANGIC_SAATI").toTime(), kNow.time());
    EXPECT_EQ(second.inputs.size(), 2u);
    EXPECT_EQ(second.costItems.size(), 1u);
    EXPECT_EQ(second.mainProduct.value("MALZEME_KODU").toString(), "M1");
    // One output row for each of the two orders: the main product, as the recipe has no
    // by-products.
    EXPECT_EQ(count("isemri_uretim_recetesi_ciktidetay"), 2);
    for (const QVariantMap& row : second.inputs) EXPECT_EQ(number(row, "PARTINO"), 2);
    // The code exists but the name does not, so both together identify a recipe. The count that
    // follows shows that the refused creation left no order behind.
    EXPECT_THROW(createOrder(db(), company(), "100", "YOK", kNow), ProductionRefusal);
    EXPECT_EQ(count("isemri_uretimrecetesiana"), 2);
}

// Values the user must not set are typed over in the copy together with a description that may
// change. The description proves that the save really wrote, so the unchanged columns were kept on
// purpose and not because nothing was stored.
TEST_F(OrderStoreTest, aSaveKeepsTheStateAndTheMomentsOfTheCreationAndTheStartAsStored) {
    const double batch = newOrder();
    RecipeDocument doc = order(batch);
    const RecipeDocument stored = doc;
    const struct {
        const char* column;
        QVariant typed;
    } typedOver[] = {{"DURUM", s(kFinished)},          {"BITIS_TARIHI", QDate(2026, 1, 2)},
                     {"BITIS_SAATI", QTime(8, 0)},     {"BASLANGIC_TARIHI", QDate(2026, 1, 1)},
                     {"BASLANGIC_SAATI", QTime(7, 0)}, {"MIKTAR_TEMP", 99.0}};
    for (const auto& c : typedOver) doc.header.insert(s(c.column), c.typed);
    doc.header.insert("ACIKLAMA", s("ELLE"));
    saveOrder(db(), doc);
    const RecipeDocument saved = order(batch);
    for (const auto& c : typedOver) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(saved.header.value(s(c.column)), stored.header.value(s(c.column)));
        // The window holds the order as stored.
        EXPECT_EQ(doc.header.value(s(c.column)), stored.header.value(s(c.column)));
    }
    EXPECT_EQ(saved.header.value("ACIKLAMA").toString(), s("ELLE"));
    // The typed state finished nothing: the order is saved again as any other.
    doc.header.insert("ACIKLAMA", s("İKİNCİ"));
    // This works only because the save before it put the stored state back into doc. An order
    // stored as finished would refuse the save.
    saveOrder(db(), doc);
    EXPECT_EQ(order(batch).header.value("ACIKLAMA").toString(), s("İKİNCİ"));
}

// Creations alternate between two connections and still get 1, 2 and 3, so the next number comes
// from the stored rows and not from a count kept per connection. Batch 50 belongs to company 002
// and must not push this company's numbers to 51.
TEST_F(OrderStoreTest, ordersCreatedFromTwoConnectionsTakeTwoNumbers) {
    auto other = openConnection("second-user");
    db().exec(
        "INSERT INTO isemri_uretimrecetesiana (SIRKOD, DONEM, DONEMKODU, PARTINO) VALUES ('002', 1, 1, 50)");
    EXPECT_EQ(createOrder(*other, company(), "100", "PORTAKAL KOLI", kNow), 1);
    EXPECT_EQ(newOrder(), 2);
    EXPECT_EQ(createOrder(*other, company(), "100", "PORTAKAL KOLI", kNow), 3);
    db().exec("DELETE FROM isemri_uretimrecetesiana WHERE SIRKOD = '002'");
}

// Follows the order of 38 from its stored form through start and end to the slip lines. Those
// lines must repeat the stored figures and add what the stock and warehouse tables know.
TEST_F(OrderStoreTest, theMultipliedOrderIsStoredAndItsStartHandsTheSlipsItsFigures) {
    const double batch = newOrder();
    tenTimesPricedAt2(batch);
    const RecipeDocument stored = order(batch);
    EXPECT_NEAR(number(stored.header, "TOPLAM"), 38, 1e-9);
    EXPECT_EQ(number(stored.header, "CARPAN_TEMP"), 10);
    // The group 8 and producer 3 given here return on the receipt line, and the warehouse name
    // below returns on the receipt slip. Both rows must exist before the slips are prepared.
    db().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU, URETICIKODU) VALUES (?, 'M1', 'PORTAKAL', 8, 3)",
        {company()});
    db().exec("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 4, 'MAMUL DEPO')", {company()});

    // One hour after 9:30 gives the end time of 10:30. The end moment thus comes from the time
    // passed in, while the delivery date stays as the user set it.
    const RecipeDocument started = startAndEndProduction(db(), company(), batch, kNow.addSecs(3600));
    EXPECT_EQ(started.header.value("DURUM").toString(), s(kFinished));
    EXPECT_EQ(started.header.value("BITIS_TARIHI").toDate(), kNow.date());
    EXPECT_EQ(started.header.value("BITIS_SAATI").toTime(), QTime(10, 30));
    EXPECT_EQ(started.header.value("TESLIM_TARIHI").toDate(), QDate(2026, 12, 24));
    EXPECT_TRUE(started.header.value("ACIKLAMA").toString().isEmpty());

    // Without waste or by-products an order makes two slips: the receipt of the product first,
    // then the consumption of the inputs. The indexes below rely on that order.
    const auto slips = prepareSlips(db(), {company(), QDate(2026, 12, 19), "TL"}, started);
    ASSERT_EQ(slips.size(), 2u);
    EXPECT_EQ(slips[0].type, kProductionReceipt);
    EXPECT_EQ(slips[0].request.ACIKLAMA, s("1 Parti Numaralı Üretim Girişi"));
    EXPECT_EQ(slips[1].request.ACIKLAMA, s("1 Parti Numaralı Üretim Sarf Çıkışı"));
    EXPECT_EQ(slips[1].request.DEPOKODU, 4);
    EXPECT_EQ(slips[0].request.GirisDepoAdi, "MAMUL DEPO");
    ASSERT_EQ(slips[0].lines.size(), 1);
    const QVariantMap& receipt = slips[0].lines[0];
    EXPECT_EQ(number(receipt, "MIKTAR"), 10);
    // The unit price is the order's total over its quantity, 38 / 10 = 3.8. The currency price is
    // the same because the slips are prepared in TL. The tax is 1 percent of 38, which is 0.38.
    EXPECT_NEAR(number(receipt, "FIYATI"), 3.8, 1e-9);
    EXPECT_NEAR(number(receipt, "TUTAR"), 38, 1e-9);
    EXPECT_NEAR(number(receipt, "DOVIZFIYATI"), 3.8, 1e-9);
    EXPECT_EQ(number(receipt, "BMIKTAR"), 10);
    EXPECT_EQ(number(receipt, "POZISYON"), 1);
    EXPECT_EQ(number(receipt, "STOKGRUPKODU"), 8);
    EXPECT_EQ(number(receipt, "Uretici"), 3);
    EXPECT_NEAR(number(receipt, "KDVTUT"), 0.38, 1e-9);
    ASSERT_EQ(slips[1].lines.size(), 2);
    // H1 is 1.2 x 10 = 12 at 2, so 24, and H2 is 0.5 x 10 = 5 at 2, so 10. The inputs were given
    // no KDV, hence the zero tax below.
    EXPECT_NEAR(number(slips[1].lines[0], "MIKTAR"), 12, 1e-9);
    EXPECT_NEAR(number(slips[1].lines[0], "TUTAR"), 24, 1e-9);
    EXPECT_NEAR(number(slips[1].lines[1], "MIKTAR"), 5, 1e-9);
    EXPECT_NEAR(number(slips[1].lines[1], "TUTAR"), 10, 1e-9);
    EXPECT_EQ(number(slips[1].lines[1], "SIRA"), 2);
    EXPECT_FALSE(slips[1].lines[0].contains("BMIKTAR"));
    EXPECT_EQ(number(slips[1].lines[0], "KDVTUT"), 0);
}

// Works on an unsaved copy, since prepareSlips takes its figures from the document handed to it.
// Three sources each add a slip after the usual two: input waste, the by-product and the main
// product's waste.
TEST_F(OrderStoreTest, wasteAndByProductsOpenTheirOwnSlips) {
    const double batch = newOrder();
    RecipeDocument doc = order(batch);
    doc.inputs[0].insert("FIREMIKTARI", 0.2);
    doc.mainProduct.insert("FIRE_MIKTARI", 0.1);
    doc.byProducts = {{{"MALZEME_KODU", "Y1"}, {"FIRE_ORANI", 10.0}}};
    // The recalculation goes before the by-product's share, because the share is taken of what is
    // left after the main product's waste: 10 percent of 1 - 0.1 = 0.9 gives the 0.09 expected
    // below.
    recalculate(doc, CostBasis::Order);
    enterByProductShare(doc, 0, CostBasis::Order);
    const auto slips = prepareSlips(db(), {company(), QDate(2026, 12, 19), "TL"}, doc);
    ASSERT_EQ(slips.size(), 5u);
    EXPECT_EQ(slips[2].type, kWaste);
    ASSERT_EQ(slips[2].lines.size(), 1);
    EXPECT_NEAR(number(slips[2].lines[0], "MIKTAR"), 0.2, 1e-9);
    EXPECT_EQ(slips[3].type, kProductionReceipt);
    EXPECT_EQ(number(slips[3].lines[0], "BARKODU"), 869);
    EXPECT_NEAR(number(slips[3].lines[0], "MIKTAR"), 0.09, 1e-9);
    EXPECT_EQ(slips[4].type, kWaste);
    EXPECT_NEAR(number(slips[4].lines[0], "MIKTAR"), 0.1, 1e-9);
    // The waste line's price is its amount divided by the wasted quantity, so price and amount
    // agree.
    EXPECT_NEAR(number(slips[4].lines[0], "FIYATI"), number(slips[4].lines[0], "TUTAR") / 0.1, 1e-9);
}

// Checks the refusals by their messages, since several rules throw the same exception type and the
// type alone would not tell which one applied.
TEST_F(OrderStoreTest, aStartIsRefusedWithoutDeliveryDateAndASecondTimeAndAStaleSaveAfterIt) {
    const double batch = newOrder();
    try {
        startAndEndProduction(db(), company(), batch, kNow);
        FAIL();
    } catch (const ProductionRefusal& refusal) {
        EXPECT_EQ(refusal.message(), missingDeliveryDateMessage());
    }
    EXPECT_EQ(order(batch).header.value("DURUM").toString(), s(kNotStarted));
    // Both copies are read before the start. The stale one keeps the change counter of the
    // unstarted order until it is tried below.
    RecipeDocument stale = order(batch);
    RecipeDocument mine = order(batch);
    // This date does not stop the start as a missing one does, yet the order ends up with the day
    // of the start as its delivery date.
    mine.header.insert("TESLIM_TARIHI", QDate(1899, 12, 30));
    saveOrder(db(), mine);
    startAndEndProduction(db(), company(), batch, kNow);
    EXPECT_EQ(order(batch).header.value("TESLIM_TARIHI").toDate(), kNow.date());
    // The stale copy could also be refused as changed by another window. Expecting the finished
    // message pins which check wins.
    for (const auto& run :
         {std::function<void()>([&] { startAndEndProduction(db(), company(), batch, kNow); }),
          std::function<void()>([&] { saveOrder(db(), stale); })}) {
        try {
            run();
            FAIL();
        } catch (const ProductionRefusal& refusal) {
            EXPECT_EQ(refusal.message(), finishedOrderMessage());
        }
    }
    try {
        deleteOrder(db(), order(batch));
        FAIL();
    } catch (const ProductionRefusal& refusal) {
        EXPECT_EQ(refusal.message(), finishedOrderDeleteMessage());
    }
    // The refused delete must leave the order's two input rows in place.
    EXPECT_EQ(count("isemri_uretimrecetesi_girdi_detay"), 2);
}

// The by-products must add up to the order's 1 KG: 0.4 + 0.4 = 0.8 is refused at the start,
// although the save accepts it, and 0.4 + 0.6 = 1 passes. The second save works on the same copy
// because the first one refreshed it.
TEST_F(OrderStoreTest, byProductQuantitiesThatDoNotMakeTheOrderQuantityStopTheStart) {
    const double batch = newOrder();
    RecipeDocument doc = order(batch);
    doc.header.insert("TESLIM_TARIHI", QDate(2026, 12, 24));
    doc.byProducts = {{{"MALZEME_KODU", "Y1"}, {"MIKTAR", 0.4}}, {{"MALZEME_KODU", "Y2"}, {"MIKTAR", 0.4}}};
    saveOrder(db(), doc);
    EXPECT_THROW(startAndEndProduction(db(), company(), batch, kNow), ProductionRefusal);
    doc.byProducts[1].insert("MIKTAR", 0.6);
    saveOrder(db(), doc);
    EXPECT_EQ(startAndEndProduction(db(), company(), batch, kNow).header.value("DURUM").toString(),
              s(kFinished));
}

// A start the program did not live to end: every change of what the order's slips are made from is refused
// with its message and writes nothing, and so is the delete; its description and delivery date still save.
// Taken up again, the start hands the slips left the figures of the first start.
TEST_F(OrderStoreTest,
       aStartedOrderRefusesChangesToItsSlipsFiguresAndTheDeleteAndResumesWithTheStartsFigures) {
    const double batch = newOrder();
    tenTimesPricedAt2(batch);
    const ProductionStart first = startProduction(db(), {company(), kNow.date(), "TL"}, batch, kNow);
    // Only the first slip is ended, which leaves the order between started and finished with its
    // second slip still due.
    endProductionSlip(db(), company(), batch, first.slips.front().preparation, kNow);
    const struct {
        const char* change;
        std::function<void(RecipeDocument&)> make;
    } changes[] = {
        {"multiplier", [](RecipeDocument& doc) { applyMultiplier(doc, "20"); }},
        {"input price",
         [](RecipeDocument& doc) {
             doc.inputs[1].insert("BIRIM_FIYAT", 3.0);
             enterInputValue(doc, 1, InputEntry::UnitPrice, CostBasis::Order);
         }},
        {"input removed", [](RecipeDocument& doc) { doc.inputs.pop_back(); }},
        {"input warehouse", [](RecipeDocument& doc) { doc.inputs[1].insert("DEPO_KODU", 9.0); }},
        {"main product waste",
         [](RecipeDocument& doc) {
             doc.mainProduct.insert("FIRE_MIKTARI", 1.0);
             recalculate(doc, CostBasis::Order);
         }},
        {"cost item",
         [](RecipeDocument& doc) {
             doc.costItems.clear();
             recalculate(doc, CostBasis::Order);
         }},
    };
    // Taken once for the whole loop: as each refused save writes nothing, the same snapshot serves
    // every change and the deletes after it.
    const auto before = everyRow();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        // A fresh copy for each change keeps the changes apart, so that a refusal can be traced to
        // the one being tried.
        RecipeDocument doc = order(batch);
        c.make(doc);
        try {
            saveOrder(db(), doc);
            ADD_FAILURE() << "saved";
        } catch (const ProductionRefusal& refusal) {
            EXPECT_EQ(refusal.message(), startedOrderChangeMessage());
        }
        EXPECT_EQ(everyRow(), before);
    }
    try {
        deleteOrder(db(), order(batch));
        ADD_FAILURE() << "deleted";
    } catch (const ProductionRefusal& refusal) {
        EXPECT_EQ(refusal.message(), startedOrderDeleteMessage());
    }
    EXPECT_EQ(everyRow(), before);

    RecipeDocument described = order(batch);
    described.header.insert("ACIKLAMA", s("KALIP ARIZASI"));
    described.header.insert("TESLIM_TARIHI", QDate(2026, 12, 28));
    saveOrder(db(), described);
    EXPECT_EQ(order(batch).header.value("ACIKLAMA").toString(), s("KALIP ARIZASI"));
    EXPECT_EQ(order(batch).header.value("DURUM").toString(), s(kStarted));

    // The second start returns only the slip not yet ended. It is compared with the first start's
    // remainder, so an edit made in between cannot alter its figures: 12 of H1 and 10 for H2.
    const ProductionStart resumed = startProduction(db(), {company(), kNow.date(), "TL"}, batch, kNow);
    ASSERT_EQ(resumed.slips.size(), first.slips.size() - 1);
    EXPECT_TRUE(sameSlips(resumed.slips, {first.slips.begin() + 1, first.slips.end()}));
    ASSERT_EQ(resumed.slips.front().lines.size(), 2);
    EXPECT_NEAR(number(resumed.slips.front().lines[0], "MIKTAR"), 12, 1e-9);
    EXPECT_NEAR(number(resumed.slips.front().lines[1], "TUTAR"), 10, 1e-9);
}

// Both copies carry the same change counter until the first save raises it. That save also renews
// the counter in first, which is why its delete passes while second can neither save nor delete.
TEST_F(OrderStoreTest, aSecondWindowsSaveAfterTheFirstIsRefusedAsStale) {
    const double batch = newOrder();
    RecipeDocument first = order(batch);
    RecipeDocument second = order(batch);
    applyMultiplier(first, "2");
    saveOrder(db(), first);
    applyMultiplier(second, "3");
    EXPECT_THROW(saveOrder(db(), second), zitra::db::StaleWindow);
    EXPECT_EQ(number(order(batch).header, "MIKTAR"), 2);
    EXPECT_THROW(deleteOrder(db(), second), zitra::db::StaleWindow);
    EXPECT_TRUE(deleteOrder(db(), first));
    EXPECT_EQ(count("isemri_uretimrecetesi_girdi_detay"), 0);
    EXPECT_EQ(count("isemri_uretimrecetesiana"), 0);
}

// Shows that each command is all or nothing. A command first runs undisturbed to learn how many
// statements it takes, the rows are put back, and then it runs once for each statement with that
// one failing.
TEST_F(OrderStoreTest, everyOrderCommandFailingAtAnyStatementLeavesEveryTableAsItWas) {
    const double batch = newOrder();
    RecipeDocument prepared = order(batch);
    prepared.header.insert("TESLIM_TARIHI", QDate(2026, 12, 24));
    // The delivery date has to be stored beforehand, or the start among the commands would be
    // refused before it wrote anything.
    saveOrder(db(), prepared);
    const std::function<void()> commands[] = {
        [] { newOrder(); },
        [&] {
            RecipeDocument doc = order(batch);
            applyMultiplier(doc, "5");
            doc.inputs.pop_back();
            saveOrder(db(), doc);
        },
        [&] {
            startProduction(db(), {company(), kNow.date(), "TL"}, batch, kNow);
        },
        [&] { deleteOrder(db(), order(batch)); },
    };
    for (const auto& command : commands) {
        const auto before = everyRow();
        db().failStatementAt(0);
        // The count is read straight after the command, before the restoring statements below can
        // add to it.
        const int statements = [&] {
            // Counted on a copy of the state: run, count, then put the rows back as they were.
            command();
            return db().statementCount();
        }();
        for (const char* table : kTables)
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        // Each row in the snapshot names its table under the key @table. That key is taken out
        // before the insert, as it is no column.
        for (const QVariantMap& row : before) {
            QVariantMap plain = row;
            const QString table = plain.take("@table").toString();
            insertRows(db(), table, {plain});
        }
        // If the restore were inexact, the comparisons below would fail for a reason that has
        // nothing to do with the command.
        ASSERT_EQ(everyRow(), before);
        ASSERT_GT(statements, 3);
        // Each failed run must leave the starting state, which is also what the next run needs.
        // Failure is switched off again before the rows are read, so that the reading itself does
        // not fail.
        for (int failing = 1; failing <= statements; ++failing) {
            db().failStatementAt(failing);
            EXPECT_ANY_THROW(command()) << failing;
            db().failStatementAt(0);
            EXPECT_EQ(everyRow(), before) << failing;
        }
    }
}

TEST_F(OrderStoreTest, aCostItemCodeTypedAsNewThatAnotherUserStoredIsRefused) {
    const QVariantMap item{
        {"MASRAF_KODU", 7.0}, {"MASRAF_ADI", s("ENERJİ")}, {"FIYAT", 0.9}, {"BIRIM", "KW"}};
    EXPECT_TRUE(costItemSaveRefusal(item).isEmpty());
    // A missing code and a missing name have their own messages, and the check returns text where
    // the save itself throws.
    EXPECT_EQ(costItemSaveRefusal({{"MASRAF_ADI", "X"}}), s("Masraf  Kodunu Girmediniz"));
    EXPECT_EQ(costItemSaveRefusal({{"MASRAF_KODU", 3.0}}), s("Masraf Adını Girmediniz"));
    // The last argument tells that the code was typed as new. With true an existing code is
    // refused and the stored price stays 0.9; with false the same item overwrites it with 5.
    saveCostItem(db(), company(), kCompanyName, item, true);
    QVariantMap mine = item;
    mine.insert("FIYAT", 5.0);
    try {
        saveCostItem(db(), company(), kCompanyName, mine, true);
        FAIL();
    } catch (const ProductionRefusal& refusal) {
        EXPECT_EQ(refusal.message(), costItemTakenMessage());
    }
    EXPECT_EQ(number(*findCostItem(db(), company(), 7), "FIYAT"), 0.9);
    saveCostItem(db(), company(), kCompanyName, mine, false);
    const auto stored = findCostItem(db(), company(), 7);
    EXPECT_EQ(number(*stored, "FIYAT"), 5);
    EXPECT_EQ(stored->value("SIRKETADI").toString(), s(kCompanyName));
    // A window that loaded the item before that save neither saves nor deletes it.
    QVariantMap stale = mine;
    stale.insert("FIYAT", 6.0);
    EXPECT_THROW(saveCostItem(db(), company(), kCompanyName, stale, false), zitra::db::StaleWindow);
    EXPECT_THROW(deleteCostItem(db(), company(), 7, QVariant(0)), zitra::db::StaleWindow);
    EXPECT_EQ(number(*findCostItem(db(), company(), 7), "FIYAT"), 5);
    // Deleting with the version just read succeeds. Once the item is gone, a further delete
    // reports false and does not throw.
    EXPECT_TRUE(deleteCostItem(db(), company(), 7, stored->value("SURUM")));
    EXPECT_FALSE(findCostItem(db(), company(), 7));
    EXPECT_FALSE(deleteCostItem(db(), company(), 7));
}

// Order 1 is finished a day after kNow and order 2 stays open, so the date limits and the batch
// limits can each be shown to leave an order out.
TEST_F(OrderStoreTest, theCostReportListsFinishedOrdersWithTheirStoredRows) {
    const double finished = newOrder();
    const double open = newOrder();
    tenTimesPricedAt2(finished);
    startAndEndProduction(db(), company(), finished, kNow.addDays(1));
    db().exec(
        "INSERT INTO isemri_uretim_recetesi_arackullanim_detayi (SIRKOD, RECETE_ADI, DONEM, DONEMKODU, "
        "PARTINO, "
        "MALKODU, ARAC_KODU, ARAC_ADI, CALISMA_USULU, BIRIM_MIKTAR, BIRIM_FIYAT, TUTAR) VALUES (?, 'PORTAKAL "
        "KOLI', 1, 1, ?, 'M1', 'F1', 'FORKLIFT', 'Saatlik', 2, 3, 6)",
        {company(), finished});
    // A row of the batch under another recipe name is not the order's.
    db().exec(
        "UPDATE isemri_uretimrecetesi_girdi_detay SET RECETE_ADI = 'ESKI' WHERE PARTINO = ? AND MALZEME_KODU "
        "= "
        "'H2'",
        {finished});
    OrderCostFilter filter;
    filter.company = company();
    filter.from = kNow.date();
    filter.to = kNow.date().addDays(1);
    // A code range wide enough to let the finished order through, leaving the dates and batch
    // numbers to decide.
    filter.codeFrom = "0";
    filter.codeTo = s("şşşşşşşşşş");
    const auto rows = orderCostRows(db(), filter);
    QStringList shown;
    for (const QVariantMap& row : rows)
        shown << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(row.value("PARTINO").toString(), row.value("ACIKLAMA").toString(),
                          row.value("MALZEME_ADI").toString(), QString::number(number(row, "MIKTAR")),
                          QString::number(number(row, "TOPLAM")));
    // The product row shows the stored total of 38. Neither the vehicle's 6 added by hand nor the
    // renamed H2 row, worth 10, changes it. An empty row closes the order.
    EXPECT_EQ(shown, (QStringList{s("1|ÜRETİLEN MAMÜL|PORTAKAL 1 KG|10|38"), "|HAMMADE|KOLI|12|24",
                                  s("|MASRAF|ENERJİ__Sabit Fiyat|10|4"),
                                  s("|ARAÇ MASRAFI|FORKLIFT___Saatlik|2|6"), "|||0|0"}));
    EXPECT_EQ(rows[0].value("BITISTARIHI").toDate(), kNow.date().addDays(1));
    // The unfinished order has no end date; an end after the window leaves the finished one out too.
    filter.to = kNow.date();
    EXPECT_TRUE(orderCostRows(db(), filter).empty());
    filter.to = kNow.date().addDays(1);
    // Limits the report to the open order alone, within dates that would admit the finished one.
    filter.batchFrom = filter.batchTo = qint64(open);
    EXPECT_TRUE(orderCostRows(db(), filter).empty());
}

}  // namespace
