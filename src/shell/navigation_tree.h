#pragma once

// The navigation tree as data: built from the menu as it stands after the rights, so it offers exactly the
// commands the user sees in the menu.

#include <QString>
#include <vector>

#include "shell/command_registry.h"

namespace zitra::shell {

inline constexpr int kCommandImage = 0;
inline constexpr int kSelectedImage = 1;
inline constexpr int kGroupImage = 2;

struct NavigationNode {
    QString text;
    int command = -1;  // index into the menu; -1 for the root
    int image = kCommandImage;
    std::vector<NavigationNode> children;
};

// The root "Zitra" with a node per visible item, in menu order. A node's text is its caption with the first
// "&" removed; separators and empty captions leave no node; a node that had children when the tree was built
// keeps the group image even when only separators were among them. Every node is a menu item, so the rights
// that hide an item hide its node.
NavigationNode navigationTree(const std::vector<MenuCommand>& menu, const MenuVisibility& visible);
// What a node does when chosen.
const CommandAction& nodeAction(const NavigationNode& node);
inline NavigationNode navigationTree(const MenuVisibility& visible) {
    return navigationTree(menuCommands(), visible);
}

}  // namespace zitra::shell
