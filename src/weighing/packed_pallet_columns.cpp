/*
 * Assembles the columns of the packed pallet lists in display order, from one shared run and the
 * columns around it. An entry gives the column name, its heading and, where wanted, the weight or
 * count format. PackedColumnsShape decides two optional places and one heading, so the lists
 * differ only there.
 */
#include "weighing/packed_pallet_columns.h"

#include "weighing/pallet_reports.h"

namespace zitra::weighing {

// Stops at DARA so that packedPalletColumns can carry on with NET directly after the tare.
QList<browse::BrowseColumn> packedPalletWeightColumns() {
    const QString& w = kPalletWeightFormat;
    const QString& n = kPalletCountFormat;
    return {{"BARKODU", "Barkodu"},
            {"PALETNO", "Palet No"},
            {"PARTNO", "Parti No"},
            {"SATICIADI", "Ambalaj Türü"},
            {"MALKODU", "Stok Kodu"},
            {"MALADI", "Stok Adi"},
            {"CESIT", "Cesit"},
            {"BOY", "Boy"},
            {"ADET", "Kasa Sayisi", n},
            {"BURUT", "Bürüt KG", w},
            {"PALETDARA", "Palet Dara", w},
            {"KASADARA", "Kasa Dara", w},
            {"DARA", "Dara KG", w}};
}

// The order of the appends is the order on screen. The default shape gives 6 + 1 + 13 + 14 = 34
// columns, and loadedFor adds 2 more.
QList<browse::BrowseColumn> packedPalletColumns(const PackedColumnsShape& shape) {
    const QString& w = kPalletWeightFormat;
    const QString& n = kPalletCountFormat;
    QList<browse::BrowseColumn> columns{
        {"GIRISKODU", "Rizuv Kodu", n},      {"GIRISTARIHI", "Tartım Tarih"},
        {"GIRISSAATI", "Tartım Saat"},       {"YUKLEMEFISNO", "Yükleme Fiş No", n},
        {"YUKLEMETARIHI", "Yükleme Tarihi"}, {"KALITE", "Kalite"}};
    // With colour, FMALADI is the seventh column, between KALITE and BARKODU; without it, BARKODU
    // moves up to seventh.
    if (shape.colour)
        columns.append(browse::BrowseColumn{"FMALADI", "Renk"});
    columns.append(packedPalletWeightColumns());
    // The special code caption is turned into a QString here, so the shape's pointer need only
    // stay valid during this call.
    columns.append(QList<browse::BrowseColumn>{{"NET", "1.NET KG", w},
                                               {"NET2", "2.NET KG", w},
                                               {"FIRKOD", "Cari Kodu", n},
                                               {"FIRMAADI", "İhracatçı Firma"},
                                               {"SERTIFIKA", "Alt Firma"},
                                               {"UFIRMAADI", "Üretici Firma"},
                                               {"FARK", "Fire", w},
                                               {"ACIKLAMA", "Aciklama"},
                                               {"DEPOGIRISTARIHI", "Depo Giriş Tarihi"},
                                               {"OZELKODU", QString::fromUtf8(shape.specialCodeCaption)},
                                               {"DEPOKODU", "Depo Kodu", n},
                                               {"DEPOADI", "Depo Adı"},
                                               {"DEPOGIRISSAATI", "Depo Giriş Saati"},
                                               {"KALANGUN", "Depo K.Gün", n}});
    // Appended last, so switching these two on moves no other column.
    if (shape.loadedFor)
        columns.append(
            QList<browse::BrowseColumn>{{"YUKFIRKOD", "Yuk.Fir.Kod", n}, {"YUKFIRMAADI", "Yüklenen Firma"}});
    return columns;
}

}  // namespace zitra::weighing
