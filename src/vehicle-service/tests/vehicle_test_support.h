#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "db/db_error.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "vehicle-service/vehicle_forms.h"

namespace zitra::vehicle_service::test {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::typeText;
using zitra::testing::widget;
using Answer = session::Answer;

inline QString company() {
    return QString::fromLatin1(zitra::testing::kCompany);
}

// A logged-in administrator of the test company with the desk's windows registered; every test starts on
// empty customer and service tables.
class VehicleWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run.logInAdministrator();
        zitra::testing::clearTables({"musterikarti", "serviskarti", "firma"});
        registerVehicleServiceForms(run.context.forms());
    }

    void TearDown() override {
        QList<QPointer<QWidget>> left;
        // Pop-ups of drop-downs are top-level too but belong to their box, which deletes them.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->parentWidget() == nullptr)
                left.append(window);
        }
        for (const QPointer<QWidget>& window : left) delete window.data();
    }

    QWidget* open(const char* className, const std::any& request = {}) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className), request);
        if (!window) {
            ADD_FAILURE() << "no window " << className;
            throw zitra::testing::WidgetNotFound(className);
        }
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }

    QLineEdit* edit(QWidget* window, const char* name) {
        return widget<QLineEdit>(window, QString::fromLatin1(name));
    }

    // Enter in each field of `order` (from the first) moves the focus to the next one.
    void expectEnterOrder(QWidget* window, const QStringList& order) {
        QWidget* current = widget<QWidget>(window, order.value(0));
        current->setFocus();
        for (int i = 1; i < order.size(); ++i) {
            pressKey(current, Qt::Key_Return);
            current = QApplication::focusWidget();
            ASSERT_TRUE(current) << "no focus after " << order[i - 1].toStdString();
            EXPECT_EQ(current->objectName().toStdString(), order[i].toStdString());
        }
    }

    // "Kaydet" in the window with every INSERT failing on the server: the message, and the card's fields as
    // typed (the caller checks the table).
    void expectFailedSaveKeeps(QWidget* window, const QStringList& fields) {
        QStringList typed;
        for (const QString& field : fields) typed << widget<QLineEdit>(window, field)->text();
        db.setStatementHook([](const QString& sql, const QVariantList&) {
            if (sql.startsWith(QLatin1String("INSERT")))
                throw db::DbError(QStringLiteral("boom"), QString(), sql);
        });
        click(window, "Kaydet");
        db.setStatementHook({});
        EXPECT_EQ(run.prompter.messageTexts().value(0), "boom");
        for (int i = 0; i < fields.size(); ++i)
            EXPECT_EQ(widget<QLineEdit>(window, fields[i])->text(), typed[i]) << fields[i].toStdString();
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params); }
    int count(const char* table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SIRKOD = ?").arg(QLatin1String(table)),
                     {company()})
            .toInt();
    }
    QString customerColumn(double number, const char* column) {
        return value(QStringLiteral("SELECT `%1` FROM musterikarti WHERE SIRKOD = ? AND IDNO = ?")
                         .arg(QLatin1String(column)),
                     {company(), number})
            .toString();
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
};

}  // namespace zitra::vehicle_service::test
