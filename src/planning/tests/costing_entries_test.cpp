/*
 * Compares the costing group of the shell's command table with the form registry. The group is
 * found by its action name, its parent and children are read as indexes into the same table, and
 * the class names are then asked of the registry that registerPlanningForms has filled. No window
 * is opened, so only the wiring is tested.
 */
#include <gtest/gtest.h>

#include "planning/planning_forms.h"
#include "shell/command_registry.h"
#include "testing/test_context.h"

namespace zitra::planning::test {
namespace {

// The main menu's costing group (and with it the navigation tree) opens windows the main program registers.
TEST(CostingEntries, theMenuOffersTheCostingWindowsUnderStockAndEachIsRegistered) {
    zitra::testing::TestContext run;
    registerPlanningForms(run.context.forms());
    const int group = shell::commandIndex(QStringLiteral("Maliyetlemleri1"));
    // An ASSERT, since the lines below index the table with this value and a negative one must
    // stop the test.
    ASSERT_GE(group, 0);
    const auto& menu = shell::menuCommands();
    ASSERT_GE(menu[group].parent, 0);
    EXPECT_EQ(menu[menu[group].parent].caption, QString::fromUtf8("Stok Yönetimi"));
    QStringList offered;
    // Caption and class name are joined into one text, so a single comparison covers the wording,
    // the window behind it and the order of the entries.
    for (int child : menu[group].children)
        offered << menu[child].caption + QStringLiteral(" > ") +
                       QString::fromLatin1(menu[child].action.className);
    EXPECT_EQ(offered,
              (QStringList{QString::fromUtf8("Genel Gider Kartları > Tgenelgiderkarti"),
                           QString::fromUtf8("Maliyet Yerleri > Tmaliyetyerlerilistesi"),
                           QString::fromUtf8("Maliyet Takvimi > Tmaliyettakvimi"),
                           QString::fromUtf8("Giderlerin Malzemelere Yansıtmi işlemi(Maliyet "
                                             "Oluşturma) > Tmaliyetolustuma"),
                           QString::fromUtf8("Genel Gider Kartı Listesi > Tgenelgiderkartraporu"),
                           QString::fromUtf8("Maliyet Yerleri Analiz Raporu > Tmaliyetyerleriraporu"),
                           QString::fromUtf8("Maliyet Analiz Raporu > Tmaliyetanalizraporu")}));
    // Tmaliyetyeri has no entry in the group, yet it must be registered too.
    for (const char* className : {"Tgenelgiderkarti", "Tmaliyetyerlerilistesi", "Tmaliyettakvimi",
                                  "Tmaliyetolustuma", "Tmaliyetyeri"})
        EXPECT_TRUE(run.context.forms().isRegistered(QString::fromLatin1(className))) << className;
}

}  // namespace
}  // namespace zitra::planning::test
