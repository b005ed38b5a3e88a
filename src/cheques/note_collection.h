#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "receipt_slip/receipt_profile.h"

// Customer notes collected in one payment or in parts, and returned with a debit to the customer. No widgets:
// the collection window calls these.
namespace zitra::cheques {

// One collected part as the window takes it.
struct NotePart {
    double amount = 0;
    QDate date;                 // TAHSILTARIHI
    double representative = 0;  // SATICIKODU
    double cashBox = 0;         // KASAKODU
};

// The customer notes (29) of the company carrying the number, in slip order.
std::vector<QVariantMap> customerNotesNumbered(db::Database& db, const QString& company,
                                               const QString& number);
// A note again by its row key (FISTUR, FISNO, SIRA as a loaded note carries them).
std::optional<QVariantMap> customerNote(db::Database& db, const QString& company, const QVariantMap& note);
// The note's stored parts, in their order.
std::vector<QVariantMap> storedParts(db::Database& db, const QString& company, const QVariantMap& note);

// The refusal of taking `part` on a note of which `collected` is already taken (the stored and the taken
// parts), with the entry box to go to; empty when it may be taken.
QString partRefusal(const QVariantMap& note, double collected, const NotePart& part, QString& field);

// What the window's note boxes hold besides the parts.
struct NoteEdits {
    QString customerName;  // FIRADI
    QDate collectedOn;     // TAHSILTARIHI
    QString status;        // DURUM: "İADE" returns the note, "İADE İSLEMİ İPTAL" takes a return back
    QDate returnDate;      // IADETARIHI
};

// Stores the new parts and the note's totals and state in one transaction on the locked note: the parts are
// numbered above the note number's highest stored part, a total beyond the note's amount (parts another
// window took meanwhile) is refused and nothing written. A return posts the note's whole amount to the
// customer's debit once ("46"); its cancellation takes that row away.
receipt_slip::SlipOutcome saveNoteCollection(db::Database& db, const receipt_slip::SlipActor& actor,
                                             const QDate& workDate, const QVariantMap& note,
                                             const std::vector<NotePart>& parts, const NoteEdits& edits);

// Deletes a stored part and, in the same transaction, puts the note back in the portfolio with the remaining
// parts' total collected.
receipt_slip::SlipOutcome deleteNotePart(db::Database& db, const QString& company, const QVariantMap& note,
                                         double partLine);

}  // namespace zitra::cheques
