/*
 * Rebuilds a nested menu from a flat list of rows and keeps its three-state boxes consistent when
 * one is clicked. fromRows() adds the root and lets take() consume the rest recursively, with one
 * shared position moving through the list. toggle() first pushes the new state down through the
 * subtree and then recomputes the ancestors from it. Nodes refer to each other by index into
 * nodes_, so the vector can grow without breaking a link.
 */
#include "admin/rights_tree.h"

namespace zitra::admin {

namespace {

// All not granted, all granted, or partly.
int combine(int combined, int next, bool first) {
    // The first child replaces the parent's old value instead of mixing with it: an old 1 above
    // children that are all 2 would otherwise give 3.
    if (first)
        return next;
    return combined == next ? combined : kPartlyGranted;
}

}  // namespace

const std::array<QString, kPermissionCount>& permissionColumns() {
    static const std::array<QString, kPermissionCount> columns = {
        QStringLiteral("YAZDIRMA"), QStringLiteral("SILME"), QStringLiteral("DUZENLEME"),
        QStringLiteral("IPTAL")};
    return columns;
}

QString permissionLetter(int state) {
    switch (state) {
        case kGranted:
            return QStringLiteral("E");
        case kPartlyGranted:
            return QStringLiteral("Y");
        default:
            return QStringLiteral("H");
    }
}

int permissionState(const QString& letter) {
    if (letter == QLatin1String("E"))
        return kGranted;
    if (letter == QLatin1String("Y"))
        return kPartlyGranted;
    return kNotGranted;
}

QString removeFirstAmpersand(const QString& caption) {
    QString result = caption;
    const qsizetype at = result.indexOf(QLatin1Char('&'));
    if (at >= 0)
        result.remove(at, 1);
    return result;
}

RightsTree RightsTree::fromRows(const std::vector<RightsRow>& rows) {
    RightsTree tree;
    if (rows.empty() || rows.front().visible != 1)
        return tree;
    std::size_t position = 1;
    const int root = tree.add(-1, rows.front());
    tree.take(rows, position, root, rows.front().count);
    return tree;
}

int RightsTree::add(int parent, const RightsRow& row) {
    Node node;
    node.caption = removeFirstAmpersand(row.caption);
    node.menuName = row.menuName;
    node.state = row.state;
    for (int i = 0; i < kPermissionCount; ++i) node.permissions[i] = permissionState(row.letters[i]);
    node.parent = parent;
    node.counter = row.counter;
    nodes_.push_back(node);
    const int index = static_cast<int>(nodes_.size()) - 1;
    if (parent >= 0)
        nodes_[parent].children.push_back(index);
    return index;
}

void RightsTree::storedWith(qlonglong counter) {
    for (Node& node : nodes_) node.counter = counter;
}

void RightsTree::take(const std::vector<RightsRow>& rows, std::size_t& position, int parent, int count) {
    for (int i = 0; i < count && position < rows.size(); ++i) {
        const RightsRow& row = rows[position++];
        // A hidden row still uses up one of the parent's count: with a count of 3, the rows Cari1,
        // N1 (hidden) and Stok1 complete the group but add two nodes.
        if (row.visible != 1)
            continue;
        const int node = add(parent, row);
        take(rows, position, node, row.count);
    }
}

void RightsTree::toggle(int index) {
    if (index < 0 || index >= static_cast<int>(nodes_.size()))
        return;
    setSubtree(index, nodes_[index].state == kGranted ? kNotGranted : kGranted);
    updateAncestors(index);
    changed_ = true;
}

void RightsTree::setSubtree(int index, int state) {
    Node& node = nodes_[index];
    node.state = state;
    node.permissions.fill(state);
    for (int child : node.children) setSubtree(child, state);
}

void RightsTree::updateAncestors(int index) {
    // Goes from the parent up to the root, because each level reads the states just computed below
    // it. Children 2 and 1 give 3, and a 3 stays 3 whatever follows.
    for (int ancestor = nodes_[index].parent; ancestor >= 0; ancestor = nodes_[ancestor].parent) {
        Node& node = nodes_[ancestor];
        bool first = true;
        for (int child : node.children) {
            node.state = combine(node.state, nodes_[child].state, first);
            for (int p = 0; p < kPermissionCount; ++p)
                node.permissions[p] = combine(node.permissions[p], nodes_[child].permissions[p], first);
            first = false;
        }
    }
}

}  // namespace zitra::admin
