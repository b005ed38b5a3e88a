// The cost item card saved unchanged over a stored item leaves its row byte for byte as it was. A new card
// window of the folder adds its case here.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "production/cost_item_card.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

namespace {

using zitra::testing::UnchangedSave;
using zitra::text::s;
using namespace zitra::production;

TEST(ProductionCards, theCostItemCardSavedUnchangedLeavesItsRowAsItWas) {
    zitra::testing::clearTables({"uretim_masraftanimi", "birim"});
    zitra::testing::TestContext run;
    run.logInAdministrator();
    run.context.sirketBilgileri().CompanyName = QString::fromUtf8(zitra::testing::kCompanyName);
    const QString company = QString::fromLatin1(zitra::testing::kCompany);
    zitra::testing::testDatabase().exec(
        s("INSERT INTO `birim` (`SIRKOD`, `KODU`, `ADI`) VALUES (?, 1, 'KG'), (?, 2, 'SAAT')"),
        {company, company});
    registerCostItemWindows(run.context.forms());

    UnchangedSave save;
    save.name = kCostItemCardClass;
    save.table = s("uretim_masraftanimi");
    save.key = {{s("SIRKOD"), company}, {s("MASRAF_KODU"), 4.0}};
    // The save writes the company's name; the columns the card does not show keep what they hold.
    save.row = {{s("SIRKETADI"), run.context.sirketBilgileri().CompanyName},
                {s("ORAN"), 3.0},
                {s("DOVIZTURU"), s("USD")},
                {s("DOVIZFIYAT"), 1.5},
                {s("MUHASEBEKODU"), s("770")}};
    save.open = [&run] { return run.context.forms().open(QString::fromLatin1(kCostItemCardClass), {}); };
    save.load = [](QWidget* window) {
        auto* code = zitra::testing::widget<QLineEdit>(window, s("MASRAF_KODU"));
        code->setFocus();
        zitra::testing::typeText(code, s("4"));
        zitra::testing::pressKey(code, Qt::Key_Return);
    };
    save.save = [](QWidget* window) { zitra::testing::click(window, s("Kaydet")); };
    zitra::testing::expectUnchangedSaveKeepsRow(run, save);
}

}  // namespace
