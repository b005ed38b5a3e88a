/*
 * Turns typed counts and money amounts into instalments, dividing in whole cents so that no
 * remainder is lost.
 */
#include "instalments/instalment_plan.h"

#include <cmath>

#include "card_form/invalid_number.h"
#include "format/number_text.h"
#include "money/rounding.h"

namespace zitra::instalments {

std::optional<int> instalmentCount(const QString& typed) {
    const std::optional<double> number = format::parseNumber(typed.trimmed());
    // The upper bound also keeps the cast to int in range.
    if (!number || *number < 1 || *number != std::floor(*number) || *number > 100000)
        return std::nullopt;
    return static_cast<int>(*number);
}

long long toCents(double amount) {
    // The cast cuts toward zero, so half a cent is added first: 0.29 times 100 can come out just
    // under 29 and would otherwise become 28.
    return static_cast<long long>(money::roundHalfAwayFromZero(amount, 2) * 100.0L +
                                  (amount < 0 ? -0.5L : 0.5L));
}

double fromCents(long long cents) {
    return money::roundHalfAwayFromZero(static_cast<double>(cents) / 100.0, 2);
}

std::vector<PlanInstalment> planInstalments(double balance, int count, int termDays, const QDate& start) {
    std::vector<PlanInstalment> plan;
    if (count < 1)
        return plan;
    const long long total = toCents(balance);
    // Integer division cuts toward zero, also for a negative balance.
    const long long each = total / count;
    const int term = termDays == 0 ? 30 : termDays;
    for (int i = 1; i <= count; ++i) {
        // 100.00 in 3 parts is 10000 cents: two of 3333, and the last 10000 - 6666 = 3334.
        const long long cents = i == count ? total - each * (count - 1) : each;
        // The first due date lies one term after start, not on it.
        plan.push_back({start.addDays(static_cast<qint64>(term) * i), fromCents(cents)});
    }
    return plan;
}

QString notANumberMessage(const QString& typed) {
    return QStringLiteral("'%1' geçerli bir sayı değil").arg(typed);
}

QString amountNotANumberMessage(const QString& column, const QString& typed) {
    const QString caption =
        column == QLatin1String("PESINAT") ? QStringLiteral("Peşinat") : QStringLiteral("Satış  Tutarı");
    return card_form::invalidNumberMessage(caption, typed);
}

}  // namespace zitra::instalments
