/*
 * Checks, completes and writes an account card, and deletes accounts that nothing uses. A save
 * passes through checkAccountCard and completedRecord, then one transaction locks the row,
 * compares change counters, and writes the account row, its addresses and the ledger copies. What
 * the user can put right comes back as a CardRefusal, while other database errors and stale
 * windows are thrown. Both the save and the delete take the lock before they decide anything, so
 * the decision still holds when they write.
 */
#include "accounts/account_save.h"

#include <cmath>

#include "accounts/account_ledger.h"
#include "db/change_counter.h"
#include "db/row_probe.h"
#include "db/transaction.h"

namespace zitra::accounts {

namespace {

// The type matters for zero: a numeric 0 is empty, since that is how an unchosen group is stored,
// but the text "0" counts as filled. Null and blank text are empty whatever the type.
bool isEmpty(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty() ||
           (value.typeId() != QMetaType::QString && value.toDouble() == 0);
}

bool hasGroup(const AccountRecord& record, const char* column) {
    return !isEmpty(record.value(QString::fromLatin1(column)));
}

// `focus` is the missing upper level the user is sent to, and `cleared` the lower level that was
// chosen without it.
CardRefusal groupRefusal(const char* message, const char* focus, const char* cleared) {
    return {QString::fromUtf8(message),
            QString::fromLatin1(focus),
            QStringLiteral("Parametre"),
            {QString::fromLatin1(cleared)}};
}

QVariant storedValue(const QString& column, const QVariant& value) {
    if (isNumberColumn(column))
        return value.isNull() || value.toString().isEmpty() ? QVariant(0.0) : QVariant(value.toDouble());
    if (isDateColumn(column))
        return value.toDate().isValid() ? QVariant(value.toDate()) : QVariant(QMetaType::fromType<QDate>());
    return value.isNull() ? QVariant(QString()) : QVariant(value.toString());
}

// The row carries the save's own mark as its change counter, so a save whose commit went unanswered can
// tell by reading it back whether its write landed.
void writeAccountRow(db::Database& db, const AccountRecord& record, bool update, qlonglong mark) {
    QStringList columns = cardColumns();
    QVariantList values;
    for (const QString& column : columns) values.append(storedValue(column, record.value(column)));
    // The counter is not a card column, so its name and its value are added here, each at the end
    // of its list; the two lists must stay the same length and order for the placeholders to
    // match.
    columns << QString::fromLatin1(db::kChangeCounterColumn);
    values << mark;
    if (update) {
        QStringList assignments;
        // SIRKOD and FIRKOD are assigned too, but with the very values the WHERE clause looks for,
        // so an update never moves a row to another key.
        for (const QString& column : columns)
            assignments << db::quoteIdentifier(column) + QStringLiteral(" = ?");
        // The key values go last because the placeholders of WHERE follow those of SET.
        values.append({record.value(QStringLiteral("SIRKOD")), record.value(QStringLiteral("FIRKOD"))});
        db.exec(QStringLiteral("UPDATE firma SET %1 WHERE SIRKOD = ? AND FIRKOD = ?")
                    .arg(assignments.join(QStringLiteral(", "))),
                values);
        return;
    }
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        names << db::quoteIdentifier(column);
        marks << QStringLiteral("?");
    }
    db.exec(QStringLiteral("INSERT INTO firma (%1) VALUES (%2)")
                .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

}  // namespace

QVariantMap accountKey(const QString& company, double code) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FIRKOD"), code}};
}

// MAX over no rows is null, which gives 1. Otherwise the fraction is dropped after adding: 120
// gives 121, and 12.5 gives 13. Nothing is reserved, so two cards can be offered the same code;
// saveAccountCard settles which of them gets it.
double proposedAccountCode(db::Database& db, const QString& company) {
    const QVariant highest =
        db.scalar(QStringLiteral("SELECT MAX(FIRKOD) FROM firma WHERE SIRKOD = ?"), {company});
    return highest.isNull() ? 1 : std::floor(highest.toDouble() + 1);
}

std::optional<AccountRecord> readAccount(db::Database& db, const QString& company, double code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT * FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"), {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

QString codeTakenMessage(const QString& codeText) {
    return codeText + QStringLiteral(" Cari Kodu Daha Önce Kullanılmıştır ");
}

QString accountInUseMessage() {
    return QStringLiteral(
        "Cari Kaydını Silmezsiniz Bağlı Hareketler Var  Silmek İçin Önce Hareketleri Silmelisiniz");
}

// Returns the first refusal only, so the order of the checks is the order in which the user meets
// the messages: code, type, name, then the groups. It reads nothing from the database; whether the
// code is taken is decided later, under the lock.
std::optional<CardRefusal> checkAccountCard(const AccountCardEntry& entry) {
    if (entry.codeText.trimmed().isEmpty())
        return CardRefusal{QStringLiteral("Ekranda Kayıtedilecek Bilgi Yok"), QStringLiteral("KODU"), {}, {}};
    if (entry.typeName.trimmed().isEmpty())
        return CardRefusal{QStringLiteral("Hesap Türü Boş Bırakılamaz"), QStringLiteral("HESAPTURU"), {}, {}};
    if (entry.record.value(QStringLiteral("FIRMAADI")).toString().trimmed().isEmpty())
        return CardRefusal{QStringLiteral("Firma Adı boş bırakılamaz"), QStringLiteral("FIRMAADI"), {}, {}};
    const AccountRecord& r = entry.record;
    const bool main = hasGroup(r, "FGRUP");
    const bool first = hasGroup(r, "FIRMAALTGRUP");
    const bool second = hasGroup(r, "FIRMAALTGRUP1");
    // A chosen level needs every level above it, and the deepest is tested first. With
    // FIRMAALTGRUP2 and FGRUP chosen but FIRMAALTGRUP empty, `main` passes, `first` fails, the
    // focus goes to FIRMAALTGRUP and FIRMAALTGRUP2 is the level to clear.
    if (hasGroup(r, "FIRMAALTGRUP2")) {
        if (!main)
            return groupRefusal("Ana Grup Alanı Boş Bırakılamaz", "FGRUP", "FIRMAALTGRUP2");
        if (!first)
            return groupRefusal("Grup 1 Alanı Boş Bırakılamaz", "FIRMAALTGRUP", "FIRMAALTGRUP2");
        if (!second)
            return groupRefusal("Grup 2 Alanı Boş Bırakılamaz", "FIRMAALTGRUP1", "FIRMAALTGRUP2");
    }
    if (second) {
        if (!main)
            return groupRefusal("Ana Grup Alanı Boş Bırakılamaz", "FGRUP", "FIRMAALTGRUP1");
        if (!first)
            return groupRefusal("Grup 1 Alanı Boş Bırakılamaz", "FIRMAALTGRUP", "FIRMAALTGRUP1");
    }
    if (first && !main)
        return groupRefusal("Ana Grup Alanı Boş Bırakılamaz", "FGRUP", "FIRMAALTGRUP");
    return std::nullopt;
}

// Works on a copy, so the card's entry stays as typed if the save fails. Currency and opening date
// are filled only where missing, while the type name, the attachments and the key always come from
// the entry and the scope, whatever the record held.
AccountRecord completedRecord(const AccountCardEntry& entry, const SaveScope& scope) {
    AccountRecord record = entry.record;
    if (record.value(QStringLiteral("DOVIZCINSI")).toString().isEmpty())
        record.insert(QStringLiteral("DOVIZCINSI"), scope.currency);
    if (!record.value(QStringLiteral("ACILISTARIHI")).toDate().isValid())
        record.insert(QStringLiteral("ACILISTARIHI"), scope.today);
    record.insert(QStringLiteral("HESAPTURADI"), entry.typeName);
    // Two attachments a.pdf and b.pdf are stored as "a.pdf/b.pdf".
    record.insert(QStringLiteral("DOSYALAR"), entry.attachments.join(QLatin1Char('/')));
    for (const char* choice :
         {"FGRUP", "FIRMAALTGRUP", "FIRMAALTGRUP1", "FIRMAALTGRUP2", "YERLESIM", "SATICIKODU"}) {
        const QString column = QString::fromLatin1(choice);
        if (isEmpty(record.value(column)))
            record.insert(column, 0.0);
    }
    record.insert(QStringLiteral("SIRKOD"), scope.company);
    record.insert(QStringLiteral("FIRKOD"), accountCodeNumber(entry.codeText));
    return record;
}

std::optional<CardRefusal> saveAccountCard(db::Database& db, const SaveScope& scope,
                                           AccountCardEntry& entry) {
    if (auto refusal = checkAccountCard(entry))
        return refusal;
    const AccountRecord record = completedRecord(entry, scope);
    const double code = record.value(QStringLiteral("FIRKOD")).toDouble();
    try {
        db::Transaction transaction(db);
        // A value means the row exists. Locking it before the comparison keeps another save from
        // changing the row between the check and the write.
        const auto counter =
            db::lockChangeCounter(db, QStringLiteral("firma"), accountKey(scope.company, code));
        const bool onFile = counter.has_value();
        // The card took this code for a new one, so going on would overwrite somebody else's
        // account.
        if (onFile && !entry.stored)
            return CardRefusal{codeTakenMessage(entry.codeText), QStringLiteral("KODU"), {}, {}};
        if (onFile)
            db::requireUnchangedSince(*counter,
                                      entry.record.value(QString::fromLatin1(db::kChangeCounterColumn)));
        // A mark given by the caller is kept, so the caller can look for that same mark in the row
        // afterwards; one drawn here is not handed back in the entry.
        const qlonglong mark = entry.mark != 0 ? entry.mark : db::saveMark();
        // The choice between UPDATE and INSERT follows what the lock found, not entry.stored.
        writeAccountRow(db, record, onFile, mark);
        // The addresses are saved from a copy that replaces the entry's own only after the commit,
        // so a failed save leaves the card's list untouched.
        std::vector<AddressRow> addresses = entry.addresses;
        saveAddresses(db, scope.company, code, addresses, mark);
        rewriteLedgerCopies(db, scope.company, record);
        transaction.commit();
        entry.addresses = std::move(addresses);
    } catch (const db::DbError& error) {
        // Two cards can both find a new code free, as there is no row yet to lock. The later
        // INSERT then breaks the unique key, and its user gets the same message as if the row had
        // been seen above.
        if (!error.isDuplicateKey())
            throw;
        return CardRefusal{codeTakenMessage(entry.codeText), QStringLiteral("KODU"), {}, {}};
    }
    return std::nullopt;
}

// Stops at the first hit. A table that gains a FIRKOD naming an account belongs in this list, or
// deleteAccount would leave its rows pointing at a code that can be given out again.
bool accountInUse(db::Database& db, const QString& company, double code) {
    if (hasLedgerRows(db, company, code))
        return true;
    // Weighbridge slips, crate lines and pallets name the sender or producer as well.
    for (const char* table :
         {"stkfis", "irsstkfis", "kredistkfis", "odemeplanidetay", "kantargiris", "kasagiriscikis"}) {
        if (db::anyRow(db, QStringLiteral("%1 WHERE SIRKOD = ? AND FIRKOD = ?").arg(QLatin1String(table)),
                       {company, code}))
            return true;
    }
    // Two probes, each by its own index, rather than one OR the server would answer by reading the table.
    return db::anyRow(db, QStringLiteral("kantargirispalet WHERE SIRKOD = ? AND FIRKOD = ?"),
                      {company, code}) ||
           db::anyRow(db, QStringLiteral("kantargirispalet WHERE SIRKOD = ? AND UFIRKOD = ?"),
                      {company, code});
}

std::optional<CardRefusal> deleteAccount(db::Database& db, const QString& company, double code,
                                         const QVariant& changeCounter) {
    db::Transaction transaction(db);
    // The account row is locked first, so a save of the same account from another card waits for the delete;
    // an account another card saved since this one read it is not deleted from under that work.
    db::lockUnchangedRow(db, QStringLiteral("firma"), accountKey(company, code), changeCounter);
    // Asked inside the transaction, after the lock; a refusal returns before either DELETE has
    // run.
    if (accountInUse(db, company, code))
        return CardRefusal{accountInUseMessage(), QStringLiteral("KODU"), {}, {}};
    db.exec(QStringLiteral("DELETE FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"), {company, code});
    // Removed under the same commit as the account, so a later account with this code does not
    // take over its addresses.
    deleteAddresses(db, company, code);
    transaction.commit();
    return std::nullopt;
}

}  // namespace zitra::accounts
