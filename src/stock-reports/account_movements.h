#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kAccountMovementsClass = "Tstokharekeleri";

// The kinds of document line the movements are read from, as the window offers them.
enum class MovementKind {
    SalesInvoices,     // 20, 225
    PurchaseInvoices,  // 10, 224
    SalesReturns,      // 21
    PurchaseReturns,   // 11
    RetailSales,       // 100
    SalesDispatches,   // 222, not yet invoiced
    PurchaseDispatches,
    SalesReturnDispatches,
    PurchaseReturnDispatches,
    ReceivedOrders,           // 230
    GivenOrders,              // 231
    ReceivedServiceInvoices,  // 110
    IssuedServiceInvoices,    // 120
};

// The kind as its option reads and as the printed header names it.
QString movementKindOption(MovementKind kind);
QString movementKindHeader(MovementKind kind);

struct AccountMovementsRequest {
    QString company;
    QDate from;
    QDate to;
    MovementKind kind = MovementKind::SalesInvoices;
    QString item;                   // MALKODU; empty: every item
    std::optional<double> account;  // FIRKOD; none: every account
};

// The lines of the kind in the period, by date, kind, document number and line, each with its account's
// name (empty when the account is not on file). A dispatch note's or order's number and date stand in
// `FATNO` and `FISTAR`.
std::vector<QVariantMap> accountMovements(db::Database& db, const AccountMovementsRequest& request);
const QStringList& accountMovementFields();

// "Stok Bazında Cari Hareketler" on the report frame.
report_form::ReportDeclaration accountMovementsDeclaration();

}  // namespace zitra::stock_reports
