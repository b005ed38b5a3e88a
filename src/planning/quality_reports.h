#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "planning/quality_tests.h"

// The quality lists: the definitions of a workplace, section and material range, and the production or
// purchase test results of a date range besides. They only read.
namespace zitra::planning {

// The ranges as the boxes hold them once the empty ones took their defaults (numbers as typed).
struct QualityReportRanges {
    QDate from;
    QDate to;
    double workplaceFrom = 0, workplaceTo = 999;
    double sectionFrom = 0, sectionTo = 999;
    double partyFrom = 0, partyTo = 99999999999.0;         // production tests
    double supplierFrom = 0, supplierTo = 999999999999.0;  // purchase tests
    QString materialFrom = QStringLiteral("0");
    QString materialTo;
};

// The definition headers of the ranges, in stored order.
std::vector<QVariantMap> qualityDefinitionList(db::Database& db, const QualityLogin& login,
                                               const QualityReportRanges& ranges);
// The test headers of the kind and the ranges, in stored order.
std::vector<QVariantMap> qualityTestResults(db::Database& db, const QualityLogin& login, QualityKind kind,
                                            const QualityReportRanges& ranges);

}  // namespace zitra::planning
