#pragma once

#include <QString>
#include <QVariantMap>
#include <array>

#include "documents/family/doc_row.h"

namespace zitra::documents {

// Which card prices a document takes: sale prices, purchase prices without VAT, purchase prices with VAT
// (ALISFIYAT; a price under one unit falls back to it), purchase prices with VAT for a line priced under one
// unit only (a line keeps a price of one or more, also when its item is replaced), or none (the user types
// them).
enum class PriceSet { Sales, Purchase, PurchaseVatIncluded, PurchaseUnderOneUnit, None };

// The card price column of each price level (0 to 3) of the account; an empty name means the level sets no
// price.
struct LevelPriceColumns {
    std::array<QString, 4> local;        // without VAT
    std::array<QString, 4> foreign;      // in the item's currency
    std::array<QString, 4> vatIncluded;  // local, VAT included

    static LevelPriceColumns salesDefaults();
};

// What the pricing of one line depends on besides the line and the card.
struct PricingContext {
    PriceSet priceSet = PriceSet::Sales;
    LevelPriceColumns columns = LevelPriceColumns::salesDefaults();
    double level = 0;       // the account's SATIS
    double headerRate = 0;  // DOVIZKUR
    bool serviceLine = false;
    // A price below this falls back (see DocumentProfile::priceFallbackBelow).
    double fallbackBelow = 0;
};

using Card = QVariantMap;

// The three pricing steps of a code entry: card prices before the card is copied into the line, the
// currency completion and the zero-price fallback after it.
void priceFromCard(DocRow& line, const Card& card, const PricingContext& ctx);
void completeCurrencyPrice(DocRow& line, const Card& card, const PricingContext& ctx);
void fallbackPrice(DocRow& line, const Card& card, const PricingContext& ctx);

// The default discounts of a line: the item's (sale or purchase) and the account's.
void defaultDiscounts(DocRow& line, const Card& card, double accountDiscount, const PricingContext& ctx);

// The card's local price of the account's level (0 when the level sets none); used by the unit picker.
double levelPrice(const Card& card, const std::array<QString, 4>& columns, double level,
                  bool* found = nullptr);

}  // namespace zitra::documents
