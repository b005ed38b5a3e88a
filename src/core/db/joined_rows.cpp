/*
 * Turns a set of rows into SQL row sources to join or to insert from, each returned with the
 * parameters it binds. The constructor settles the form once: JSON texts when there are more than
 * kBoundValuesAtMost values and the types and values can all be carried that way, values bound one
 * by one otherwise. Both tables() and inserted() branch on json_ and return the rows split over
 * parts, so a caller has to run its statement for each part to cover them all.
 */
#include "db/joined_rows.h"

#include <algorithm>

#include "db/database.h"
#include "db/values_table.h"

namespace zitra::db {

namespace {

QString alikeAlias(const QString& alias) {
    return alias + QStringLiteral("_alike");
}

}  // namespace

// The callback gets an emptied list and must fill it with one value per column, in column order.
// It has to give the same answer when asked again: if the JSON form gives up at some row, the
// bound form starts over from row 0.
JoinedRows::JoinedRows(const QStringList& columns, const QStringList& types, std::size_t rows,
                       const RowValues& rowValues, const std::vector<bool>& alike)
    : columns_(columns) {
    const std::size_t width = std::size_t(std::max<qsizetype>(1, columns.size()));
    QVariantList values;
    values.reserve(columns.size());
    if (!columns.isEmpty() && rows * width > kBoundValuesAtMost) {
        // The alike columns go in the one row, the others in every row's; the rows' table keeps a column at
        // least.
        std::vector<bool> once(std::size_t(columns.size()), false);
        // Only the first row's alike values are stored, so a column marked alike must hold one
        // value throughout. A list whose length differs from the columns' is ignored and each
        // column is written per row.
        if (rows > 1 && alike.size() == once.size())
            once = alike;
        // Two columns both alike turn from {true, true} into {false, true}: the first is repeated
        // in each row, which keeps the row count.
        if (std::all_of(once.begin(), once.end(), [](bool b) { return b; }))
            once.front() = false;
        QStringList ownColumns, ownTypes, alikeColumns, alikeTypes;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            (once[std::size_t(c)] ? alikeColumns : ownColumns) << columns[c];
            (once[std::size_t(c)] ? alikeTypes : ownTypes) << types.value(c);
        }
        JsonRows json(ownColumns, ownTypes);
        std::optional<JsonRows> alikeRow;
        if (!alikeColumns.isEmpty())
            alikeRow.emplace(alikeColumns, alikeTypes);
        bool carried = json.typed() && (!alikeRow || alikeRow->typed());
        QVariantList own, shared;
        for (std::size_t row = 0; carried && row < rows; ++row) {
            values.clear();
            rowValues(row, values);
            own.clear();
            shared.clear();
            for (qsizetype c = 0; c < values.size(); ++c) (once[std::size_t(c)] ? shared : own) << values[c];
            // The shared values are appended at row 0 alone and passed over afterwards. The first
            // append that fails ends the loop, and the half-built JSON is dropped in favour of the
            // bound form below.
            carried = json.appendSliced(own) && (row > 0 || !alikeRow || alikeRow->append(shared));
        }
        if (carried) {
            texts_ = json.takeSlices();
            json_ = std::move(json);
            // Both members stay empty without a shared row; qualified() and jsonSource() tell the
            // two layouts apart by that.
            if (alikeRow) {
                alikeRow_ = std::move(alikeRow);
                alike_ = std::move(once);
            }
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

QString JoinedRows::qualified(int column, const QString& alias) const {
    // With alias v, an alike column is read from v_alike and the others from v.
    const bool once = !alike_.empty() && alike_[std::size_t(column)];
    return quoteIdentifier(once ? alikeAlias(alias) : alias) + u'.' + quoteIdentifier(columns_[column]);
}

QString JoinedRows::jsonSource(const QString& alias) const {
    if (!alikeRow_)
        return json_->source(alias);
    // The one row first, the rows after it in their order; the join's own condition keeps an INSERT's
    // ON DUPLICATE KEY from being read as the join's.
    return alikeRow_->source(alikeAlias(alias)) + QStringLiteral(" STRAIGHT_JOIN ") + json_->source(alias) +
           QStringLiteral(" ON TRUE");
}

std::vector<JoinedRows::Part> JoinedRows::tables(const QString& alias) const {
    std::vector<Part> parts;
    if (json_) {
        QString source = json_->source(alias);
        // The derived table puts the two sources back together under the one alias, in the order
        // of columns_, so the caller's join need not know which columns were shared.
        if (alikeRow_) {
            QStringList selected;
            for (qsizetype c = 0; c < columns_.size(); ++c) selected << qualified(int(c), alias);
            source = QStringLiteral("(SELECT ") + selected.join(QStringLiteral(", ")) +
                     QStringLiteral(" FROM ") + jsonSource(alias) + QStringLiteral(") AS ") +
                     quoteIdentifier(alias);
        }
        // The parameters follow the order of the sources in jsonSource(), the shared row's text
        // before the slice's; swapped, each text would be read with the other's columns.
        for (const QString& text : texts_)
            parts.push_back({source, alikeRow_ ? QVariantList{alikeRow_->text(), text} : QVariantList{text}});
        return parts;
    }
    const QString named = QStringLiteral(") AS ") + quoteIdentifier(alias);
    forEachSlice(bound_, columns_.size(), [&](const std::vector<QVariantList>& slice) {
        ValuesTable table = valuesTable(columns_, slice);
        parts.push_back({u'(' + table.sql + named, std::move(table.params)});
    });
    return parts;
}

// Entries of `from` are indexes into the columns, in the order of the INSERT's targets, and a
// negative one writes NULL. In the bound form {2, -1, 0} gives (?, NULL, ?) and binds value 2,
// then value 0, of each row.
std::vector<JoinedRows::Part> JoinedRows::inserted(const std::vector<int>& from, const QString& alias) const {
    std::vector<Part> parts;
    if (json_) {
        QStringList selected;
        for (const int column : from)
            selected << (column < 0 ? QStringLiteral("NULL") : qualified(column, alias));
        const QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM ") + jsonSource(alias);
        for (const QString& text : texts_)
            parts.push_back({sql, alikeRow_ ? QVariantList{alikeRow_->text(), text} : QVariantList{text}});
        return parts;
    }
    QStringList marks;
    qsizetype bound = 0;
    for (const int column : from) {
        marks << (column < 0 ? QStringLiteral("NULL") : QStringLiteral("?"));
        bound += column < 0 ? 0 : 1;
    }
    const QString shape = u'(' + marks.join(QStringLiteral(", ")) + u')';
    // NULLs written into the text bind nothing, so only the marks count towards the limit; a row
    // of NULLs alone is counted as one value to keep the width above zero.
    const std::size_t perStatement = rowsPerStatement(std::max<qsizetype>(1, bound));
    for (std::size_t first = 0; first < bound_.size(); first += perStatement) {
        // The last part may be shorter: 5 rows at 2 a statement go out as rows 0-1, 2-3 and 4.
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
