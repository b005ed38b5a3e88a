#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "reports/account_sales.h"

namespace zitra::reports {

inline constexpr const char* kUninvoicedSalesClass = "Tsatisirsaliyelistesi";

struct UninvoicedRequest {
    QString company;
    QDate from;
    QDate to;
    int type = 222;                        // 222 sales dispatch notes, 223 their returns
    int invoicedFrom = 0, invoicedTo = 0;  // the range of `Kalan`: 0 not invoiced, 1 invoiced
    std::vector<AccountBounds> ranges;     // in the order of documentAccountRanges()
};

// The dispatch-note headers of the kind dated (IRSTAR) in the period, by invoice date and account.
std::vector<QVariantMap> uninvoicedRows(db::Database& db, const UninvoicedRequest& request);

// "Faturalanmamış Satışlar" on the report frame, with the notes' VAT summary (`kdv`) for its template.
report_form::ReportDeclaration uninvoicedSalesDeclaration();

}  // namespace zitra::reports
