#pragma once

#include <QDate>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

inline constexpr const char* kEndOfDayClass = "TTaksatisturlufisdokumu";

struct EndOfDayRequest {
    QString company;
    QDate from;
    QDate to;
    report_form::Range accountType;  // HESAPTURU
    report_form::Range account;      // FIRKOD
};

// "Özet 3": one row (TIP, TUTAR) per kind of document or payment of the dates, account types and accounts;
// the rows of purchases, sales, returns and dispatch notes only when a document was found, the others always
// (0 when none), and "TOPLAM SATIŞ " after them when sales or retail sales were found.
std::vector<QVariantMap> endOfDaySummaryRows(db::Database& db, const EndOfDayRequest& request);

// "Özet 2": the account movements of the dates but the labour, loading, fruit-intake, transport and
// orchard-contract postings, by their kind, with the kind's name (ISLEMADI).
std::vector<QVariantMap> endOfDayMovements(db::Database& db, const QString& company, const QDate& from,
                                           const QDate& to);

// "Gün Sonu Raporu" on the report frame.
report_form::ReportDeclaration endOfDayDeclaration();

}  // namespace zitra::reports
