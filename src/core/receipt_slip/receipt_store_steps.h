#pragma once

// The steps of the receipt store's save and the row pieces its deletions share, for the store's two source
// files. Not for members: they change a step through the profile's hooks (checkLine, linked, store).

#include <QHash>
#include <QVariantMap>
#include <optional>
#include <set>
#include <vector>

#include "db/database.h"
#include "receipt_slip/receipt_postings.h"
#include "receipt_slip/receipt_profile.h"

namespace zitra::receipt_slip::store_steps {

// The change counter a reservation writes. Every save writes a counter of its own (db::saveMark, never this
// one), so a header still holding this one was written by no save: a stored receipt whose lines were all
// removed, or a header another writer stored, is never taken for a reservation.
inline constexpr qlonglong kReservedCounter = -1;

// The first header row of the member's table matching `where` (bound to `params`); empty when none does.
QVariantMap readHeader(db::Database& db, const ReceiptProfile& profile, const QString& where,
                       const QVariantList& params);
// The receipt's stored lines in line order, with a row lock on each when `lock`.
std::vector<QVariantMap> storedLines(db::Database& db, const ReceiptProfile& profile, const QString& company,
                                     double fisno, bool lock);
// The receipt's header locked for a command of this window: refused when another window changed or deleted
// it since this one loaded or reserved it.
QVariantMap lockOwnHeader(db::Database& db, const ReceiptProfile& profile, const QString& company,
                          const Receipt& receipt, double fisno);
// Stored lines about to be deleted: refused at the first one another slip moved on since.
void refuseLockedDeletion(const ReceiptProfile& profile, const std::vector<QVariantMap>& storedLines);
// Card moves that take stored lines off their accounts; a missing card is passed over.
void addRemovals(std::vector<CardTotalsMove>& moves, const std::vector<QVariantMap>& storedLines);
// The saved copies a line is stored with, and its number: what the next save and the close compare with.
QVariantMap savedCopies(const ReceiptProfile& profile, const QVariantMap& line);

// What the header's totals come from: the amounts of the receipt's stored lines, all of them and by side.
struct LineSums {
    double total = 0, currencyTotal = 0;
    double debit = 0, debitCurrency = 0;    // the lines of the side "BORC"
    double credit = 0, creditCurrency = 0;  // of "ALACAK"
};
// The sums of the receipt's stored lines, added up by the server.
LineSums storedSums(db::Database& db, const ReceiptProfile& profile, const QString& company, double fisno);
// Header totals and words follow the lines stored.
void writeHeaderTotals(db::Database& db, const ReceiptProfile& profile, const LineSums& sums,
                       QVariantMap& header);

SlipOutcome failure(const db::DbError& error);

// One save of a receipt from its checks to the receipt held as stored: what the steps pass on to each other.
// A collision with another user's transaction runs the save again with a new one.
struct SaveRun {
    db::Database& db;
    const ReceiptProfile& profile;
    const SlipActor& actor;
    Receipt& receipt;

    QVariantMap header;  // as this save writes it
    double fisno = 0;
    double number = 0;  // the printed number, MAKBUZNO
    // A member that reserves nothing writes its header with the first save.
    bool proposedOnly = false;
    // The header this window reserved and no save has written yet has no stored lines, so the save knows its
    // totals before it writes anything: its first write is the header's, made only while the header still
    // holds the reservation's counter. That write locks the row as a locking read would.
    bool claimsReservation = false;
    // The lines that name an account, as they will be stored, and the row on the screen each came from.
    std::vector<QVariantMap> kept;
    std::vector<int> screenIndex;

    // Inside the transaction.
    QVariantMap storedHeader;              // locked; empty for a new header and for one claimed by its write
    std::vector<QVariantMap> before;       // the stored lines, locked
    QHash<qlonglong, QVariantMap> stored;  // those of them that stay, by line number
    double highest = 0;                    // the highest line number stored or handed out
    std::vector<QVariantMap> leaving, updated, inserted;
    std::vector<CardTotalsMove> cardMoves;
    // Per posting of the member, the stored lines whose ledger row of it goes: found by the values they were
    // stored with.
    std::vector<const LedgerPosting*> postings;
    std::vector<std::vector<QVariantMap>> unposted;
};

// The run of one save of `receipt`: the header completed with the company, type, date and company name.
SaveRun startRun(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor, Receipt& receipt);
// The header's entries: the cash box, the kind, the numbers.
std::optional<SlipOutcome> headerRefusal(const SaveRun& run);
// The lines without an account are left out; the amounts of the others kept at 2 decimals.
void keepLinesWithAccount(SaveRun& run);
// The lines' entries: at least one line where the member needs it, amounts in range and of the right sign,
// the sides, the bank accounts, the titles, the amounts at the rate, or the member's own line check.
std::optional<SlipOutcome> linesRefusal(const SaveRun& run);
// The printed number carried by another receipt, looked up before the transaction.
std::optional<SlipOutcome> numberRefusal(const SaveRun& run);

// The steps inside the transaction, in this order. A refusal among them throws SlipRefusal.
// The header and stored lines locked: a proposed FISNO another window stored meanwhile moves on to the next
// free one; a header changed or deleted since this window loaded it is refused.
void lockStoredRows(SaveRun& run);
// The stored lines this window knew that are no longer on the screen: their card totals and ledger rows go.
void takeLeavingLines(SaveRun& run);
// Each kept line as an update of its stored row or a new row, its card move and the ledger rows that go.
void sortKeptLines(SaveRun& run);
// The reserved header written with its totals, only while it holds the reservation's counter.
void claimReservedHeader(SaveRun& run);
// Card totals, ledger rows, leaving lines, the lines themselves and the member's linked writes.
void writeLines(SaveRun& run);
// The header written or inserted with its totals (a header claimed by its write is written already).
void writeHeader(SaveRun& run);

// A save the server failed: a printed number taken meanwhile is refused as such; a commit whose answer was
// lost keeps the saved copies of the lines it wrote, for the read-back of its mark that follows.
SlipOutcome failedSave(const SaveRun& run, const db::DbError& error);
// The receipt as stored by the committed save.
void holdAsStored(SaveRun& run);

}  // namespace zitra::receipt_slip::store_steps
