#include "db/joined_rows.h"

#include <algorithm>

#include "db/database.h"
#include "db/values_table.h"

namespace zitra::db {

JoinedRows::JoinedRows(const QStringList& columns, const QStringList& types, std::size_t rows,
                       const RowValues& rowValues)
    : columns_(columns) {
    const std::size_t width = std::size_t(std::max<qsizetype>(1, columns.size()));
    QVariantList values;
    values.reserve(columns.size());
    if (!columns.isEmpty() && rows * width > kBoundValuesAtMost) {
        JsonRows json(columns, types);
        bool carried = json.typed();
        for (std::size_t row = 0; carried && row < rows; ++row) {
            values.clear();
            rowValues(row, values);
            carried = json.appendSliced(values);
        }
        if (carried) {
            texts_ = json.takeSlices();
            json_ = std::move(json);
            return;
        }
    }
    // A value that reaches the server as NULL is bound as a plain NULL.
    bound_.reserve(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        values.clear();
        rowValues(row, values);
        for (QVariant& value : values)
            if (boundAsNull(value))
                value = QVariant();
        bound_.push_back(values);
    }
}

JoinedRows::JoinedRows(const QStringList& columns, const QStringList& types,
                       const std::vector<QVariantList>& rows)
    : JoinedRows(columns, types, rows.size(),
                 [&rows](std::size_t row, QVariantList& values) { values = rows[row]; }) {}

std::vector<JoinedRows::Part> JoinedRows::tables(const QString& alias) const {
    std::vector<Part> parts;
    if (json_) {
        const QString source = json_->source(alias);
        for (const QString& text : texts_) parts.push_back({source, {text}});
        return parts;
    }
    const QString named = QStringLiteral(") AS ") + quoteIdentifier(alias);
    forEachSlice(bound_, columns_.size(), [&](const std::vector<QVariantList>& slice) {
        ValuesTable table = valuesTable(columns_, slice);
        parts.push_back({u'(' + table.sql + named, std::move(table.params)});
    });
    return parts;
}

std::vector<JoinedRows::Part> JoinedRows::inserted(const std::vector<int>& from, const QString& alias) const {
    std::vector<Part> parts;
    if (json_) {
        QStringList selected;
        for (const int column : from)
            selected << (column < 0 ? QStringLiteral("NULL") : quoteIdentifier(columns_[column]));
        const QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM ") + json_->source(alias);
        for (const QString& text : texts_) parts.push_back({sql, {text}});
        return parts;
    }
    QStringList marks;
    qsizetype bound = 0;
    for (const int column : from) {
        marks << (column < 0 ? QStringLiteral("NULL") : QStringLiteral("?"));
        bound += column < 0 ? 0 : 1;
    }
    const QString shape = u'(' + marks.join(QStringLiteral(", ")) + u')';
    const std::size_t perStatement = rowsPerStatement(std::max<qsizetype>(1, bound));
    for (std::size_t first = 0; first < bound_.size(); first += perStatement) {
        const std::size_t last = std::min(bound_.size(), first + perStatement);
        QStringList rows;
        QVariantList params;
        params.reserve(qsizetype(last - first) * bound);
        for (std::size_t row = first; row < last; ++row) {
            rows << shape;
            for (const int column : from)
                if (column >= 0)
                    params << bound_[row][column];
        }
        parts.push_back({QStringLiteral("VALUES ") + rows.join(QStringLiteral(", ")), std::move(params)});
    }
    return parts;
}

}  // namespace zitra::db
