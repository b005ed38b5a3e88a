#pragma once

#include <array>
#include <vector>

#include "documents/family/doc_row.h"

namespace zitra::documents {

// The footer of a document editor. Each figure is held as the footer shows it: the shortest decimal of at
// most 15 significant digits, and figures computed from other figures read them back that way.
struct FooterTotals {
    std::array<double, 5> discountSums{};  // sums of ISK1TUTARI .. ISK5TUTARI
    double generalShareSum = 0;            // SATIRISKONTOSU
    double gross = 0;                      // "Toplam Tutar"       FISTUT
    double totalDiscount = 0;              // "Toplam İskonto"     ISKTUT (and "İskonto Toplamı")
    double net = 0;                        // "KDV'siz Tutar"      NETFISTUT
    double specialTax = 0;                 // "ÖTV Tutarı"         OTVTOPLAMI
    double vat = 0;                        // "KDV Tutarı"         KDVTUT
    double grandTotal = 0;                 // "Net Tutarı"         GENTUT
    double currencyTotal = 0;              // "Döviz Tutarı"       DOVIZTUTAR
};

struct Expenses {
    double first = 0, second = 0, third = 0;  // "Masraf 1" .. "Masraf 3"
};

// A value as a footer field holds it (15 significant digits).
double footerValue(double value);

// The footer from the finished lines, in table order (the sums accumulate in double line by line).
FooterTotals totalsCalc(const std::vector<DocRow>& lines, const Expenses& expenses, double headerRate);

// The grand total from the other footer figures: net + VAT + the expenses + the special tax.
double grandTotalOf(double net, double vat, const Expenses& expenses, double specialTax);

}  // namespace zitra::documents
