/*
 * Builds and runs the SQL for documents kept as one header row plus line rows, in table sets that
 * differ in how a document is keyed. DocumentTables describes such a set and DocumentKey picks one
 * document in it; keyCondition supplies the placeholders and keyValues what is bound to them, so
 * both must follow the order of keyColumns. Rows travel as DocRow, whose column places come from
 * tableLayout. Reads go through tableRows or loadDocument, and writes through insertRow, updateRow
 * and updateChangedColumns, which reuse statements and widths cached per thread. Nothing here
 * begins or commits a transaction, so a caller that needs several calls to agree, or locks to
 * last, must hold one.
 */
#include "documents/family/document_store.h"

#include <QHash>
#include <QSqlRecord>

#include "db/column_widths.h"
#include "db/header_reservation.h"
#include "db/numbering.h"
#include "db/primary_key.h"
#include "documents/family/quoted_names.h"

namespace zitra::documents {

// Rows of one table share this one layout object through the shared pointer, which lets
// sameColumns settle most comparisons by address alone.
std::shared_ptr<const RowLayout> tableLayout(db::Database& db, const QString& table) {
    // The schema does not change while a program runs; one read per connection and table.
    static QHash<QString, std::shared_ptr<const RowLayout>> cache;
    // The \x1f between the parts keeps them from running together: "ab" + "c" and "a" + "bc" would
    // otherwise make the same key. The table name is lowered so that two spellings share one
    // entry.
    const QString cacheKey = db.connectionName() + u'\x1f' + db.databaseName() + u'\x1f' + table.toLower();
    if (auto found = cache.constFind(cacheKey); found != cache.cend())
        return found.value();
    // LIMIT 0 returns no rows, yet the result still carries the column names in table order, which
    // is the order the layout keeps.
    db::Query query = db.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(q(table)));
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
    auto layout = std::make_shared<const RowLayout>(columns);
    cache.insert(cacheKey, layout);
    return layout;
}

// Asks the schema which columns the server numbers itself. lineOrder sorts by the first of them
// when lines have no number column, and rowUpdateOf leaves them all out of its SET list.
QStringList autoNumberedColumns(db::Database& db, const QString& table) {
    static QHash<QString, QStringList> cache;
    const QString cacheKey = db.connectionName() + u'\x1f' + db.databaseName() + u'\x1f' + table.toLower();
    if (auto found = cache.constFind(cacheKey); found != cache.cend())
        return found.value();
    QStringList columns;
    for (const QVariantMap& row :
         db.rows(QStringLiteral(
                     "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                     "AND TABLE_NAME = ? AND EXTRA LIKE '%auto_increment%'"),
                 {table}))
        columns << row.value(QStringLiteral("COLUMN_NAME")).toString();
    // An empty list is cached as well, so a table without such a column is asked about once and
    // not at every update.
    cache.insert(cacheKey, columns);
    return columns;
}

// The clause starts with a space because callers append it straight after a condition. It is empty
// when the lines have neither a number column nor an auto-increment one, and the rows then come in
// whatever order the server picks.
QString lineOrder(db::Database& db, const DocumentTables& tables) {
    if (linesNumbered(tables))
        return QStringLiteral(" ORDER BY ") + q(tables.lineNumberColumn);
    const QStringList numbered = autoNumberedColumns(db, tables.lines);
    return numbered.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + q(numbered.front());
}

DocRow newRow(db::Database& db, const QString& table) {
    return DocRow(tableLayout(db, table));
}

// Runs any SELECT and sorts each result column into the row of `table` or, when the layout has no
// such column, into a map in `after`. The computed zitra_held and zitra_lines columns of the
// locking reads reach their callers this way. Without `after` such columns are dropped.
std::vector<DocRow> tableRows(db::Database& db, const QString& table, const QString& sql,
                              const QVariantList& params, std::vector<QVariantMap>* after) {
    const auto layout = tableLayout(db, table);
    db::Query query = db.exec(sql, params);
    const QStringList names = query.columnNames();
    // A result whose first columns are the table's as the layout holds them is read by place: a header has
    // some two hundred columns, and a map of them by name, looked up again by name, cost more than the read.
    // Any other is read by the columns' names.
    const int size = layout->size();
    // With table columns A, B, C and a result A, B, C, X, size is 3 and the first three names
    // agree, so A, B, C take places 0, 1, 2 and X is looked up by name. A trailing column named
    // like a table column would overwrite that column's value, so computed columns need names of
    // their own.
    bool byPlace = names.size() >= size;
    for (int i = 0; byPlace && i < size; ++i)
        byPlace = names[i].compare(layout->columns()[i], Qt::CaseInsensitive) == 0;
    std::vector<int> places(std::size_t(names.size()), -1);
    for (int i = 0; i < names.size(); ++i)
        places[std::size_t(i)] = byPlace && i < size ? i : layout->indexOf(names[i]);
    std::vector<DocRow> rows;
    // Reserving only for a positive size keeps a negative one, which Qt uses for an unknown size,
    // from turning into a huge std::size_t.
    if (query.size() > 0)
        rows.reserve(std::size_t(query.size()));
    while (query.next()) {
        DocRow row(layout);
        QVariantMap rest;
        for (int i = 0; i < names.size(); ++i) {
            if (places[std::size_t(i)] >= 0)
                row.setAt(places[std::size_t(i)], query.value(i));
            else if (after)
                rest.insert(names[i], query.value(i));
        }
        // A map is added for every row, even an empty one, so that a row and its map have the same
        // index when `after` starts empty.
        if (after)
            after->push_back(std::move(rest));
        rows.push_back(std::move(row));
    }
    return rows;
}

// For company, type and number columns SIRKOD, FISTUR, FISNO and the prefix "l." this gives,
// quoting aside, l.SIRKOD = ? AND l.FISTUR = ? AND l.FISNO = ?. The prefix goes outside the quoted
// name, so it must bring its own dot.
QString keyCondition(const DocumentTables& tables, const QString& prefix) {
    QStringList parts;
    for (const QString& column : keyColumns(tables)) parts << prefix + q(column) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

// The order is company, type if the tables have one, scope columns, then either the number or the
// keyedBy columns. keyValues repeats these branches one for one; a change in one without the other
// binds values to the wrong columns.
QStringList keyColumns(const DocumentTables& tables) {
    QStringList columns{QStringLiteral("SIRKOD")};
    if (!tables.typeColumn.isEmpty())
        columns << tables.typeColumn;
    for (const auto& fixed : tables.scopeKey) columns << fixed.first;
    if (documentsNumbered(tables))
        columns << tables.numberColumn;
    else
        columns << tables.keyedBy;
    return columns;
}

// For a numbered document key.values is not bound at all, since it only carries the scope for the
// held-rows book. For the others it must hold one value per keyedBy column, in that order.
QVariantList keyValues(const DocumentTables& tables, const DocumentKey& key) {
    QVariantList values{key.company};
    if (!tables.typeColumn.isEmpty())
        values << key.type;
    // The scope's values are the tables' own, whatever key was built: a key of another scope cannot reach
    // these tables' rows.
    for (const auto& fixed : tables.scopeKey) values << fixed.second;
    if (documentsNumbered(tables))
        values << key.number;
    else
        values << key.values;
    return values;
}

// Columns and values are paired by index, so a key with too few entries in key.values would be
// read past its end here.
void setKey(DocRow& row, const DocumentTables& tables, const DocumentKey& key) {
    const QStringList columns = keyColumns(tables);
    const QVariantList values = keyValues(tables, key);
    for (int i = 0; i < columns.size(); ++i) row.set(columns[i], values[i]);
}

// Returns the first key column the user still has to fill, or none when the key is complete. A
// document number of 0 counts as missing and 1 does not; a keyedBy value made only of blanks
// counts as missing too.
std::optional<QString> missingKeyColumn(const DocumentTables& tables, const DocRow& header) {
    if (documentsNumbered(tables))
        return header.num(tables.numberColumn) < 1 ? std::optional<QString>(tables.numberColumn)
                                                   : std::nullopt;
    for (const QString& column : tables.keyedBy)
        if (header.value(column).toString().trimmed().isEmpty())
            return column;
    return std::nullopt;
}

// Works on any table that carries the document's key columns, not just the header's. SELECT 1
// cannot yield null, so a null scalar means that no row was found.
bool storedUnder(db::Database& db, const QString& table, const DocumentTables& tables,
                 const DocumentKey& key) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(q(table), keyCondition(tables)),
                      keyValues(tables, key))
                .isNull();
}

// A text supplied by the caller wins. Otherwise key values "A" and "12" give "A 12" followed by
// the Turkish message that the document with this number has been used before.
QString keyTakenText(const QString& memberText, const DocumentKey& key) {
    if (!memberText.isEmpty())
        return memberText;
    QStringList shown;
    for (const QVariant& value : key.values) shown << value.toString();
    return shown.join(u' ') + QStringLiteral("    Nolu Belge Daha Önce Kullanılmıştır");
}

void setScope(DocRow& row, const DocumentTables& tables) {
    for (const auto& fixed : tables.scopeKey) row.set(fixed.first, fixed.second);
}

// Writes the scope and the number or keyedBy columns into the line. The company and type columns
// are left as the line has them, so they must be set elsewhere; setKey is the one that writes the
// whole key.
void takeHeaderKey(const DocumentTables& tables, const DocRow& header, DocRow& line) {
    setScope(line, tables);
    if (documentsNumbered(tables)) {
        line.set(tables.numberColumn, header.value(tables.numberColumn));
        return;
    }
    for (const QString& column : tables.keyedBy) line.set(column, header.value(column));
}

// The scope names the rows that count as one series: same company, same type where the tables have
// one, and same scope values. Two scopes in one header table therefore number their documents
// independently.
db::NumberSeries numberSeries(const DocumentTables& tables, const QString& company, double type) {
    db::NumberSeries series{tables.header, tables.numberColumn, {{QStringLiteral("SIRKOD"), company}}};
    if (!tables.typeColumn.isEmpty())
        series.scope.emplace_back(tables.typeColumn, type);
    series.scope.insert(series.scope.end(), tables.scopeKey.begin(), tables.scopeKey.end());
    return series;
}

namespace {

// A numbered document of scoped tables is held under its scope values too: that is how the held-rows book
// tells apart two documents with the same number in two scopes, each with its own lock.
void takeScope(DocumentKey& key, const DocumentTables& tables) {
    // Other documents are left alone: their key.values are bound to the keyedBy columns by
    // keyValues, and extra entries would leave more values than placeholders.
    if (documentsNumbered(tables))
        for (const auto& fixed : tables.scopeKey) key.values << fixed.second;
}

}  // namespace

// Parts the tables do not use are set to 0, so two keys of the same document do not differ by a
// stray type or number in the header.
DocumentKey keyOf(const DocumentTables& tables, const DocRow& header) {
    DocumentKey key{header.text("SIRKOD"), tables.typeColumn.isEmpty() ? 0.0 : header.num(tables.typeColumn),
                    documentsNumbered(tables) ? header.num(tables.numberColumn) : 0.0};
    if (!documentsNumbered(tables))
        for (const QString& column : tables.keyedBy) key.values << header.value(column);
    takeScope(key, tables);
    return key;
}

// Builds a key without a header row at hand. For tables without document numbers key.values stays
// empty here and has to be filled before keyValues can serve a query.
DocumentKey documentKey(const DocumentTables& tables, const QString& company, double type, double number) {
    DocumentKey key{company, tables.typeColumn.isEmpty() ? 0.0 : type, number};
    takeScope(key, tables);
    return key;
}

// The last two members mirror what keyOf puts into key.values: the scope for numbered documents,
// the keyedBy columns for the rest. One of them is left empty in either case, so the columns named
// here line up with the values in the key.
db::HeldTables heldTablesOf(const DocumentTables& tables, const QString& neverSaved) {
    const bool numbered = documentsNumbered(tables);
    return {tables.header,
            tables.lines,
            neverSaved,
            tables.typeColumn,
            tables.numberColumn,
            numbered ? tables.scopeKey : std::vector<std::pair<QString, QVariant>>{},
            numbered ? QStringList() : tables.keyedBy};
}

// Documents keyed by other columns have no series to draw from, and 0 stands for "no number", as
// it does in keyOf.
double nextDocumentNumber(db::Database& db, const DocumentTables& tables, const QString& company,
                          double type) {
    if (!documentsNumbered(tables))
        return 0;
    return db::nextNumber(db, numberSeries(tables, company, type));
}

// The document key without its last part: it covers all documents of one company, type and scope.
// Each piece of the condition is added together with its parameter, which keeps the placeholders
// and values in step.
TypeScope typeScope(const DocumentTables& tables, const QString& company, double type) {
    TypeScope scope{QStringLiteral("SIRKOD = ?"), {company}};
    if (!tables.typeColumn.isEmpty()) {
        scope.condition += QStringLiteral(" AND %1 = ?").arg(q(tables.typeColumn));
        scope.params << type;
    }
    for (const auto& fixed : tables.scopeKey) {
        scope.condition += QStringLiteral(" AND %1 = ?").arg(q(fixed.first));
        scope.params << fixed.second;
    }
    return scope;
}

// Say number 7 is dated May and number 3 June: the Highest proposal gives 8, while the other takes
// the latest date and gives 4. Equal dates are settled by the higher number. The value is only
// read and nothing reserves it.
double proposedPrintedNumber(db::Database& db, const DocumentTables& tables, const QString& company,
                             double type, PrintedNumberProposal proposal, const QString& column,
                             const QString& dateColumn) {
    const TypeScope scope = typeScope(tables, company, type);
    // The highest proposal names no date column: a fourth argument would leave Qt warning on every use.
    const QString sql = proposal == PrintedNumberProposal::Highest
                            ? QStringLiteral("SELECT MAX(%2) FROM %1 WHERE %3")
                                  .arg(q(tables.header), q(column), scope.condition)
                            : QStringLiteral("SELECT %2 FROM %1 WHERE %3 ORDER BY %4 DESC, %2 DESC LIMIT 1")
                                  .arg(q(tables.header), q(column), scope.condition, q(dateColumn));
    const QVariant last = db.scalar(sql, scope.params);
    // Null comes from having no documents in the scope, or from a latest document whose column is
    // null; both start at 1.
    return last.isNull() ? 1.0 : last.toDouble() + 1;
}

// Returns none when no header matches the key, the account and the header marker together. Header,
// lines and extra lines are read by separate statements, without locks on the first two, so only a
// surrounding transaction can make them one consistent picture.
std::optional<StoredDocument> loadDocument(db::Database& db, const DocumentTables& tables,
                                           const DocumentKey& key, std::optional<double> account) {
    // The account's placeholder comes after the key condition in the statement text, so its value
    // must be appended after the key's values.
    QVariantList params = keyValues(tables, key);
    if (account)
        params << *account;
    // Gives an extra condition that lets through only rows whose marker is 1. A null marker counts
    // as 0 and hides the row; tables without a marker column get no condition.
    const auto marked = [](const QString& column) {
        return column.isEmpty() ? QString() : QStringLiteral(" AND COALESCE(%1, 0) = 1").arg(q(column));
    };
    // The numbered places are filled by argument, but the text runs %4, %2, %3, and the question
    // marks are bound in the order of the text. With COALESCE, account 0 also finds headers whose
    // FIRKOD is null.
    const auto headers = db.rows(
        QStringLiteral("SELECT * FROM %1 WHERE %4%2%3")
            .arg(q(tables.header), account ? QStringLiteral(" AND COALESCE(FIRKOD, 0) = ?") : QString(),
                 marked(tables.headerMarker), keyCondition(tables)),
        params);
    if (headers.empty())
        return std::nullopt;
    StoredDocument doc{newRow(db, tables.header), {}};
    doc.header.copyFrom(headers.front());
    const auto layout = tableLayout(db, tables.lines);
    for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1 WHERE %3%2%4")
                                              .arg(q(tables.lines), marked(tables.lineMarker),
                                                   keyCondition(tables), lineOrder(db, tables)),
                                          keyValues(tables, key))) {
        DocRow line(layout);
        line.copyFrom(row);
        doc.lines.push_back(std::move(line));
    }
    // Extra lines are selected by the key alone; the line marker applied to the ordinary lines is
    // not applied to them.
    doc.extraLines = loadEveryExtraLines(db, tables, key);
    return doc;
}

// The outer index is the table's index in tables.extraLines. A table without rows keeps an empty
// vector in its place, so the later ones do not shift.
std::vector<std::vector<DocRow>> loadEveryExtraLines(db::Database& db, const DocumentTables& tables,
                                                     const DocumentKey& key) {
    std::vector<std::vector<DocRow>> rows;
    for (std::size_t table = 0; table < tables.extraLines.size(); ++table)
        rows.push_back(loadExtraLines(db, tables, table, key));
    return rows;
}

// `table` is an index into tables.extraLines, and at() throws when it is out of range. With
// forUpdate the rows stay locked until the caller's transaction ends.
std::vector<DocRow> loadExtraLines(db::Database& db, const DocumentTables& tables, std::size_t table,
                                   const DocumentKey& key, bool forUpdate) {
    std::vector<DocRow> rows;
    const ExtraLineTable& extra = tables.extraLines.at(table);
    const auto layout = tableLayout(db, extra.table);
    const QString& numbering =
        extra.lineNumberColumn.isEmpty() ? tables.lineNumberColumn : extra.lineNumberColumn;
    // An extra table may lack the numbering column it inherits from the ordinary lines. Sorting by
    // it would make the statement fail, so the order is then left to the server.
    const QString order =
        layout->indexOf(numbering) >= 0 ? QStringLiteral(" ORDER BY ") + q(numbering) : QString();
    for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2%3%4")
                                              .arg(q(extra.table), keyCondition(tables), order,
                                                   forUpdate ? QStringLiteral(" FOR UPDATE") : QString()),
                                          keyValues(tables, key))) {
        DocRow line(layout);
        line.copyFrom(row);
        rows.push_back(std::move(line));
    }
    return rows;
}

// ownNumber keeps a document from clashing with itself: if document 15 holds FATNO 900, saving it
// again finds nothing, while the same FATNO on document 16 returns true. The comparison uses
// numberColumn, so the tables must have one.
bool printedNumberTaken(db::Database& db, const DocumentTables& tables, const QString& company, double type,
                        double printedNumber, double ownNumber) {
    const TypeScope scope = typeScope(tables, company, type);
    return !db.rows(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND FATNO = ? AND %3 <> ? LIMIT 1")
                        .arg(q(tables.header), scope.condition, q(tables.numberColumn)),
                    QVariantList(scope.params) << printedNumber << ownNumber)
                .empty();
}

// MAX over no rows is null, which COALESCE turns into 0, so an empty document and tables without
// line numbers give the same answer.
double highestLineNumber(db::Database& db, const DocumentTables& tables, const DocumentKey& key) {
    if (!linesNumbered(tables))
        return 0;
    return db
        .scalar(QStringLiteral("SELECT COALESCE(MAX(%2), 0) FROM %1 WHERE %3")
                    .arg(q(tables.lines), q(tables.lineNumberColumn), keyCondition(tables)),
                keyValues(tables, key))
        .toDouble();
}

namespace {

// A row's insert as it goes to the server: the statement and each column's width. The same for every save
// of the table's rows: a header's some two hundred names were quoted and checked, and their widths looked up,
// at every save.
struct RowInsert {
    QString sql;
    std::vector<int> widths;  // 0: none
};

// The column list is part of the cache key, because the values are bound by place: a row with
// other columns, or the same ones in another order, needs its own statement and widths.
std::shared_ptr<const RowInsert> rowInsertOf(db::Database& db, const QString& table,
                                             const RowLayout& layout) {
    // Each thread keeps its own: workers of one program save at once.
    thread_local QHash<QString, std::shared_ptr<const RowInsert>> cache;
    const QStringList& columns = layout.columns();
    const QString cacheKey = db.databaseName() + u'\x1f' + table.toLower() + u'\x1f' + columns.join(u',');
    // value() gives a null pointer for an absent key, which is what sends a first use on to build
    // the entry.
    if (const auto found = cache.value(cacheKey))
        return found;
    auto insert = std::make_shared<RowInsert>();
    insert->sql = db::insertStatement(table, columns);
    for (const QString& column : columns) insert->widths.push_back(db::columnWidth(db, table, column));
    cache.insert(cacheKey, insert);
    return insert;
}

}  // namespace

// Binds every column of the row's layout, the auto-increment ones included, unlike an update,
// which skips them.
void insertRow(db::Database& db, const QString& table, const DocRow& row) {
    const auto insert = rowInsertOf(db, table, row.layout());
    QVariantList values;
    values.reserve(row.layout().size());
    for (int i = 0; i < row.layout().size(); ++i)
        values << db::fittedToWidth(row.at(i), insert->widths[std::size_t(i)]);
    db.exec(insert->sql, values);
}

namespace {

// A row's update as it goes to the server: the statement, and the row's columns it writes with each one's
// width. The same for every save of the table's rows under the same key: a header has some two hundred
// columns, whose names, widths and statement were worked out again at every save. An update of some of the
// columns is put together from the same pieces: its head, each column's assignment and its condition.
struct RowUpdate {
    QString sql;
    // Runs parallel to `sets`: entry w of both describes the same column. The first number is a
    // place in the row, which moves away from w once a server-numbered column has been skipped.
    std::vector<std::pair<int, int>> written;  // the row's column, its width (0: none)
    QString head, tail;
    QStringList sets;  // each written column's assignment
};

// The text of `condition` is part of the cache key but its values are not. Values that vary belong
// in conditionValues behind question marks; written into the text, each would add another cached
// statement.
std::shared_ptr<const RowUpdate> rowUpdateOf(db::Database& db, const QString& table, const RowLayout& layout,
                                             const QStringList& keyColumns, const QString& condition) {
    // Each thread keeps its own: workers of one program save at once.
    thread_local QHash<QString, std::shared_ptr<const RowUpdate>> cache;
    const QStringList& columns = layout.columns();
    const QString cacheKey = db.databaseName() + u'\x1f' + table.toLower() + u'\x1f' + keyColumns.join(u',') +
                             u'\x1f' + columns.join(u',') + u'\x1f' + condition;
    if (const auto found = cache.value(cacheKey))
        return found;
    // The server's own row numbers stay as it gave them: a window that inserted the row never read them.
    const QStringList numberedByServer = autoNumberedColumns(db, table);
    auto update = std::make_shared<RowUpdate>();
    QStringList where;
    // With columns ID (auto-increment), A and B, `sets` becomes A = ?, B = ? and `written` refers
    // to places 1 and 2. Key columns are not skipped, so a row whose key differs from the
    // keyValues passed to updateRow is moved to the new key.
    for (int i = 0; i < columns.size(); ++i) {
        if (numberedByServer.contains(columns[i], Qt::CaseInsensitive))
            continue;
        update->sets << q(columns[i]) + QStringLiteral(" = ?");
        update->written.emplace_back(i, db::columnWidth(db, table, columns[i]));
    }
    for (const QString& key : keyColumns) where << q(key) + QStringLiteral(" = ?");
    // The brackets hold a condition containing OR together; without them it could match rows
    // outside the key.
    if (!condition.isEmpty())
        where << QStringLiteral("(%1)").arg(condition);
    update->head =
        QStringLiteral("UPDATE %1%2 SET ").arg(q(table), db::primaryKeyHint(db, table, keyColumns));
    update->tail = QStringLiteral(" WHERE ") + where.join(" AND ");
    update->sql = update->head + update->sets.join(", ") + update->tail;
    cache.insert(cacheKey, update);
    return update;
}

}  // namespace

// Rewrites all columns but the server-numbered ones. keyValues find the row as it is stored now,
// while the new values come from `row`.
int updateRow(db::Database& db, const QString& table, const DocRow& row, const QStringList& keyColumns,
              const QVariantList& keyValues, const QString& condition, const QVariantList& conditionValues) {
    const auto update = rowUpdateOf(db, table, row.layout(), keyColumns, condition);
    QVariantList values;
    values.reserve(qsizetype(update->written.size()) + keyValues.size());
    for (const auto& [column, width] : update->written) values << db::fittedToWidth(row.at(column), width);
    // The order follows the statement: SET values first, then the key in the order of keyColumns,
    // then the extra condition, which stands last in the WHERE.
    values << keyValues << conditionValues;
    return db.execAffected(update->sql, values);
}

namespace {

// Whether two rows hold the same columns in the same places.
bool sameColumns(const DocRow& a, const DocRow& b) {
    // Rows made from the same cached layout are settled by the address; only others need their
    // names compared, in order and by exact spelling.
    return &a.layout() == &b.layout() ||
           (a.layout().size() == b.layout().size() && a.layout().columns() == b.layout().columns());
}

}  // namespace

// Compares place by place, which has meaning only when both rows have the same columns, so rows of
// different layouts are reported as different.
bool boundAlike(const DocRow& a, const DocRow& b) {
    if (!sameColumns(a, b))
        return false;
    for (int i = 0; i < a.layout().size(); ++i)
        if (!db::boundAlike(a.at(i), b.at(i)))
            return false;
    return true;
}

// Writes only the columns in which `row` differs from `stored`. If just A and B changed, the
// statement sets A and B, and whatever another program has meanwhile written to the other columns
// stays.
int updateChangedColumns(db::Database& db, const QString& table, const DocRow& row, const DocRow& stored,
                         const QStringList& keyColumns, const QVariantList& keyValues,
                         const QString& condition, const QVariantList& conditionValues) {
    // Values are compared by place, so with differing layouts there is nothing to compare against
    // and the whole row is written.
    if (!sameColumns(row, stored))
        return updateRow(db, table, row, keyColumns, keyValues, condition, conditionValues);
    const auto update = rowUpdateOf(db, table, row.layout(), keyColumns, condition);
    QString sql = update->head;
    QVariantList values;
    for (std::size_t w = 0; w < update->written.size(); ++w) {
        const auto& [column, width] = update->written[w];
        if (db::boundAlike(row.at(column), stored.at(column)))
            continue;
        // `values` also tells whether an assignment has gone before, so the comma is left out
        // ahead of the first changed column, whichever that is.
        if (!values.isEmpty())
            sql += QLatin1String(", ");
        sql += update->sets[qsizetype(w)];
        values << db::fittedToWidth(row.at(column), width);
    }
    // Nothing differs: one column is written with its stored value, so the UPDATE still matches the row by
    // its key and condition and the caller learns whether the row is there.
    if (values.isEmpty()) {
        // front() needs at least one written column, so the table must have a column that the
        // server does not number itself.
        const auto& [column, width] = update->written.front();
        sql += update->sets.front();
        values << db::fittedToWidth(row.at(column), width);
    }
    sql += update->tail;
    values << keyValues << conditionValues;
    return db.execAffected(sql, values);
}

// For tables keyed by exactly these three columns. It leaves key.values empty, so documents of
// scoped tables need the overload that takes the tables.
DocumentKey keyOf(const DocRow& header) {
    return {header.text("SIRKOD"), header.num("FISTUR"), header.num("FISNO")};
}

}  // namespace zitra::documents
