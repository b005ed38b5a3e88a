#include "documents/family/reservations.h"

#include <QCryptographicHash>
#include <map>

#include "db/numbering.h"
#include "db/transaction.h"

namespace zitra::documents {

namespace {

QString number(double value) {
    return QString::number(value, 'f', 0);
}

// A never-saved header without lines, as the delete statement finds it.
QString orphanDelete(const DocumentTables& tables) {
    return QStringLiteral(
               "DELETE FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND %3 AND NOT EXISTS "
               "(SELECT 1 FROM %2 d WHERE d.SIRKOD = ? AND d.FISTUR = ? AND d.FISNO = ?)")
        .arg(db::quoteIdentifier(tables.header), db::quoteIdentifier(tables.lines),
             QLatin1String(kNeverSavedCondition));
}

int deleteIfNeverSaved(db::Database& db, const DocumentTables& tables, const DocumentKey& key) {
    return db.execAffected(orphanDelete(tables),
                           {key.company, key.type, key.number, key.company, key.type, key.number});
}

}  // namespace

DocumentReservations& DocumentReservations::of(db::Database& db) {
    static std::map<QString, DocumentReservations> books;
    return books[db.connectionName()];
}

QString DocumentReservations::keyText(const DocumentKey& key) {
    return key.company + u'/' + number(key.type) + u'/' + number(key.number);
}

QString DocumentReservations::lockName(const QString& database, const DocumentKey& key) {
    const QString plain = QStringLiteral("zitra.doc.") + database.toLower() + u'/' + keyText(key);
    if (plain.size() <= 64)
        return plain;
    // The server takes names of at most 64 characters.
    return QStringLiteral("zitra.doc.") +
           QString::fromLatin1(QCryptographicHash::hash(plain.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool DocumentReservations::takeLock(db::Database& db, const DocumentKey& key) {
    return db.scalar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {lockName(db.databaseName(), key)}).toInt() ==
           1;
}

void DocumentReservations::dropLock(db::Database& db, const DocumentKey& key) {
    db.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lockName(db.databaseName(), key)});
}

double DocumentReservations::reserve(db::Database& db, const DocumentTables& tables, DocRow& header,
                                     int owner) {
    const db::NumberSeries series{
        tables.header, "FISNO", {{"SIRKOD", header.text("SIRKOD")}, {"FISTUR", header.num("FISTUR")}}};
    DocumentKey key = keyOf(header);
    bool locked = false;
    const auto insertAt = [&](double candidate) {
        key.number = candidate;
        header.set("FISNO", candidate);
        // The lock comes first: a number another program still holds (its row deleted but not yet released)
        // counts as taken.
        locked = takeLock(db, key);
        if (!locked)
            throw db::DbError(QStringLiteral("Belge numarası başka bir programda açık."),
                              QStringLiteral("1062"));
        try {
            insertRow(db, tables.header, header);
        } catch (...) {
            dropLock(db, key);
            locked = false;
            throw;
        }
    };
    db::Transaction transaction(db);
    db::insertAtOrNext(db, series, header.num("FISNO"), insertAt);
    try {
        transaction.commit();
    } catch (...) {
        if (locked)
            dropLock(db, key);
        throw;
    }
    const QString text = keyText(key);
    marks_.insert(text, {owner, true});
    keys_.insert(text, key);
    return key.number;
}

bool DocumentReservations::holdsLock(db::Database& db, const DocumentKey& key) {
    const QVariant ours = db.scalar(QStringLiteral("SELECT IS_USED_LOCK(?) = CONNECTION_ID()"),
                                    {lockName(db.databaseName(), key)});
    if (ours.isNull())
        return takeLock(db, key);
    return ours.toInt() == 1;
}

void DocumentReservations::forget(const DocumentKey& key, int owner) {
    const QString text = keyText(key);
    for (auto it = marks_.begin(); it != marks_.end();) {
        if (it.key() == text && it->owner == owner) {
            it = marks_.erase(it);
        } else {
            ++it;
        }
    }
    if (!marks_.contains(text))
        keys_.remove(text);
}

void DocumentReservations::noteOpened(const DocumentKey& key, int owner) {
    const QString text = keyText(key);
    marks_.insert(text, {owner, false});
    keys_.insert(text, key);
}

bool DocumentReservations::ownsRow(const DocumentKey& key, int owner) const {
    const auto range = marks_.equal_range(keyText(key));
    for (auto it = range.first; it != range.second; ++it)
        if (it->owner == owner)
            return true;
    return false;
}

bool DocumentReservations::insertedBy(const DocumentKey& key, int owner) const {
    const auto range = marks_.equal_range(keyText(key));
    for (auto it = range.first; it != range.second; ++it)
        if (it->owner == owner && it->inserted)
            return true;
    return false;
}

bool DocumentReservations::release(db::Database& db, const DocumentTables& tables, int owner) {
    bool deleted = false;
    for (auto it = marks_.begin(); it != marks_.end();) {
        if (it->owner != owner) {
            ++it;
            continue;
        }
        const QString text = it.key();
        const bool inserted = it->inserted;
        it = marks_.erase(it);
        const DocumentKey key = keys_.value(text);
        if (inserted) {
            deleted = deleteIfNeverSaved(db, tables, key) > 0 || deleted;
            dropLock(db, key);
        }
        if (!marks_.contains(text))
            keys_.remove(text);
    }
    return deleted;
}

int DocumentReservations::removeOrphans(db::Database& db, const DocumentTables& tables,
                                        const QString& company, double type) {
    const auto candidates = db.rows(
        QStringLiteral(
            "SELECT FISNO FROM %1 h WHERE SIRKOD = ? AND FISTUR = ? AND %3 AND NOT EXISTS "
            "(SELECT 1 FROM %2 d WHERE d.SIRKOD = h.SIRKOD AND d.FISTUR = h.FISTUR AND d.FISNO = h.FISNO)")
            .arg(db::quoteIdentifier(tables.header), db::quoteIdentifier(tables.lines),
                 QLatin1String(kNeverSavedCondition)),
        {company, type});
    int removed = 0;
    for (const QVariantMap& row : candidates) {
        const DocumentKey key{company, type, row.value("FISNO").toDouble()};
        // This connection's own locks would be granted again: the book says which rows are ours.
        if (marks_.contains(keyText(key)))
            continue;
        if (!takeLock(db, key))
            continue;  // a live program holds it
        try {
            removed += deleteIfNeverSaved(db, tables, key);
        } catch (...) {
            dropLock(db, key);
            throw;
        }
        dropLock(db, key);
    }
    return removed;
}

}  // namespace zitra::documents
