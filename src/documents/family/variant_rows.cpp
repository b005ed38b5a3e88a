/*
 * Loads, prepares and replaces the variant rows that belong to a document's lines. In memory a row
 * is tied to its line by SIRA alone, and its other line columns may be out of date until
 * variantRowsAsStored refreshes them from the header and the lines. Its result is what
 * writeVariantRows expects, which clears the document's stored rows before it inserts.
 */
#include "documents/family/variant_rows.h"

#include <QHash>
#include <algorithm>

#include "documents/family/quoted_names.h"

namespace zitra::documents {

namespace {

// The columns a variant row keeps of its own when its line's columns are copied over it.
bool ownVariantColumn(const QString& column) {
    // A variant column missing from this list would be overwritten whenever the line has a column
    // of the same name.
    static const QStringList own{"KSIRA",       "VARIANT1",      "VARIANT1ADI", "VARIANT2",
                                 "VARIANT2ADI", "VARIANTMIKTAR", "RESERVED"};
    return own.contains(column, Qt::CaseInsensitive);
}

}  // namespace

std::vector<DocRow> loadVariantRows(db::Database& db, const QString& table, const DocumentKey& key) {
    const auto layout = tableLayout(db, table);
    std::vector<DocRow> rows;
    for (const QVariantMap& stored :
         db.rows(QStringLiteral(
                     "SELECT * FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? ORDER BY SIRA, KSIRA")
                     .arg(q(table)),
                 {key.company, key.type, key.number})) {
        DocRow row(layout);
        row.copyFrom(stored);
        rows.push_back(std::move(row));
    }
    return rows;
}

void dropLineVariantRows(std::vector<DocRow>& rows, double sira) {
    std::erase_if(rows, [sira](const DocRow& row) { return row.num("SIRA") == sira; });
}

std::vector<DocRow> variantRowsAsStored(const std::vector<DocRow>& rows, const DocRow& header,
                                        const std::vector<DocRow>& lines) {
    // Points into `lines`, which must stay unchanged while the rows are built.
    QHash<double, const DocRow*> lineBySira;
    for (const DocRow& line : lines) lineBySira.insert(line.num("SIRA"), &line);
    std::vector<DocRow> stored;
    QHash<double, int> counted;
    for (const DocRow& row : rows) {
        const double sira = row.num("SIRA");
        const DocRow* line = lineBySira.value(sira);
        // A row whose line is gone would point at nothing.
        if (!line)
            continue;
        DocRow out = row;
        const QStringList& columns = out.layout().columns();
        for (int c = 0; c < columns.size(); ++c)
            if (!ownVariantColumn(columns[c]) && line->has(columns[c]))
                out.setAt(c, line->value(columns[c]));
        // Set after the line's columns, so that the header's key wins over the one the line
        // carries.
        for (const char* column : {"SIRKOD", "FISTUR", "FISNO", "FATNO"})
            out.set(QString::fromLatin1(column), header.value(QString::fromLatin1(column)));
        out.set("SIRA", sira);
        // The count starts at 0 for each line: rows of SIRA 2, 1, 2 get KSIRA 1, 1, 2. The sort
        // below must be stable to leave them as 1/1, 2/1, 2/2.
        out.set("KSIRA", ++counted[sira]);
        stored.push_back(std::move(out));
    }
    std::stable_sort(stored.begin(), stored.end(),
                     [](const DocRow& a, const DocRow& b) { return a.num("SIRA") < b.num("SIRA"); });
    return stored;
}

void writeVariantRows(db::Database& db, const QString& table, const DocumentKey& key,
                      const std::vector<DocRow>& rows) {
    // Deleting first also removes rows no longer in the split. No transaction is opened here, so
    // keeping the old rows when an insert fails is up to the caller's.
    deleteVariantRows(db, table, key);
    for (const DocRow& row : rows) insertRow(db, table, row);
}

void deleteVariantRows(db::Database& db, const QString& table, const DocumentKey& key) {
    // The table is the member's declared one, never input.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?").arg(q(table)),
            {key.company, key.type, key.number});
}

}  // namespace zitra::documents
