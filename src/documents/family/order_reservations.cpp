#include "documents/family/order_reservations.h"

#include <QCryptographicHash>

#include "db/cluster_locks.h"
#include "db/held_rows.h"

namespace zitra::documents {

namespace {

QString number(double value) {
    return QString::number(value, 'f', 0);
}

bool takeLock(db::Database& db, const QString& name) {
    return db.scalar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {name}).toInt() == 1;
}

void dropLock(db::Database& db, const QString& name) {
    db.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {name});
}

}  // namespace

QString OrderReservations::lockName(const QString& database, const QString& company, double type,
                                    double orderNumber) {
    // Apart from the header locks of the document editors, which are named by FISNO.
    const QString plain = QStringLiteral("zitra.order.") + database.toLower() + u'/' + company + u'/' +
                          number(type) + u'/' + number(orderNumber);
    if (plain.size() <= 64)
        return plain;
    // The server takes names of at most 64 characters.
    return QStringLiteral("zitra.order.") +
           QString::fromLatin1(QCryptographicHash::hash(plain.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool OrderReservations::reserve(db::Database& db, const Order& order) {
    const QString name = lockName(db.databaseName(), order.company, order.type, order.number);
    // The lock first: a window of another program reserving the same order waits for nobody and gets
    // nothing. A window of this program holding it makes the lock count go up, and the Kalan condition
    // below turns this one away.
    if (!takeLock(db, name))
        return false;
    int reserved = 0;
    try {
        reserved = db.execAffected(
            QStringLiteral("UPDATE irsstkfis SET Kalan = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? "
                           "AND COALESCE(Kalan, 0) = 0"),
            {kOrderReserved, order.company, order.type, order.key});
    } catch (...) {
        dropLock(db, name);
        throw;
    }
    if (reserved == 0) {
        dropLock(db, name);
        return false;
    }
    held_.push_back(order);
    return true;
}

void OrderReservations::release(db::Database& db) {
    std::vector<Order> orders;
    orders.swap(held_);
    for (const Order& order : orders) {
        const QString name = lockName(db.databaseName(), order.company, order.type, order.number);
        try {
            db.exec(QStringLiteral("UPDATE irsstkfis SET Kalan = 0 WHERE SIRKOD = ? AND FISTUR = ? AND "
                                   "FISNO = ? AND Kalan = ?"),
                    {order.company, order.type, order.key, kOrderReserved});
        } catch (...) {
            // The lock still goes; the next order picker opens the order once it finds the lock free.
            dropLock(db, name);
            throw;
        }
        dropLock(db, name);
    }
}

int OrderReservations::reopenAbandoned(db::Database& db, const QString& company, double type) {
    const auto reserved = db.rows(QStringLiteral("SELECT FISNO, IRSNO FROM irsstkfis WHERE SIRKOD = ? AND "
                                                 "FISTUR = ? AND Kalan = ?"),
                                  {company, type, kOrderReserved});
    // The orders whose lock this connection took: no live window of this node holds them.
    QStringList names;
    QVariantList numbers;
    for (const QVariantMap& row : reserved) {
        const QString name =
            lockName(db.databaseName(), company, type, row.value(QStringLiteral("IRSNO")).toDouble());
        // Held by a live window, here or in another program (this connection's own locks would be granted
        // again, so they are asked about first).
        if (!db.scalar(QStringLiteral("SELECT IS_USED_LOCK(?)"), {name}).isNull())
            continue;
        if (!takeLock(db, name))
            continue;
        names << name;
        numbers << row.value(QStringLiteral("FISNO"));
    }
    int reopened = 0;
    try {
        // On a cluster the window may be a program's on another node, its lock there: only an order whose
        // lock is free on every node is a gone window's, and none opens while a node cannot be asked.
        const std::optional<std::vector<bool>> free = db::freeOnOtherNodes(db, names);
        for (qsizetype i = 0; free && i < names.size(); ++i)
            if ((*free)[std::size_t(i)])
                reopened += db.execAffected(
                    QStringLiteral("UPDATE irsstkfis SET Kalan = 0 WHERE SIRKOD = ? AND FISTUR = ? AND "
                                   "FISNO = ? AND Kalan = ?"),
                    {company, type, numbers[i], kOrderReserved});
    } catch (...) {
        for (const QString& name : names) dropLock(db, name);
        throw;
    }
    for (const QString& name : names) dropLock(db, name);
    return reopened;
}

}  // namespace zitra::documents
