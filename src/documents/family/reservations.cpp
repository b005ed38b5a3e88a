#include "documents/family/reservations.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

#include "db/held_rows.h"
#include "documents/family/document_store.h"
#include "documents/family/quoted_names.h"

namespace zitra::documents {

db::HeldTables heldTables(const DocumentTables& tables) {
    return heldTablesOf(tables, QString::fromLatin1(kNeverSavedCondition));
}

double reserveHeader(db::Database& db, const DocumentTables& tables, DocRow& header, int owner,
                     bool printedFollows) {
    return db::HeldRows::of(db).reserve(
        db, tables.header, header.text("SIRKOD"), header.num("FISTUR"), header.num(tables.numberColumn),
        owner,
        [&](double number) {
            header.set(tables.numberColumn, number);
            if (printedFollows)
                header.set("FATNO", number);
            insertRow(db, tables.header, header);
        },
        tables.typeColumn, tables.numberColumn, tables.scopeKey);
}

namespace {

// Held for one reservation only: the name is the type's printed-number series on this database.
class PrintedNumberLock {
  public:
    PrintedNumberLock(db::Database& db, const QString& table, const DocRow& header)
        : db_(db),
          name_(QStringLiteral("zfatno.") +
                QString::fromLatin1(QCryptographicHash::hash(
                                        (db.databaseName() + u'/' + table + u'/' + header.text("SIRKOD") +
                                         u'/' + QString::number(header.num("FISTUR"), 'g', 15))
                                            .toUtf8(),
                                        QCryptographicHash::Md5)
                                        .toHex())) {
        if (db_.scalar(QStringLiteral("SELECT GET_LOCK(?, 10)"), {name_}).toInt() != 1)
            throw db::DbError(QStringLiteral("Belge numarası başka bir programda açık."));
    }
    ~PrintedNumberLock() {
        try {
            db_.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {name_});
        } catch (const db::DbError&) {
        }
    }
    PrintedNumberLock(const PrintedNumberLock&) = delete;
    PrintedNumberLock& operator=(const PrintedNumberLock&) = delete;

  private:
    db::Database& db_;
    QString name_;
};

// Reads that wait until every write committed anywhere in the cluster before them has reached this node.
class CausalReads {
  public:
    explicit CausalReads(db::Database& db) : db_(db) {
        db_.execStatic(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    }
    ~CausalReads() {
        try {
            db_.execStatic(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
        } catch (const db::DbError&) {
        }
    }
    CausalReads(const CausalReads&) = delete;
    CausalReads& operator=(const CausalReads&) = delete;

  private:
    db::Database& db_;
};

// The printed-number lock exists on its own cluster node only, and no unique key covers the printed number,
// so two headers reserved at the same moment through two nodes may get the same one. After its reservation
// commits, a header therefore looks for another header of the series with its printed number, in a read that
// sees every write committed anywhere before it; finding one, it moves to the next free number and looks
// again. Of two headers sharing a number, the read after the later commit finds the other, so they never
// both keep it.
void settlePrintedNumber(db::Database& db, const DocumentTables& tables, DocRow& header) {
    const QString company = header.text("SIRKOD");
    const double type = header.num("FISTUR");
    const TypeScope scope = typeScope(tables, company, type);
    const db::NumberSeries printed{tables.header, QStringLiteral("FATNO"),
                                   numberSeries(tables, company, type).scope};
    const DocumentKey key = keyOf(tables, header);
    const CausalReads causal(db);
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const int others =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND FATNO = ? AND %3 <> ?")
                          .arg(q(tables.header), scope.condition, q(tables.numberColumn)),
                      QVariantList(scope.params) << header.value("FATNO") << key.number)
                .toInt();
        if (others == 0)
            return;
        // Apart, so that two headers that moved together do not meet on the next number again.
        QThread::msleep(QRandomGenerator::global()->bounded(1u, 5u * unsigned(std::min(attempt, 10))));
        const double next = db::nextNumber(db, printed);
        db.exec(
            QStringLiteral("UPDATE %1 SET FATNO = ? WHERE %2").arg(q(tables.header), keyCondition(tables)),
            QVariantList{next} + keyValues(tables, key));
        header.set("FATNO", next);
    }
    throw db::DbError(QStringLiteral("Belge numarası başka bir programda açık."));
}

}  // namespace

double reserveHeaderWithPrintedNumber(db::Database& db, const DocumentTables& tables, DocRow& header,
                                      int owner) {
    const PrintedNumberLock lock(db, tables.header, header);
    const double reserved = db::HeldRows::of(db).reserve(
        db, tables.header, header.text("SIRKOD"), header.num("FISTUR"), header.num(tables.numberColumn),
        owner,
        [&](double number) {
            header.set(tables.numberColumn, number);
            const db::NumberSeries printed{
                tables.header, QStringLiteral("FATNO"),
                numberSeries(tables, header.text("SIRKOD"), header.num("FISTUR")).scope};
            header.set("FATNO", db::nextNumber(db, printed));
            insertRow(db, tables.header, header);
        },
        tables.typeColumn, tables.numberColumn, tables.scopeKey);
    if (db::replicatesToOtherNodes(db))
        settlePrintedNumber(db, tables, header);
    return reserved;
}

}  // namespace zitra::documents
