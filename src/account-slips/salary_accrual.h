#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

#include "db/database.h"
#include "session/open_requests.h"

namespace zitra::account_slips {

// Marks the month of the year as accrued; a month marked before stays one row.
void markSalaryMonth(db::Database& db, const QString& month, const QString& year);

// A credit note the month-end reminder opens (the request names the month in ACIKLAMA and the year in
// FIRKOD): its description names the month's salary, and its save marks the month in the same transaction,
// so a refused save marks nothing.
void startSalaryAccrual(const session::DocumentOpenRequest& request, QVariantMap& header,
                        std::function<void(db::Database&)>& alsoSaved);

}  // namespace zitra::account_slips
