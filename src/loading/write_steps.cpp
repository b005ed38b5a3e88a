/*
 * Builds the results and SQL pieces a document's write is made of, and replaces its rows by
 * deleting the stored ones and inserting the given ones.
 */
#include "loading/write_steps.h"

#include "db/values_table.h"
#include "loading/slip_store.h"

namespace zitra::loading::write_steps {

SlipResult refused(QString message, QString field) {
    return {SlipResult::Outcome::Refused, std::move(message), std::move(field)};
}

SlipResult failed(const db::DbError& error) {
    return {SlipResult::Outcome::Failed, error.message(), {}};
}

bool blank(const SlipRow& row, const char* column) {
    return text(row, QString::fromLatin1(column)).trimmed().isEmpty();
}

// At most fifteen significant digits: 4.0 gives 4 and 12.5 gives 12.5, while 1e15 turns to
// exponent form.
QString numberText(double value) {
    return QString::number(value, 'g', 15);
}

QStringList marks(qsizetype count) {
    return QStringList(count, QStringLiteral("?"));
}

// Opens no transaction, so the caller has to hold one, or a failed insert would leave the document
// without its rows. The inserted SIRKOD and FISNO come from the rows; company and number steer the
// delete.
void replaceRows(db::Database& db, const QString& table, const QString& company, double number,
                 const std::vector<SlipRow>& rows, const QStringList& skipped) {
    const QString quotedTable = db::quoteIdentifier(table);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND FISNO = ?").arg(quotedTable),
            {company, number});
    QStringList columns = storedColumns(db, table);
    for (const QString& column : skipped) columns.removeAll(column);
    QStringList quoted;
    for (const QString& column : columns) quoted << db::quoteIdentifier(column);
    const QString tuple = QStringLiteral("(%1)").arg(marks(columns.size()).join(", "));
    db::forEachSlice(rows, columns.size(), [&](const std::vector<SlipRow>& slice) {
        // Values follow the order of the marks, row by row: two rows of three columns bind six
        // values.
        QVariantList values;
        for (const SlipRow& row : slice)
            for (const QString& column : columns) values << row.value(column);
        db.exec(
            QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(quotedTable, quoted.join(", "), QStringList(qsizetype(slice.size()), tuple).join(", ")),
            values);
    });
}

}  // namespace zitra::loading::write_steps
