#include <gtest/gtest.h>

#include "costing_fixture.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "planning/cost_centre_store.h"
#include "planning/overhead_cards.h"

namespace zitra::planning::test {
namespace {

const QDate kFirst(2026, 3, 1);
const QDate kLast(2026, 3, 31);

class CostCentreStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearCostingTables();
        storeCalendar(1, kFirst, kLast, 0, "MART");
        storeCalendar(2, QDate(2026, 4, 1), QDate(2026, 4, 30), 0, "NİSAN");
        saveOverheadCard(costingDb(), scope,
                         {{"KODU", 5},
                          {"ADI", "ELEKTRİK VE AYDINLATMA GİDERLERİ"},
                          {"YASITMAMUHASEBEKODU", "780"},
                          {"VERIMLILIKMASRAF", "770"}},
                         true);
        saveOverheadCard(costingDb(), scope, {{"KODU", 6}, {"ADI", "SU"}}, true);
    }
    CostingScope scope{costingCompany(), 1, 1};
    static QVariantMap header(double calendar = 1) {
        const bool march = calendar == 1;
        return {{"KODU", 10},
                {"ADI", "ÜRETİM HOLÜ"},
                {"ORAN", 100},
                {"MALIYETTAKVIMIKODU", calendar},
                {"MALIYETTAKVIMIADI", march ? "MART" : "NİSAN"},
                {"BASLANGICTARIHI", march ? kFirst : QDate(2026, 4, 1)},
                {"BITISTARIHI", march ? kLast : QDate(2026, 4, 30)}};
    }
    static QVariantMap line(double card, double amount, double sira = 0) {
        return {{"GENELGIDERKODU", card}, {"TUTAR", amount}, {"SIRA", sira}};
    }
    static std::vector<QVariantMap> storedLines() {
        return costingDb().rows("SELECT * FROM maliyettakivimidetay WHERE KODU = 10 ORDER BY SIRA");
    }
};

TEST_F(CostCentreStoreTest, headerAndLinesLandTogetherWithTheCardsAndCalendarsCopies) {
    ASSERT_FALSE(saveCostCentre(costingDb(), scope, {header(), {line(5, 600), line(0, 9), line(6, 400)}}));
    const auto lines = storedLines();
    ASSERT_EQ(lines.size(), 2u);  // the line without a code is dropped
    EXPECT_EQ(lines[0].value("SIRA").toDouble(), 1);
    EXPECT_EQ(lines[1].value("SIRA").toDouble(), 2);
    EXPECT_EQ(lines[0].value("GENELGIDERADI").toString(), "ELEKTRİK VE AYDINLATMA G");  // 24 characters
    EXPECT_EQ(lines[0].value("GENELGIDERYANSITMAKODU").toString(), "780");
    EXPECT_EQ(lines[0].value("VERIMLILIKMERKEZHSB").toString(), "770");
    EXPECT_EQ(lines[0].value("BASLANGICTARIHI").toDate(), kFirst);
    EXPECT_EQ(lines[1].value("MALIYETTAKVIMIADI").toString(), "MART");
    EXPECT_EQ(lines[1].value("ISARET").toDouble(), 0);
    EXPECT_EQ(lines[1].value("ORAN").toDouble(), 100);
    const auto centre = findCostCentre(costingDb(), scope, 10);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->header.value("ADI").toString(), "ÜRETİM HOLÜ");
    EXPECT_EQ(centre->lines.size(), 2u);
}

TEST_F(CostCentreStoreTest, anUnknownCardRefusesTheWholeSaveAndKeepsWhatWasStored) {
    ASSERT_FALSE(saveCostCentre(costingDb(), scope, {header(), {line(5, 600)}}));
    auto centre = *findCostCentre(costingDb(), scope, 10);
    centre.header.insert("ADI", "DEĞİŞTİ");
    centre.lines.push_back(line(99, 1));
    EXPECT_EQ(saveCostCentre(costingDb(), scope, centre), QString("Genel Gider Adı Boş"));
    const auto stored = *findCostCentre(costingDb(), scope, 10);
    EXPECT_EQ(stored.header.value("ADI").toString(), "ÜRETİM HOLÜ");
    ASSERT_EQ(stored.lines.size(), 1u);
    EXPECT_EQ(stored.lines[0].value("TUTAR").toDouble(), 600);
}

TEST_F(CostCentreStoreTest, theHeadersFieldsAreCheckedFirst) {
    const std::pair<const char*, QString> cases[] = {
        {"KODU", "Maliyet Yeri Kodu Boş İşlem Yapamazsınız"},
        {"ADI", "Maliyet Yeri Adı Boş İşlem Yapamazsınız"},
        {"MALIYETTAKVIMIKODU", "Maliyet Takvimi Belirtilmemiş"},
        {"BITISTARIHI", "Eksik Maliyet Takvimi"},
    };
    for (const auto& [column, message] : cases) {
        QVariantMap h = header();
        h.remove(column);
        EXPECT_EQ(saveCostCentre(costingDb(), scope, {h, {line(5, 1)}}), message) << column;
    }
    EXPECT_TRUE(storedLines().empty());
}

TEST_F(CostCentreStoreTest, aNewCalendarIsStampedOnEveryOpenLineAndASpreadLineStaysAsItWas) {
    ASSERT_FALSE(saveCostCentre(costingDb(), scope, {header(), {line(5, 600), line(6, 400)}}));
    costingDb().exec("UPDATE maliyettakivimidetay SET ISARET = 1 WHERE KODU = 10 AND SIRA = 1");
    auto centre = *findCostCentre(costingDb(), scope, 10);
    const QVariantMap april = header(2);
    for (const QString& column : april.keys()) centre.header.insert(column, april.value(column));
    centre.lines[0].insert("TUTAR", 1.0);  // a spread line is not written again
    centre.lines.push_back(line(6, 50));
    ASSERT_FALSE(saveCostCentre(costingDb(), scope, centre));
    const auto lines = storedLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].value("TUTAR").toDouble(), 600);
    EXPECT_EQ(lines[0].value("MALIYETTAKVIMIKODU").toDouble(), 1);
    EXPECT_EQ(lines[1].value("MALIYETTAKVIMIKODU").toDouble(), 2);
    EXPECT_EQ(lines[1].value("BASLANGICTARIHI").toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(lines[2].value("SIRA").toDouble(), 3);
    EXPECT_EQ(lines[2].value("BITISTARIHI").toDate(), QDate(2026, 4, 30));
}

TEST_F(CostCentreStoreTest, linesAreNumberedPerCostCentreAndAStaleWindowIsRefused) {
    ASSERT_FALSE(saveCostCentre(costingDb(), scope, {header(), {line(5, 1), line(6, 2)}}));
    QVariantMap other = header();
    other.insert("KODU", 11);
    ASSERT_FALSE(saveCostCentre(costingDb(), scope, {other, {line(5, 3)}}));
    EXPECT_EQ(costingDb().scalar("SELECT SIRA FROM maliyettakivimidetay WHERE KODU = 11").toDouble(), 1);
    const auto first = *findCostCentre(costingDb(), scope, 10);
    auto second = first;
    second.lines.push_back(line(6, 9));
    ASSERT_FALSE(saveCostCentre(costingDb(), scope, second));
    EXPECT_THROW(saveCostCentre(costingDb(), scope, first), db::StaleWindow);
    EXPECT_EQ(storedLines().size(), 3u);
}

TEST_F(CostCentreStoreTest, aReservedCodeIsTheWindowsAndADeleteTakesEveryLine) {
    EXPECT_TRUE(reserveCostCentre(costingDb(), scope, 10));
    EXPECT_FALSE(reserveCostCentre(costingDb(), scope, 10));
    EXPECT_EQ(findCostCentre(costingDb(), scope, 10)->header.value("ORAN").toInt(), 100);
    auto centre = *findCostCentre(costingDb(), scope, 10);
    const QVariantMap full = header();
    for (const QString& column : full.keys()) centre.header.insert(column, full.value(column));
    centre.lines = {line(5, 1), line(6, 2)};
    ASSERT_FALSE(saveCostCentre(costingDb(), scope, centre));
    EXPECT_TRUE(deleteCostCentre(costingDb(), scope, 10,
                                 findCostCentre(costingDb(), scope, 10)->header.value("SURUM")));
    EXPECT_FALSE(findCostCentre(costingDb(), scope, 10));
    EXPECT_TRUE(storedLines().empty());
}

TEST_F(CostCentreStoreTest, aFailedStatementOfASaveOrADeleteChangesNothing) {
    ASSERT_FALSE(saveCostCentre(costingDb(), scope, {header(), {line(5, 1)}}));
    const auto stored = *findCostCentre(costingDb(), scope, 10);
    auto changed = stored;
    changed.header.insert("ADI", "YENİ");
    changed.lines[0].insert("TUTAR", 7.0);
    changed.lines.push_back(line(6, 8));
    costingDb().failStatementAt(0);
    saveCostCentre(costingDb(), scope, changed);
    int statements = costingDb().statementCount();
    for (int n = 1; n <= statements; ++n) {
        clearCostingTables();
        SetUp();
        ASSERT_FALSE(saveCostCentre(costingDb(), scope, {header(), {line(5, 1)}}));
        auto again = *findCostCentre(costingDb(), scope, 10);
        again.header.insert("ADI", "YENİ");
        again.lines[0].insert("TUTAR", 7.0);
        again.lines.push_back(line(6, 8));
        costingDb().failStatementAt(n);
        EXPECT_THROW(saveCostCentre(costingDb(), scope, again), db::DbError) << n;
        costingDb().failStatementAt(0);
        const auto after = *findCostCentre(costingDb(), scope, 10);
        EXPECT_EQ(after.header.value("ADI").toString(), "ÜRETİM HOLÜ") << n;
        ASSERT_EQ(after.lines.size(), 1u) << n;
        EXPECT_EQ(after.lines[0].value("TUTAR").toDouble(), 1) << n;
    }
    costingDb().failStatementAt(0);
    deleteCostCentre(costingDb(), scope, 10, findCostCentre(costingDb(), scope, 10)->header.value("SURUM"));
    statements = costingDb().statementCount();
    for (int n = 1; n <= statements; ++n) {
        clearCostingTables();
        SetUp();
        ASSERT_FALSE(saveCostCentre(costingDb(), scope, {header(), {line(5, 1), line(6, 2)}}));
        const QVariant counter = findCostCentre(costingDb(), scope, 10)->header.value("SURUM");
        costingDb().failStatementAt(n);
        bool failed = false;
        try {
            deleteCostCentre(costingDb(), scope, 10, counter);
        } catch (const db::DbError&) {
            failed = true;
        }
        costingDb().failStatementAt(0);
        // All of it or none: the cost centre with both lines, or neither.
        const auto after = findCostCentre(costingDb(), scope, 10);
        if (failed) {
            ASSERT_TRUE(after) << n;
            EXPECT_EQ(after->lines.size(), 2u) << n;
        } else {
            EXPECT_FALSE(after) << n;
            EXPECT_TRUE(storedLines().empty()) << n;
        }
    }
}

}  // namespace
}  // namespace zitra::planning::test
