#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

// One cash box's statement: every movement of the box from the eleven tables that move cash, one block per
// currency with its carry-over, the period's movements, the period total and the grand total. Only reads.
namespace zitra::cash {

struct CashStatementRequest {
    QString company;
    QString localCurrency;  // the company's PARA: a movement in it counts by its local amount
    double cashBox = 0;
    QDate from;
    QDate to;
};

// Refusals of a listing, with the text the window shows.
struct CashStatementRefused {
    QString message;
};

// The statement rows (`ekstra`) under these field names, in this order.
QStringList cashStatementFields();

// Throws CashStatementRefused when the company has no currency type.
std::vector<QVariantMap> buildCashStatement(db::Database& db, const CashStatementRequest& request);

// The cash-box code typed into the statement's code field: digits only; empty, "0" and anything else give
// nothing, which the window refuses with "Kasa Kodu Boş Kasa Seçmelisiniz".
std::optional<double> cashBoxCode(const QString& typed);

// First day of the carry-over window: 1 January five years before the start date's year.
QDate carryOverStart(const QDate& from);

}  // namespace zitra::cash
