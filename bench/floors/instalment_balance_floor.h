#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "db/database.h"

// The customer balance list's floor: the same plan rows, sums and account cards as the list reads, by one
// bare statement and nothing of the list around it.
namespace zitra::bench {

struct BalanceFloorRow {
    double customer = 0;
    QVariant name;
    QVariant telephone;
    QVariant mobile;
    // Null where the customer has no open instalment of that kind.
    QVariant overdue;
    QVariant dueToday;
    QVariant notYetDue;
};

// Per customer with codes from `fromCode` to `toCode`, the open remainder of the firm's own instalments
// due before, on and after `reference`, with the account card's name and telephones; in code order.
std::vector<BalanceFloorRow> customerBalanceFloor(db::Database& db, const QString& company, double fromCode,
                                                  double toCode, const QDate& reference);

}  // namespace zitra::bench
