#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kUnsoldItemsClass = "Thareketgormeyenstoklar";

struct UnsoldItemsRequest {
    QString company;
    QDate from;
    QDate to;
    // Every range applies: codes as text, groups as numbers (a card without group counts as 0).
    report_form::Range stock, group, group1, group2;
};

// The cards in the ranges, by code, that no sales invoice or retail slip line of the period names by its
// code: the quantity on hand rounded (halves to even) and, when above zero, its values at the purchase and
// sales prices.
std::vector<QVariantMap> unsoldItemRows(db::Database& db, const UnsoldItemsRequest& request);

// "Hareket Görmeyen Stoklar (Satılmıyan Ürünler)" on the report frame.
report_form::ReportDeclaration unsoldItemsDeclaration();

}  // namespace zitra::stock_reports
