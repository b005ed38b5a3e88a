#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The arithmetic of an instalment plan, with no database: counts, amounts in whole cents, due dates.
namespace zitra::instalments {

inline constexpr double kSaleType = 20;

struct PlanInstalment {
    QDate due;
    double amount = 0;
};

// The instalment count as typed: a whole number of at least 1, or nothing.
std::optional<int> instalmentCount(const QString& typed);

// `count` instalments of `balance`: each the balance's cents divided by the count and cut toward zero, the
// last one taking what is left, so the amounts always add up to the balance to the cent. Due dates are
// `termDays` apart from `start` (a term of 0 means 30 days), counted in days, not calendar months.
std::vector<PlanInstalment> planInstalments(double balance, int count, int termDays, const QDate& start);

// An amount in whole cents and back; every comparison of collected amounts is made on these.
long long toCents(double amount);
double fromCents(long long cents);

// The message of a number field holding text that is no number.
QString notANumberMessage(const QString& typed);
// The same for one of the sale's two amounts ("FATURATUTARI", "PESINAT"): the field's own number message,
// naming the field by its caption.
QString amountNotANumberMessage(const QString& column, const QString& typed);

}  // namespace zitra::instalments
