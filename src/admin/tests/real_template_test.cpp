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

// Unlike the other fixtures, this one does not reset to the seed between tests; the tests use
// users 3 and 4 of company 001, so their rights rows stay apart.
class RealTemplateTest : public ::testing::Test {
  protected:
    // Runs once before the first test. The schema extras are registered before the database is
    // asked for.
    static void SetUpTestSuite() {
        shell::registerSchemaExtras();
        zitra::testing::testDatabase();
    }
    db::Database& db = zitra::testing::testDatabase();
};

// Gives the position of a command in menuCommands(), or -1 if there is none of that name.
// applyRights returns its flags in the same order, so the index serves for both.
int indexOf(const QString& componentName) {
    const auto& menu = shell::menuCommands();
    for (std::size_t i = 0; i < menu.size(); ++i)
        if (menu[i].name == componentName)
            return static_cast<int>(i);
    return -1;
}

TEST_F(RealTemplateTest, aUserSeededFromTheTemplateSeesTheWholeMenuUntilRaporlarIsTakenAway) {
    // With an empty template, the row count comparison below would pass on zero rows and prove
    // nothing.
    ASSERT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM yetkalip")).toInt(), 0);
    User clerk = newUser("001", "3");
    clerk.name = QStringLiteral("Muhasebe");
    clerk.role = QStringLiteral("S");
    saveUser(db, clerk, QStringLiteral("parola"));

    RightsTree tree = RightsTree::fromRows(loadRights(db, "001", 3));
    // The user has one rights row for each template row, no more and no fewer.
    EXPECT_EQ(userRightsRows(db, "001", 3).size(),
              static_cast<std::size_t>(db.scalar(QStringLiteral("SELECT COUNT(*) FROM yetkalip")).toInt()));
    const int reports = indexOf(QStringLiteral("Rapor1"));
    ASSERT_GE(reports, 0);
    // applyRights is the main program's own reading of the rows, so what this program writes is
    // checked from the reader's side.
    EXPECT_TRUE(shell::applyRights(shell::readRightsRows(db, "001", 3))[reports]);

    // Nodes are numbered by their place in the tree, not in the menu, so the index from indexOf
    // cannot be used here.
    int node = -1;
    for (std::size_t i = 0; i < tree.nodes().size(); ++i)
        if (tree.nodes()[i].menuName == QLatin1String("Rapor1"))
            node = static_cast<int>(i);
    ASSERT_GE(node, 0);
    EXPECT_EQ(tree.nodes()[node].caption, QStringLiteral("Raporlar"));
    // toggle changes only the tree in memory; the rows change with saveRights.
    tree.toggle(node);
    ASSERT_EQ(saveRights(db, "001", 3, tree), SaveRightsResult::Saved);

    // At the next login the main program hides the whole menu.
    const auto visible = shell::applyRights(shell::readRightsRows(db, "001", 3));
    EXPECT_FALSE(visible[reports]);
}

// The tree's counterpart to indexOf: an index into tree.nodes(), or -1 if no node carries the menu
// name.
int nodeOf(const RightsTree& tree, const char* menuName) {
    for (std::size_t i = 0; i < tree.nodes().size(); ++i)
        if (tree.nodes()[i].menuName == QLatin1String(menuName))
            return static_cast<int>(i);
    return -1;
}

TEST_F(RealTemplateTest, theTreeListsItemsTheUserHasNoRowForAndGrantingOneShowsItAtTheNextLogin) {
    User clerk = newUser("001", "4");
    clerk.name = QStringLiteral("Kantarcı");
    clerk.role = QStringLiteral("N");
    saveUser(db, clerk, QStringLiteral("parola"));
    // The result is not used; the user's rights rows just have to exist before the DELETE below
    // removes part of them.
    loadRights(db, "001", 4);
    // Rows written before the menu had the accounting group.
    db.exec(
        QStringLiteral("DELETE FROM yet WHERE SIRKOD = '001' AND KULLANICI = 4 AND MENUADI IN "
                       "(SELECT MENUADI FROM yetkalip WHERE SIRA >= (SELECT SIRA FROM yetkalip WHERE "
                       "MENUADI = 'Muhasebe1'))"));
    // The DELETE took the row of Muhasebe1 and those of all items with an equal or higher SIRA in
    // the template. An item without a row counts as not granted, so the main program hides it.
    const int accounting = indexOf(QStringLiteral("Muhasebe1"));
    EXPECT_FALSE(shell::applyRights(shell::readRightsRows(db, "001", 4))[accounting]);

    // Loaded again, the tree still lists the items without rows, with caption and parent, so that
    // they can be granted at all.
    RightsTree tree = RightsTree::fromRows(loadRights(db, "001", 4));
    const int group = nodeOf(tree, "Muhasebe1");
    ASSERT_GE(group, 0);
    EXPECT_EQ(tree.nodes()[group].caption, QStringLiteral("Muhasebe"));
    // Node 0 is the root, so a parent of 0 marks a top-level menu.
    EXPECT_EQ(tree.nodes()[group].parent, 0);
    EXPECT_EQ(tree.nodes()[group].state, kNotGranted);
    const int vouchers = nodeOf(tree, "MuhasebeFileri1");
    ASSERT_GE(vouchers, 0);
    EXPECT_EQ(tree.nodes()[vouchers].caption, QStringLiteral("Muhasebe Fişleri"));
    EXPECT_EQ(tree.nodes()[vouchers].parent, group);
    const int quality = nodeOf(tree, "KaliteKontrol1");
    ASSERT_GE(quality, 0);
    EXPECT_EQ(tree.nodes()[quality].caption, QStringLiteral("Kalite Kontrol"));
    // In menu order: the tree's top level is the menu's.
    QStringList topLevel;
    for (int child : tree.nodes()[0].children) topLevel << tree.nodes()[child].menuName;
    QStringList menuTop;
    // topLevelCommands() yields indexes into menuCommands(), not names. Comparing the lists as a
    // whole checks the order as well as the content.
    for (int index : shell::topLevelCommands()) menuTop << shell::menuCommands()[index].name;
    EXPECT_EQ(topLevel, menuTop);

    // Only the group is toggled, yet its child MuhasebeFileri1 shows below: granting a group
    // grants the items under it.
    tree.toggle(group);
    ASSERT_EQ(saveRights(db, "001", 4, tree), SaveRightsResult::Saved);
    const auto visible = shell::applyRights(shell::readRightsRows(db, "001", 4));
    EXPECT_TRUE(visible[accounting]);
    EXPECT_TRUE(visible[indexOf(QStringLiteral("MuhasebeFileri1"))]);
    EXPECT_TRUE(visible[indexOf(QStringLiteral("GenelMizan1"))]);
}

}  // namespace
}  // namespace zitra::admin
