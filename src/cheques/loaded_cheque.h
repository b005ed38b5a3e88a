#pragma once

#include <QVariantMap>
#include <optional>

#include "cheques/cheque_profile.h"

// A paper row as a window loaded it. The paper tables are written by the slips as well and carry no change
// counter, so a window's write compares values instead: it goes on only while the stored row still holds,
// in its state, its collection date, its cash box and every column the window may edit, what the window
// loaded (or what its own last write left there).
namespace zitra::cheques {

// What a window's write did to the paper.
enum class ChequeWrite { Edits, Payment, Cancellation };

struct LoadedCheque {
    QVariantMap key;  // the row's key columns
    QVariantMap row;  // as loaded, or as this window's last write that is known to stand left it
    // The row as the window's last write would have left it, when that write's commit went unanswered: the
    // next write finds out from the stored row whether it stands.
    std::optional<QVariantMap> unanswered;
    ChequeWrite unansweredWrite = ChequeWrite::Edits;
    // This window's own payment or cancellation, found standing after its commit went unanswered: the same
    // step asked again is not done twice.
    std::optional<ChequeWrite> ownStanding;
};

// The key columns of a row of the paper.
QVariantMap chequeKey(const ChequeProfile& profile, const QVariantMap& row);

LoadedCheque loadedCheque(const ChequeProfile& profile, const QVariantMap& row);

// The columns a write compares: the state letter, the collection date, the cash box and the profile's
// editable columns, those of them the table has.
QStringList guardedColumns(const ChequeProfile& profile, const QVariantMap& row);

// Whether two rows of the paper hold the same values in the guarded columns.
bool sameGuardedValues(const ChequeProfile& profile, const QVariantMap& a, const QVariantMap& b);

// Settles the window's copy with the row read under lock. True when the stored row is the one the window
// loaded (an unanswered write did not land) or the one its unanswered write left (it stands, and becomes
// what the window loaded); false when another window changed it: then nothing may be written.
bool settleWithStored(const ChequeProfile& profile, const QVariantMap& stored, LoadedCheque& cheque);

}  // namespace zitra::cheques
