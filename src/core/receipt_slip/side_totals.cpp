#include "receipt_slip/side_totals.h"

#include <cmath>
#include <stdexcept>

#include "money/money.h"
#include "money/rounding.h"
#include "receipt_slip/slip_text.h"
#include "text/amount_to_words.h"

namespace zitra::receipt_slip {

namespace {

// The shown totals of the sides. Each amount is counted through the money's checked conversion, summed wider
// than a count; a figure out of the range (a stored row of another program) makes its side shown as the plain
// sum of the figures instead, which the save then refuses.
class SideSums {
  public:
    void add(int at, const QVariant& value) {
        const double amount = money::roundHalfAwayFromZero(value.toDouble(), 2);
        plain_[at] += amount;
        if (const std::optional<money::Money> units = money::Money::inRange(amount))
            units_[at] += units->units();
        else
            outOfRange_[at] = true;
    }
    SideTotals totals() const {
        double shown[4];
        for (int k = 0; k < 4; ++k)
            shown[k] = outOfRange_[k] ? static_cast<double>(plain_[k])
                                      : static_cast<double>(static_cast<long double>(units_[k]) / 10000.0L);
        return {shown[0], shown[1], shown[2], shown[3]};
    }

  private:
    __int128 units_[4] = {0, 0, 0, 0};
    long double plain_[4] = {0, 0, 0, 0};
    bool outOfRange_[4] = {false, false, false, false};
};

}  // namespace

SideTotals amountSideTotals(const std::vector<QVariantMap>& lines) {
    SideSums sums;
    for (const QVariantMap& line : lines) {
        sums.add(0, line.value(s("BORC")));
        sums.add(1, line.value(s("BORCDVZ")));
        sums.add(2, line.value(s("ALACAK")));
        sums.add(3, line.value(s("ALACAKDOVIZ")));
    }
    return sums.totals();
}

SideTotals sideTotals(const std::vector<QVariantMap>& lines) {
    SideSums sums;
    for (const QVariantMap& line : lines) {
        const QString side = line.value(s("TIPI")).toString();
        const int at = side == QLatin1String("BORC") ? 0 : side == QLatin1String("ALACAK") ? 2 : -1;
        if (at < 0)
            continue;
        sums.add(at, line.value(s("TUTAR")));
        sums.add(at + 1, line.value(s("DOVIZTUTAR")));
    }
    return sums.totals();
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
