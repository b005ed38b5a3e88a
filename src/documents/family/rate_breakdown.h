#pragma once

#include <QStringList>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "documents/family/doc_row.h"

namespace zitra::documents {

struct RateBucket {
    double rate = 0;    // whole percent; 0 for an empty bucket
    double amount = 0;  // tax of the bucket
    double base = 0;    // VAT: the lines' taxed amounts; special tax: amount / rate x 100
};

// The per-rate tax summary of the header: five VAT buckets and four special-tax buckets, ascending by rate,
// empty buckets last. Lines are grouped by the whole-number rate they were taxed at (18.5 goes with 18); an
// exempt line (rate 0) takes no bucket and adds to no base; a
// rate beyond the last bucket stays out of the summary (its tax is still in the footer).
struct RateBreakdown {
    std::array<RateBucket, 5> vat;
    std::array<RateBucket, 4> specialTax;
};

// A VAT bucket's base is the sum of what its lines' VAT was taken of: the net, with the special tax where it
// comes on top of the net (`specialTaxContained` false), in ten-thousandths like the bucket's tax.
RateBreakdown rateBreakdown(const std::vector<DocRow>& lines, bool specialTaxContained = false);
// The line columns the buckets are made of: the VAT rate and amount, the special-tax rate and amount, the
// taxed net.
const QStringList& rateBreakdownColumns();

// A document holds no more distinct rates than its buckets carry: five of VAT, four of special tax; an
// exempt rate (0) takes no bucket and counts toward neither. The refusal of the line at `row` when, beside
// the document's other lines, it would bring one rate too many, naming the limit; none otherwise.
std::optional<QString> rateLimitRefusal(const std::vector<DocRow>& lines, std::size_t row);

// The first line, in the lines' order, that brings a rate beyond the buckets, with its refusal.
struct RateLimitBreach {
    std::size_t line = 0;
    QString column;  // the line's rate column: KDV or OTV
    QString message;
};
std::optional<RateLimitBreach> firstLineBeyondRateLimit(const std::vector<DocRow>& lines);

// Writes the buckets into the header columns KDV1 .. KDV5, KDVnTOP, KDVnKDVSIZMATRAH and OTV1 .. OTV4,
// OTVnTOPLAM (OTV4TOPLAMI), OTVnMATRAH.
void writeRateBreakdown(const RateBreakdown& breakdown, DocRow& header);

}  // namespace zitra::documents
