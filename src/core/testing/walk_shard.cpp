/*
 * Picks a shard's entries out of a list and reads the run's shard from the environment.
 */
#include "testing/walk_shard.h"

#include <QtGlobal>
#include <algorithm>

namespace zitra::testing {

QStringList WalkShard::of(const QStringList& all) const {
    QStringList taken;
    for (int place = 0; place < all.size(); ++place)
        if (takes(place))
            taken << all[place];
    return taken;
}

WalkShard walkShard() {
    const QString shard = qEnvironmentVariable("ZITRA_WALK_SHARD", QStringLiteral("0/1"));
    WalkShard part;
    part.count = std::max(1, shard.section(u'/', 1, 1).toInt());
    // With 5/3 the index is cut to 2; with 1/0 the count becomes 1 and the index 0.
    part.index = std::clamp(shard.section(u'/', 0, 0).toInt(), 0, part.count - 1);
    return part;
}

}  // namespace zitra::testing
