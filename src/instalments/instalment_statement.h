#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::instalments {

struct InstalmentStatement {
    std::vector<QVariantMap> rows;    // `DETAY`: one row per movement with the running balances
    std::vector<QVariantMap> totals;  // `dovlist`: "TL TOPLAM", then one line per currency code
};

// The customer's detailed statement as the sale window shows it: a leading empty row, every ledger row of the
// customer labelled by its movement type, every down payment (as a debit and as its collection), plan row and
// instalment collection of all the customer's instalment sales; sorted by date (rows without a date first),
// with running balances and totals in ten-thousandths. A sales invoice overdue on `today` carries the late
// charge of the account's rate, added to its debit. Reads only.
InstalmentStatement instalmentStatement(db::Database& db, const QString& company, double customer,
                                        const QDate& today);

// The late charge of an amount `overdueDays` past its due date at the account's yearly rate:
// amount × rate × days ÷ (rate × days + 365), in ten-thousandths; nothing when not overdue.
double lateCharge(double amount, double rate, qint64 overdueDays);

}  // namespace zitra::instalments
