// The recipe in the document family's window: its header fields, the inputs on the line grid and the
// by-products and cost items on grids of their own, a typed figure worked out by the recipe's rules at once
// and stored by the family's save.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include "documents/family/document_editor_form.h"
#include "documents/family/tests/documents_test_support.h"
#include "production/recipe_member.h"
#include "production/recipe_recalc.h"
#include "production/recipe_rows.h"
#include "production/recipe_store.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::production::test;
using namespace zitra::testing;
using zitra::text::s;

using zitra::documents::test::company;

namespace {

// The recipe of 1 KG with a by-product of its own.
void storeRecipe() {
    storeOrangeRecipe({{{"MALZEME_KODU", "Y1"}, {"MALZEME_ADI", "KABUK"}, {"BIRIM", "KG"}}});
}

struct MemberWindowRun {
    MemberWindowRun() {
        zitra::production::test::clearRecipesAndOrders();
        zitra::documents::test::clearDocuments();
        zitra::documents::test::insertCard("H1", "KOLI", {{"BIRIM", "ADET"}, {"SFIYAT1", 9.0}});
        zitra::documents::test::insertCard("H2", "ETIKET", {{"BIRIM", "ADET"}, {"SFIYAT1", 4.0}});
        run.logInAdministrator();
        storeRecipe();
    }
    ~MemberWindowRun() {
        if (window)
            window->hide();
        delete window;
    }
    // The stored recipe in the family's window, as its list's "Değiştir" opens it.
    zitra::documents::DocumentEditorForm* open() {
        auto editor = std::make_unique<RecipeEditor>(testDatabase(), productionLogin(company()));
        editor->openOnRequest(s("100"), s("PORTAKAL KOLI"));
        editor->tellRefusalsTo(&run.prompter);
        zitra::session::UGFatura_ request;
        request.OpenExisting = true;
        window = new zitra::documents::DocumentEditorForm(run.context, std::move(editor), request);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return window;
    }
    QTableView* grid(const char* name) const { return widget<QTableView>(window, QString::fromLatin1(name)); }
    QString field(const char* column) const {
        return widget<QLineEdit>(window, QString::fromLatin1(column))->text();
    }
    std::vector<QVariantMap> storedInputs() const {
        return testDatabase().rows(s("SELECT * FROM `uretimrecetesi_girdi_detay` ORDER BY `SIRA`"));
    }

    TestContext run;
    zitra::documents::DocumentEditorForm* window = nullptr;
};

TEST(RecipeMemberWindow, aStoredRecipeShowsItsHeaderInputsByProductsAndCostItemsOnTheirTabs) {
    MemberWindowRun run;
    auto* window = run.open();
    EXPECT_EQ(run.field("RECETE_KODU"), s("100"));
    EXPECT_EQ(run.field("RECETE_ADI"), s("PORTAKAL KOLI"));
    EXPECT_EQ(run.field("MALZEME_ADI"), s("PORTAKAL 1 KG"));

    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{s("Üretilecek Mamül "), s("Üretimde Kullanılcak Hammade / Yarı Mamul"),
                                     s("Üretim Masrafları")}));

    const QList<QStringList> inputs = shownRows(window->grid());
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs[0].mid(0, 2), (QStringList{s("H1"), s("KOLI")}));
    EXPECT_EQ(inputs[1].mid(0, 2), (QStringList{s("H2"), s("ETIKET")}));
    EXPECT_EQ(shownText(window->grid(), 0, 8), s("1,80"));  // 1.2 at 1.5

    const QList<QStringList> main = shownRows(run.grid("mamul"));
    ASSERT_EQ(main.size(), 1);
    EXPECT_EQ(main[0].mid(0, 4), (QStringList{s("Ana Mamul"), s("M1"), s("PORTAKAL"), s("KG")}));
    const QList<QStringList> byProducts = shownRows(run.grid("yanmamul"));
    ASSERT_EQ(byProducts.size(), 1);
    EXPECT_EQ(byProducts[0].mid(0, 2), (QStringList{s("Y1"), s("KABUK")}));
    const QList<QStringList> costs = shownRows(run.grid("masraflar"));
    ASSERT_EQ(costs.size(), 1);
    EXPECT_EQ(costs[0].mid(0, 3), (QStringList{s("7"), s("ENERJİ"), s("Sabit")}));
}

// Each typed figure of an input is worked out by the recipe's rules (the net follows the gross, the amount
// the net) and the family's save stores the row as shown, the other input kept as it was.
TEST(RecipeMemberWindow, aGrossQuantityTypedIntoAnInputIsBalancedAndPricedAndStoredAsShown) {
    MemberWindowRun run;
    auto* window = run.open();
    typeIntoCell(window->grid(), 0, 2, s("2"));
    EXPECT_EQ(shownText(window->grid(), 0, 4), s("2"));     // net
    EXPECT_EQ(shownText(window->grid(), 0, 8), s("3,00"));  // 2 at 1.5

    click(window, s("save"));
    const std::vector<QVariantMap> stored = run.storedInputs();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_DOUBLE_EQ(stored[0].value("BURUTMIKTARI").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(stored[0].value("MIKTAR").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(stored[0].value("TUTAR").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(stored[1].value("BURUTMIKTARI").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(stored[1].value("TUTAR").toDouble(), 1.0);
}

// A code typed over an input's item: a stock card's item comes at its first sale price without quantities;
// a code of no card is refused with its message and the row keeps the item it had.
TEST(RecipeMemberWindow, aCodeTypedIntoAnInputBringsItsCardsItemOrIsRefusedKeepingTheRow) {
    const struct {
        const char* typed;
        const char* shownCode;
        const char* shownName;
        const char* shownGross;
        bool refused;
    } cases[] = {{"H2", "H2", "ETIKET", "0", false}, {"YOK", "H1", "KOLI", "1,2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MemberWindowRun run;
        auto* window = run.open();
        typeIntoCell(window->grid(), 0, 0, s(c.typed));
        EXPECT_EQ(shownText(window->grid(), 0, 0), s(c.shownCode));
        EXPECT_EQ(shownText(window->grid(), 0, 1), s(c.shownName));
        EXPECT_EQ(shownText(window->grid(), 0, 2), s(c.shownGross));
        if (c.refused) {
            ASSERT_FALSE(run.run.prompter.messages().isEmpty());
            EXPECT_EQ(run.run.prompter.messages().last().text, stockCodeMissingMessage());
        } else {
            EXPECT_EQ(shownText(window->grid(), 0, 7), s("4"));
        }
    }
}

}  // namespace
