// Rows entered into the recipe and order grids: typed codes, picks and removals.

#include <gtest/gtest.h>

#include "db/row_values.h"
#include "documents/family/tests/documents_test_support.h"
#include "production/recipe_rows.h"
#include "testing/test_database.h"
#include "text/source_text.h"

using namespace zitra::production;
using zitra::db::number;
using zitra::testing::testDatabase;
using zitra::text::s;

using zitra::documents::test::company;

namespace {

// One input of 2 at 3 on a recipe of 1, under the code H1.
RecipeDocument oneInput() {
    // The result is already recalculated, so the materials total starts at 2 × 3 = 6; the tests
    // read a 6 afterwards as "row unchanged" and a 0 as "quantities cleared".
    RecipeDocument doc;
    doc.header = {{"MIKTAR", 1.0}};
    doc.mainProduct = {{"MALZEME_KODU", "M1"}, {"MALZEME_ADI", "PORTAKAL"}, {"BIRIM", "KG"}, {"MIKTAR", 1.0}};
    doc.inputs = {{{"MALZEME_KODU", "H1"},
                   {"MALZEME_ADI", "KOLI"},
                   {"BURUTMIKTARI", 2.0},
                   {"MIKTAR", 2.0},
                   {"BIRIM_FIYAT", 3.0}}};
    recalculate(doc, CostBasis::Recipe);
    return doc;
}

// Stores one card for each stock type the order rules tell apart: raw material, semi-finished and
// finished product. The sale price of H1 is 9 while the row built by oneInput holds 3, so a kept
// price cannot be mistaken for one read from the card.
struct CardsFixture : ::testing::Test {
    void SetUp() override {
        zitra::documents::test::clearDocuments();
        zitra::documents::test::insertCard("H1", "KOLI", {{"SFIYAT1", 9.0}, {"STOKTIP_ADI", "HAMMADDE"}});
        zitra::documents::test::insertCard("H2", "ETIKET", {{"SFIYAT1", 4.0}, {"STOKTIP_ADI", "YARI MAMUL"}});
        zitra::documents::test::insertCard("M2", "LIMON", {{"SFIYAT1", 7.0}, {"STOKTIP_ADI", "MAMUL"}});
    }
};

// The same item is recognised by its name, not by the previous code: in the second case H9 differs
// from H1, yet KOLI matches the card and 2 × 3 = 6 stays. A refused code returns a message and the
// row goes back to the previous code with its price and quantities. Only orders look at the stock
// type, taking the semi-finished H2 and refusing the finished M2.
TEST_F(CardsFixture, aTypedInputCodeIsLookedUpAndAnsweredAsItsCaseSays) {
    struct Case {
        const char* typed;
        const char* previous;  // the code the row held before the entry
        CostBasis basis;
        const char* message;  // empty: taken
        const char* code;     // the row's code afterwards
        double price;
        double amount;
    };
    const Case cases[] = {
        {"H2", "H1", CostBasis::Recipe, "", "H2", 4, 0},  // another item: its sale price, no quantities
        {"H1", "H9", CostBasis::Recipe, "", "H1", 3,
         6},  // the same item (its name): quantities and price kept
        {"YOK", "H1", CostBasis::Recipe, "Belirtilen ürün kodu stokta bulunmamaktadır!", "H1", 3, 6},
        {"M2", "H1", CostBasis::Recipe, "", "M2", 7, 0},  // a recipe takes any stock type
        {"M2", "H1", CostBasis::Order, "Seçtiğiniz Malzeme üretim için uygun değil!", "H1", 3, 6},
        {"H2", "H1", CostBasis::Order, "", "H2", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.basis == CostBasis::Order ? " order" : " recipe"));
        RecipeDocument doc = oneInput();
        // The typed code is written into the row before the call, as enterInputCode expects; the
        // earlier code has to be passed separately because the row no longer holds it.
        doc.inputs[0].insert("MALZEME_KODU", QString::fromLatin1(c.typed));
        const QString message =
            enterInputCode(testDatabase(), company(), doc, 0, QString::fromLatin1(c.previous), c.basis);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(doc.inputs[0].value("MALZEME_KODU").toString(), QString::fromLatin1(c.code));
        EXPECT_DOUBLE_EQ(number(doc.inputs[0], "BIRIM_FIYAT"), c.price);
        EXPECT_DOUBLE_EQ(number(doc.header, "TOPLAM_HAMMADE"), c.amount);
    }
}

// On an order the two grids accept opposite types: a by-product may be a finished product but not
// a raw material, an input the other way round. A recipe accepts both in both grids, so its first
// pick is simply replaced by the second.
TEST(RecipeRows, picksCheckTheStockTypeOnOrdersOnly) {
    const QVariantMap rawMaterial{
        {"KODU", "H3"}, {"ADI", "BANT"}, {"STOKTIP_ADI", "HAMMADDE"}, {"ALISFIYAT", 2.5}};
    const QVariantMap product{
        {"KODU", "M3"}, {"ADI", "MANDALINA"}, {"STOKTIP_ADI", "MAMUL"}, {"ALISFIYAT", 1.0}};
    for (const CostBasis basis : {CostBasis::Recipe, CostBasis::Order}) {
        RecipeDocument doc = oneInput();
        doc.byProducts.push_back(newDetailRow(doc, RecipeGrid::ByProducts, basis));
        const bool order = basis == CostBasis::Order;
        // An order's new by-product names the main product until another is picked.
        EXPECT_EQ(doc.byProducts[0].value("MALZEME_KODU").toString(), order ? s("M1") : QString());
        EXPECT_EQ(pickByProduct(doc, 0, rawMaterial, basis), order ? unsuitablePickedMessage() : QString());
        EXPECT_EQ(pickByProduct(doc, 0, product, basis), QString());
        EXPECT_EQ(doc.byProducts[0].value("MALZEME_KODU").toString(), s("M3"));
        EXPECT_EQ(pickInput(doc, 0, product, basis), order ? unsuitablePickedMessage() : QString());
        EXPECT_EQ(pickInput(doc, 0, rawMaterial, basis), QString());
        // A picked input comes at its purchase price and without quantities.
        EXPECT_DOUBLE_EQ(number(doc.inputs[0], "BIRIM_FIYAT"), 2.5);
        EXPECT_DOUBLE_EQ(number(doc.inputs[0], "BURUTMIKTARI"), 0);
        // The picked input has no quantity and there are no cost items, so the whole total drops
        // from 6 to 0.
        EXPECT_DOUBLE_EQ(number(doc.header, "TOPLAM"), 0);
    }
}

TEST(RecipeRows, aCostItemPickedIntoAnEmptyGridMakesItsRowAndRemovingARowPricesAgain) {
    RecipeDocument doc = oneInput();
    // The grid has no row 0 yet, so the pick has to create it. The kind "Fiyat" takes the price
    // 0.5 and not the fixed value 9, which makes the total 6 + 0.5 = 6.5.
    pickCostItem(doc, 0,
                 {{"MASRAF_KODU", 12.0},
                  {"MASRAF_ADI", "SU"},
                  {"FIYAT", 0.5},
                  {"SABIT_DEGER", 9.0},
                  {"BIRIM", "LT"},
                  {"HesapTipi", s("Fiyat")}},
                 CostBasis::Recipe);
    ASSERT_EQ(doc.costItems.size(), 1u);
    EXPECT_EQ(doc.costItems[0].value("MALZEME_KODU").toString(), s("12"));
    EXPECT_DOUBLE_EQ(number(doc.header, "TOPLAM"), 6.5);
    for (const CostBasis basis : {CostBasis::Recipe, CostBasis::Order}) {
        // Works on a copy so that both bases start with the input still present. Removing it must
        // recalculate the header, leaving only the cost item's 0.5.
        RecipeDocument copy = doc;
        removeDetailRow(copy, RecipeGrid::Inputs, 0, basis);
        EXPECT_TRUE(copy.inputs.empty());
        EXPECT_DOUBLE_EQ(number(copy.header, "TOPLAM"), 0.5);
        removeDetailRow(copy, RecipeGrid::Inputs, 3, basis);  // no such row: nothing happens
        EXPECT_EQ(copy.costItems.size(), 1u);
    }
}

// The card carries no quantity, so the material comes in with a quantity of 1, and the cost ratio
// starts at 100. The entry account is filled from the card only when the code was typed; a picked
// material leaves it empty.
TEST(RecipeRows, theMainMaterialFillsTheHeaderAndOneOutputRow) {
    RecipeDocument doc;
    const QVariantMap card{
        {"KODU", "M1"},    {"ADI", "PORTAKAL"},        {"BIRIM", "KG"}, {"SFIYAT1", 5.0}, {"ALISFIYAT", 2.0},
        {"GRUPKODU", 3.0}, {"STOKGIRISMUHKODU", "153"}};
    // Both passes share one document, so the pass that expects an empty account runs first, before
    // a typed code has put 153 there.
    for (const bool typed : {false, true}) {
        takeMainMaterial(doc, card, typed);
        EXPECT_DOUBLE_EQ(number(doc.header, "MIKTAR"), 1);
        EXPECT_DOUBLE_EQ(number(doc.header, "SATISFIYATI"), 5);
        EXPECT_DOUBLE_EQ(number(doc.header, "ALISFIYATI"), 2);
        EXPECT_DOUBLE_EQ(number(doc.header, "MALZEMEGRUPKODU"), 3);
        EXPECT_EQ(doc.header.value("GIRISMUHASEBE_KODU").toString(), typed ? s("153") : QString());
        EXPECT_EQ(doc.mainProduct.value("CIKTITURU").toString(), QString::fromUtf8(kMainProductKind));
        EXPECT_DOUBLE_EQ(number(doc.mainProduct, "BIRIM_MALIYET_ORANI"), 100);
    }
}

}  // namespace
