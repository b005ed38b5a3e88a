#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "reports/document_account_ranges.h"

namespace zitra::reports {

inline constexpr const char* kPurchaseIdleAccountsClass = "Thareketgormeyencariler";

struct PurchaseIdleRequest {
    QString company;
    QDate from;
    QDate to;
    std::vector<AccountBounds> ranges;  // in the order of documentAccountRanges()
};

struct PurchaseIdleAccounts {
    bool anyCard = false;           // a card lies within the ranges at all
    std::vector<QVariantMap> rows;  // those of them without a purchase invoice in the period
};

// The cards within the ranges (their own type, groups, code and representative) that received no purchase
// invoice dated in the period among the invoices within the ranges (the copies on the invoices), in code
// order, each with its representative's name ("Tanımsız" for none) and `DURUM` alternating "0", "1".
PurchaseIdleAccounts purchaseIdleAccounts(db::Database& db, const PurchaseIdleRequest& request);

// "Hareket Görmeyen Cari Hesaplar" of the purchase side on the report frame.
report_form::ReportDeclaration purchaseIdleAccountsDeclaration();

}  // namespace zitra::reports
