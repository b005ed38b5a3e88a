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
inline constexpr const char* kUninvoicedPurchasesClass = "Tirsaliyelistesi";

struct UninvoicedRequest {
    QString company;
    QDate from;
    QDate to;
    int type = 222;  // 222 sales dispatch notes, 223 their returns; 220 purchase notes, 221 their returns
    int invoicedFrom = 0, invoicedTo = 0;  // the range of `Kalan`: 0 not invoiced, 1 invoiced
    // The purchase notes tell their invoice by its number (`FATNO` 0: none) instead of `Kalan`.
    bool byInvoiceNumber = false;
    std::vector<AccountBounds> ranges;  // in the order of documentAccountRanges()
};

// The dispatch-note headers of the kind dated (IRSTAR) in the period, by invoice date and account.
std::vector<QVariantMap> uninvoicedRows(db::Database& db, const UninvoicedRequest& request);

// "Faturalanmamış Satışlar" on the report frame, with the notes' VAT summary (`kdv`) for its template.
report_form::ReportDeclaration uninvoicedSalesDeclaration();
// "Faturalaşmamış Alımlar-İrsaliyeler": the same over the purchase notes and their returns.
report_form::ReportDeclaration uninvoicedPurchasesDeclaration();

}  // namespace zitra::reports
