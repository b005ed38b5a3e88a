#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "db/database.h"

namespace zitra::weighbridge {

// The weighbridge program has no login: every row it reads or writes is the company "1"'s.
inline constexpr const char* kCompany = "1";
inline const QString kCompanyText = QString::fromLatin1(kCompany);

// Slip types of `kantargiris` the weighbridge writes; each is numbered on its own.
enum class SlipType { Fruit = 10, Material = 21 };

// One weighbridge slip as its window holds it: the columns the weighbridge writes, by name.
using Slip = QVariantMap;

// The columns the weighbridge writes, in the order its windows hold them. The main program's own columns
// (approval, pricing, control) are never written from here.
const QStringList& slipColumns();

// The highest number of the type, plus 1; 1 when there is none.
double proposeSlipNumber(db::Database& db, SlipType type);

std::optional<Slip> loadSlip(db::Database& db, SlipType type, double number);

// Whether the window loaded or picked the slip it holds; only such a slip is overwritten or deleted.
enum class SlipOrigin { New, Loaded };

struct StoreOutcome {
    bool stored = false;
    double number = 0;  // the number the slip went in under
    QString refusal;    // why nothing was written
};

// What a window tells when its new slip went in under another number than the one shown (another PC stored
// that one meanwhile); empty when the numbers agree.
QString renumberedSlipNotice(double shown, const StoreOutcome& outcome);

// The message for a slip the office approved (the producer was credited from it).
QString approvedSlipRefusal();

// Stores the slip in one transaction with whatever `alsoWrite` adds under its final number (crate lines). A
// loaded slip is overwritten in place unless the office approved it meanwhile; a new slip goes in under its
// number, or the next free one when another PC took that. DbError propagates with nothing written.
StoreOutcome storeSlip(db::Database& db, SlipType type, Slip slip, SlipOrigin origin,
                       const std::function<void(db::Database&, double number)>& alsoWrite = {});

struct DeleteOutcome {
    bool deleted = false;
    QString refusal;
};

// Deletes a loaded slip (and what `alsoDelete` removes with it) in one transaction; an approved slip is
// refused. A slip the window did not load deletes nothing.
DeleteOutcome deleteSlip(db::Database& db, SlipType type, double number, SlipOrigin origin,
                         const std::function<void(db::Database&)>& alsoDelete = {});

}  // namespace zitra::weighbridge
