#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::orchard {

// The orchard analysis: per contract group, the estimate beside what the orchard delivered and what it cost.
// A lump-sum contract has a price below 0,001, a per-kilogram one a price above 0.

struct AnalysisBounds {
    QString from;
    QString to;
};

struct OrchardAnalysisRequest {
    bool lumpSum = true;
    QDate from;
    QDate to;
    AnalysisBounds stockCodes;   // text codes, compared in binary
    AnalysisBounds stockGroups;  // whole numbers
    AnalysisBounds accounts;     // whole numbers
};

// The result fields in grid order.
const QStringList& orchardAnalysisFields();

// The filter defaults of empty bounds: "0" below; above "999999999" for numbers and thirteen "ş" for
// stock codes (lower-case and Turkish capitals sort above "Z" in binary).
QString stockCodeCeiling();

std::vector<QVariantMap> orchardAnalysis(db::Database& db, const QString& company,
                                         const OrchardAnalysisRequest& request);

}  // namespace zitra::orchard
