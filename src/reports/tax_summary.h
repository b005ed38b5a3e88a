#pragma once

#include <QString>
#include <QVariantMap>
#include <span>
#include <vector>

#include "money/money.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

// A cancelled document (`IPTAL` 1) stays listed, marked, but adds to no tax or total figure: the firm owes no
// tax on an invoice it cancelled.
inline constexpr const char* kCancelledColumn = "IPTAL";
bool isCancelled(const QVariantMap& document);

// One tax slot of a document: its rate, tax and base columns.
struct TaxSlot {
    const char* rate;
    const char* tax;
    const char* base;
};

// The tax summary of listed documents by rate: each slot's rate, tax and base taken to ten-thousandths half
// to even; a slot adds to the row of its exact rate, a new rate opens a row only when its tax is not 0. The
// rows come highest rate first, every rate that is not 0 with its own row (as many as the documents hold),
// each as {descriptionField: description, rateField, baseField, taxField}. With `untaxedOpenAfterFirst`
// only the first document that opens a row is held to that: from the next document on, a new rate opens a
// row even with a tax of 0 (the purchase dispatch-note list). A cancelled document adds nothing.
std::vector<QVariantMap> taxSummary(const std::vector<QVariantMap>& documents,
                                    const std::vector<TaxSlot>& taxSlots, const QString& description,
                                    const QString& descriptionField, const QString& rateField,
                                    const QString& baseField, const QString& taxField,
                                    bool untaxedOpenAfterFirst = false,
                                    const report_form::Advance& advance = {});

// One slot of a document as the summary reads it, each figure taken to ten-thousandths half to even.
struct SlotFigures {
    money::Money rate, tax, base;
};

// The summary of taxSummary built document by document, for a listing that reads its documents' slots by
// position instead of keeping them in its rows.
class TaxSummaryBuilder {
  public:
    explicit TaxSummaryBuilder(bool untaxedOpenAfterFirst = false)
        : untaxedOpenAfterFirst_(untaxedOpenAfterFirst) {}
    // The next document's slots, in their order.
    void add(std::span<const SlotFigures> figures);
    std::vector<QVariantMap> rows(const QString& description, const QString& descriptionField,
                                  const QString& rateField, const QString& baseField,
                                  const QString& taxField) const;

  private:
    bool untaxedOpenAfterFirst_;
    std::vector<SlotFigures> entries_;
};

// The five VAT slots and the four special tax slots of a document header.
const std::vector<TaxSlot>& vatSlots();
const std::vector<TaxSlot>& specialTaxSlots();

}  // namespace zitra::reports
