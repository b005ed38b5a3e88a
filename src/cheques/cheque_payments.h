#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "cheques/cheque_profile.h"
#include "cheques/loaded_cheque.h"
#include "db/database.h"

// Paying and collecting single papers (a cheque or a note, one row of a paper table) and the cancellation of
// each: endorsed cheques paid to their account, customer cheques collected by the bank or into a cash box,
// own cheques paid from the bank, own notes paid. No widgets: the screens call these.
namespace zitra::cheques {

// The company's rows of the kind carrying the cheque number, in key order.
std::vector<QVariantMap> chequesNumbered(db::Database& db, const ChequeProfile& profile,
                                         const QString& company, const QString& chequeNo);
// One row by its key columns (as a loaded row carries them).
std::optional<QVariantMap> chequeByKey(db::Database& db, const ChequeProfile& profile, const QString& company,
                                       const QVariantMap& key);

enum class ChequeStep {
    Done,
    NotFound,     // the row is gone
    NoDate,       // a payment without TAHSILTARIHI
    NoCashBox,    // a payment without the cash box its profile requires
    AlreadyDone,  // a payment of a paid cheque
    NotDone,      // a cancellation of an unpaid cheque: nothing changed
    Stale,        // another window changed the row since this one loaded it: nothing written
    // The window's own payment or cancellation, whose commit went unanswered, stands: it is not done again
    // (the edits made since are stored with it).
    SavedAlready,
};

// Each runs in one transaction over the locked cheque row, and writes only while the row holds what
// `cheque` says the window loaded (loadedCheque.h); it tests the state there, so two windows that loaded one
// unpaid cheque cannot both pay it. `edits` are the shown fields as typed; only the profile's editable
// columns of it are stored. A bank row a payment posts names `userName` as the user who wrote it. A run that
// collides with another user's is run again whole. `cheque` follows what stands: the row as written, or,
// when the commit goes unanswered (db::CommitInDoubt, thrown on), the row the write would have left, which
// the next write looks for before it writes again.
ChequeStep payCheque(db::Database& db, const ChequeProfile& profile, const QString& company,
                     LoadedCheque& cheque, const QVariantMap& edits, const QString& userName);
ChequeStep cancelChequePayment(db::Database& db, const ChequeProfile& profile, const QString& company,
                               LoadedCheque& cheque, const QVariantMap& edits);
// Stores the edits alone, the state untouched.
ChequeStep storeChequeEdits(db::Database& db, const ChequeProfile& profile, const QString& company,
                            LoadedCheque& cheque, const QVariantMap& edits);

}  // namespace zitra::cheques
