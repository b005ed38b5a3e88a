// What a save's card moves leave on the stock cards: the running totals of the side moved by the deltas, and
// the balance, the averages and the stock value settled from the moved totals, in one statement per slice of
// cards. Every settled column is checked, against a card that holds totals on both sides.
#include <gtest/gtest.h>

#include "documents/family/purchase_prices.h"
#include "documents/family/stock_effect.h"
#include "documents_test_support.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// A card that has seen entries and exits, and one whose totals were never written.
void insertCards() {
    clearDocuments();
    insertCard("K1", "DOLU KART",
               {{"DEVREDEN", 10.0},
                {"GIRMIK", 20.0},
                {"CIKMIK", 5.0},
                {"GIRISLERINTUTARI", 200.0},
                {"CIKISLARINTUTARI", 75.0},
                {"GIRISLERINTUTARIDVZ", 20.0},
                {"CIKISLARINTUTARIDVZ", 7.5},
                {"ORTALISFIYATI", 10.0},
                {"ORTSATISFIYATI", 15.0},
                {"ORTALISFIYATIDVZ", 1.0},
                {"ORTSATISFIYATIDVZ", 1.5},
                {"MEVCUT", 25.0},
                {"STOKBAKIYESITUTARI", 250.0},
                {"STOKBAKIYESITUTARIDVZ", 25.0}});
    insertCard("K2", "BOŞ KART");
    testDatabase().exec(QStringLiteral(
        "UPDATE stok SET DEVREDEN = NULL, GIRMIK = NULL, CIKMIK = NULL, GIRISLERINTUTARI = NULL, "
        "CIKISLARINTUTARI = NULL, GIRISLERINTUTARIDVZ = NULL, CIKISLARINTUTARIDVZ = NULL, ORTALISFIYATI = "
        "NULL, "
        "ORTSATISFIYATI = NULL, ORTALISFIYATIDVZ = NULL, ORTSATISFIYATIDVZ = NULL, MEVCUT = NULL, "
        "STOKBAKIYESITUTARI = NULL, STOKBAKIYESITUTARIDVZ = NULL WHERE KODU = 'K2'"));
}

const char* const kSettled[] = {"GIRMIK",
                                "CIKMIK",
                                "GIRISLERINTUTARI",
                                "CIKISLARINTUTARI",
                                "GIRISLERINTUTARIDVZ",
                                "CIKISLARINTUTARIDVZ",
                                "MEVCUT",
                                "ORTALISFIYATI",
                                "ORTSATISFIYATI",
                                "ORTALISFIYATIDVZ",
                                "ORTSATISFIYATIDVZ",
                                "STOKBAKIYESITUTARI",
                                "STOKBAKIYESITUTARIDVZ"};

// The card's settled columns in the order of kSettled.
std::vector<double> cardColumns(const char* code) {
    const auto rows =
        testDatabase().rows(QStringLiteral("SELECT * FROM stok WHERE KODU = ?"), {QString::fromLatin1(code)});
    std::vector<double> values;
    for (const char* column : kSettled)
        values.push_back(rows.empty() ? -1 : rows.front().value(QString::fromLatin1(column)).toDouble());
    return values;
}

}  // namespace

TEST(CardMoves, theMovedSideAndEverySettledColumnFollowTheDeltas) {
    const struct {
        const char* name;
        StockSide side;
        const char* code;
        CardMove move;
        // GIRMIK, CIKMIK, GIRISLERINTUTARI, CIKISLARINTUTARI, their currency totals, MEVCUT, the four
        // averages, STOKBAKIYESITUTARI and its currency value.
        std::vector<double> expected;
    } cases[] = {
        {"an entry",
         StockSide::Entry,
         "K1",
         {10, 130, 13},
         {30, 5, 330, 75, 33, 7.5, 35, 11, 15, 1.1, 1.5, 385, 38.5}},
        {"an exit",
         StockSide::Exit,
         "K1",
         {5, 100, 10},
         {20, 10, 200, 175, 20, 17.5, 20, 10, 17.5, 1, 1.75, 200, 20}},
        // A balance of nothing keeps the stock value it had.
        {"an exit of the whole balance",
         StockSide::Exit,
         "K1",
         {25, 250, 25},
         {20, 30, 200, 325, 20, 32.5, 0, 10, 325.0 / 30, 1, 32.5 / 30, 250, 25}},
        // No quantity entered leaves no average to divide by.
        {"every entry taken back",
         StockSide::Entry,
         "K1",
         {-20, -200, -20},
         {0, 5, 0, 75, 0, 7.5, 5, 0, 15, 0, 1.5, 0, 0}},
        {"a card of empty totals",
         StockSide::Entry,
         "K2",
         {4, 10, 1},
         {4, 0, 10, 0, 1, 0, 4, 2.5, 0, 0.25, 0, 10, 1}},
        // The totals are kept at four places: deltas that add up to binary fractions leave none.
        {"fractions rounded",
         StockSide::Entry,
         "K2",
         {0.1 + 0.2, 0.00004, 0},
         {0.3, 0, 0, 0, 0, 0, 0.3, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        insertCards();
        const std::vector<double> untouched = cardColumns(c.code == QLatin1String("K1") ? "K2" : "K1");
        applyCardMoves(testDatabase(), QStringLiteral("stok"), company(), c.side,
                       std::map<QString, CardMove>{{QString::fromLatin1(c.code), c.move}});
        const std::vector<double> stored = cardColumns(c.code);
        ASSERT_EQ(stored.size(), c.expected.size());
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_DOUBLE_EQ(stored[i], c.expected[i]) << c.name << ": " << kSettled[i];
        EXPECT_EQ(cardColumns(c.code == QLatin1String("K1") ? "K2" : "K1"), untouched) << c.name;
    }
}

// Many cards move in one statement, each by its own delta.
TEST(CardMoves, aDocumentsCardsMoveInOneStatement) {
    insertCards();
    auto& db = testDatabase();
    db.failStatementAt(0);
    applyCardMoves(db, QStringLiteral("stok"), company(), StockSide::Entry,
                   {{QStringLiteral("K1"), {10, 130, 13}}, {QStringLiteral("K2"), {4, 10, 1}}});
    EXPECT_EQ(db.statementCount(), 1);
    EXPECT_DOUBLE_EQ(cardColumns("K1")[6], 35);
    EXPECT_DOUBLE_EQ(cardColumns("K1")[11], 385);
    EXPECT_DOUBLE_EQ(cardColumns("K2")[6], 4);
    EXPECT_DOUBLE_EQ(cardColumns("K2")[7], 2.5);
}

// A long document's cards, moved all at once, stand exactly as the same cards moved a few at a time do, on
// either side, cards with totals and cards without, fractions, takings back and a card the moves name that
// does not exist.
TEST(CardMoves, manyCardsMovedAtOnceStandAsFewMovedAtATime) {
    clearDocuments();
    auto& db = testDatabase();
    const int count = 400;
    const QVariantMap totals{
        {"DEVREDEN", 10.0},          {"GIRMIK", 20.0},           {"CIKMIK", 5.0},
        {"GIRISLERINTUTARI", 200.0}, {"CIKISLARINTUTARI", 75.0}, {"ORTALISFIYATI", 10.0},
        {"ORTSATISFIYATI", 15.0},    {"MEVCUT", 25.0},           {"STOKBAKIYESITUTARI", 250.0}};
    const auto code = [](const char* prefix, int i) {
        return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0'));
    };
    for (const char* prefix : {"A", "B"})
        for (int i = 0; i < count; ++i)
            insertCard(code(prefix, i), QStringLiteral("KART"), i % 3 ? totals : QVariantMap());
    for (const StockSide side : {StockSide::Entry, StockSide::Exit}) {
        std::map<QString, CardMove> all, few;
        for (int i = 0; i < count; ++i) {
            const CardMove move{i % 5 == 0 ? -(i * 0.1) : 0.1 + 0.2 * i, i * 1.005, i % 7 ? i / 3.0 : 0};
            all[code("A", i)] = move;
            few[code("B", i)] = move;
        }
        all[QStringLiteral("YOK")] = {1, 1, 1};
        applyCardMoves(db, QStringLiteral("stok"), company(), side, all);
        for (auto it = few.begin(); it != few.end();) {
            std::map<QString, CardMove> part;
            for (int n = 0; n < 10 && it != few.end(); ++n, ++it) part.insert(*it);
            applyCardMoves(db, QStringLiteral("stok"), company(), side, part);
        }
    }
    QStringList compared;
    for (const char* column : kSettled)
        compared << QStringLiteral("a.%1 <=> b.%1").arg(QLatin1String(column));
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok a JOIN stok b ON b.SIRKOD = a.SIRKOD AND "
                                 "b.KODU = CONCAT('B', SUBSTRING(a.KODU, 2)) WHERE a.KODU LIKE 'A%' AND ") +
                  compared.join(u" AND "))
            .toInt(),
        count);
    EXPECT_DOUBLE_EQ(cardColumns("A0001")[6], 25 + 0.3 - 0.3);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE KODU = 'YOK'")).toInt(), 0);
}

// A long purchase's first prices, set all at once, stand on their cards exactly as the same prices set a few
// cards at a time do: one line a card, or two whose later one gives the prices and the margin.
TEST(CardMoves, manyCardsPricedAtOnceStandAsFewPricedAtATime) {
    clearDocuments();
    auto& db = testDatabase();
    const int count = 300;
    const auto code = [](const char* prefix, int i) {
        return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0'));
    };
    for (const char* prefix : {"A", "B"})
        for (int i = 0; i < count; ++i)
            insertCard(code(prefix, i), QStringLiteral("KART"),
                       {{"KDV", double(i % 3 * 9)}, {"SFIYAT1TEMP", double(i % 4 * 7)}, {"REZERV", 3.0}});
    const auto layout = std::make_shared<const RowLayout>(
        QStringList{"MALKODU", "TIP", "MIKTAR", "TOPLAMSATIRTUTARI", "KDVSIZISKDUSTUTAR"});
    const auto linesOf = [&](const char* prefix, int first, int last) {
        std::vector<DocRow> lines;
        for (int i = first; i < last; ++i)
            for (int n = 0; n < (i % 6 == 0 ? 2 : 1); ++n) {
                DocRow line(layout);
                line.set("MALKODU", code(prefix, i));
                line.set("TIP", QStringLiteral("Malzeme"));
                line.set("MIKTAR", double(1 + i % 4 + n));
                line.set("TOPLAMSATIRTUTARI", 10.0 + i * 0.37 + n * 5);
                line.set("KDVSIZISKDUSTUTAR", 9.0 + i * 0.31 + n * 4);
                lines.push_back(line);
            }
        return lines;
    };
    for (const bool vatIncluded : {true, false}) {
        const std::vector<DocRow> all = linesOf("A", 0, count);
        setFirstSavePurchasePrices(db, QStringLiteral("stok"), company(), all,
                                   std::vector<bool>(all.size(), true), vatIncluded);
        for (int first = 0; first < count; first += 10) {
            const std::vector<DocRow> few = linesOf("B", first, first + 10);
            setFirstSavePurchasePrices(db, QStringLiteral("stok"), company(), few,
                                       std::vector<bool>(few.size(), true), vatIncluded);
        }
    }
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok a JOIN stok b ON b.SIRKOD = a.SIRKOD AND "
                                 "b.KODU = CONCAT('B', SUBSTRING(a.KODU, 2)) WHERE a.KODU LIKE 'A%' AND "
                                 "a.ALISFIYAT <=> b.ALISFIYAT AND a.USDALIS <=> b.USDALIS AND "
                                 "a.REZERV <=> b.REZERV AND a.ALISFIYAT > 0"))
            .toInt(),
        count);
}

namespace {

// Card n of a prefix: totals on both sides on most, a VAT rate, a first sale price and a margin.
void insertPricedCards(const char* prefix, int count) {
    for (int i = 0; i < count; ++i) {
        QVariantMap values{{"KDV", double(i % 3 * 9)}, {"SFIYAT1TEMP", double(i % 4 * 7)}, {"REZERV", 3.0}};
        if (i % 3)
            values.insert({{"DEVREDEN", 10.0},
                           {"GIRMIK", 20.0},
                           {"CIKMIK", 5.0},
                           {"GIRISLERINTUTARI", 200.0},
                           {"CIKISLARINTUTARI", 75.0},
                           {"ORTALISFIYATI", 10.0},
                           {"ORTSATISFIYATI", 15.0},
                           {"MEVCUT", 25.0},
                           {"STOKBAKIYESITUTARI", 250.0}});
        insertCard(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0')),
                   QStringLiteral("KART"), values);
    }
}

// How many of the A cards stand column for column as their B twins.
int twinsAlike() {
    QStringList compared{"a.ALISFIYAT <=> b.ALISFIYAT", "a.USDALIS <=> b.USDALIS", "a.REZERV <=> b.REZERV",
                         "a.SURUM <=> b.SURUM"};
    for (const char* column : kSettled)
        compared << QStringLiteral("a.%1 <=> b.%1").arg(QLatin1String(column));
    return testDatabase()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM stok a JOIN stok b ON b.SIRKOD = a.SIRKOD AND "
                               "b.KODU = CONCAT('B', SUBSTRING(a.KODU, 2)) WHERE a.KODU LIKE 'A%' AND ") +
                compared.join(u" AND "))
        .toInt();
}

}  // namespace

// A purchase's cards take their moves and their first purchase prices in one update; they stand exactly as
// the same cards moved and then priced do, bound or as a JSON table: cards of one line, of two, moved and not
// priced, priced and not moved, a line that prices nothing, with or without VAT in the price, on either side.
TEST(CardMoves, cardsMovedAndPricedTogetherStandAsMovedThenPriced) {
    auto& db = testDatabase();
    const auto layout = std::make_shared<const RowLayout>(
        QStringList{"MALKODU", "TIP", "MIKTAR", "TOPLAMSATIRTUTARI", "KDVSIZISKDUSTUTAR"});
    for (const int count : {12, 150}) {
        for (const bool vatIncluded : {true, false}) {
            for (const StockSide side : {StockSide::Entry, StockSide::Exit}) {
                SCOPED_TRACE(QStringLiteral("%1 cards, VAT %2, side %3")
                                 .arg(count)
                                 .arg(vatIncluded)
                                 .arg(int(side))
                                 .toStdString());
                clearDocuments();
                insertPricedCards("A", count);
                insertPricedCards("B", count);
                const auto code = [](const char* prefix, int i) {
                    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0'));
                };
                for (const char* prefix : {"A", "B"}) {
                    std::vector<DocRow> lines;
                    std::map<QString, CardMove> moves;
                    for (int i = 0; i < count; ++i) {
                        if (i % 7 != 3)
                            moves[code(prefix, i)] = {0.1 + 0.2 * i, i * 1.005, i % 2 ? i / 3.0 : 0};
                        if (i % 5 == 1)
                            continue;
                        for (int n = 0; n < (i % 6 == 0 ? 2 : 1); ++n) {
                            DocRow line(layout);
                            line.set("MALKODU", code(prefix, i));
                            line.set("TIP", QStringLiteral("Malzeme"));
                            line.set("MIKTAR", double(1 + i % 4 + n));
                            line.set("TOPLAMSATIRTUTARI", i % 11 == 4 ? 0.0 : 10.0 + i * 0.37 + n * 5);
                            line.set("KDVSIZISKDUSTUTAR", 9.0 + i * 0.31 + n * 4);
                            lines.push_back(line);
                        }
                    }
                    const std::vector<bool> newToCard(lines.size(), true);
                    if (prefix == QLatin1String("A")) {
                        const PurchasePrices prices = firstSavePurchasePrices(lines, newToCard, vatIncluded);
                        applyCardMoves(db, QStringLiteral("stok"), company(), side, moves, &prices);
                    } else {
                        applyCardMoves(db, QStringLiteral("stok"), company(), side, moves);
                        setFirstSavePurchasePrices(db, QStringLiteral("stok"), company(), lines, newToCard,
                                                   vatIncluded);
                    }
                }
                EXPECT_EQ(twinsAlike(), count);
                // Some cards were priced, some were not.
                EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE SURUM > 0 AND KODU "
                                                   "LIKE 'A%'"))
                              .toInt(),
                          count / 2);
                EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE COALESCE(SURUM, 0) = 0 "
                                                   "AND KODU LIKE 'A%'"))
                              .toInt(),
                          0);
            }
        }
    }
}

// The cards a purchase moves and prices are moved and priced by one statement.
TEST(CardMoves, cardsOfOneLineEachAreMovedAndPricedByOneStatement) {
    insertCards();
    auto& db = testDatabase();
    const auto layout = std::make_shared<const RowLayout>(
        QStringList{"MALKODU", "TIP", "MIKTAR", "TOPLAMSATIRTUTARI", "KDVSIZISKDUSTUTAR"});
    std::vector<DocRow> lines;
    for (const char* code : {"K1", "K2"}) {
        DocRow line(layout);
        line.set("MALKODU", QString::fromLatin1(code));
        line.set("TIP", QStringLiteral("Malzeme"));
        line.set("MIKTAR", 4.0);
        line.set("TOPLAMSATIRTUTARI", 11.8);
        line.set("KDVSIZISKDUSTUTAR", 10.0);
        lines.push_back(line);
    }
    const PurchasePrices prices = firstSavePurchasePrices(lines, {true, true}, false);
    db.failStatementAt(0);
    applyCardMoves(db, QStringLiteral("stok"), company(), StockSide::Entry,
                   {{QStringLiteral("K1"), {10, 130, 13}}, {QStringLiteral("K2"), {4, 10, 1}}}, &prices);
    EXPECT_EQ(db.statementCount(), 1);
    EXPECT_DOUBLE_EQ(cardColumns("K1")[6], 35);
    EXPECT_DOUBLE_EQ(cardColumns("K2")[7], 2.5);
    for (const char* code : {"K1", "K2"}) {
        const auto card = db.rows(QStringLiteral("SELECT ALISFIYAT, USDALIS FROM stok WHERE KODU = ?"),
                                  {QString::fromLatin1(code)});
        ASSERT_EQ(card.size(), 1u);
        EXPECT_DOUBLE_EQ(card[0].value("ALISFIYAT").toDouble(), 11.8 / 4) << code;
        EXPECT_DOUBLE_EQ(card[0].value("USDALIS").toDouble(), 2.5) << code;
    }
}

// A card on several lines of a purchase takes its margin from the last line priced under the card's first
// sale price, whatever the prices before it, as the update reads the sale price under its lock: moved and
// priced in one update among few cards (bound) or many (a JSON table), or priced alone.
TEST(CardMoves, aCardOfSeveralLinesTakesItsMarginFromTheLastLinePricedUnderItsSalePrice) {
    const struct {
        const char* name;
        QVariant sale;
        std::vector<std::pair<double, double>> lines;  // quantity, total with VAT
        QVariant margin;                               // REZERV after the save (3 before)
    } cases[] = {
        {"under, between, over", 10.0, {{1, 12}, {1, 8}, {1, 11}}, 10.0 / 8 * 100 - 100},
        {"falling", 10.0, {{1, 8}, {1, 5}}, 100.0},
        {"rising", 10.0, {{1, 5}, {1, 8}}, 10.0 / 8 * 100 - 100},
        {"rising past the sale price", 6.0, {{1, 5}, {1, 8}}, 20.0},
        {"the last one at the sale price", 8.0, {{1, 5}, {1, 8}}, 60.0},
        {"none under it", 4.0, {{1, 5}, {1, 8}}, 3.0},
        {"a repeated price", 10.0, {{1, 8}, {1, 8}, {1, 9}, {1, 7}, {1, 12}}, 10.0 / 7 * 100 - 100},
        {"several quantities", 9.0, {{2, 10}, {4, 30}, {3, 27}}, 20.0},
        // A line taken back prices the card below nothing; no sale price leaves no margin to write.
        {"no sale price", QVariant(), {{1, 5}, {-1, 4}}, QVariant()},
    };
    auto& db = testDatabase();
    const auto layout = std::make_shared<const RowLayout>(
        QStringList{"MALKODU", "TIP", "MIKTAR", "TOPLAMSATIRTUTARI", "KDVSIZISKDUSTUTAR"});
    const struct {
        const char* name;
        int filler;  // other cards moved with them
        bool moved;
    } modes[] = {{"moved among few", 0, true}, {"moved among many", 150, true}, {"priced alone", 0, false}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        clearDocuments();
        std::vector<DocRow> lines;
        std::map<QString, CardMove> moves;
        for (std::size_t c = 0; c < std::size(cases); ++c) {
            const QString code = QStringLiteral("C%1").arg(c);
            insertCard(code, QStringLiteral("KART"), {{"SFIYAT1TEMP", cases[c].sale}, {"REZERV", 3.0}});
            moves[code] = {1, 1, 0};
            for (const auto& [quantity, total] : cases[c].lines) {
                DocRow line(layout);
                line.set("MALKODU", code);
                line.set("TIP", QStringLiteral("Malzeme"));
                line.set("MIKTAR", quantity);
                line.set("TOPLAMSATIRTUTARI", total);
                line.set("KDVSIZISKDUSTUTAR", total);
                lines.push_back(line);
            }
        }
        for (int i = 0; i < mode.filler; ++i) {
            const QString code = QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0'));
            insertCard(code, QStringLiteral("KART"));
            moves[code] = {1, 1, 0};
        }
        const std::vector<bool> newToCard(lines.size(), true);
        if (mode.moved) {
            const PurchasePrices prices = firstSavePurchasePrices(lines, newToCard, false);
            db.failStatementAt(0);
            applyCardMoves(db, QStringLiteral("stok"), company(), StockSide::Entry, moves, &prices);
            EXPECT_EQ(db.statementCount(), 1);
        } else {
            setFirstSavePurchasePrices(db, QStringLiteral("stok"), company(), lines, newToCard, false);
        }
        for (std::size_t c = 0; c < std::size(cases); ++c) {
            const auto card = db.rows(QStringLiteral("SELECT ALISFIYAT, REZERV FROM stok WHERE KODU = ?"),
                                      {QStringLiteral("C%1").arg(c)});
            ASSERT_EQ(card.size(), 1u);
            const auto& [quantity, total] = cases[c].lines.back();
            EXPECT_DOUBLE_EQ(card[0].value("ALISFIYAT").toDouble(), total / quantity) << cases[c].name;
            const QVariant margin = card[0].value("REZERV");
            EXPECT_EQ(margin.isNull(), cases[c].margin.isNull()) << cases[c].name;
            if (!cases[c].margin.isNull()) {
                EXPECT_NEAR(margin.toDouble(), cases[c].margin.toDouble(), 1e-9) << cases[c].name;
            }
        }
    }
}
