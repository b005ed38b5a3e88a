#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_profile.h"
#include "documents/family/line_pricing.h"
#include "documents/family/purchase_prices.h"

namespace zitra::documents {

// What a line moves on (or has put on) one stock card: quantity in the card's main unit, local value,
// currency value.
struct CardMove {
    double quantity = 0;
    double value = 0;
    double currencyValue = 0;

    CardMove& operator+=(const CardMove& other);
    CardMove operator-() const { return {-quantity, -value, -currencyValue}; }
    bool isZero() const { return quantity == 0 && value == 0 && currencyValue == 0; }
};

// The line columns that record what a stored line has put on its card.
inline constexpr const char* kRecordQuantity = "KARTMIKTAR";
inline constexpr const char* kRecordValue = "KARTTUTAR";
inline constexpr const char* kRecordCurrencyValue = "KARTTUTARDVZ";

CardMove recordOf(const DocRow& line);
void setRecord(DocRow& line, const CardMove& record);

// The line's unit as a multiple of the card's main unit: BIRIM 1, 2BIRIM and 3BIRIM their amounts, a later
// match winning (or, with `firstMatchWins`, the first in that order: a card whose three units are empty then
// counts an empty unit as its main one); none when the card has no such unit.
std::optional<double> unitMultiplier(const Card& card, const QString& unit, bool firstMatchWins = false);

// What a document moves on the cards, by code: the stock cards of its goods lines and the service cards of
// its service lines.
struct CardMoves {
    std::map<QString, CardMove> stock;
    std::map<QString, CardMove> service;
};

// A line's effect on the cards: what goes on which card, and the record the line keeps afterwards.
struct LineCardEffect {
    CardMoves moves;
    CardMove record;
};

// The effect of saving `line` (a goods line of multiplier m, or a service line when `goods` is false) against
// its stored row, read inside the save's transaction (none for a line not stored yet: it starts from its
// snapshot columns, so a line a dispatch note already booked moves only what changed since). The value is the
// net amount as stored, the currency value the line's currency price times the quantity change. A service
// line moves its service card only when `servicesMove`; otherwise it only takes off what it had put on a
// card.
LineCardEffect lineCardEffect(const DocRow& line, bool goods, double multiplier, const DocRow* stored,
                              bool servicesMove = false);

// Taking a stored line off its card (the stock or the service card of its kind): exactly its record.
void addRecordRemoval(CardMoves& total, const DocRow& stored);

void addMoves(CardMoves& total, const CardMoves& moves);

// The most card codes one statement names (IN lists of the card reads and locks).
inline constexpr qsizetype kCodesPerStatement = 500;

// Locks the company's cards of the codes in code order, so two saves touching the same cards never wait on
// each other in a circle.
void lockCards(db::Database& db, const QString& table, const QString& company, QStringList codes);

// Moves each card by its delta on the document's side by the stock cards' one rule
// (stock::cardMoveAssignments). The cards are locked as they are moved, in the order of their
// codes, so the update needs no lockCards before it. A card that is gone is left alone. With `prices`, the
// cards also take their first purchase prices (setPurchasePrices), in the same update where they move on
// their entry or exit side and one line prices them.
void applyCardMoves(db::Database& db, const QString& table, const QString& company, StockSide side,
                    const std::map<QString, CardMove>& moves, const PurchasePrices* prices = nullptr);

// Locks the cards of both kinds that `moves` names (the stock cards first).
void lockCards(db::Database& db, const DocumentProfile& profile, const QString& company,
               const CardMoves& moves);
// Moves the stock cards in the profile's stock card table and the service cards in its service card table;
// `prices` go to the stock cards.
void applyCardMoves(db::Database& db, const DocumentProfile& profile, const QString& company,
                    const CardMoves& moves, const PurchasePrices* prices = nullptr);

}  // namespace zitra::documents
