// The cost item card saved unchanged over a stored item leaves its row byte for byte as it was, and so does
// the recipe window with its header and its rows. A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "db/row_values.h"
#include "production/cost_item_card.h"
#include "production/production_browsers.h"
#include "production/recipe_window.h"
#include "production/tests/production_test_tables.h"
#include "session/open_requests.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

namespace {

using zitra::testing::UnchangedSave;
using zitra::text::s;
using namespace zitra::production;

TEST(ProductionCards, theCostItemCardSavedUnchangedLeavesItsRowAsItWas) {
    zitra::testing::clearTables({"uretim_masraftanimi", "birim"});
    zitra::testing::TestContext run;
    run.logInAdministrator();
    run.context.sirketBilgileri().CompanyName = QString::fromUtf8(zitra::testing::kCompanyName);
    const QString company = QString::fromLatin1(zitra::testing::kCompany);
    zitra::testing::testDatabase().exec(
        s("INSERT INTO `birim` (`SIRKOD`, `KODU`, `ADI`) VALUES (?, 1, 'KG'), (?, 2, 'SAAT')"),
        {company, company});
    registerCostItemWindows(run.context.forms());

    UnchangedSave save;
    save.name = kCostItemCardClass;
    save.table = s("uretim_masraftanimi");
    save.key = {{s("SIRKOD"), company}, {s("MASRAF_KODU"), 4.0}};
    // The save writes the company's name; the columns the card does not show keep what they hold.
    save.row = {{s("SIRKETADI"), run.context.sirketBilgileri().CompanyName},
                {s("ORAN"), 3.0},
                {s("DOVIZTURU"), s("USD")},
                {s("DOVIZFIYAT"), 1.5},
                {s("MUHASEBEKODU"), s("770")}};
    save.open = [&run] { return run.context.forms().open(QString::fromLatin1(kCostItemCardClass), {}); };
    save.load = [](QWidget* window) {
        auto* code = zitra::testing::widget<QLineEdit>(window, s("MASRAF_KODU"));
        code->setFocus();
        zitra::testing::typeText(code, s("4"));
        zitra::testing::pressKey(code, Qt::Key_Return);
    };
    save.save = [](QWidget* window) { zitra::testing::click(window, s("Kaydet")); };
    zitra::testing::expectUnchangedSaveKeepsRow(run, save);
}

// A stored recipe opened in its window and saved without a change: its header, an input and a cost-item row
// keep every column, those the window does not show (the picture, the route, the accounts) included.
TEST(ProductionDocuments, aStoredRecipeSavedUnchangedFromItsWindowLeavesItsRowsAsTheyWere) {
    zitra::production::test::clearRecipesAndOrders();
    zitra::testing::TestContext run;
    run.logInAdministrator();
    registerRecipeWindows(run.context.forms());
    auto& db = zitra::testing::testDatabase();
    const QString company = QString::fromLatin1(zitra::testing::kCompany);
    const QVariantMap key{{s("SIRKOD"), company},
                          {s("RECETE_KODU"), s("R-7")},
                          {s("RECETE_ADI"), s("MANDALİNA KOLİ")},
                          {s("DONEM"), 1.0},
                          {s("DONEMKODU"), 1.0}};
    const auto with = [&key](QVariantMap values) {
        for (auto it = key.begin(); it != key.end(); ++it) values.insert(it.key(), it.value());
        return values;
    };
    zitra::testing::insertRow(db, s("uretimrecetesiana"),
                              with({{s("MALZEME_KODU"), s("M7")},
                                    {s("MALZEME_ADI"), s("MANDALİNA 2 KG")},
                                    {s("BARKODU"), 869123.0},
                                    {s("BOLUM"), 2.0},
                                    {s("ISYERI"), 3.0},
                                    {s("MUHASEBEKODU"), s("151.01")},
                                    {s("SRIKET_ADI"), s("TEST A.Ş.")},
                                    {s("BIRIM"), s("KG")},
                                    {s("MIKTAR"), 2.0},
                                    {s("SATISFIYATI"), 7.25},
                                    {s("ALISFIYATI"), 3.5},
                                    {s("URUNRESIMI"), QByteArray("\xff\xd8\x00jpeg", 7)},
                                    {s("SURE"), 45},
                                    {s("ACIKLAMA"), s("İKİ KİLOLUK")},
                                    {s("RECETETURU"), s("ÖZEL")},
                                    {s("TOPLAM_MASRAF"), 0.4},
                                    {s("TOPLAM_HAMMADE"), 2.8},
                                    {s("TOPLAM_FIRE"), 0.125},
                                    {s("HAMMADDE_ORAN"), 87.5},
                                    {s("MASRAF_ORANI"), 12.5},
                                    {s("BIRIM_MALIYET"), 1.6},
                                    {s("KAR_ORNI"), 56.25},
                                    {s("KARTOPLAMI"), 1.8},
                                    {s("TOPLAM"), 3.2},
                                    {s("KDV"), 1.0},
                                    {s("GENEL_TOPLAM"), 3.232},
                                    {s("DOVIZ_TURU"), s("USD")},
                                    {s("DOVIZ_KURU"), 32.5},
                                    {s("DOVIZ_TUTARI"), 0.0985},
                                    {s("MALZEMEGRUPKODU"), 4.0},
                                    {s("MALZEMEGRUPKODU1"), 5.0},
                                    {s("MALZEMEGRUPKODU2"), 6.0},
                                    {s("GIRISMUHASEBE_KODU"), s("153.07")},
                                    {s("SURUM"), 3.0}}));
    const QVariantMap rowKey = with({{s("SIRA"), 4.0}});
    const QVariantMap detail{{s("MALKODU"), s("M7")},
                             {s("BOLUM"), 2.0},
                             {s("ISYERI"), 3.0},
                             {s("MUHASEBEKODU"), s("150.02")},
                             {s("SIRKET_ADI"), s("TEST A.Ş.")},
                             {s("MALZEME_ADI"), s("KOLİ")},
                             {s("KDV"), 18.0},
                             {s("BIRIM"), s("ADET")},
                             {s("MIKTAR"), 1.25},
                             {s("BIRIM_FIYAT"), 1.5},
                             {s("TUTAR"), 1.875},
                             {s("BIRIM_MIKTAR"), 1.0},
                             {s("DEPO_KODU"), 4.0},
                             {s("DEPO_ADI"), s("SOĞUK HAVA")},
                             {s("ORAN"), 2.5},
                             {s("MALIYET_ORANI"), 60.0},
                             {s("MALIYET_TURU"), s("DİREKT")},
                             {s("MIKTAR_HESAPLMA"), s("ORANLI")},
                             {s("YANSITMA_MUHSASEBE_KODU"), s("730.01")},
                             {s("CIKIS_MUHASEBE_KODU"), s("710.01")},
                             {s("ROTA"), s("HAT 2")},
                             {s("CIKIS_ROTASI"), s("PAKETLEME")}};
    QVariantMap input = detail;
    input.insert(s("SIRA"), 4.0);
    for (const auto& [column, value] : {std::pair{"MALZEME_TURU", QVariant(s("HAMMADDE"))},
                                        {"MALZEME_KODU", s("H7")},
                                        {"BARKODU", 8690.0},
                                        {"BURUTMIKTARI", 1.375},
                                        {"FIREMIKTARI", 0.125},
                                        {"FIREORANI", 10.0},
                                        {"FIRETUTARI", 0.1875},
                                        {"HMIKTAR", 2.5},
                                        {"HTUTAR", 3.75},
                                        {"BIRIM_FIYAT_TEMP", 1.4},
                                        {"HESAPLAMA", s("Fiyat")}})
        input.insert(s(column), value);
    QVariantMap cost = detail;
    cost.insert(s("SIRA"), 4.0);
    for (const auto& [column, value] :
         {std::pair{"MALZEME_TURU", QVariant(s("MSR"))}, {"MALZEME_KODU", s("7")}, {"HESAPLAMA", s("Sabit")}})
        cost.insert(s(column), value);
    zitra::testing::insertRow(db, s("uretimrecetesi_girdi_detay"), with(input));
    zitra::testing::insertRow(db, s("uretimrecetesi_masraf_detay"), with(cost));
    const char* const tables[] = {"uretimrecetesiana", "uretimrecetesi_girdi_detay",
                                  "uretimrecetesi_masraf_detay"};
    const auto stored = [&](const char* table) {
        auto row =
            zitra::testing::storedRow(db, s(table), std::string(table) == "uretimrecetesiana" ? key : rowKey);
        row.remove(s("SURUM"));
        return row;
    };
    std::vector<zitra::testing::StoredRow> before;
    for (const char* table : tables) before.push_back(stored(table));

    zitra::session::UGIsEmri_ request;
    request.OpenExisting = true;
    request.RECETE_KODU = key.value(s("RECETE_KODU")).toString();
    request.RECETE_ADI = key.value(s("RECETE_ADI")).toString();
    QWidget* window = run.context.forms().open(QString::fromLatin1(kRecipeEditorClass), request);
    ASSERT_NE(window, nullptr);
    zitra::testing::click(window, s("Kaydet"));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_GT(zitra::db::number(zitra::testing::testDatabase()
                                    .rows(s("SELECT SURUM FROM uretimrecetesiana WHERE RECETE_KODU = 'R-7'"))
                                    .front(),
                                "SURUM"),
              3);
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        SCOPED_TRACE(tables[i]);
        zitra::testing::expectSameRow(before[i], stored(tables[i]));
    }
    delete window;
}

// A stored order opened in its window and saved without a change: its header (its state, the moments of its
// creation and start, the multiplier), an input and a cost-item row keep every column.
TEST(ProductionDocuments, aStoredOrderSavedUnchangedFromItsWindowLeavesItsRowsAsTheyWere) {
    zitra::production::test::clearRecipesAndOrders();
    zitra::testing::TestContext run;
    run.logInAdministrator();
    registerRecipeWindows(run.context.forms());
    auto& db = zitra::testing::testDatabase();
    const QString company = QString::fromLatin1(zitra::testing::kCompany);
    const QVariantMap key{
        {s("SIRKOD"), company}, {s("DONEM"), 1.0}, {s("DONEMKODU"), 1.0}, {s("PARTINO"), 12.0}};
    zitra::testing::insertRow(db, s("isemri_uretimrecetesiana"),
                              {{s("SIRKOD"), company},
                               {s("DONEM"), 1.0},
                               {s("DONEMKODU"), 1.0},
                               {s("PARTINO"), 12.0},
                               {s("RECETE_KODU"), s("R-7")},
                               {s("RECETE_ADI"), s("MANDALİNA KOLİ")},
                               {s("MALZEME_KODU"), s("M7")},
                               {s("MALZEME_ADI"), s("MANDALİNA 2 KG")},
                               {s("BARKODU"), 869123.0},
                               {s("BOLUM"), 2.0},
                               {s("ISYERI"), 3.0},
                               {s("MUHASEBEKODU"), s("151.01")},
                               {s("SRIKET_ADI"), s("TEST A.Ş.")},
                               {s("BIRIM"), s("KG")},
                               {s("MIKTAR"), 20.0},
                               {s("SATISFIYATI"), 7.25},
                               {s("ALISFIYATI"), 3.5},
                               {s("URUNRESIMI"), QByteArray("\xff\xd8\x00jpeg", 7)},
                               {s("SURE"), 45},
                               {s("ACIKLAMA"), s("ACİL")},
                               {s("RECETETURU"), s("NORMAL")},
                               {s("TOPLAM_MASRAF"), 4.0},
                               {s("TOPLAM_HAMMADE"), 28.0},
                               {s("BIRIM_MALIYET"), 3.2},
                               {s("TOPLAM"), 32.0},
                               {s("KDV"), 1.0},
                               {s("DOVIZ_TURU"), s("USD")},
                               {s("DOVIZ_KURU"), 32.5},
                               {s("GIRISMUHASEBE_KODU"), s("153.07")},
                               {s("DURUM"), s("Başlamadı")},
                               {s("CARPAN"), 10},
                               {s("CARPAN_TEMP"), 10},
                               {s("MIKTAR_TEMP"), 2.0},
                               {s("TESLIM_TARIHI"), QDate(2026, 12, 24)},
                               {s("BASLANGIC_TARIHI"), QDate(2026, 12, 18)},
                               {s("BASLANGIC_SAATI"), QTime(9, 15, 30)},
                               {s("SURUM"), 3.0}});
    QVariantMap input{{s("SIRKOD"), company},
                      {s("RECETE_KODU"), s("R-7")},
                      {s("RECETE_ADI"), s("MANDALİNA KOLİ")},
                      {s("DONEM"), 1.0},
                      {s("DONEMKODU"), 1.0},
                      {s("PARTINO"), 12.0},
                      {s("SIRA"), 3.0},
                      {s("MALKODU"), s("M7")},
                      {s("MALZEME_TURU"), s("HAMMADDE")},
                      {s("MALZEME_KODU"), s("H7")},
                      {s("MALZEME_ADI"), s("KOLİ")},
                      {s("BIRIM"), s("ADET")},
                      {s("BURUTMIKTARI"), 13.75},
                      {s("FIREMIKTARI"), 1.25},
                      {s("MIKTAR"), 12.5},
                      {s("FIREORANI"), 10.0},
                      {s("BIRIM_FIYAT"), 1.5},
                      {s("TUTAR"), 18.75},
                      {s("DEPO_KODU"), 4.0},
                      {s("DEPO_ADI"), s("SOĞUK HAVA")},
                      {s("ROTA"), s("HAT 2")},
                      {s("CIKIS_MUHASEBE_KODU"), s("710.01")}};
    QVariantMap cost = input;
    for (const auto& [column, value] : {std::pair{"MALZEME_TURU", QVariant(s("MSR"))},
                                        {"MALZEME_KODU", s("7")},
                                        {"HESAPLAMA", s("Sabit")},
                                        {"MIKTAR", 10.0},
                                        {"TUTAR", 4.0}})
        cost.insert(s(column), value);
    for (const char* column : {"BURUTMIKTARI", "FIREMIKTARI", "FIREORANI"}) cost.remove(s(column));
    zitra::testing::insertRow(db, s("isemri_uretimrecetesi_girdi_detay"), input);
    zitra::testing::insertRow(db, s("isemri_uretimrecetesi_masraf_detay"), cost);
    QVariantMap rowKey = key;
    rowKey.insert(s("SIRA"), 3.0);
    const std::pair<const char*, QVariantMap> rows[] = {{"isemri_uretimrecetesiana", key},
                                                        {"isemri_uretimrecetesi_girdi_detay", rowKey},
                                                        {"isemri_uretimrecetesi_masraf_detay", rowKey}};
    const auto stored = [&db](const std::pair<const char*, QVariantMap>& row) {
        auto values = zitra::testing::storedRow(db, s(row.first), row.second);
        values.remove(s("SURUM"));
        return values;
    };
    std::vector<zitra::testing::StoredRow> before;
    for (const auto& row : rows) before.push_back(stored(row));

    zitra::session::UGIsEmri_ request;
    request.OpenExisting = true;
    request.PARTINO = s("12");
    QWidget* window = run.context.forms().open(QString::fromLatin1(kOrderEditorClass), request);
    ASSERT_NE(window, nullptr);
    zitra::testing::click(window, s("Kaydet"));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(u'|').toStdString();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].first);
        zitra::testing::expectSameRow(before[i], stored(rows[i]));
    }
    // Saved once more, the rows are not doubled.
    zitra::testing::click(window, s("Kaydet"));
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM isemri_uretimrecetesi_girdi_detay")).toInt(), 1);
    delete window;
}

}  // namespace
