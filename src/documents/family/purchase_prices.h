#pragma once

#include <QString>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"

namespace zitra::documents {

// The purchase prices goods lines new to their cards give them, per unit of the line: ALISFIYAT
// the line total with VAT over the quantity; USDALIS without VAT (the net over the quantity, or with
// `vatIncluded` the total with the card's VAT rate taken out); REZERV the margin of the card's first sale
// price over the line's price when that price is higher. Lines without a positive total give nothing; lines
// of one card act in their order (the later one's prices stand, the margin is the last one a line gave). Two
// statements per slice of cards, inside the caller's transaction (the cards are locked by it).
void setFirstSavePurchasePrices(db::Database& db, const QString& table, const QString& company,
                                const std::vector<DocRow>& lines, const std::vector<bool>& newToCard,
                                bool vatIncluded);

}  // namespace zitra::documents
