#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kScaleValueClass = "Tstokdeger";

struct ScaleValueRequest {
    QString company;
    // Each range narrows the cards only when both its bounds hold text.
    report_form::Range stock, mainGroup, subGroup, detailGroup;
};

// The `stokdeger` rows: each chosen card in name order with its quantities and, while it has stock on hand,
// its value at the purchase and at the first sales price; then the "TOPLAMLAR" row of both values.
std::vector<QVariantMap> scaleValueRows(db::Database& db, const ScaleValueRequest& request);

// The text file for the scales: one line per card (not the totals row) of the code, the unit, the quantity
// in twice and the quantity out, as the designed columns hold them whatever the grid shows; fixed widths,
// 88 characters and CR LF, code page 1254.
QByteArray scaleFileText(const std::vector<QVariantMap>& rows);

// "Stok Değer Raporu" on the report frame, with "Text Dosya Oluştur".
report_form::ReportDeclaration scaleValueDeclaration();

}  // namespace zitra::stock_reports
