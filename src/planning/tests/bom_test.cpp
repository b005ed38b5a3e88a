// The product structure over the real database: a recipe's lines are its own (code, name and product).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include "planning/bom_report.h"
#include "planning/tests/planning_fixture.h"
#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::planning;
using namespace zitra::planning::test;
using namespace zitra::testing;
using zitra::text::s;

namespace {

// The upper bound is ten times "ş", the same text the window puts into an empty bound. Bounds not
// set here keep the defaults of BomBounds.
BomBounds every(const char* kind = "NORMAL") {
    BomBounds b;
    b.kind = s(kind);
    b.codeFrom = s("0");
    b.codeTo = QString(10, QChar(0x015F));
    return b;
}

// Two recipes named alike with different codes, a third of another product under the same name and code,
// and a "FASON" recipe of the same name.
void recipesNamedAlike() {
    // Starts from empty tables, so the tests can compare whole results. Each input line has its
    // own letter, A, B, C or X, which makes a line under the wrong recipe show up by name.
    clearPlanningInputs();
    recipe(s("1"), s("KOMPOSTO"), s("P1"), {{s("TOPLAM"), 5}});
    recipe(s("2"), s("KOMPOSTO"), s("P2"));
    recipe(s("3"), s("KOMPOSTO"), s("P3"), {{s("RECETETURU"), s("FASON")}});
    recipeLine("uretimrecetesi_girdi_detay", s("1"), s("KOMPOSTO"), s("P1"), 1,
               {{s("MALZEME_KODU"), s("A")}, {s("MIKTAR"), 2}, {s("BIRIM_FIYAT"), 1.5}, {s("TUTAR"), 3}});
    recipeLine("uretimrecetesi_girdi_detay", s("2"), s("KOMPOSTO"), s("P2"), 1,
               {{s("MALZEME_KODU"), s("B")}});
    recipeLine("uretimrecetesi_girdi_detay", s("3"), s("KOMPOSTO"), s("P3"), 1,
               {{s("MALZEME_KODU"), s("C")}});
    // A line of code 1 and the same name but another product belongs to no listed recipe.
    recipeLine("uretimrecetesi_girdi_detay", s("1"), s("KOMPOSTO"), s("P9"), 2,
               {{s("MALZEME_KODU"), s("X")}});
    // Only recipe 1 gets an expense and a tool line, so one recipe shows all three sorts of line.
    recipeLine(
        "uretimrecetesi_masraf_detay", s("1"), s("KOMPOSTO"), s("P1"), 1,
        {{s("MALZEME_KODU"), s("7")}, {s("MALZEME_ADI"), s("ELEKTRİK")}, {s("HESAPLAMA"), s("Sabit")}});
    recipeLine("uretim_recetesi_arackullanim_detayi", s("1"), s("KOMPOSTO"), s("P1"), 1,
               {{s("ARAC_KODU"), s("4")},
                {s("ARAC_ADI"), s("KAZAN")},
                {s("CALISMA_USULU"), s("Saatlik")},
                {s("BIRIM_MIKTAR"), 2}});
}

TEST(ProductStructure, eachRecipeListsOnlyTheLinesOfItsCodeNameAndProduct) {
    recipesNamedAlike();
    const auto rows = productStructure(testDatabase(), kFirm, 1, 1, every());
    // Five rows for P1 (the product, its three lines, a closing "-") and three for P2. X is
    // missing because no recipe has product P9, and P3 because its recipe is "FASON".
    EXPECT_EQ(rowShape(rows),
              (QStringList{s("Üretilen MAMÜL:P1"), s("HAMMADE:A"), s("MASRAF:7"), s("ARAÇ MASRAFI:4"), s("-"),
                           s("Üretilen MAMÜL:P2"), s("HAMMADE:B"), s("-")}));
    // The recipe name stands on the product row alone; the lines below leave it empty.
    EXPECT_EQ(rows[0].value(s("RECETE_ADI")).toString(), s("KOMPOSTO"));
    EXPECT_TRUE(rows[1].value(s("RECETE_ADI")).toString().isEmpty());
    // The unit cost is the line's BIRIM_FIYAT, 1.5; the total of 3 agrees with its TUTAR and with
    // 2 times 1.5.
    EXPECT_DOUBLE_EQ(rows[1].value(s("BIRIM_MALIYET")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(rows[1].value(s("TOPLAM")).toDouble(), 3);
    // The calculation type is joined to the name, with two underscores and "_Fiyat" after "Sabit"
    // for an expense, with three underscores for a tool.
    EXPECT_EQ(rows[2].value(s("MALZEME_ADI")).toString(), s("ELEKTRİK__Sabit_Fiyat"));
    EXPECT_EQ(rows[3].value(s("MALZEME_ADI")).toString(), s("KAZAN___Saatlik"));
    // A tool's quantity comes from BIRIM_MIKTAR, and its unit stays empty.
    EXPECT_DOUBLE_EQ(rows[3].value(s("MIKTAR")).toDouble(), 2);
    EXPECT_TRUE(rows[3].value(s("BIRIM")).toString().isEmpty());

    // "FASON" lists its own recipe only, with its own line.
    EXPECT_EQ(rowShape(productStructure(testDatabase(), kFirm, 1, 1, every("FASON"))),
              (QStringList{s("Üretilen MAMÜL:P3"), s("HAMMADE:C"), s("-")}));
}

// Goes through the real window: list with untouched bounds, print, then list again with a bound
// that cannot be used.
TEST(ProductStructureWindow, anEmptyBoundIsFilledAndLettersInAWorkplaceBoundKeepThePreviousResult) {
    recipesNamedAlike();
    TestContext run;
    logInForPlanning(run);
    auto* window = new zitra::report_form::ReportForm(run.context, bomReportDeclaration());
    window->show();
    click(window, s("Listele"));
    EXPECT_EQ(widget<QLineEdit>(window, s("stockTo"))->text(), QString(10, QChar(0x015F)));
    auto* grid = widget<QTableView>(window, s("resultGrid"));
    // The eight "NORMAL" rows of the test above; with the three of the "FASON" recipe there would
    // be eleven.
    EXPECT_EQ(shownRowCount(grid), 8);
    EXPECT_EQ(shownText(grid, 0, 0), s("KOMPOSTO"));
    EXPECT_EQ(shownText(grid, 1, 1), s("HAMMADE"));
    click(window, s("Yazdir"));
    // An ASSERT, since the next lines go through the pointer.
    ASSERT_NE(window->preview(), nullptr);
    const QString printed = window->preview()->prepared().texts(0).join(QLatin1Char('|'));
    EXPECT_TRUE(printed.contains(s("ÜRETİM ÜRÜN YAPISI (BOM)"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(s("KAZAN___Saatlik"))) << printed.toStdString();
    window->preview()->close();
    delete window->preview();
    // A workplace bound has to be a number, so letters must stop the listing before it touches the
    // grid.
    widget<QLineEdit>(window, s("isyeriFrom"))->setText(s("ab"));
    click(window, s("Listele"));
    // One message in the whole run: the first listing gave none, the refused one gave exactly one.
    EXPECT_EQ(run.prompter.messageTexts().size(), 1);
    // Still the earlier rows, so a refused listing does not empty the grid.
    EXPECT_EQ(shownRowCount(grid), 8);
    window->close();
    delete window;
}

}  // namespace
