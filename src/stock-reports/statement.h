#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

// The stock item statement and the warehouse statement: one item's or one warehouse's document lines over
// a date range after a carried-forward row, with a running balance and the totals. Only reads.
namespace zitra::stock_reports {

struct StatementSubject {
    // A service card's statement books amounts (the lines' totals with VAT) where the item's books
    // quantities.
    enum class Kind { Item, Warehouse, Service };
    Kind kind = Kind::Item;
    QString code;  // the item code, or the warehouse code as typed
};

// One line read (or, for the carried-forward window, one sum of lines).
struct StatementLine {
    QDate date;
    int type = 0;        // FISTUR
    double slip = 0;     // FISNO
    double invoice = 0;  // FATNO
    double quantity = 0;
    QString description;        // ACIKLAMA
    QString account;            // FIRMAADI
    QString itemName;           // MALADI
    double warehouse = 0;       // DEPOKODU
    double entryWarehouse = 0;  // GIRISDEPOKODU
};

struct StatementResult {
    std::vector<QVariantMap> rows;    // `DETAY`
    std::vector<QVariantMap> totals;  // `dovlist`
};

// The rows from the lines before the range (summed into the carried-forward row) and the lines of the
// range in date order: each line of a movement kind takes its caption and side, any other only its date
// and document number; quantities as stored, sums and balances in ten-thousandths.
StatementResult buildStatement(const std::vector<StatementLine>& before,
                               const std::vector<StatementLine>& within, const StatementSubject& subject,
                               const QDate& from);

// The statement of the company's lines: the carried-forward window runs from 1 January five years before
// the start year to the day before `from`. A warehouse code that is no number reads no line.
StatementResult stockStatement(db::Database& db, const QString& company, const StatementSubject& subject,
                               const QDate& from, const QDate& to);

// The fields of `DETAY` (the warehouse statement adds MALADI), `dovlist` and `raporozeti`.
QStringList statementFields(StatementSubject::Kind kind);
const QStringList& statementTotalFields();
const QStringList& statementSummaryFields();

}  // namespace zitra::stock_reports
