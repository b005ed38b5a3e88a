#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "db/database.h"
#include "db/held_rows.h"
#include "db/numbering.h"
#include "documents/family/doc_row.h"

namespace zitra::documents {

// A further line table of a document: its rows carry the document's key and come in the order of
// `lineNumberColumn` (empty: of the document's line-number column where the table has it, else as stored).
struct ExtraLineTable {
    QString table;
    QString lineNumberColumn;
};

// Where a stock document lives: the header table and its line table (stkfis / stkdet for every member).
struct DocumentTables {
    QString header = QStringLiteral("stkfis");
    QString lines = QStringLiteral("stkdet");
    // A member that shares its type with others finds its own rows by a marker: the header column and the
    // line column that hold 1 on its rows (empty: every row of the type is the member's).
    QString headerMarker;
    QString lineMarker;
    // The column that tells the documents of the tables apart by type; empty: the tables are the member's
    // own, its documents keyed by company and number alone (the key's type reads 0).
    QString typeColumn = QStringLiteral("FISTUR");
    // The header column that numbers the documents, under the same name on every line: what the key, the
    // number series, the reservation and the lists go by.
    QString numberColumn = QStringLiteral("FISNO");
    // Tables that number no document (an empty numberColumn) key each by these header columns after the
    // company: a text code and period keys, under the same names on every line. Such a document is typed
    // under its key and written by its save alone (no reservation, no number series).
    QStringList keyedBy;
    // The line column that numbers a document's lines, in the order they are shown. Empty: the lines have no
    // number of their own; they are read back in the order they were written and every save rewrites them
    // whole.
    QString lineNumberColumn = QStringLiteral("SIRA");
    // Further line tables of the document (a summary of its lines, a recipe's inputs and outputs...), keyed
    // as the lines are: each loaded with the document, replaced whole by each save and deleted with the
    // document, in their transactions. None by default.
    std::vector<ExtraLineTable> extraLines;
    // Fixed key columns after the company (and the type), each with its value, on the header and every line
    // of every table: tables that hold the documents of several scopes (a period, a kind of test kept as
    // text) keep the member's apart. Load, save, delete, the number series and the reservation go within
    // them; a text column takes a text value, bound as text. None by default.
    std::vector<std::pair<QString, QVariant>> scopeKey;
};

// A document by its company, type and number.
using DocumentKey = db::HeldKey;

// How a new document's printed number is proposed: after the latest document (by date, then number); after
// the highest number of the type; after the highest and held as the number is (the type's next free FATNO is
// taken when the header row is reserved, under a lock of the type's printed numbers: two tills never print
// one number); or the document's own number (it follows the number to a free one).
enum class PrintedNumberProposal { LatestByDate, Highest, HighestHeldWithHeader, SameAsNumber };

// The key of the tables' documents: company, type (where the tables have one) and number, as a condition
// ("SIRKOD = ? AND FISTUR = ? AND FISNO = ?", each column after `prefix`), its columns and its values.
QString keyCondition(const DocumentTables& tables, const QString& prefix = {});
QStringList keyColumns(const DocumentTables& tables);
QVariantList keyValues(const DocumentTables& tables, const DocumentKey& key);
// The row of one of the document's tables takes the document's key.
void setKey(DocRow& row, const DocumentTables& tables, const DocumentKey& key);
// The condition on a header of the company's documents of the type (of the company's, in tables without a
// type) and its parameters.
struct TypeScope {
    QString condition;
    QVariantList params;
};
TypeScope typeScope(const DocumentTables& tables, const QString& company, double type);
// The numbers of the company's documents of the type (of the company's, in tables without a type).
db::NumberSeries numberSeries(const DocumentTables& tables, const QString& company, double type);
// The key of a header of the tables, and of a document of the company, type and number in them.
DocumentKey keyOf(const DocumentTables& tables, const DocRow& header);
DocumentKey documentKey(const DocumentTables& tables, const QString& company, double type, double number);
// The tables as the book of held rows knows them.
db::HeldTables heldTablesOf(const DocumentTables& tables, const QString& neverSaved);

// The columns of a table as the server has them, read once per connection.
std::shared_ptr<const RowLayout> tableLayout(db::Database& db, const QString& table);

// The columns of a table the server numbers itself (AUTO_INCREMENT), read once per connection.
QStringList autoNumberedColumns(db::Database& db, const QString& table);

// Whether the tables number their documents (else they key them by `keyedBy`).
inline bool documentsNumbered(const DocumentTables& tables) {
    return !tables.numberColumn.isEmpty();
}
// Whether the header's key is incomplete: no number of 1 or more, or (tables keyed by other columns) an empty
// key column. Returns the column to fill, or nothing.
std::optional<QString> missingKeyColumn(const DocumentTables& tables, const DocRow& header);
// Whether `table` (the header or a line table of `tables`) holds a row under the key.
bool storedUnder(db::Database& db, const QString& table, const DocumentTables& tables,
                 const DocumentKey& key);
// The refusal of a key another document or window holds: the member's own text when it has one, else the
// family's naming the key's values.
QString keyTakenText(const QString& memberText, const DocumentKey& key);
// Sets the tables' fixed scope columns (DocumentTables::scopeKey) on a row of them.
void setScope(DocRow& row, const DocumentTables& tables);
// Copies the header's key columns (the scope, the number, or the columns of `keyedBy`) into a line.
void takeHeaderKey(const DocumentTables& tables, const DocRow& header, DocRow& line);

// Whether a document's lines carry a number of their own (else a save rewrites them whole).
inline bool linesNumbered(const DocumentTables& tables) {
    return !tables.lineNumberColumn.isEmpty();
}
// The order in which a document's lines are read (" ORDER BY ..."): by their number, or, for lines without
// one, in the order they were written (by the column the server numbers, where the table has one).
QString lineOrder(db::Database& db, const DocumentTables& tables);

// A fresh row of the table: every column NULL.
DocRow newRow(db::Database& db, const QString& table);

// The rows of a statement that reads every column of `table` first (SELECT *, or t.* before other values), as
// rows of the table; the values the statement reads after the table's columns, by row, in `after` when given.
std::vector<DocRow> tableRows(db::Database& db, const QString& table, const QString& sql,
                              const QVariantList& params, std::vector<QVariantMap>* after = nullptr);

double nextDocumentNumber(db::Database& db, const DocumentTables& tables, const QString& company,
                          double type);
// The printed number a new document proposes, in `column` (FATNO unless the member keeps it elsewhere); the
// latest document is the latest by `dateColumn`.
double proposedPrintedNumber(db::Database& db, const DocumentTables& tables, const QString& company,
                             double type, PrintedNumberProposal proposal,
                             const QString& column = QStringLiteral("FATNO"),
                             const QString& dateColumn = QStringLiteral("FISTAR"));
// Whether a header of the type other than the one of `ownNumber` carries the printed number.
bool printedNumberTaken(db::Database& db, const DocumentTables& tables, const QString& company, double type,
                        double printedNumber, double ownNumber);

struct StoredDocument {
    DocRow header;
    std::vector<DocRow> lines;  // by the line number
    // The rows of each further line table, in the order the tables are declared.
    std::vector<std::vector<DocRow>> extraLines;
};

// The rows of the document's further line table `table` (DocumentTables::extraLines).
std::vector<DocRow> loadExtraLines(db::Database& db, const DocumentTables& tables, std::size_t table,
                                   const DocumentKey& key, bool forUpdate = false);
// The rows of every further line table of the document, in the order the tables are declared.
std::vector<std::vector<DocRow>> loadEveryExtraLines(db::Database& db, const DocumentTables& tables,
                                                     const DocumentKey& key);

// The stored document of the key and account (an account of 0 also finds a header without one; none finds
// the header whatever account it names).
std::optional<StoredDocument> loadDocument(db::Database& db, const DocumentTables& tables,
                                           const DocumentKey& key, std::optional<double> account);

// The highest line number of the stored document (0 without lines).
double highestLineNumber(db::Database& db, const DocumentTables& tables, const DocumentKey& key);

// Every column of the row into the table (insert) or over the row of `key` (update, but for the columns the
// server numbers itself).
void insertRow(db::Database& db, const QString& table, const DocRow& row);
// The update's affected rows; `condition` (with its `conditionValues`) further limits the row written.
int updateRow(db::Database& db, const QString& table, const DocRow& row, const QStringList& keyColumns,
              const QVariantList& keyValues, const QString& condition = {},
              const QVariantList& conditionValues = {});
// Whether two rows of a table reach the server alike, every column as bound (db::boundAlike).
bool boundAlike(const DocRow& a, const DocRow& b);
// The update of the columns of the row that differ from the row as `stored` holds them (as bound: a null
// text is no empty one), over the row of `key`: a header of some two hundred columns of which a save changes
// a few. The caller knows the stored row holds `stored`: it read it under lock, or wrote it and proves by the
// condition that nobody wrote it since. The update's affected rows.
int updateChangedColumns(db::Database& db, const QString& table, const DocRow& row, const DocRow& stored,
                         const QStringList& keyColumns, const QVariantList& keyValues,
                         const QString& condition = {}, const QVariantList& conditionValues = {});

DocumentKey keyOf(const DocRow& header);

}  // namespace zitra::documents
