/*
 * Keeps the number and mark of a store whose commit went unanswered, then settles it by reading
 * that row back and comparing its change counter.
 */
#include "weighbridge-app/slip_saves.h"

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"

namespace zitra::weighbridge {

StoreOutcome SlipSaves::store(db::Database& db, SlipType type, const Slip& slip, SlipOrigin origin,
                              const AlsoWrite& alsoWrite) {
    unanswered_.reset();
    SlipWrite written;
    try {
        return storeSlip(db, type, slip, origin, alsoWrite, &written);
    } catch (const db::DbError& error) {
        // A number below 1 means the store failed before it reported what it wrote, so there is
        // nothing to look for.
        if (db::isCommitInDoubt(error) && written.number >= 1)
            unanswered_ = Unanswered{type, written};
        throw;
    }
}

std::optional<Slip> SlipSaves::storedUnanswered(db::Database& db) {
    if (!unanswered_)
        return std::nullopt;
    std::optional<Slip> stored = loadSlip(db, unanswered_->type, unanswered_->write.number);
    const qlonglong mark = unanswered_->write.mark;
    // Cleared only after the read returned, so that a failed read leaves the store pending.
    unanswered_.reset();
    if (!stored || !db::unchangedSince(stored->value(QString::fromLatin1(db::kChangeCounterColumn)), mark))
        return std::nullopt;
    return stored;
}

}  // namespace zitra::weighbridge
