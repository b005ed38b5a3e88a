// The account windows the main program registers are the ones its menu opens.
#include <gtest/gtest.h>

#include <QSet>

#include "accounts/accounts_forms.h"
#include "shell/command_registry.h"
#include "testing/test_context.h"

namespace {

// Compares two independent sources, the menu's command table and the form registry, against names
// spelled out here. A window newly added to the menu is covered only once its class name is added
// to the list.
TEST(AccountsMenuWiring, everyAccountWindowTheMenuOpensIsRegistered) {
    zitra::testing::TestContext run;
    zitra::accounts::registerAccountForms(run.context.forms());
    const QStringList registered = run.context.forms().registeredClasses();
    QSet<QString> opened;
    // Commands that open no window are left out, and the set folds together several commands
    // opening the same class.
    for (const auto& command : zitra::shell::menuCommands())
        if (command.action.opensWindow())
            opened.insert(QString::fromLatin1(command.action.className));
    for (const char* window : {"Tfirmaf", "Thizlicari", "Tcarihesaturutanimi", "Tfirmagrup", "Tticarigrup",
                               "Tstctnm", "Tmahaletanimlari", "Tcarihesaplar", "Ttaksitkart",
                               "Todemeplanilistesi", "TPOSSATIS", "Tborcalacaklistesi"}) {
        EXPECT_TRUE(opened.contains(QString::fromLatin1(window))) << "no menu item opens " << window;
        EXPECT_TRUE(registered.contains(QString::fromLatin1(window))) << window << " is not registered";
    }
    // These classes are checked for registration alone; the test says nothing about a menu item
    // for them.
    for (const char* list : {"Tfirmag", "Tcarihesaturulistesi", "Tcarihesapgruplistesi", "Tsaticilist",
                             "Tbolgelistesi", "Tticarigruplistesi", "Todemeplanigiris"})
        EXPECT_TRUE(registered.contains(QString::fromLatin1(list))) << list << " is not registered";
}

}  // namespace
