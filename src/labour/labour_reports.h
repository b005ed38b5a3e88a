#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::labour {

inline constexpr const char* kForemanTotalsClass = "Tyevmiyetoplami";
inline constexpr const char* kLabourReportClass = "Tfabrikarpuantajraporu";

// "Çavuş Yevmiye Toplamları": the foremen's days and amounts per foreman and kind of work over the dates.
std::vector<QVariantMap> foremanTotals(db::Database& db, const QString& company, const QDate& from,
                                       const QDate& to);

// A code range as typed: an empty low bound reads as 0, an empty high one as 999999999.
struct CodeBounds {
    QString from;
    QString to;
};

// The labour report's period and ranges: project, then the four account groups.
struct LabourFilter {
    QString company;
    QDate from;
    QDate to;
    CodeBounds project;    // TGKODU
    CodeBounds groups[4];  // FIRMAGRUPKODU, FIRMAALTGRUPKODU, FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2
};

// The fields of a labour report row, in order.
const QStringList& labourReportFields();

// "Puantaj Rapuru": per worker the days (Y1..Y31) and overtime hours (M1..M31) by day of the month, the
// totals, average wages, the amounts earned, paid in cash, paid by transfer or wire, and what is left. A few
// grouped statements whatever the number of workers.
std::vector<QVariantMap> labourReport(db::Database& db, const LabourFilter& filter);

// The month's name as the reports print it ("OCAK" ... "ARALIK").
QString monthName(int month);

}  // namespace zitra::labour
