/*
 * Sums the tax slots of listed documents into one entry per rate. taxSummary reads the slots by
 * column name, passes over cancelled documents and feeds the rest to a TaxSummaryBuilder, which a
 * listing with its own figures can also feed directly. Entries are kept in the order their rates
 * first appear; only a copy is sorted when the rows are asked for, so more documents can be added
 * afterwards.
 */
#include "reports/tax_summary.h"

#include <algorithm>

#include "money/money.h"

namespace zitra::reports {

// A missing or NULL column reads as 0, so a listing has to select it for its cancelled documents
// to be recognised.
bool isCancelled(const QVariantMap& document) {
    return document.value(QString::fromLatin1(kCancelledColumn)).toDouble() == 1;
}

// Nothing here looks at cancellation; the caller leaves such documents out before calling.
void TaxSummaryBuilder::add(std::span<const SlotFigures> figures) {
    // Taken once, before the loop, so the slots of one document do not relax the rule for each
    // other. If the first document has 18 with tax and 8 with a tax of 0, the 18 opens an entry
    // and the 8 still does not.
    const bool anyRate = untaxedOpenAfterFirst_ && !entries_.empty();
    for (const SlotFigures& slot : figures) {
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [&slot](const SlotFigures& e) { return e.rate == slot.rate; });
        // A rate that already has an entry takes the base even when the tax is 0. Two slots of one
        // document with the same rate also meet here: taxes of 10 and 5 make 15.
        if (found != entries_.end()) {
            found->tax += slot.tax;
            found->base += slot.base;
        } else if (anyRate || slot.tax != money::Money()) {
            entries_.push_back(slot);
        }
    }
}

std::vector<QVariantMap> TaxSummaryBuilder::rows(const QString& description, const QString& descriptionField,
                                                 const QString& rateField, const QString& baseField,
                                                 const QString& taxField) const {
    std::vector<SlotFigures> entries = entries_;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SlotFigures& a, const SlotFigures& b) { return a.rate > b.rate; });
    std::vector<QVariantMap> rows;
    // With `untaxedOpenAfterFirst` an unused slot, all zeros, can open an entry of rate 0, so that
    // rate is filtered out here.
    for (const SlotFigures& entry : entries)
        if (entry.rate != money::Money())
            rows.push_back({{descriptionField, description},
                            {rateField, entry.rate.toDouble()},
                            {baseField, entry.base.toDouble()},
                            {taxField, entry.tax.toDouble()}});
    return rows;
}

std::vector<QVariantMap> taxSummary(const std::vector<QVariantMap>& documents,
                                    const std::vector<TaxSlot>& taxSlots, const QString& description,
                                    const QString& descriptionField, const QString& rateField,
                                    const QString& baseField, const QString& taxField,
                                    bool untaxedOpenAfterFirst, const report_form::Advance& advance) {
    const auto fixed = [](const QVariantMap& row, const char* column) {
        return money::Money::fromDouble(row.value(QString::fromLatin1(column)).toDouble());
    };
    TaxSummaryBuilder summary(untaxedOpenAfterFirst);
    // One buffer serves all documents; each of its elements is overwritten before add, so no
    // figure carries over.
    std::vector<SlotFigures> figures(taxSlots.size());
    qsizetype position = 0;
    for (const QVariantMap& document : documents) {
        // Called before the cancellation check, so the gauge moves for skipped documents too.
        // Positions run from 0 to one less than the count.
        if (advance)
            advance(position++, static_cast<qsizetype>(documents.size()));
        if (isCancelled(document))
            continue;
        for (std::size_t i = 0; i < taxSlots.size(); ++i)
            figures[i] = {fixed(document, taxSlots[i].rate), fixed(document, taxSlots[i].tax),
                          fixed(document, taxSlots[i].base)};
        summary.add(figures);
    }
    return summary.rows(description, descriptionField, rateField, baseField, taxField);
}

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const std::vector<TaxSlot>& vatSlots() {
    static const std::vector<TaxSlot> taxSlots{{"KDV1", "KDV1TOP", "KDV1KDVSIZMATRAH"},
                                               {"KDV2", "KDV2TOP", "KDV2KDVSIZMATRAH"},
                                               {"KDV3", "KDV3TOP", "KDV3KDVSIZMATRAH"},
                                               {"KDV4", "KDV4TOP", "KDV4KDVSIZMATRAH"},
                                               {"KDV5", "KDV5TOP", "KDV5KDVSIZMATRAH"}};
    return taxSlots;
}

// The fourth tax column ends in TOPLAMI, unlike the other three, so the names cannot be derived
// from the slot number. taxSummary reads a name absent from the row as 0, without an error.
const std::vector<TaxSlot>& specialTaxSlots() {
    static const std::vector<TaxSlot> taxSlots{{"OTV1", "OTV1TOPLAM", "OTV1MATRAH"},
                                               {"OTV2", "OTV2TOPLAM", "OTV2MATRAH"},
                                               {"OTV3", "OTV3TOPLAM", "OTV3MATRAH"},
                                               {"OTV4", "OTV4TOPLAMI", "OTV4MATRAH"}};
    return taxSlots;
}

}  // namespace zitra::reports
