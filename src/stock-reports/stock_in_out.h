#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kStockInOutClass = "Tstokrapgircik";

// Everything that ever entered and left the stock of the company's items whose codes lie in [from, to]
// (compared as text): stock-document lines, dispatch-note lines not yet invoiced, weighbridge intake in the
// card's main unit, and the loading totals' products and packaging as exits. One `data` row per item, in
// code order, as the in/out report by warehouse sums them.
std::vector<QVariantMap> stockInOutRows(db::Database& db, const QString& company, const QString& from,
                                        const QString& to);

// "Stok Giriş Çıkış Raporu" on the report frame.
report_form::ReportDeclaration stockInOutDeclaration();

}  // namespace zitra::stock_reports
