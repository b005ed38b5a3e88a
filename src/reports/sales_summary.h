#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

inline constexpr const char* kSalesSummaryClass = "Tsatisturlufisdokumu";

struct SalesSummaryRequest {
    QString company;
    QDate from;
    QDate to;
    int accountTypeFrom = 0, accountTypeTo = 0;
    int accountFrom = 1, accountTo = 0;
    QString timeFrom, timeTo;  // compared as text with the documents' time of first save
    bool withCollections = false;
};

// The `rx` rows: one per sale type in type order, the collections when asked, "İADE TOPLAMI" and
// "GENEL TOPLAM"; none when no sale is found.
std::vector<QVariantMap> salesSummaryRows(db::Database& db, const SalesSummaryRequest& request);

// "İki Tarih Arası Satış Özeti", printed from a layout the program carries.
report_form::ReportDeclaration salesSummaryDeclaration();

}  // namespace zitra::reports
