/*
 * Gathers rows as one flat value list and writes them as a multi-row INSERT once rowsPerStatement_
 * rows are waiting. A partly filled batch needs a flush from the caller after the last add, as
 * destruction drops what is pending.
 */
#include "tools/year-end/row_batch.h"

#include <stdexcept>

namespace zitra::year_end {

RowBatch::RowBatch(db::Database& db, QString qualifiedTable, QStringList columns, int rowsPerStatement)
    : db_(db),
      table_(std::move(qualifiedTable)),
      columns_(std::move(columns)),
      rowsPerStatement_(rowsPerStatement) {}

void RowBatch::add(const QVariantList& values) {
    if (values.size() != columns_.size())
        throw std::logic_error("RowBatch: value count does not match the columns");
    pending_ += values;
    if (++pendingRows_ >= rowsPerStatement_)
        flush();
}

void RowBatch::flush() {
    if (pendingRows_ == 0)
        return;
    QStringList quoted;
    for (const QString& column : columns_) quoted << db::quoteIdentifier(column);
    // With three columns and two pending rows the statement ends in (?,?,?),(?,?,?), matched by
    // six values in the order they were added.
    const QString row = QLatin1Char('(') +
                        QStringList(columns_.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                        QLatin1Char(')');
    db_.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                 .arg(table_, quoted.join(QLatin1Char(',')),
                      QStringList(pendingRows_, row).join(QLatin1Char(','))),
             pending_);
    pending_.clear();
    pendingRows_ = 0;
}

}  // namespace zitra::year_end
