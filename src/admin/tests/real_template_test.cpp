// The administration program against the rights template the main program writes from its own menu.
#include <gtest/gtest.h>

#include "admin/administrators.h"
#include "admin/rights_store.h"
#include "admin/users.h"
#include "shell/rights_apply.h"
#include "shell/rights_template.h"
#include "testing/test_database.h"

namespace zitra::admin {
namespace {

class RealTemplateTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        shell::registerSchemaExtras();
        zitra::testing::testDatabase();
    }
    db::Database& db = zitra::testing::testDatabase();
};

int indexOf(const QString& componentName) {
    const auto& menu = shell::menuCommands();
    for (std::size_t i = 0; i < menu.size(); ++i)
        if (menu[i].name == componentName)
            return static_cast<int>(i);
    return -1;
}

TEST_F(RealTemplateTest, aUserSeededFromTheTemplateSeesTheWholeMenuUntilRaporlarIsTakenAway) {
    ASSERT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM yetkalip")).toInt(), 0);
    User clerk = newUser("001", "3");
    clerk.name = QStringLiteral("Muhasebe");
    clerk.role = QStringLiteral("S");
    saveUser(db, clerk, QStringLiteral("parola"));

    RightsTree tree = RightsTree::fromRows(loadRights(db, "001", 3));
    EXPECT_EQ(userRightsRows(db, "001", 3).size(),
              static_cast<std::size_t>(db.scalar(QStringLiteral("SELECT COUNT(*) FROM yetkalip")).toInt()));
    const int reports = indexOf(QStringLiteral("Rapor1"));
    ASSERT_GE(reports, 0);
    EXPECT_TRUE(shell::applyRights(shell::readRightsRows(db, "001", 3))[reports]);

    int node = -1;
    for (std::size_t i = 0; i < tree.nodes().size(); ++i)
        if (tree.nodes()[i].menuName == QLatin1String("Rapor1"))
            node = static_cast<int>(i);
    ASSERT_GE(node, 0);
    EXPECT_EQ(tree.nodes()[node].caption, QStringLiteral("Raporlar"));
    tree.toggle(node);
    ASSERT_EQ(saveRights(db, "001", 3, tree), SaveRightsResult::Saved);

    // At the next login the main program hides the whole menu.
    const auto visible = shell::applyRights(shell::readRightsRows(db, "001", 3));
    EXPECT_FALSE(visible[reports]);
}

}  // namespace
}  // namespace zitra::admin
