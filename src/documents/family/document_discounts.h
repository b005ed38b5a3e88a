#pragma once

#include <QString>
#include <optional>

#include "documents/family/document_editor.h"

namespace zitra::documents {

// The general discount percent as its footer field is typed: an empty text or "0" is none. Another text
// that is no number gives nullopt in `valid`.
struct PercentEntry {
    bool valid = true;
    std::optional<double> percent;
};
PercentEntry percentEntry(const QString& typed);

// The general discount percent (header ISKORN; none stores it empty) taken over every line: each line is
// computed again, so its share follows the percent, and none leaves every share 0. True when the header or
// a line changed.
bool applyGeneralPercent(DocumentEditor& document, std::optional<double> percent);

// The invoice discount amount (header GENISKTUT) in equal shares over the lines whose quantity is above 0;
// the other lines get no share, and an amount of 0 or less takes every share off. A member that takes it as
// a fifth discount instead gives those lines ISK5 = the amount over the gross x 100 (an amount of 0 or less,
// or a gross of 0, sets no rate). Every line is computed again. True when the header or a line changed.
// Lines kept to the kuruş take the amount to the kuruş: the equal shares in kuruş, the first lines a kuruş
// more where it does not part evenly; the fifth discount in kuruş parts in proportion to what each line comes
// to, each line's percent the one that takes its part. Either way the discounts taken add up to the amount.
bool spreadInvoiceDiscount(DocumentEditor& document, double amount);

// The header's invoice discount amount spread again over the lines as they now stand (a line changed, came or
// went), so the discount taken stays the amount the field shows and the header stores. Nothing while the
// amount is 0 or less. True when a line changed.
bool keepInvoiceDiscount(DocumentEditor& document);

// Computes every line of the document again with the header's percent and rate (the blank line the grid
// keeps at the end is no line) and brings the mirror up to date. True when a line changed.
bool recalcAllLines(DocumentEditor& document);

// Computes one line again with the header's percent and rate and brings its mirror up to date. True when the
// line changed.
bool recalcLine(DocumentEditor& document, int row);

// The header rate (DOVIZKUR) changed: when the document's net is above 0 and a line holds another rate, every
// line takes the header rate in DOVIZKURU, keeps its local price and amounts, and a foreign price other than
// 0 becomes the local price over the new rate; the line's figures are computed again. True when lines
// changed (the document is then marked changed).
bool reRateLines(DocumentEditor& document);

}  // namespace zitra::documents
