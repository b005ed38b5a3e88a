/*
 * Checks which code and barcode a new stock card is offered under each code type. proposeStockCode
 * works from the cards on file, so the tests alternate proposing and saving: a stored card moves
 * the next proposal on. makeContext sets the company's code type, and saveNew stores a minimal
 * card through saveStockCard. The last test covers the price arithmetic alone.
 */
#include <gtest/gtest.h>

#include "stock/stock_card_codes.h"
#include "stock/stock_card_prices.h"
#include "stock/stock_card_save.h"
#include "stock_test_support.h"
#include "text/ean_check_digit.h"

using namespace zitra::stock;
using zitra::stock::test::company;
using zitra::stock::test::makeContext;
using zitra::stock::test::stockValue;

namespace {

SaveResult saveNew(zitra::testing::TestContext& run, const QString& code, bool scaleItem = false) {
    StockCard item = newStockCard("TL");
    item.insert("ADI", "ELMA " + code);
    item.insert("SFIYAT1TEMP", 5.0);
    QList<OpeningLine> lines;
    return saveStockCard(run.context, item, lines, code, scaleItem);
}

CodeProposal propose(const QString& mode, bool scaleItem = false) {
    return proposeStockCode(zitra::testing::testDatabase(), company(), mode, scaleItem);
}

TEST(StockCodeProposal, followsTheCompanysCodeType) {
    for (const char* mode : {"KOD", "KOD-BARKOD"}) {
        auto run = makeContext(mode);
        EXPECT_EQ(stockCodeMode(zitra::testing::testDatabase(), company()), mode);
        EXPECT_EQ(propose(mode).code, "1") << mode;
        // Saving in KOD-BARKOD asks whether to make a barcode, so the answer has to be queued
        // before the save.
        if (QString::fromLatin1(mode) == QLatin1String("KOD-BARKOD"))
            run->prompter.expectQuestion("Ürün için Barkod oluşturulsunmu", zitra::session::Answer::No);
        ASSERT_TRUE(saveNew(*run, "1").saved) << mode;
        EXPECT_DOUBLE_EQ(stockValue("1", "OZELKODU"), 1);
        EXPECT_EQ(propose(mode).code, "2") << mode;
    }
    // An unknown code type such as başka is treated like SERBEST: nothing is proposed.
    for (const char* mode : {"SERBEST", "başka"}) {
        auto run = makeContext(mode);
        EXPECT_TRUE(propose(QString::fromUtf8(mode)).code.isEmpty());
        EXPECT_TRUE(propose(QString::fromUtf8(mode), true).code.isEmpty()) << "no scale proposal either";
    }
}

TEST(StockCodeProposal, barcodeModeCountsOnFromTheHighestBarcode) {
    auto run = makeContext("BARKOD");
    const CodeProposal first = propose("BARKOD");
    // The first twelve digits are 961234543123 and 7 is their EAN check digit. The next proposal
    // raises the twelve digits by one to 961234543124 and works out the check digit anew, giving
    // 9612345431244.
    EXPECT_EQ(first.code, "9612345431237");
    ASSERT_TRUE(saveNew(*run, first.code).saved);
    EXPECT_DOUBLE_EQ(stockValue(first.code, "BARKODU"), 9612345431237.0);
    EXPECT_EQ(propose("BARKOD").code, zitra::text::AppendEanCheckDigit("961234543124"));
}

TEST(StockCodeProposal, scaleItemsNumberFromTenThousandAndOne) {
    auto run = makeContext("KOD");
    const CodeProposal first = propose("KOD", true);
    EXPECT_EQ(first.code, "10001");
    // The PLU is the last four digits of the code: 10001 gives 0001.
    EXPECT_EQ(first.pluNo, "0001");
    EXPECT_EQ(first.department, "1");
    EXPECT_EQ(first.unit, "KG");
    ASSERT_TRUE(saveNew(*run, first.code, true).saved);
    EXPECT_DOUBLE_EQ(stockValue("10001", "BOY"), 10001);
    // The scale numbering goes on from 10001 although BARKOD is asked for here, so scale items do
    // not follow the barcode count.
    const CodeProposal next = propose("BARKOD", true);
    EXPECT_EQ(next.code, "10002");
    EXPECT_EQ(next.pluNo, "0002");
}

TEST(StockCodeProposal, aCodeThatIsNoNumberStopsTheSaveInNumberedModes) {
    auto run = makeContext("KOD");
    const SaveResult result = saveNew(*run, "A12");
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(run->prompter.messageTexts().size(), 1);
    EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok").toInt(), 0);
}

TEST(StockBarcode, isGivenOnceAndRefusedWhenAnotherCardHasIt) {
    auto run = makeContext("KOD-BARKOD");
    run->prompter.expectQuestion("Ürün için Barkod oluşturulsunmu", zitra::session::Answer::Yes);
    ASSERT_TRUE(saveNew(*run, "1").saved);
    EXPECT_DOUBLE_EQ(stockValue("1", "BARKODU"), 9612345431237.0);

    QVariantMap shown{{"BARKODU", 123.0}};
    EXPECT_FALSE(generateBarcode(run->context, shown, "2", "KOD")) << "a card with a barcode keeps it";
    EXPECT_DOUBLE_EQ(shown.value("BARKODU").toDouble(), 123);

    // A longer barcode on file makes a candidate that another card already carries.
    auto& db = zitra::testing::testDatabase();
    const QString candidate = zitra::text::AppendEanCheckDigit("961234543125");
    // Its first twelve digits, 961234543124, lead to 961234543125 with check digit 1 as the next
    // barcode, and the card Y is given exactly that one.
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU) VALUES (?, 'X', 'UZUN', 96123454312400)",
            {company()});
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU) VALUES (?, 'Y', 'ARMUT', ?)",
            {company(), candidate.toDouble()});
    QVariantMap empty;
    EXPECT_FALSE(generateBarcode(run->context, empty, "2", "KOD"));
    EXPECT_EQ(run->prompter.messageTexts().last(),
              candidate + " Nolu Barkod ARMUT İsimli Ürün İçin Kullanılmuştır");
    EXPECT_TRUE(empty.value("BARKODU").isNull());

    // With Y gone the same candidate is free. KOD still refuses because the card has no code,
    // while SERBEST gives the barcode without one.
    db.exec("DELETE FROM stok WHERE KODU = 'Y'");
    QVariantMap noCode;
    EXPECT_FALSE(generateBarcode(run->context, noCode, "", "KOD")) << "only a card with a code gets one";
    QVariantMap freeCode;
    EXPECT_TRUE(generateBarcode(run->context, freeCode, "", "SERBEST"));
    EXPECT_DOUBLE_EQ(freeCode.value("BARKODU").toDouble(), candidate.toDouble());
}

TEST(StockCardPrices, derivePairsAndMargins) {
    EXPECT_DOUBLE_EQ(priceWithoutVat(118, 18, vatStatus("Dahil")), 100);
    EXPECT_DOUBLE_EQ(priceWithoutVat(118, 18, vatStatus("haric")), 118);
    EXPECT_DOUBLE_EQ(priceWithVat(100, 18, vatStatus("dahil")), 118);
    EXPECT_EQ(vatStatus("DAHIL"), VatStatus::Invalid);
    // The margin comes first: 20 percent on a purchase price of 50 gives 60. The way back takes
    // sale and purchase price, (75 - 50) / 50, or 50 percent.
    EXPECT_DOUBLE_EQ(saleFromMargin(20, 50), 60);
    EXPECT_DOUBLE_EQ(marginPercent(75, 50), 50);
}

}  // namespace
