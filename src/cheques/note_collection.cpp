/*
 * Records the collection of notes in parts and keeps the note row, its part rows and the ledger in
 * step, for customer and own notes alike by way of `NoteBook`. A window keeps the note it read as
 * a `LoadedNote` and passes that to `saveNoteCollection` or `deleteNotePart`. Both lock the note
 * first, settle the window's copy with it, change the parts, derive the note's amounts from them
 * and commit, all in one transaction. A commit without an answer is remembered in the `LoadedNote`
 * and resolved by the next write or by `unansweredSaveStands`.
 */
#include "cheques/note_collection.h"

#include <algorithm>

#include "db/column_widths.h"
#include "db/commit_in_doubt.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "format/date_text.h"
#include "ledger/ledger_service.h"
#include "money/rounding.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using receipt_slip::SlipOutcome;
using text::s;

// Amounts are doubles, so sums and comparisons go through here: 0.1 + 0.2 is not equal to 0.3 as a
// double, but both round to the same value at two decimals.
double cents(double value) {
    return money::roundHalfAwayFromZero(value, 2);
}

// The lock lasts until the transaction ends, so this belongs inside one. The result is empty when
// the slip line was deleted meanwhile.
std::optional<QVariantMap> lockedNote(db::Database& db, const NoteBook& book, const QString& company,
                                      const QVariantMap& note) {
    auto rows =
        db.rows(s("SELECT * FROM senetdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ? "
                  "FOR UPDATE"),
                {company, book.kind, note.value(s("FISNO")), note.value(s("SIRA"))});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// The note's own parts: its number, slip and receipt number together.
QString partsOf() {
    return s("SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND MAKBUZNO = ? AND SENETNO = ?");
}
// The values stand in the order of the placeholders in `partsOf`; the two change together. Callers
// append further values, such as SIRA, after these.
QVariantList partsOfValues(const NoteBook& book, const QString& company, const QVariantMap& note) {
    return {company, book.kind, note.value(s("FISNO")), note.value(s("MAKBUZNO")), note.value(s("SENETNO"))};
}

// Summed from the part rows, not read from ALINAN, and 0 when the note has none. The table name is
// joined into the text because SQL takes no parameter there.
double collectedOf(db::Database& db, const NoteBook& book, const QString& company, const QVariantMap& note) {
    return db
        .scalar(s("SELECT COALESCE(SUM(TUTAR), 0) FROM ") + book.partTable + s(" WHERE ") + partsOf(),
                partsOfValues(book, company, note))
        .toDouble();
}

void insertPart(db::Database& db, const NoteBook& book, const receipt_slip::SlipActor& actor,
                const QVariantMap& note, double line, const NotePart& part) {
    const auto v = [&note](const char* column) { return note.value(s(column)); };
    db.exec(
        s("INSERT INTO ") + book.partTable +
            s(" (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, FISTAR, "
              "FIRKOD, FIRADI, TUTAR, FIRMAGRUPKODU, FIRMAOZELKODU, SATICIKODU, `USER`, VADETARIHI, "
              "TAHSILTARIHI, "
              "HESAPTURU, DOVIZTURU, FIRMAALTGRUPKODU, MERKEZHESAP, FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2, "
              "KASAKODU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {actor.company,
         book.kind,
         v("FISNO"),
         line,
         v("MAKBUZNO"),
         v("SENETNO"),
         v("FISTAR"),
         v("FIRKOD"),
         v("FIRADI"),
         cents(part.amount),
         v("FIRMAGRUPKODU").toDouble(),
         v("FIRMAOZELKODU").toDouble(),
         part.representative,
         db::fitToColumn(db, book.partTable, s("USER"), actor.userCode),
         v("VADETARIHI"),
         part.date,
         v("HESAPTURU").toDouble(),
         v("DOVIZTURU"),
         v("FIRMAALTGRUPKODU").toDouble(),
         v("MERKEZHESAP").toDouble(),
         v("FIRMAALTGRUPKODU1").toDouble(),
         v("FIRMAALTGRUPKODU2").toDouble(),
         part.cashBox});
}

// A stored part changed in place: its amount, date, representative and cash box, found by its whole key; set
// to 0 it goes. False when another window deleted it meanwhile.
bool rewritePart(db::Database& db, const NoteBook& book, const QString& company, const QVariantMap& note,
                 const NotePart& part) {
    QVariantList key = partsOfValues(book, company, note);
    key << part.line;
    const QString where = s(" WHERE ") + partsOf() + s(" AND SIRA = ?");
    // Looked up first because a DELETE or UPDATE that finds no row would pass without an error.
    if (db.rows(s("SELECT SIRA FROM ") + book.partTable + where + s(" FOR UPDATE"), key).empty())
        return false;
    if (cents(part.amount) == 0) {
        db.exec(s("DELETE FROM ") + book.partTable + where, key);
        return true;
    }
    QVariantList values{cents(part.amount), part.date, part.representative, part.cashBox};
    values << key;
    db.exec(s("UPDATE ") + book.partTable +
                s(" SET TUTAR = ?, TAHSILTARIHI = ?, SATICIKODU = ?, KASAKODU = ?") + where,
            values);
    return true;
}

// The debit a returned note puts back on its account, found by the note's number among the returns of its
// kind: a return of a note of the other kind with the same number is another row.
ledger::LedgerKey returnKey(const NoteBook& book, const QString& company, const QVariantMap& note) {
    ledger::LedgerKey key;
    key.locate = ledger::Locate::Document;
    key.company = company;
    key.account = note.value(s("FIRKOD")).toDouble();
    key.documentNumber = note.value(s("SENETNO")).toString();
    key.movementType = s("46");
    key.sourceType = book.kind;
    return key;
}

// Reads the note as changed in memory, not as stored: IADETARIHI must be set already, because it
// becomes the due date of the ledger row.
void postReturn(db::Database& db, const NoteBook& book, const receipt_slip::SlipActor& actor,
                const QVariantMap& note) {
    const auto v = [&note](const char* column) { return note.value(s(column)); };
    ledger::Posting posting;
    posting.key = returnKey(book, actor.company, note);
    posting.key.line = v("SIRA").toDouble();
    posting.side = ledger::Side::Debit;
    // The whole note goes back on the customer, whatever of it was collected.
    posting.amount = v("TUTAR").toDouble();
    posting.currencyAmount = v("DOVIZTUTAR").toDouble();
    posting.columns = {
        {s("FIRMAADI"), v("FIRADI").toString()},
        {s("TARIH"), v("FISTAR")},
        {s("VADETARIHI"), v("IADETARIHI")},
        {s("USER"), v("USER").toString()},
        {s("SATICIKODU"), v("SATICIKODU")},
        {s("HESAPTURU"), v("HESAPTURU")},
        {s("MERKEZHESAP"), v("MERKEZHESAP")},
        {s("FIRMAALTGRUPKODU1"), v("FIRMAALTGRUPKODU1")},
        {s("FIRMAALTGRUPKODU2"), v("FIRMAALTGRUPKODU2")},
        {s("FIRMAGRUP"), v("FIRMAGRUPKODU")},
        {s("FIRMAALTGRUP"), v("FIRMAALTGRUPKODU")},
        {s("DOVIZTURU"), v("DOVIZTURU").toString()},
        {s("BNO"), s("B")},
        {s("ACIKLAMA"),
         v("ACIKLAMA").toString() + s("Senet Tarihi  ") + format::formatDate(v("FISTAR").toDate())},
    };
    ledger::postLedgerRow(db, posting, actor.userName);
}

// In Qt 6 a QVariant around an invalid QDate does not count as null, while one built from the type
// alone does; the null form is what empties the column and what `sameValue` recognises.
QVariant dateOrNull(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

// Each column set here is one that `guardedColumns` compares: TIP and TAHSILTARIHI by its fixed
// list, the other six by `editable` in `noteRow`. A column added here without adding it there
// would overwrite another window's change unnoticed.
void writeNote(db::Database& db, const NoteBook& book, const QString& company, const QVariantMap& note) {
    db.exec(s("UPDATE senetdetay SET FIRADI = ?, ACIKLAMA = ?, ALINAN = ?, KALAN = ?, TIP = ?, DURUM = ?, "
              "TAHSILTARIHI = ?, IADETARIHI = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
            {db::fitToColumn(db, s("senetdetay"), s("FIRADI"), note.value(s("FIRADI")).toString()),
             note.value(s("ACIKLAMA")), note.value(s("ALINAN")), note.value(s("KALAN")), note.value(s("TIP")),
             db::fitToColumn(db, s("senetdetay"), s("DURUM"), note.value(s("DURUM")).toString()),
             note.value(s("TAHSILTARIHI")), note.value(s("IADETARIHI")), company, book.kind,
             note.value(s("FISNO")), note.value(s("SIRA"))});
}

// The note's columns a collection writes, compared before it writes (the state, the collection date and the
// cash box with them).
const ChequeProfile& noteRow(const NoteBook& book) {
    static const ChequeProfile customer{
        .table = s("senetdetay"),
        .number = s("SENETNO"),
        .types = {29},
        .keyColumns = text::words("FISTUR FISNO SIRA"),
        .editable = text::words("FIRADI ACIKLAMA ALINAN KALAN DURUM IADETARIHI")};
    static const ChequeProfile own{.table = s("senetdetay"),
                                   .number = s("SENETNO"),
                                   .types = {28},
                                   .keyColumns = text::words("FISTUR FISNO SIRA"),
                                   .editable = text::words("FIRADI ACIKLAMA ALINAN KALAN DURUM IADETARIHI")};
    return book.kind == 28 ? own : customer;
}

// Settles the window's copy with the note read under lock, as settleWithStored does; a save of its own that
// stands hands its parts' lines on. False when another window changed the note.
bool settleNote(const NoteBook& book, const QVariantMap& stored, LoadedNote& loaded) {
    // Asked before settling, because `settleWithStored` clears `unanswered` and with it the
    // answer.
    const bool stood = unansweredWriteStands(noteRow(book), stored, loaded.note);
    if (!settleWithStored(noteRow(book), stored, loaded.note))
        return false;
    if (stood) {
        loaded.storedLines = loaded.unansweredLines;
        loaded.ownSaveStood = true;
    }
    loaded.unansweredLines.clear();
    return true;
}

// Commits, or when the answer does not come, leaves in `loaded` the note and the lines as the save left them.
void commitNote(db::Database& db, db::Transaction& transaction, const NoteBook& book, const QString& company,
                LoadedNote& loaded, std::map<int, double> lines) {
    // Read back inside the transaction after the update, so it holds the values as the table took
    // them, for instance rounded to the column; values kept in memory might not compare equal with
    // the stored row later.
    QVariantMap written = lockedNote(db, book, company, loaded.note.row).value_or(QVariantMap());
    try {
        transaction.commit();
    } catch (const db::CommitInDoubt&) {
        loaded.note.unanswered = std::move(written);
        loaded.unansweredLines = std::move(lines);
        throw;
    }
}

// Runs a transaction step and turns a database error into a failed outcome. The step can run again
// after a conflict, so it has to open its own transaction and build its note, parts and lines anew
// each time.
template <class Step>
SlipOutcome guarded(db::Database& db, Step&& step) {
    try {
        return db::retryOnConflict(db, std::forward<Step>(step));
    } catch (const db::DbError& error) {
        return SlipOutcome::failed(QString::fromStdString(error.what()));
    }
}

}  // namespace

const NoteBook& customerNoteBook() {
    static const NoteBook book{29, s("musterisenetdetayhareketleri")};
    return book;
}

const NoteBook& ownNoteBook() {
    static const NoteBook book{28, s("firmasenetdetayhareketleri")};
    return book;
}

std::vector<QVariantMap> customerNotesNumbered(db::Database& db, const QString& company,
                                               const QString& number, const NoteBook& book) {
    return db.rows(
        s("SELECT * FROM senetdetay WHERE SIRKOD = ? AND FISTUR = ? AND SENETNO = ? ORDER BY FISNO, SIRA"),
        {company, book.kind, number});
}

std::optional<QVariantMap> customerNote(db::Database& db, const QString& company, const QVariantMap& note,
                                        const NoteBook& book) {
    auto rows =
        db.rows(s("SELECT * FROM senetdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
                {company, book.kind, note.value(s("FISNO")), note.value(s("SIRA"))});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<QVariantMap> storedParts(db::Database& db, const QString& company, const QVariantMap& note,
                                     const NoteBook& book) {
    return db.rows(s("SELECT * FROM ") + book.partTable + s(" WHERE ") + partsOf() + s(" ORDER BY SIRA"),
                   partsOfValues(book, company, note));
}

// Returns the first refusal, with the control to go to in `field`, or an empty text when the part
// may be stored. `collected` must leave this part out: on a note of 1000 with 800 collected, 200
// passes and 200.01 is refused. An amount of 0 is let through, so callers deal with it themselves.
QString partRefusal(const QVariantMap& note, double collected, const NotePart& part, QString& field) {
    if (cents(part.amount) < 0) {
        field = s("DBEdit15");
        return s("Tutar Sıfırdan Küçük Olamaz!");
    }
    if (part.cashBox <= 0) {
        field = s("RxDBLookupCombo1");
        return s("Kasa Adını Boş Geçemezsiniz !");
    }
    if (!part.date.isValid()) {
        field = s("DBDateEdit4");
        return s("Tahsil Tarihini Boş Geçilmez..");
    }
    if (cents(collected + part.amount) > cents(note.value(s("TUTAR")).toDouble())) {
        field = s("DBEdit15");
        return s("Tahsilat Toplamı Senet Tutarını Aştı!");
    }
    return {};
}

LoadedNote loadedNote(const QVariantMap& note, const NoteBook& book) {
    LoadedNote loaded;
    loaded.note = loadedCheque(noteRow(book), note);
    return loaded;
}

// Settles an unanswered save by reading alone, before any new write. If it stands, its row and
// lines become the window's copy; if not, the loaded row stays, and a change by another window is
// left for the next save to find. Either way nothing remains unanswered afterwards, so a second
// call returns false.
bool unansweredSaveStands(db::Database& db, const QString& company, LoadedNote& loaded,
                          const NoteBook& book) {
    if (!loaded.note.unanswered)
        return false;
    const std::optional<QVariantMap> stored = customerNote(db, company, loaded.note.row, book);
    const bool stands = stored && unansweredWriteStands(noteRow(book), *stored, loaded.note);
    if (stands) {
        loaded.note.row = *loaded.note.unanswered;
        loaded.storedLines = loaded.unansweredLines;
    }
    loaded.note.unanswered.reset();
    loaded.unansweredLines.clear();
    return stands;
}

// The order matters: lock and settle, rewrite the stored parts, check their sum, add the new
// parts, then set the note's amounts and state and write it. Each refusal returns before the
// commit. A part in `typed` is a stored one if it has a line; a `taken` number marks one that can
// be matched to an earlier save of this window.
SlipOutcome saveNoteCollection(db::Database& db, const receipt_slip::SlipActor& actor, const QDate& workDate,
                               LoadedNote& loaded, const std::vector<NotePart>& typed, const NoteEdits& edits,
                               const NoteBook& book) {
    // Cleared outside the step: a repeat after a conflict finds `loaded` settled already and must
    // not lose what the first run found.
    loaded.ownSaveStood = false;
    return guarded(db, [&]() -> SlipOutcome {
        db::Transaction transaction(db);
        std::optional<QVariantMap> note = lockedNote(db, book, actor.company, loaded.note.row);
        if (!note)
            return SlipOutcome::refused(s("Fiş Kaydı Bulunamadı !"), s("Edit2"));
        if (!settleNote(book, *note, loaded))
            return SlipOutcome::staleWindow();
        // A part taken here that a save of this window stored already is a stored part now: written over,
        // not stored again; one taken off the window since goes.
        std::map<int, double> lines = loaded.storedLines;
        std::vector<NotePart> parts = typed;
        for (NotePart& part : parts) {
            if (part.line > 0 || part.taken <= 0)
                continue;
            if (const auto stored = lines.find(part.taken); stored != lines.end())
                part.line = stored->second;
        }
        // Walks `loaded.storedLines` and not `lines`, because entries of `lines` are erased on the
        // way.
        for (const auto& [taken, line] : loaded.storedLines) {
            const bool shown =
                std::any_of(parts.begin(), parts.end(),
                            [&, taken = taken](const NotePart& part) { return part.taken == taken; });
            if (!shown) {
                NotePart gone;
                gone.line = line;
                parts.push_back(gone);
                lines.erase(taken);
            }
        }
        const double amount = note->value(s("TUTAR")).toDouble();
        // Stored parts changed in place come first, so the parts taken now are judged on what they leave.
        for (const NotePart& part : parts) {
            if (part.line <= 0)
                continue;
            QString field;
            // Judged with 0 collected, so only against the whole note: the stored sum still holds
            // the old amounts of parts not yet rewritten. On a note of 1000, changing 600 and 300
            // to 300 and 700 must pass; the sum is checked after the loop. A part set to 0 is
            // being deleted and needs no date or cash box.
            const QString refusal = cents(part.amount) == 0 ? QString() : partRefusal(*note, 0, part, field);
            if (!refusal.isEmpty())
                return SlipOutcome::refused(refusal, field);
            if (!rewritePart(db, book, actor.company, *note, part))
                return SlipOutcome::refused(s("Fiş Kaydı Bulunamadı !"), s("DBGrid2"));
            if (cents(part.amount) == 0)
                std::erase_if(lines, [&](const auto& entry) { return entry.second == part.line; });
        }
        // The next part number is the stored highest of the note number's parts: the note's lock keeps two
        // collections of it one after the other.
        double collected = cents(collectedOf(db, book, actor.company, *note));
        if (collected > cents(amount))
            return SlipOutcome::refused(s("Tahsilat Toplamı Senet Tutarını Aştı!"), s("DBGrid2"));
        // Wider than `partsOf`, which also asks for slip and receipt: a number used on two slips
        // shares one sequence. With a highest line of 3 the next part gets 4, with none it gets 1.
        double line = db.scalar(s("SELECT COALESCE(MAX(SIRA), 0) FROM ") + book.partTable +
                                    s(" WHERE SIRKOD = ? AND SENETNO = ?"),
                                {actor.company, note->value(s("SENETNO"))})
                          .toDouble();
        for (const NotePart& part : parts) {
            if (part.line > 0 || cents(part.amount) == 0)
                continue;
            QString field;
            const QString refusal = partRefusal(*note, collected, part, field);
            if (!refusal.isEmpty())
                return SlipOutcome::refused(refusal, field);
            insertPart(db, book, actor, *note, ++line, part);
            if (part.taken > 0)
                lines[part.taken] = line;
            collected = cents(collected + part.amount);
        }
        note->insert(s("FIRADI"), edits.customerName);
        if (edits.description)
            note->insert(s("ACIKLAMA"), *edits.description);
        note->insert(s("TAHSILTARIHI"), dateOrNull(edits.collectedOn));
        note->insert(s("DURUM"), edits.status);
        note->insert(s("IADETARIHI"), dateOrNull(edits.returnDate));
        note->insert(s("ALINAN"), collected);
        note->insert(s("KALAN"), cents(amount - collected));
        const auto collectedWhole = [&] {
            note->insert(s("TIP"), s("T"));
            note->insert(s("DURUM"), s("TAHSİL EDİLDİ"));
            note->insert(s("TAHSILTARIHI"), workDate);
        };
        // Placed after the typed fields, so that full collection overrides the state and date
        // entered: 1000 collected of 1000 leaves KALAN 0, TIP T and the work date.
        if (cents(amount - collected) <= 0)
            collectedWhole();
        // Two of the status texts act as commands and are matched letter for letter: this one
        // withdraws a return, and the one below makes one if a return date was given.
        if (edits.status == s("İADE İSLEMİ İPTAL")) {
            // The note goes back to what it was before the return: still owed, it is in the portfolio again;
            // only a note with nothing remaining stays collected.
            ledger::removeLedgerRows(db, returnKey(book, actor.company, *note));
            note->insert(s("IADETARIHI"), QVariant(QMetaType::fromType<QDate>()));
            if (cents(amount - collected) > 0) {
                note->insert(s("TIP"), s("B"));
                note->insert(s("DURUM"), s("PORTFÖYDE"));
                note->insert(s("TAHSILTARIHI"), QVariant(QMetaType::fromType<QDate>()));
            }
        } else if (edits.status == s("İADE") && edits.returnDate.isValid()) {
            note->insert(s("TIP"), s("I"));
            note->insert(s("DURUM"), s("İADE"));
            // Set before `postReturn`, which takes it as the due date; the typed return date only
            // decides whether there is a return.
            note->insert(s("IADETARIHI"), workDate);
            postReturn(db, book, actor, *note);
        }
        writeNote(db, book, actor.company, *note);
        commitNote(db, transaction, book, actor.company, loaded, std::move(lines));
        return SlipOutcome::ok();
    });
}

// Removes one stored part and puts the note back in the portfolio. With parts of 600 and 400 on a
// note of 1000, deleting the 400 leaves ALINAN 600 and KALAN 400.
SlipOutcome deleteNotePart(db::Database& db, const QString& company, LoadedNote& loaded, double partLine,
                           const NoteBook& book) {
    loaded.ownSaveStood = false;
    return guarded(db, [&]() -> SlipOutcome {
        db::Transaction transaction(db);
        std::optional<QVariantMap> note = lockedNote(db, book, company, loaded.note.row);
        if (!note)
            return SlipOutcome::refused(s("Fiş Kaydı Bulunamadı !"), s("Edit2"));
        if (!settleNote(book, *note, loaded))
            return SlipOutcome::staleWindow();
        QVariantList params = partsOfValues(book, company, *note);
        params << partLine;
        db.exec(s("DELETE FROM ") + book.partTable + s(" WHERE ") + partsOf() + s(" AND SIRA = ?"), params);
        // Summed again from the table after the delete, in the same transaction, so ALINAN matches
        // the rows that remain.
        const double collected = cents(collectedOf(db, book, company, *note));
        note->insert(s("ALINAN"), collected);
        note->insert(s("KALAN"), cents(note->value(s("TUTAR")).toDouble() - collected));
        note->insert(s("TIP"), s("B"));
        note->insert(s("DURUM"), s("PORTFÖYDE"));
        note->insert(s("TAHSILTARIHI"), QVariant(QMetaType::fromType<QDate>()));
        note->insert(s("IADETARIHI"), QVariant(QMetaType::fromType<QDate>()));
        writeNote(db, book, company, *note);
        std::map<int, double> lines = loaded.storedLines;
        // Without this, a delete found standing later would leave the line in `storedLines`, and
        // the next save would look for a row that is gone and be refused.
        std::erase_if(lines, [&](const auto& entry) { return entry.second == partLine; });
        commitNote(db, transaction, book, company, loaded, std::move(lines));
        return SlipOutcome::ok();
    });
}

}  // namespace zitra::cheques
