/*
 * Describes two lists over the table stok as data for the browser: one for picking an item and one
 * for managing the cards. Both start from common, which sets the table, the key, the group levels
 * and the search keys, and then add their own fields, columns, opening rows, searches and row
 * colours. Fields are what a row carries and columns are what the grid shows, so a field can be
 * needed by a command or a colour rule without being visible. Nothing here runs a query.
 */
#include "stock/stock_list_declarations.h"

#include "stock/stock_search_keys.h"

namespace zitra::stock {

namespace {

// An SQL condition, used by the pick list alone. Like the masks below it is built at program
// start, so the declaration functions must not be called from another file's static initialiser.
const QString kActive = QStringLiteral("`RENK_KODU` = 'Aktif'");

// Many more fields than the grid shows. Names must be parted by exactly one space, because split
// keeps empty parts and a double space would produce an empty field name. Each literal ends in a
// space for the same reason: adjacent literals are joined as they are, and two names would merge
// into one.
QStringList pickFields() {
    return QString::fromLatin1(
               "KODU ADI BIRIM MEVCUT ALISFIYAT SFIYAT1 KDV KDVD USDALIS BARKODU DOVIZTURU SIRKOD GRUPKODU "
               "SFIYAT2 "
               "SFIYAT3 SFIYAT1TEMP SFIYAT2TEMP SFIYAT3TEMP RENK_KODU alternatifstok4 GRUPKODU1 URUNADI SIRA "
               "GIRMIK "
               "CIKMIK REZERV SIPARIS USER BEDEN_KODU OZELKODU URETICIKODU BARKODU1 BARKODU2 BARKODU3 "
               "BARKODU4 "
               "BARKODU5 BARKODU6 BARKODU7 BARKODU8 BARKODU9 BARKODU10 GRUPKODU2 STOKTIP_ADI ISKONTO DOVKOD "
               "KRITIKSTOK PLUTUS SATIS STOKONAY FTARIH USDSATIS USDSATIS2 USDSATIS3 ALISISKONTO MUHKODU "
               "2BIRIM "
               "2BIRIMMIKTAR 3BIRIM 3BIRIMMIKTAR DEVREDEN DEVREDENTUTAR GIRISLERINTUTARI CIKISLARINTUTARI "
               "STOKBAKIYESITUTARI DEVREDENTUTARDVZ GIRISLERINTUTARIDVZ CIKISLARINTUTARIDVZ "
               "STOKBAKIYESITUTARIDVZ "
               "ORTSATISFIYATI ORTALISFIYATI ORTSATISFIYATIDVZ ORTALISFIYATIDVZ Pluno Rafomru Dara "
               "Departmankodu "
               "ADI2 ICERIK alternatifstok1 alternatifstok2 alternatifstok3 STOKOZELIK RAFKODU OTV EN "
               "EN_OLCU BOY "
               "BOY_OLCU YUKSEKLIK YUKSEKLIK_OLCU ALAN ALAN_OLCU NETHACIM NETHACIM_OLCU BURUTHACIM "
               "BURUTHACIM_OLCU "
               "NETAGIRLIK NETAGIRLIK_OLCU BURUTAGIRLIK BURUTAGIRLIK_OLCU STOKGIRISMUHKODU STOKCIKISMUHKODU "
               "STOKIADEGIRISMUHKODU STOKIADECIKISMUHKODU ALISKALEMISKONTOSUMUHKODY ALISALTISKONTOSUMUHKODU "
               "SATISKALEMISKONTOSUMUHKODU SATISALTISKONTOSUMUHKODU SATILANMALMALIYETIMUHKODU MASRAFMUHKODU "
               "STOKTIPKODU BEDEN_DETAYLI RENK_DETAYLI KALITEPUANI FDTARIH EKODU")
        .split(QLatin1Char(' '));
}

// Leaves fields, columns, the opening rows and the limits unset, so a new list built on it must
// supply its own.
browse::BrowseDeclaration common() {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("stok");
    list.keyColumns = {QStringLiteral("KODU")};
    list.allRowsLabel = QStringLiteral("Tüm Stoklar");
    // Names the card columns that hold the main, sub and detail group, in that order.
    list.groups = stockGroupLevels(QStringLiteral("GRUPKODU"), QStringLiteral("GRUPKODU1"),
                                   QStringLiteral("GRUPKODU2"));
    list.groupOrder = QStringLiteral("ADI");
    list.allOrder = QStringLiteral("ADI");
    list.searchKeys = stockSearchKeys();
    return list;
}

// Purchase prices have three places after the point and sale prices two, so the two masks are not
// interchangeable.
const QString kPurchaseMask = QStringLiteral("###,##0.##0");
const QString kShelfMask = QStringLiteral("###,##0.#0");

}  // namespace

// Returns the levels from the top down. The list of parent columns grows with depth: none for the
// main group, ANAGRUPKODU for the sub group, ANAGRUPKODU and ALTGRUPKODU for the detail group, in
// the order of the levels above. Only the last value of each level comes from the caller, so a
// table with other group column names can use the same tree. The values are positional: a new
// member in the middle of GroupLevel would shift them.
QList<browse::GroupLevel> stockGroupLevels(const QString& mainGroupField, const QString& subGroupField,
                                           const QString& detailGroupField) {
    return {{QStringLiteral("Ana Grup"),
             QStringLiteral("Ana Grup Adı"),
             QStringLiteral("grup"),
             QStringLiteral("KODU"),
             QStringLiteral("ADI"),
             {},
             mainGroupField},
            {QStringLiteral("Alt Grup"),
             QStringLiteral("Alt Grup Kodu"),
             QStringLiteral("altgrup"),
             QStringLiteral("KODU"),
             QStringLiteral("ADI"),
             {QStringLiteral("ANAGRUPKODU")},
             subGroupField},
            {QStringLiteral("Detay Grup"),
             QStringLiteral("Detay Grup Adı"),
             QStringLiteral("detaygrup"),
             QStringLiteral("KODU"),
             QStringLiteral("ADI"),
             {QStringLiteral("ANAGRUPKODU"), QStringLiteral("ALTGRUPKODU")},
             detailGroupField}};
}

browse::BrowseDeclaration stockPickListDeclaration() {
    browse::BrowseDeclaration list = common();
    list.fields = pickFields();
    // Every column named here must also be in the field list. The sale prices shown are
    // SFIYAT1TEMP to SFIYAT3TEMP, while SFIYAT1 to SFIYAT3 are only carried along in the row.
    list.columns = {{"KODU", "Stok Kodu", {}},
                    {"BARKODU", "Barkodu", {}},
                    {"alternatifstok4", "Stok Kodu 2", {}},
                    {"ADI", "Stok Adı", {}},
                    {"BIRIM", "Birim", {}},
                    {"KDV", "KDV", {}},
                    {"SIPARIS", "Sipariş", {}, true},
                    {"MEVCUT", "Mevcut", {}, true},
                    {"SFIYAT1TEMP", "Satış Fiyatı 1", kShelfMask},
                    {"ALISFIYAT", "Alış Fiyatı", kPurchaseMask},
                    {"SFIYAT2TEMP", "Satış Fiyatı 2", kShelfMask},
                    {"SFIYAT3TEMP", "Satış Fiyatı  3", kShelfMask},
                    {"RENK_KODU", "Durumu", {}}};
    // Opens on active cards by name, at most 100 of them: with 5000 active cards the rest are
    // reached by searching or through a group.
    list.openingCondition = kActive;
    list.openingOrder = QStringLiteral("ADI");
    list.openingLimit = 100;
    // Only the search by name is held to active cards. A search by code, barcode or second code
    // has no such condition, so it can also find a card that is not active.
    list.searchKinds = {{QStringLiteral("Adı"), QStringLiteral("ADI"), kActive},
                        {QStringLiteral("Kodu"), QStringLiteral("KODU"), {}},
                        {QStringLiteral("Barkodu"), QStringLiteral("BARKODU"), {}},
                        {QStringLiteral("Kodu 2"), QStringLiteral("alternatifstok4"), {}}};
    list.groupLimit = 300;
    // Suppliers come from firma, by FIRKOD and FIRMAADI; URETICIKODU is the card column that goes
    // with them.
    list.supplier = browse::SupplierFilter{QStringLiteral("Tedarikçi  Cari"), QStringLiteral("firma"),
                                           QStringLiteral("FIRKOD"), QStringLiteral("FIRMAADI"),
                                           QStringLiteral("URETICIKODU")};
    list.supplierLimit = 300;
    // Marks negative stock: -1 is bold red, 0 keeps the plain style. An empty or missing MEVCUT
    // reads as 0 and is not marked.
    list.rowStyle = [](const QVariantMap& row) {
        browse::RowStyle style;
        if (row.value(QStringLiteral("MEVCUT")).toDouble() < 0) {
            style.bold = true;
            style.colour = Qt::red;
        }
        return style;
    };
    return list;
}

// Unlike the pick list it sets no opening condition, so cards that are not active are listed too.
browse::BrowseDeclaration stockCardListDeclaration() {
    browse::BrowseDeclaration list = common();
    // The row style and the list commands read RENK_KODU, MEVCUT, KODU, SIRA and GRUPKODU from
    // these rows. SIRA and GRUPKODU are not shown as columns, yet must stay. The single-space rule
    // of the longer list holds here as well.
    list.fields = QString::fromLatin1(
                      "KODU ADI BIRIM MEVCUT ALISFIYAT SFIYAT1 KDV KDVD USDALIS BARKODU DOVIZTURU "
                      "SIRKOD GRUPKODU SFIYAT2 SFIYAT3 SFIYAT1TEMP SFIYAT2TEMP SFIYAT3TEMP RENK_KODU "
                      "alternatifstok4 GRUPKODU1 URUNADI SIRA GIRMIK CIKMIK REZERV SIPARIS USER "
                      "BEDEN_KODU")
                      .split(QLatin1Char(' '));
    list.columns = {{"KODU", "Stok Kodu", {}},
                    {"BARKODU", "Barkodu", {}},
                    {"alternatifstok4", "Stok Kodu 2", {}},
                    {"BEDEN_KODU", "Beden Kodu", {}},
                    {"ADI", "Stok Adı", {}},
                    {"BIRIM", "Birim", {}},
                    {"KDV", "KDV", {}},
                    {"SIPARIS", "Sipariş", {}, true},
                    {"MEVCUT", "Mevcut", {}, true},
                    {"SFIYAT1TEMP", "Satış Fiyatı 1", kShelfMask},
                    {"SFIYAT2TEMP", "Satış Fiyatı 2", kShelfMask},
                    {"SFIYAT3TEMP", "Satış Fiyatı  3", kShelfMask},
                    {"ALISFIYAT", "Alış Fiyatı", kPurchaseMask},
                    {"USER", "Kullanıcı", {}},
                    {"RENK_KODU", "Durumu", {}}};
    // Ordered by SIRA, not by name, with up to 150 rows and the last row as the starting point.
    list.openingOrder = QStringLiteral("SIRA");
    list.openingLimit = 150;
    list.openingOnLastRow = true;
    // No search carries a condition here, so a search by name finds inactive cards too, which the
    // pick list's does not.
    list.searchKinds = {{QStringLiteral("Adı"), QStringLiteral("ADI"), {}},
                        {QStringLiteral("Stok Kodu"), QStringLiteral("KODU"), {}},
                        {QStringLiteral("Barkodu"), QStringLiteral("BARKODU"), {}},
                        {QStringLiteral("Stok Kodu 2"), QStringLiteral("alternatifstok4"), {}}};
    list.groupLimit = 750;
    list.lastLevelFiltersOnClick = true;
    list.supplier = browse::SupplierFilter{QStringLiteral("Tedarikçi "), QStringLiteral("firma"),
                                           QStringLiteral("FIRKOD"), QStringLiteral("FIRMAADI"),
                                           QStringLiteral("URETICIKODU")};
    // The order of the tests matters: an inactive card with stock -5 turns blue, not red, because
    // "Pasif" is checked first. The comparison is exact, so "pasif" in small letters falls through
    // to the stock test.
    list.rowStyle = [](const QVariantMap& row) {
        browse::RowStyle style;
        if (row.value(QStringLiteral("RENK_KODU")).toString() == QLatin1String("Pasif")) {
            style.bold = true;
            style.colour = Qt::blue;
        } else if (row.value(QStringLiteral("MEVCUT")).toDouble() < 0) {
            style.bold = true;
            style.colour = Qt::red;
        }
        return style;
    };
    return list;
}

}  // namespace zitra::stock
