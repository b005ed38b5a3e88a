// A new installation end to end: an empty database, the administration program's first start, then the main
// program's login with the administrator it made, and the whole menu granted.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "admin/administrators.h"
#include "shell/command_registry.h"
#include "shell/data_module.h"
#include "shell/login_dialog.h"
#include "shell/rights_apply.h"
#include "shell/rights_template.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::admin {
namespace {

TEST(FirstStartToLogin, theFirstAdministratorLogsIntoTheMainProgramWithEveryMenuItem) {
    shell::registerSchemaExtras();
    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::clearTables({"yet", "user", "sirket"});
    ASSERT_FALSE(administratorExists(db));

    createFirstAdministrator(
        db, {QStringLiteral("010"), QStringLiteral("Narin Narenciye"), QStringLiteral("7"),
             QStringLiteral("Ayşe Kaya"), QStringLiteral("ilk-parola"), QStringLiteral("ilk-parola")});
    EXPECT_TRUE(administratorExists(db));

    zitra::testing::TestContext run;
    run.context.setDatabase(&db);
    shell::TKaynak kaynak(run.context);
    run.context.setLookups(&kaynak);
    shell::Tgirisf login(run.context, kaynak);
    login.show();
    auto* companies = zitra::testing::widget<QComboBox>(&login, QStringLiteral("firlist"));
    zitra::testing::typeText(companies, QStringLiteral("N"));
    zitra::testing::pressKey(companies, Qt::Key_Return);
    auto* users = zitra::testing::widget<QComboBox>(&login, QStringLiteral("DBLookupComboBox1"));
    zitra::testing::typeText(users, QStringLiteral("A"));
    zitra::testing::pressKey(users, Qt::Key_Return);
    auto* password = zitra::testing::widget<QLineEdit>(&login, QStringLiteral("Edit3"));
    zitra::testing::typeText(password, QStringLiteral("ilk-parola"));
    zitra::testing::pressKey(password, Qt::Key_Return);

    ASSERT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(run.context.sirketBilgileri().SIRKOD, QStringLiteral("010"));
    EXPECT_EQ(run.context.sirketBilgileri().YETKI, QStringLiteral("A"));
    const auto rows = shell::readRightsRows(db, QStringLiteral("010"), 7);
    ASSERT_FALSE(rows.empty());
    const auto visible = shell::applyRights(rows);
    const auto& menu = shell::menuCommands();
    ASSERT_EQ(visible.size(), menu.size());
    // Every entry shows but those the menu hides from everyone (its design visibility); separators are no
    // entries and carry no right.
    for (std::size_t i = 0; i < menu.size(); ++i) {
        if (!menu[i].isSeparator()) {
            EXPECT_EQ(visible[i], menu[i].designVisible) << menu[i].name.toStdString();
        }
    }
}

}  // namespace
}  // namespace zitra::admin
