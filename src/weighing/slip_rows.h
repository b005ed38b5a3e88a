#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::weighing {

// The rows the weighbridge slip lists show, each ordered by slip number.
std::vector<QVariantMap> slipsAwaitingApproval(db::Database& db, const QString& company);
std::vector<QVariantMap> approvedSlipsWithoutPrice(db::Database& db, const QString& company);
std::vector<QVariantMap> approvedFruitSlips(db::Database& db, const QString& company);

// Every row of one kind of slip of the company (20 fruit exits, 21 material vouchers), by slip number.
std::vector<QVariantMap> slipsOfType(db::Database& db, const QString& company, double type);

// Locks the slip a list shows as `shown` (inside the caller's transaction) and gives it as stored; throws
// db::StaleWindow when it no longer holds what the list shows (its change counter aside), nothing when it is
// gone.
std::optional<QVariantMap> lockListedSlip(db::Database& db, const QString& company, double type,
                                          double entryCode, const QVariantMap& shown);

// Writes the given columns of one slip by its key (an in-place edit or a recalculation), in one transaction
// on the locked slip; only the columns named in `allowed` are written, whatever `values` holds. `shown` is
// the slip as the list shows it: when the stored slip no longer holds what the list shows (the gate or
// another window changed it), db::StaleWindow is thrown and nothing is written. A slip gone is not written.
void writeSlipColumns(db::Database& db, const QString& company, double type, double entryCode,
                      const QVariantMap& shown, const QVariantMap& values, const QStringList& allowed);

// The account and stock cards the editable tables name: nothing when not on file.
std::optional<QVariantMap> accountCard(db::Database& db, const QString& company, double account);
std::optional<QVariantMap> stockCard(db::Database& db, const QString& company, const QString& code);
// The company's stock names, for the material name drop-down.
QStringList stockNames(db::Database& db, const QString& company);

// What Enter in a read-only slip list writes besides the recalculation.
enum class ListRecalc {
    Plain,             // the approvals list
    MarkChanged,       // the pricing list: AONAY 1
    MarkAndTakeStock,  // the general intake table: AONAY 1, then the stock card's code, name and groups
};

// The stock card's period keys the general intake table reads it under.
struct StockPeriod {
    int donem = 1;
    int donemKodu = 1;
};

// Enter on a fruit slip of a read-only list: the stored row is read under lock (not the grid's copy),
// recalculated and only the columns computed are written. The row as now stored; nothing when it is gone.
std::optional<QVariantMap> recalcListedSlip(db::Database& db, const QString& company, double entryCode,
                                            ListRecalc kind, const StockPeriod& period = {});

}  // namespace zitra::weighing
