#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::account_slips {

// "Cari Hesap Hareket Fişi": one movement of one account (a wire: of a bank's account and a customer's) as
// one row of `carihesapislem`, posting one or two ledger rows by its operation type. Save and delete are
// one transaction each.

struct MovementActor {
    QString company;
    QString userCode;
    QString userName;
};

struct MovementOutcome {
    bool done = true;
    QString message;
    QString field;  // the column to put the focus on
    QString title;  // of the box that shows the message; empty: the program's own
    static MovementOutcome ok() { return {}; }
    static MovementOutcome refused(const QString& message, const QString& field = {}) {
        return {false, message, field, {}};
    }
};

// The ledger rows the slip posts for its type (ISLEMTURU): the first account's and, for a wire, the
// second's; none for a type of no posting.
struct MovementPosting {
    bool second = false;  // the B account
    QString type;         // ledger ISLEMTURU
    bool debit = false;
};
std::vector<MovementPosting> movementPostings(double type);
// Types that take a cash box, cash currency and cash amount.
bool takesCash(double type);
bool isWire(double type);

// Checks first (the guards in their order, each with its message and field), then in one transaction: the
// ledger rows the stored slip posted that the new one does not (another type or account) go, the new rows
// are posted, and the slip row is written. A new slip takes the next free KODU. A slip another window changed
// since this one loaded it (SURUM) is refused. On success `slip` holds what was stored.
MovementOutcome saveMovementSlip(db::Database& db, const MovementActor& actor, QVariantMap& slip);
// Deletes the slip's stored row and the ledger rows it posted, found by the stored row.
MovementOutcome deleteMovementSlip(db::Database& db, const MovementActor& actor, const QVariantMap& slip);

}  // namespace zitra::account_slips
