#pragma once

// The steps of the family's save, shared by its two source files. Not for members: they change a step through
// the editor's hooks (saveRefusal, saveHeader, stockHook).

#include <QHash>
#include <optional>
#include <vector>

#include "documents/family/document_commands.h"
#include "documents/family/document_figures.h"
#include "documents/family/line_pricing.h"
#include "documents/family/stock_effect.h"

namespace zitra::documents::save_steps {

// The account code and the account's type and groups a header and its lines carry.
inline constexpr const char* kAccountColumns[] = {"FIRKOD",           "HESAPTURU",        "MERKEZHESAP",
                                                  "FIRMAGRUPKODU",    "FIRMAALTGRUPKODU", "FIRMAALTGRUPKODU1",
                                                  "FIRMAALTGRUPKODU2"};

// A line's checked card: goods or service, and its unit as a multiple of the card's main unit.
struct CheckedLine {
    bool goods = true;
    double multiplier = 1;
};

// One save from its checks to its hand-off: what the steps pass on to each other.
struct SaveRun {
    DocumentEditor& document;
    const CommandServices& services;
    db::Database& db;
    const DocumentProfile& profile;
    const EditorLogin& who;

    DocRow header;
    std::vector<DocRow> lines;
    std::vector<CheckedLine> checked;
    std::optional<QVariantMap> account;
    // The lines' own accounts by code (a member whose lines are posted each to its account).
    QHash<double, QVariantMap> lineAccounts;
    double accountCode = 0;
    double balance = 0;  // the account's ledger balance before the save
    // What the stored document's own row put on that balance: the balance before the document is the
    // difference, whichever save asks.
    double ownMovement = 0;
    const PaymentSlip* slip = nullptr;
    bool handOff = false;
    // Whether lines stand under the header this window reserved, asked with the account's standing (none:
    // not asked).
    std::optional<bool> reservedLines;

    // The change counter this save writes into the header, its own (db::saveMark): drawn once for the save,
    // whichever run of its transaction commits.
    QVariant mark;

    // Inside the transaction.
    DocumentKey key;
    std::optional<DocRow> stored;  // the stored header, locked
    bool inserted = false;         // the header row was written by this save
    // The header as this save inserted it: the save's last write of the header is left out when nothing
    // changed since.
    std::optional<DocRow> insertedAs;
    // The stored header is one this window reserved that no save has written and that has no lines, so no
    // ledger row of it exists from before.
    bool neverSaved = false;
    // The key the document left for the one typed (DocumentProfile::keyChangeMovesDocument).
    std::optional<DocumentKey> movedFrom;
    // An invoiced source document saved with its lines as stored: only its header is written.
    bool headerOnly = false;
    std::vector<DocRow> storedLines;
    QHash<double, const DocRow*> storedBySira;
    // The further line tables' rows as written.
    std::vector<std::vector<DocRow>> extraLines;
    // What the lines move on their cards, settled as the transaction's last writes; which lines this document
    // never stored, and of those which are new to their card.
    CardMoves cardMoves;
    std::vector<bool> firstSave, newToCard;

    SaveRun(DocumentEditor& editor, const CommandServices& commandServices);
    // Back to the header and lines the checks left, before the transaction runs (again).
    void restart(const DocRow& checkedHeader, const std::vector<DocRow>& checkedLines);
};

// Before anything is written: the entries, the payment slip window, the risk, the lines' quantities, cards
// and units, the account. A refusal says why; none lets the save go on with `run` filled.
std::optional<CommandResult> check(SaveRun& run);
// The header's account is not on file (for a member whose header names one).
std::optional<CommandResult> accountRefusal(const SaveRun& run);
// The header as it will be stored: the account's attributes, the user, the time, the window's figures.
void fillHeader(SaveRun& run);

// The document's figures from lines, as the footer shows them and the member stores them: the one reading of
// the document that the header, the ledger row, the balances and the print all take.
DocumentFigures figuresOfLines(const SaveRun& run, const std::vector<DocRow>& lines);
// The figures into the header and the balances they give: the balance after is the one before moved by the
// total stored, whichever step writes the figures.
void writeFiguresAndBalances(SaveRun& run, const DocumentFigures& figures);
// The document figures into the header (FISTUT ... GENTUT, DOVIZTUTAR, and the saved copies TLTEMP, DOVTEMP).
void writeFigures(const DocumentProfile& profile, DocRow& header, const DocumentFigures& figures);
// The header keeps the tax rates' buckets (KDV1 ... OTV4MATRAH): every stock header, a member's own where its
// table has them.
inline bool keepsRateBreakdown(const DocumentProfile& profile, const DocRow& header) {
    return !profile.writesPresentColumnsOnly || header.has(QStringLiteral("KDV1"));
}

// Whether the save can claim the header this window reserved (and still holds, never saved) with the UPDATE
// of the header itself, instead of a locking read first: the UPDATE is conditioned on the header being
// unchanged and still held, and changes no row otherwise.
bool claimsReservationByWrite(const SaveRun& run);
// The stored header locked (or written under a free number): a window that loaded or reserved it and finds
// it changed or deleted by another window since is refused.
std::optional<CommandResult> claimHeader(SaveRun& run);
// The lines as they will be stored: the header's values, the amounts as computed, the snapshot columns.
void prepareLines(SaveRun& run);
// What the lines change on their cards (queued deletions taken off) is worked out and kept in the run, the
// records go on the lines; the queued deletions leave the table.
void moveStock(SaveRun& run);
// The cards move by what moveStock kept, each locked as it moves, in the order of their codes; the first-save
// prices and the member's stock hook follow. The last writes of the save: every document takes the same few
// cards, so their rows are held from here to the commit only.
void settleCards(SaveRun& run);
// The source documents of brought-in lines are claimed and marked invoiced; refused when another document
// holds one.
std::optional<CommandResult> markSourceDocuments(SaveRun& run);
// The lines written, then read back: the header's totals and tax buckets come from the lines as stored, so
// the ledger can never post a total other than theirs.
void writeLines(SaveRun& run);
// The rows of each of the member's further line tables replace its stored ones, under the document's key.
void writeExtraLines(SaveRun& run);
// The document's ledger row (and the account card's totals where the member's save moves them).
void postLedger(SaveRun& run);
// The header written over its row with the change counter raised.
void writeHeader(SaveRun& run);
// One audit row per line and one for the document.
void writeAudit(SaveRun& run);

}  // namespace zitra::documents::save_steps
