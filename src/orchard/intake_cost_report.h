#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "stock/stock_count_report.h"

namespace zitra::orchard {

inline constexpr const char* kIntakeCostReportClass = "Ttoplammaliye";

struct IntakeCostFilter {
    QString company;
    QDate from;
    QDate to;
    stock::CodeRange stockCode;  // compared as text
    stock::CodeRange mainGroup;
    stock::CodeRange account;
    int unitIndex = 0;  // 0 main, 1 second, 2 third unit
};

struct IntakeCost {
    std::vector<QVariantMap> rows;  // producer-and-product rows, each with an account
    // Over every group, weighbridge intakes and groups without an account card included.
    double received = 0;
    double estimated = 0;
    double remaining = 0;
    double amount = 0;
};

// Orchard intake lines and weighbridge intakes per producer and product, quantities in the chosen unit by the
// card's units, set against the producer's contracts for the product: estimated tonnage, what remains, the
// agreed amount and the average price per unit received. Lump-sum contracts in the account and code ranges
// whose producer and product have no row get one row each.
IntakeCost listIntakeCost(db::Database& db, const IntakeCostFilter& filter);

// The fields of the report's result `data`, as its printed layout reads them.
const QStringList& intakeCostFields();

// "Bahçe Girişlerin Toplam Maliyeti" as a report window's declaration: the footer shows the totals of
// every group, so it differs from the listed rows by what is not listed; printed on the layout compiled into
// the program, straight to the default printer.
report_form::ReportDeclaration intakeCostReportDeclaration();

}  // namespace zitra::orchard
