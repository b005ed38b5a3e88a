#pragma once

#include <QDate>
#include <QVariant>
#include <vector>

#include "db/database.h"
#include "loading/slip_rows.h"

// The loading slip's writes: the save, the delete, the header written when the buyer is entered and the
// reservation removed on closing. Each runs in one transaction; a window changes only the slip it loaded,
// while it is unchanged since.
namespace zitra::loading {

struct SlipUser {
    QString company;
    QString userCode;
    QString userName;
};

// How the window's slip stands in the database.
enum class SlipState {
    New,       // nothing stored: the number is only proposed
    Reserved,  // this window wrote the header when the buyer was entered; never saved
    Saved,     // a saved slip (opened from the lists, or saved)
};

struct SlipDocument {
    SlipRow header;  // FISNO is the slip number
    std::vector<SlipRow> rows;
    std::vector<SlipRow> summary;
    int perRow = 2;
    SlipState state = SlipState::New;
    QVariant counter;    // the header's change counter as this window loaded or wrote it
    int currentRow = 0;  // the grid's current row
};

struct SlipResult {
    enum class Outcome { Done, Refused, Failed };
    Outcome outcome = Outcome::Done;
    QString message;  // empty on a refusal that only moves the focus
    QString field;    // the header column (or "grid") to focus
    bool done() const { return outcome == Outcome::Done; }
};

// Checks the slip (header fields, rows, stock cards), then in one transaction: the header claimed under its
// number (a new slip under the next free one when another took it), the summary priced again and the header
// totalled from it, the former buyer's sale movement removed, every pallet on the rows marked loaded (one
// loaded by another slip refuses the save) and every pallet no longer on them unmarked, the rows and the
// summary replaced, the header written with its counter raised, and the one "400" debit of the sale written
// for the buyer. On success `slip` holds what was stored.
SlipResult saveSlip(db::Database& db, const SlipUser& user, SlipDocument& slip);

// Whether the delete is held back by the mobile loading: the current row has no product in its first two
// slots and more than one mobile pallet of the slip is registered in the range.
bool mobileLoadingBlocksDelete(db::Database& db, const SlipDocument& slip, const QDate& rangeStart);
inline const QString kMobileLoadingBlocksDelete = QStringLiteral("Bağlı Mobile Yükleme Var Silinemez.");

// Removes the stored slip in one transaction: its rows, summary, mobile pallets and header, every pallet it
// marked unmarked, and its sale movement.
SlipResult deleteSlip(db::Database& db, const SlipUser& user, SlipDocument& slip);

// Leaving the buyer box: a new slip's header is written under its number (or the next free one), a reserved
// one is written again; a saved slip is left to its save.
SlipResult writeBuyerHeader(db::Database& db, const SlipUser& user, SlipDocument& slip);

// Closing: the header this window reserved goes when it holds no row and nobody changed it since.
void dropReservation(db::Database& db, const SlipUser& user, const SlipDocument& slip);

}  // namespace zitra::loading
