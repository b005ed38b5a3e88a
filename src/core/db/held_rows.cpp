#include "db/held_rows.h"

#include <QCryptographicHash>
#include <algorithm>
#include <map>

#include "db/cluster_locks.h"
#include "db/db_error.h"
#include "db/numbering.h"
#include "db/transaction.h"

namespace zitra::db {

namespace {

QString number(double value) {
    return QString::number(value, 'f', 0);
}

// The key's condition over a table of `tables` ("SIRKOD = ? AND FISTUR = ? AND FISNO = ?", without the
// type where the tables have none, with the scope's columns after the type), each column after `prefix`, and
// its values.
QString keyCondition(const HeldTables& tables, const QString& prefix = {}) {
    QStringList parts{prefix + QStringLiteral("SIRKOD = ?")};
    if (!tables.typeColumn.isEmpty())
        parts << prefix + quoteIdentifier(tables.typeColumn) + QStringLiteral(" = ?");
    for (const auto& fixed : tables.scope)
        parts << prefix + quoteIdentifier(fixed.first) + QStringLiteral(" = ?");
    if (tables.keyColumns.isEmpty())
        parts << prefix + quoteIdentifier(tables.numberColumn) + QStringLiteral(" = ?");
    for (const QString& column : tables.keyColumns)
        parts << prefix + quoteIdentifier(column) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

// A numbered document's key carries its scope's values (HeldKey::values) for its lock; a document keyed by
// its own columns carries theirs there instead.
QVariantList keyValues(const HeldTables& tables, const HeldKey& key) {
    QVariantList values{key.company};
    if (!tables.typeColumn.isEmpty())
        values << key.type;
    for (const auto& fixed : tables.scope) values << fixed.second;
    if (tables.keyColumns.isEmpty())
        return values << key.number;
    return values + key.values;
}

QVariantList scopeValues(const std::vector<std::pair<QString, QVariant>>& scope) {
    QVariantList values;
    for (const auto& fixed : scope) values << fixed.second;
    return values;
}

// Deletes the header of the key while no save has written it and it has no lines; a collision with another
// program's write to the row (on a cluster, a write replicated from another node) runs it again.
int deleteIfNeverSaved(Database& db, const HeldTables& tables, const HeldKey& key) {
    return retryOnConflict(db, [&] {
        return db.execAffected(
            QStringLiteral("DELETE FROM %1 WHERE %4 AND %3 AND NOT EXISTS (SELECT 1 FROM %2 d WHERE %5)")
                .arg(quoteIdentifier(tables.header), quoteIdentifier(tables.lines), tables.neverSaved,
                     keyCondition(tables), keyCondition(tables, QStringLiteral("d."))),
            keyValues(tables, key) + keyValues(tables, key));
    });
}

}  // namespace

HeldRows& HeldRows::of(Database& db) {
    static std::map<QString, HeldRows> books;
    return books[db.connectionName()];
}

QString HeldRows::keyText(const QString& table, const HeldKey& key) {
    QString text = table.toLower() + u'/' + key.company + u'/' + number(key.type) + u'/' + number(key.number);
    for (const QVariant& value : key.values) text += u'/' + value.toString();
    return text;
}

QString HeldRows::lockName(const QString& database, const QString& table, const HeldKey& key) {
    const QString plain = QStringLiteral("zitra.doc.") + database.toLower() + u'/' + keyText(table, key);
    if (plain.size() <= 64)
        return plain;
    // The server takes names of at most 64 characters.
    return QStringLiteral("zitra.doc.") +
           QString::fromLatin1(QCryptographicHash::hash(plain.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool HeldRows::takeLock(Database& db, const QString& table, const HeldKey& key) {
    return db.scalar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {lockName(db.databaseName(), table, key)})
               .toInt() == 1;
}

void HeldRows::dropLock(Database& db, const QString& table, const HeldKey& key) {
    db.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lockName(db.databaseName(), table, key)});
}

double HeldRows::reserve(Database& db, const QString& table, const QString& company, double type,
                         double wanted, int owner, const std::function<void(double)>& insertRow,
                         const QString& typeColumn, const QString& numberColumn,
                         const std::vector<std::pair<QString, QVariant>>& scope) {
    NumberSeries series{table, numberColumn, {{"SIRKOD", company}}};
    if (!typeColumn.isEmpty())
        series.scope.emplace_back(typeColumn, type);
    series.scope.insert(series.scope.end(), scope.begin(), scope.end());
    // Rows of tables without a type are held under type 0, as their key reads back from the row.
    HeldKey key{company, typeColumn.isEmpty() ? 0.0 : type, 0, scopeValues(scope)};
    bool locked = false;
    const auto insertAt = [&](double candidate) {
        key.number = candidate;
        // The lock comes first: a number another program still holds counts as taken.
        locked = takeLock(db, table, key);
        if (!locked)
            throw DbError(QStringLiteral("Belge numarası başka bir programda açık."), QStringLiteral("1062"));
        try {
            insertRow(candidate);
        } catch (...) {
            dropLock(db, table, key);
            locked = false;
            throw;
        }
    };
    // On a cluster two nodes may write the same number at once: the one whose write set loses its
    // certification is told so at the commit, and the reservation runs again on a fresh number. The number
    // lost at the commit is another node's now, though this node may not have applied that write yet: read
    // again, the highest stored number would give it once more, so the next run starts after it. A collision
    // before the commit took no number from anyone: the next run tries the same one.
    bool lostAtCommit = false;
    // The reservation writes one row before anything is typed, and a node that lags behind the others may
    // lose several numbers in a row: it runs twice as many times as a save before the window is told.
    const auto reserveOnce = [&] {
        Transaction transaction(db);
        if (lostAtCommit)
            wanted = std::max(wanted, key.number + 1);
        lostAtCommit = false;
        insertAtOrNext(db, series, wanted, insertAt);
        try {
            transaction.commit();
        } catch (const DbError& error) {
            lostAtCommit = error.isConflict();
            if (locked)
                dropLock(db, table, key);
            throw;
        } catch (...) {
            if (locked)
                dropLock(db, table, key);
            throw;
        }
    };
    retryOnConflict(db, reserveOnce, 2 * kConflictAttempts);
    const QString text = keyText(table, key);
    marks_.insert(text, {owner, true});
    held_.insert(text, {table, key});
    return key.number;
}

bool HeldRows::holdsLock(Database& db, const QString& table, const HeldKey& key) {
    const QVariant ours = db.scalar(QStringLiteral("SELECT IS_USED_LOCK(?) = CONNECTION_ID()"),
                                    {lockName(db.databaseName(), table, key)});
    if (ours.isNull())
        return takeLock(db, table, key);
    return ours.toInt() == 1;
}

HeldRows::Claim HeldRows::claim(Database& db, const QString& table, const HeldKey& key, int owner) {
    const QString text = keyText(table, key);
    const auto range = marks_.equal_range(text);
    for (auto it = range.first; it != range.second; ++it)
        if (it->owner != owner)
            return Claim::OtherWindow;
    if (!holdsLock(db, table, key))
        return Claim::OtherProgram;
    if (!insertedBy(table, key, owner))
        marks_.insert(text, {owner, true});
    held_.insert(text, {table, key});
    return Claim::Claimed;
}

void HeldRows::drop(Database& db, const QString& table, const HeldKey& key, int owner) {
    const QString text = keyText(table, key);
    bool held = false;
    for (auto it = marks_.begin(); it != marks_.end();) {
        if (it.key() == text && it->owner == owner) {
            held = held || it->inserted;
            it = marks_.erase(it);
        } else {
            ++it;
        }
    }
    if (marks_.contains(text))
        return;
    held_.remove(text);
    if (held)
        dropLock(db, table, key);
}

void HeldRows::forget(const QString& table, const HeldKey& key, int owner) {
    const QString text = keyText(table, key);
    for (auto it = marks_.begin(); it != marks_.end();) {
        if (it.key() == text && it->owner == owner) {
            it = marks_.erase(it);
        } else {
            ++it;
        }
    }
    if (!marks_.contains(text))
        held_.remove(text);
}

void HeldRows::noteSaved(const QString& table, const HeldKey& key, int owner) {
    auto range = marks_.equal_range(keyText(table, key));
    for (auto it = range.first; it != range.second; ++it)
        if (it->owner == owner)
            it->saved = true;
}

void HeldRows::noteOpened(const QString& table, const HeldKey& key, int owner) {
    const QString text = keyText(table, key);
    marks_.insert(text, {owner, false});
    held_.insert(text, {table, key});
}

bool HeldRows::ownsRow(const QString& table, const HeldKey& key, int owner) const {
    const auto range = marks_.equal_range(keyText(table, key));
    for (auto it = range.first; it != range.second; ++it)
        if (it->owner == owner)
            return true;
    return false;
}

bool HeldRows::insertedBy(const QString& table, const HeldKey& key, int owner) const {
    const auto range = marks_.equal_range(keyText(table, key));
    for (auto it = range.first; it != range.second; ++it)
        if (it->owner == owner && it->inserted)
            return true;
    return false;
}

bool HeldRows::release(Database& db, const HeldTables& tables, int owner) {
    bool deleted = false;
    for (auto it = marks_.begin(); it != marks_.end();) {
        if (it->owner != owner) {
            ++it;
            continue;
        }
        const QString text = it.key();
        const bool inserted = it->inserted;
        const bool saved = it->saved;
        it = marks_.erase(it);
        const Held held = held_.value(text);
        if (inserted) {
            if (!saved && held.table.compare(tables.header, Qt::CaseInsensitive) == 0)
                deleted = deleteIfNeverSaved(db, tables, held.key) > 0 || deleted;
            dropLock(db, held.table, held.key);
        }
        if (!marks_.contains(text))
            held_.remove(text);
    }
    return deleted;
}

int HeldRows::removeOrphans(Database& db, const HeldTables& tables, const QString& company, double type) {
    const bool typed = !tables.typeColumn.isEmpty();
    QStringList within, matched;
    QVariantList params{company};
    if (typed) {
        const QString typeName = quoteIdentifier(tables.typeColumn);
        within << QStringLiteral(" AND %1 = ?").arg(typeName);
        matched << QStringLiteral(" AND d.%1 = h.%1").arg(typeName);
        params << type;
    }
    for (const auto& fixed : tables.scope) {
        const QString name = quoteIdentifier(fixed.first);
        within << QStringLiteral(" AND h.%1 = ?").arg(name);
        matched << QStringLiteral(" AND d.%1 = h.%1").arg(name);
        params << fixed.second;
    }
    const QString number = quoteIdentifier(tables.numberColumn);
    const auto candidates =
        db.rows(QStringLiteral("SELECT %6 AS NUMBERED FROM %1 h WHERE SIRKOD = ?%4 AND %3 AND NOT EXISTS "
                               "(SELECT 1 FROM %2 d WHERE d.SIRKOD = h.SIRKOD%5 AND d.%6 = h.%6)")
                    .arg(quoteIdentifier(tables.header), quoteIdentifier(tables.lines), tables.neverSaved,
                         within.join(QString()), matched.join(QString()), number),
                params);
    // The rows whose lock this connection took: no live program of this node holds them.
    std::vector<HeldKey> taken;
    for (const QVariantMap& row : candidates) {
        const HeldKey key{company, typed ? type : 0.0, row.value(QStringLiteral("NUMBERED")).toDouble(),
                          scopeValues(tables.scope)};
        // This connection's own locks would be granted again: the book says which rows are ours.
        if (marks_.contains(keyText(tables.header, key)))
            continue;
        if (takeLock(db, tables.header, key))
            taken.push_back(key);  // else a live program holds it
    }
    const auto dropTaken = [&] {
        for (const HeldKey& key : taken) dropLock(db, tables.header, key);
    };
    int removed = 0;
    try {
        // On a cluster the holder may be a program on another node, its lock there: only a row whose lock
        // is free on every node is a dead program's, and none goes while a node cannot be asked.
        QStringList names;
        for (const HeldKey& key : taken) names << lockName(db.databaseName(), tables.header, key);
        const std::optional<std::vector<bool>> free = freeOnOtherNodes(db, names);
        if (free)
            for (std::size_t i = 0; i < taken.size(); ++i)
                if ((*free)[i])
                    removed += deleteIfNeverSaved(db, tables, taken[i]);
    } catch (...) {
        dropTaken();
        throw;
    }
    dropTaken();
    return removed;
}

bool replicatesToOtherNodes(Database& db) {
    static std::map<QString, bool> answers;
    const auto known = answers.find(db.connectionName());
    if (known != answers.end())
        return known->second;
    const bool replicated =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.GLOBAL_VARIABLES WHERE "
                                 "VARIABLE_NAME = 'WSREP_ON' AND VARIABLE_VALUE = 'ON'"))
            .toInt() > 0;
    answers.emplace(db.connectionName(), replicated);
    return replicated;
}

}  // namespace zitra::db
