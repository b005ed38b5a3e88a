/*
 * Checks the in-memory rights tree without a database. fromRows turns a flat, ordered list of rows
 * into nodes that refer to their parents by index, leaving out rows that are not shown; toggle
 * then changes a node, its sub-items and its ancestors. States and permissions spread in the same
 * way but are kept separately, so an item can be granted while its permissions are still "no".
 */
#include <gtest/gtest.h>

#include "admin/rights_tree.h"
#include "admin_fixtures.h"

namespace zitra::admin {
namespace {

using fixtures::nodeIndex;
using fixtures::smallTemplate;
using fixtures::smallTreeNames;

// Flattens the tree to its states in node order, so that a whole tree can be compared with one
// literal list.
std::vector<int> states(const RightsTree& tree) {
    std::vector<int> result;
    for (const auto& node : tree.nodes()) result.push_back(node.state);
    return result;
}

TEST(RightsTreeTest, buildsTheShownItemsInRowOrderUnderTheirParents) {
    const RightsTree tree = RightsTree::fromRows(smallTemplate());
    QStringList names;
    for (const auto& node : tree.nodes()) names << node.menuName;
    EXPECT_EQ(names, smallTreeNames());

    const auto& nodes = tree.nodes();
    // parent is an index into nodes, and -1 marks the root. Dosya1 is node 1, so Cari1 and Stok1
    // both have parent 1.
    EXPECT_EQ(nodes[0].parent, -1);
    EXPECT_EQ(nodes[nodeIndex(tree, "Cari1")].parent, nodeIndex(tree, "Dosya1"));
    EXPECT_EQ(nodes[nodeIndex(tree, "Stok1")].parent, nodeIndex(tree, "Dosya1"));
    EXPECT_EQ(nodes[nodeIndex(tree, "Alis2")].parent, nodeIndex(tree, "Rapor1"));
    EXPECT_EQ(nodes[nodeIndex(tree, "AlisB")].parent, nodeIndex(tree, "Alis2"));
    EXPECT_EQ(nodes[nodeIndex(tree, "Rapor1")].parent, 0);
    // Only the first "&" goes.
    EXPECT_EQ(nodes[nodeIndex(tree, "Stok1")].caption, QStringLiteral("Stok Kart"));
    EXPECT_EQ(removeFirstAmpersand(QStringLiteral("&A && B")), QStringLiteral("A && B"));
}

TEST(RightsTreeTest, anEmptyListOrAHiddenRootGivesAnEmptyTree) {
    EXPECT_TRUE(RightsTree::fromRows({}).empty());
    auto rows = smallTemplate();
    // The rows below stay visible; hiding the root alone drops them all.
    rows.front().visible = 0;
    EXPECT_TRUE(RightsTree::fromRows(rows).empty());
}

TEST(RightsTreeTest, rowsThatRunOutLeaveTheTreeShort) {
    auto rows = smallTemplate();
    // The kept rows are unchanged although those that followed are gone. 4 rows less the separator
    // give 3 nodes.
    rows.resize(4);  // root, Dosya1, Cari1 and the separator
    const RightsTree tree = RightsTree::fromRows(rows);
    EXPECT_EQ(tree.nodes().size(), 3u);
}

TEST(RightsTreeTest, clicksPropagateDownAndUpTheTree) {
    // Node order: Zitra, Dosya1, Cari1, Stok1, Rapor1, Satis2, Alis2, AlisA, AlisB; all start granted.
    struct Case {
        const char* name;
        // Menu names to toggle, in order; a name given twice is clicked twice.
        std::vector<const char*> clicks;
        // One state per node: 1 is not granted, 2 granted, 3 partly granted.
        std::vector<int> expected;
    };
    // Take AlisA, AlisB, Satis2. The first click makes Alis2, Rapor1 and the root 3. The second
    // leaves Alis2 with no granted child, so it becomes 1, while Rapor1 stays 3 because of Satis2.
    // The third takes Rapor1 to 1; the root stays 3, as Dosya1 is still 2.
    const Case cases[] = {
        {"unchecking a top item unchecks its sub-items and makes the root partly",
         {"Dosya1"},
         {3, 1, 1, 1, 2, 2, 2, 2, 2}},
        {"checking it again makes the root granted", {"Dosya1", "Dosya1"}, {2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"unchecking a leaf makes every ancestor partly", {"AlisA"}, {3, 2, 2, 2, 3, 2, 3, 1, 2}},
        {"checking the last unchecked sub-item grants its parent",
         {"AlisA", "AlisA"},
         {2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"a parent whose children are all unchecked is unchecked",
         {"AlisA", "AlisB", "Satis2"},
         {3, 2, 2, 2, 1, 1, 1, 1, 1}},
        {"a parent whose children are all partly is partly", {"Cari1", "AlisA"}, {3, 3, 1, 2, 3, 2, 3, 1, 2}},
        {"clicking a partly item grants it and all of its sub-items",
         {"AlisA", "Rapor1"},
         {2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"unchecking the root unchecks everything", {"Zitra"}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"clicking the partly root grants everything", {"Cari1", "Zitra"}, {2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RightsTree tree = RightsTree::fromRows(smallTemplate());
        EXPECT_FALSE(tree.changed());
        for (const char* click : c.clicks) tree.toggle(nodeIndex(tree, QString::fromLatin1(click)));
        EXPECT_EQ(states(tree), c.expected);
        // Holds even where the clicks cancel out: Dosya1 clicked twice ends with the initial
        // states, yet the tree counts as changed.
        EXPECT_TRUE(tree.changed());
    }
}

TEST(RightsTreeTest, permissionsFollowTheClickedItemAndItsAncestorsOnly) {
    // Freshly seeded rows carry no letters: every permission starts as "no".
    RightsTree tree = RightsTree::fromRows(smallTemplate());
    // Two clicks are needed to reach "yes": the item starts granted, so the first click makes it
    // not granted and its letters stay at "no"; the second raises both.
    tree.toggle(nodeIndex(tree, "Rapor1"));  // granted -> not granted
    tree.toggle(nodeIndex(tree, "Rapor1"));  // not granted -> granted
    // Captures the tree by reference, so calls after a later toggle see the new letters.
    const auto letters = [&](const char* name) {
        QString text;
        for (int state : tree.nodes()[nodeIndex(tree, QString::fromLatin1(name))].permissions)
            text += permissionLetter(state);
        return text;
    };
    EXPECT_EQ(letters("Rapor1"), QStringLiteral("EEEE"));
    EXPECT_EQ(letters("AlisB"), QStringLiteral("EEEE"));
    EXPECT_EQ(letters("Zitra"), QStringLiteral("YYYY"));  // Dosya1 "no", Rapor1 "yes"
    // Granted as a state, but its letters are untouched: a click does not reach a sibling branch.
    EXPECT_EQ(letters("Dosya1"), QStringLiteral("HHHH"));
    EXPECT_EQ(letters("Cari1"), QStringLiteral("HHHH"));

    tree.toggle(nodeIndex(tree, "Satis2"));  // Rapor1's children now mixed
    EXPECT_EQ(letters("Satis2"), QStringLiteral("HHHH"));
    EXPECT_EQ(letters("Rapor1"), QStringLiteral("YYYY"));
}

TEST(RightsTreeTest, lettersReadBackAsTheStatesTheyWereWrittenFrom) {
    const struct {
        const char* letter;
        int state;
    } cases[] = {
        {"E", kGranted}, {"Y", kPartlyGranted}, {"H", kNotGranted}, {"", kNotGranted}, {"e", kNotGranted}};
    // An empty letter and a lowercase "e" both read as not granted, so an unfilled column gives no
    // right.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(permissionState(QString::fromLatin1(c.letter)), c.state);
    }
    for (int state : {kNotGranted, kGranted, kPartlyGranted})
        EXPECT_EQ(permissionState(permissionLetter(state)), state);

    auto rows = smallTemplate();
    // Row 9 is AlisA. The mixed letters show that each column keeps its own place; the null string
    // reads as not granted.
    rows[9].letters = {QStringLiteral("E"), QStringLiteral("Y"), QStringLiteral("H"), QString()};
    const RightsTree tree = RightsTree::fromRows(rows);
    const auto& permissions = tree.nodes()[nodeIndex(tree, "AlisA")].permissions;
    EXPECT_EQ(permissions[0], kGranted);
    EXPECT_EQ(permissions[1], kPartlyGranted);
    EXPECT_EQ(permissions[2], kNotGranted);
    EXPECT_EQ(permissions[3], kNotGranted);
}

}  // namespace
}  // namespace zitra::admin
