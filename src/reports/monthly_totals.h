#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

inline constexpr const char* kMonthlySalesClass = "Tayliksatisbeyannamesi";
inline constexpr const char* kMonthlyPurchasesClass = "Taylikalimtoplamlari";

struct MonthDays {
    std::vector<QVariantMap> rows;  // one per day of the month, zeros where no document is dated
    bool anyDocument = false;
};

// The `RXSON` rows of a month: per day the sums of the headers of `types` (amount, discount, VAT, total).
MonthDays monthDays(db::Database& db, const QString& company, int year, int month,
                    const std::vector<int>& types);

// "Aylık Satış Toplamları" and "Aylık Alım Toplamları", printed from a layout the program carries.
report_form::ReportDeclaration monthlySalesDeclaration();
report_form::ReportDeclaration monthlyPurchasesDeclaration();

}  // namespace zitra::reports
