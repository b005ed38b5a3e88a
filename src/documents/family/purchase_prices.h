#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"

namespace zitra::documents {

// The purchase prices goods lines new to their cards give them, per unit of the line: ALISFIYAT
// the line total with VAT over the quantity; USDALIS without VAT (the net over the quantity, or with
// `vatIncluded` the total with the card's VAT rate taken out); REZERV the margin of the card's first sale
// price over the line's price when that price is higher. Lines without a positive total give nothing; lines
// of one card act in their order (the later one's prices stand, the margin is the last one a line gave).
struct PurchasePrices {
    struct Card {
        double price = 0, total = 0, quantity = 0, net = 0;
        // Every line's, in order, for the margin; none: the card's margin stays as it stands.
        std::vector<double> prices;
    };
    std::map<QString, Card> cards;
    bool vatIncluded = false;
};
PurchasePrices firstSavePurchasePrices(const std::vector<DocRow>& lines, const std::vector<bool>& newToCard,
                                       bool vatIncluded);

// Sets the prices on the cards by one statement, inside the caller's transaction.
void setPurchasePrices(db::Database& db, const QString& table, const QString& company,
                       const PurchasePrices& prices);
// The same from the lines (firstSavePurchasePrices, then setPurchasePrices).
void setFirstSavePurchasePrices(db::Database& db, const QString& table, const QString& company,
                                const std::vector<DocRow>& lines, const std::vector<bool>& newToCard,
                                bool vatIncluded);

// For an update of the cards that joins their prices as the table `d` beside its own columns: the columns
// and their types, a card's values, NULLs for a card the update does not price, and the assignments, which
// leave a card of NULL prices as it stands.
QStringList purchasePriceColumns();
QStringList purchasePriceTypes();
QVariantList purchasePriceValues(const PurchasePrices::Card& card);
QVariantList noPriceValues();
QString purchasePriceAssignments(bool vatIncluded, bool someRowsUnpriced);

}  // namespace zitra::documents
