// The cost item card saved unchanged over a stored item leaves its row byte for byte as it was, and so does
// the recipe window with its header and its rows. A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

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

// The columns a recipe's header and its orders' share, each away from its default; the picture and the
// accounts are no field of the windows.
QVariantMap documentHeader() {
    return {{s("SIRKOD"), QString::fromLatin1(zitra::testing::kCompany)},
            {s("RECETE_KODU"), s("R-7")},
            {s("RECETE_ADI"), s("MANDALİNA KOLİ")},
            {s("DONEM"), 1.0},
            {s("DONEMKODU"), 1.0},
            {s("MALZEME_KODU"), s("M7")},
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
            {s("SURUM"), 3.0}};
}

// An input row of line 4 under the header's key, every column away from its default (the route and the
// accounts are no column of the grid).
QVariantMap inputRow(const QVariantMap& header) {
    QVariantMap row{{s("SIRA"), 4.0},
                    {s("MALKODU"), s("M7")},
                    {s("BOLUM"), 2.0},
                    {s("ISYERI"), 3.0},
                    {s("MUHASEBEKODU"), s("150.02")},
                    {s("SIRKET_ADI"), s("TEST A.Ş.")},
                    {s("MALZEME_TURU"), s("HAMMADDE")},
                    {s("MALZEME_KODU"), s("H7")},
                    {s("MALZEME_ADI"), s("KOLİ")},
                    {s("KDV"), 18.0},
                    {s("BIRIM"), s("ADET")},
                    {s("BARKODU"), 8690.0},
                    {s("BURUTMIKTARI"), 1.375},
                    {s("FIREMIKTARI"), 0.125},
                    {s("MIKTAR"), 1.25},
                    {s("FIREORANI"), 10.0},
                    {s("BIRIM_FIYAT"), 1.5},
                    {s("TUTAR"), 1.875},
                    {s("FIRETUTARI"), 0.1875},
                    {s("BIRIM_MIKTAR"), 1.0},
                    {s("HMIKTAR"), 2.5},
                    {s("HTUTAR"), 3.75},
                    {s("DEPO_KODU"), 4.0},
                    {s("DEPO_ADI"), s("SOĞUK HAVA")},
                    {s("BIRIM_FIYAT_TEMP"), 1.4},
                    {s("ORAN"), 2.5},
                    {s("MALIYET_ORANI"), 60.0},
                    {s("MALIYET_TURU"), s("DİREKT")},
                    {s("MIKTAR_HESAPLMA"), s("ORANLI")},
                    {s("YANSITMA_MUHSASEBE_KODU"), s("730.01")},
                    {s("CIKIS_MUHASEBE_KODU"), s("710.01")},
                    {s("ROTA"), s("HAT 2")},
                    {s("CIKIS_ROTASI"), s("PAKETLEME")},
                    {s("HESAPLAMA"), s("Fiyat")}};
    for (const char* column : {"SIRKOD", "RECETE_KODU", "RECETE_ADI", "DONEM", "DONEMKODU", "PARTINO"})
        if (header.contains(s(column)))
            row.insert(s(column), header.value(s(column)));
    return row;
}

// A cost-item row beside it: the columns a cost table has, the kind and the calculation of a cost item.
QVariantMap costRow(const QVariantMap& header) {
    QVariantMap row = inputRow(header);
    for (const char* column : {"BARKODU", "BURUTMIKTARI", "FIREMIKTARI", "FIREORANI", "FIRETUTARI", "HMIKTAR",
                               "HTUTAR", "BIRIM_FIYAT_TEMP"})
        row.remove(s(column));
    row.insert(s("MALZEME_TURU"), s("MSR"));
    row.insert(s("MALZEME_KODU"), s("7"));
    row.insert(s("HESAPLAMA"), s("Sabit"));
    return row;
}

// The rows stored, the document opened in its window as the request says and saved with "Kaydet": no message
// comes up and each row keeps every column but its change counter, which the save raises.
void expectSavedUnchanged(zitra::testing::TestContext& run, const char* windowClass,
                          const zitra::session::UGIsEmri_& request,
                          const std::vector<std::pair<QString, QVariantMap>>& rows, const QStringList& key) {
    auto& db = zitra::testing::testDatabase();
    for (const auto& [table, row] : rows) zitra::testing::insertRow(db, table, row);
    const auto stored = [&db, &key](const std::pair<QString, QVariantMap>& row) {
        QVariantMap found;
        for (const QString& column : key + QStringList{s("SIRA")})
            if (row.second.contains(column))
                found.insert(column, row.second.value(column));
        auto values = zitra::testing::storedRow(db, row.first, found);
        values.remove(s("SURUM"));
        return values;
    };
    std::vector<zitra::testing::StoredRow> before;
    for (const auto& row : rows) before.push_back(stored(row));
    const QString counter = s("SELECT SURUM FROM %1 WHERE SIRKOD = ?").arg(rows.front().first);
    const QVariant company = rows.front().second.value(s("SIRKOD"));

    const auto open = [&run, windowClass, &request] {
        return QPointer<QWidget>(run.context.forms().open(QString::fromLatin1(windowClass), request));
    };
    QPointer<QWidget> window = open();
    ASSERT_NE(window, nullptr);
    zitra::testing::click(window, s("Kaydet"));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_GT(db.scalar(counter, {company}).toDouble(), 3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].first.toStdString());
        zitra::testing::expectSameRow(before[i], stored(rows[i]));
    }
    // Saved once more (opened again where the save closed its window), no row is doubled.
    if (!window || !window->isVisible()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = open();
        ASSERT_NE(window, nullptr);
    }
    zitra::testing::click(window, s("Kaydet"));
    for (const auto& [table, row] : rows)
        EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1) << table.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete window.data();
}

struct ProductionDocuments : ::testing::Test {
    void SetUp() override {
        zitra::production::test::clearRecipesAndOrders();
        run.logInAdministrator();
        registerRecipeWindows(run.context.forms());
    }
    zitra::testing::TestContext run;
};

// A stored recipe opened in its window and saved without a change: its header, an input and a cost-item row
// keep every column, those the window does not show (the picture, the route, the accounts) included.
TEST_F(ProductionDocuments, aStoredRecipeSavedUnchangedFromItsWindowLeavesItsRowsAsTheyWere) {
    const QVariantMap header = documentHeader();
    zitra::session::UGIsEmri_ request;
    request.OpenExisting = true;
    request.RECETE_KODU = header.value(s("RECETE_KODU")).toString();
    request.RECETE_ADI = header.value(s("RECETE_ADI")).toString();
    expectSavedUnchanged(run, kRecipeEditorClass, request,
                         {{s("uretimrecetesiana"), header},
                          {s("uretimrecetesi_girdi_detay"), inputRow(header)},
                          {s("uretimrecetesi_masraf_detay"), costRow(header)}},
                         zitra::text::words("SIRKOD RECETE_KODU RECETE_ADI DONEM DONEMKODU"));
}

// A stored order opened in its window and saved without a change: its header (its state, the moments of its
// creation and start, the multiplier), an input and a cost-item row keep every column.
TEST_F(ProductionDocuments, aStoredOrderSavedUnchangedFromItsWindowLeavesItsRowsAsTheyWere) {
    QVariantMap header = documentHeader();
    for (const auto& [column, value] : {std::pair{"PARTINO", QVariant(12.0)},
                                        {"RECETETURU", s("NORMAL")},
                                        {"DURUM", s("Başlamadı")},
                                        {"CARPAN", 10},
                                        {"CARPAN_TEMP", 10},
                                        {"MIKTAR_TEMP", 2.0},
                                        {"TESLIM_TARIHI", QDate(2026, 12, 24)},
                                        {"BASLANGIC_TARIHI", QDate(2026, 12, 18)},
                                        {"BASLANGIC_SAATI", QTime(9, 15, 30)}})
        header.insert(s(column), value);
    zitra::session::UGIsEmri_ request;
    request.OpenExisting = true;
    request.PARTINO = s("12");
    expectSavedUnchanged(run, kOrderEditorClass, request,
                         {{s("isemri_uretimrecetesiana"), header},
                          {s("isemri_uretimrecetesi_girdi_detay"), inputRow(header)},
                          {s("isemri_uretimrecetesi_masraf_detay"), costRow(header)}},
                         zitra::text::words("SIRKOD DONEM DONEMKODU PARTINO"));
}

}  // namespace
