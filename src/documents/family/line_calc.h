#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "documents/family/doc_row.h"

namespace zitra::documents {

// How a member's lines differ from the family's arithmetic. `roundedDiscountAmounts`: each discount amount
// of the cascade is rounded to ten-thousandths as the running net is (otherwise it keeps its fractions).
// `generalRateAfterShare`: the header percent is taken of the amount after the five discounts and the line's
// share of the invoice discount (otherwise after the five discounts only).
// `containedSpecialTax`: the prices hold the special tax (OTV, a department's rate): it is the part
// net x T / (100 + T) of the net, the VAT is taken of the net alone and the grand total leaves it out
// (otherwise the tax comes on top of the net, the VAT is taken of both and the grand total adds it).
struct LineCalcRules {
    bool roundedDiscountAmounts = false;
    bool generalRateAfterShare = false;
    bool containedSpecialTax = false;
    // The second discount (the card's) is kept on the line for the record and takes nothing off it.
    bool secondDiscountKept = false;
    // Every amount of the line is kept to the kuruş: the amount itself, each discount (taken of what the
    // discounts before it left), the shares of the header's discounts, the net, the taxes and the total, each
    // rounded to 2 decimals (a tie away from zero) as it is formed, so the line's net is its amount less its
    // discounts, its total its net and VAT, and a document's sums of its lines are the figures it prints.
    // Off, the line keeps the fractions of the arithmetic above.
    bool toTheKurus = false;
};

// What the line arithmetic reads. Rates of tax act as whole numbers (ties to even), discount percents as
// typed.
struct LineCalcInput {
    double amount = 0;                     // TUTAR
    std::array<double, 5> discounts{};     // ISK1 .. ISK5
    double specialTaxRate = 0;             // OTV
    double vatRate = 0;                    // KDV
    std::optional<double> generalPercent;  // header ISKORN; none (or 0) computes without a header share
    double invoiceDiscountShare = 0;       // the line's part of the invoice discount amount
    double headerRate = 0;                 // DOVIZKUR
    LineCalcRules rules;
};

struct LineFigures {
    double amount = 0;                        // TUTAR as the line keeps it
    std::array<double, 5> discountAmounts{};  // ISK1TUTARI .. ISK5TUTARI
    double generalShare = 0;                  // SATIRISKONTOSU
    double totalDiscount = 0;                 // TOPLAMISKONTOTUTARI
    double net = 0;                           // KDVSIZISKDUSTUTAR
    double specialTax = 0;                    // OTVTOPLAMI
    double vat = 0;                           // KDVTUT
    double total = 0;                         // TOPLAMSATIRTUTARI (never holds the special tax)
    double currencyTotal = 0;                 // DOVIZTUTAR
};

// A line's amount (quantity x price, or as typed) as the line keeps it under `rules`.
double keptAmount(long double amount, const LineCalcRules& rules);

// A tax rate as the arithmetic uses it: rounded to a whole number, ties to even (8.5 acts as 8, 9.5 as 10).
std::int64_t wholeRate(double rate);

// The one computation of a line's discounts, net, taxes and totals. The running net of the discount cascade
// is a count of ten-thousandths rounded half to even after each discount; everything else is formed in
// extended precision and rounded to double when stored. Every count and every figure goes through the
// checked conversion of the money: one that leaves the range throws money::OutOfRange naming its caption
// ("Tutar", "KDV Tutarı", "Net Satır Tutarı"), so a line is either exact or refused.
LineFigures lineCalc(const LineCalcInput& input);

// The header percent that selects the computation with a header share: none for an empty or 0 percent.
std::optional<double> generalPercentOf(const QVariant& headerPercent);

// Reads the inputs from a line (and the header percent and rate), computes and writes the figures back. A
// line whose figures leave the range gets the figures from the refused one on as no number (which no save
// takes) and the refused figure's caption back.
std::optional<QString> lineCalc(DocRow& line, const std::optional<double>& generalPercent, double headerRate,
                                const LineCalcRules& rules = {});

// The same of inputs a member gathers itself, into the line.
std::optional<QString> writeLineCalc(DocRow& line, const LineCalcInput& input);

// The caption of the first figure of the line ("Tutar", "KDV Tutarı", ...) outside the range, or no number;
// none when every figure can be stored.
std::optional<QString> lineFigureOutOfRange(const DocRow& line);

// The figures into the line's columns.
void writeLineFigures(DocRow& line, const LineFigures& figures);

// The line column that holds the line's share of the invoice discount amount.
inline constexpr const char* kInvoiceDiscountShareColumn = "GENISKPAYI";

}  // namespace zitra::documents
