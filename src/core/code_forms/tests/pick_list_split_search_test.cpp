#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <map>
#include <utility>

#include "browse/split_search.h"
#include "code_forms/code_pick_list.h"
#include "db/part_connections.h"
#include "testing/query_plan.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::code_forms;

namespace {

const QString kSplitCompany = QString::fromUtf8(zitra::testing::kCompany);

// A card list searched by name through the name's search key, active cards only while typing.
PickListDefinition keyedCardList() {
    PickListDefinition list;
    list.className = QStringLiteral("Tstoklistesi");
    list.table = QStringLiteral("stok");
    list.columns = {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                    {QStringLiteral("ADI"), QStringLiteral("Adı")}};
    list.searchLabel = QStringLiteral("Aranacak Bilgi");
    list.searchKeys = {QStringLiteral("ADI")};
    list.typingFilters = {{QStringLiteral("ADI"), {{QStringLiteral("RENK_KODU"), QStringLiteral("Aktif")}}}};
    return list;
}

QStringList codesOf(const std::vector<QVariantMap>& rows) {
    QStringList codes;
    for (const QVariantMap& row : rows) codes << row.value(QStringLiteral("KODU")).toString();
    return codes;
}

// Which key range each search statement on the list's own connection read.
QStringList rangesRead(const std::vector<zitra::testing::RanStatement>& ran) {
    QStringList ranges;
    for (const auto& statement : ran) {
        if (!statement.sql.contains(QStringLiteral("`ADI_ANAHTAR` LIKE")))
            continue;
        const bool below = statement.sql.contains(QStringLiteral("`ADI_ANAHTAR` < ?"));
        const bool above = statement.sql.contains(QStringLiteral("`ADI_ANAHTAR` >= ?"));
        ranges << (below && above ? "middle range" : below ? "first range" : above ? "last range" : "whole");
    }
    return ranges;
}

class PickListSplitSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = kSplitCompany;
        zitra::testing::clearTables({"stok"});
        // Names spread over the whole key, Turkish letters and letter cases among them; every seventh card
        // passive, and a card of another company with a name every search finds.
        db.exec(
            QStringLiteral(
                "INSERT INTO stok (SIRKOD, KODU, ADI, RENK_KODU) SELECT ?, CONCAT('K', LPAD(seq, 3, '0')), "
                "CONCAT(ELT(1 + seq MOD 5, 'ARMUT', 'çilek', 'LİMON', 'Limon Şekerli', 'ZEYTİN'), ' ', seq), "
                "IF(seq MOD 7 = 0, 'Pasif', 'Aktif') FROM seq_1_to_120"),
            {kSplitCompany});
        db.exec(
            QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, RENK_KODU) VALUES ('99', 'X1', 'LİMON "
                           "ARMUT ÇİLEK ZEYTİN 1', 'Aktif')"));
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
};

// Among many cards the typed search reads the key's index in parts at once, the first on the list's own
// connection: it finds what the search read whole finds, in the same order, whatever the text matches, while
// typing (active cards) and by the button (every card).
TEST_F(PickListSplitSearch, aSearchReadInPartsFindsWhatTheWholeSearchFinds) {
    const PickListDefinition list = keyedCardList();
    const QStringList typed{"limon", "LIMON 1", "sekerli", "ÇİLEK 11", "zeytin 12", "a", "karpuz", ""};
    std::map<std::pair<QString, bool>, QStringList> whole;
    for (const QString& text : typed)
        for (bool typing : {true, false}) {
            const auto ran = zitra::testing::statementsRun(db, [&] {
                whole[{text, typing}] = codesOf(searchRows(db, kSplitCompany, list, "ADI", text, typing));
            });
            EXPECT_EQ(rangesRead(ran), QStringList{"whole"}) << "few cards: " << text.toStdString();
        }
    const auto wholeOf = [&whole](const char* text, bool typing) {
        return whole[std::pair{QString::fromUtf8(text), typing}];
    };
    EXPECT_EQ(wholeOf("limon", true).size(), 41);
    EXPECT_GT(wholeOf("limon", false).size(), wholeOf("limon", true).size());
    EXPECT_EQ(wholeOf("", false).size(), 120);
    EXPECT_TRUE(wholeOf("karpuz", true).isEmpty());

    const zitra::browse::SplitKeysForTests split(1);
    for (const QString& text : typed)
        for (bool typing : {true, false}) {
            QStringList found;
            const auto ran = zitra::testing::statementsRun(
                db, [&] { found = codesOf(searchRows(db, kSplitCompany, list, "ADI", text, typing)); });
            EXPECT_EQ(rangesRead(ran), QStringList{"first range"}) << text.toStdString();
            const QStringList expected = whole[std::pair{text, typing}];
            EXPECT_EQ(found, expected) << text.toStdString() << (typing ? " typed" : "");
        }
    EXPECT_EQ(zitra::db::PartConnections::of(db.settings()).openConnections(),
              zitra::browse::kSearchParts - 1);
}

// Typed into the list, a text is read in parts and the list shows every card it finds, in the key's order.
TEST_F(PickListSplitSearch, theListShowsWhatItsPartsFound) {
    const QStringList expected =
        codesOf(searchRows(db, kSplitCompany, keyedCardList(), "ADI", "limon 11", true));
    ASSERT_FALSE(expected.isEmpty());
    const zitra::browse::SplitKeysForTests split(1);
    CodePickList list(run.context, keyedCardList());
    auto* grid = zitra::testing::widget<QTableView>(&list, QStringLiteral("liste"));
    auto* search = zitra::testing::widget<QLineEdit>(&list, QStringLiteral("ara"));
    const auto ran = zitra::testing::statementsRun(
        db, [&] { zitra::testing::typeText(search, QStringLiteral("limon 11")); });
    ASSERT_FALSE(rangesRead(ran).isEmpty());
    EXPECT_EQ(rangesRead(ran).last(), QStringLiteral("first range"));
    QStringList shown;
    for (int row = 0; row < zitra::testing::shownRowCount(grid); ++row)
        shown << zitra::testing::shownText(grid, row, 0);
    EXPECT_EQ(shown, expected);
}

// A part that fails, on the list's own connection or on one of the pool's, makes the search run whole on the
// list's own connection with the same cards and no message; the next search is read in parts again.
TEST_F(PickListSplitSearch, aPartThatFailsMakesTheSearchRunWhole) {
    const PickListDefinition list = keyedCardList();
    const QStringList expected = codesOf(searchRows(db, kSplitCompany, list, "ADI", "limon", true));
    ASSERT_FALSE(expected.isEmpty());
    const zitra::browse::SplitKeysForTests split(1);
    ASSERT_EQ(codesOf(searchRows(db, kSplitCompany, list, "ADI", "limon", true)), expected);
    for (int part = 0; part < zitra::browse::kSearchParts; ++part) {
        if (part == 0)
            db.failStatementAt(1);
        else
            zitra::db::PartConnections::of(db.settings()).failNextStatementOf(part - 1);
        QStringList found;
        const auto ran = zitra::testing::statementsRun(
            db, [&] { found = codesOf(searchRows(db, kSplitCompany, list, "ADI", "limon", true)); });
        EXPECT_EQ(found, expected) << "part " << part;
        ASSERT_FALSE(rangesRead(ran).isEmpty()) << "part " << part;
        EXPECT_EQ(rangesRead(ran).last(), QStringLiteral("whole")) << "part " << part;
        const auto again = zitra::testing::statementsRun(
            db, [&] { found = codesOf(searchRows(db, kSplitCompany, list, "ADI", "limon", true)); });
        EXPECT_EQ(rangesRead(again), QStringList{"first range"}) << "part " << part;
        EXPECT_EQ(found, expected) << "part " << part;
    }
}

}  // namespace
