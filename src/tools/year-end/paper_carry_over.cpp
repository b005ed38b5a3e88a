/*
 * Carries cheques and notes still in portfolio into the new year's database, one pass of carryKind
 * per entry of kKinds, in a single transaction. A pass deletes the company's earlier opening
 * document of that kind, counts the papers of the ending year, and writes a header and then the
 * detail rows with one INSERT ... SELECT. The column list is read from the ending year's table at
 * run time, so the new detail table must have the same columns.
 */
#include "tools/year-end/paper_carry_over.h"

#include <iterator>

namespace zitra::year_end {

namespace {

// One kind of paper: the header table is written in the new database, the detail table is read in
// the ending year's and written in the new one. The texts are UTF-8; phase is shown while the kind
// runs, description is stored in the header's ACIKLAMA.
struct PaperKind {
    const char* header;
    const char* detail;
    const char* phase;
    const char* description;
};

const PaperKind kKinds[] = {
    {"firmasenetana", "firmasenetdetay", "Firma Senet Detayları Aktarılıyor", "Firma Senet Devri"},
    {"firmacekana", "firmacekdetay", "Firma Çek Detayları Aktarılıyor", "Firma Çek Devri"},
    {"musterisenetana", "musterisenetdetay", "Müşteri Senet Detayları Aktarılıyor", "Firma Çek Devri"},
    {"mustericekana", "mustericekdetay", "Müşteri Çek Detayları Aktarılıyor", "Firma Çek Devri"},
};

// The columns of the ending year's paper table, as the server lists them; every one is carried by its name.
QStringList paperColumns(db::Database& db, const YearDatabases& dbs, const QString& table) {
    QStringList columns;
    db::Query query = db.exec(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                             "TABLE_SCHEMA = ? AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                              {dbs.current, table});
    while (query.next()) {
        const QString column = query.value(0).toString();
        // The name goes into the statement text, where a bound value cannot stand, so anything but
        // a plain identifier stops the carry-over.
        if (!db::isPlainIdentifier(column))
            throw db::DbError(QStringLiteral("Desteklenmeyen sütun adı: %1.%2").arg(table, column));
        columns << column;
    }
    if (columns.isEmpty())
        throw db::DbError(QStringLiteral("Tablo bulunamadı: %1").arg(table));
    return columns;
}

// The carried value of a column: the five identifying columns are the company's carried document, the rest
// are copied as they stand.
QString carriedValue(const QString& column) {
    if (column.compare(QStringLiteral("SIRKOD"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("?");
    if (column.compare(QStringLiteral("FISTUR"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("30");
    if (column.compare(QStringLiteral("FISNO"), Qt::CaseInsensitive) == 0 ||
        column.compare(QStringLiteral("MAKBUZNO"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("1");
    if (column.compare(QStringLiteral("SIRA"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ROW_NUMBER() OVER (ORDER BY p.FISTUR, p.FISNO, p.MAKBUZNO, p.SIRA)");
    return QStringLiteral("p.") + db::quoteIdentifier(column);
}

void carryKind(db::Database& db, const YearDatabases& dbs, const CarryOverRequest& request,
               const PaperKind& kind) {
    const QString detail = QString::fromUtf8(kind.detail);
    const QString header = QString::fromUtf8(kind.header);
    // Deleting comes before the count, so a rerun after the last paper has left the portfolio also
    // removes the document carried earlier. The fixed key 30/1/1 limits it to that document.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND FISTUR = 30 AND FISNO = 1 AND MAKBUZNO = 1")
                .arg(dbs.nextTable(detail)),
            {request.company});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND FISTUR = 30 AND FISNO = 1 AND MAKBUZNO = 1")
                .arg(dbs.nextTable(header)),
            {request.company});

    // "B" exactly: a padded or lower-case letter is another state.
    const QString inPortfolio = QStringLiteral("SIRKOD = ? AND TIP = 'B' AND CHAR_LENGTH(TIP) = 1");
    const int papers =
        db.scalar(
              QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(dbs.currentTable(detail), inPortfolio),
              {request.company})
            .toInt();
    if (papers == 0)
        return;
    db.exec(
        QStringLiteral("INSERT INTO %1 (SIRKOD, FISTUR, FISNO, MAKBUZNO, FISTAR, USER, ACIKLAMA, DOVIZTURU, "
                       "DOVIZKUR) VALUES (?, 30, 1, 1, ?, '1', ?, 'TL', 1)")
            .arg(dbs.nextTable(header)),
        {request.company, request.yearStart, QString::fromUtf8(kind.description)});

    const QStringList columns = paperColumns(db, dbs, detail);
    QStringList targets;
    QStringList values;
    for (const QString& column : columns) {
        targets << db::quoteIdentifier(column);
        values << carriedValue(column);
    }
    // The first company fills the placeholder that carriedValue gives for SIRKOD in the select
    // list, the second the one in inPortfolio. Without a SIRKOD column in the list, the values
    // would outnumber the placeholders.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 p WHERE %5")
                .arg(dbs.nextTable(detail), targets.join(QStringLiteral(", ")),
                     values.join(QStringLiteral(", ")), dbs.currentTable(detail), inPortfolio),
            {request.company, request.company});
}

}  // namespace

StepResult carryOverPapers(db::Database& db, const YearDatabases& dbs, const CarryOverRequest& request,
                           const StepProgress& progress) {
    progress.percent(0);
    inCarryOverTransaction(db, [&] {
        int done = 0;
        for (const PaperKind& kind : kKinds) {
            progress.phase(QString::fromUtf8(kind.phase));
            carryKind(db, dbs, request, kind);
            progress.percent(gaugePercent(++done, std::size(kKinds)));
        }
    });
    progress.percent(0);
    progress.phase(QString());
    StepResult result;
    result.message = QStringLiteral("Çek Senet Aktarımı Tamamlandı.");
    return result;
}

}  // namespace zitra::year_end
