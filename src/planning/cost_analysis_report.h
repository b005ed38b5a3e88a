#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::planning {

inline constexpr const char* kExpenseAnalysisClass = "Tmasrafanalizraporu";
inline constexpr const char* kRouteAnalysisClass = "Turetimrotamaliyetanalizi";

// The production orders an analysis takes (started and finished within the dates, neither date empty) and
// the bounds on their lines.
struct AnalysisBounds {
    QString kind = QStringLiteral("NORMAL");
    QDate from, to;
    qint64 batchFrom = 0, batchTo = 999999999;
    qint64 workplaceFrom = 0, workplaceTo = 999999999;
    qint64 sectionFrom = 0, sectionTo = 999999999;
    QString codeFrom, codeTo;
    QString expenseFrom, expenseTo;  // expense analysis only
    QString toolFrom, toolTo;        // expense analysis only
};

// Per order in batch order: its product row ("ÜRETİLEN MAMÜL"), then its lines (expense lines "MASRAF" and
// tool uses "ARAÇ MASRAFI", or route movements), then an empty separator row. A line belongs to the order of
// its batch number and recipe name. Every table is read once.
std::vector<QVariantMap> expenseAnalysis(db::Database& db, const QString& company, int period, int periodCode,
                                         const AnalysisBounds& bounds);
std::vector<QVariantMap> routeAnalysis(db::Database& db, const QString& company, int period, int periodCode,
                                       const AnalysisBounds& bounds);

report_form::ReportDeclaration expenseAnalysisDeclaration();
report_form::ReportDeclaration routeAnalysisDeclaration();

}  // namespace zitra::planning
