#pragma once

// A logged-out run of the main program against the test database: the context of scripted fakes, the data
// module, a few users and companies, and the steps of a user logging in through the login's widgets.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "security/password_hash.h"
#include "shell/command_registry.h"
#include "shell/data_module.h"
#include "shell/login_dialog.h"
#include "shell/main_window.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::shell::test {

inline const QString kSecondCompany = QStringLiteral("002");

class LoginFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        db::Database& db = zitra::testing::testDatabase();
        run.context.setDatabase(&db);
        run.context.setLookups(&kaynak);
        db.exec(QStringLiteral("DELETE FROM user WHERE KODU <> ?"),
                {QString::fromUtf8(zitra::testing::kAdminCode)});
        db.exec(QStringLiteral("DELETE FROM sirket WHERE SIRKOD <> ?"),
                {QString::fromUtf8(zitra::testing::kCompany)});
        db.exec(QStringLiteral("DELETE FROM yet"));
        db.exec(QStringLiteral("INSERT INTO sirket (SIRKOD, ADI, PARA) VALUES (?, 'Bahçe Tarım', 'TL')"),
                {kSecondCompany});
        addUser(QString::fromUtf8(zitra::testing::kCompany), QStringLiteral("2"), QStringLiteral("Depocu"),
                {});
        addUser(kSecondCompany, QStringLiteral("5"), QStringLiteral("Muhasebe"), QStringLiteral("bahce"));
    }

    static void addUser(const QString& company, const QString& code, const QString& name,
                        const QString& password, const QString& alis = QStringLiteral("HAYIR")) {
        zitra::testing::testDatabase().exec(
            QStringLiteral(
                "INSERT INTO user (SIRKOD, KODU, ADI, SIFRE, YETKI, alis) VALUES (?, ?, ?, ?, 'N', ?)"),
            {company, code, name, password.isEmpty() ? QString() : security::hashPassword(password), alis});
    }

    // A stock clerk's rights as the rights editor writes them: a row for every top-level menu, four of them
    // granted, and two items of those taken away.
    static void grantClerkRights(const QString& company, int user) {
        db::Database& db = zitra::testing::testDatabase();
        for (int index : topLevelCommands()) {
            const QString name = menuCommands()[index].name;
            db.exec(QStringLiteral(
                        "INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, DURUM, VIS) VALUES (?, ?, ?, ?, 1)"),
                    {company, user, name, kClerkMenus.contains(menuCommands()[index].caption) ? 2 : 1});
        }
        for (const char* name : {"HzlStokGirii1", "demeRaporu1"})
            db.exec(QStringLiteral(
                        "INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, DURUM, VIS) VALUES (?, ?, ?, 1, 1)"),
                    {company, user, QString::fromLatin1(name)});
    }
    // The top-level menus the clerk is granted, in menu order.
    inline static const QStringList kClerkMenus = {
        QStringLiteral("Tanımlar"), QStringLiteral("Stok Yönetimi"), QStringLiteral("Kasa Yönetimi"),
        QStringLiteral("Raporlar")};

    // The steps of a user at the login: a letter typed into each list picks the first name starting with
    // it, Enter moves on; the password is typed and Enter pressed.
    static void typeLogin(Tgirisf& dialog, const QString& companyLetter, const QString& userLetter,
                          const QString& password) {
        auto* firlist = zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("firlist"));
        zitra::testing::typeText(firlist, companyLetter);
        zitra::testing::pressKey(firlist, Qt::Key_Return);
        if (!userLetter.isEmpty()) {
            auto* users = zitra::testing::widget<QComboBox>(&dialog, QStringLiteral("DBLookupComboBox1"));
            zitra::testing::typeText(users, userLetter);
            zitra::testing::pressKey(users, Qt::Key_Return);
        }
        auto* password_ = zitra::testing::widget<QLineEdit>(&dialog, QStringLiteral("Edit3"));
        if (!password.isEmpty())
            zitra::testing::typeText(password_, password);
        zitra::testing::pressKey(password_, Qt::Key_Return);
    }

    // The main window started as the program starts it, the test company's administrator logging in.
    std::unique_ptr<Tanaform> startedAsAdministrator() {
        StartupHooks hooks;
        hooks.runLogin = [](Tgirisf& dialog) {
            dialog.show();
            typeLogin(dialog, QStringLiteral("T"), QStringLiteral("Y"),
                      QString::fromUtf8(zitra::testing::kAdminPassword));
            return dialog.result() == QDialog::Accepted;
        };
        hooks.endProgram = [](int code) { ADD_FAILURE() << "the program ended with " << code; };
        hooks.programPath = programFolder_.filePath(QStringLiteral("Zitra"));
        auto window = std::make_unique<Tanaform>(run.context, kaynak, hooks);
        window->show();
        EXPECT_TRUE(window->startUp()) << run.prompter.messageTexts().join(u'|').toStdString();
        return window;
    }

    // The one-copy lock is named after the program's path: a folder of the test's own keeps it apart from
    // every other test run on the machine.
    QTemporaryDir programFolder_;

    zitra::testing::TestContext run;
    TKaynak kaynak{run.context};
};

}  // namespace zitra::shell::test
