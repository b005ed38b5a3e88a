/*
 * Fills the price, currency price, cost and discount fields of a document line from a card,
 * following the price set, price level and header rate in the PricingContext. The steps share no
 * state but the line itself: priceFromCard writes first, completeCurrencyPrice derives the local
 * or the currency price from the other, and fallbackPrice then judges the result, so it has to run
 * last. levelPrice is the common lookup that turns a level into a card column.
 */
#include "documents/family/line_pricing.h"

namespace zitra::documents {

namespace {

double cardNum(const Card& card, const char* column) {
    return card.value(QString::fromLatin1(column)).toDouble();
}

// The purchase price of a line: the stock card keeps it without VAT, the service card has only one.
double purchasePrice(const Card& card, const PricingContext& ctx) {
    return cardNum(card, ctx.serviceLine ? "ALISFIYAT" : "USDALIS");
}

// The sale column USDSATIS decides this for purchase documents too.
bool foreignPriced(const Card& card) {
    return cardNum(card, "USDSATIS") > 0;
}

// Sale price of the level into the line: price, cost and (stock lines) the VAT-included price.
void salePriceOfLevel(DocRow& line, const Card& card, const PricingContext& ctx) {
    bool found = false;
    const double price = levelPrice(card, ctx.columns.local, ctx.level, &found);
    if (found)
        line.set("FIYATI", price);
    // The cost is written even when the level sets no price; lineProfit reads it as the unit cost.
    line.set("ALISFIYATI", purchasePrice(card, ctx));
    if (!ctx.serviceLine) {
        bool incFound = false;
        const double inc = levelPrice(card, ctx.columns.vatIncluded, ctx.level, &incFound);
        if (incFound)
            line.set("FARK", inc);
    }
}

}  // namespace

LevelPriceColumns LevelPriceColumns::salesDefaults() {
    return {{"SFIYAT1", "SFIYAT1", "SFIYAT2", "SFIYAT3"},
            {"USDSATIS", "USDSATIS", "USDSATIS2", "USDSATIS3"},
            {"SFIYAT1TEMP", "SFIYAT1TEMP", "SFIYAT2TEMP", "SFIYAT3TEMP"}};
}

double levelPrice(const Card& card, const std::array<QString, 4>& columns, double level, bool* found) {
    const bool whole = level == 0 || level == 1 || level == 2 || level == 3;
    const QString column = whole ? columns[std::size_t(level)] : QString();
    if (found)
        *found = !column.isEmpty();
    return column.isEmpty() ? 0.0 : card.value(column).toDouble();
}

// PurchaseUnderOneUnit and None match no branch here, so the line keeps the price it has.
void priceFromCard(DocRow& line, const Card& card, const PricingContext& ctx) {
    if (ctx.priceSet == PriceSet::Sales) {
        bool found = false;
        const double price = levelPrice(card, ctx.columns.local, ctx.level, &found);
        if (found)
            line.set("FIYATI", price);
        if (foreignPriced(card)) {
            bool foreignFound = false;
            const double foreign = levelPrice(card, ctx.columns.foreign, ctx.level, &foreignFound);
            if (foreignFound)
                line.set("DOVIZFIYATI", foreign);
        } else {
            // Clears the currency price a previous item may have left on the line.
            line.set("DOVIZFIYATI", 0.0);
        }
    } else if (ctx.priceSet == PriceSet::PurchaseVatIncluded) {
        line.set("FIYATI", cardNum(card, "ALISFIYAT"));
    } else if (ctx.priceSet == PriceSet::Purchase) {
        line.set("FIYATI", purchasePrice(card, ctx));
        const double foreign = cardNum(card, "USDALIS");
        line.set("DOVIZFIYATI", foreign > 0 ? foreign : 0.0);
    }
}

void defaultDiscounts(DocRow& line, const Card& card, double accountDiscount, const PricingContext& ctx) {
    line.set("ISK2", cardNum(card, ctx.priceSet == PriceSet::Sales ? "ISKONTO" : "ALISISKONTO"));
    line.set("ISK1", accountDiscount);
}

// A card with a currency price drives the local one: 10 at a rate of 32.5 gives 325. Otherwise the
// local price is settled first and divided by the rate, 325 giving 10.
void completeCurrencyPrice(DocRow& line, const Card& card, const PricingContext& ctx) {
    const double rate = ctx.headerRate;
    if (foreignPriced(card)) {
        if (ctx.priceSet == PriceSet::Sales) {
            bool found = false;
            const double foreign = levelPrice(card, ctx.columns.foreign, ctx.level, &found);
            if (found)
                line.set("DOVIZFIYATI", foreign);
        } else {
            line.set("DOVIZFIYATI", cardNum(card, "USDALIS"));
        }
        // Reads the price back from the line, so a level without a currency column converts the
        // one already there. A rate of 0 makes the local price 0, which fallbackPrice then
        // replaces.
        line.set("FIYATI", double((long double)(line.num("DOVIZFIYATI")) * rate));
        line.set("DOVIZKURU", rate);
        return;
    }
    if (ctx.priceSet == PriceSet::PurchaseUnderOneUnit) {
        if (line.num("FIYATI") < 1)
            line.set("FIYATI", cardNum(card, "ALISFIYAT"));
    } else if (line.isEmpty("FIYATI")) {
        if (ctx.priceSet == PriceSet::Sales)
            salePriceOfLevel(line, card, ctx);
        else
            line.set("FIYATI", cardNum(card, "ALISFIYAT"));
    }
    line.set("DOVIZFIYATI", rate == 0 ? 0.0 : double((long double)(line.num("FIYATI")) / rate));
    line.set("DOVIZKURU", rate);
}

void fallbackPrice(DocRow& line, const Card& card, const PricingContext& ctx) {
    // A foreign price converted to less than one unit of local money is taken as not priced.
    if (ctx.priceSet == PriceSet::PurchaseVatIncluded || ctx.priceSet == PriceSet::PurchaseUnderOneUnit) {
        if (line.num("FIYATI") < 1)
            line.set("FIYATI", cardNum(card, "ALISFIYAT"));
        return;
    }
    const double price = line.num("FIYATI");
    // With a threshold of 0 only an empty, zero or negative price falls through; with 1, a price
    // of 0.8 does too, while exactly 1 stays.
    if (!line.isEmpty("FIYATI") && price > 0 && !(price < ctx.fallbackBelow))
        return;
    if (ctx.priceSet == PriceSet::Sales)
        salePriceOfLevel(line, card, ctx);
    else
        line.set("FIYATI", purchasePrice(card, ctx));
    // A threshold's fallback replaces a converted price: the currency price follows the local one again.
    if (ctx.fallbackBelow > 0) {
        // For example, 0.02 at a rate of 40 converts to 0.8; under a threshold of 1 the card's 120
        // replaces it, and the currency price becomes 3.
        const double rate = ctx.headerRate;
        line.set("DOVIZFIYATI", rate == 0 ? 0.0 : double((long double)(line.num("FIYATI")) / rate));
    }
}

}  // namespace zitra::documents
