#pragma once

#include <optional>

#include "db/database.h"
#include "weighbridge-app/slip_store.h"

namespace zitra::weighbridge {

// The stores of one window. A store whose commit's answer was lost may stand or not; the window keeps what it
// wrote (the number and the mark), so that its next save, or its close, reads that row back before anything
// is written again: a slip is never stored twice, and a row another scale stored under the same number is not
// taken for the window's own.
class SlipSaves {
  public:
    // storeSlip. When the commit goes unanswered the store is kept and the error goes on to the caller.
    StoreOutcome store(db::Database& db, SlipType type, const Slip& slip, SlipOrigin origin,
                       const AlsoWrite& alsoWrite = {});

    // The slip the unanswered store wrote, read back whole, when it stands: its row is there under its number
    // with its mark. Nothing when no store is unanswered or its commit did not land. Either way the store is
    // settled; a read that fails throws and keeps it for the next try.
    std::optional<Slip> storedUnanswered(db::Database& db);

    bool unanswered() const { return unanswered_.has_value(); }
    // The window went on to another slip: what the unanswered store wrote is no longer the window's.
    void forget() { unanswered_.reset(); }

  private:
    struct Unanswered {
        SlipType type;
        SlipWrite write;
    };
    std::optional<Unanswered> unanswered_;
};

}  // namespace zitra::weighbridge
