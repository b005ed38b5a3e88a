#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kStockMovementsClass = "Tstoksatislis";

// "Sıralama Tipi"
enum class MovementOrder { Date, Account, ItemName, Plate };

struct StockMovementsRequest {
    QString company;
    QDate from;
    QDate to;
    // Bounds as the boxes hold them (empty upper bounds already defaulted); an empty lower bound sets none.
    report_form::Range stock, stockGroup, account, accountGroup;
    std::vector<int> kinds;    // the ticked document kinds of "Fiş Türleri"
    bool weighbridge = false;  // "Kantar Giriş Fişi"
    bool loading = false;      // "Yükleme Fişi"
    // The loading rows only: one currency, or all of them.
    bool allCurrencies = true;
    QString currency;
};

// The `Query1` rows: the stock-document lines of the ticked kinds, then the weighbridge intake slips and the
// loading totals when asked for, each as one movement row in date order within its source.
std::vector<QVariantMap> stockMovementRows(db::Database& db, const StockMovementsRequest& request);

// The one `TOPLAMLAR` row: the quantities and amounts of every row summed, whatever kind and currency.
QVariantMap stockMovementTotals(const std::vector<QVariantMap>& rows);

// Puts the rows in the chosen order: rows of one date by kind and number, rows of another equal key as they
// stood.
void sortStockMovements(std::vector<QVariantMap>& rows, MovementOrder order);

// "Stok Hareketleri" on the report frame.
report_form::ReportDeclaration stockMovementsDeclaration();

}  // namespace zitra::stock_reports
