#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "session/form_registry.h"

namespace zitra::planning {

inline constexpr const char* kRequestBrowserClass = "Ttaleplistesi";
inline constexpr const char* kPlanBrowserClass = "Turetimplanlama";

// The request slips of the company and period by date, each with the name of the user who raised it (a slip
// whose user is gone is listed without a name).
std::vector<QVariantMap> requestSlipRows(db::Database& db, const QString& company, int period,
                                         int periodCode);
// The plan slips of the company and period.
std::vector<QVariantMap> planSlipRows(db::Database& db, const QString& company, int period, int periodCode);

void registerRequestBrowsers(session::FormRegistry& registry);

}  // namespace zitra::planning
