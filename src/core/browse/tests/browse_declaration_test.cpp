#include "browse/browse_declaration.h"

#include <gtest/gtest.h>

using namespace zitra::browse;

namespace {

BrowseDeclaration items() {
    BrowseDeclaration list;
    list.table = "stok";
    list.fields = {"KODU", "ADI"};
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

TEST(BrowseDeclaration, typedTextBecomesALikePattern) {
    EXPECT_EQ(likePattern(""), "%%");
    EXPECT_EQ(likePattern("ELMA"), "%ELMA%");
    EXPECT_EQ(likePattern("ELMA KIR"), "%ELMA%KIR%");
}

TEST(BrowseDeclaration, statementsBindEveryValue) {
    const BrowseDeclaration list = items();
    const Statement opening = openingStatement(list, "001");
    EXPECT_EQ(opening.sql,
              "SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND RENK_KODU = 'Aktif' "
              "ORDER BY `ADI` LIMIT 100");
    EXPECT_EQ(opening.params, QVariantList{"001"});
    const Statement search = searchStatement(list, "001", 1, "o'; drop");
    EXPECT_EQ(search.sql, "SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND `KODU` LIKE ?");
    EXPECT_EQ(search.params, (QVariantList{"001", "%o';%drop%"}));
    const Statement group = groupStatement(list, "001", 1, 7);
    EXPECT_EQ(group.sql,
              "SELECT `KODU`, `ADI` FROM `stok` WHERE `SIRKOD` = ? AND `GRUPKODU1` = ? ORDER BY `ADI` "
              "LIMIT 300");
    const Statement level = groupLevelStatement(list, "001", 1, {3});
    EXPECT_EQ(level.sql,
              "SELECT `KODU` AS CODE, `ADI` AS NAME FROM `altgrup` WHERE SIRKOD = ? AND "
              "`ANAGRUPKODU` = ? ORDER BY `ADI`");
    EXPECT_EQ(level.params, (QVariantList{"001", 3}));
}

}  // namespace
