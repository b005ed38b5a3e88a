#include "documents/family/reservations.h"

#include <QCryptographicHash>

#include "documents/family/quoted_names.h"

namespace zitra::documents {

db::HeldTables heldTables(const DocumentTables& tables) {
    return heldTablesOf(tables, QString::fromLatin1(kNeverSavedCondition));
}

double reserveHeader(db::Database& db, const DocumentTables& tables, DocRow& header, int owner,
                     bool printedFollows) {
    return db::HeldRows::of(db).reserve(
        db, tables.header, header.text("SIRKOD"), header.num("FISTUR"), header.num("FISNO"), owner,
        [&](double number) {
            header.set("FISNO", number);
            if (printedFollows)
                header.set("FATNO", number);
            insertRow(db, tables.header, header);
        },
        tables.typeColumn);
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

}  // namespace

double reserveHeaderWithPrintedNumber(db::Database& db, const DocumentTables& tables, DocRow& header,
                                      int owner) {
    const PrintedNumberLock lock(db, tables.header, header);
    return db::HeldRows::of(db).reserve(
        db, tables.header, header.text("SIRKOD"), header.num("FISTUR"), header.num("FISNO"), owner,
        [&](double number) {
            header.set("FISNO", number);
            const db::NumberSeries printed{
                tables.header, QStringLiteral("FATNO"),
                numberSeries(tables, header.text("SIRKOD"), header.num("FISTUR")).scope};
            header.set("FATNO", db::nextNumber(db, printed));
            insertRow(db, tables.header, header);
        },
        tables.typeColumn);
}

}  // namespace zitra::documents
