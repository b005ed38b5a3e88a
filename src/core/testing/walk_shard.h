#pragma once

#include <QString>
#include <QStringList>

namespace zitra::testing {

// A long walk of windows cut into shards that CTest runs side by side: ZITRA_WALK_SHARD=i/n takes every n-th
// place from the i-th (all of them without the variable).
struct WalkShard {
    int index = 0;
    int count = 1;

    bool takes(int place) const { return place % count == index; }
    // The entries of `all` at the places this shard takes, in their order.
    QStringList of(const QStringList& all) const;
};

// This run's shard, from ZITRA_WALK_SHARD.
WalkShard walkShard();

}  // namespace zitra::testing
