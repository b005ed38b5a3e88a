#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "production/report_bounds.h"
#include "report_form/report_declaration.h"

namespace zitra::production {

inline constexpr const char* kComparisonReportClass = "Turetimkarsilastirma";
inline constexpr const char* kWasteReportClass = "Turetimfirekarsilatirma";

// Planned quantities of the plan lines against the production receipts, or the receipts' produced quantity
// against their actual quantity (the waste).
enum class ComparisonKind { PlanAgainstReceipts, Waste };

// The bounds of one listing, all inclusive.
struct ComparisonFilter : PlaceAndCodeBounds {
    QString company;
    QDate from;
    QDate to;
    qint64 groupFrom = 0, groupTo = 999999999;
    qint64 batchFrom = 0, batchTo = 999999999;  // the waste analysis only
    int unit = 0;                               // 0 the main unit, 1 the second, 2 the third
};

// One result row per material in ascending code: KODU, ADI, BIRIM, HEDEF, SATIS, KALAN, GERCEKTUZDE,
// KALANYUZDE, HEDEFTUTAR, SATISTUTAR, KALANTUTAR. Quantities count in the chosen unit of the material's card
// (a line in a unit the card does not have counts nothing; a card without that unit shows "Tanımsız" and
// zeros); amounts are summed in ten-thousandths.
std::vector<QVariantMap> comparisonRows(db::Database& db, const ComparisonFilter& filter,
                                        ComparisonKind kind);

report_form::ReportDeclaration comparisonReportDeclaration(ComparisonKind kind);

}  // namespace zitra::production
