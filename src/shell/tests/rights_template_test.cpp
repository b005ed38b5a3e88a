/*
 * Checks how the menu is flattened into the rows of the rights template and how those rows are
 * kept in the database. Small menus from makeMenu show the rules of templateRows one at a time,
 * and the designed menu then pins the full result. The database tests damage the stored template,
 * run the schema step or the confirmed rebuild, and compare the table with designedTemplateRows().
 * They all work on the table yetkalip, so each begins by asking for a database that has the
 * template.
 */
#include <gtest/gtest.h>

#include "shell/rights_template.h"
#include "shell/tests/shell_test_support.h"
#include "testing/scripted_prompter.h"
#include "testing/test_database.h"

namespace zitra::shell {
namespace {

// One line of a small test menu. The depth gives the nesting, and visible may be left out for an
// item shown by design.
struct Item {
    int depth;
    const char* name;
    const char* caption;
    bool visible = true;
};

// Expects the items in the order of a menu read from top to bottom, each at most one level deeper
// than the one before. openAtDepth holds the index of the open item on each level: for depths 0,
// 1, 2, 1 the last item cuts it back to one entry and gets parent 0.
std::vector<MenuCommand> makeMenu(std::initializer_list<Item> items) {
    std::vector<MenuCommand> menu;
    std::vector<int> openAtDepth;
    for (const Item& item : items) {
        MenuCommand command;
        command.name = QString::fromLatin1(item.name);
        command.caption = QString::fromUtf8(item.caption);
        command.depth = item.depth;
        command.designVisible = item.visible;
        openAtDepth.resize(item.depth);
        if (item.depth > 0) {
            command.parent = openAtDepth.back();
            menu[command.parent].children.push_back(int(menu.size()));
        }
        openAtDepth.push_back(int(menu.size()));
        menu.push_back(command);
    }
    return menu;
}

MenuVisibility visibilityOf(const std::vector<MenuCommand>& menu) {
    MenuVisibility visible;
    for (const auto& item : menu) visible.push_back(item.designVisible);
    return visible;
}

// Reads the table with its own query, so that storedTemplateRows can be checked against it. The
// columns are selected in the order of the fields of TemplateRow.
std::vector<TemplateRow> storedTemplate(db::Database& db) {
    std::vector<TemplateRow> rows;
    auto query =
        db.exec(QStringLiteral("SELECT SIRA, MENUADI, SAYISI, VIS, CAPTION FROM yetkalip ORDER BY SIRA"));
    while (query.next()) {
        rows.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt(),
                        query.value(3).toInt(), query.value(4).toString()});
    }
    return rows;
}

TEST(RightsTemplate, writesAShownItemFollowedByItsSubItems) {
    // Row 0 stands for the program and counts the top-level items. The item with the caption "-"
    // gets VIS 0 but still has a row and is one of the three that Top1 counts.
    const auto menu = makeMenu({{0, "Top1", "Üst"}, {1, "A1", "Bir"}, {1, "N1", "-"}, {1, "B1", "İki"}});
    const std::vector<TemplateRow> expected = {
        {0, "Zitra", 1, 1, "Zitra"}, {1, "Top1", 3, 1, "Üst"}, {2, "A1", 0, 1, "Bir"},
        {3, "N1", 0, 0, "-"},        {4, "B1", 0, 1, "İki"},
    };
    EXPECT_EQ(templateRows(menu, visibilityOf(menu)), expected);
}

TEST(RightsTemplate, writesAHiddenGroupAsOneRowCountingItsSubItems) {
    // C1 and C2 get no rows, though Hidden1 still counts both. SIRA runs on without a gap, so
    // Next1 follows with 3.
    const auto menu = makeMenu({{0, "Top1", "Üst"},
                                {1, "Hidden1", "Gizli", false},
                                {2, "C1", "Alt Bir"},
                                {2, "C2", "Alt İki"},
                                {1, "Next1", "Sonraki"},
                                {0, "Empty1", ""}});
    const std::vector<TemplateRow> expected = {
        {0, "Zitra", 2, 1, "Zitra"},   {1, "Top1", 2, 1, "Üst"}, {2, "Hidden1", 2, 0, "Gizli"},
        {3, "Next1", 0, 1, "Sonraki"}, {4, "Empty1", 0, 0, ""},
    };
    EXPECT_EQ(templateRows(menu, visibilityOf(menu)), expected);
}

TEST(RightsTemplate, theDesignedMenuGivesTheFullTemplate) {
    const auto rows = designedTemplateRows();
    // With "Cari Hesap Takip" and "Müstahsil İşlemleri" under "Cari Hesap Yönetimi", "Cari Hesaba Çıkılan
    // Çeklerin Ödemesi" under "Banka İşlemleri", "Üretim İşlemleri" and "Maliyet İşlemleri" under "Stok
    // Yönetimi", the group "Üretim Planlama", the accounting, weighbridge and quality groups, and the items
    // every window the menu opens has; the sub-items of the two hidden groups are left out.
    ASSERT_EQ(rows.size(), 399u);
    EXPECT_EQ(rows.front(), (TemplateRow{0, "Zitra", 17, 1, "Zitra"}));
    int hiddenRows = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        // The position must equal the index, which rules out gaps and repeated numbers.
        EXPECT_EQ(rows[i].SIRA, i);
        hiddenRows += rows[i].VIS == 0;
    }
    EXPECT_EQ(hiddenRows, 22);
    auto find = [&](const char* name) {
        return std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.MENUADI == name; });
    };
    // SIRA is taken from the row found, so an item added further up does not break this check; the
    // other four fields are fixed.
    EXPECT_EQ(*find("zelSipari1"),
              (TemplateRow{find("zelSipari1")->SIRA, "zelSipari1", 2, 0, "Özel Sipariş"}));
    // Sub-items of a hidden group have no row at all, not one with VIS 0.
    EXPECT_EQ(find("SipariFormu1"), rows.end());
    EXPECT_EQ(find("AlnanTeklifDkm1"), rows.end());
    EXPECT_EQ(find("eklifDkm1")->VIS, 1);
    EXPECT_EQ(*find("GenelMizan1"),
              (TemplateRow{find("GenelMizan1")->SIRA, "GenelMizan1", 0, 1, "Genel Mizan"}));
    EXPECT_EQ(find("DvizKurGirii1")->CAPTION, QStringLiteral("Döviz  Kur Girişi"));
    EXPECT_EQ(*find("retimlemleri1"),
              (TemplateRow{find("retimlemleri1")->SIRA, "retimlemleri1", 10, 1, "Üretim İşlemleri"}));
    EXPECT_EQ(*find("Maliyetlemleri1"),
              (TemplateRow{find("Maliyetlemleri1")->SIRA, "Maliyetlemleri1", 7, 1, "Maliyet İşlemleri"}));
}

TEST(RightsTemplate, aWalkOfAMenuWhoseItemIsHiddenLeavesOutItsSubItems) {
    const auto& menu = menuCommands();
    MenuVisibility visible = designVisibility();
    const int bankReports = commandIndex(QStringLiteral("BankaRaporlar1"));
    // Only this copy of the visibility changes, not the menu. The group keeps its own row and its
    // count of 5, while its five sub-items drop out, which takes 399 rows to 394.
    visible[bankReports] = false;
    const auto rows = templateRows(menu, visible);
    EXPECT_EQ(rows.size(), 394u);
    const auto it =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.MENUADI == "BankaRaporlar1"; });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->VIS, 0);
    EXPECT_EQ(it->SAYISI, 5);
    EXPECT_EQ(std::next(it)->MENUADI, QStringLiteral("eklemleri1"));
}

TEST(RightsTemplate, theSchemaStepWritesItWhereverItDiffersFromTheMenu) {
    auto& db = test::databaseWithRightsTemplate();
    EXPECT_EQ(storedTemplate(db), designedTemplateRows());

    db.exec(QStringLiteral("DELETE FROM yetkalip WHERE SIRA > 10"));
    updateRightsTemplate(db);
    EXPECT_EQ(storedTemplate(db), designedTemplateRows()) << "a shorter template";

    // The number of rows stays right here, so the step has to compare their contents to notice the
    // difference.
    db.exec(QStringLiteral("UPDATE yetkalip SET VIS = 0 WHERE MENUADI = 'AraYklemeEmri1'"));
    updateRightsTemplate(db);
    EXPECT_EQ(storedTemplate(db), designedTemplateRows()) << "an item hidden";

    zitra::testing::clearTables({"yetkalip"});
    updateRightsTemplate(db);
    EXPECT_EQ(storedTemplate(db), designedTemplateRows());
    EXPECT_EQ(storedTemplateRows(db), designedTemplateRows());
}

TEST(RightsTemplate, theRebuildAsksFirstAndReplacesEveryRow) {
    auto& db = test::databaseWithRightsTemplate();
    zitra::testing::ScriptedPrompter prompter;
    db.exec(QStringLiteral("DELETE FROM yetkalip WHERE SIRA > 100"));
    // This row is among those that remain, so a rebuild that only added the missing rows would
    // leave the wrong caption and fail the last check.
    db.exec(QStringLiteral("UPDATE yetkalip SET CAPTION = 'eski' WHERE SIRA = 1"));

    prompter.expectQuestion(kRebuildTemplateQuestion, session::Answer::No);
    EXPECT_FALSE(rebuildRightsTemplateAsked(db, prompter));
    // The delete left SIRA 0 to 100, which is 101 rows. The same number after the answer No shows
    // that the missing rows were not written.
    EXPECT_EQ(storedTemplate(db).size(), 101u);

    prompter.expectQuestion(kRebuildTemplateQuestion, session::Answer::Yes);
    EXPECT_TRUE(rebuildRightsTemplateAsked(db, prompter));
    EXPECT_EQ(storedTemplate(db), designedTemplateRows());
}

}  // namespace
}  // namespace zitra::shell
