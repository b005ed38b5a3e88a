/*
 * Applies to one document line what the user enters: a code, a chosen unit or a finished cell. A
 * change of price, quantity or unit first settles the price, amount and currency price that follow
 * from it and then hands the line to lineCalc through recompute, which therefore comes last.
 * enterCode joins the card copy with the pricing steps, and finishCell compares the line with its
 * earlier state to tell an edit from a cell merely left. The line is changed in place; rate, price
 * level and the member's rules come in the context.
 */
#include "documents/family/line_entry.h"

#include <cmath>

#include "documents/family/line_calc.h"
#include "format/number_text.h"

namespace zitra::documents {

namespace {

using Wide = long double;

void recompute(DocRow& line, const LineEntryContext& ctx) {
    lineCalc(line, ctx.generalPercent, ctx.pricing.headerRate, ctx.calcRules);
}

// Multiplied as long double and rounded to double once, at the end.
void setAmountFromPrice(DocRow& line) {
    line.set("TUTAR", double(Wide(line.num("MIKTAR")) * Wide(line.num("FIYATI"))));
}

// A rate of 0 means no currency price, so the division is skipped and 0 stored.
void setCurrencyPriceFromPrice(DocRow& line, double rate) {
    line.set("DOVIZFIYATI", rate == 0 ? 0.0 : double(Wide(line.num("FIYATI")) / rate));
}

// Two values of a cell differ; an empty value against a filled one counts as a change.
bool differs(const QVariant& a, const QVariant& b) {
    // Null and the empty string count as the same emptiness, while empty against 0 is a change.
    // Two values that both read as numbers are compared as numbers, so an integer 5 equals a
    // double 5.0; anything else is compared as text.
    const bool aEmpty = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool bEmpty = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (aEmpty || bEmpty)
        return aEmpty != bEmpty;
    const std::optional<double> x = format::numberIn(a), y = format::numberIn(b);
    if (x && y)
        return *x != *y;
    return a.toString() != b.toString();
}

// The product passes through keptAmount first, so TUTAR is compared in the form the member's rules
// give an amount and not with the raw product.
bool amountMismatch(const DocRow& line, const LineCalcRules& rules) {
    return line.num("TUTAR") != keptAmount(Wide(line.num("MIKTAR")) * Wide(line.num("FIYATI")), rules);
}

}  // namespace

std::optional<QString> barcodeDigits(const QString& typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool nonZero = false;
    for (const QChar c : trimmed) {
        // Only the characters 0 to 9 pass; digits of other scripts make the text a plain code. The
        // text is not converted, so "0123" keeps its leading zero and length cannot overflow.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        nonZero = nonZero || c != u'0';
    }
    if (!nonZero)
        return std::nullopt;
    return trimmed;
}

void zeroNegativeEntries(DocRow& line) {
    // Each column is tested by itself and TUTAR is not rebuilt from the other two; a caller that
    // needs a matching amount computes it afterwards, as paste does.
    for (const char* column : {"MIKTAR", "FIYATI", "TUTAR"})
        if (line.num(column) < 0)
            line.set(column, 0.0);
}

const QStringList& lineRateColumns() {
    static const QStringList columns{"KDV", "OTV", "ISK1", "ISK2", "ISK3", "ISK4", "ISK5"};
    return columns;
}

std::optional<QString> lineRateRefusal(const QString& column, double value, const QString& caption) {
    const QString col = column.toUpper();
    if (!lineRateColumns().contains(col))
        return std::nullopt;
    // A negative rate would add to the amount what it should take off (or take a tax off the price).
    if (value < 0)
        return caption + QStringLiteral(" Sıfırdan Küçük Olamaz");
    // The upper limit holds for discounts alone: exactly 100 passes, and so does a tax rate above
    // 100.
    if (col.startsWith(QLatin1String("ISK")) && value > 100)
        return caption + QStringLiteral(" 100'den Büyük Olamaz");
    return std::nullopt;
}

double priceWithoutVat(double vatIncludedPrice, double vatRate) {
    // The included price stands for 100 plus the rate: 118 at a rate of 18 gives 118 / 118 * 100 =
    // 100.
    return double(Wide(vatIncludedPrice) / (Wide(vatRate) + 100) * 100);
}

void changeUnit(DocRow& line, const UnitChoice& choice, const LineEntryContext& ctx) {
    const double rate = ctx.pricing.headerRate;
    const double level = ctx.pricing.level;
    // Levels 0 and 1 both take the first price; a level outside 0 to 3 has no price and yields 0.
    const int index = level == 0 || level == 1 ? 0 : level == 2 ? 1 : level == 3 ? 2 : -1;
    const auto byLevel = [index](const std::array<double, 3>& prices) {
        return index < 0 ? 0.0 : prices[std::size_t(index)];
    };
    line.set("BIRIMI", choice.unit);
    line.set("BMIKTAR", choice.multiplier);
    // The first local price alone decides the currency, whatever the level. Level 2 with local
    // prices 10, 9, 8 and multiplier 12 gives FIYATI 108. Without a local price, a foreign price
    // of 2 at multiplier 12 and rate 30 gives DOVIZFIYATI 24 and FIYATI 720.
    if (choice.localPrices[0] > 0) {
        line.set("FIYATI", double(Wide(byLevel(choice.localPrices)) * choice.multiplier));
        setCurrencyPriceFromPrice(line, rate);
    } else {
        line.set("DOVIZFIYATI", double(Wide(byLevel(choice.foreignPrices)) * choice.multiplier));
        line.set("FIYATI", rate == 0 ? 0.0 : double(Wide(line.num("DOVIZFIYATI")) * rate));
    }
    setAmountFromPrice(line);
    recompute(line, ctx);
}

void copyCardIntoLine(DocRow& line, const Card& card, const DocRow* header, const QString& userCode) {
    const auto c = [&card](const char* column) { return card.value(QString::fromLatin1(column)); };
    line.set("MALADI", c("ADI"));
    line.set("MALKODU", c("KODU"));
    // Tables of a member's own may keep no barcode or sales plan: what they lack is not copied.
    setIfPresent(line, "BARKODU", c("BARKODU"));
    line.set("Uretici", c("URETICIKODU"));
    line.set("STOKOZELKODU", c("OZELKODU"));
    line.set("STOKGRUPKODU", c("GRUPKODU"));
    line.set("STOKGRUPKODU1", c("GRUPKODU1"));
    line.set("STOKGRUPKODU2", c("GRUPKODU2"));
    if (header) {
        // A column missing on either side is skipped, and without a header the line keeps all its
        // header columns as they are.
        for (const char* column :
             {"FATNO", "SERI", "HESAPTURU", "MERKEZHESAP", "FIRMAGRUPKODU", "FIRMAALTGRUPKODU",
              "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2", "SATICIDOLASIMPLANI"})
            if (header->has(QString::fromLatin1(column)))
                setIfPresent(line, column, header->value(column));
        line.set("POZISYON", header->value("POSZISYON"));
        line.set("OZELKODU", header->value("OZELKOD"));
        line.set("DEPOKODU", std::trunc(header->num("DEPOKODU")));
        line.set("SATICIKODU", std::trunc(header->num("SATICIKODU")));
    }
    line.set("OTV", c("OTV"));
    line.set("ALISFIYATI", c("ALISFIYAT"));
    line.set("DOVIZTURU", c("DOVIZTURU"));
    line.set("BIRIMI", c("BIRIM"));
    line.set("USER", userCode);
}

const char* purchaseCostColumn(bool serviceLine) {
    return serviceLine ? "ALISFIYAT" : "USDALIS";
}

void enterCode(DocRow& line, const Card& card, const LineEntryContext& ctx) {
    const auto c = [&card](const char* column) { return card.value(QString::fromLatin1(column)); };
    // Must run before copyCardIntoLine overwrites MALADI, the only sign that the item changed.
    // Entering the same item again keeps a quantity of 5; another item drops it to 0, and the step
    // below then makes it 1, or leaves 0 without oneUnitOnCode.
    if (line.text("MALADI") != c("ADI").toString()) {
        line.set("TUTAR", 0.0);
        line.set("MIKTAR", 0.0);
    }
    priceFromCard(line, card, ctx.pricing);
    if (line.isEmpty("MIKTAR") || line.num("MIKTAR") <= 0)
        line.set("MIKTAR", ctx.oneUnitOnCode ? 1.0 : 0.0);

    copyCardIntoLine(line, card, ctx.header, ctx.userCode);
    // Follows the copy, which has just put the card's ALISFIYAT into the same column.
    if (ctx.costFromPurchasePrice)
        line.set("ALISFIYATI", c(purchaseCostColumn(ctx.pricing.serviceLine)));
    setIfPresent(line, "SANDIKKODU", 0.0);
    setIfPresent(line, "SANDIKADI", QString());
    if (!ctx.vatIncludedMode)
        line.set("KDV", c("KDV"));
    defaultDiscounts(line, card, ctx.accountDiscount, ctx.pricing);

    completeCurrencyPrice(line, card, ctx.pricing);
    fallbackPrice(line, card, ctx.pricing);
    // The amount follows the price at once, so a line saved straight after its code is right.
    setAmountFromPrice(line);
    recompute(line, ctx);
}

QStringList codeEntryCardColumns(const LevelPriceColumns& levels) {
    // copyCardIntoLine, the VAT and cost of enterCode, and the pricing steps (the purchase and discount
    // columns of every price set, the foreign price that decides a currency price).
    QStringList columns{"KODU",      "ADI",       "BARKODU", "URETICIKODU", "OZELKODU",  "GRUPKODU",
                        "GRUPKODU1", "GRUPKODU2", "OTV",     "ALISFIYAT",   "DOVIZTURU", "BIRIM",
                        "KDV",       "USDALIS",   "ISKONTO", "ALISISKONTO", "USDSATIS"};
    // Price sets can share columns with the fixed list or each other; the comparison ignores case
    // so that no column is named twice. A card column newly read during code entry has to be added
    // here too.
    for (const auto* set : {&levels.local, &levels.foreign, &levels.vatIncluded})
        for (const QString& column : *set)
            if (!column.isEmpty() && !columns.contains(column, Qt::CaseInsensitive))
                columns << column;
    return columns;
}

bool finishCell(DocRow& line, const DocRow& before, const QString& column, const LineEntryContext& ctx) {
    const double rate = ctx.pricing.headerRate;
    const QString col = column.toUpper();
    const bool changed = differs(line.value(column), before.value(column));
    static const QStringList kDiscountCells = {"ISK1", "ISK1TUTARI", "ISK2",          "ISK2TUTARI",
                                               "ISK3", "ISK3TUTARI", "ISK4",          "ISK4TUTARI",
                                               "ISK5", "ISK5TUTARI", "SATIRISKONTOSU"};
    if (changed) {
        // The item name is not editable on its own: an edit is put back from `before`, and true
        // makes the grid show the old name again.
        if (col == "MALADI") {
            line.set("MALADI", before.value("MALADI"));
        } else if (col == "FARK") {
            if (line.text("TIP") == QLatin1String(kServiceLine))
                return false;
            // FARK is taken as a VAT-included price, so the line's KDV is removed from it before
            // amount and currency price follow.
            line.set("FIYATI", priceWithoutVat(line.num("FARK"), line.num("KDV")));
            setAmountFromPrice(line);
            lineProfit(line, ctx.profit);
            setCurrencyPriceFromPrice(line, rate);
            recompute(line, ctx);
        } else if (col == "TUTAR") {
            lineProfit(line, ctx.profit);
            const double quantity = line.num("MIKTAR");
            // An entered amount sets the price backwards: 100 for a quantity of 4 gives 25, and a
            // quantity of 0 gives 0 instead of a division by zero.
            line.set("FIYATI", quantity == 0 ? 0.0 : double(Wide(line.num("TUTAR")) / quantity));
            setCurrencyPriceFromPrice(line, rate);
            recompute(line, ctx);
        } else if (col == "FIYATI") {
            setAmountFromPrice(line);
            lineProfit(line, ctx.profit);
            setCurrencyPriceFromPrice(line, rate);
            recompute(line, ctx);
        } else if (col == "MIKTAR") {
            setAmountFromPrice(line);
            lineProfit(line, ctx.profit);
            recompute(line, ctx);
        } else if (col == "KDV" || col == "OTV" || kDiscountCells.contains(col)) {
            recompute(line, ctx);
        } else if (col == "DOVIZFIYATI") {
            // Here the currency price leads: 2 at rate 30 and quantity 3 gives TUTAR 180 and
            // FIYATI 60. A rate of 0 makes both 0.
            line.set("TUTAR",
                     double(Wide(rate) * (Wide(line.num("DOVIZFIYATI")) * Wide(line.num("MIKTAR")))));
            line.set("FIYATI", double(Wide(rate) * Wide(line.num("DOVIZFIYATI"))));
            recompute(line, ctx);
        } else {
            return false;
        }
        return true;
    }
    // Unchanged cell: repair a line whose amount does not match its quantity and price.
    if ((col == "MIKTAR" || col == "FIYATI" || col == "DOVIZFIYATI") && amountMismatch(line, ctx.calcRules)) {
        // The cell just left decides which value is trusted: leaving DOVIZFIYATI rebuilds price
        // and amount from the currency price, while the others rebuild the amount from FIYATI.
        if (col == "DOVIZFIYATI") {
            line.set("TUTAR",
                     double(Wide(rate) * (Wide(line.num("DOVIZFIYATI")) * Wide(line.num("MIKTAR")))));
            line.set("FIYATI", double(Wide(rate) * Wide(line.num("DOVIZFIYATI"))));
        } else {
            setAmountFromPrice(line);
            if (col == "FIYATI")
                setCurrencyPriceFromPrice(line, rate);
        }
        recompute(line, ctx);
        return true;
    }
    if (col == "KDV") {
        // Leaving KDV unchanged still recomputes, and the copy lets the method report true only
        // when that altered the line.
        const DocRow was = line;
        recompute(line, ctx);
        return !(was == line);
    }
    return false;
}

}  // namespace zitra::documents
