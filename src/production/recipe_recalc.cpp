/*
 * Keeps the figures of a recipe or order consistent after a value is typed or picked. The enter
 * functions, takeListedPrice and applyMultiplier put the new value into the rows and hand the
 * document to recalculate, which balances the inputs and rebuilds the main product and the header.
 * takeInputItem and takeCostItem only fill a row, so the totals stay old until the caller
 * recalculates. CostBasis separates the recipe, which counts tool costs and takes its unit cost
 * from the total, from the order, which keeps the unit cost it carries.
 */
#include "production/recipe_recalc.h"

#include <cmath>

#include "db/row_values.h"
#include "format/number_text.h"
#include "text/source_text.h"

namespace zitra::production {

using db::number;
using db::put;
using text::s;

namespace {

// A zero divisor gives 0, so a document without a quantity, price or cost shows zero rates instead
// of an infinity or NaN.
double ratioOf(double numerator, double divisor) {
    return divisor == 0 ? 0 : numerator / divisor;
}

void scale(QVariantMap& row, const char* column, double factor) {
    put(row, column, number(row, column) * factor);
}

// The hourly and per-piece tool costs of a recipe; tools without a route take no part.
double toolCosts(RecipeDocument& doc) {
    const double quantity = number(doc.header, "MIKTAR");
    const double minutes = number(doc.header, "SURE");
    const QString hourly = s("Saatlik");
    const QString perPiece = s("Parça Bazında");
    double total = 0;
    for (QVariantMap& tool : doc.tools) {
        if (db::blank(tool, "ROTASI"))
            continue;
        const QString method = tool.value(QStringLiteral("CALISMA_USULU")).toString();
        // 2 used at a price of 15 with a quantity of 10 make 300 per piece. A method other than
        // these two keeps the TUTAR it has, which still counts in the total.
        const double used = number(tool, "KULLANILAN_MIKTAR") * number(tool, "BIRIM_FIYAT");
        if (method == hourly)
            put(tool, "TUTAR", used * minutes);
        else if (method == perPiece)
            put(tool, "TUTAR", used * quantity);
        total += number(tool, "TUTAR");
    }
    return total;
}

}  // namespace

// Brings net (MIKTAR), gross (BURUTMIKTARI) and waste into line. A net below the gross is worked
// out again from the gross: net 10, gross 12 and a waste changed from 2 to 3 give net 9, gross 12
// and a rate of 25. recalculate runs this on each input every time, so it has to leave a balanced
// row as it is.
void balanceInputRow(QVariantMap& row) {
    // Cleared first so that a row without waste ends with zeros; a typed rate must be turned into
    // a quantity before the row comes here.
    put(row, "FIREORANI", 0);
    put(row, "FIRETUTARI", 0);
    const double waste = number(row, "FIREMIKTARI");
    const double price = number(row, "BIRIM_FIYAT");
    if (number(row, "MIKTAR") < number(row, "BURUTMIKTARI"))
        put(row, "MIKTAR", number(row, "BURUTMIKTARI") - waste);
    if (number(row, "MIKTAR") != 0)
        put(row, "BURUTMIKTARI", number(row, "MIKTAR") + waste);
    if (number(row, "BURUTMIKTARI") != 0 && waste != 0)
        put(row, "FIREORANI", waste / number(row, "BURUTMIKTARI") * 100);
    if (waste != 0)
        put(row, "FIRETUTARI", waste * price);
    put(row, "TUTAR", number(row, "MIKTAR") * price);
}

// The produced quantity is read from the main product, and the header's MIKTAR is overwritten with
// it below, so a caller changing the quantity has to set it on the main product.
void recalculate(RecipeDocument& doc, CostBasis basis) {
    QVariantMap& main = doc.mainProduct;
    QVariantMap& header = doc.header;
    const double produced = number(main, "MIKTAR");
    put(main, "FIRE_ORANI", ratioOf(number(main, "FIRE_MIKTARI"), produced) * 100);
    double byProducts = 0;
    for (const QVariantMap& row : doc.byProducts) byProducts += number(row, "FIRE_MIKTARI");
    // Of 100 produced, with 5 wasted and 10 in by-products, 85 remain.
    put(main, "KALAN_MIKTAR", produced - number(main, "FIRE_MIKTARI") - byProducts);

    double inputs = 0;
    double materials = 0;
    double waste = 0;
    for (QVariantMap& row : doc.inputs) {
        balanceInputRow(row);
        inputs += number(row, "TUTAR");
        materials += number(row, "MIKTAR") * number(row, "BIRIM_FIYAT");
        waste += number(row, "FIREMIKTARI") * number(row, "BIRIM_FIYAT");
    }
    double costs = 0;
    for (const QVariantMap& row : doc.costItems) costs += number(row, "TUTAR");
    if (basis == CostBasis::Recipe)
        costs += toolCosts(doc);

    put(main, "TOPLAM_MALIYET", inputs + costs);
    // While something remains, the recipe's BIRIM_MALIYET takes the whole total and the order's
    // stays as it was; with nothing remaining it goes to zero on either basis.
    if (number(main, "KALAN_MIKTAR") != 0) {
        if (basis == CostBasis::Recipe)
            put(main, "BIRIM_MALIYET", number(main, "TOPLAM_MALIYET"));
        const double ratio = ratioOf(number(main, "BIRIM_MALIYET"), number(header, "ALISFIYATI"));
        put(main, "BIRIM_MALIYET_ORANI", ratio);
        put(main, "MALIYET_ORANI", ratio);
    } else {
        put(main, "BIRIM_MALIYET", 0);
        put(main, "BIRIM_MALIYET_ORANI", 0);
        put(main, "MALIYET_ORANI", 0);
    }
    put(main, "FIRE_TUTARI", number(main, "FIRE_ORANI") * number(main, "BIRIM_MALIYET") / 100);

    put(header, "MIKTAR", produced);
    put(header, "TOPLAM_MASRAF", costs);
    put(header, "TOPLAM_HAMMADE", materials);
    put(header, "TOPLAM_FIRE", waste);
    const double total = number(main, "TOPLAM_MALIYET");
    put(header, "TOPLAM", total);
    // Materials of 300 and costs of 100 give shares of 75 and 25; the waste's value is no part of
    // the total.
    put(header, "HAMMADDE_ORAN", ratioOf(materials * 100, total));
    put(header, "MASRAF_ORANI", ratioOf(costs * 100, total));
    put(header, "BIRIM_MALIYET", number(main, "BIRIM_MALIYET"));
    // The profit rate is measured against cost: 100 produced at a sale price of 6 with a total of
    // 400 leave 200, a rate of 50.
    const double profit = number(header, "SATISFIYATI") * produced - total;
    put(header, "KARTOPLAMI", profit);
    put(header, "KAR_ORNI", ratioOf(profit * 100, total));
    put(header, "DOVIZ_TUTARI", produced * number(header, "DOVIZ_KURU"));
}

// The waste is taken from the header's quantity, then recalculate derives the rate again from the
// main product's: 5 percent of 200 gives 10, which comes back as 5 while the two quantities agree.
void enterMainWasteRate(RecipeDocument& doc, CostBasis basis) {
    QVariantMap& main = doc.mainProduct;
    const double rate = number(main, "FIRE_ORANI");
    put(main, "FIRE_MIKTARI", rate * number(doc.header, "MIKTAR") / 100);
    put(main, "FIRE_TUTARI", rate * number(main, "BIRIM_MALIYET") / 100);
    recalculate(doc, basis);
}

void enterByProductShare(RecipeDocument& doc, std::size_t row, CostBasis basis) {
    if (row >= doc.byProducts.size())
        return;
    const double share = number(doc.byProducts[row], "FIRE_ORANI");
    // Read before recalculate takes this quantity off: on a row that held none, a share of 10 with
    // 100 remaining gives 10 and leaves 90.
    const double quantity = share * number(doc.mainProduct, "KALAN_MIKTAR") / 100;
    put(doc.byProducts[row], "FIRE_MIKTARI", quantity);
    put(doc.byProducts[row], "KALAN_MIKTAR", quantity);
    recalculate(doc, basis);
    QVariantMap& byProduct = doc.byProducts[row];
    if (basis == CostBasis::Order) {
        // Has to follow recalculate, which has just copied the unit cost into the header.
        put(byProduct, "FIRE_TUTARI",
            number(byProduct, "FIRE_MIKTARI") * number(doc.header, "BIRIM_MALIYET"));
        return;
    }
    if (share == 0 || doc.inputs.empty()) {
        put(byProduct, "FIRE_MIKTARI", 0);
        put(byProduct, "FIRE_TUTARI", 0);
        return;
    }
    // The recipe prices the by-product from the per-unit quantities of the inputs, read off the last one;
    // nothing remaining of the main product gives no per-unit quantity.
    const double remaining = number(doc.mainProduct, "KALAN_MIKTAR");
    for (QVariantMap& input : doc.inputs) {
        put(input, "HMIKTAR", ratioOf(number(input, "MIKTAR"), remaining));
        put(input, "HTUTAR", number(input, "BIRIM_FIYAT") * number(input, "HMIKTAR"));
    }
    const QVariantMap& last = doc.inputs.back();
    // With 90 remaining, a last input of 45 is 0.5 per unit; a share of 10 makes that 0.05, worth
    // 1 at a price of 20.
    put(byProduct, "FIRE_MIKTARI", share * number(last, "HMIKTAR") / 100);
    put(byProduct, "FIRE_TUTARI", number(byProduct, "FIRE_MIKTARI") * number(last, "BIRIM_FIYAT"));
}

void enterInputValue(RecipeDocument& doc, std::size_t index, InputEntry entry, CostBasis basis) {
    if (index >= doc.inputs.size() || db::blank(doc.inputs[index], "MALZEME_KODU"))
        return;
    QVariantMap& row = doc.inputs[index];
    const double quantity = number(doc.header, "MIKTAR");
    // Taken from the net as it stood before this entry changes it.
    const double perUnit = ratioOf(number(row, "MIKTAR"), quantity);
    switch (entry) {
        case InputEntry::GrossQuantity:
            // Taking the net first matters when the gross drops: 30 typed over a net of 45 with
            // waste 5 gives a net of 25, where balancing alone would put the gross back to 50.
            put(row, "BIRIM_MIKTAR", perUnit);
            // The recipe takes the net from the gross first; the order leaves it to the balancing.
            if (basis == CostBasis::Recipe)
                put(row, "MIKTAR", number(row, "BURUTMIKTARI") - number(row, "FIREMIKTARI"));
            break;
        case InputEntry::NetQuantity:
            put(row, "BIRIM_MIKTAR", perUnit);
            break;
        case InputEntry::WasteQuantity:
            put(row, "BIRIM_MIKTAR", perUnit);
            break;
        case InputEntry::WasteRate:
            put(row, "BIRIM_MIKTAR", perUnit);
            // The rate is used up here because balancing clears it and derives it anew: a gross of
            // 50 at 10 gives waste 5 and net 45, and balancing returns 10.
            if (number(row, "BURUTMIKTARI") != 0)
                put(row, "FIREMIKTARI", number(row, "BURUTMIKTARI") * number(row, "FIREORANI") / 100);
            put(row, "MIKTAR", number(row, "BURUTMIKTARI") - number(row, "FIREMIKTARI"));
            break;
        case InputEntry::UnitPrice:
        case InputEntry::UnitQuantity:
            // Both entries set the net from the per-unit figure: 0.5 for a quantity of 200 gives
            // 100.
            put(row, "MIKTAR", number(row, "BIRIM_MIKTAR") * quantity);
            break;
    }
    balanceInputRow(row);
    recalculate(doc, basis);
}

void takeListedPrice(RecipeDocument& doc, std::size_t row, double price, CostBasis basis) {
    // A row out of range throws std::out_of_range here, while the indexed enter functions return
    // without a change.
    put(doc.inputs.at(row), "BIRIM_FIYAT", price);
    recalculate(doc, basis);
}

void takeInputItem(QVariantMap& row, const QVariantMap& card, double price) {
    row.insert(QStringLiteral("MALZEME_TURU"), card.value(QStringLiteral("STOKTIP_ADI")));
    row.insert(QStringLiteral("MALZEME_KODU"), card.value(QStringLiteral("KODU")));
    row.insert(QStringLiteral("MALZEME_ADI"), card.value(QStringLiteral("ADI")));
    row.insert(QStringLiteral("BIRIM"), card.value(QStringLiteral("BIRIM")));
    put(row, "KDV", number(card, "KDV"));
    put(row, "BARKODU", number(card, "BARKODU"));
    put(row, "BIRIM_FIYAT", price);
    // Zeroed so that a row whose item is replaced does not carry the old quantities over;
    // FIREORANI is reset by balanceInputRow.
    for (const char* column :
         {"FIRETUTARI", "FIREMIKTARI", "BURUTMIKTARI", "MIKTAR", "BIRIM_MIKTAR", "TUTAR"})
        put(row, column, 0);
}

void takeCostItem(QVariantMap& row, const CostItemPick& pick) {
    // Another calculation leaves the row's BIRIM_FIYAT as it was, and TUTAR below uses it. The
    // calculation is kept in HESAPLAMA, where enterCostQuantity reads it.
    if (pick.calculation == s("Fiyat"))
        put(row, "BIRIM_FIYAT", pick.price);
    else if (pick.calculation == s("Sabit"))
        put(row, "BIRIM_FIYAT", pick.fixedAmount);
    row.insert(QStringLiteral("MALZEME_TURU"), QString::fromLatin1(kCostItemKind));
    row.insert(QStringLiteral("MALZEME_KODU"), format::formatGeneral(pick.code));
    row.insert(QStringLiteral("MALZEME_ADI"), pick.name);
    put(row, "KDV", 0);
    row.insert(QStringLiteral("BIRIM"), pick.unit);
    put(row, "BIRIM_MIKTAR", 1);
    put(row, "MIKTAR", 1);
    row.insert(QStringLiteral("HESAPLAMA"), pick.calculation);
    put(row, "TUTAR", number(row, "MIKTAR") * number(row, "BIRIM_FIYAT"));
}

void enterCostQuantity(RecipeDocument& doc, std::size_t index, CostBasis basis) {
    if (index >= doc.costItems.size())
        return;
    QVariantMap& row = doc.costItems[index];
    const QString kind = row.value(QStringLiteral("HESAPLAMA")).toString();
    // For these two kinds the amount follows the quantity: 3 at 25 make 75. Other kinds keep their
    // amount, but the totals are still rebuilt.
    if (kind == s("Sabit") || kind == s("Fiyat")) {
        put(row, "TUTAR", number(row, "MIKTAR") * number(row, "BIRIM_FIYAT"));
        put(row, "BIRIM_MIKTAR", ratioOf(number(row, "MIKTAR"), number(doc.header, "MIKTAR")));
    }
    recalculate(doc, basis);
}

// Rescales the order from the multiplier its rows already carry, CARPAN_TEMP, to the typed one:
// from 2 to 6 the ratio is 3, so an input of 20 becomes 60. CARPAN_TEMP must not be zero, since
// the ratio would then be 0.
MultiplierResult applyMultiplier(RecipeDocument& order, const QString& typed) {
    QVariantMap& header = order.header;
    const std::optional<double> value = format::parseNumber(typed.trimmed());
    // Checked before anything is written, so a refused 2.5 leaves the order as it was. Text that
    // gives no number, and whole values of zero or below, count as 1.
    if (value && *value != std::floor(*value))
        return MultiplierResult::NotWhole;
    const double multiplier = !value || *value <= 0 ? 1 : *value;
    const double applied = number(header, "CARPAN_TEMP");
    put(header, "CARPAN", multiplier);
    if (multiplier == applied)
        return MultiplierResult::Unchanged;
    const double ratio = ratioOf(multiplier, applied);
    put(header, "MIKTAR", multiplier * number(header, "MIKTAR_TEMP"));
    for (QVariantMap& row : order.costItems) {
        scale(row, "MIKTAR", ratio);
        put(row, "TUTAR", number(row, "MIKTAR") * number(row, "BIRIM_FIYAT"));
    }
    for (QVariantMap& row : order.inputs) {
        for (const char* column : {"MIKTAR", "BURUTMIKTARI", "FIREMIKTARI", "HMIKTAR"})
            scale(row, column, ratio);
        const double price = number(row, "BIRIM_FIYAT");
        put(row, "FIRETUTARI", number(row, "FIREMIKTARI") * price);
        put(row, "TUTAR", number(row, "MIKTAR") * price);
        put(row, "HTUTAR", number(row, "HMIKTAR") * price);
    }
    for (QVariantMap& row : order.byProducts) {
        scale(row, "FIRE_MIKTARI", ratio);
        put(row, "FIRE_TUTARI", number(row, "FIRE_MIKTARI") * number(header, "BIRIM_MALIYET"));
    }
    QVariantMap& main = order.mainProduct;
    scale(main, "MIKTAR", ratio);
    scale(main, "FIRE_MIKTARI", ratio);
    put(main, "KALAN_MIKTAR", number(main, "MIKTAR") - number(main, "FIRE_MIKTARI"));
    // Kept for the next call; without it, entering the same multiplier twice would scale the rows
    // twice.
    put(header, "CARPAN_TEMP", multiplier);
    recalculate(order, CostBasis::Order);
    return MultiplierResult::Applied;
}

}  // namespace zitra::production
