/*
 * Fills and removes the detail rows of a recipe or order held in memory, from stock cards,
 * warehouses and cost items the user picked or typed. The functions that put an item into a
 * document row check the index and any refusal first, write the row, then call recalculate, so the
 * totals already fit the rows on return. takeMainMaterial, newDetailRow and takeWarehouse only set
 * fields and recompute nothing. A refusal comes back as its message; an empty string means success
 * or that there was nothing to do. The database is read only to look up a stock card, and never
 * written.
 */
#include "production/recipe_rows.h"

#include "db/row_values.h"
#include "text/source_text.h"

namespace zitra::production {

namespace {

using db::number;
using db::put;
using text::s;

// A column that `from` lacks is still inserted, as an invalid value, and replaces what `to` held
// there.
void copyColumns(QVariantMap& to, const QVariantMap& from, std::initializer_list<const char*> columns) {
    for (const char* column : columns) to.insert(s(column), from.value(s(column)));
}

// The type name is compared whole and case-sensitively after trimming, so a card without a type
// matches none of the kinds.
bool typeIsOneOf(const QVariantMap& card, std::initializer_list<const char*> kinds) {
    const QString kind = card.value(s("STOKTIP_ADI")).toString().trimmed();
    for (const char* allowed : kinds)
        if (kind == s(allowed))
            return true;
    return false;
}

}  // namespace

QString stockCodeMissingMessage() {
    return s("Belirtilen ürün kodu stokta bulunmamaktadır!");
}
QString unsuitableTypedMessage() {
    return s("Seçtiğiniz Malzeme üretim için uygun değil!");
}
QString unsuitablePickedMessage() {
    return s("Seçtiğiniz Malzeme üretim için  uygun  değil");
}

std::optional<QVariantMap> findStockCard(db::Database& db, const QString& company, const QString& code) {
    // The company is part of the lookup, so a code that exists only under another company counts
    // as missing.
    const auto rows = db.rows(s("SELECT * FROM `stok` WHERE `SIRKOD` = ? AND `KODU` = ? LIMIT 1"),
                              {company, code.trimmed()});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

void takeMainMaterial(RecipeDocument& recipe, const QVariantMap& card, bool typed) {
    QVariantMap& header = recipe.header;
    header.insert(s("MALZEME_KODU"), card.value(s("KODU")));
    header.insert(s("MALZEME_ADI"), card.value(s("ADI")));
    header.insert(s("BIRIM"), card.value(s("BIRIM")));
    // A picked card leaves the entry account in the header as it was, even one that came with an
    // earlier material.
    if (typed)
        header.insert(s("GIRISMUHASEBE_KODU"), card.value(s("STOKGIRISMUHKODU")));
    // The header and the main product restart at quantity 1 together; costs and totals from before
    // stay until the document is recalculated.
    put(header, "MIKTAR", 1);
    put(header, "SATISFIYATI", number(card, "SFIYAT1"));
    put(header, "ALISFIYATI", number(card, "ALISFIYAT"));
    put(header, "MALZEMEGRUPKODU", number(card, "GRUPKODU"));
    put(header, "MALZEMEGRUPKODU1", number(card, "GRUPKODU1"));
    put(header, "MALZEMEGRUPKODU2", number(card, "GRUPKODU2"));
    put(header, "BARKODU", number(card, "BARKODU"));
    put(header, "KDV", number(card, "KDV"));

    QVariantMap& main = recipe.mainProduct;
    main.insert(s("CIKTITURU"), s(kMainProductKind));
    main.insert(s("MALZEME_KODU"), card.value(s("KODU")));
    main.insert(s("MALZEME_ADI"), card.value(s("ADI")));
    main.insert(s("BIRIM"), card.value(s("BIRIM")));
    put(main, "KDV", number(card, "KDV"));
    put(main, "BARKODU", number(card, "BARKODU"));
    put(main, "MIKTAR", 1);
    put(main, "BIRIM_MALIYET_ORANI", 100);
}

// The row is returned, not added to the document. A recipe's by-product starts as an empty map.
QVariantMap newDetailRow(const RecipeDocument& doc, RecipeGrid grid, CostBasis basis) {
    QVariantMap row;
    switch (grid) {
        case RecipeGrid::Inputs:
            put(row, "BIRIM_MIKTAR", 0);
            put(row, "MIKTAR", 0);
            break;
        case RecipeGrid::CostItems:
            put(row, "BIRIM_MIKTAR", 1);
            row.insert(s("MALZEME_TURU"), s(kCostItemKind));
            break;
        case RecipeGrid::ByProducts:
            // An order's new by-product names the main product until another item is picked.
            if (basis == CostBasis::Order) {
                copyColumns(row, doc.mainProduct, {"MALZEME_KODU", "MALZEME_ADI", "BIRIM"});
                // The VAT rate is read from the header, unlike the code, name and unit, which come
                // from the main product row.
                put(row, "KDV", number(doc.header, "KDV"));
            }
            break;
    }
    return row;
}

QString pickByProduct(RecipeDocument& doc, std::size_t index, const QVariantMap& card, CostBasis basis) {
    if (index >= doc.byProducts.size())
        return {};
    // The type is checked before the first write, so a refused card leaves the row untouched. A
    // recipe takes a card of any type.
    if (basis == CostBasis::Order && !typeIsOneOf(card, {"MAMUL", "YARI MAMUL"}))
        return unsuitablePickedMessage();
    QVariantMap& row = doc.byProducts[index];
    // Only the item's identity and VAT are replaced; a quantity or share already in the row stays
    // and enters the recalculation.
    row.insert(s("CIKTITURU"), card.value(s("STOKTIP_ADI")));
    row.insert(s("MALZEME_KODU"), card.value(s("KODU")));
    row.insert(s("MALZEME_ADI"), card.value(s("ADI")));
    row.insert(s("BIRIM"), card.value(s("BIRIM")));
    put(row, "KDV", number(card, "KDV"));
    recalculate(doc, basis);
    return {};
}

QString pickInput(RecipeDocument& doc, std::size_t index, const QVariantMap& card, CostBasis basis) {
    if (index >= doc.inputs.size())
        return {};
    if (basis == CostBasis::Order && !typeIsOneOf(card, {"HAMMADDE", "YARI MAMUL"}))
        return unsuitablePickedMessage();
    takeInputItem(doc.inputs[index], card, number(card, "ALISFIYAT"));
    recalculate(doc, basis);
    return {};
}

QString enterInputCode(db::Database& db, const QString& company, RecipeDocument& doc, std::size_t index,
                       const QString& previous, CostBasis basis) {
    if (index >= doc.inputs.size())
        return {};
    QVariantMap& row = doc.inputs[index];
    const QString code = row.value(s("MALZEME_KODU")).toString().trimmed();
    // The typed code is already in the row here. A cleared code therefore stays cleared and the
    // row's other fields remain, while "A1 " retyped as "A1" counts as unchanged and costs no
    // lookup.
    if (code.isEmpty() || code == previous.trimmed())
        return {};
    const std::optional<QVariantMap> card = findStockCard(db, company, code);
    QString refusal;
    // The missing card has to be ruled out first, because the type check dereferences it.
    if (!card)
        refusal = stockCodeMissingMessage();
    else if (basis == CostBasis::Order && !typeIsOneOf(*card, {"HAMMADDE", "YARI MAMUL"}))
        refusal = unsuitableTypedMessage();
    if (!refusal.isEmpty()) {
        // Putting the code back is enough to undo the entry, since no other field has been written
        // yet.
        row.insert(s("MALZEME_KODU"), previous);
        return refusal;
    }
    // Whether it is the same item is decided by name, not by code: a different code whose card
    // bears the row's present name takes the branch that keeps the quantities.
    if (card->value(s("ADI")).toString() != row.value(s("MALZEME_ADI")).toString()) {
        takeInputItem(row, *card, number(*card, "SFIYAT1"));
    } else {
        // The same item under its code again: its quantities and price stay.
        const QVariantMap kept = row;
        // takeInputItem clears the quantities, so they are restored from the copy made before it.
        // A row of 5 at price 12 goes into the recalculation as 5 at 12 even if the card's price
        // is 15; only the card's descriptive fields are refreshed.
        takeInputItem(row, *card, number(kept, "BIRIM_FIYAT"));
        copyColumns(row, kept,
                    {"FIRETUTARI", "FIREMIKTARI", "BURUTMIKTARI", "MIKTAR", "BIRIM_MIKTAR", "TUTAR"});
    }
    recalculate(doc, basis);
    return {};
}

void takeWarehouse(QVariantMap& row, const QVariantMap& warehouse) {
    put(row, "DEPO_KODU", number(warehouse, "KODU"));
    row.insert(s("DEPO_ADI"), warehouse.value(s("ADI")));
}

void pickCostItem(RecipeDocument& doc, std::size_t index, const QVariantMap& picked, CostBasis basis) {
    if (doc.costItems.empty())
        doc.costItems.push_back(newDetailRow(doc, RecipeGrid::CostItems, basis));
    // Unlike the other pickers, an index past the end falls back to the last row: with three rows,
    // index 7 writes row 2. The subtraction cannot wrap, because the grid has at least one row by
    // now.
    if (index >= doc.costItems.size())
        index = doc.costItems.size() - 1;
    // The values follow the field order of CostItemPick. Price and fixed amount are both doubles,
    // so swapping them would still compile.
    takeCostItem(doc.costItems[index],
                 {number(picked, "MASRAF_KODU"), picked.value(s("MASRAF_ADI")).toString(),
                  number(picked, "FIYAT"), number(picked, "SABIT_DEGER"), picked.value(s("BIRIM")).toString(),
                  picked.value(s("HesapTipi")).toString()});
    recalculate(doc, basis);
}

void removeDetailRow(RecipeDocument& doc, RecipeGrid grid, std::size_t index, CostBasis basis) {
    // Bound by reference so that the erase below changes the document itself and not a copy.
    std::vector<QVariantMap>& rows = grid == RecipeGrid::ByProducts ? doc.byProducts
                                     : grid == RecipeGrid::Inputs   ? doc.inputs
                                                                    : doc.costItems;
    if (index >= rows.size())
        return;
    rows.erase(rows.begin() + std::ptrdiff_t(index));
    // The order recomputes as well: its start prices the receipt from the stored totals.
    recalculate(doc, basis);
}

}  // namespace zitra::production
