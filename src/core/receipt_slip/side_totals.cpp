#include "receipt_slip/side_totals.h"

#include <cmath>
#include <stdexcept>

#include "money/rounding.h"
#include "receipt_slip/slip_text.h"
#include "text/amount_to_words.h"

namespace zitra::receipt_slip {

namespace {

qint64 amountUnits(const QVariant& value) {
    return std::llround(money::roundHalfAwayFromZero(value.toDouble(), 2) * 10000.0);
}

}  // namespace

SideTotals amountSideTotals(const std::vector<QVariantMap>& lines) {
    qint64 sums[4] = {0, 0, 0, 0};
    for (const QVariantMap& line : lines) {
        sums[0] += amountUnits(line.value(s("BORC")));
        sums[1] += amountUnits(line.value(s("BORCDVZ")));
        sums[2] += amountUnits(line.value(s("ALACAK")));
        sums[3] += amountUnits(line.value(s("ALACAKDOVIZ")));
    }
    return {static_cast<double>(sums[0]) / 10000.0, static_cast<double>(sums[1]) / 10000.0,
            static_cast<double>(sums[2]) / 10000.0, static_cast<double>(sums[3]) / 10000.0};
}

SideTotals sideTotals(const std::vector<QVariantMap>& lines) {
    qint64 sums[4] = {0, 0, 0, 0};
    const auto tenThousandths = [](const QVariant& value) { return amountUnits(value); };
    for (const QVariantMap& line : lines) {
        const QString side = line.value(s("TIPI")).toString();
        const int at = side == QLatin1String("BORC") ? 0 : side == QLatin1String("ALACAK") ? 2 : -1;
        if (at < 0)
            continue;
        sums[at] += tenThousandths(line.value(s("TUTAR")));
        sums[at + 1] += tenThousandths(line.value(s("DOVIZTUTAR")));
    }
    return {static_cast<double>(sums[0]) / 10000.0, static_cast<double>(sums[1]) / 10000.0,
            static_cast<double>(sums[2]) / 10000.0, static_cast<double>(sums[3]) / 10000.0};
}

QString voucherWords(double amount) {
    try {
        const text::AmountWords words = text::AmountToWordParts(std::abs(amount));
        return words.lira + s(" YTL  ") + words.cents + s(" KR");
    } catch (const std::invalid_argument&) {
        return {};  // beyond what can be written out in words
    }
}

}  // namespace zitra::receipt_slip
