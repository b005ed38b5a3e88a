#include "production/recipe_member_columns.h"

#include "stock-slips/no_account_profile.h"
#include "text/source_text.h"

#include <tuple>
#include <utility>

namespace zitra::production {

namespace {

using documents::FieldKind;
using documents::GridColumn;
using documents::HeaderField;
using text::s;

constexpr char kFigureMask[] = "###,##0.##0";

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
    const auto field = [&p](const char* column, const char* label, FieldKind kind,
                            bool readOnly) -> HeaderField& {
        HeaderField& added = p.headerFields.emplace_back(s(column), s(label), kind, readOnly);
        if (kind == FieldKind::Number)
            added.mask = s(kFigureMask);
        return added;
    };
    p.headerFields.clear();
    if (order) {
        // An order is a recipe's copy: its key, main product and prices stay as the recipe gave them; its
        // multiplier, delivery date and description are the user's, its state and moments the start's.
        field("RECETE_KODU", "Reçete Kodu", FieldKind::Text, true);
        field("RECETE_ADI", "Reçete Adı", FieldKind::Text, true);
        field("MALZEME_KODU", "Malzeme Kodu", FieldKind::Text, true);
        field("MALZEME_ADI", "Malzeme Adı", FieldKind::Text, true);
        field("BIRIM", "Birim", FieldKind::Text, true);
        field("MIKTAR", "Miktar", FieldKind::Number, true);
        field("ALISFIYATI", "Önceki Maliyet", FieldKind::Number, true);
        field("SATISFIYATI", "Satış Fiyatı", FieldKind::Number, true);
        field("PARTINO", "Parti No", FieldKind::Number, true).mask.clear();
        field("CARPAN", "Çarpan", FieldKind::Number, false).mask.clear();
        field("DURUM", "Statü", FieldKind::Text, true);
        field("BASLANGIC_TARIHI", "Başlangıç Tarihi", FieldKind::Date, true);
        field("BASLANGIC_SAATI", "Başlangıç Saati", FieldKind::Text, true);
        field("BITIS_TARIHI", "Bitiş Tarihi", FieldKind::Date, true);
        field("BITIS_SAATI", "Bitiş Saati", FieldKind::Text, true);
        field("RECETETURU", "Üretim Şekli", FieldKind::Text, true);
        field("TESLIM_TARIHI", "Teslim Tarihi", FieldKind::Date, false);
        field("ACIKLAMA", "Açıklama", FieldKind::Text, false);
    } else {
        field("RECETE_KODU", "Reçete Kodu", FieldKind::Text, false);
        field("RECETE_ADI", "Reçete Adı", FieldKind::Text, false);
        HeaderField& kind = field("RECETETURU", "Reçete Türü", FieldKind::Choice, false);
        kind.items = {s("NORMAL"), s("FASON"), s("DIŞ FASON")};
        kind.keys.enter = s("MALZEME_KODU");
        field("ACIKLAMA", "Açıklama", FieldKind::Text, false);
        // The main material has its pick list's button beside it (the window puts it in the hint's place).
        field("MALZEME_KODU", "Malzeme Kodu", FieldKind::Text, false).hint = s("F11");
        field("MALZEME_ADI", "Malzeme Adı", FieldKind::Text, true);
        field("BIRIM", "Birim", FieldKind::Text, false);
        field("MIKTAR", "Miktar", FieldKind::Number, false);
        field("ALISFIYATI", "Önceki Maliyet", FieldKind::Number, false);
        field("SATISFIYATI", "Satış Fiyatı", FieldKind::Number, false);
        HeaderField& barcode = field("BARKODU", "Barkodu", FieldKind::Number, false);
        barcode.mask.clear();
        barcode.digitsOnly = true;
    }
    // The footer: the total time the user gives and the cost totals the recalculation works out.
    field("SURE", order ? "Toplam Süre dk" : "Toplam Süre", FieldKind::Number, false).mask.clear();
    for (const auto& [column, label] :
         {std::pair{"BIRIM_MALIYET", "Birim Maliyet"}, std::pair{"TOPLAM", "Toplam Maliyet"},
          std::pair{"TOPLAM_HAMMADE", "Hammade Toplamı"}, std::pair{"TOPLAM_MASRAF", "Masraf Toplamı"},
          std::pair{"TOPLAM_FIRE", "Fire Toplamı"}})
        field(column, label, FieldKind::Number, true);
    for (HeaderField& f : p.headerFields)
        f.inFooter = f.column == QLatin1String("SURE") || f.column == QLatin1String("BIRIM_MALIYET") ||
                     f.column.startsWith(QLatin1String("TOPLAM"));
    // The family's own footer figures are none of a recipe's.
    p.hiddenFooter = stock_slips::footerHiddenBut({});
    p.hiddenFooter << s("Moneyedit1");

    p.actions.clear();
    for (const auto& [command, caption, key] : {std::tuple{"save", "Kaydet", QKeySequence(Qt::Key_F2)},
                                                std::tuple{"delete", "Sil", QKeySequence(Qt::Key_F3)},
                                                std::tuple{"lineDelete", "Satır Sil", QKeySequence()},
                                                std::tuple{"print", "Yazdır", QKeySequence()},
                                                std::tuple{"close", "Çıkış", QKeySequence(Qt::Key_Escape)}})
        p.actions.emplace_back(s(command), s(caption), key, true, false);
    // "Üretimi Başlat " stands before "Yazdır" as the order window always had it.
    if (order) {
        p.actions.insert(p.actions.begin() + 3, documents::EditorAction(s("start"), s("Üretimi Başlat "),
                                                                        QKeySequence(), true, false));
        p.memberCommands = {s("start")};
    }
    // The template's designer is reached from the window's menu.
    p.actions.emplace_back(s("templateDesign"), order ? s("Form Dizayn") : s("Form Dizaynı"), QKeySequence(),
                           false, true);
    // A saved recipe's window goes (the recipe list shows it again); an order's stays on the order it saved,
    // which its start goes on from. A delete closes either.
    p.afterSave = order ? documents::AfterCommand::Stay : documents::AfterCommand::Close;
    p.afterDelete = documents::AfterCommand::Close;

    // The tabs: the main product with its by-products under it, the inputs, the cost items.
    p.linesCaption =
        order ? s("Üretimde Kullanılcak Malzemeler") : s("Üretimde Kullanılcak Hammade / Yarı Mamul");
    p.linesTabPosition = 1;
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
    // The main product's quantity and waste are typed in a recipe; an order shows what its recipe and its
    // multiplier made of them.
    std::vector<GridColumn> main{textCells("CIKTITURU", "Malzeme Türü", true),
                                 textCells("MALZEME_KODU", "Mazleme Kodu", true),
                                 textCells("MALZEME_ADI", "Malzeme Adı", true),
                                 textCells("BIRIM", "Birim", true),
                                 figures("KDV", "KDV", true),
                                 figures("MIKTAR", "Miktar", order),
                                 figures("BIRIM_MALIYET", "Birim Maliyet", true),
                                 figures("TOPLAM_MALIYET", "Toplam Maliyet", true),
                                 figures("KALAN_MIKTAR", "Kalan Miktar", true),
                                 figures("FIRE_ORANI", "Fire Oranı", order),
                                 figures("FIRE_MIKTARI", "Fire Miktarı", order),
                                 figures("FIRE_TUTARI", "Fire Tutarı", true),
                                 figures("MALIYET_ORANI", "Maliyet Oranı", true)};
    if (order)
        main.push_back(textCells("MALIYET_ROTASI", "Maliyet Rotası", true));
    const auto& tables = p.tables.extraLines;
    p.extraGrids = {
        {tables.at(0).table, s("mamul"), s("Üretilecek Mamül "), std::move(main)},
        {tables.at(1).table,
         s("yanmamul"),
         s("Üretilecek Yan Mamul"),
         {textCells("MALZEME_KODU", "Mazleme Kodu"), textCells("MALZEME_ADI", "Malzeme Adı"),
          textCells("BIRIM", "Birim"), figures("FIRE_ORANI", "Üretim Oranı"),
          figures("FIRE_MIKTARI", "Miktarı", true), figures("FIRE_TUTARI", "Tutarı", true)}},
        {tables.at(2).table,
         s("masraflar"),
         s("Üretim Masrafları"),
         {textCells("MALZEME_KODU", "Malzeme Kodu", true), textCells("MALZEME_ADI", "Malzeme Adı", true),
          textCells("HESAPLAMA", "Hesaplama Türü", true), figures("MIKTAR", "Miktar", order),
          textCells("BIRIM", "Birim", true), figures("BIRIM_FIYAT", "Birim Fiyat", true),
          figures("TUTAR", "Tutar", true)}}};
    p.extraGrids[1].under = s("mamul");
    // The recipe keeps the tool rows it has (they take part in its cost) without a grid of them.
}

}  // namespace zitra::production
