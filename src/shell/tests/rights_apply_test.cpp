/*
 * Checks how a user's rights rows turn into the visibility of the menu items. Most tests build the
 * rows in memory, pass them to applyRights and look up single items by name in the result, while
 * the last one reads its rows from the database through readRightsRows. Lookups go through
 * commandIndex, because the visibility list is indexed like menuCommands(). The database test
 * clears the table it uses before and after its work.
 */
#include <gtest/gtest.h>

#include "shell/rights_apply.h"
#include "testing/test_database.h"

namespace zitra::shell {
namespace {

struct Expect {
    const char* name;
    bool visible;
};

struct Case {
    const char* title;
    RightsRows rows;  // ahead of a row granting every top-level item (the first matching row decides)
    std::vector<Expect> expected;
};

// An unknown name is reported without stopping the test, so the index is checked again before it
// is used, and the item then counts as hidden.
bool visibleAfter(const MenuVisibility& visibility, const char* name) {
    const int index = commandIndex(QString::fromLatin1(name));
    EXPECT_GE(index, 0) << name;
    return index >= 0 && visibility[index];
}

// The granting rows go last because the first match decides: behind {"Rapor1", 1} the added
// {"Rapor1", 2} has no effect. Without them a top-level item the case does not name, such as
// Kasalemleri1 in the first case, would come out hidden.
RightsRows withTopLevelGranted(RightsRows rows) {
    for (int index : topLevelCommands()) rows.push_back({menuCommands()[index].name, 2});
    return rows;
}

TEST(RightsApply, followsTheRowsOfTheUser) {
    const Case cases[] = {
        {"a top-level item not granted hides the whole menu",
         {{"Rapor1", 1}},
         {{"Rapor1", false}, {"Kasalemleri1", true}}},
        {"a partly granted top-level item is decided row by row below",
         {{"Rapor1", 3}, {"AylaraGreSatRakamlar1", 1}, {"Sat3", 2}},
         {{"Rapor1", true}, {"AylaraGreSatRakamlar1", false}, {"Sat3", true}, {"AylkRaporlar1", true}}},
        {"a deeper item without a row keeps its design visibility",
         {},
         {{"AlmFaturas1", true}, {"HzlStokGirii1", false}, {"zelSipari1", false}}},
        {"rights never show an item hidden at design",
         {{"HzlStokGirii1", 2}, {"irketParametreBilgileri1", 3}},
         {{"HzlStokGirii1", false}, {"irketParametreBilgileri1", false}}},
        {"other values leave a deeper item as designed and show a top-level item",
         {{"KasaTanm1", 0}, {"KasaFileri1", 4}, {"Bankalemleri1", 0}},
         {{"KasaTanm1", true}, {"KasaFileri1", true}, {"Bankalemleri1", true}}},
        {"the first of two rows with the same name decides",
         {{"KasaTanm1", 1}, {"KasaTanm1", 2}},
         {{"KasaTanm1", false}}},
        {"a group granted keeps showing though all its items are not",
         {{"KasaRaporlar1", 2}, {"KasaHareketRaporlar1", 1}, {"KasaEkstresi1", 1}},
         {{"KasaRaporlar1", true}, {"KasaHareketRaporlar1", false}, {"KasaEkstresi1", false}}},
        {"items below a hidden group are still passed",
         {{"KasaFileri1", 1}, {"KasalemFii1", 1}},
         {{"KasaFileri1", false}, {"KasalemFii1", false}, {"KasaAl1", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const MenuVisibility visibility = applyRights(withTopLevelGranted(c.rows));
        for (const Expect& e : c.expected) EXPECT_EQ(visibleAfter(visibility, e.name), e.visible) << e.name;
    }
}

// Two items fail to match in different ways: one has a row that differs only in letter case, the
// other has no row. Both are hidden, whereas a deeper item without a row stays as designed.
TEST(RightsApply, hidesATopLevelItemWithoutAnExactlyMatchingRow) {
    RightsRows rows;
    for (int index : topLevelCommands()) {
        const QString name = menuCommands()[index].name;
        if (name == QLatin1String("Rapor1"))
            rows.push_back({QStringLiteral("rapor1"), 2});
        else if (name != QLatin1String("Servislemleri1"))
            rows.push_back({name, 2});
    }
    const MenuVisibility visibility = applyRights(rows);
    EXPECT_FALSE(visibleAfter(visibility, "Rapor1"));
    EXPECT_FALSE(visibleAfter(visibility, "Servislemleri1"));
    EXPECT_TRUE(visibleAfter(visibility, "anmlar1"));
}

TEST(RightsApply, readsTheRowsOfTheUserInTheCompany) {
    auto& db = zitra::testing::testDatabase();
    zitra::testing::clearTables({"yet"});
    const char* insert = "INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, DURUM) VALUES (?, ?, ?, ?)";
    db.exec(QString::fromLatin1(insert), {"001", 7, "Rapor1", 1});
    db.exec(QString::fromLatin1(insert), {"001", 7, "anmlar1", 2});
    // This row differs from the wanted ones in the company and the next in the user, so a query
    // that filters by only one of the two returns a third row.
    db.exec(QString::fromLatin1(insert), {"002", 7, "Kasalemleri1", 2});
    db.exec(QString::fromLatin1(insert), {"001", 8, "Kasalemleri1", 2});

    RightsRows rows = readRightsRows(db, QStringLiteral("001"), 7);
    // Sorting makes the checks independent of the order the query returns. Upper-case letters sort
    // before lower-case ones, so Rapor1 comes ahead of anmlar1.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.MENUADI < b.MENUADI; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].MENUADI, QStringLiteral("Rapor1"));
    EXPECT_EQ(rows[0].DURUM, 1);
    EXPECT_EQ(rows[1].MENUADI, QStringLiteral("anmlar1"));
    EXPECT_TRUE(readRightsRows(db, QStringLiteral("001"), 9).empty());
    zitra::testing::clearTables({"yet"});
}

}  // namespace
}  // namespace zitra::shell
