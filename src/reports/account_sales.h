#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "reports/document_account_ranges.h"

namespace zitra::reports {

inline constexpr const char* kSalesVisitsClass = "Tziyaretraporu";
inline constexpr const char* kAccountEvaluationClass = "Tcaridegerlendirmeraporu";
inline constexpr const char* kPurchaseEvaluationClass = "Tsatinalmacaridegerlendirmeraporu";

struct AccountSalesRequest {
    QString company;
    QDate from;
    QDate to;
    std::vector<AccountBounds> ranges;  // in the order of documentAccountRanges()
    std::vector<int> kinds;             // the documents summed
    std::vector<int> subtracted;        // the documents taken off (the returns), if any
    bool nameFromCard = false;          // `FIRADI` from the account card instead of the first document
    report_form::Advance advance;       // the gauge, along the walk over the documents
};

// One row per account with a document of the kinds in the period, in account code order: the sums of the
// headers' amounts (ten-thousandths) less those of the subtracted kinds, the name (`FIRADI`) and currency
// (`dovizcinsi`) of its first document in the period.
std::vector<QVariantMap> accountSalesRows(db::Database& db, const AccountSalesRequest& request);

// "Cari Satış Ziyaret Raporu" and "Cari Değerlendirme Raporu" on the report frame.
report_form::ReportDeclaration salesVisitsDeclaration();
report_form::ReportDeclaration accountEvaluationDeclaration();
// The same evaluation over purchases ("Alış": invoices and slips) or purchase returns ("Alış İade").
report_form::ReportDeclaration purchaseEvaluationDeclaration();

}  // namespace zitra::reports
