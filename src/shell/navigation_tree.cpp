/*
 * Turns the flat menu, whose items refer to each other by index, into a tree of nodes. The items
 * without a parent are collected first, addVisible then descends through the children lists, and
 * tidy finishes images and texts in a second pass. nodeAction leads back from a node to the action
 * of its command.
 */
#include "shell/navigation_tree.h"

namespace zitra::shell {
namespace {

void addVisible(const std::vector<MenuCommand>& menu, const MenuVisibility& visible,
                const std::vector<int>& items, NavigationNode& parent) {
    for (int index : items) {
        // Leaves out the whole branch: a visible child of a hidden item gets no node either.
        if (!visible[index])
            continue;
        NavigationNode node;
        node.text = menu[index].caption;
        node.command = index;
        addVisible(menu, visible, menu[index].children, node);
        parent.children.push_back(std::move(node));
    }
}

// Images are set from the children as built, before separators are dropped.
void tidy(NavigationNode& node) {
    node.image = node.children.empty() ? kCommandImage : kGroupImage;
    const int mark = int(node.text.indexOf(QLatin1Char('&')));
    if (mark >= 0)
        node.text.remove(mark, 1);
    for (NavigationNode& child : node.children) tidy(child);
    std::erase_if(node.children, [](const NavigationNode& child) {
        return child.text.isEmpty() || child.text == QLatin1String("-");
    });
}

}  // namespace

const CommandAction& nodeAction(const NavigationNode& node) {
    static const CommandAction nothing;
    // The index is looked up in menuCommands(), so the node must come from a tree built from that
    // menu.
    if (node.command >= 0)
        return menuCommands()[size_t(node.command)].treeAction;
    return nothing;
}

NavigationNode navigationTree(const std::vector<MenuCommand>& menu, const MenuVisibility& visible) {
    NavigationNode root;
    root.text = QStringLiteral("Zitra");
    std::vector<int> topLevel;
    for (int i = 0; i < int(menu.size()); ++i) {
        if (menu[i].parent < 0)
            topLevel.push_back(i);
    }
    addVisible(menu, visible, topLevel, root);
    tidy(root);
    return root;
}

}  // namespace zitra::shell
