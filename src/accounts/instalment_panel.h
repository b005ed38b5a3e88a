#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::accounts {

// Where an account stands with its instalment sales. Instalments of a bank (BANKAKODU 1 or more) are the
// bank's to collect: they are left out everywhere but the monthly summary.

// Stores KALAN = SENETTUTARI - ODENEN + DOVIZTUTAR (empty parts as 0) on every instalment of the account not
// held by a bank, in one statement; the sums and grids read afterwards all agree with it.
int recomputeRemaining(db::Database& db, const QString& company, double account);

// The remaining amount still open, by due date against `today` ("Taksit Özet").
struct InstalmentSummary {
    double overdue = 0;    // "Günü Geçmiş"
    double dueToday = 0;   // "Günü Gelen"
    double notYetDue = 0;  // "Günü Gelmemiş"
    double total() const { return overdue + dueToday + notYetDue; }
};
InstalmentSummary instalmentSummary(db::Database& db, const QString& company, double account,
                                    const QDate& today);

// One row per calendar month of the due dates (VADETAR, YIL, AY, SENETTUTARI, ODENEN, VADEFARKI, KALAN);
// instalments without a due date make a row of their own with an empty year. `openOnly` lists only
// instalments with something left to collect; `notBankedOnly` leaves out the instalments a bank holds.
std::vector<QVariantMap> monthlySummary(db::Database& db, const QString& company, double account,
                                        bool openOnly, bool notBankedOnly = false);

// The instalments due in the month of a summary row (its YIL and AY); a row without a year stands for the
// instalments without a due date.
std::vector<QVariantMap> monthInstalments(db::Database& db, const QString& company, double account,
                                          const QVariantMap& summaryRow);

// Every instalment of the account, by due date.
std::vector<QVariantMap> allInstalments(db::Database& db, const QString& company, double account);

}  // namespace zitra::accounts
