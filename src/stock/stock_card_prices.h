#pragma once

#include <QString>

namespace zitra::stock {

// How the card's "KDV Dahil" prices relate to the prices without VAT (`KDVD`).
enum class VatStatus {
    Including,  // "Dahil" / "dahil": the entered prices include VAT
    Same,       // empty, "Haric" / "haric": both columns hold the same price
    Invalid,    // any other text
};

VatStatus vatStatus(const QString& kdvd);

// Floating point throughout, nothing rounded: the stored price pairs are what these give.
double priceWithoutVat(double priceWithVat, double vatRate, VatStatus status);
double priceWithVat(double priceWithoutVat, double vatRate, VatStatus status);

// The three sale prices without VAT a card stores for its with-VAT ones: a card whose first price comes out
// below 0.01 keeps the typed one, so an invoice never sells it for nothing.
struct SalePricesWithoutVat {
    double first = 0;
    double second = 0;
    double third = 0;
};
SalePricesWithoutVat salePricesWithoutVat(double first, double second, double third, double vatRate,
                                          VatStatus status);

// Profit margin of a sale price over the purchase price, in percent, and back.
double marginPercent(double salePrice, double purchasePrice);
double saleFromMargin(double marginPercent, double purchasePrice);

}  // namespace zitra::stock
