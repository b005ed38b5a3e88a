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

// The columns a window loads a slip with: the written ones and the change counter (SURUM) that its store
// compares.
QString loadedSlipColumns();

std::optional<Slip> loadSlip(db::Database& db, SlipType type, double number);

// Whether the window loaded or picked the slip it holds; only such a slip is overwritten or deleted.
enum class SlipOrigin { New, Loaded };

struct StoreOutcome {
    bool stored = false;
    double number = 0;  // the number the slip went in under
    QString refusal;    // why nothing was written
    QString title;      // of the box that tells it; empty: the program's own
};

// What a store wrote before it asked the server to commit: the number the slip went in under and the mark it
// carries (its change counter). A window whose commit went unanswered looks for that mark under that number.
struct SlipWrite {
    double number = 0;
    qlonglong mark = 0;
};

// What a window tells when its new slip went in under another number than the one shown (another PC stored
// that one meanwhile); empty when the numbers agree.
QString renumberedSlipNotice(double shown, const StoreOutcome& outcome);

// The message for a slip the office approved (the producer was credited from it).
QString approvedSlipRefusal();

// What a store writes beside the slip under its final number (crate lines), inside its transaction.
using AlsoWrite = std::function<void(db::Database&, double number)>;

// Stores the slip in one transaction with whatever `alsoWrite` adds. A loaded slip is overwritten in place
// unless the office approved it or another window stored it since it was loaded (its SURUM is not the one the
// slip carries); a new slip goes in under its number, or the next free one when another PC took that. Every
// store writes a mark of its own as the slip's counter; `written`, when given, learns the number and the mark
// before the commit is asked for. DbError propagates with nothing written.
StoreOutcome storeSlip(db::Database& db, SlipType type, Slip slip, SlipOrigin origin,
                       const AlsoWrite& alsoWrite = {}, SlipWrite* written = nullptr);

struct DeleteOutcome {
    bool deleted = false;
    QString refusal;
    QString title;
};

// Deletes a loaded slip (and what `alsoDelete` removes with it) in one transaction; an approved slip is
// refused, and so is one another window stored since the window loaded it with `loadedCounter`. A slip the
// window did not load deletes nothing.
DeleteOutcome deleteSlip(db::Database& db, SlipType type, double number, SlipOrigin origin,
                         const QVariant& loadedCounter,
                         const std::function<void(db::Database&)>& alsoDelete = {});

}  // namespace zitra::weighbridge
