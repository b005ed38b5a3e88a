#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "production/report_bounds.h"
#include "report_form/report_declaration.h"

namespace zitra::production {

inline constexpr const char* kOrderCostReportClass = "TUretimEmirleriMaliyetRaporu";

// The bounds of the order cost listing, all inclusive.
struct OrderCostFilter : PlaceAndCodeBounds {
    QString company;
    QDate from;  // the orders started on or after it
    QDate to;    // and finished on or before it
    qint64 batchFrom = 0, batchTo = 999999999;
    QString kind = QStringLiteral("NORMAL");  // RECETETURU
};

// Per order of the bounds, in batch order: its row ("ÜRETİLEN MAMÜL"), the rows of its inputs ("HAMMADE"),
// cost items ("MASRAF") and machine use ("ARAÇ MASRAFI") as stored, then an empty row. An order without a
// start or an end date is not listed.
std::vector<QVariantMap> orderCostRows(db::Database& db, const OrderCostFilter& filter);

report_form::ReportDeclaration orderCostReportDeclaration();

}  // namespace zitra::production
