/*
 * Reads the card's VAT text into a status, converts prices between with-VAT and without-VAT by it,
 * and relates sale to purchase prices as a percentage. The status comes first, since it decides
 * whether a converter applies the rate or hands the price back unchanged.
 */
#include "stock/stock_card_prices.h"

namespace zitra::stock {

VatStatus vatStatus(const QString& kdvd) {
    if (kdvd == QLatin1String("Dahil") || kdvd == QLatin1String("dahil"))
        return VatStatus::Including;
    if (kdvd.isEmpty() || kdvd == QLatin1String("Haric") || kdvd == QLatin1String("haric"))
        return VatStatus::Same;
    return VatStatus::Invalid;
}

double priceWithoutVat(double priceWithVat, double vatRate, VatStatus status) {
    // The rate is a percentage: 118 at rate 18 gives 118 / 118 * 100 = 100.
    if (status == VatStatus::Including)
        return priceWithVat / (vatRate + 100) * 100;
    return priceWithVat;
}

double priceWithVat(double priceWithoutVat, double vatRate, VatStatus status) {
    if (status == VatStatus::Including)
        return priceWithoutVat * (vatRate + 100) / 100;
    return priceWithoutVat;
}

SalePricesWithoutVat salePricesWithoutVat(double first, double second, double third, double vatRate,
                                          VatStatus status) {
    SalePricesWithoutVat prices{priceWithoutVat(first, vatRate, status),
                                priceWithoutVat(second, vatRate, status),
                                priceWithoutVat(third, vatRate, status)};
    // Only the first price is guarded; the second and third may stay 0.
    if (prices.first < 0.01)
        prices.first = first;
    return prices;
}

double marginPercent(double salePrice, double purchasePrice) {
    // A sale at 120 over a purchase at 100 gives 20, which saleFromMargin() turns back into 120.
    return salePrice / purchasePrice * 100 - 100;
}

double saleFromMargin(double marginPercent, double purchasePrice) {
    return (marginPercent + 100) * purchasePrice / 100;
}

}  // namespace zitra::stock
