#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "documents/family/document_editor.h"

namespace zitra::documents {

// What the invoice cost view (`Tfaturamaliyet`) is opened with: its caption and its rows, one per line with
// a price (TARIH, SIRA, MALKODU, MALADI, BIRIM, MIKTAR, NETALISFIYAT, SATISFIYAT, KAR, KARORAN, TOPLAMKAR).
struct InvoiceCostRequest {
    QString caption;
    std::vector<QVariantMap> rows;
};

// The net unit cost of each priced line (its total over its quantity, VAT included in either mode) against
// its card's first sale price. A line without a cost has a margin percent of 0.
InvoiceCostRequest invoiceCost(const DocumentEditor& document);

}  // namespace zitra::documents
