/*
 * Builds the column list of a slip listing from short text entries. Each entry names a field,
 * optionally followed by a colon and a caption of its own. A fixed catalogue supplies the usual
 * caption and the number mask, so listings that share a field show it alike unless they override
 * the caption.
 */
#include "weighing/slip_columns.h"

#include <QHash>

#include "weighing/slip_list_classes.h"

namespace zitra::weighing {

namespace {

// Both members are borrowed pointers, so the caption and the mask must live as long as the
// catalogue.
struct SlipColumnEntry {
    const char* caption;
    const QString* mask;
};

// Built once, on the first call. `none` is static because the entries keep its address, and it
// stands for a field shown without a mask.
const QHash<QString, SlipColumnEntry>& catalogue() {
    static const QString none;
    static const QHash<QString, SlipColumnEntry> columns{
        {"GIRISKODU", {"Giris Kodu", &none}},
        {"GIRISTARIHI", {"Giris Tarihi", &none}},
        {"GIRISSAATI", {"Giris Saati", &none}},
        {"CIKISTARIHI", {"Çıkış Tarihi", &none}},
        {"CIKISSAATI", {"Çıkış Saati", &none}},
        {"PLAKA", {"Plaka", &none}},
        {"FIRKOD", {"Cari Kodu", &none}},
        {"FIRMAADI", {"Cari Adı", &none}},
        {"IRSALIYETARIHI", {"İrsaliye Tarihi", &none}},
        {"IRSALIYENO", {"İrs. No", &none}},
        {"MALKODU", {"Mal.Kodu", &none}},
        {"MALADI", {"MalAdı", &none}},
        {"BIRIM", {"Birim", &none}},
        {"ADET", {"Palet Adet", &kSlipWeightMask}},
        {"KASAMIKTARI", {"Kasa Miktarı", &kSlipWeightMask}},
        {"BURUT", {"Bürüt", &kSlipWeightMask}},
        {"DARA", {"Dara", &kSlipWeightMask}},
        {"KASADARA", {"Diğer Dara", &kSlipWeightMask}},
        {"KASAKG", {"Kasa KG", &kSlipWeightMask}},
        {"NET", {"Net", &kSlipWeightMask}},
        {"FIREORANI", {"Fire Oranı", &none}},
        {"FIREKG", {"Fire KG", &kSlipWeightMask}},
        {"FIRESIZ", {"Firesiz", &kSlipWeightMask}},
        {"FIYAT", {"Fiyat", &kSlipFigureMask}},
        {"NAKLIYE", {"Nak.Fiyat", &kSlipFigureMask}},
        {"KOMISYON", {"Kom.Fiyat", &kSlipFigureMask}},
        {"YUKLEME", {"Yük.Fiyat", &kSlipFigureMask}},
        {"TUTAR", {"Tutar", &kSlipFigureMask}},
        {"KASAADI", {"Kasa Adı", &none}},
        {"CIKANKASA", {"Çıkan Kasa", &kSlipWeightMask}},
        {"CAVUSADI", {"Kesim Çavuşu", &none}},
        {"SATICIADI", {"Satıcı Adı", &none}},
        {"BOLGEADI", {"Bölge Adı", &none}},
        {"ACIKLAMA", {"Açıklama", &none}},
        {"ADISOYADI", {"Şoför Adı Soyadı", &none}},
        {"TELEFON", {"Şoför Telefonu", &none}},
        {"SOZLESMENO", {"Sözleşme No", &none}},
        {"SOZLESMEADI", {"Sözleşme Adı", &none}},
        {"KKULLANICI", {"Kayıt Yapan Kullanıcı", &none}},
        {"DKULLANICI", {"Değiştiren Kullanıcı", &none}},
        {"STOK", {"Stoktan Düşülsün Mü ?", &none}},
        {"MUHURNO", {"Cari Hesaba Yazılsınmı", &none}},
    };
    return columns;
}

}  // namespace

// "NET" gives the caption "Net" with the weight mask, while "NET:Kalan" gives "Kalan" with the
// same mask. Only the first colon splits, so a caption may contain further ones. The columns keep
// the order of the entries.
QList<browse::BrowseColumn> slipColumns(std::initializer_list<const char*> entries) {
    QList<browse::BrowseColumn> columns;
    for (const char* entry : entries) {
        const QString text = QString::fromUtf8(entry);
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const QString field = colon < 0 ? text : text.left(colon);
        // A field the catalogue doesn't know is still added, without a mask, so its entry should
        // bring its own caption. The lookup is case-sensitive.
        const SlipColumnEntry shown = catalogue().value(field, {"", nullptr});
        const QString caption = colon < 0 ? QString::fromUtf8(shown.caption) : text.mid(colon + 1);
        columns << browse::BrowseColumn{field, caption, shown.mask ? *shown.mask : QString()};
    }
    return columns;
}

}  // namespace zitra::weighing
