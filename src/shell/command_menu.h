#pragma once

// The raw declarations behind command_registry.h: the menu as a flat list in menu order, each item with its
// depth, and the nodes of the navigation tree that act otherwise than their menu item. The tree has no node
// of its own: every node is a menu item, so that the rights keyed by the items can grant or hide it.

#include <span>

#include "shell/command_registry.h"

namespace zitra::shell {

struct MenuItemDecl {
    enum Kind { Command, Group, Hidden, Separator };

    constexpr MenuItemDecl(int depth, const char* name, const char* caption, CommandAction action)
        : depth(depth), name(name), caption(caption), kind(Command), action(action) {}
    constexpr MenuItemDecl(int depth, const char* name, const char* caption, Kind kind)
        : depth(depth), name(name), caption(caption), kind(kind) {}

    int depth;
    const char* name;
    const char* caption;
    Kind kind;
    CommandAction action;
};

struct TreeDifference {
    const char* name;
    CommandAction action;
};

std::span<const MenuItemDecl> menuDeclaration();
std::span<const TreeDifference> treeDifferences();

}  // namespace zitra::shell
