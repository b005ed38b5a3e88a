#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "db/database.h"
#include "session/open_requests.h"
#include "session/sirket_bilgileri.h"

namespace zitra::bank {

// One bank account's statement: the carry-over of the five years before the start, the period's movements
// by date with a running balance, and the totals in local currency and per currency. Only reads.
struct BankStatementRequest {
    QString company;
    double account = 0;
    QDate from;
    QDate to;
    // Told the position in each pass over the rows: row `position` of `count`.
    std::function<void(qsizetype position, qsizetype count)> advance;
};

struct BankStatement {
    std::vector<QVariantMap> rows;    // `DETAY`, the carry-over row first
    std::vector<QVariantMap> totals;  // `dovlist`: "TL TOPLAM", then one row per currency other than "TL"
};

// The statement rows' fields, in the order the template and the grid read them.
const QStringList& bankStatementFields();

BankStatement buildBankStatement(db::Database& db, const BankStatementRequest& request);

// First day of the carry-over: 1 January of the fifth year before the start date's year.
QDate bankCarryOverStart(const QDate& from);

// The document behind a statement row: its editor and the request it opens on; nothing for the carry-over,
// a cheque's payment or collection at the bank, and a type no editor posts.
struct StatementDrillDown {
    QString editorClass;
    session::DocumentOpenRequest request;
    // Set: the flag the editor's list is refreshed by when it closes (the bank service invoice's).
    double session::TSirketBilgileri::*refreshFlag = nullptr;
};
// `account` is the statement's bank account: the bank service invoice is found by it.
std::optional<StatementDrillDown> statementDrillDown(const QVariantMap& row, double account = 0);

}  // namespace zitra::bank
