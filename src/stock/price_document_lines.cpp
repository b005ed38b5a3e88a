/*
 * Builds the column table of the price-change grid once and hands out the same list by reference
 * on later calls. The text and number helpers turn a field name and caption into a column, so the
 * table itself reads as one row per column. The editor window gives the list to its memory model,
 * whose cells then take their kind, format and read-only state from it.
 */
#include "stock/price_document_lines.h"

namespace zitra::stock {

const QList<browse::MemoryColumn>& priceLineColumns() {
    using browse::CellKind;
    static const QList<browse::MemoryColumn> columns = [] {
        const QString price = QStringLiteral("###,##0.##0");
        const auto text = [](const char* field, const char* caption, int width) {
            return browse::MemoryColumn{
                {QString::fromLatin1(field), CellKind::Text, width}, QString::fromUtf8(caption), {}};
        };
        // Numbers are given width 0; prices take the `price` pattern, while VAT and percentage
        // columns pass false and get an empty format.
        const auto number = [&price](const char* field, const char* caption, bool isPrice,
                                     bool readOnly = false) {
            return browse::MemoryColumn{{QString::fromLatin1(field), CellKind::Decimal, 0, readOnly},
                                        QString::fromUtf8(caption),
                                        isPrice ? price : QString()};
        };
        // MALKODU has to stay at index 0: the editor looks up a card when column 0 changes, opens
        // the pick list there on F11 and sends Enter back there while a line has no code.
        return QList<browse::MemoryColumn>{
            text("MALKODU", "Stok Kodu", 20),
            text("BARKODU", "Barkodu", 20),
            text("MALADI", "Stok Adı", 200),
            text("BIRIM", "Birim", 5),
            number("KDV", "KDV", false),
            number("ALISORAN", "Alış Oran", false),
            number("SATISORANI", "Satış Oran", false),
            number("YALISFIYATIKDVLI", "Yeni Alış Fiyatı KDV'li", true),
            number("YALISFIYATIKDVSIZ", "Yeni Alış Fiyatı KDV'siz", true),
            number("YSFIYAT1", "Yeni Satış  Fiyat KDV'siz", true),
            number("YSFIYAT1TEMP", "Yeni Satış  Fiyat KDV'li", true),
            number("EALISFIYATIKDVLI", "Eski Alış Fiyatı KDV'li", true, true),
            number("EALISFIYATIKDVSIZ", "Eski Alış Fiyatı KDV'siz", true, true),
            number("ESFIYAT1", "Eski Satış  Fiyat KDV'siz", true, true),
            number("ESFIYAT1TEMP", "Eski Satış  Fiyat KDV'li", true, true),
            number("ALISISKONTO", "Alış İskonto", false),
            number("SATISISKONTO", "Satış İskonto", false),
            text("ACIKLAMA", "ACIKLAMA", 200)};
    }();
    return columns;
}

}  // namespace zitra::stock
