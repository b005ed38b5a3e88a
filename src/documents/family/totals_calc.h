#pragma once

#include <algorithm>
#include <array>
#include <optional>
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
    double headerRate = 0;                 // the header's DOVIZKUR the currency total is taken at
};

struct Expenses {
    double first = 0, second = 0, third = 0;  // "Masraf 1" .. "Masraf 3"
    bool operator==(const Expenses&) const = default;
};

// A value as a footer field holds it (15 significant digits).
double footerValue(double value);

// The footer from the finished lines, in table order (the sums accumulate in double line by line).
// `addsSpecialTax` off: the lines' special tax is part of their net (contained in the prices) and the grand
// total leaves it out.
FooterTotals totalsCalc(const std::vector<DocRow>& lines, const Expenses& expenses, double headerRate,
                        bool addsSpecialTax = true);

// What the footer's profit is made of: each line's basis column less its cost, and the cost (ALISFIYATI x
// MIKTAR), added line by line in table order.
struct ProfitSums {
    double profit = 0;
    double cost = 0;
};

// Adds one line to the profit sums, as the footer's profit does.
void addProfit(ProfitSums& sums, const DocRow& line, const QString& basisColumn);

// The footer of lines that change one at a time. It keeps the sums as they stand after each line, so a
// finished line is added again from its own row on and the rows above it are not read: a line typed at the
// end costs one addition per figure. A plain delta (take the old line off, add the new one) would leave the
// sums a few bits away from those a full re-total in table order gives; this way they are the same.
class FooterSums {
  public:
    // The lines from `row` on changed, were inserted or were removed.
    void changedFrom(std::size_t row) {
        lastTotals_.reset();
        valid_ = std::min(valid_, row);
        profitValid_ = std::min(profitValid_, row);
        columnValid_ = std::min(columnValid_, row);
    }
    void changedAll() { changedFrom(0); }
    FooterTotals totals(const std::vector<DocRow>& lines, const Expenses& expenses, double headerRate,
                        bool addsSpecialTax = true);
    // The profit sums of the same lines, kept the same way (bit for bit those of one pass over the lines).
    ProfitSums profitSums(const std::vector<DocRow>& lines, const QString& basisColumn);
    // The sum of one more column of the same lines (in long double, in table order), kept the same way.
    double columnSum(const std::vector<DocRow>& lines, const QString& column);

    static constexpr std::size_t kFigures = 10;
    using Sums = std::array<double, kFigures>;

  private:
    // The footer last given, for the same lines and figures: the footer and its profit ask for it in turn.
    struct LastTotals {
        std::size_t lines = 0;
        Expenses expenses;
        double headerRate = 0;
        bool addsSpecialTax = true;
        FooterTotals totals;
    };
    std::optional<LastTotals> lastTotals_;
    std::vector<Sums> after_;  // after_[i]: the sums of lines 0 .. i
    std::size_t valid_ = 0;    // rows whose sums are up to date
    std::vector<ProfitSums> profitAfter_;
    std::size_t profitValid_ = 0;
    QString profitColumn_;
    std::vector<long double> columnAfter_;
    std::size_t columnValid_ = 0;
    QString summedColumn_;
};

// The grand total from the other footer figures: net + VAT + the expenses + the special tax.
double grandTotalOf(double net, double vat, const Expenses& expenses, double specialTax);

// The line columns the footer sums, in the order of FooterSums::Sums.
const std::array<QString, FooterSums::kFigures>& summedColumns();

}  // namespace zitra::documents
