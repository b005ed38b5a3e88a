/*
 * Runs the gate's account, item and stock pick lists as real widgets over rows in the test
 * database, and checks which rows they show and how a pick ends. The fixture empties both tables
 * before a test, stores three accounts and five items, and makes company 1 the session's company.
 * A test then builds a list from a definition, types into its search field "ara", reads a column
 * of the grid "liste", and asks the list for its result and chosen row after a key.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/gate_pick_lists.h"

using namespace zitra::weighbridge;
using namespace zitra::testing;
using zitra::code_forms::CodePickList;
using zitra::code_forms::PickListDefinition;
using zitra::code_forms::PickResult;

namespace {

class GatePickLists : public ::testing::Test {
  protected:
    void SetUp() override {
        clearTables({"firma", "stok"});
        auto& db = testDatabase();
        // Card 3 is active and shares ANTALYA with card 1 but belongs to company 2, so a city
        // search that ignored the company would show two rows.
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, SEHIR, DURUMU, HESAPTURU, FGRUP) VALUES "
            "('1', 1, 'ALİ VELİ', 'ANTALYA', 'Aktif', 3, 4), ('1', 2, 'KAPALI HESAP', 'MERSİN', 'Pasif', 3, "
            "0), "
            "('2', 3, 'BAŞKA ŞİRKET', 'ANTALYA', 'Aktif', 3, 0)");
        // AXYZB has a longer run between A and B and another type than ABB and A-B; BA has the
        // letters the wrong way round and must not match "A B".
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, STOKTIP_ADI, NETAGIRLIK) VALUES "
            "('1', 'M1', 'PORTAKAL', 'KG', 'MEYVE', 0), ('1', 'P1', 'ABB', 'AD', 'MAMUL', 0), "
            "('1', 'P2', 'A-B', 'AD', 'MAMUL', 0), ('1', 'K1', 'AXYZB', 'AD', 'KASA', 2), "
            "('1', 'K2', 'BA', 'AD', 'KASA', 2)");
        run.context.setDatabase(&db);
        run.session.SirketBilgileri.SIRKOD = "1";
    }

    // Sorted, so a test depends on which rows are shown and not on their order in the grid.
    static QStringList column(CodePickList& list, int at) {
        QStringList values = shownColumn(widget<QTableView>(&list, "liste"), at);
        values.sort();
        return values;
    }

    TestContext run;
};

}  // namespace

TEST_F(GatePickLists, theAccountListOpensWithActiveCardsAndASearchFindsTheOthersByTheChosenKind) {
    CodePickList list(run.context, accountPickList());
    EXPECT_EQ(column(list, 1), QStringList{"ALİ VELİ"});
    typeText(widget<QLineEdit>(&list, "ara"), "KAPALI");
    EXPECT_EQ(column(list, 1), QStringList{"KAPALI HESAP"});
    // With this kind chosen the text is looked for in the city: ANTALYA stands in no account name.
    widget<QComboBox>(&list, "aramaTuru")->setCurrentIndex(3);
    replaceText(widget<QLineEdit>(&list, "ara"), "ANTALYA");
    EXPECT_EQ(column(list, 1), QStringList{"ALİ VELİ"});
    pressKey(widget<QLineEdit>(&list, "ara"), Qt::Key_Return);
    ASSERT_EQ(list.pickResult(), PickResult::Ok);
    EXPECT_EQ(list.chosenRow()->value("FIRKOD").toDouble(), 1);
    EXPECT_EQ(list.chosenRow()->value("FGRUP").toDouble(), 4);
}

TEST_F(GatePickLists, theItemListKeepsToItsTypeAndABlankStandsForAnyRun) {
    CodePickList products(run.context, itemPickList("MAMUL"));
    EXPECT_EQ(column(products, 1), (QStringList{"A-B", "ABB"}));
    typeText(widget<QLineEdit>(&products, "ara"), "A B");
    EXPECT_EQ(column(products, 1), (QStringList{"A-B", "ABB"}));

    CodePickList stock(run.context, stockPickList());
    // The stock list mixes types, so AXYZB of type KASA joins the two products. The name is in
    // column 2 here, in column 1 of the item list.
    typeText(widget<QLineEdit>(&stock, "ara"), "A B");
    EXPECT_EQ(column(stock, 2), (QStringList{"A-B", "ABB", "AXYZB"}));
}

TEST_F(GatePickLists, anItemListOfNoTypeIsEmptyAndEnterGivesNo) {
    CodePickList list(run.context, itemPickList({}));
    EXPECT_TRUE(column(list, 1).isEmpty());
    // With no row to take, Enter ends the pick with No instead of Ok.
    pressKey(widget<QLineEdit>(&list, "ara"), Qt::Key_Return);
    EXPECT_EQ(list.pickResult(), PickResult::No);
}

TEST_F(GatePickLists, escSaysNoInTheStockListsAndCancelsTheAccountList) {
    struct Case {
        const char* list;
        PickListDefinition definition;
        PickResult escape;
    };
    const Case cases[] = {{"accounts", accountPickList(), PickResult::Cancel},
                          {"items", itemPickList("MEYVE"), PickResult::No},
                          {"stock", stockPickList(), PickResult::No}};
    for (const Case& c : cases) {
        CodePickList list(run.context, c.definition);
        pressKey(widget<QLineEdit>(&list, "ara"), Qt::Key_Escape);
        EXPECT_EQ(list.pickResult(), c.escape) << c.list;
        EXPECT_FALSE(list.chosenRow()) << c.list;
    }
}

TEST_F(GatePickLists, backspaceInTheAccountGridBringsBackTheInactiveCardsToo) {
    CodePickList list(run.context, accountPickList());
    auto* search = widget<QLineEdit>(&list, "ara");
    typeText(search, "ALİ");
    pressKey(search, Qt::Key_Down);
    // The list opened with the active card alone; Backspace in the grid empties the search and
    // shows the inactive card as well.
    pressKey(widget<QTableView>(&list, "liste"), Qt::Key_Backspace);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(column(list, 1), (QStringList{"ALİ VELİ", "KAPALI HESAP"}));
}
