#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QTableView>

#include "db/held_rows.h"
#include "stock/bulk_price_row.h"
#include "stock/changed_prices_window.h"
#include "stock/price_document.h"
#include "stock/stock_price_forms.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::widget;

class ChangedPricesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        run->clock.setToday(QDate(2024, 3, 10));
        registerStockPriceForms(run->context.forms());
        // The card editor, as far as these lists need it: which card was asked for, how.
        zitra::testing::registerFormTakingAnyRequest(run->context.forms(), "Tstokf",
                                                     [this](session::FormContext&, const std::any& request) {
                                                         opened << std::any_cast<QVariantMap>(request);
                                                         cards.emplace_back(new QWidget);
                                                         return cards.back().get();
                                                     });
    }
    void TearDown() override { delete window; }
    db::Database& db() { return zitra::testing::testDatabase(); }
    void addCard(const char* code, const QDate& changed) {
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, KDVD, KDV, SFIYAT1TEMP, FDTARIH, USER) "
            "VALUES (?, ?, 'ELMA', 'Dahil', 18, 5, ?, 'AYŞE')",
            {company(), code, changed});
    }
    QStringList listedCodes() {
        return zitra::testing::shownColumn(widget<QTableView>(window, "DBGrid1"), 0);
    }
    void trigger(const char* action) { widget<QAction>(window, action)->trigger(); }

    std::unique_ptr<zitra::testing::TestContext> run;
    QList<QVariantMap> opened;
    std::vector<std::unique_ptr<QWidget>> cards;
    QPointer<QWidget> window;
};

TEST_F(ChangedPricesTest, listsTheCardsChangedBetweenTheDatesBothInclusive) {
    addCard("A1", QDate(2024, 3, 1));
    addCard("B1", QDate(2024, 3, 10));
    addCard("C1", QDate(2024, 2, 29));
    addCard("D1", QDate(2024, 3, 11));
    window = run->context.forms().open(kChangedPricesClass);
    EXPECT_EQ(window->windowTitle(), "Stok Kartları");
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, "tarih1")->date(), QDate(2024, 3, 10));
    widget<zitra::ui::DateBox>(window, "tarih1")->setDate(QDate(2024, 3, 1));
    zitra::testing::click(window, "Listele");
    EXPECT_EQ(listedCodes(), (QStringList{"A1", "B1"}));
}

TEST_F(ChangedPricesTest, aPriceTypedInTheBulkGridShowsTheCardInTheList) {
    addCard("A1", QDate(2020, 1, 1));
    const double sira = db().scalar("SELECT SIRA FROM stok WHERE KODU = 'A1'").toDouble();
    ASSERT_FALSE(
        writeBulkPriceRow(db(), company(), sira, {{"SFIYAT1TEMP", 12.5}}, "AYŞE", QDate(2024, 3, 10)));
    window = run->context.forms().open(kChangedPricesClass);
    zitra::testing::click(window, "Listele");
    EXPECT_EQ(listedCodes(), QStringList{"A1"});
}

TEST_F(ChangedPricesTest, aPriceDocumentAppliedShowsTheCardInTheList) {
    addCard("A1", QDate(2020, 1, 1));
    addCard("B1", QDate(2020, 1, 1));
    const double sira = db().scalar("SELECT SIRA FROM stok WHERE KODU = 'A1'").toDouble();
    PriceDocument document{
        reservePriceDocument(db(), company(), QDate(2024, 3, 10), db::HeldRows::of(db()).newOwner()),
        {{{"SIRA", 1},
          {"MALKODU", "A1"},
          {"MALADI", "ELMA"},
          {"STOKIDNO", sira},
          {"ESFIYAT1TEMP", 5.0},
          {"YSFIYAT1TEMP", 6.0},
          {"YSFIYAT1", 5.08}}}};
    ASSERT_EQ(applyPriceDocument(db(), company(), "Test", document, QDate(2024, 3, 10),
                                 {QStringLiteral("AYŞE"), QDate(2024, 3, 10)}),
              1);
    window = run->context.forms().open(kChangedPricesClass);
    zitra::testing::click(window, "Listele");
    EXPECT_EQ(listedCodes(), QStringList{"A1"});
}

TEST_F(ChangedPricesTest, changingACardNeedsARoleThatMayChangeAndViewingDoesNot) {
    addCard("A1", QDate(2024, 3, 10));
    window = run->context.forms().open(kChangedPricesClass);
    zitra::testing::click(window, "Listele");
    run->context.sirketBilgileri().YETKI = "N";
    trigger("Degistir");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Değiştirme Yetkiniz Yok"});
    EXPECT_TRUE(opened.isEmpty());
    trigger("Incele");
    run->context.sirketBilgileri().YETKI = "S";
    trigger("Degistir");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0]["mode"].toString(), "view");
    EXPECT_EQ(opened[1]["mode"].toString(), "change");
    EXPECT_EQ(opened[1]["KODU"].toString(), "A1");
}

TEST_F(ChangedPricesTest, aPushWithoutTheRegisterSaysNothingWasSent) {
    addCard("A1", QDate(2024, 3, 10));
    run->serverSettings.KASASTOK = "HAYIR";
    window = run->context.forms().open(kChangedPricesClass);
    zitra::testing::click(window, "Listele");
    zitra::testing::click(window, "KasalaraGonder");
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"STOKLAR AKTARILDI\nGüncellenen kasa kaydı: 0\nKasada olmayan kod: 0"});
    // The price-document list is there, so the list offers it.
    EXPECT_TRUE(widget<QAction>(window, "TopluFiyat")->isEnabled());
}

}  // namespace
}  // namespace zitra::stock::test
