/*
 * Checks the SQL text and bound values that a browse list declaration turns into, without running
 * a statement. The declaration from items() feeds the tests, and some change their copy of it
 * first. Query builders such as openingQuery or groupQuery hand their result to pageStatement,
 * while typed searches go through searchStatement. Where a whole statement is expected, a change
 * in the builders' spacing, quoting or clause order fails the test even if the server would read
 * it alike.
 */
#include "browse/browse_declaration.h"

#include <gtest/gtest.h>

using namespace zitra::browse;

namespace {

BrowseDeclaration items() {
    BrowseDeclaration list;
    list.table = "stok";
    list.fields = {"KODU", "ADI"};
    list.keyColumns = {"KODU"};
    list.openingCondition = "RENK_KODU = 'Aktif'";
    list.openingOrder = "ADI";
    list.openingLimit = 100;
    list.searchKinds = {{"Adı", "ADI", "RENK_KODU = 'Aktif'"}, {"Kodu", "KODU", {}}};
    list.groups = {{"Ana Grup", "Ana Grup Adı", "grup", "KODU", "ADI", {}, "GRUPKODU"},
                   {"Alt Grup", "Alt Grup Kodu", "altgrup", "KODU", "ADI", {"ANAGRUPKODU"}, "GRUPKODU1"}};
    list.groupOrder = "ADI";
    list.groupLimit = 300;
    return list;
}

// Conditions written in the declaration enter the SQL as they stand, while the company, the typed
// text and the group codes travel as parameters.
TEST(BrowseDeclaration, statementsBindEveryValue) {
    const BrowseDeclaration list = items();
    const Statement opening = pageStatement(list, "001", openingQuery(list), std::nullopt, 0, 0);
    EXPECT_EQ(opening.sql,
              "SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND RENK_KODU = 'Aktif' "
              "ORDER BY `ADI`, `KODU` LIMIT 100 OFFSET 0");
    EXPECT_EQ(opening.params, QVariantList{"001"});
    const Statement search = searchStatement(list, "001", 1, "o'; drop");
    EXPECT_EQ(search.sql,
              "SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND " + searchKeyExpression("`KODU`") +
                  " COLLATE utf8mb4_bin LIKE CONVERT(? USING utf8mb4) COLLATE utf8mb4_bin ORDER BY `KODU`");
    // The text "o'; drop" is raised to capitals, its space becomes % and a % goes on each side;
    // the quote stays inside the parameter.
    EXPECT_EQ(search.params, (QVariantList{"001", "%O';%DROP%"}));
    // Level 1 is the second group: the card's GRUPKODU1 is compared with 7, and the limit is the
    // groups' 300, not the opening list's 100.
    const Statement group = pageStatement(list, "001", groupQuery(list, 1, 7), std::nullopt, 0, 0);
    EXPECT_EQ(group.sql,
              "SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND `GRUPKODU1` = ? ORDER BY `ADI`, "
              "`KODU` LIMIT 300 OFFSET 0");
    // The 3 is the parent group's code, bound after the company to the level's ANAGRUPKODU.
    const Statement level = groupLevelStatement(list, "001", 1, {3});
    EXPECT_EQ(level.sql,
              "SELECT `KODU` AS CODE, `ADI` AS NAME FROM `altgrup` WHERE SIRKOD = ? AND "
              "`ANAGRUPKODU` = ? ORDER BY `ADI`");
    EXPECT_EQ(level.params, (QVariantList{"001", 3}));
}

TEST(BrowseDeclaration, aKeyedSearchReadsTheKeysIndexInItsOrder) {
    BrowseDeclaration list = items();
    list.searchKeys = {"ADI"};
    const Statement search = searchStatement(list, "001", 0, "ışık", 40);
    EXPECT_EQ(
        search.sql,
        "SELECT `KODU`, `ADI` FROM `stok` FORCE INDEX (`ix_stok_adi_anahtar`) WHERE `ADI_ANAHTAR` LIKE "
        "CONVERT(? USING utf8mb4) COLLATE utf8mb4_bin AND RENK_KODU = 'Aktif' AND `SIRKOD` <=> ? ORDER BY "
        "`ADI_ANAHTAR`, `KODU` LIMIT 40 OFFSET 0");
    // The pattern now stands before the company in the SQL, so the parameters swap places too.
    // "ışık" is folded to plain capitals, ISIK.
    EXPECT_EQ(search.params, (QVariantList{"%ISIK%", "001"}));
    const Statement code = searchStatement(list, "001", 1, "s1", 40);
    EXPECT_FALSE(code.sql.contains("FORCE INDEX")) << "KODU keeps no key in this list";
}

TEST(BrowseDeclaration, pagesStayWithinTheLimitOfTheQuery) {
    const BrowseDeclaration list = items();
    const auto limitOf = [&](int offset, int count) {
        const QString sql = pageStatement(list, "001", openingQuery(list), std::nullopt, offset, count).sql;
        return sql.mid(sql.indexOf("LIMIT"));
    };
    EXPECT_EQ(limitOf(0, 40), "LIMIT 40 OFFSET 0");
    // From row 80 of a list limited to 100 just 20 rows remain, so the 40 asked for shrink to 20;
    // at offset 100 nothing is left, and a count of 0 from row 60 gives the remaining 40.
    EXPECT_EQ(limitOf(80, 40), "LIMIT 20 OFFSET 80");
    EXPECT_EQ(limitOf(100, 40), "LIMIT 0 OFFSET 100");
    EXPECT_EQ(limitOf(60, 0), "LIMIT 40 OFFSET 60");
    // MySQL takes no OFFSET without a LIMIT, so an unlimited query uses the largest unsigned
    // 64-bit number.
    const Statement rest = pageStatement(list, "001", allRowsQuery(list), std::nullopt, 200, 0);
    EXPECT_TRUE(rest.sql.endsWith("LIMIT 18446744073709551615 OFFSET 200")) << rest.sql.toStdString();
}

TEST(BrowseDeclaration, aLocalFilterOfALimitedListFiltersTheLimitedRows) {
    const BrowseDeclaration list = items();
    // The limit sits in an inner select because a condition beside it would act first and let in
    // rows from beyond the first 100. The page's own 50 rows are counted outside.
    const Statement filtered =
        pageStatement(list, "001", openingQuery(list), LocalFilter{"GRUPKODU", 5}, 0, 50);
    EXPECT_EQ(
        filtered.sql,
        "SELECT * FROM (SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND RENK_KODU = 'Aktif' "
        "ORDER BY `ADI`, `KODU` LIMIT 100 OFFSET 0) x WHERE x.`GRUPKODU` = ? ORDER BY x.`ADI`, x.`KODU` "
        "LIMIT 50 OFFSET 0");
    EXPECT_EQ(filtered.params, (QVariantList{"001", 5}));
    // With no limit to respect, the filter joins the plain WHERE and no inner select is needed.
    const Statement unlimited =
        pageStatement(list, "001", allRowsQuery(list), LocalFilter{"GRUPKODU", 5}, 0, 0);
    EXPECT_EQ(unlimited.sql,
              "SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND `GRUPKODU` = ? ORDER BY `KODU`");
}

TEST(BrowseDeclaration, aNumberSearchedAsTextAndAStatusChoiceBindTheirValues) {
    BrowseDeclaration list = items();
    list.searchKinds[1].asText = true;
    list.status = StatusChoice{"Durumu", "DURUMU", {"Aktif ", "Pasif "}, {"Aktif", "Pasif"}};
    const Statement code = searchStatement(list, "001", 1, "41");
    EXPECT_EQ(code.sql,
              "SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND " +
                  searchKeyExpression("CAST(`KODU` AS CHAR CHARACTER SET utf8mb4)") +
                  " COLLATE utf8mb4_bin LIKE CONVERT(? USING utf8mb4) COLLATE utf8mb4_bin ORDER BY `KODU`");
    EXPECT_EQ(code.params, (QVariantList{"001", "%41%"}));
    // Choice 1 binds the value "Pasif" from the second list, not the caption "Pasif " with its
    // trailing space.
    const Statement passive = pageStatement(list, "001", statusQuery(list, 1), std::nullopt, 0, 0);
    EXPECT_EQ(passive.sql,
              "SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND `DURUMU` = ? ORDER BY `KODU`");
    EXPECT_EQ(passive.params, (QVariantList{"001", "Pasif"}));
}

}  // namespace
