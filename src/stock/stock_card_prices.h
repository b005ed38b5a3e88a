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

// Profit margin of a sale price over the purchase price, in percent, and back.
double marginPercent(double salePrice, double purchasePrice);
double saleFromMargin(double marginPercent, double purchasePrice);

}  // namespace zitra::stock
