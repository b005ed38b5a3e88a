#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

// The overhead-costing reports: the overhead cards of a code range, each cost centre with its overhead lines
// and subtotal, and the calendars a costing run processed with their overheads and the production lines that
// took them. They only read.
namespace zitra::planning {

// Who lists: the company and its period keys.
struct CostReportScope {
    QString company;
    double period = 1;
    double periodCode = 1;
};

// A code range as the boxes hold it once the empty ones took their defaults.
struct CodeRangeBounds {
    double from = 0;
    double to = 99999999;
};

// "Genel Gider Kartları Listesi": the cards of the range by code.
std::vector<QVariantMap> overheadCardList(db::Database& db, const CostReportScope& scope,
                                          const CodeRangeBounds& codes);

// "Maliyet Yerleri Analiz Raporu": per cost centre a row of its own, a row per overhead line and an
// "ARA TOPLAM" row. Empty when the range holds no centre or no overhead line.
std::vector<QVariantMap> costCentreAnalysis(db::Database& db, const CostReportScope& scope,
                                            const CodeRangeBounds& codes);

// "Maliyet Analiz Raporu ": per processed calendar of the dates and codes a row, a row per overhead card (the
// sum over its cost centres) and a row per production line it was spread on. `processed` tells whether any
// processed overhead line was found at all.
std::vector<QVariantMap> costAnalysis(db::Database& db, const CostReportScope& scope, const QDate& from,
                                      const QDate& to, const CodeRangeBounds& codes, bool* processed);

}  // namespace zitra::planning
