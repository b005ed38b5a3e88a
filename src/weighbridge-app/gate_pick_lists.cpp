/*
 * Builds the gate's three pick lists by adapting the shared account and stock lists, and registers
 * them under the class names in pickers. The definition is built anew whenever a list is opened,
 * so the item list can follow the stock type of the request.
 */
#include "weighbridge-app/gate_pick_lists.h"

#include <any>

#include "accounts/short_account_card_form.h"
#include "stock/short_stock_card_form.h"
#include "weighbridge-app/gate_pickers.h"

namespace zitra::weighbridge {

using code_forms::GridColumn;
using code_forms::PickListDefinition;

PickListDefinition accountPickList() {
    PickListDefinition d = accounts::shortAccountPickList();
    d.columns = {{"FIRKOD", "Cari Kodu"}, {"FIRMAADI", "Cari Hesap Adı"}, {"ADRES1", "Adres"},
                 {"SEHIR", "Şehir"},      {"YETKILI", "Yetkili"},         {"ULKE", "Ülke"},
                 {"TELEFON1", "Telefon"}, {"DURUMU", "Durumu"},           {"DOVIZCINSI", "Döviz Cinsi"}};
    // These are the columns accountOfPickedRow reads. Dropping one here would leave its slip
    // column empty without an error, even though several are not shown in the grid.
    d.returned = {"FIRKOD",       "FIRMAADI",      "HESAPTURU",    "FGRUP",
                  "FIRMAALTGRUP", "FIRMAALTGRUP1", "FIRMAALTGRUP2"};
    // Only active accounts are offered at first; a search finds the others too.
    d.openFilters = {{"DURUMU", "Aktif"}};
    return d;
}

PickListDefinition itemPickList(const QString& stockType) {
    // The stock list narrowed to one type: its search, keys and colours.
    PickListDefinition d = stock::shortStockPickList();
    // The shared stock list is the base of two lists here; this one takes the name it is
    // registered under.
    d.className = QString::fromLatin1(pickers::kItems);
    // Any type other than MAMUL gets the fruit caption.
    d.caption = stockType == QLatin1String("MAMUL") ? QStringLiteral("Malzeme Listesi")
                                                    : QStringLiteral("Meyve Listesi");
    d.columns = {{"KODU", "Kodu"}, {"ADI", "Adı"}, {"BIRIM", "Birim"}};
    d.returned = {"KODU", "ADI", "BIRIM"};
    d.filters = {{"STOKTIP_ADI", stockType}};
    return d;
}

PickListDefinition stockPickList() {
    PickListDefinition d = stock::shortStockPickList();
    d.caption = QStringLiteral("Stok Listesi");
    // Appends to the shared list's columns and returned values, where itemPickList replaces them.
    d.columns << code_forms::GridColumn{"BIRIM", "Birim"}
              << code_forms::GridColumn{"NETAGIRLIK", "Net Ağırlık"};
    d.returned << QStringLiteral("BIRIM");
    return d;
}

void registerGatePickLists(session::FormContext& context) {
    session::FormRegistry& registry = context.forms();
    registry.registerPicker(pickers::kAccounts, [](session::FormContext& ctx) {
        return code_forms::runPickList(ctx, accountPickList());
    });
    registry.registerPicker<ItemPickRequest>(
        pickers::kItems, [](session::FormContext& ctx, const ItemPickRequest* item) {
            // A pick made without a request arrives as a null pointer and is passed on as an empty
            // type.
            return code_forms::runPickList(ctx, itemPickList(item ? item->stockType : QString()));
        });
    registry.registerPicker(pickers::kStocks, [](session::FormContext& ctx) {
        return code_forms::runPickList(ctx, stockPickList());
    });
}

}  // namespace zitra::weighbridge
