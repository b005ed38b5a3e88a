/*
 * Gives the code table tests a logged-in user, emptied tables and helpers that act on windows as a
 * user would. SetUp connects the context to the test database and to a recorder of lookups, then
 * registers the windows; open and pick go through that same registry. Keys and clicks reach the
 * widgets, while insert, value and count go straight to the database, so a test can compare what a
 * window shows with what it stored. Windows from open are remembered and deleted in TearDown,
 * before the context goes.
 */
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "session/lookup_models.h"
#include "stock/code_tables.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {

using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::typeText;
using zitra::testing::widget;
using Answer = session::Answer;

// Records which of the data module's lookups the windows reopened.
class RecordingLookups : public session::LookupModels {
  public:
    QAbstractItemModel* lookup(const QString&) override { return nullptr; }
    // Keeps order and duplicates, so a test that compares the whole list also notices a second
    // reopen.
    void reopen(const QString& datasetName) override { reopened << datasetName; }
    QStringList reopened;
};

// A logged-in user of the test company with the stock code windows registered, each test on empty tables.
class CodeTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run.context.setDatabase(&db);
        run.context.setLookups(&lookups);
        // Taken by reference, because the values have to land in the context's own record.
        auto& login = run.context.sirketBilgileri();
        login.SIRKOD = company();
        login.UserCode = QStringLiteral("1");
        login.YETKI = QStringLiteral("A");
        registerCodeTableForms(run.context.forms());
        zitra::testing::clearTables({"grup", "altgrup", "detaygrup", "ambar", "deprtman", "birim", "marka",
                                     "model", "stok", "stkdet", "kantargirispalet", "yuklenenpaletler"});
    }

    void TearDown() override {
        // A QPointer turns null when its window is destroyed earlier, and deleting null does
        // nothing, so no window is deleted twice.
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    static QString company() { return QString::fromUtf8(zitra::testing::kCompany); }

    QWidget* open(const char* className) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className));
        if (!window) {
            ADD_FAILURE() << "no window " << className;
            // Thrown after the failure is recorded, so callers can use the result without a null
            // check.
            throw zitra::testing::WidgetNotFound(className);
        }
        windows.emplace_back(window);
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }

    QLineEdit* field(QWidget* window, const char* name) {
        return zitra::testing::widget<QLineEdit>(window, QString::fromLatin1(name));
    }

    // The save and delete keys of the windows, pressed where the focus is.
    void press(QWidget* window, Qt::Key key) {
        // focusWidget is null when no child has taken the focus; the key then goes to the window
        // itself.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        zitra::testing::pressKey(target, key);
    }

    QTableView* grid(QWidget* window) {
        return zitra::testing::widget<QTableView>(window, QStringLiteral("grid"));
    }

    // A mouse click on the row, as the user picks it in the grid.
    void clickRow(QWidget* window, int row) {
        QTableView* view = grid(window);
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // view.
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // A row of a code table of the company.
    void addRow(const char* table, double code, const char* name) {
        insert(QStringLiteral("INSERT INTO %1 (SIRKOD, KODU, ADI, USER) VALUES (?, ?, ?, '1')")
                   .arg(QLatin1String(table)),
               {company(), code, QString::fromUtf8(name)});
    }

    QString nameOf(const char* table, double code) {
        return value(QStringLiteral("SELECT ADI FROM %1 WHERE SIRKOD = ? AND KODU = ?")
                         .arg(QLatin1String(table)),
                     {company(), code})
            .toString();
    }

    void insert(const QString& sql, const QVariantList& params = {}) { db.exec(sql, params); }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params); }

    int count(const char* table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SIRKOD = ?").arg(QLatin1String(table)),
                     {company()})
            .toInt();
    }

    // Runs the registered pick list modally; `act` gets the list once it is up, as the user sees it.
    std::optional<QVariantMap> pick(const char* className, std::function<void(QWidget*)> act) {
        // Posted before the pick starts, because pick does not return until the list closes; the
        // zero timer fires once the list's own event loop runs.
        QTimer::singleShot(0, [act] {
            QWidget* list = QApplication::activeModalWidget();
            if (!list) {
                ADD_FAILURE() << "no pick list came up";
                return;
            }
            list->activateWindow();
            (void)QTest::qWaitForWindowActive(list);
            act(list);
        });
        return run.context.forms().pick(QString::fromLatin1(className), {});
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    RecordingLookups lookups;
    std::vector<QPointer<QWidget>> windows;
};

}  // namespace zitra::stock::test
