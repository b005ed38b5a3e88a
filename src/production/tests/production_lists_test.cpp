// The recipe report and the order list, listed from their windows as a user lists them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "production/production_forms.h"
#include "production/production_lists.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::testing;
using zitra::text::s;

namespace {

// Lists recipes and orders through their report windows and checks which rows the bounds, the
// dates and the kind let through. The fixture fills both tables, logs in, sets the clock and
// registers the forms, in that order, before a test opens a window. Each test then changes fields
// and clicks Listele again on the same form, so a value typed for one listing still holds for the
// next unless it is cleared.
const QDate kListsDay(2024, 1, 15);

struct ListsFixture : ::testing::Test {
    TestContext run;

    void SetUp() override {
        clearTables({"uretimrecetesiana", "isemri_uretimrecetesiana"});
        // The workplaces 0 and 3 are what the recipe test tells the two recipes apart by.
        for (const auto& [code, name, material, workplace] :
             {std::tuple{"100", "PORTAKAL KOLI", "M1", 0}, std::tuple{"200", "LIMON KOLI", "M2", 3}})
            testDatabase().exec(
                "INSERT INTO uretimrecetesiana (SIRKOD, RECETE_KODU, RECETE_ADI, DONEM, DONEMKODU, "
                "MALZEME_KODU, MALZEME_ADI, BIRIM, MIKTAR, ISYERI) VALUES (?, ?, ?, 1, 1, ?, 'X', 'KG', 1, "
                "?)",
                {QString::fromLatin1(kCompany), code, name, material, workplace});
        // Each order differs from batch 1 in one respect: batch 2 in its kind, batch 3 in starting
        // a day earlier, batch 4 in its number alone. A wrong row in the list therefore points to
        // the condition that let it in.
        for (const auto& [batch, kind, day] :
             {std::tuple{1, "NORMAL", kListsDay}, std::tuple{2, "FASON", kListsDay},
              std::tuple{3, "NORMAL", kListsDay.addDays(-1)}, std::tuple{4, "NORMAL", kListsDay}})
            testDatabase().exec(
                "INSERT INTO isemri_uretimrecetesiana (SIRKOD, DONEM, DONEMKODU, PARTINO, RECETETURU, "
                "RECETE_KODU, RECETE_ADI, MALZEME_KODU, DURUM, BASLANGIC_TARIHI) VALUES (?, 1, 1, ?, ?, "
                "'100', 'PORTAKAL KOLI', 'M1', ?, ?)",
                {QString::fromLatin1(kCompany), batch, kind, s("Başlamadı"), day});
        run.logInAdministrator();
        run.clock.setToday(kListsDay);
        registerProductionForms(run.context.forms());
    }

    zitra::report_form::ReportForm* open(const char* className) {
        auto* form = qobject_cast<zitra::report_form::ReportForm*>(
            run.context.forms().open(QString::fromLatin1(className)));
        form->show();
        return form;
    }
};

TEST_F(ListsFixture, theRecipeReportFillsItsDefaultsAndSelectsByTheBounds) {
    auto* form = open(kRecipeReportClass);
    click(form, "Listele");
    EXPECT_EQ(widget<QLineEdit>(form, "recipeTo")->text(), "999999999");
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), s("şşşşşşşşşşşşş"));
    EXPECT_EQ(shownColumn(form->grid(), 0), (QStringList{"100", "200"}));
    widget<QLineEdit>(form, "isyeriFrom")->setText("3");
    widget<QLineEdit>(form, "isyeriTo")->setText("3");
    click(form, "Listele");
    EXPECT_EQ(shownColumn(form->grid(), 1), (QStringList{"LIMON KOLI"}));
    // The workplace bounds of 3 still apply here, but no recipe lies between 300 and 400 in any
    // case. An empty result is told to the user by a message.
    widget<QLineEdit>(form, "recipeFrom")->setText("300");
    widget<QLineEdit>(form, "recipeTo")->setText("400");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().contains(s("Listelenecek Kayıt Bulunamadı")));
    delete form;
}

TEST_F(ListsFixture, theOrderListSelectsOneKindStartedInTheDatesInBatchBounds) {
    auto* form = open(kOrderListClass);
    click(form, "Listele");
    // The upper stock bound is filled in here too, with a shorter row of ş than in the recipe
    // report.
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), s("şşşşşşşşşşş"));
    // Without any typing the list holds the NORMAL orders of the clock's day: batch 2 falls out by
    // kind, batch 3 by date.
    EXPECT_EQ(shownColumn(form->grid(), 0), (QStringList{"1", "4"}));
    widget<QLineEdit>(form, "batchFrom")->setText("4");
    widget<QLineEdit>(form, "batchTo")->setText("4");
    click(form, "Listele");
    EXPECT_EQ(shownColumn(form->grid(), 0), (QStringList{"4"}));
    // Batch 2 lies outside 4 to 4, so the bounds have to be emptied before the other kind is
    // chosen, or the list would stay empty.
    widget<QLineEdit>(form, "batchFrom")->clear();
    widget<QLineEdit>(form, "batchTo")->clear();
    widget<QComboBox>(form, "kind")->setCurrentIndex(1);
    click(form, "Listele");
    EXPECT_EQ(shownColumn(form->grid(), 0), (QStringList{"2"}));
    delete form;
}

}  // namespace
