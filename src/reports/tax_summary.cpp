#include "reports/tax_summary.h"

#include <algorithm>

#include "money/money.h"

namespace zitra::reports {

std::vector<QVariantMap> taxSummary(const std::vector<QVariantMap>& documents,
                                    const std::vector<TaxSlot>& taxSlots, const QString& description,
                                    const QString& descriptionField, const QString& rateField,
                                    const QString& baseField, const QString& taxField,
                                    bool untaxedOpenAfterFirst, const report_form::Advance& advance) {
    struct Entry {
        money::Money rate, tax, base;
    };
    std::vector<Entry> entries;
    const auto fixed = [](const QVariantMap& row, const char* column) {
        return money::Money::fromDouble(row.value(QString::fromLatin1(column)).toDouble());
    };
    qsizetype position = 0;
    for (const QVariantMap& document : documents) {
        if (advance)
            advance(position++, static_cast<qsizetype>(documents.size()));
        const bool anyRate = untaxedOpenAfterFirst && !entries.empty();
        for (const TaxSlot& slot : taxSlots) {
            const money::Money rate = fixed(document, slot.rate);
            const money::Money tax = fixed(document, slot.tax);
            const money::Money base = fixed(document, slot.base);
            const auto found = std::find_if(entries.begin(), entries.end(),
                                            [rate](const Entry& e) { return e.rate == rate; });
            if (found != entries.end()) {
                found->tax += tax;
                found->base += base;
            } else if (anyRate || tax != money::Money()) {
                entries.push_back({rate, tax, base});
            }
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.rate > b.rate; });
    std::vector<QVariantMap> rows;
    for (const Entry& entry : entries)
        if (entry.rate != money::Money())
            rows.push_back({{descriptionField, description},
                            {rateField, entry.rate.toDouble()},
                            {baseField, entry.base.toDouble()},
                            {taxField, entry.tax.toDouble()}});
    return rows;
}

const std::vector<TaxSlot>& vatSlots() {
    static const std::vector<TaxSlot> taxSlots{{"KDV1", "KDV1TOP", "KDV1KDVSIZMATRAH"},
                                               {"KDV2", "KDV2TOP", "KDV2KDVSIZMATRAH"},
                                               {"KDV3", "KDV3TOP", "KDV3KDVSIZMATRAH"},
                                               {"KDV4", "KDV4TOP", "KDV4KDVSIZMATRAH"},
                                               {"KDV5", "KDV5TOP", "KDV5KDVSIZMATRAH"}};
    return taxSlots;
}

const std::vector<TaxSlot>& specialTaxSlots() {
    static const std::vector<TaxSlot> taxSlots{{"OTV1", "OTV1TOPLAM", "OTV1MATRAH"},
                                               {"OTV2", "OTV2TOPLAM", "OTV2MATRAH"},
                                               {"OTV3", "OTV3TOPLAM", "OTV3MATRAH"},
                                               {"OTV4", "OTV4TOPLAMI", "OTV4MATRAH"}};
    return taxSlots;
}

}  // namespace zitra::reports
