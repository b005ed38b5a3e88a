#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::planning {

// What the master production schedule computes from.
struct MpsRequest {
    bool fromPlans = false;  // production plan lines (type 219) in place of open sales-order lines (type 230)
    QDate from, to;
    qint64 workplaceFrom = 0, workplaceTo = 999999999;
    qint64 sectionFrom = 0, sectionTo = 999999999;
    QString codeFrom, codeTo;
    qint64 groupFrom = 0, groupTo = 999999999;
    int unit = 0;  // the product's unit shown: 0 main, 1 second, 2 third
};

struct MpsResult {
    // Per product: its row (`DURUM` 1) with the time its requirement takes, then one row per recipe input.
    std::vector<QVariantMap> schedule;
    // The product rows alone (KODU, ADI, MEVCUT, SIPARISMIKTARI, IHTIYACMIKTARI, BIRIM).
    std::vector<QVariantMap> products;
};

// The demand of the range netted against the stock on hand in the chosen unit, per product in code order;
// the time and the materials follow the requirement in the product's main unit, whatever unit shows it.
// The demand, the recipe headers, the recipe inputs and the materials' cards are each read by one grouped
// statement.
MpsResult masterSchedule(db::Database& db, const QString& company, int period, int periodCode,
                         const MpsRequest& request);

}  // namespace zitra::planning
