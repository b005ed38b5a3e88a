/*
 * Builds the main menu from rights rows made in memory and checks which items are shown, enabled
 * and able to open a window. It then rebuilds the stored rights template through its command and
 * compares the results for two users. The tests share a database prepared with that template, and
 * prompts are answered by the context's scripted prompter.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>

#include "shell/menu_api.h"
#include "shell/tests/shell_test_support.h"
#include "testing/test_context.h"
#include "testing/test_database.h"

namespace zitra::shell {
namespace {

// A refused name appears twice: grantAllBut({"Rapor1"}) gives Rapor1 with 1 at the front and again
// with 2 in the full list. The tests need the refusal to hold, so the refused rows must stay in
// front.
RightsRows grantAllBut(std::initializer_list<const char*> refused) {
    RightsRows rows;
    for (const char* name : refused) rows.push_back({QString::fromLatin1(name), 1});
    for (const MenuCommand& item : menuCommands()) rows.push_back({item.name, 2});
    return rows;
}

// Ordered by SIRA so that two templates can be compared row by row.
std::vector<std::tuple<int, QString, int, int, QString>> storedTemplateTuples(db::Database& db) {
    std::vector<std::tuple<int, QString, int, int, QString>> rows;
    auto query =
        db.exec(QStringLiteral("SELECT SIRA, MENUADI, SAYISI, VIS, CAPTION FROM yetkalip ORDER BY SIRA"));
    while (query.next()) {
        rows.emplace_back(query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt(),
                          query.value(3).toInt(), query.value(4).toString());
    }
    return rows;
}

class MenuBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override { run.context.setDatabase(&test::databaseWithRightsTemplate()); }

    // Declared before the window, so it is destroyed after it and outlives the menu that was given
    // this context.
    zitra::testing::TestContext run;
    QMainWindow window;
};

TEST_F(MenuBuilderTest, aUserWhoseRowsHideRaporlarDoesNotSeeIt) {
    MainMenu* menu = installMainMenu(window, run.context, grantAllBut({"Rapor1"}));
    ASSERT_NE(menu->action(QStringLiteral("Rapor1")), nullptr);
    EXPECT_FALSE(menu->action(QStringLiteral("Rapor1"))->isVisible());
    EXPECT_TRUE(menu->action(QStringLiteral("Kasalemleri1"))->isVisible());
    // The 17 include the hidden Raporlar: a refused menu keeps its action and its place and is
    // only made invisible.
    EXPECT_EQ(menu->menuWidget()->actions().size(), 17);
    EXPECT_EQ(window.menuWidget(), menu->menuWidget());
    EXPECT_EQ(menu->action(QStringLiteral("Rapor1"))->text(), QStringLiteral("Raporlar"));
    EXPECT_FALSE(menu->visibility()[commandIndex(QStringLiteral("Rapor1"))]);
}

TEST_F(MenuBuilderTest, itemsFollowTheDesignAndTheRegisteredWindows) {
    int opened = 0;
    // Registered before the menu is installed, so that the item for this window is enabled when
    // the menu is built.
    run.context.forms().registerForm(QStringLiteral("TKasatanimi"), [&](session::FormContext&) {
        ++opened;
        return new QWidget;
    });
    MainMenu* menu = installMainMenu(window, run.context, grantAllBut({}));
    QAction* cashBoxes = menu->action(QStringLiteral("KasaTanm1"));
    QAction* cashSlip = menu->action(QStringLiteral("KasalemFii1"));
    EXPECT_TRUE(cashBoxes->isEnabled());
    EXPECT_FALSE(cashSlip->isEnabled());
    // Granted like the rest, yet hidden: rights alone do not show an item.
    EXPECT_FALSE(menu->action(QStringLiteral("zelSipari1"))->isVisible());
    EXPECT_TRUE(menu->action(QStringLiteral("N5"))->isSeparator());
    EXPECT_EQ(menu->action(QStringLiteral("DvizKurGirii1"))->text(), QStringLiteral("Döviz  Kur Girişi"));
    cashBoxes->trigger();
    cashBoxes->trigger();
    // Two clicks call the factory twice, so the menu does not keep the first window for reuse.
    EXPECT_EQ(opened, 2);
}

TEST_F(MenuBuilderTest, theTemplateRebuiltByARestrictedUserEqualsTheAdministrators) {
    auto& db = test::databaseWithRightsTemplate();
    auto rebuildAs = [&](const RightsRows& rows) {
        // A fresh window for each run, so the second menu does not meet the first one's actions.
        QMainWindow main;
        installMainMenu(main, run.context, rows);
        installRightsTemplateCommand(main, run.context);
        auto* command = main.findChild<QAction*>(QStringLiteral("YetkiKalipDuzenle"));
        EXPECT_EQ(command->shortcut(), QKeySequence(Qt::Key_F12));
        // Emptied first, so the rows read afterwards can only come from this rebuild.
        zitra::testing::clearTables({"yetkalip"});
        run.prompter.expectQuestion(kRebuildTemplateQuestion, session::Answer::Yes);
        command->trigger();
        return storedTemplateTuples(db);
    };
    const auto restricted = rebuildAs(grantAllBut({"BankaRaporlar1", "Rapor1", "KasaTanm1"}));
    const auto administrator = rebuildAs(grantAllBut({}));
    // The count keeps two empty or equally short templates from passing as equal.
    EXPECT_EQ(restricted.size(), 399u);
    EXPECT_EQ(restricted, administrator);
}

}  // namespace
}  // namespace zitra::shell
