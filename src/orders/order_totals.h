#pragma once

#include <QString>
#include <QVariantMap>
#include <array>
#include <vector>

#include "report_form/report_declaration.h"
#include "stock/card_units.h"

namespace zitra::orders {

inline constexpr const char* kSalesOrderTotalsClass = "Tsiparistoplamlari";
inline constexpr const char* kPurchaseOrderTotalsClass = "Tsiparistoplamlarisatinalma";

// One open order line as the per-item totals read it, with its item's card units (none when the card is
// gone: three empty names, factors 1, 0, 0).
struct OrderTotalLine {
    QString code;  // MALKODU
    QString name;  // MALADI
    QString unit;  // BIRIMI
    double quantity = 0;
    // TUTAR, TOPLAMISKONTOTUTARI, KDVSIZISKDUSTUTAR, OTVTOPLAMI, KDVTUT, TOPLAMSATIRTUTARI
    std::array<double, 6> amounts{};
    stock::CardUnits units;
};

// The rows of the totals, one per unbroken run of lines with the same item code: the whole ordered quantity
// in each unit whose box is ticked (bit i for unit i), and the sums of the amounts of the lines ordered in
// the ticked units, in ten-thousandths. A line in none of the card's units adds nothing. `advance` hears
// each line after the first as it is taken.
std::vector<QVariantMap> orderTotalRows(const std::vector<OrderTotalLine>& lines, int tickedUnits,
                                        const report_form::Advance& advance = {});

// "Satış Sipariş Toplamları" and "Satınalma Sipariş Toplamları".
report_form::ReportDeclaration orderTotalsDeclaration(bool purchase);

}  // namespace zitra::orders
