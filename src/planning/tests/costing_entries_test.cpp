#include <gtest/gtest.h>

#include "planning/planning_forms.h"
#include "shell/command_menu.h"
#include "testing/test_context.h"

namespace zitra::planning::test {
namespace {

// The navigation tree's costing entries open windows the main program registers.
TEST(CostingEntries, theTreeOffersTheCostingWindowsAndEachIsRegistered) {
    zitra::testing::TestContext run;
    registerPlanningForms(run.context.forms());
    QStringList offered;
    for (const shell::TreeOnlyDecl& node : shell::treeOnlyNodes())
        if (QLatin1String(node.parent) == QLatin1String("MalzemeMaliyetlendirme1"))
            offered << QString::fromUtf8(node.caption) + QStringLiteral(" > ") +
                           QString::fromLatin1(node.action.className);
    for (const char* entry : {"Genel Gider Kartları > Tgenelgiderkarti",
                              "Maliyet Yerleri > Tmaliyetyerlerilistesi", "Maliyet Takvimi > Tmaliyettakvimi",
                              "Giderlerin Malzemelere Yansıtmi işlemi(Maliyet Oluşturma) > Tmaliyetolustuma"})
        EXPECT_TRUE(offered.contains(QString::fromUtf8(entry))) << entry;
    for (const char* className : {"Tgenelgiderkarti", "Tmaliyetyerlerilistesi", "Tmaliyettakvimi",
                                  "Tmaliyetolustuma", "Tmaliyetyeri"})
        EXPECT_TRUE(run.context.forms().isRegistered(QString::fromLatin1(className))) << className;
}

}  // namespace
}  // namespace zitra::planning::test
