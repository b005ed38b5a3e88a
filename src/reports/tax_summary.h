#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "report_form/report_declaration.h"

namespace zitra::reports {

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
// row even with a tax of 0 (the purchase dispatch-note list).
std::vector<QVariantMap> taxSummary(const std::vector<QVariantMap>& documents,
                                    const std::vector<TaxSlot>& taxSlots, const QString& description,
                                    const QString& descriptionField, const QString& rateField,
                                    const QString& baseField, const QString& taxField,
                                    bool untaxedOpenAfterFirst = false,
                                    const report_form::Advance& advance = {});

// The five VAT slots and the four special tax slots of a document header.
const std::vector<TaxSlot>& vatSlots();
const std::vector<TaxSlot>& specialTaxSlots();

}  // namespace zitra::reports
