#pragma once

#include <QString>
#include <array>
#include <optional>

#include "db/database.h"

namespace zitra::documents {

// The stock card of the current line as the price panel shows it: the VAT-included sale prices the user types
// over (SFIYAT1TEMP .. SFIYAT3TEMP), with what deriving and keeping them needs.
struct PanelCard {
    QString code;
    QString name;
    QString vatMode;  // KDVD
    double vatRate = 0;
    double purchasePrice = 0;  // ALISFIYAT
    std::array<double, 3> typed{};
};

// The goods card of the code; none when there is none.
std::optional<PanelCard> panelCard(db::Database& db, const QString& company, const QString& code);

// The sale prices (SFIYAT1 .. SFIYAT3) the typed prices give: the card's VAT taken out when its prices
// include it ("Dahil"), as typed when they do not (empty or "Haric"); none for any other mode.
std::optional<std::array<double, 3>> salePricesOf(const PanelCard& card);
// Writes those sale prices on the card and nothing else of it; false when the mode gives none.
bool storeSalePrices(db::Database& db, const QString& company, const PanelCard& card);

// The margin of the first typed price over the purchase price (REZERV), when both are given and the price is
// the higher; none otherwise.
std::optional<double> marginOf(const PanelCard& card);
// Writes that margin on the card and nothing else of it; false when there is none.
bool storeMargin(db::Database& db, const QString& company, const PanelCard& card);

}  // namespace zitra::documents
