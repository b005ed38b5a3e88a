/*
 * Checks, stores and deletes account movement slips together with the ledger rows they post. A
 * save passes the guards first, then runs a transaction that locks the stored slip, compares its
 * change counter, removes ledger rows that no longer apply, posts the current ones and writes the
 * slip row. A delete takes the same lock and makes the same comparison before it removes anything.
 * Ledger rows are found again by account, slip number and movement type, so these have to be
 * formed the same way when posting and when removing.
 */
#include "account-slips/movement_slip.h"

#include "db/change_counter.h"
#include "db/header_reservation.h"
#include "db/transaction.h"
#include "ledger/ledger_service.h"
#include "text/source_text.h"

namespace zitra::account_slips {

namespace {

using text::s;

// A missing column, an empty value and text that is no number all read as 0, which the code below
// takes as "not filled in".
double number(const QVariantMap& slip, const char* column) {
    return slip.value(s(column)).toDouble();
}

// The columns a save may write; a value in the slip under another name is not stored. The change
// counter has to be among them, or a later save could not notice that the row had changed.
const QStringList& slipColumns() {
    static const QStringList columns =
        QString::fromLatin1(
            "SIRKOD KODU MAKBUZNO ISLEMTURU TARIH KASAKODU FIRKOD FIRKODTEMP FIRMAADI HESAPTURU FIRMAGRUP "
            "FIRMAALTGRUP FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 DOVIZTURU TUTAR BFIRKOD BFIRKODTEMP BFIRMAADI "
            "BHESAPTURU BFIRMAGRUP BFIRMAALTGRUP BFIRMAALTGRUPKODU1 BFIRMAALTGRUPKODU2 BDOVIZTURU BTUTAR "
            "USER "
            "SATICIKODU ACIKLAMA KDOVIZTURU KTUTAR SURUM")
            .split(u' ');
    return columns;
}

ledger::LedgerKey keyOf(const QString& company, const QVariantMap& slip, const MovementPosting& posting) {
    ledger::LedgerKey key;
    key.locate = ledger::Locate::Document;
    key.company = company;
    key.account = number(slip, posting.second ? "BFIRKOD" : "FIRKOD");
    // The cast to a whole number keeps every digit: QString::number on the double 1234567 would
    // give "1.23457e+06", and the ledger row would not be found under its slip number.
    key.documentNumber = QString::number(static_cast<qlonglong>(number(slip, "KODU")));
    key.movementType = posting.type;
    return key;
}

// Company and locate mode are left out because both keys come from keyOf with the same company.
bool sameKey(const ledger::LedgerKey& a, const ledger::LedgerKey& b) {
    return a.account == b.account && a.documentNumber == b.documentNumber && a.movementType == b.movementType;
}

ledger::Posting postingOf(const MovementActor& actor, const QVariantMap& slip,
                          const MovementPosting& posting) {
    // The second account's columns are the first's with a "B" in front, so TUTAR is read from
    // BTUTAR. Date, description and document number belong to the whole slip and are read without
    // the prefix.
    const QString prefix = posting.second ? s("B") : QString();
    const auto at = [&](const char* column) { return slip.value(prefix + s(column)); };
    ledger::Posting row;
    row.key = keyOf(actor.company, slip, posting);
    row.side = posting.debit ? ledger::Side::Debit : ledger::Side::Credit;
    // The amount as entered in the account's own currency, in both the local and the currency columns.
    row.amount = at("TUTAR").toDouble();
    row.currencyAmount = row.amount;
    row.columns = {
        {s("FIRMAADI"), at("FIRMAADI").toString()},
        {s("TARIH"), slip.value(s("TARIH"))},
        {s("DOVIZTURU"), at("DOVIZTURU").toString()},
        {s("HESAPTURU"), at("HESAPTURU")},
        {s("FIRMAGRUP"), at("FIRMAGRUP")},
        {s("FIRMAALTGRUP"), at("FIRMAALTGRUP")},
        {s("FIRMAALTGRUPKODU1"), at("FIRMAALTGRUPKODU1")},
        {s("FIRMAALTGRUPKODU2"), at("FIRMAALTGRUPKODU2")},
        {s("USER"), actor.userCode},
        {s("SATICIKODU"), actor.userCode.toDouble()},
        {s("ACIKLAMA"), slip.value(s("ACIKLAMA")).toString() +
                            (posting.second ? s("  Belge No:=") : s(" Belge No:=")) +
                            slip.value(s("MAKBUZNO")).toString()},
    };
    // Only the first account's row gets a due date, equal to the slip's date.
    if (!posting.second)
        row.columns.insert(s("VADETARIHI"), slip.value(s("TARIH")));
    return row;
}

// The ledger keys a stored slip posted, from what it was stored with.
std::vector<ledger::LedgerKey> storedKeys(const QString& company, const QVariantMap& stored) {
    std::vector<ledger::LedgerKey> keys;
    for (const MovementPosting& posting : movementPostings(number(stored, "ISLEMTURU"))) {
        // Works on a copy, as the account may be replaced for this one key. With FIRKOD 120 and
        // FIRKODTEMP 115 the key names 115; with FIRKODTEMP 0 it stays at 120.
        QVariantMap posted = stored;
        // The account the row was last posted under.
        const char* temp = posting.second ? "BFIRKODTEMP" : "FIRKODTEMP";
        if (number(stored, temp) != 0)
            posted.insert(s(posting.second ? "BFIRKOD" : "FIRKOD"), number(stored, temp));
        keys.push_back(keyOf(company, posted, posting));
    }
    return keys;
}

// Returns the first guard that fails, or nothing when the slip may be saved. For a wire FIRKOD is
// the bank and BFIRKOD the customer, hence the different wording for the same column.
std::optional<MovementOutcome> refusal(const QVariantMap& slip) {
    const double type = number(slip, "ISLEMTURU");
    const bool wire = isWire(type);
    const auto empty = [&](const char* column) { return number(slip, column) == 0; };
    if (type == 0)
        return MovementOutcome::refused(s("İşlem Türü Seçmelisiniz"), s("ISLEMTURU"));
    if (empty("FIRKOD"))
        return MovementOutcome::refused(wire ? s("Banka Seçmelisiniz") : s("Cari Hesap Seçmelisiniz"),
                                        s("FIRKOD"));
    if (empty("TUTAR"))
        return MovementOutcome::refused(
            wire ? s("Banka İşlem Tutarı Girmelisiniz ") : s("Cari İşlem Tutarı Girmelisiniz "), s("TUTAR"));
    if (!slip.value(s("TARIH")).toDate().isValid())
        return MovementOutcome::refused(s("İşlem Tarihi"), s("TARIH"));
    if (wire && empty("BFIRKOD"))
        return MovementOutcome::refused(s("Cari Hesap Seçmelisiniz"), s("BFIRKOD"));
    if (wire && empty("BTUTAR"))
        return MovementOutcome::refused(s("Cari işlem Tutarını Girmelisiniz"), s("BTUTAR"));
    if (takesCash(type) && empty("KASAKODU"))
        return MovementOutcome::refused(s("Kasa  Seçmelisiniz"), s("KASAKODU"));
    if (takesCash(type) && slip.value(s("KDOVIZTURU")).toString().trimmed().isEmpty())
        return MovementOutcome::refused(s("Kasa Dövizi  Girmelisiniz "), s("KDOVIZTURU"));
    if (takesCash(type) && empty("KTUTAR"))
        return MovementOutcome::refused(s("Kasa İşlem Tutarı Girmelisiniz "), s("KTUTAR"));
    // Equal amounts in two currencies are refused: 100 USD against 100 EUR stops here, while 100
    // USD against 92 EUR, or 100 against 100 in one currency, passes.
    if (wire && number(slip, "TUTAR") == number(slip, "BTUTAR") &&
        slip.value(s("DOVIZTURU")).toString() != slip.value(s("BDOVIZTURU")).toString())
        return MovementOutcome::refused(
            s("Banka ve Carinin İşlem Tutarları Aynı Fakat Döviz Tipleri Farklı İşlem Yapamazsınız"),
            s("TUTAR"));
    // All three amounts are tested whatever the type; one that is not filled in counts as 0 and
    // passes.
    for (const char* amount : {"TUTAR", "BTUTAR", "KTUTAR"})
        if (number(slip, amount) < 0)
            return MovementOutcome::refused(s("Tutar Sıfırdan Küçük Olamaz"), s(amount));
    return std::nullopt;
}

// The row lock lasts until the surrounding transaction ends, so the caller must have opened one.
// That keeps the counter it compares valid until its own write.
std::optional<QVariantMap> lockedSlip(db::Database& db, const QString& company, double kodu) {
    const auto rows =
        db.rows(QStringLiteral("SELECT * FROM carihesapislem WHERE SIRKOD = ? AND KODU = ? FOR UPDATE"),
                {company, kodu});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Names no field, so the form shows the message without moving the focus.
MovementOutcome stale() {
    MovementOutcome outcome = MovementOutcome::refused(db::staleWindowMessage());
    outcome.title = db::staleWindowTitle();
    return outcome;
}

// One run of a save: the slip row and its ledger rows in one transaction; a refusal when the window is stale.
std::optional<MovementOutcome> writeMovementSlip(db::Database& db, const MovementActor& actor,
                                                 const QVariantMap& slip, QVariantMap& row) {
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    db::Transaction transaction(db);
    std::optional<QVariantMap> stored;
    // KODU 0 marks a slip that was never stored; any other number must still exist in the table.
    if (number(row, "KODU") != 0) {
        stored = lockedSlip(db, actor.company, number(row, "KODU"));
        // A slip this window loaded that another window deleted or saved since.
        if (!stored || !db::unchangedSince(stored->value(counter), slip.value(counter)))
            return stale();
    } else {
        // The highest number locked, so two new slips cannot take the same one.
        row.insert(s("KODU"),
                   db.scalar(QStringLiteral("SELECT COALESCE(MAX(KODU), 0) + 1 FROM carihesapislem "
                                            "WHERE SIRKOD = ? FOR UPDATE"),
                             {actor.company})
                       .toDouble());
    }
    // The keys contain KODU, so a new slip needs its number in the row before this point.
    std::vector<ledger::Posting> postings;
    for (const MovementPosting& posting : movementPostings(number(row, "ISLEMTURU"))) {
        postings.push_back(postingOf(actor, row, posting));
        // Records the account this save posts under, for the next save or delete to look for. The
        // old account is not lost by this, as the removal below reads it from the stored row.
        row.insert(s(posting.second ? "BFIRKODTEMP" : "FIRKODTEMP"),
                   number(row, posting.second ? "BFIRKOD" : "FIRKOD"));
    }
    // What the stored slip posted and the new one does not: another type or another account.
    if (stored) {
        std::vector<ledger::LedgerKey> leaving;
        for (const ledger::LedgerKey& key : storedKeys(actor.company, *stored)) {
            bool kept = false;
            for (const ledger::Posting& posting : postings) kept = kept || sameKey(key, posting.key);
            // A slip changed from type 22 to 23 on the same account has the stored key "22" and
            // the new key "23"; they differ, so the "22" row goes. Where only the amount changed
            // the keys match and the row is left to the posting below.
            if (!kept)
                leaving.push_back(key);
        }
        ledger::removeLedgerRows(db, leaving);
    }
    ledger::postLedgerRows(db, postings, actor.userName);
    row.insert(counter, stored ? db::nextChangeCounter(stored->value(counter)) : QVariant(0));
    QStringList written;
    // A listed column that the row lacks is skipped, so an update leaves its stored value as it
    // was.
    for (const QString& column : slipColumns())
        if (row.contains(column))
            written << column;
    if (stored) {
        QStringList sets;
        QVariantList values;
        // Company and number identify the row and are not set. Their values are bound last, after
        // those of the SET list, to match the order of the question marks.
        for (const QString& column : written) {
            if (column == QLatin1String("SIRKOD") || column == QLatin1String("KODU"))
                continue;
            sets << db::quoteIdentifier(column) + QStringLiteral(" = ?");
            values << row.value(column);
        }
        values << actor.company << row.value(s("KODU"));
        db.exec(QStringLiteral("UPDATE carihesapislem SET %1 WHERE SIRKOD = ? AND KODU = ?")
                    .arg(sets.join(QStringLiteral(", "))),
                values);
    } else {
        db::insertRow(db, s("carihesapislem"), written, row);
    }
    // Each refusal above returns before this line, so a refused run commits nothing.
    transaction.commit();
    return std::nullopt;
}

}  // namespace

// A wire posts two opposite rows: type 52 debits the first account as "54" and credits the second
// as "52", and type 53 credits the first as "55" and debits the second as "53". An unlisted type
// gives an empty list, and its slip is saved without ledger rows.
std::vector<MovementPosting> movementPostings(double type) {
    const int code = static_cast<int>(type);
    switch (code) {
        case 22:
        case 24:
        case 1:
            return {{false, QString::number(code), false}};
        case 23:
        case 25:
        case 2:
            return {{false, QString::number(code), true}};
        case 52:
            return {{false, s("54"), true}, {true, s("52"), false}};
        case 53:
            return {{false, s("55"), false}, {true, s("53"), true}};
        default:
            return {};
    }
}

// Written as a list of exceptions, so a type not named here counts as taking cash, and so does 0,
// when none is chosen yet.
bool takesCash(double type) {
    const int code = static_cast<int>(type);
    return code != 24 && code != 25 && code != 52 && code != 53 && code != 1 && code != 2;
}

bool isWire(double type) {
    return type == 52 || type == 53;
}

MovementOutcome saveMovementSlip(db::Database& db, const MovementActor& actor, QVariantMap& slip) {
    if (const auto refused = refusal(slip))
        return *refused;
    QVariantMap row = slip;
    row.insert(s("SIRKOD"), actor.company);
    row.insert(s("USER"), actor.userCode.toDouble());
    row.insert(s("SATICIKODU"), actor.userCode.toDouble());
    // Clears the second account when the type is no wire, so values left from an earlier choice of
    // a wire are not stored.
    if (!isWire(number(row, "ISLEMTURU")))
        for (const char* column : {"BFIRKOD", "BFIRKODTEMP", "BTUTAR"}) row.insert(s(column), 0.0);
    const QVariantMap checked = row;
    try {
        // A run the server rolled back for a collision starts again from the slip as checked.
        const std::optional<MovementOutcome> refused = db::retryOnConflict(db, [&] {
            // Without this reset a new slip that drew number 18 in a run rolled back would enter
            // the next run with KODU 18, be looked up as a stored slip and be refused as stale.
            row = checked;
            return writeMovementSlip(db, actor, slip, row);
        });
        if (refused)
            return *refused;
    } catch (const db::DbError& error) {
        return MovementOutcome::refused(error.message());
    }
    // The caller's slip changes only here, after the commit; a refusal or a database error leaves
    // it as it was passed in.
    slip = row;
    return MovementOutcome::ok();
}

MovementOutcome deleteMovementSlip(db::Database& db, const MovementActor& actor, const QVariantMap& slip) {
    if (number(slip, "KODU") == 0)
        return MovementOutcome::ok();  // nothing stored on screen
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    try {
        return db::retryOnConflict(db, [&] {
            db::Transaction transaction(db);
            const std::optional<QVariantMap> stored = lockedSlip(db, actor.company, number(slip, "KODU"));
            // A slip that is already gone counts as deleted, so the caller gets no message.
            if (!stored)
                return MovementOutcome::ok();
            if (!db::unchangedSince(stored->value(counter), slip.value(counter)))
                return stale();
            // The keys come from the locked row and not from the screen, where account or type may
            // have been edited since loading.
            ledger::removeLedgerRows(db, storedKeys(actor.company, *stored));
            db.exec(QStringLiteral("DELETE FROM carihesapislem WHERE SIRKOD = ? AND KODU = ?"),
                    {actor.company, number(slip, "KODU")});
            transaction.commit();
            return MovementOutcome::ok();
        });
    } catch (const db::DbError& error) {
        return MovementOutcome::refused(error.message());
    }
}

}  // namespace zitra::account_slips
