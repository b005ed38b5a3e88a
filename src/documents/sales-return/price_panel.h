#pragma once

#include <QString>
#include <array>
#include <optional>

#include "db/database.h"

namespace zitra::documents {

// The stock card of the current line as the price panel shows it: its VAT-included sale prices
// (SFIYAT1TEMP .. SFIYAT3TEMP, the first of them typed over in the panel), with what deriving and keeping the
// sale prices needs.
struct PanelCard {
    QString code;
    QString name;
    QString vatMode;  // KDVD
    double vatRate = 0;
    double margin = 0;                   // REZERV
    double purchasePriceWithoutVat = 0;  // USDALIS
    double purchasePrice = 0;            // ALISFIYAT
    double onHand = 0;                   // MEVCUT
    std::array<double, 3> typed{};
};

// The goods card of the code; none when there is none.
std::optional<PanelCard> panelCard(db::Database& db, const QString& company, const QString& code);

// The sale prices (SFIYAT1 .. SFIYAT3) the typed prices give: the card's VAT taken out when its prices
// include it ("Dahil"), as typed when they do not (empty or "Haric"); none for any other mode.
std::optional<std::array<double, 3>> salePricesOf(const PanelCard& card);
// Writes those sale prices on the card with the first VAT-included price they came from, and nothing else of
// it; false when the mode gives none.
bool storeSalePrices(db::Database& db, const QString& company, const PanelCard& card);

// The margin of the first typed price over the purchase price (REZERV), when both are given and the price is
// the higher; none otherwise.
std::optional<double> marginOf(const PanelCard& card);
// Writes that margin on the card with the price it was taken on, and nothing else of it; false when there is
// none.
bool storeMargin(db::Database& db, const QString& company, const PanelCard& card);

}  // namespace zitra::documents
