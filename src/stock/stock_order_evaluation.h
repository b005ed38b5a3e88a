#pragma once

#include <QDate>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "session/form_registry.h"
#include "stock/stock_price_list.h"

namespace zitra::stock {

inline constexpr const char* kStockOrderEvaluationClass = "Tstoksiparisdurumu";

// One row per card of the ranges (by name): what was sold (20, 100) and returned (21) in the date range, the
// net sale, the stock on hand and on order, and the purchase and sale prices. A card with a barcode counts
// the material lines of that barcode; a card without one (barcode 0) the lines of its own stock code.
// Columns: STOKKODU BARKODU STOKADI BIRIM KDV SATIS IADE NET MEVCUT SIPARIS ALISFIYATI SATISFIYATI; SATIS and
// IADE stay empty without such lines.
std::vector<QVariantMap> evaluateStockOrders(db::Database& db, const QString& company,
                                             const PriceListRanges& ranges, const QDate& from,
                                             const QDate& to);

report_form::ReportDeclaration stockOrderEvaluationDeclaration();
void registerStockOrderEvaluation(session::FormRegistry& registry);

}  // namespace zitra::stock
