#include "documents/touch-retail/touch_pickers.h"

#include <QBoxLayout>
#include <QDialog>

#include "format/masks.h"
#include "session/form_registry.h"
#include "stock/stock_search_keys.h"
#include "text/source_text.h"
#include "ui/touch_panels.h"

namespace zitra::documents {

using text::s;

namespace {

// The till's lists are worked with the finger: the letter keyboard below the list, touch-sized targets, the
// whole of it on the till's screen.
void fitTouchList(QDialog& list) {
    const ui::TouchSize size;
    if (auto* column = qobject_cast<QBoxLayout*>(list.layout()))
        column->addWidget(new ui::TouchKeyboard(size, &list));
    ui::applyTouchSize(list, size);
    list.resize(list.sizeHint().boundedTo(QSize(1024, 768)));
}

}  // namespace

code_forms::PickListDefinition touchStockPicker() {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(kTouchStockPickerClass);
    d.caption = s("Stok Listesi");
    d.table = s("stok");
    d.columns = {{s("KODU"), s("Kodu/Barkodu")},
                 {s("ADI"), s("Stok Adı")},
                 {s("BIRIM"), s("Birim")},
                 {s("KDV"), s("KDV")},
                 {s("MEVCUT"), s("Mevcut"), format::kAmountMask},
                 {s("SFIYAT1TEMP"), s("Satış Fiyatı"), format::kAmountMask}};
    d.returned = {s("KODU"), s("ADI"), s("BARKODU"), s("BIRIM"), s("URETICIKODU"), s("KDV")};
    d.searchLabel = s("Aranacak Bilgi");
    d.searchKinds = {{s("ADI"), s("Adı")}, {s("KODU"), s("Kodu")}, {s("BARKODU"), s("Barkodu")}};
    // The name and the code are searched through their search keys, as in every other list of cards: a
    // hundred thousand cards answer as fast as a few.
    d.searchKeys = stock::stockSearchKeys();
    d.openFilters = {{s("RENK_KODU"), s("Aktif")}};
    // A name typed finds active cards only; "Stok Ara" finds the name's cards of any state.
    d.typingFilters = {{s("ADI"), {{s("RENK_KODU"), s("Aktif")}}}};
    d.searchButtonCaption = s("Stok Ara");
    // It opens on the first 50 active cards by name; a search reads every match.
    d.openLimit = 50;
    d.finishWindow = fitTouchList;
    d.searchInNavy = true;
    d.searchInCapitals = true;
    d.addCaption.clear();
    return d;
}

code_forms::PickListDefinition touchCustomerPicker() {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(kTouchCustomerPickerClass);
    d.caption = s("Cari Hesap Listesi");
    d.table = s("firma");
    d.columns = {{s("FIRKOD"), s("Cari Kodu")}, {s("FIRMAADI"), s("Cari Hesap Adı")},
                 {s("ADRES1"), s("Adres")},     {s("SEHIR"), s("Şehir")},
                 {s("TELEFON1"), s("Telefon")}, {s("YETKILI"), s("Yetkili")},
                 {s("DURUMU"), s("Durumu")},    {s("ULKE"), s("Ülke")}};
    d.returned = {s("FIRKOD"), s("FIRMAADI"), s("DOVIZCINSI"), s("SATICIKODU"), s("ODEMETIPI")};
    d.codeColumn = s("FIRKOD");
    d.searchLabel = s("Aranacak Bilgi");
    d.searchColumn = s("FIRMAADI");
    d.order = s("FIRMAADI");
    d.searchKinds = {{s("FIRMAADI"), s("Cari  Ünvanı")}, {s("FIRKOD"), s("Cari  Kodun")},
                     {s("ADRES1"), s("Cari  Adres")},    {s("SEHIR"), s("SEHIR")},
                     {s("YETKILI"), s("Cari  Yetkili")}, {s("TELEFON1"), s("Cari  Telefon")}};
    d.openFilters = {{s("HESAPTURU"), 1}};
    d.stateChoice = code_forms::PickListDefinition::StateChoice{
        s("DURUMU"), {s("Aktif  Kayıtlar"), s("Pasif Kayıtlar")}, {s("Aktif"), s("Pasif")}};
    d.groupMenu = code_forms::PickListDefinition::GroupMenu{
        s("[CARİ HESAP TÜRÜNE GÖRE FİLTRELE]"), s("hesapturu"), s("HESAPTURU"), s("[FİLTREYİ İPTAL ET]")};
    d.addFormClass = s("Tfirmaf");
    d.rowWindows = {{s("Cari  Hesap Ekstresi"),
                     QKeySequence(Qt::CTRL | Qt::Key_H),
                     s("TCarihesapesktresi"),
                     {s("FIRKOD"), s("FIRMAADI")}},
                    {s("Cari Hareketleri"),
                     QKeySequence(Qt::CTRL | Qt::Key_C),
                     s("Tcarhareket"),
                     {s("FIRKOD"), s("FIRMAADI"), s("DOVIZCINSI")}}};
    d.rereadOnActivate = true;
    d.finishWindow = fitTouchList;
    d.backspaceClearsSearch = true;
    d.searchInNavy = true;
    return d;
}

void registerTouchPickers(session::FormRegistry& registry) {
    for (const code_forms::PickListDefinition& definition : {touchStockPicker(), touchCustomerPicker()})
        registry.registerPicker(definition.className, [definition](session::FormContext& ctx) {
            return code_forms::runPickList(ctx, definition);
        });
}

}  // namespace zitra::documents
