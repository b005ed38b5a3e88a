#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "documents/family/doc_row.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_pricing.h"
#include "documents/family/line_profit.h"

namespace zitra::documents {

// Line kinds of the grid's "Türü" column.
inline constexpr const char* kGoodsLine = "Malzeme";
inline constexpr const char* kServiceLine = "Hizmet";

// The typed text as a barcode: all digits (after trimming) and not zero. Anything else ("ABC", "0") is only a
// code: read as a number it would be 0 and pick any card without a barcode.
std::optional<QString> barcodeDigits(const QString& typed);

// What a line's entry reads besides the line and the card.
struct LineEntryContext {
    PricingContext pricing;
    const DocRow* header = nullptr;  // the document's header
    double accountDiscount = 0;      // the account's ISKONTO
    bool vatIncludedMode = false;    // the document's VAT mode reads "Dahil"
    QString userCode;
    std::optional<double> generalPercent;  // header ISKORN as the line arithmetic takes it
    ProfitRule profit;                     // the member's
    LineCalcRules calcRules;               // the member's
    // A code entered on a line without a quantity gives it one unit (DocumentProfile::codeEntryGivesOneUnit).
    bool oneUnitOnCode = true;
    // The line's cost is the card's purchase price (DocumentProfile::costFromPurchasePrice).
    bool costFromPurchasePrice = false;
};

// The card's product columns, the header's columns a line carries and the user, into the line: what every
// member's code entry copies.
void copyCardIntoLine(DocRow& line, const Card& card, const DocRow* header, const QString& userCode);

// A code that resolved to a card: the card goes into the line, the line is priced, its amount set to
// quantity x price and computed.
void enterCode(DocRow& line, const Card& card, const LineEntryContext& ctx);
// The stock card's columns enterCode reads from the card with prices by `levels` (each once, as the
// statement names them): a card read for a code entry needs no more.
QStringList codeEntryCardColumns(const LevelPriceColumns& levels);
// The card column a member whose line cost is the purchase price (DocumentProfile::costFromPurchasePrice)
// takes the cost from: a stock card's price without VAT, a service card's only price.
const char* purchaseCostColumn(bool serviceLine);

// A cell the user finished. `before` is the line as it was last finished (the mirror). Returns true when the
// line changed and must be shown again.
bool finishCell(DocRow& line, const DocRow& before, const QString& column, const LineEntryContext& ctx);

// A unit chosen with the unit picker: its multiplier to the main unit and the item's main-unit prices.
struct UnitChoice {
    QString unit;
    double multiplier = 1;
    std::array<double, 3> localPrices{};    // SFIYAT1 .. SFIYAT3
    std::array<double, 3> foreignPrices{};  // USDSATIS1 .. USDSATIS3
};

// The line in another unit: the price of the account's level times the multiplier, then computed as every
// other change of the line.
void changeUnit(DocRow& line, const UnitChoice& choice, const LineEntryContext& ctx);

// A negative quantity, price or amount of the line becomes 0.
void zeroNegativeEntries(DocRow& line);

// The line columns holding a rate of tax or a discount percent (KDV, OTV, ISK1 .. ISK5).
const QStringList& lineRateColumns();
// The refusal of a rate or percent the arithmetic cannot take, naming the column by `caption`: a tax rate or
// a discount percent below 0 ("KDV Sıfırdan Küçük Olamaz"), a discount percent above 100 ("İsk 3 % 100'den
// Büyük Olamaz"). None for any other column or value.
std::optional<QString> lineRateRefusal(const QString& column, double value, const QString& caption);

// The local price from a VAT-included price (the line's rate taken as stored).
double priceWithoutVat(double vatIncludedPrice, double vatRate);

}  // namespace zitra::documents
