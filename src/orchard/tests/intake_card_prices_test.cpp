// The purchase prices an orchard intake slip leaves on its cards, set for every card of the slip in a
// constant number of statements.
#include <gtest/gtest.h>

#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "orchard/intake_slip.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::orchard::OrchardIntakeEditor;
using zitra::testing::testDatabase;

namespace {

double pricedCardValue(const QString& code, const char* column) {
    return testDatabase()
        .scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?")
                    .arg(QString::fromLatin1(column)),
                {company(), code})
        .toDouble();
}

struct CardPricesFixture {
    zitra::testing::ScriptedPrompter prompter;

    explicit CardPricesFixture(int cards) {
        clearDocuments();
        zitra::testing::clearTables({"log", "silinenurunler", "cop", "sozlesmebahce", "ambar"});
        insertAccount(100, "ÜRETİCİ A", {{"DOVIZCINSI", "TL"}});
        for (int i = 1; i <= cards; ++i)
            insertCard(QStringLiteral("P%1").arg(i), QStringLiteral("PORTAKAL %1").arg(i),
                       {{"BIRIM", "KG"}, {"KDV", 8.0}, {"ALISFIYAT", 2.0}, {"SFIYAT1TEMP", 3.24}});
    }

    std::unique_ptr<OrchardIntakeEditor> newSlip() {
        auto slip = std::make_unique<OrchardIntakeEditor>(testDatabase(), login(), prompter);
        slip->slipNew();
        slip->header().set("FIRKOD", 100.0);
        slip->accountEnter(100);
        slip->header().set("SOZLESMENO", 0.0);
        return slip;
    }

    // A line of the card weighed in at a price without VAT.
    void typeLine(OrchardIntakeEditor& slip, const QString& code, double weighed, double price) {
        const int row = slip.appendLine();
        slip.lines()[std::size_t(row)].set("MALKODU", code);
        slip.lineLookupCode(row);
        slip.lines()[std::size_t(row)].set("BMIKTAR", weighed);
        slip.lineLookupCell(row, QStringLiteral("BMIKTAR"));
        slip.lines()[std::size_t(row)].set("FIYATI", price);
        slip.lineLookupCell(row, QStringLiteral("FIYATI"));
    }

    CommandResult save(OrchardIntakeEditor& slip) {
        return slipSave(slip, {prompter,
                               QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                               [](const QString&) { return false; },
                               {}});
    }
};

}  // namespace

// Two weighings of one card: the later one's price is the card's purchase price; the margin over the sale
// price (3.24) comes from the later one priced under it, as when the lines set the card one after another.
TEST(IntakeCardPrices, linesOfOneCardSetItInTheirOrder) {
    CardPricesFixture f(3);
    auto slip = f.newSlip();
    f.typeLine(*slip, "P1", 1000, 1.5);  // 1.62 with VAT: under the sale price
    f.typeLine(*slip, "P1", 500, 4.0);   // 4.32: over it, no margin of its own
    f.typeLine(*slip, "P2", 700, 2.5);   // 2.70
    f.typeLine(*slip, "P2", 300, 2.0);   // 2.16
    ASSERT_TRUE(f.save(*slip).done());
    EXPECT_NEAR(pricedCardValue("P1", "ALISFIYAT"), 4.32, 1e-9);
    EXPECT_NEAR(pricedCardValue("P1", "USDALIS"), 4.0, 1e-9);
    EXPECT_NEAR(pricedCardValue("P1", "REZERV"), 3.24 / 1.62 * 100 - 100, 1e-9);
    EXPECT_NEAR(pricedCardValue("P2", "ALISFIYAT"), 2.16, 1e-9);
    EXPECT_NEAR(pricedCardValue("P2", "USDALIS"), 2.0, 1e-9);
    EXPECT_NEAR(pricedCardValue("P2", "REZERV"), 3.24 / 2.16 * 100 - 100, 1e-9);
    EXPECT_DOUBLE_EQ(pricedCardValue("P3", "ALISFIYAT"), 2) << "a card of no line keeps its price";

    // A line saved again sets nothing: only a first save prices the card.
    auto again = std::make_unique<OrchardIntakeEditor>(testDatabase(), login(), f.prompter);
    ASSERT_TRUE(again->openExisting(slip->header().num("FISNO"), 100));
    again->lines()[0].set("FIYATI", 1.0);
    again->lineLookupCell(0, QStringLiteral("FIYATI"));
    ASSERT_TRUE(f.save(*again).done());
    EXPECT_NEAR(pricedCardValue("P1", "ALISFIYAT"), 4.32, 1e-9);
}

TEST(IntakeCardPrices, aSlipOfFortyCardsSendsAsManyStatementsAsOneOfTwo) {
    CardPricesFixture f(40);
    const auto statementsOfSave = [&f](int lines) {
        auto slip = f.newSlip();
        for (int i = 1; i <= lines; ++i) f.typeLine(*slip, QStringLiteral("P%1").arg(i), 100 + i, 1.5);
        testDatabase().failStatementAt(0);
        EXPECT_TRUE(f.save(*slip).done());
        return testDatabase().statementCount();
    };
    statementsOfSave(2);  // fills what the data layer keeps per connection
    EXPECT_EQ(statementsOfSave(2), statementsOfSave(40));
}
