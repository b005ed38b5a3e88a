/*
 * Adds up rows per currency and returns one row for each currency found, holding the currency and
 * the requested totals under their original field names. Amounts are summed as money::Money and
 * quantities as plain doubles.
 */
#include "report_form/currency_totals.h"

#include <algorithm>

#include "money/money.h"

namespace zitra::report_form {

std::vector<QVariantMap> currencyTotals(const std::vector<QVariantMap>& rows, const QString& currencyField,
                                        const QStringList& quantities, const QStringList& amounts) {
    struct Total {
        QString currency;
        std::vector<double> quantities;
        std::vector<money::Money> amounts;
    };
    std::vector<Total> totals;
    for (const QVariantMap& row : rows) {
        const QString currency = row.value(currencyField).toString();
        // A linear search keeps the currencies in order of first appearance: USD, EUR, USD gives
        // USD, then EUR.
        auto it = std::find_if(totals.begin(), totals.end(),
                               [&currency](const Total& total) { return total.currency == currency; });
        if (it == totals.end()) {
            totals.push_back({currency, std::vector<double>(quantities.size()),
                              std::vector<money::Money>(amounts.size())});
            // push_back() may move the storage, so the iterator is taken anew.
            it = totals.end() - 1;
        }
        // A field the row lacks reads as 0 and leaves the total as it is.
        for (int i = 0; i < quantities.size(); ++i) it->quantities[i] += row.value(quantities[i]).toDouble();
        for (int i = 0; i < amounts.size(); ++i)
            it->amounts[i] += money::Money::fromDouble(row.value(amounts[i]).toDouble());
    }
    std::vector<QVariantMap> result;
    result.reserve(totals.size());
    for (const Total& total : totals) {
        QVariantMap row{{currencyField, total.currency}};
        for (int i = 0; i < quantities.size(); ++i) row.insert(quantities[i], total.quantities[i]);
        for (int i = 0; i < amounts.size(); ++i) row.insert(amounts[i], total.amounts[i].toDouble());
        result.push_back(std::move(row));
    }
    return result;
}

}  // namespace zitra::report_form
