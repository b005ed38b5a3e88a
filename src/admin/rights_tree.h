#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace zitra::admin {

// Check states of a menu right (`yet.DURUM`) and of the four hidden permissions.
inline constexpr int kNotGranted = 1;
inline constexpr int kGranted = 2;
inline constexpr int kPartlyGranted = 3;

// Print, delete, edit and cancel, in the order of the columns YAZDIRMA, SILME, DUZENLEME, IPTAL.
inline constexpr int kPermissionCount = 4;
const std::array<QString, kPermissionCount>& permissionColumns();

// "E" granted, "Y" partly, "H" otherwise.
QString permissionLetter(int state);
// "E" and "Y" read back; anything else, empty included, is not granted.
int permissionState(const QString& letter);

// One row of a user's rights (or of the template, whose rows carry no state and no letters).
struct RightsRow {
    int order = 0;  // SIRA
    QString menuName;
    QString caption;
    int count = 0;  // SAYISI: direct sub-items in the menu, separators and hidden items included
    int visible = 0;
    int state = kNotGranted;
    std::array<QString, kPermissionCount> letters;
    std::optional<qlonglong> counter;  // the change counter of the user's row; empty where he has none
};

// The menu as a tree of three-state boxes, rebuilt from the rows alone: the root row first, each shown item
// followed by its own sub-items; rows that are not shown (separators, hidden items) have no rows after them.
class RightsTree {
  public:
    struct Node {
        QString caption;  // the row's caption without its first "&"
        QString menuName;
        int state = kNotGranted;
        std::array<int, kPermissionCount> permissions{kNotGranted, kNotGranted, kNotGranted, kNotGranted};
        int parent = -1;
        std::vector<int> children;
        // The change counter of the user's row as it was read; empty where he had none. A save writes the
        // node only while the stored row still holds it.
        std::optional<qlonglong> counter;
    };

    static RightsTree fromRows(const std::vector<RightsRow>& rows);

    // Nodes in tree order (each node before its sub-nodes); node 0 is the root.
    const std::vector<Node>& nodes() const { return nodes_; }
    bool empty() const { return nodes_.empty(); }

    // A click on the node's box: granted becomes not granted, anything else granted; the sub-items follow,
    // the ancestors take the state their children give them, and the hidden permissions move the same way.
    void toggle(int index);
    // True once a click changed something since the tree was built.
    bool changed() const { return changed_; }
    // Every node's row now holds `counter`: what a save that wrote them all leaves.
    void storedWith(qlonglong counter);

  private:
    int add(int parent, const RightsRow& row);
    void take(const std::vector<RightsRow>& rows, std::size_t& position, int parent, int count);
    void setSubtree(int index, int state);
    void updateAncestors(int index);

    std::vector<Node> nodes_;
    bool changed_ = false;
};

QString removeFirstAmpersand(const QString& caption);

}  // namespace zitra::admin
