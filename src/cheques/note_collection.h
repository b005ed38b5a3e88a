#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <map>
#include <optional>
#include <vector>

#include "cheques/loaded_cheque.h"
#include "db/database.h"
#include "receipt_slip/receipt_profile.h"

// Notes collected or paid in one payment or in parts, and returned with a debit to the account: customer
// notes (29) into their collections' table, own notes (28) into their payments' table. No widgets: the
// collection and payment windows call these.
namespace zitra::cheques {

// The kind of note a window collects and the table its parts go to.
struct NoteBook {
    double kind = 0;    // FISTUR of the notes
    QString partTable;  // one row per collected or paid part
};
const NoteBook& customerNoteBook();
const NoteBook& ownNoteBook();

// One collected part as the window takes it.
struct NotePart {
    double amount = 0;
    QDate date;                 // TAHSILTARIHI
    double representative = 0;  // SATICIKODU
    double cashBox = 0;         // KASAKODU
    double line = 0;            // SIRA of a stored part changed in place; 0 for a part taken now
    // A part taken now, as the window numbers what it takes (1, 2, ...): a save whose commit went unanswered
    // stored it under a line, and the next save knows it by this.
    int taken = 0;
};

// The note as the window loaded it. `senetdetay` is written by the slips and the paper screens as well and
// carries no change counter, so a save compares the values it writes (loadedCheque.h) and goes on only while
// the stored note still holds what the window loaded or what its own last save left there.
struct LoadedNote {
    LoadedCheque note;
    // The parts taken in the window that a save of its own is known to have stored, each by its `taken`
    // number: the line it is stored under. The next save writes over them instead of storing them again.
    std::map<int, double> storedLines;
    // The same as the save whose commit went unanswered would leave it.
    std::map<int, double> unansweredLines;
    // The last save found this window's unanswered save standing: it was stored already.
    bool ownSaveStood = false;
};
LoadedNote loadedNote(const QVariantMap& note, const NoteBook& book = customerNoteBook());

// Whether the save whose commit went unanswered stands, read as the note is stored now; forgets it either
// way. False when there was none.
bool unansweredSaveStands(db::Database& db, const QString& company, LoadedNote& note,
                          const NoteBook& book = customerNoteBook());

// The notes of the book's kind the company has with the number, in slip order.
std::vector<QVariantMap> customerNotesNumbered(db::Database& db, const QString& company,
                                               const QString& number,
                                               const NoteBook& book = customerNoteBook());
// A note again by its row key (FISTUR, FISNO, SIRA as a loaded note carries them).
std::optional<QVariantMap> customerNote(db::Database& db, const QString& company, const QVariantMap& note,
                                        const NoteBook& book = customerNoteBook());
// The note's stored parts, in their order.
std::vector<QVariantMap> storedParts(db::Database& db, const QString& company, const QVariantMap& note,
                                     const NoteBook& book = customerNoteBook());

// The refusal of taking `part` on a note of which `collected` is already taken (the stored and the taken
// parts), with the entry box to go to; empty when it may be taken.
QString partRefusal(const QVariantMap& note, double collected, const NotePart& part, QString& field);

// What the window's note boxes hold besides the parts.
struct NoteEdits {
    QString customerName;  // FIRADI
    QDate collectedOn;     // TAHSILTARIHI
    QString status;        // DURUM: "İADE" returns the note, "İADE İSLEMİ İPTAL" takes a return back
    QDate returnDate;      // IADETARIHI
    std::optional<QString> description = {};  // ACIKLAMA, where the window lets it be changed
};

// Stores the parts and the note's totals and state in one transaction on the locked note: new parts are
// numbered above the note number's highest stored part, a stored part changed in place is rewritten (set to
// 0 it goes), a total beyond the note's amount (parts another window took meanwhile) is refused and nothing
// written. A return posts the note's whole amount to the account's debit once ("46"); its cancellation takes
// that row away. The note row is written by its key with only the columns the window changes, and only while
// it holds what `note` says the window loaded: changed by another window, nothing is written and the window
// is told so. A save whose commit goes unanswered leaves in `note` what it wrote, so that the save after it
// stores what the window shows once.
receipt_slip::SlipOutcome saveNoteCollection(db::Database& db, const receipt_slip::SlipActor& actor,
                                             const QDate& workDate, LoadedNote& note,
                                             const std::vector<NotePart>& parts, const NoteEdits& edits,
                                             const NoteBook& book = customerNoteBook());

// Deletes a stored part and, in the same transaction, puts the note back in the portfolio with the remaining
// parts' total collected; guarded as the save is.
receipt_slip::SlipOutcome deleteNotePart(db::Database& db, const QString& company, LoadedNote& note,
                                         double partLine, const NoteBook& book = customerNoteBook());

}  // namespace zitra::cheques
