#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::weighing {

// The fruit intake slips (`kantargiris`, FISTUR 10) the gate stores, approved in the main program: the
// approval marks the slip and credits its producer with one "401" ledger row for the slip's amount; the
// withdrawal takes both back.

inline constexpr double kFruitIntakeType = 10;
inline constexpr const char* kFruitCreditMovement = "401";

// Every column of the stored slip; nothing when the company has no such slip.
std::optional<QVariantMap> readFruitSlip(db::Database& db, const QString& company, double entryCode);

// The columns the ticket shows and edits: the only ones approval and withdrawal write besides the approval
// marks, so a column the gate keeps to itself is never written back.
const QStringList& ticketColumns();

struct Approver {
    QString userName;
    QString userCode;
    QDateTime now;
};

enum class TicketWrite {
    Written,
    Missing,  // the ticket loaded no slip, or the slip is gone: nothing was written
};

// One transaction each: the slip is locked and must still be as the ticket `loaded` it (else db::StaleWindow
// is thrown and nothing is written); the ticket's columns of `edited` are written with the approval marks,
// every "401" row of the slip number goes, whatever its account, and the approval posts one credit row for
// the slip's TUTAR on the slip's producer. The slip's change counter takes `mark` (db::saveMark), so a
// window on the slip that the gate holds open is refused, and a write whose commit went unanswered is known
// by it (db::markStands). `edited` takes the marks written.
TicketWrite approveFruitSlip(db::Database& db, const QVariantMap& loaded, QVariantMap& edited,
                             const Approver& who, qlonglong mark);
TicketWrite withdrawFruitSlip(db::Database& db, const QVariantMap& loaded, QVariantMap& edited,
                              const Approver& who, qlonglong mark);

}  // namespace zitra::weighing
