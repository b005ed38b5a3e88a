/*
 * Turns the flat menu declaration into a list of commands linked by parent and child indexes, and
 * answers lookups by name, by top level and by visibility. The list is built once, on the first
 * call of menuCommands(), and is const from then on, so an index into it stays valid for the whole
 * run and can key a MenuVisibility.
 */
#include "shell/command_registry.h"

#include <QHash>

#include "shell/command_menu.h"

namespace zitra::shell {
namespace {

std::vector<MenuCommand> buildCommands() {
    std::vector<MenuCommand> commands;
    std::vector<int> openAtDepth;  // the last item seen at each depth: the parent of the next deeper item
    for (const MenuItemDecl& decl : menuDeclaration()) {
        MenuCommand command;
        command.name = QString::fromUtf8(decl.name);
        command.caption = QString::fromUtf8(decl.caption);
        command.depth = decl.depth;
        command.designVisible = decl.kind != MenuItemDecl::Hidden;
        command.action = decl.action;
        command.treeAction = decl.action;
        const int index = int(commands.size());
        // Cuts the stack back to the ancestors of this item. For depths 0, 1, 2, 1 the fourth item
        // keeps one entry, so its parent is item 0, not item 2. A depth may therefore rise by at
        // most one from item to item.
        openAtDepth.resize(decl.depth);
        if (decl.depth > 0) {
            command.parent = openAtDepth.back();
            commands[command.parent].children.push_back(index);
        }
        openAtDepth.push_back(index);
        commands.push_back(std::move(command));
    }
    for (const TreeDifference& difference : treeDifferences()) {
        for (MenuCommand& command : commands) {
            if (command.name == QLatin1String(difference.name))
                command.treeAction = difference.action;
        }
    }
    return commands;
}

}  // namespace

const std::vector<MenuCommand>& menuCommands() {
    static const std::vector<MenuCommand> commands = buildCommands();
    return commands;
}

const std::vector<int>& topLevelCommands() {
    static const std::vector<int> top = [] {
        std::vector<int> indexes;
        const auto& commands = menuCommands();
        for (int i = 0; i < int(commands.size()); ++i) {
            if (commands[i].parent < 0)
                indexes.push_back(i);
        }
        return indexes;
    }();
    return top;
}

int commandIndex(const QString& name) {
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> names;
        const auto& commands = menuCommands();
        // A name declared twice keeps its last index, because insert replaces the earlier value.
        for (int i = 0; i < int(commands.size()); ++i) names.insert(commands[i].name, i);
        return names;
    }();
    return byName.value(name, -1);
}

// Climbs the parent links up to -1. An item past the end of `visible` counts as hidden; a negative
// index skips the loop and gives true.
bool shownWithItsGroups(const MenuVisibility& visible, int index) {
    const auto& commands = menuCommands();
    for (int item = index; item >= 0; item = commands[size_t(item)].parent)
        if (item >= int(visible.size()) || !visible[size_t(item)])
            return false;
    return true;
}

MenuVisibility designVisibility() {
    MenuVisibility visibility;
    for (const MenuCommand& command : menuCommands()) visibility.push_back(command.designVisible);
    return visibility;
}

}  // namespace zitra::shell
