/*
 * Describes the region windows and the contract pick list as data for the shared code-form
 * machinery; no window is built and no query is run here. regionWindows fills one code definition
 * and one pick list over the same table, then bundles them with the contract list from
 * contractPickList, so registering the bundle covers all three. Column names appear as plain
 * strings in several lists at once, so renaming a database column means changing each list that
 * names it.
 */
#include "orchard/regions.h"

#include "format/masks.h"

namespace zitra::orchard {

namespace {

using format::kAmountMask;

}  // namespace

code_forms::CodeWindows regionWindows() {
    code_forms::CodeDefinition region;
    region.className = QString::fromLatin1(kRegionDefinitionClass);
    region.caption = QStringLiteral("Bölge Tanımı");
    region.table = QStringLiteral("bolgetanimi");
    region.codeColumn = QStringLiteral("IDNO");
    region.nameColumn = QStringLiteral("BOLGEADI");
    region.userColumn = QStringLiteral("KULLANICI");
    region.userStamp = code_forms::UserStamp::Name;
    region.codeLabel = QStringLiteral("Kodu");
    region.nameLabel = QStringLiteral("Bölge Adı");
    // These two price columns are edited in the definition window and come back in its grid and in
    // the region pick list, where both are shown through kAmountMask.
    region.amounts = {{QStringLiteral("NAKLIYE"), QStringLiteral("Nakliye Fiyatı")},
                      {QStringLiteral("SERVIS"), QStringLiteral("Servis Fiyatı")}};
    region.gridColumns = {{QStringLiteral("IDNO"), QStringLiteral("Kodu")},
                          {QStringLiteral("BOLGEADI"), QStringLiteral("Adı")},
                          {QStringLiteral("NAKLIYE"), QStringLiteral("Nakliye Fiyatı"), kAmountMask},
                          {QStringLiteral("SERVIS"), QStringLiteral("Servis"), kAmountMask},
                          {QStringLiteral("KULLANICI"), QStringLiteral("Kullanıcı")}};
    // KULLANICI is shown in the grid but is neither code, name nor amount, so it is selected
    // explicitly. The `t` prefix is the alias the query is expected to give the region table.
    region.extraSelect = QStringLiteral("t.`KULLANICI`");
    region.codeRule = code_forms::CodeRule::ByDatabase;
    region.openOrder = QStringLiteral("IDNO");
    // Contracts, slips and receipts copy a region's name beside its code, so a region is deleted without a
    // usage check and by anyone.
    region.messages.emptyName = QStringLiteral("Adı Alanı Boş");

    code_forms::PickListDefinition list;
    list.className = QString::fromLatin1(kRegionPickListClass);
    list.caption = QStringLiteral("Bölge Listesi");
    list.table = QStringLiteral("bolgetanimi");
    list.columns = {{QStringLiteral("IDNO"), QStringLiteral("Bölge Kodu")},
                    {QStringLiteral("BOLGEADI"), QStringLiteral("Bölge Adı")},
                    {QStringLiteral("NAKLIYE"), QStringLiteral("Nakliye Bedeli"), kAmountMask},
                    {QStringLiteral("SERVIS"), QStringLiteral("Servis Bedeli"), kAmountMask}};
    // What the caller receives is separate from what the user sees: SIRKOD is returned without
    // being a listed column.
    list.returned = {QStringLiteral("IDNO"), QStringLiteral("SIRKOD"), QStringLiteral("SERVIS"),
                     QStringLiteral("NAKLIYE"), QStringLiteral("BOLGEADI")};
    list.searchLabel = QStringLiteral("Aranacak Bilgi");
    list.searchColumn = QStringLiteral("BOLGEADI");
    list.codeColumn = QStringLiteral("IDNO");
    // Emptied explicitly, which also drops any default order the definition type might bring. The
    // definition window above, by contrast, opens ordered by IDNO.
    list.order.clear();

    // The position of each group matters: code definitions first, an empty middle group, then the
    // pick lists.
    return {{region}, {}, {list, contractPickList()}};
}

code_forms::PickListDefinition contractPickList() {
    code_forms::PickListDefinition list;
    list.className = QString::fromLatin1(kContractPickListClass);
    list.caption = QStringLiteral("Bahçe Sözleşmeleri");
    list.table = QStringLiteral("sozlesmebahce");
    // Shared by the two price columns, KABALAFIYAT and FIYAT; the quantity and the total use
    // kAmountMask.
    const QString price = QStringLiteral("###,##0.##0");
    list.columns = {{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                    {QStringLiteral("TURU"), QStringLiteral("Sözleşme Türü")},
                    {QStringLiteral("BOLGEADI"), QStringLiteral("Bölge Adı")},
                    {QStringLiteral("SOZLESMENO"), QStringLiteral("Sözleşme No")},
                    {QStringLiteral("SOZLESMEADI"), QStringLiteral("Sözleşme Adı")},
                    {QStringLiteral("BAHCEADI"), QStringLiteral("Bahçe Adı")},
                    {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Ünvanı")},
                    {QStringLiteral("MEVKI"), QStringLiteral("Mevki")},
                    {QStringLiteral("MALADI"), QStringLiteral("Mal Adı")},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Tahmini Tonaj "), kAmountMask},
                    {QStringLiteral("KABALAFIYAT"), QStringLiteral("Kabal Fiyat"), price},
                    {QStringLiteral("FIYAT"), QStringLiteral("KG Fiyat"), price},
                    {QStringLiteral("TUTAR"), QStringLiteral("Kabala Mal  Bedeli"), kAmountMask},
                    {QStringLiteral("FIREORANI"), QStringLiteral("Fire %")}};
    // The adjacent literals join into one string before the split, so each piece except the last
    // must end in a blank. Without the one after MALKODU, the name would become MALKODUMALADI. The
    // split gives 20 names: the 15 listed columns plus SIRKOD, FIRKOD, MALKODU, BELGENO and
    // ACIKLAMA.
    list.returned = QStringLiteral(
                        "SIRKOD SOZLESMENO SOZLESMEADI TARIH FIRKOD FIRMAADI BAHCEADI MEVKI MALKODU "
                        "MALADI BIRIM MIKTAR KABALAFIYAT FIYAT TUTAR FIREORANI TURU BELGENO ACIKLAMA "
                        "BOLGEADI")
                        .split(QLatin1Char(' '));
    list.searchLabel = QStringLiteral("Aranacak Bilgi");
    list.searchColumn = QStringLiteral("FIRMAADI");
    // Each kind pairs a column to search with its caption. The first one repeats searchColumn, so
    // the two should change together.
    list.searchKinds = {{QStringLiteral("FIRMAADI"), QStringLiteral("Cari Adına Göre")},
                        {QStringLiteral("MALADI"), QStringLiteral("Stok Adına Göre")},
                        {QStringLiteral("BAHCEADI"), QStringLiteral("Bahçe Adına Göre")}};
    list.codeColumn = QStringLiteral("SOZLESMENO");
    list.order.clear();
    return list;
}

}  // namespace zitra::orchard
