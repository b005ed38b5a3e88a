#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "report_form/report_declaration.h"
#include "stock/card_units.h"

namespace zitra::orders {

inline constexpr const char* kOrderRequirementClass = "Tsipariskarsilama";

// One item's open sales-order quantity per unit the lines were ordered in, with its card.
struct OrderedItem {
    QString code;
    QString name;
    double onHand = 0;  // the card's MEVCUT, in main units
    stock::CardUnits units;
    std::vector<std::pair<QString, double>> orderedByUnit;  // line unit, sum of MIKTAR
};

// The item's row in the unit of `slot` (0 main, 1 second, 2 third): the order and the stock on hand in that
// unit and the requirement, the order beyond what is on hand. Lines in none of the card's units count
// nothing; a unit without a name shows "Tanımsız" and zeros, a factor of 0 gives zeros.
QVariantMap requirementRow(const OrderedItem& item, int slot);

// "Stok Sipariş İhtiyaç Listesi": what the open sales orders of a date range ask for beyond the stock.
report_form::ReportDeclaration orderRequirementDeclaration();

}  // namespace zitra::orders
