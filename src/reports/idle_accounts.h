#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

inline constexpr const char* kIdleAccountsClass = "Tpasifmusteri";

struct IdleAccountsRequest {
    QString company;
    QDate from;
    QDate to;
    int accountType = 0;
    int criterion = 0;             // 0 any movement, 1 collections, 2 sales, 3 purchases
    report_form::Advance advance;  // the gauge, along the walk over the cards
};

struct IdleAccounts {
    bool anyCard = false;           // the type has cards at all
    std::vector<QVariantMap> rows;  // the cards of the type without such a ledger row in the period
};

// The cards of the account type whose ledger holds no row of the criterion's movement types in the period
// (rows of that type only), each with its balance over all its ledger rows and the balance side.
IdleAccounts idleAccounts(db::Database& db, const IdleAccountsRequest& request);

// "Hareket Görmeyen Cari Hesaplar" on the report frame.
report_form::ReportDeclaration idleAccountsDeclaration();

}  // namespace zitra::reports
