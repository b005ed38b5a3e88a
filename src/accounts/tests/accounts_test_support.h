/*
 * Gives the account window tests a fixture that logs in, empties the account tables, builds the
 * data module and registers the windows. A test then inserts rows, opens a window by its class
 * name and checks the outcome with count() or value(). The insert helpers stamp rows with
 * company(), the same value count() filters on. The context is handed pointers to the data module
 * and the opener, both members of the fixture, so the two are reached through the fixture and the
 * context alike.
 */
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "accounts/accounts_forms.h"
#include "db/database.h"
#include "session/document_opener.h"
#include "shell/data_module.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::accounts::test {

using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::typeText;
using zitra::testing::widget;
using Answer = session::Answer;

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// Remembers the files the windows asked the desktop to open.
class RecordingOpener : public session::DocumentOpener {
  public:
    // Returns true without launching anything, so the calling window carries on as after a
    // successful open and the test reads the path from opened.
    bool open(const QString& path) override {
        opened << path;
        return true;
    }
    QStringList opened;
};

// A logged-in administrator of the test company with the account windows registered and the data module
// open; every test starts on empty account tables.
class AccountsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run.logInAdministrator();
        auto& login = run.context.sirketBilgileri();
        login.DONEM = 1;
        login.DONEMKODU = 1;
        zitra::testing::clearTables({"firma", "firmasevk", "carihareket", "hesapturu", "fgrup", "ticarigrup",
                                     "satici", "mahaletanimi", "iltanimi", "ilcetanimi", "stkfis",
                                     "irsstkfis", "kredistkfis", "odemeplanidetay", "yerlesim", "doviztur",
                                     "kantargiris", "kasagiriscikis", "kantargirispalet"});
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        run.context.setDocumentOpener(&opener);
        registerAccountForms(run.context.forms());
    }

    void TearDown() override {
        // A window that was already destroyed has left its QPointer null, and deleting null does
        // nothing, so nothing is deleted twice.
        for (const QPointer<QWidget>& window : windows) delete window.data();
        // Windows the test's windows opened (an editor from a list's "İncele") go too: left alive, they would
        // answer the next test's focus changes with this test's context, which is gone.
        QList<QPointer<QWidget>> left;
        // Deleting one window can destroy others it owns, so the raw pointers go into QPointers
        // before the first delete.
        for (QWidget* window : QApplication::topLevelWidgets()) left.append(window);
        for (const QPointer<QWidget>& window : left) delete window.data();
    }

    // The data module as the login leaves it, after the test's rows are in.
    void openLookups() { kaynak->reopenForCompany(); }

    // A missing window is recorded as a failure and then thrown, so the test ends here instead of
    // using null. The result of the wait for activation is dropped: a window that does not become
    // active fails nothing by itself.
    QWidget* open(const char* className, const std::any& request = {}) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className), request);
        if (!window) {
            ADD_FAILURE() << "no window " << className;
            throw zitra::testing::WidgetNotFound(className);
        }
        windows.emplace_back(window);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }

    void exec(const QString& sql, const QVariantList& params = {}) { db.exec(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params); }
    // The condition is pasted into the SQL, and its parameters are bound after the company because
    // SIRKOD comes first. With "FIRKOD = ?" and {10} the bound values are company(), 10. A
    // condition containing OR needs its own parentheses, since AND binds tighter.
    int count(const char* table, const QString& condition = QStringLiteral("1 = 1"),
              const QVariantList& params = {}) {
        QVariantList all{company()};
        all.append(params);
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SIRKOD = ? AND %2")
                         .arg(QLatin1String(table), condition),
                     all)
            .toInt();
    }

    void addAccount(double code, const QString& name, const QString& status = QStringLiteral("Aktif"),
                    double type = 0, const QString& address = {}) {
        exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, HESAPTURU, ADRES1) VALUES "
                            "(?, ?, ?, ?, ?, ?)"),
             {company(), code, name, status, type, address});
    }
    void addType(double code, const QString& name) {
        exec(QStringLiteral("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
             {company(), code, name});
    }
    void addGroup(double code, const QString& name) {
        exec(QStringLiteral("INSERT INTO fgrup (SIRKOD, GRUP, GRUPADI) VALUES (?, ?, ?)"),
             {company(), code, name});
    }
    void addLedgerRow(double code, const QString& name, double debit, double credit) {
        exec(QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, BORC, ALACAK, ISLEMTURU) "
                            "VALUES (?, ?, ?, ?, ?, '20')"),
             {company(), code, name, debit, credit});
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    // Declared after run and so destroyed before it: the data module is built on run.context.
    std::unique_ptr<shell::TKaynak> kaynak;
    RecordingOpener opener;
    std::vector<QPointer<QWidget>> windows;
};

}  // namespace zitra::accounts::test
