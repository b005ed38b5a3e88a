#include "weighbridge-app/gate_pick_lists.h"

#include <any>

#include "weighbridge-app/gate_pickers.h"

namespace zitra::weighbridge {

using code_forms::GridColumn;
using code_forms::PickListDefinition;

PickListDefinition accountPickList() {
    PickListDefinition d;
    d.className = QString::fromLatin1(pickers::kAccounts);
    d.caption = QStringLiteral("Cari Hesap Listesi");
    d.table = QStringLiteral("firma");
    d.columns = {{"FIRKOD", "Cari Kodu"}, {"FIRMAADI", "Cari Hesap Adı"}, {"ADRES1", "Adres"},
                 {"SEHIR", "Şehir"},      {"YETKILI", "Yetkili"},         {"ULKE", "Ülke"},
                 {"TELEFON1", "Telefon"}, {"DURUMU", "Durumu"},           {"DOVIZCINSI", "Döviz Cinsi"}};
    d.returned = {"FIRKOD",       "FIRMAADI",      "HESAPTURU",    "FGRUP",
                  "FIRMAALTGRUP", "FIRMAALTGRUP1", "FIRMAALTGRUP2"};
    d.searchLabel = QStringLiteral("Aranacak Bilgi");
    d.searchColumn = QStringLiteral("FIRMAADI");
    d.codeColumn = QStringLiteral("FIRKOD");
    d.order = QStringLiteral("FIRMAADI");
    // Only active accounts are offered at first; a search finds the others too.
    d.openFilters = {{"DURUMU", "Aktif"}};
    d.searchKinds = {{"FIRMAADI", "Cari  Ünvana Göre"},       {"FIRKOD", "Cari  Koduna Göre"},
                     {"ADRES1", "Cari  Adrese  Göre"},        {"SEHIR", "Cari  Şehir'e   Göre"},
                     {"YETKILI", "Cari  Yetkili Adına Göre"}, {"TELEFON1", "Cari  Tel No'ya Göre"}};
    return d;
}

PickListDefinition itemPickList(const QString& stockType) {
    PickListDefinition d;
    d.className = QString::fromLatin1(pickers::kItems);
    d.caption = stockType == QLatin1String("MAMUL") ? QStringLiteral("Malzeme Listesi")
                                                    : QStringLiteral("Meyve Listesi");
    d.table = QStringLiteral("stok");
    d.columns = {{"KODU", "Kodu"}, {"ADI", "Adı"}, {"BIRIM", "Birim"}};
    d.returned = {"KODU", "ADI", "BIRIM"};
    d.searchLabel = QStringLiteral("Aranacak Bilgi");
    d.filters = {{"STOKTIP_ADI", stockType}};
    return d;
}

PickListDefinition stockPickList() {
    PickListDefinition d;
    d.className = QString::fromLatin1(pickers::kStocks);
    d.caption = QStringLiteral("Stok Listesi");
    d.table = QStringLiteral("stok");
    d.columns = {{"KODU", "Kodu"},
                 {"BARKODU", "Barkodu"},
                 {"ADI", "Adı"},
                 {"BIRIM", "Birim"},
                 {"NETAGIRLIK", "Net Ağırlık"}};
    d.returned = {"KODU", "ADI", "BIRIM", "NETAGIRLIK"};
    d.searchLabel = QStringLiteral("Aranacak Bilgi");
    return d;
}

void registerGatePickLists(session::FormContext& context) {
    session::FormRegistry& registry = context.forms();
    registry.registerPicker(pickers::kAccounts, [](session::FormContext& ctx, const std::any&) {
        return code_forms::runPickList(ctx, accountPickList());
    });
    registry.registerPicker(pickers::kItems, [](session::FormContext& ctx, const std::any& request) {
        const auto* item = std::any_cast<ItemPickRequest>(&request);
        return code_forms::runPickList(ctx, itemPickList(item ? item->stockType : QString()));
    });
    registry.registerPicker(pickers::kStocks, [](session::FormContext& ctx, const std::any&) {
        return code_forms::runPickList(ctx, stockPickList());
    });
}

}  // namespace zitra::weighbridge
