#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "db/database.h"

namespace zitra::documents {

// The prices of one stock card as the invoice cost form shows and corrects them.
struct CostCard {
    QString code;
    QString name;
    double vatRate = 0;                   // KDV
    QString vatMode;                      // KDVD
    double purchaseWithoutVat = 0;        // USDALIS
    double purchaseWithVat = 0;           // ALISFIYAT
    std::array<double, 3> sale{};         // SFIYAT1..3
    std::array<double, 3> saleWithVat{};  // SFIYAT1TEMP..3TEMP
    double margin = 0;                    // REZERV
    QDate priceDate;                      // FDTARIH
    QString user;
    QVariant counter;  // the change counter as loaded
};

// The company's card of the code; nothing when there is none.
std::optional<CostCard> loadCostCard(db::Database& db, const QString& company, const QString& code);

// Leaving the purchase price with VAT: an empty price without VAT is taken out of it by the card's VAT mode.
void purchasePriceLeft(CostCard& card);
// Leaving the first sale price with VAT: the margin follows it.
void salePriceLeft(CostCard& card);
// A margin typed: the first sale price with VAT follows it.
void marginTyped(CostCard& card);
// Leaving the margin: a sale price under the purchase price is raised by the margin, then both agree.
void marginLeft(CostCard& card);

// "Kaydet F2": the sale prices without VAT by the card's VAT mode, the margin, the date of the change, in
// one statement that writes the price columns only (running totals moved meanwhile stay). An unknown VAT
// mode, a card changed by another window since it was loaded or a card no longer there is refused with its
// message and nothing is written; empty when saved.
QString saveCostCard(db::Database& db, const QString& company, CostCard& card, const QDate& today,
                     const QString& userName);

}  // namespace zitra::documents
