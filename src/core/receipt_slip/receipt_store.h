#pragma once

#include <QString>
#include <optional>

#include "db/database.h"
#include "receipt_slip/receipt_profile.h"

namespace zitra::session {
class Prompter;
}

namespace zitra::receipt_slip {

// The plain services behind every receipt-slip window. Each answers done, refused (message, field, line) or
// failed (the database's message); every save and deletion runs in one transaction.

// A new receipt: its header stored at once with the next free FISNO and MAKBUZNO of the company and type
// (a number another user took moves on to the next), and one empty line. A member that reserves nothing gets
// the numbers proposed only; its save writes the header.
Receipt startReceipt(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                     QVariantMap header);
// The numbers a new receipt is offered: the highest stored FISNO of the company and type plus one, and the
// highest printed number (of the type, or of all the company's headers when the member counts so) plus one.
double nextFisno(db::Database& db, const ReceiptProfile& profile, const QString& company);
double nextReceiptNumber(db::Database& db, const ReceiptProfile& profile, const QString& company);

// The stored receipt, by FISNO or by its printed number; nothing when there is none.
std::optional<Receipt> loadReceipt(db::Database& db, const ReceiptProfile& profile, const QString& company,
                                   double fisno);
std::optional<Receipt> loadReceiptByNumber(db::Database& db, const ReceiptProfile& profile,
                                           const QString& company, double number);

// Appends an empty line with the next line number, never one this window handed out before nor one stored.
QVariantMap& appendLine(db::Database& db, const ReceiptProfile& profile, Receipt& receipt);

// True when another receipt of the company and type carries the printed number.
bool numberTaken(db::Database& db, const ReceiptProfile& profile, const QString& company, double number,
                 double fisno);

// Looks up the header written by the receipt's last save, whose commit went unanswered
// (Receipt::unansweredMark), by the mark that save wrote, under whatever FISNO it took. If found, the receipt
// is brought up to what that save stored: its number and change counter, and its lines known under the
// numbers that save gave them, with the saved copies it wrote; a line added since counts as new, and one
// removed since is deleted by the next save. Whether anything was changed since is decided by comparing the
// header and lines the receipt holds (the header as the window's screen gives it) with those the save began
// with. The mark is forgotten once read, found or not; a failed read throws db::DbError and keeps it.
Unanswered settleUnansweredSave(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                                Receipt& receipt);

// The same with the user told: "Kayıt yapılmış." when found, the database's message when the read failed
// (nothing is returned then).
std::optional<Unanswered> settleAndTell(db::Database& db, const ReceiptProfile& profile,
                                        const SlipActor& actor, Receipt& receipt,
                                        session::Prompter& prompter);

// Checks everything first, then writes lines, ledger rows, card totals and header in one transaction, so the
// stored receipt equals the screen: lines without an account are dropped, and a line this window knew that
// left the screen goes with its ledger row and a recycle-bin copy. Header totals and words come from the
// lines stored. On success the receipt holds the saved copies of every line. A receipt whose last save went
// unanswered (Receipt::unansweredMark) is looked up first: found stored and unchanged since, nothing is
// written and the outcome is done with db::savedAlreadyMessage() to tell; found and changed since, the
// changes are saved as those of a stored receipt, and the message comes with that save's success. A save
// whose commit goes unanswered leaves its mark there.
SlipOutcome saveReceipt(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                        Receipt& receipt);

// Deletes one line at once: a saved one with its ledger row, recycle-bin copy and card totals, the header's
// totals following the lines left. Saved lines need the role "S" or "A".
SlipOutcome deleteLine(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                       Receipt& receipt, int index);
// Deletes the whole receipt from its stored rows. When any line is stored the role must be "S" or "A".
SlipOutcome deleteReceipt(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                          Receipt& receipt);
bool hasStoredLines(db::Database& db, const ReceiptProfile& profile, const QString& company, double fisno);

// The window `owner` gives up the header it reserved: removed while no save has written it and no line of it
// is stored, and no longer held. Returns true when it was removed.
bool releaseReservation(db::Database& db, const ReceiptProfile& profile, int owner);

// The line differs from its saved copies (amount or account).
bool lineChanged(const QVariantMap& line);
// The same of a line holding its side in the column of the amount: BORC, ALACAK or HESAPKODU differs from
// BORCTEMP, ALACAKTEMP or HESAPKODUTEMP.
bool sideLineChanged(const QVariantMap& line);

// Amounts of a line are kept at 2 decimals.
double lineAmount(const QVariant& value);

// The receipt total in words: lira words, " TL  ", kuruş words, " KR".
QString receiptWords(double amount);

}  // namespace zitra::receipt_slip
