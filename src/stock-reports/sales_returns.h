#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kSalesReturnsClass = "Tstokrapalsat";

enum class TradeSide { Purchases, Sales };  // "Alış - Alış İade", "Satış - Satış İade"

struct SalesReturnsRequest {
    QString company;
    QDate from;
    QDate to;
    // Each range narrows the lines only when both its bounds hold text.
    report_form::Range stock, mainGroup, subGroup, detailGroup, account, representative;
    TradeSide side = TradeSide::Purchases;
};

// One `data` row per item in code order: the main kind's and the return kind's quantities in the card's
// main unit (a group of lines in none of the card's units adds nothing), their amounts summed as
// ten-thousandths, and the nets. An item without card or main unit shows zeros and "Tanımsız".
std::vector<QVariantMap> salesReturnRows(db::Database& db, const SalesReturnsRequest& request);

// "Ayrıntılı Satış / Alış /  İade Raporu" on the report frame.
report_form::ReportDeclaration salesReturnsDeclaration();

}  // namespace zitra::stock_reports
