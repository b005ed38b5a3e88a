#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::account_reports {

inline constexpr const char* kReceivableAgeingClass = "Tcarihesaptahsilatlistesi";
inline constexpr const char* kPayableAgeingClass = "Tcarihesapodemelistesi";

struct AgeingRequest {
    QString company;
    double accountType = 0;
    report_form::Range accounts;  // FIRKOD; an empty bound sets no limit
    QDate from;
    QDate to;                // the ageing date
    QDate today;             // the average due dates count from it
    bool receivable = true;  // debits aged against credits; false: the other way round
};

struct Ageing {
    bool ledgerRows = false;           // the period held rows of the type and accounts at all
    std::vector<QVariantMap> rows;     // `tahsil`: open items, account totals, the grand total, pruned
    std::vector<QVariantMap> summary;  // `tahsilgenel`: the account totals by name, pruned alike
};

// Each account's items of the list's side, oldest first, settled by the account's movements of the other side
// in the period: in local currency by all of them, in a foreign currency by those of the item's currency.
// `advance` is told how far the pass over the ledger rows has come.
Ageing ageing(db::Database& db, const AgeingRequest& request, const report_form::Advance& advance = {});

report_form::ReportDeclaration receivableAgeingDeclaration();
report_form::ReportDeclaration payableAgeingDeclaration();

}  // namespace zitra::account_reports
