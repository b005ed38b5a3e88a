/*
 * Checks how the menu becomes a tree of NavigationNode values, without any widget. One test feeds
 * navigationTree a small hand-made menu with its visibility flags; the others use the real menu,
 * with visibility taken from rights rows or from the design. The helpers walk the resulting tree
 * recursively to collect texts, find a node by its menu name or count nodes that have no menu
 * item.
 */
#include <gtest/gtest.h>

#include "shell/navigation_tree.h"
#include "shell/rights_apply.h"

namespace zitra::shell {
namespace {

// The parent is an index into the menu vector, with -1 for the top level. Children are not derived
// from it; smallMenu fills them in by hand.
MenuCommand item(const char* name, const char* caption, int parent) {
    MenuCommand command;
    command.name = QString::fromLatin1(name);
    command.caption = QString::fromUtf8(caption);
    command.parent = parent;
    return command;
}

// A group "&Stok" with "&Stok Kartları", a separator and "A&&B"; a group of separators only; a hidden item.
std::vector<MenuCommand> smallMenu() {
    std::vector<MenuCommand> menu = {
        item("G1", "&Stok", -1), item("C1", "&Stok Kartları", 0), item("S1", "-", 0),
        item("C2", "A&&B", 0),   item("G2", "Boş Grup", -1),      item("S2", "-", 4),
        item("E1", "", 4),       item("H1", "Gizli", -1),
    };
    // Indices follow the order of the list above: G1 is 0 with entries 1 to 3, G2 is 4 with
    // entries 5 and 6, and H1 is 7. Inserting an entry shifts these and the parent numbers.
    menu[0].children = {1, 2, 3};
    menu[4].children = {5, 6};
    menu[7].designVisible = false;
    return menu;
}

// Looks at direct children only; allTexts covers the whole subtree.
QStringList texts(const NavigationNode& node) {
    QStringList result;
    for (const NavigationNode& child : node.children) result << child.text;
    return result;
}

TEST(NavigationTree, tidiesCaptionsAndDropsSeparators) {
    const auto menu = smallMenu();
    MenuVisibility visible;
    // One flag per menu entry at the same index, so H1 at index 7 is the one hidden.
    for (const auto& command : menu) visible.push_back(command.designVisible);
    const NavigationNode root = navigationTree(menu, visible);

    EXPECT_EQ(root.text, QStringLiteral("Zitra"));
    EXPECT_EQ(root.image, kGroupImage);
    EXPECT_EQ(texts(root), QStringList({"Stok", "Boş Grup"}));
    EXPECT_EQ(texts(root.children[0]), QStringList({"Stok Kartları", "A&B"}));
    EXPECT_EQ(root.children[0].children[0].image, kCommandImage);
    // A node refers back to its menu entry by index: 1 is C1.
    EXPECT_EQ(root.children[0].children[0].command, 1);
    EXPECT_TRUE(root.children[1].children.empty());
    EXPECT_EQ(root.children[1].image, kGroupImage) << "images are set before the separators go";
}

// Depth-first search that resolves names through menuCommands(), so it suits trees built from the
// real menu, not from smallMenu. The root has a negative command and must not be used as an index.
// The result points into the given tree and is valid only as long as that tree is.
const NavigationNode* findNode(const NavigationNode& node, const QString& name) {
    if (node.command >= 0 && menuCommands()[node.command].name == name)
        return &node;
    for (const NavigationNode& child : node.children) {
        if (const NavigationNode* found = findNode(child, name))
            return found;
    }
    return nullptr;
}

TEST(NavigationTree, offersExactlyTheVisibleMenu) {
    RightsRows rows;
    for (int index : topLevelCommands())
        rows.push_back({menuCommands()[index].name, menuCommands()[index].name == "Rapor1" ? 1 : 2});
    // State 1 takes an item away and 2 grants it. This row removes a single item below the top
    // level, while Rapor1 takes a whole top-level menu with it.
    rows.insert(rows.begin(), {QStringLiteral("KasaTanm1"), 1});
    const NavigationNode root = navigationTree(applyRights(rows));

    EXPECT_EQ(root.children.size(), 16u);
    EXPECT_FALSE(texts(root).contains(QStringLiteral("Raporlar")));
    EXPECT_EQ(findNode(root, QStringLiteral("Rapor1")), nullptr);
    EXPECT_EQ(findNode(root, QStringLiteral("AylkRaporlar1")), nullptr);
    EXPECT_EQ(findNode(root, QStringLiteral("KasaTanm1")), nullptr);
    EXPECT_NE(findNode(root, QStringLiteral("KasalemFii1")), nullptr);
    EXPECT_EQ(findNode(root, QStringLiteral("zelSipari1")), nullptr);
    EXPECT_EQ(findNode(root, QStringLiteral("SipariFormu1")), nullptr);
    EXPECT_EQ(findNode(root, QStringLiteral("N5")), nullptr);
}

QStringList allTexts(const NavigationNode& node) {
    QStringList all{node.text};
    for (const NavigationNode& child : node.children) all << allTexts(child);
    return all;
}

// Includes the node it starts from, which is why a complete tree gives 1 for the root.
int nodesWithoutItem(const NavigationNode& node) {
    int count = node.command < 0 ? 1 : 0;
    for (const NavigationNode& child : node.children) count += nodesWithoutItem(child);
    return count;
}

TEST(NavigationTree, everyNodeIsAMenuItemInItsPlace) {
    const NavigationNode root = navigationTree(designVisibility());
    EXPECT_EQ(nodesWithoutItem(root), 1) << "the root alone";
    const NavigationNode* quality = findNode(root, QStringLiteral("KaliteKontrol1"));
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->text, QStringLiteral("Kalite Kontrol"));
    EXPECT_TRUE(texts(*quality).contains(QStringLiteral("Kalite Kontrol Test Tanımları")));
    const NavigationNode* stock = findNode(root, QStringLiteral("MalzemeYnetimi1"));
    ASSERT_NE(stock, nullptr);
    // Searches the full depth, so the caption may not turn up anywhere below the stock menu, while
    // it must be a direct child of quality control.
    EXPECT_FALSE(allTexts(*stock).contains(QStringLiteral("Kalite Kontrol Test Tanımları")));
    const NavigationNode* instalments = findNode(root, QStringLiteral("TaksitliSatlemleri1"));
    ASSERT_NE(instalments, nullptr);
    EXPECT_EQ(instalments->children.size(), 9u);
    EXPECT_EQ(instalments->children.front().text, QStringLiteral("Taksitli Satış"));
    QStringList topLevel = texts(root);
    // Skipping 13 and expecting exactly four more fixes both the order of the last menus and the
    // total of 17.
    EXPECT_EQ(topLevel.mid(13),
              QStringList({"Üretim Planlama", "Muhasebe", "Kantar İşlemleri", "Kalite Kontrol"}));
}

}  // namespace
}  // namespace zitra::shell
