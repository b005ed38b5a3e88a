#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::planning {

inline constexpr const char* kFulfilmentClass = "Ttalepkarsilama";

// Which open request lines the fulfilment lists: the lines of a workplace, section and department (by the
// name the line keeps) dated within the range, of the login's period.
struct FulfilmentFilter {
    QString company;
    int period = 1;
    int periodCode = 1;
    QDate from;
    QDate to;
    double workplace = 0;
    double section = 0;
    QString department;
};

// The lines still open (KALANMIKTAR above 0), by slip and line number.
std::vector<QVariantMap> openRequestLines(db::Database& db, const FulfilmentFilter& filter);

// What became of a supplied quantity typed on a listed line.
enum class SupplyPosted { Posted, Stale, Gone };

// Writes the supplied quantity of a listed line, its remaining quantity and result, in one transaction; only
// while the stored supplied quantity is still the listed one. The slip's status is left for "Kaydet".
// `written` takes the line as now stored (the listed row again when it was stale).
SupplyPosted postSupplied(db::Database& db, const QVariantMap& listed, double supplied, QVariantMap& written);

// "Kaydet": the status of the slip of each listed line, from all the slip's lines as now stored (those whose
// section and workplace are not below the chosen ones), on the slip's header of the chosen section and
// workplace; all of them in one transaction.
void saveSlipStatuses(db::Database& db, const std::vector<QVariantMap>& listed,
                      const FulfilmentFilter& filter);

// The refusal of a line another window changed since it was listed.
QString staleLineMessage();

}  // namespace zitra::planning
