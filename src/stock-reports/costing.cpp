/*
 * Turns stock movements that have already been read into the rows of a costing window, one for
 * each item whose balance is not zero. Stored-price costing runs through averageRows, which nets
 * an item's sums and prices the rest from its card. First-in-first-out costing takes two stages:
 * remainingLayers lets the exits of one item use up its entries, then fifoRows values what is left
 * at the entries' own prices. Both row builders group neighbouring lines, so their input must be
 * in code order, and costingTotals sums the rows they return.
 */
#include "stock-reports/costing.h"

#include <algorithm>
#include <cmath>

#include "money/money.h"
#include "report_form/currency_totals.h"

namespace zitra::stock_reports {

using money::Money;

namespace {

bool contains(const std::vector<int>& kinds, int type) {
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

// Quantities are floating-point sums: an item whose entries and exits cancel is "nothing remaining" even
// when the sums differ in the last bits.
bool isZero(double quantity) {
    // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which counts as zero here. fifoRows also
    // relies on this test before it divides by the quantity left.
    return std::abs(quantity) < 1e-9;
}

Money value(double quantity, double price) {
    return Money::fromDouble(double(static_cast<long double>(quantity) * price));
}

struct Prices {
    double buy = 0;
    double sell = 0;
};

// The card's prices per main unit for the request's criteria.
Prices cardPrices(const CardValues& card, const CostingRequest& request) {
    // The two criteria are independent, giving four price pairs. Foreign prices are taken as the
    // card stores them; no exchange rate is applied.
    const bool foreign = request.currency == CurrencyBasis::Card;
    if (request.price == PriceBasis::Average)
        return foreign ? Prices{card.averageBuyForeign, card.averageSellForeign}
                       : Prices{card.averageBuy, card.averageSell};
    return foreign ? Prices{card.foreignBuy, card.foreignSell} : Prices{card.listBuy, card.listSell};
}

// The row of an item without the chosen unit: all zeros, so it is left out.
QVariantMap itemRow(const QString& code, const QString& name) {
    return {{QStringLiteral("KODU"), code}, {QStringLiteral("ADI"), name}};
}

}  // namespace

// The order is part of the contract: the windows pair their captions with these fields by
// position, so a field moved or inserted here shifts every caption after it.
const QStringList& costingFields() {
    static const QStringList fields{
        QStringLiteral("KODU"),        QStringLiteral("ADI"),        QStringLiteral("GIRISLER"),
        QStringLiteral("CIKISLAR"),    QStringLiteral("KALAN"),      QStringLiteral("BIRIM"),
        QStringLiteral("DOVIZTURU"),   QStringLiteral("ALISFIYATI"), QStringLiteral("ALISTUTARI"),
        QStringLiteral("SATISFIYATI"), QStringLiteral("SATISTUTARI")};
    return fields;
}

const QStringList& costingTotalFields() {
    static const QStringList fields{QStringLiteral("DOVIZTURU"),  QStringLiteral("GIRISLER"),
                                    QStringLiteral("CIKISLAR"),   QStringLiteral("KALAN"),
                                    QStringLiteral("ALISTUTARI"), QStringLiteral("SATISTUTARI")};
    return fields;
}

std::vector<QVariantMap> averageRows(const std::vector<MovementSum>& sums, const Cards& cards,
                                     const CostingRequest& request) {
    std::vector<QVariantMap> rows;
    const MovementKinds& kinds = request.kinds;
    for (size_t first = 0; first < sums.size();) {
        // Only neighbours with the same code form a group: codes A, A, B give two rows, while A,
        // B, A would give three, with A split in two.
        size_t end = first;
        while (end < sums.size() && sums[end].code == sums[first].code) ++end;
        const QString& code = sums[first].code;
        const auto card = cards.constFind(code);
        double entered = 0;
        double issued = 0;
        if (card != cards.constEnd()) {
            for (size_t i = first; i < end; ++i) {
                const MovementSum& sum = sums[i];
                // Dispatch kinds count on the same side as document kinds. A kind on no side, such
                // as a transfer, is skipped below, so an item with nothing but those nets to zero
                // and gets no row.
                const bool entry =
                    contains(kinds.entries, sum.type) || contains(kinds.dispatchEntries, sum.type);
                const bool exit = contains(kinds.exits, sum.type) || contains(kinds.dispatchExits, sum.type);
                if (!entry && !exit)
                    continue;
                const std::optional<double> main = stock::inMainUnits(card->units, sum.unit, sum.quantity);
                if (main)
                    (entry ? entered : issued) += *main;
            }
        }
        QVariantMap row = itemRow(code, sums[first].name);
        // Moves on before any of the skips below, which would otherwise repeat the same group
        // forever. The row is built first because it still needs the name at the old position.
        first = end;
        if (card == cards.constEnd() || card->units[request.unit].name.isEmpty())
            continue;
        const stock::CardUnit& unit = card->units[request.unit];
        // A unit with factor 0 cannot be divided by; both sides become 0, so the item drops out as
        // having nothing remaining.
        const double in = unit.factor == 0 ? 0 : entered / unit.factor;
        const double out = unit.factor == 0 ? 0 : issued / unit.factor;
        const double remaining = in - out;
        if (isZero(remaining))
            continue;
        // The card's prices are per main unit: one chosen unit costs its factor of them, so the stock is
        // worth the same in whatever unit it is shown.
        const Prices prices = cardPrices(*card, request);
        // With a factor of 12, 60 main units at 2 each become 5 chosen units at 24 each, worth 120
        // either way.
        const double buy = prices.buy * unit.factor;
        const double sell = prices.sell * unit.factor;
        row.insert(QStringLiteral("GIRISLER"), in);
        row.insert(QStringLiteral("CIKISLAR"), out);
        row.insert(QStringLiteral("KALAN"), remaining);
        row.insert(QStringLiteral("BIRIM"), unit.name);
        row.insert(QStringLiteral("DOVIZTURU"),
                   request.currency == CurrencyBasis::Card ? card->currency : QString());
        row.insert(QStringLiteral("ALISFIYATI"), buy);
        row.insert(QStringLiteral("SATISFIYATI"), sell);
        // With 3 in and 5 out at a price of 10, the value is -20 when short stock is valued;
        // otherwise both amounts stay null while the quantity still shows -2.
        if (remaining > 0 || request.valuesShortStock) {
            row.insert(QStringLiteral("ALISTUTARI"), value(remaining, buy).toDouble());
            row.insert(QStringLiteral("SATISTUTARI"), value(remaining, sell).toDouble());
        } else {
            row.insert(QStringLiteral("ALISTUTARI"), QVariant());
            row.insert(QStringLiteral("SATISTUTARI"), QVariant());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Converting a quantity of 1 yields the factor itself. Zero is refused because restOf divides by
// the factor; a line without one neither consumes nor is consumed.
std::optional<double> consumingFactor(const stock::CardUnits& units, const QString& unit) {
    const std::optional<double> factor = stock::inMainUnits(units, unit, 1.0);
    if (!factor || *factor == 0)
        return std::nullopt;
    return factor;
}

// Layers of 10 and 5 with an exit of 12 end as 0 and 3; a following exit of 1 starts at the second
// layer and leaves 2. A layer without a factor stops the skipping of closed layers, but the inner
// loop still steps over it.
void consumeOldestFirst(std::vector<OpenLayer>& open, const std::vector<double>& wanted) {
    size_t next = 0;  // the oldest layer still open
    const auto skipClosed = [&] {
        while (next < open.size() && open[next].factor && open[next].main == 0) ++next;
    };
    for (double exit : wanted) {
        for (size_t i = next; i < open.size() && exit != 0; ++i) {
            OpenLayer& layer = open[i];
            if (!layer.factor || layer.main == 0)
                continue;
            // Equality belongs on this side: a layer used up exactly is set to 0 rather than
            // reached by subtraction, so the exact comparisons with 0 elsewhere hold.
            if (layer.main <= exit) {
                exit -= layer.main;
                layer.main = 0;
            } else {
                layer.main -= exit;
                exit = 0;
            }
        }
        skipClosed();
    }
}

// A layer with factor 12 and 30 main units left gives 2.5 of its own unit. Without a factor
// nothing was consumed, so the full quantity comes back.
std::optional<double> restOf(const OpenLayer& layer, double quantity) {
    if (layer.factor)
        return layer.main == 0 ? std::nullopt : std::optional<double>(layer.main / *layer.factor);
    return quantity == 0 ? std::nullopt : std::optional<double>(quantity);
}

// Takes the lines of a single item, since one card's units convert them all. Each survivor is a
// copy of its entry with only the quantity replaced, so date, unit and prices stay those of the
// entry.
std::vector<FifoLine> remainingLayers(const std::vector<FifoLine>& layers, const std::vector<FifoLine>& exits,
                                      const stock::CardUnits& units) {
    std::vector<FifoLine> remaining;
    takeRemainingLayers(
        layers, exits, [&units](const FifoLine& line) { return consumingFactor(units, line.unit); },
        [&remaining](const FifoLine& layer, double rest) {
            remaining.push_back(layer);
            remaining.back().quantity = rest;
        });
    return remaining;
}

std::vector<QVariantMap> fifoRows(const std::vector<FifoLine>& remaining, const Cards& cards,
                                  const CostingRequest& request) {
    std::vector<QVariantMap> rows;
    const bool foreign = request.currency == CurrencyBasis::Card;
    for (size_t first = 0; first < remaining.size();) {
        size_t end = first;
        while (end < remaining.size() && remaining[end].code == remaining[first].code) ++end;
        const QString& code = remaining[first].code;
        const auto card = cards.constFind(code);
        double main = 0;
        Money worth;
        if (card != cards.constEnd()) {
            for (size_t i = first; i < end; ++i) {
                const FifoLine& layer = remaining[i];
                const std::optional<double> inMain =
                    stock::inMainUnits(card->units, layer.unit, layer.quantity);
                if (!inMain)
                    continue;
                // Quantities are added in main units because layers may differ in unit, but each
                // layer is valued in its own unit, the one its price is for.
                main += *inMain;
                worth += value(layer.quantity, foreign ? layer.foreignPrice : layer.price);
            }
        }
        QVariantMap row = itemRow(code, remaining[first].name);
        first = end;
        if (card == cards.constEnd() || card->units[request.unit].name.isEmpty())
            continue;
        const stock::CardUnit& unit = card->units[request.unit];
        const double left = unit.factor == 0 ? 0 : main / unit.factor;
        if (isZero(left))
            continue;
        const double sell = (foreign ? card->foreignSell : card->listSell) * unit.factor;
        row.insert(QStringLiteral("GIRISLER"), left);
        row.insert(QStringLiteral("CIKISLAR"), 0.0);
        row.insert(QStringLiteral("KALAN"), left);
        row.insert(QStringLiteral("BIRIM"), unit.name);
        row.insert(QStringLiteral("DOVIZTURU"), foreign ? card->currency : QStringLiteral("YTL"));
        // The unit cost is the average over the remaining layers: 3 left at 10 and 2 at 15 are
        // worth 60, so 12 each. The sale side uses the card's list price instead.
        row.insert(QStringLiteral("ALISFIYATI"), worth.toDouble() / left);
        row.insert(QStringLiteral("ALISTUTARI"), worth.toDouble());
        row.insert(QStringLiteral("SATISFIYATI"), sell);
        row.insert(QStringLiteral("SATISTUTARI"),
                   left > 0 ? QVariant(value(left, sell).toDouble()) : QVariant());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Unit prices are left out of the sums, as adding them across items means nothing.
std::vector<QVariantMap> costingTotals(const std::vector<QVariantMap>& data) {
    return report_form::currencyTotals(
        data, QStringLiteral("DOVIZTURU"),
        {QStringLiteral("GIRISLER"), QStringLiteral("CIKISLAR"), QStringLiteral("KALAN")},
        {QStringLiteral("ALISTUTARI"), QStringLiteral("SATISTUTARI")});
}

}  // namespace zitra::stock_reports
