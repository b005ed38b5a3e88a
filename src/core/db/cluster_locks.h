#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::db {

// On a replicating cluster a named lock lives on the node it was taken on: a free lock here says nothing of
// a program on another node. For each of `names`, whether no program holds it on any other node of the
// cluster, each node asked over a connection of its own with this connection's login (kept for the next
// question). Nothing when that cannot be told: a node that does not answer, a cluster that is not whole and
// primary as this node sees it. Off a cluster every name is free elsewhere.
std::optional<std::vector<bool>> freeOnOtherNodes(Database& db, const QStringList& names);

}  // namespace zitra::db
