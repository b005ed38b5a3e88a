#include "production/recipe_member_columns.h"

#include "text/source_text.h"

#include <utility>

namespace zitra::production {

namespace {

using documents::FieldKind;
using documents::GridColumn;
using documents::HeaderField;
using text::s;

GridColumn textCells(const char* field, const char* caption, bool readOnly = false) {
    GridColumn column(s(field), s(caption), readOnly);
    column.textCells = true;
    return column;
}

GridColumn figures(const char* field, const char* caption, bool readOnly = false) {
    return GridColumn(s(field), s(caption), readOnly);
}

}  // namespace

void declareRecipeWindow(documents::DocumentProfile& p, bool order) {
    // An order is a recipe's copy: its key, main material and name stay as the recipe gave them.
    p.headerFields.clear();
    if (order)
        p.headerFields.emplace_back(s("PARTINO"), s("Parti No"), FieldKind::Number, true);
    p.headerFields.emplace_back(s("RECETE_KODU"), s("Reçete Kodu"), FieldKind::Text, order);
    p.headerFields.emplace_back(s("RECETE_ADI"), s("Reçete Adı"), FieldKind::Text, order);
    p.headerFields.emplace_back(s("MALZEME_KODU"), s("Malzeme Kodu"), FieldKind::Text, order);
    // A recipe's main material has its pick list's button beside it (the window puts it in the hint's place).
    if (!order)
        p.headerFields.back().hint = s("F11");
    p.headerFields.emplace_back(s("MALZEME_ADI"), s("Malzeme Adı"), FieldKind::Text, order);
    p.headerFields.emplace_back(s("SURE"), s("Toplam Süre"), FieldKind::Number);
    p.headerFields.emplace_back(s("ACIKLAMA"), s("Açıklama"), FieldKind::Text);
    if (order) {
        p.headerFields.emplace_back(s("CARPAN"), s("Çarpan"), FieldKind::Number);
        p.headerFields.emplace_back(s("TESLIM_TARIHI"), s("Teslim Tarihi"), FieldKind::Date);
        p.headerFields.emplace_back(s("DURUM"), s("Aşama"), FieldKind::Text, true);
    }

    p.actions.clear();
    for (const auto& [command, caption] :
         {std::pair{"save", "Kaydet"}, std::pair{"delete", "Sil"}, std::pair{"lineDelete", "Satır Sil"},
          std::pair{"print", "Yazdır"}, std::pair{"close", "Çıkış"}})
        p.actions.emplace_back(s(command), s(caption), QKeySequence(), true, false);
    // "Üretimi Başlat " stands before "Yazdır" as the order window always had it.
    if (order) {
        p.actions.insert(p.actions.begin() + 3, documents::EditorAction(s("start"), s("Üretimi Başlat "),
                                                                        QKeySequence(), true, false));
        p.memberCommands = {s("start")};
    }
    // The template's designer is reached from the window's menu.
    p.actions.emplace_back(s("templateDesign"), order ? s("Form Dizayn") : s("Form Dizaynı"), QKeySequence(),
                           false, true);
    // The window stays on the document it saved; a delete closes it.
    p.afterSave = documents::AfterCommand::Stay;
    p.afterDelete = documents::AfterCommand::Close;

    p.linesCaption = s("Girdiler");
    p.gridColumns = {textCells("MALZEME_KODU", "Malzeme Kodu"),
                     textCells("MALZEME_ADI", "Malzeme Adı"),
                     figures("BURUTMIKTARI", "Bürüt Miktar"),
                     figures("FIREMIKTARI", "Fire Miktarı"),
                     figures("MIKTAR", "Net Miktar"),
                     figures("FIREORANI", "Fire Oranı%"),
                     textCells("BIRIM", "Birim"),
                     figures("BIRIM_FIYAT", "Birim Fiyat"),
                     figures("TUTAR", "Tutar", true),
                     figures("BIRIM_MIKTAR", "Birim Miktar")};
    // An order's inputs name the warehouse the start's slips take them from.
    if (order) {
        p.gridColumns.push_back(figures("DEPO_KODU", "Depo Kodu", true));
        p.gridColumns.push_back(textCells("DEPO_ADI", "Depo Adı", true));
    }
    const auto& tables = p.tables.extraLines;
    p.extraGrids = {
        {tables.at(0).table,
         s("mamul"),
         s("Ana Mamul"),
         {textCells("MALZEME_KODU", "Mazleme Kodu", true), textCells("MALZEME_ADI", "Malzeme Adı", true),
          textCells("BIRIM", "Birim", true), figures("MIKTAR", "Miktar", order),
          figures("BIRIM_MALIYET", "Birim Maliyet", true), figures("TOPLAM_MALIYET", "Toplam Maliyet", true),
          figures("KALAN_MIKTAR", "Kalan Miktar", true)}},
        {tables.at(1).table,
         s("yanmamul"),
         s("Üretilecek Yan Mamul"),
         {textCells("MALZEME_KODU", "Mazleme Kodu"), textCells("MALZEME_ADI", "Malzeme Adı"),
          textCells("BIRIM", "Birim"), figures("FIRE_ORANI", "Üretim Oranı"),
          figures("FIRE_MIKTARI", "Miktarı", true), figures("FIRE_TUTARI", "Tutarı", true)}},
        {tables.at(2).table,
         s("masraflar"),
         s("Masraflar"),
         {textCells("MALZEME_KODU", "Malzeme Kodu", true), textCells("MALZEME_ADI", "Malzeme Adı", true),
          textCells("HESAPLAMA", "Hesaplama Türü", true), figures("MIKTAR", "Miktar", order),
          textCells("BIRIM", "Birim", true), figures("BIRIM_FIYAT", "Birim Fiyat", true),
          figures("TUTAR", "Tutar", true)}}};
    // Only a recipe keeps the tools its production uses.
    if (!order)
        p.extraGrids.push_back({tables.at(3).table,
                                s("araclar"),
                                s("Araç Kullanımı"),
                                {textCells("MALZEME_KODU", "Malzeme Kodu"),
                                 textCells("MALZEME_ADI", "Malzeme Adı"), figures("MIKTAR", "Miktar")}});
}

}  // namespace zitra::production
