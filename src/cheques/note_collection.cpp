#include "cheques/note_collection.h"

#include "db/column_widths.h"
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

constexpr double kCustomerNote = 29;

double cents(double value) {
    return money::roundHalfAwayFromZero(value, 2);
}

std::optional<QVariantMap> lockedNote(db::Database& db, const QString& company, const QVariantMap& note) {
    auto rows =
        db.rows(s("SELECT * FROM senetdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ? "
                  "FOR UPDATE"),
                {company, kCustomerNote, note.value(s("FISNO")), note.value(s("SIRA"))});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// The note's own parts: its number, slip and receipt number together.
QString partsOf() {
    return s("SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND MAKBUZNO = ? AND SENETNO = ?");
}
QVariantList partsOfValues(const QString& company, const QVariantMap& note) {
    return {company, kCustomerNote, note.value(s("FISNO")), note.value(s("MAKBUZNO")),
            note.value(s("SENETNO"))};
}

double collectedOf(db::Database& db, const QString& company, const QVariantMap& note) {
    return db
        .scalar(s("SELECT COALESCE(SUM(TUTAR), 0) FROM musterisenetdetayhareketleri WHERE ") + partsOf(),
                partsOfValues(company, note))
        .toDouble();
}

void insertPart(db::Database& db, const receipt_slip::SlipActor& actor, const QVariantMap& note, double line,
                const NotePart& part) {
    const auto v = [&note](const char* column) { return note.value(s(column)); };
    db.exec(
        s("INSERT INTO musterisenetdetayhareketleri (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, FISTAR, "
          "FIRKOD, FIRADI, TUTAR, FIRMAGRUPKODU, FIRMAOZELKODU, SATICIKODU, `USER`, VADETARIHI, "
          "TAHSILTARIHI, "
          "HESAPTURU, DOVIZTURU, FIRMAALTGRUPKODU, MERKEZHESAP, FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2, "
          "KASAKODU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {actor.company,
         kCustomerNote,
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
         db::fitToColumn(db, s("musterisenetdetayhareketleri"), s("USER"), actor.userCode),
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

// The debit a returned note puts back on its customer, found by the note's number among the customer notes'
// returns: an own note's return of the same number is another row.
ledger::LedgerKey returnKey(const QString& company, const QVariantMap& note) {
    ledger::LedgerKey key;
    key.locate = ledger::Locate::Document;
    key.company = company;
    key.account = note.value(s("FIRKOD")).toDouble();
    key.documentNumber = note.value(s("SENETNO")).toString();
    key.movementType = s("46");
    key.sourceType = kCustomerNote;
    return key;
}

void postReturn(db::Database& db, const receipt_slip::SlipActor& actor, const QVariantMap& note) {
    const auto v = [&note](const char* column) { return note.value(s(column)); };
    ledger::Posting posting;
    posting.key = returnKey(actor.company, note);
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

QVariant dateOrNull(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

void writeNote(db::Database& db, const QString& company, const QVariantMap& note) {
    db.exec(
        s("UPDATE senetdetay SET FIRADI = ?, ALINAN = ?, KALAN = ?, TIP = ?, DURUM = ?, TAHSILTARIHI = ?, "
          "IADETARIHI = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
        {db::fitToColumn(db, s("senetdetay"), s("FIRADI"), note.value(s("FIRADI")).toString()),
         note.value(s("ALINAN")), note.value(s("KALAN")), note.value(s("TIP")),
         db::fitToColumn(db, s("senetdetay"), s("DURUM"), note.value(s("DURUM")).toString()),
         note.value(s("TAHSILTARIHI")), note.value(s("IADETARIHI")), company, kCustomerNote,
         note.value(s("FISNO")), note.value(s("SIRA"))});
}

template <class Step>
SlipOutcome guarded(db::Database& db, Step&& step) {
    try {
        return db::retryOnConflict(db, std::forward<Step>(step));
    } catch (const db::DbError& error) {
        return SlipOutcome::failed(QString::fromStdString(error.what()));
    }
}

}  // namespace

std::vector<QVariantMap> customerNotesNumbered(db::Database& db, const QString& company,
                                               const QString& number) {
    return db.rows(
        s("SELECT * FROM senetdetay WHERE SIRKOD = ? AND FISTUR = ? AND SENETNO = ? ORDER BY FISNO, SIRA"),
        {company, kCustomerNote, number});
}

std::optional<QVariantMap> customerNote(db::Database& db, const QString& company, const QVariantMap& note) {
    auto rows =
        db.rows(s("SELECT * FROM senetdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
                {company, kCustomerNote, note.value(s("FISNO")), note.value(s("SIRA"))});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<QVariantMap> storedParts(db::Database& db, const QString& company, const QVariantMap& note) {
    return db.rows(s("SELECT * FROM musterisenetdetayhareketleri WHERE ") + partsOf() + s(" ORDER BY SIRA"),
                   partsOfValues(company, note));
}

QString partRefusal(const QVariantMap& note, double collected, const NotePart& part, QString& field) {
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

SlipOutcome saveNoteCollection(db::Database& db, const receipt_slip::SlipActor& actor, const QDate& workDate,
                               const QVariantMap& loaded, const std::vector<NotePart>& parts,
                               const NoteEdits& edits) {
    return guarded(db, [&]() -> SlipOutcome {
        db::Transaction transaction(db);
        std::optional<QVariantMap> note = lockedNote(db, actor.company, loaded);
        if (!note)
            return SlipOutcome::refused(s("Fiş Kaydı Bulunamadı !"), s("Edit2"));
        // Parts another window stored meanwhile count here, and the next part number is the stored highest of
        // the note number's parts: the note's lock keeps two collections of it one after the other.
        double collected = collectedOf(db, actor.company, *note);
        double line =
            db.scalar(s("SELECT COALESCE(MAX(SIRA), 0) FROM musterisenetdetayhareketleri WHERE SIRKOD = ? "
                        "AND SENETNO = ?"),
                      {actor.company, note->value(s("SENETNO"))})
                .toDouble();
        for (const NotePart& part : parts) {
            if (part.amount <= 0)
                continue;
            QString field;
            const QString refusal = partRefusal(*note, collected, part, field);
            if (!refusal.isEmpty())
                return SlipOutcome::refused(refusal, field);
            insertPart(db, actor, *note, ++line, part);
            collected = cents(collected + part.amount);
        }
        const double amount = note->value(s("TUTAR")).toDouble();
        note->insert(s("FIRADI"), edits.customerName);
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
        if (cents(amount - collected) <= 0)
            collectedWhole();
        if (edits.status == s("İADE İSLEMİ İPTAL")) {
            ledger::removeLedgerRows(db, returnKey(actor.company, *note));
            collectedWhole();
        } else if (edits.status == s("İADE") && edits.returnDate.isValid()) {
            note->insert(s("TIP"), s("I"));
            note->insert(s("DURUM"), s("İADE"));
            note->insert(s("IADETARIHI"), workDate);
            postReturn(db, actor, *note);
        }
        writeNote(db, actor.company, *note);
        transaction.commit();
        return SlipOutcome::ok();
    });
}

SlipOutcome deleteNotePart(db::Database& db, const QString& company, const QVariantMap& loaded,
                           double partLine) {
    return guarded(db, [&]() -> SlipOutcome {
        db::Transaction transaction(db);
        std::optional<QVariantMap> note = lockedNote(db, company, loaded);
        if (!note)
            return SlipOutcome::refused(s("Fiş Kaydı Bulunamadı !"), s("Edit2"));
        QVariantList params = partsOfValues(company, *note);
        params << partLine;
        db.exec(s("DELETE FROM musterisenetdetayhareketleri WHERE ") + partsOf() + s(" AND SIRA = ?"),
                params);
        const double collected = cents(collectedOf(db, company, *note));
        note->insert(s("ALINAN"), collected);
        note->insert(s("KALAN"), cents(note->value(s("TUTAR")).toDouble() - collected));
        note->insert(s("TIP"), s("B"));
        note->insert(s("DURUM"), s("PORTFÖYDE"));
        note->insert(s("TAHSILTARIHI"), QVariant(QMetaType::fromType<QDate>()));
        note->insert(s("IADETARIHI"), QVariant(QMetaType::fromType<QDate>()));
        writeNote(db, company, *note);
        transaction.commit();
        return SlipOutcome::ok();
    });
}

}  // namespace zitra::cheques
