/*
 * Starts, loads, saves and deletes one receipt: a header row and its line rows, keyed by company,
 * document type and FISNO. The Receipt passed by reference carries the window's state from call to
 * call: knownLines tells which stored lines the window has seen, and the header's change counter
 * tells whether the rows moved on since. A save or deletion locks the header before the lines,
 * writes inside one transaction and updates the receipt's header and lines after the commit.
 * Inside the transaction a refusal travels as a thrown SlipRefusal, while a conflict is rethrown
 * so that the command runs again from a copy of the receipt. Profiles with store functions of
 * their own take over start, save and remove.
 */
#include "receipt_slip/receipt_store.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/header_reservation.h"
#include "db/held_rows.h"
#include "db/numbering.h"
#include "db/row_probe.h"
#include "db/transaction.h"
#include "money/rounding.h"
#include "receipt_slip/receipt_postings.h"
#include "receipt_slip/receipt_store_steps.h"
#include "receipt_slip/slip_text.h"
#include "session/delete_question.h"
#include "session/prompter.h"
#include "text/amount_to_words.h"

namespace zitra::receipt_slip {

namespace {

// A table name cannot be bound to a ? placeholder, so it goes into the SQL text as a quoted
// identifier.
QString table(const QString& name) {
    return db::quoteIdentifier(name);
}

Receipt receiptFrom(db::Database& db, const ReceiptProfile& profile, const QString& company,
                    QVariantMap header) {
    Receipt receipt;
    receipt.stored = true;
    receipt.header = std::move(header);
    // The header has been moved into the receipt by now, so FISNO is read from there and not from
    // the parameter.
    receipt.lines =
        store_steps::storedLines(db, profile, company, receipt.header.value(s("FISNO")).toDouble(), false);
    for (const QVariantMap& line : receipt.lines) {
        const double number = line.value(s("SIRA")).toDouble();
        receipt.knownLines.insert(number);
        receipt.lastLineNumber = std::max(receipt.lastLineNumber, number);
    }
    return receipt;
}

// Everything of the stored lines but their card totals: ledger rows, recycle-bin copies, the rows.
void takeOff(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor, double fisno,
             const std::vector<QVariantMap>& storedLines, bool lineDeletion) {
    // A receipt deleted before any line was stored comes here with an empty list and sends no
    // statement.
    if (storedLines.empty())
        return;
    // All three steps run in the caller's transaction, so a failure in one leaves the lines, their
    // ledger rows and the bin as they were.
    removeLedgerRows(db, profile, actor.company, storedLines);
    copyToBin(db, profile, actor, storedLines, lineDeletion);
    std::vector<double> numbers;
    for (const QVariantMap& stored : storedLines) numbers.push_back(stored.value(s("SIRA")).toDouble());
    deleteLines(db, profile, actor.company, fisno, numbers);
}

bool mayDelete(const SlipActor& actor) {
    return session::mayDeleteRecords(actor.role);
}

// The counter a line's deletion writes over the stored one; a reservation's counts as 0.
QVariant raisedCounter(const QVariant& stored) {
    // The marker of a reservation is no count, so it is swapped for 0 before raising; the result
    // then does not depend on the marker's value.
    return db::nextChangeCounter(stored.toLongLong() == store_steps::kReservedCounter ? QVariant(0) : stored);
}

// The frame's headers as the program's held rows know them.
db::HeldTables heldTablesOf(const ReceiptProfile& profile) {
    // The third part is the SQL condition for a header that is only reserved. A save writes its
    // own mark into the same column, which ends the match.
    return {profile.headerTable, profile.lineTable,
            QStringLiteral("%1 = %2")
                .arg(QString::fromLatin1(db::kChangeCounterColumn))
                .arg(store_steps::kReservedCounter)};
}

}  // namespace

// commitInDoubt is kept apart from a plain failure because saveReceipt answers it with an
// unansweredMark, so that the next save looks for the header before writing again.
SlipOutcome SlipOutcome::failedOn(const db::DbError& error) {
    SlipOutcome outcome = failed(error.message());
    outcome.commitInDoubt = db::isCommitInDoubt(error);
    return outcome;
}

// Told when the header on file is gone or carries another change counter than the one this window
// read.
SlipOutcome SlipOutcome::staleWindow() {
    SlipOutcome outcome = refused(db::staleWindowMessage());
    outcome.title = db::staleWindowTitle();
    return outcome;
}

QString numberTakenMessage(double number) {
    return numberText(number) + s("    Nolu Belge Daha Önce Kullanılmıştır");
}

// Half a cent goes away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. An empty value gives
// 0.
double lineAmount(const QVariant& value) {
    return money::roundHalfAwayFromZero(value.toDouble(), 2);
}

// Save and deletion catch only SlipRefusal and DbError around their writes, so an invalid_argument
// let through here would break off the command over a text. writeHeaderTotals passes the absolute
// total, so no sign has to be put into words.
QString receiptWords(double amount) {
    try {
        const text::AmountWords words = text::AmountToWordParts(amount);
        return words.lira + s(" TL  ") + words.cents + s(" KR");
    } catch (const std::invalid_argument&) {
        return {};  // beyond what can be written out in words; the figures still stand
    }
}

// Both sides are rounded first, so 100.001 against a saved 100.00 is no change. An appended line
// starts with 0 in the values and in their copies and counts as unchanged until something fills
// it.
bool lineChanged(const QVariantMap& line) {
    return lineAmount(line.value(s("TUTAR"))) != lineAmount(line.value(s("TLTEMP"))) ||
           line.value(s("FIRKOD")).toDouble() != line.value(s("FIRKODTEMP")).toDouble();
}

// The account code is compared as text here, so "0120" and "120" are two different accounts.
bool sideLineChanged(const QVariantMap& line) {
    return lineAmount(line.value(s("BORC"))) != lineAmount(line.value(s("BORCTEMP"))) ||
           lineAmount(line.value(s("ALACAK"))) != lineAmount(line.value(s("ALACAKTEMP"))) ||
           line.value(s("HESAPKODU")).toString() != line.value(s("HESAPKODUTEMP")).toString();
}

// Takes one of three ways: the profile's own start, numbers merely proposed, or a header row
// inserted at once and held for actor.owner. A receipt with proposed numbers stays not stored, a
// reserved one is marked stored, and lockOwnHeader later insists on the row of a stored one.
Receipt startReceipt(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                     QVariantMap header) {
    if (profile.store.start)
        return profile.store.start(db, profile, actor, std::move(header));
    header.insert(s("USER"), actor.userCode);
    if (!header.value(s("FISTAR")).isValid())
        header.insert(s("FISTAR"), actor.now.date());
    // Nothing is written on this way, so both numbers can be gone by the time of the save.
    // lockStoredRows then takes another FISNO, while numberRefusal refuses a MAKBUZNO in use.
    if (!profile.reserveHeader) {
        header.insert(s("SIRKOD"), actor.company);
        header.insert(s("FISTUR"), profile.documentType);
        header.insert(s("FISNO"), nextFisno(db, profile, actor.company));
        header.insert(s("MAKBUZNO"), nextReceiptNumber(db, profile, actor.company));
        Receipt receipt;
        receipt.header = header;
        appendLine(db, profile, receipt);
        return receipt;
    }
    QVariantMap row;
    // The INSERT names the keys of this map, so only columns of the header table that hold a value
    // get in; values kept just for the screen stay in header.
    for (const QString& column : profile.headerColumns) {
        if (!header.value(column).isNull())
            row.insert(column, header.value(column));
    }
    row.insert(s("SIRKOD"), actor.company);
    row.insert(s("FISTUR"), profile.documentType);
    // startRun recognises a header no save has written by this value and sets claimsReservation
    // from it.
    row.insert(QString::fromLatin1(db::kChangeCounterColumn), store_steps::kReservedCounter);
    // The header is held by the program while its window is open: headers a program that died left behind
    // are taken away first, and their numbers are free again.
    auto& book = db::HeldRows::of(db);
    book.removeOrphans(db, heldTablesOf(profile), actor.company, profile.documentType);
    // Kept outside the callback so that each try can pass the number of the try before. With 40 as
    // the highest printed number the first try takes 41; if that insert collides and the highest
    // still reads 40, the next try takes max(41, 42) = 42.
    double receiptNumber = 0;
    const double fisno = book.reserve(
        db, profile.headerTable, actor.company, profile.documentType, 0, actor.owner, [&](double free) {
            // A receipt number another user took first moves on with the next try, as the header number does.
            receiptNumber = std::max(nextReceiptNumber(db, profile, actor.company), receiptNumber + 1);
            row.insert(s("FISNO"), free);
            row.insert(s("MAKBUZNO"), receiptNumber);
            db::insertRow(db, profile.headerTable, row.keys(), row);
        });
    row.insert(s("FISNO"), fisno);
    // The stored values go back into the header, the reservation's counter among them: without it
    // the first save would not see that it has a reservation to claim.
    for (auto it = row.cbegin(); it != row.cend(); ++it) header.insert(it.key(), it.value());
    Receipt receipt;
    receipt.stored = true;
    receipt.header = header;
    appendLine(db, profile, receipt);
    return receipt;
}

// The number is an offer, not a claim. startReceipt answers a collision with another try, and
// lockStoredRows asks here again when a proposed number is in use.
double nextFisno(db::Database& db, const ReceiptProfile& profile, const QString& company) {
    return db::nextNumber(
        db, {profile.headerTable, s("FISNO"), {{s("SIRKOD"), company}, {s("FISTUR"), profile.documentType}}});
}

double nextReceiptNumber(db::Database& db, const ReceiptProfile& profile, const QString& company) {
    db::NumberSeries series{profile.headerTable, s("MAKBUZNO"), {{s("SIRKOD"), company}}};
    // Counting by type, a receipt of one type and a receipt of another may both carry number 12;
    // over the whole company they share one series.
    if (!profile.numberOverCompany)
        series.scope.emplace_back(s("FISTUR"), profile.documentType);
    return db::nextNumber(db, series);
}

std::optional<Receipt> loadReceipt(db::Database& db, const ReceiptProfile& profile, const QString& company,
                                   double fisno) {
    // The header is read before the lines. If another window saves in between, this receipt holds
    // the older change counter, and its next save is refused as stale instead of mixing two
    // states.
    QVariantMap header = store_steps::readHeader(db, profile, s("SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                                                 {company, profile.documentType, fisno});
    if (header.isEmpty())
        return std::nullopt;
    return receiptFrom(db, profile, company, std::move(header));
}

std::optional<Receipt> loadReceiptByNumber(db::Database& db, const ReceiptProfile& profile,
                                           const QString& company, double number) {
    // The search stays within the document type, also where the profile counts printed numbers
    // over the whole company.
    QVariantMap header = store_steps::readHeader(db, profile, s("SIRKOD = ? AND FISTUR = ? AND MAKBUZNO = ?"),
                                                 {company, profile.documentType, number});
    if (header.isEmpty())
        return std::nullopt;
    return receiptFrom(db, profile, company, std::move(header));
}

// Takes the highest of three numbers, as each can miss some: lastLineNumber remembers lines since
// removed, the lines may hold higher ones, and the table may hold lines of another window. With 4,
// 3 and 6 the new line gets 7. The header must already hold SIRKOD, FISTUR, FISNO and DOVIZTURU.
// The returned reference points into receipt.lines and ends with the next change to that vector's
// size.
QVariantMap& appendLine(db::Database& db, const ReceiptProfile& profile, Receipt& receipt) {
    double highest = receipt.lastLineNumber;
    for (const QVariantMap& line : receipt.lines)
        highest = std::max(highest, line.value(s("SIRA")).toDouble());
    // MAX over no rows is NULL and reads as 0, so the first line of a new receipt gets number 1.
    // Where the profile has its own store, the type comes from the receipt's header and not from
    // the profile.
    const QVariant stored = db.scalar(
        QStringLiteral("SELECT MAX(SIRA) FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
            .arg(table(profile.lineTable)),
        {receipt.header.value(s("SIRKOD")),
         profile.store.enabled() ? receipt.header.value(s("FISTUR")).toDouble() : profile.documentType,
         receipt.header.value(s("FISNO"))});
    highest = std::max(highest, stored.toDouble());
    receipt.lastLineNumber = highest + 1;
    QVariantMap line{{s("SIRA"), receipt.lastLineNumber},
                     {s("FIRKOD"), 0},
                     {s("TUTAR"), 0},
                     {s("DOVIZTUTAR"), 0},
                     {s("TLTEMP"), 0},
                     {s("DOVTEMP"), 0},
                     {s("FIRKODTEMP"), 0},
                     {s("DOVIZTURU"), receipt.header.value(s("DOVIZTURU"))}};
    // The defaults come after the fixed values and may replace them; newLine runs last and sees
    // the line with both.
    for (auto it = profile.lineDefaults.cbegin(); it != profile.lineDefaults.cend(); ++it)
        line.insert(it.key(), it.value());
    if (profile.newLine)
        profile.newLine(db, profile, receipt.header, line);
    receipt.lines.push_back(line);
    return receipt.lines.back();
}

// FISNO <> ? leaves out the receipt's own header, so saving a receipt again under its old number
// is no collision.
bool numberTaken(db::Database& db, const ReceiptProfile& profile, const QString& company, double number,
                 double fisno) {
    return db::anyRow(db,
                      QStringLiteral("%1 WHERE SIRKOD = ? AND FISTUR = ? AND MAKBUZNO = ? AND FISNO <> ?")
                          .arg(table(profile.headerTable)),
                      {company, profile.documentType, number, fisno});
}

bool hasStoredLines(db::Database& db, const ReceiptProfile& profile, const QString& company, double fisno) {
    return db::anyRow(
        db, QStringLiteral("%1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?").arg(table(profile.lineTable)),
        {company, profile.documentType, fisno});
}

bool releaseReservation(db::Database& db, const ReceiptProfile& profile, int owner) {
    return db::HeldRows::of(db).release(db, heldTablesOf(profile), owner);
}

namespace {

// A command the server rolled back for a collision with another user's runs again whole, from the receipt as
// it was; the last collision is told and leaves the receipt as it was.
template <class Command>
SlipOutcome retriedOnConflict(db::Database& db, Receipt& receipt, Command command) {
    // A try changes the receipt while it runs, lastLineNumber for one, so each try starts from
    // this copy and not from what a rolled back try left behind.
    const Receipt before = receipt;
    try {
        // Conflicts get here because the commands rethrow them from their transaction; other
        // database errors they turn into an outcome themselves, which ends the retries.
        return db::retryOnConflict(db, [&] {
            receipt = before;
            return command();
        });
    } catch (const db::DbError& error) {
        receipt = before;
        return store_steps::failure(error);
    }
}

// Runs the save's steps over one SaveRun, which works on its own header and lines. The order is
// fixed, since each step reads what the steps before it put into the run.
SlipOutcome saveReceiptOnce(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                            Receipt& receipt) {
    using namespace store_steps;
    SaveRun run = startRun(db, profile, actor, receipt);
    // Every check before anything is written.
    if (auto refusal = headerRefusal(run))
        return *refusal;
    // Goes before linesRefusal, which judges the kept lines with their amounts already rounded.
    keepLinesWithAccount(run);
    if (auto refusal = linesRefusal(run))
        return *refusal;
    try {
        // This query runs before the transaction, so a number can still be taken after it. The
        // duplicate key error that follows is turned into the same message by failedSave.
        if (auto refusal = numberRefusal(run))
            return *refusal;
        db::Transaction transaction(db);
        // The locks come first, because the next two steps compare the screen with the stored
        // rows, and those rows must stay still until the commit.
        lockStoredRows(run);
        takeLeavingLines(run);
        sortKeptLines(run);
        // Of this step and writeHeader exactly one acts in a save: a reserved header is claimed
        // before its lines are written, any other header is written after them.
        claimReservedHeader(run);
        writeLines(run);
        writeHeader(run);
        // Called before the commit, so what it writes through db stands or falls with the receipt.
        if (receipt.alsoSaved)
            receipt.alsoSaved(db);
        transaction.commit();
    } catch (const SlipRefusal& refusal) {
        return refusal.outcome;
    } catch (const db::DbError& error) {
        if (error.isConflict())
            throw;
        return failedSave(run, error);
    }
    // The receipt takes over the saved header and lines only now; after a refusal or failure they
    // are still as the user left them.
    holdAsStored(run);
    return SlipOutcome::ok();
}

SlipOutcome deleteLineOnce(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                           Receipt& receipt, int index) {
    // An index outside the lines is answered as done, with nothing deleted.
    if (index < 0 || index >= static_cast<int>(receipt.lines.size()))
        return SlipOutcome::ok();
    const double sira = receipt.lines[index].value(s("SIRA")).toDouble();
    // Known means stored as far as this window has seen. An unknown line just leaves the screen at
    // the end of the function.
    const bool known = receipt.knownLines.contains(sira);
    // A member's own store takes the stored line off with its next save.
    if (known && profile.store.enabled()) {
        receipt.lines.erase(receipt.lines.begin() + index);
        return SlipOutcome::ok();
    }
    if (known && !mayDelete(actor))
        return SlipOutcome::refused(s("Kayıt Silme Yetkiniz Yok"));
    // Where the sides must balance, the stored line goes with the next save, which checks the balance.
    if (known && profile.sides.mustBalance && !profile.sides.deletesAtOnce) {
        // The number stays in knownLines on purpose: takeLeavingLines deletes the lines that are
        // known but no longer on the screen.
        receipt.lines.erase(receipt.lines.begin() + index);
        return SlipOutcome::ok();
    }
    if (known) {
        try {
            db::Transaction transaction(db);
            // The totals and the new counter go into a copy, which the receipt takes over after
            // the commit. After a failed deletion the receipt's counter still matches the row on
            // file.
            QVariantMap header = receipt.header;
            const double fisno = header.value(s("FISNO")).toDouble();
            // The header is locked before the line, in the order a save uses, so that two commands
            // on one receipt wait for each other instead of each holding what the other needs.
            const QVariantMap storedHeader =
                store_steps::lockOwnHeader(db, profile, actor.company, receipt, fisno);
            const std::vector<QVariantMap> rows = db.rows(
                QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ? "
                               "FOR UPDATE")
                    .arg(table(profile.lineTable)),
                {actor.company, profile.documentType, fisno, sira});
            store_steps::refuseLockedDeletion(profile, rows);
            if (profile.linked.removed)
                profile.linked.removed(db, profile, actor, rows);
            std::vector<CardTotalsMove> cardMoves;
            // The removal is reckoned from the locked rows and not from the screen, where the
            // amounts may have been edited since the last save.
            store_steps::addRemovals(cardMoves, rows);
            moveCardTotals(db, profile, actor.company, cardMoves);
            takeOff(db, profile, actor, fisno, rows, true);
            // The sums are read from the table, so takeOff has to come first. With lines of 100,
            // 50 and 25, deleting the 50 leaves a TUTAR of 125.
            if (!storedHeader.isEmpty()) {
                store_steps::writeHeaderTotals(
                    db, profile, store_steps::storedSums(db, profile, actor.company, fisno), header);
                const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
                // The raised counter makes other windows holding this receipt stale, while this
                // window stays current because it keeps the same value.
                header.insert(counter, raisedCounter(storedHeader.value(counter)));
                // Only the counter and the totals are written. Other header fields edited on the
                // screen wait for the next save.
                QStringList totals{counter};
                for (const char* column :
                     {"TUTAR", "DOVIZTUTAR", "Yaziile", "BORC", "BORCDVZ", "ALACAK", "ALACAKDVZ"}) {
                    if (profile.headerColumns.contains(s(column)) && header.contains(s(column)))
                        totals << s(column);
                }
                QVariantMap row = header;
                row.insert(s("SIRKOD"), actor.company);
                row.insert(s("FISTUR"), profile.documentType);
                updateKeyed(db, profile.headerTable, totals, row, headerKeyColumns());
            }
            transaction.commit();
            receipt.header = header;
        } catch (const SlipRefusal& refusal) {
            return refusal.outcome;
        } catch (const db::DbError& error) {
            if (error.isConflict())
                throw;
            return store_steps::failure(error);
        }
        // Once forgotten here, the number is not looked for by the next save. lastLineNumber
        // stays, so the number is not handed out again.
        receipt.knownLines.erase(sira);
    }
    receipt.lines.erase(receipt.lines.begin() + index);
    return SlipOutcome::ok();
}

SlipOutcome deleteReceiptOnce(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                              Receipt& receipt) {
    const double fisno = receipt.header.value(s("FISNO")).toDouble();
    // False only for a receipt whose numbers were proposed and never saved; the deletion then
    // touches no row.
    const bool onFile = profile.reserveHeader || receipt.stored;
    try {
        if (onFile && hasStoredLines(db, profile, actor.company, fisno) && !mayDelete(actor))
            return SlipOutcome::refused(s("Kayıt Silme Yetkiniz Yok"));
        db::Transaction transaction(db);
        if (onFile) {
            store_steps::lockOwnHeader(db, profile, actor.company, receipt, fisno);
            // The rows are read anew under lock, so the deletion works on the stored lines and not
            // on those of the screen.
            const std::vector<QVariantMap> lines =
                store_steps::storedLines(db, profile, actor.company, fisno, true);
            store_steps::refuseLockedDeletion(profile, lines);
            if (profile.linked.removed)
                profile.linked.removed(db, profile, actor, lines);
            std::vector<CardTotalsMove> cardMoves;
            store_steps::addRemovals(cardMoves, lines);
            moveCardTotals(db, profile, actor.company, cardMoves);
            takeOff(db, profile, actor, fisno, lines, false);
        }
        // A number only proposed may be another window's receipt by now.
        if (onFile)
            db.exec(QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
                        .arg(table(profile.headerTable)),
                    {actor.company, profile.documentType, fisno});
        transaction.commit();
    } catch (const SlipRefusal& refusal) {
        return refusal.outcome;
    } catch (const db::DbError& error) {
        if (error.isConflict())
            throw;
        return store_steps::failure(error);
    }
    // The header values stay in the receipt. With stored false, the next save under a profile that
    // reserves nothing treats FISNO as merely proposed.
    receipt.lines.clear();
    receipt.knownLines.clear();
    receipt.stored = false;
    return SlipOutcome::ok();
}

}  // namespace

Unanswered settleUnansweredSave(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                                Receipt& receipt) {
    if (!receipt.unansweredMark)
        return Unanswered::NotStored;
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    const QVariant type =
        profile.store.enabled() ? receipt.header.value(s("FISTUR")) : QVariant(profile.documentType);
    const QVariant fisno =
        db.scalar(QStringLiteral("SELECT FISNO FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND %2 = ?")
                      .arg(table(profile.headerTable), db::quoteIdentifier(counter)),
                  {actor.company, type, receipt.unansweredMark->mark});
    // The mark is cleared after the query has answered. Cleared earlier, it would be lost when the
    // query throws, and the next save could not find the header.
    const UnansweredSave save = *std::exchange(receipt.unansweredMark, std::nullopt);
    if (fisno.isNull())
        return Unanswered::NotStored;
    // The stored FISNO goes in after this comparison of the header with the one the save began
    // with, so a number the save itself moved on to takes no part in it.
    const Unanswered settled = db::standAsStored(save, receipt.header, receipt.lines, receipt.knownLines);
    receipt.header.insert(s("FISNO"), fisno);
    receipt.stored = true;
    // The save may have given lines higher numbers than this window had handed out.
    for (double number : receipt.knownLines)
        receipt.lastLineNumber = std::max(receipt.lastLineNumber, number);
    return settled;
}

// An empty result means the state is still unknown; it must not be taken for NotStored.
std::optional<Unanswered> settleAndTell(db::Database& db, const ReceiptProfile& profile,
                                        const SlipActor& actor, Receipt& receipt,
                                        session::Prompter& prompter) {
    Unanswered settled = Unanswered::NotStored;
    try {
        settled = settleUnansweredSave(db, profile, actor, receipt);
    } catch (const db::DbError& error) {
        prompter.error(error.message());
        return std::nullopt;
    }
    if (settled != Unanswered::NotStored)
        prompter.information(db::savedAlreadyMessage());
    return settled;
}

SlipOutcome saveReceipt(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                        Receipt& receipt) {
    // Put back when the save that follows a found one does not go through: the next look finds it again.
    const std::optional<UnansweredSave> unanswered = receipt.unansweredMark;
    Unanswered settled = Unanswered::NotStored;
    // Looking comes before writing: saving again blindly could store a receipt twice if the
    // unanswered commit did go through.
    if (unanswered) {
        try {
            settled = settleUnansweredSave(db, profile, actor, receipt);
        } catch (const db::DbError& error) {
            return store_steps::failure(error);
        }
        if (settled == Unanswered::Stored) {
            SlipOutcome outcome = SlipOutcome::ok();
            outcome.message = db::savedAlreadyMessage();
            return outcome;
        }
    }
    // Taken after settling and before the save, this is the state a later settling compares with
    // the screen to see what the user changed in the meantime.
    const Receipt began = receipt;
    // completeHeader writes this mark as the change counter, and settleUnansweredSave searches by
    // it. It is set before retriedOnConflict copies the receipt, so all tries of one save share
    // it.
    receipt.saveMark = db::saveMark();
    SlipOutcome outcome =
        profile.store.save
            ? profile.store.save(db, profile, actor, receipt)
            : retriedOnConflict(db, receipt, [&] { return saveReceiptOnce(db, profile, actor, receipt); });
    if (outcome.commitInDoubt) {
        receipt.unansweredMark =
            UnansweredSave{receipt.saveMark, began.header, began.lines, std::move(outcome.writtenLines)};
    } else if (settled == Unanswered::StoredThenChanged) {
        if (outcome.done())
            outcome.message = db::savedAlreadyMessage();
        else
            receipt.unansweredMark = unanswered;
    }
    return outcome;
}

SlipOutcome deleteLine(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                       Receipt& receipt, int index) {
    // A profile's own store has no hook here; deleteLineOnce handles it by dropping the line from
    // the screen.
    return retriedOnConflict(db, receipt, [&] { return deleteLineOnce(db, profile, actor, receipt, index); });
}

SlipOutcome deleteReceipt(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                          Receipt& receipt) {
    if (profile.store.remove)
        return profile.store.remove(db, profile, actor, receipt);
    return retriedOnConflict(db, receipt, [&] { return deleteReceiptOnce(db, profile, actor, receipt); });
}

}  // namespace zitra::receipt_slip
