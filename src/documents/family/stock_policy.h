#pragma once

namespace zitra::documents {

// Which running totals of the stock card a move changes: goods out (CIKMIK and its values), goods in
// (GIRMIK and its values), the quantity on open sales orders (SIPARIS, quantity only), or none.
enum class StockSide { None, Exit, Entry, Ordered };

// What a document's lines do to their stock and service cards, and what a line keeps of its unit. The cases
// are the combinations the members declare.
enum class StockPolicy {
    // The lines move no card and keep no unit multiplier (BIRIMMIKTARTEMP 0).
    None,
    // The lines move no card of the family's steps but keep their unit's multiplier.
    NoneKeepingUnits,
    // The goods lines move their cards out; a service line only takes off what it had put on its card.
    Exit,
    // The goods lines move their cards in; a service line only takes off what it had put on its card.
    Entry,
    // Goods and service lines alike move their cards out (a service line's unit found among its card's
    // three, the main unit first).
    ExitWithServices,
    // Goods and service lines alike move their cards in.
    EntryWithServices,
    // The goods lines book their quantity on the cards' open sales orders, no value.
    Ordered,
};

// The card totals the lines move.
StockSide stockSideOf(StockPolicy policy);
// A service line moves its service card as a goods line moves its stock card, and its unit must be one of
// its card's.
bool servicesMoveCards(StockPolicy policy);
// The save keeps each line's unit multiplier in BIRIMMIKTARTEMP; otherwise 0.
bool keepsUnitMultiplier(StockPolicy policy);

}  // namespace zitra::documents
