#pragma once

#include <QDate>
#include <QString>

#include "db/database.h"

namespace zitra::shell {

// Cheques and notes still in the portfolio (state "B") due today, and loan instalments and payment-plan lines
// due today, of the company.
bool hasPapersDueToday(db::Database& db, const QString& company, const QDate& today);

// A stock card of the company whose stock on hand is below its critical level.
bool hasStockBelowCritical(db::Database& db, const QString& company);

// The month's salary accrual has been made: its `maas` row exists. The row has no company, so an accrual
// made in any company of the database counts.
bool salaryAccrualDone(db::Database& db, const QDate& today);

// The month's name as the accrual stores it ("Ocak" .. "Aralık") and the year as text.
QString salaryMonthName(const QDate& today);
QString salaryYear(const QDate& today);

QDate lastDayOfMonth(const QDate& today);

// Only roles "A" and "S" make the accrual.
bool mayAccrueSalaries(const QString& role);

}  // namespace zitra::shell
