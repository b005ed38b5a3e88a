#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include "documents/family/tests/proven_whole.h"
#include "testing/test_context.h"
#include "testing/test_database.h"

namespace zitra::planning::test {

inline const QString kCompany = QString::fromLatin1(zitra::testing::kCompany);

inline db::Database& db() {
    return zitra::testing::testDatabase();
}

inline void exec(const QString& sql, const QVariantList& params = {}) {
    db().exec(sql, params);
}

inline double scalar(const QString& sql, const QVariantList& params = {}) {
    return db().scalar(sql, params).toDouble();
}

inline void insertStockCard(const QString& code, const QString& name, double average = 0, double purchase = 0,
                            double lastSale = 0) {
    exec(QStringLiteral(
             "INSERT INTO stok (SIRKOD, KODU, ADI, ORTALISFIYATI, ALISFIYAT, SONSATISFIYATI, DONEM, "
             "DONEMKODU) VALUES (?, ?, ?, ?, ?, ?, 1, 1)"),
         {kCompany, code, name, average, purchase, lastSale});
}

// The login the windows' tests work under, on the test database.
inline void logInForWindows(zitra::testing::TestContext& run) {
    run.context.setDatabase(&db());
    auto& login = run.context.sirketBilgileri();
    login.SIRKOD = kCompany;
    login.UserCode = QStringLiteral("1");
    login.UserName = QString::fromUtf8("Yönetici");
    login.YETKI = QStringLiteral("A");
    login.WorkDate = QStringLiteral("18.12.2026");
    login.DONEM = login.DONEMKODU = 1;
    run.clock.setToday(QDate(2026, 12, 19));
}

// The grid's column of the caption the user reads.
inline int columnOf(const QTableView* grid, const char* caption) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(caption))
            return c;
    ADD_FAILURE() << caption;
    return 0;
}

// The list of `listClass` shown, its new-document entry `entry` chosen: the editor of `editorClass` it
// opened.
inline QWidget* openNewFromList(zitra::testing::TestContext& run, const char* listClass, const char* entry,
                                const char* editorClass) {
    QWidget* list = run.context.forms().open(QString::fromLatin1(listClass));
    list->show();
    QApplication::setActiveWindow(list);
    auto* add = list->findChild<QAction*>(QString::fromLatin1(entry));
    EXPECT_NE(add, nullptr);
    if (add)
        add->trigger();
    QWidget* editor = run.context.forms().latest(QString::fromLatin1(editorClass));
    EXPECT_NE(editor, nullptr);
    if (editor) {
        QApplication::setActiveWindow(editor);
        (void)QTest::qWaitForWindowActive(editor);
    }
    return editor;
}

// Counts the statements of `command` on a fresh `prepare`d state, then fails each in turn: the command
// reports the failure and the tables stay as they were. `command` returns whether it went through and whether
// it reported a failure.
template <class Prepare, class Command>
void expectWholeOrNothing(const char* name, const QStringList& tables, const Prepare& prepare,
                          const Command& command) {
    int statements = 0;
    for (int run = 0; run < 2; ++run) {
        auto state = prepare();
        db().failStatementAt(0);
        ASSERT_TRUE(command(state).done()) << name;
        statements = db().statementCount();
    }
    ASSERT_GT(statements, 2) << name;
    for (int failing = 1; failing <= statements; ++failing) {
        auto state = prepare();
        const QStringList before = documents::test::tableSnapshot(tables);
        db().failStatementAt(failing);
        const auto outcome = command(state);
        db().failStatementAt(0);
        EXPECT_TRUE(outcome.failed) << name << " statement " << failing;
        EXPECT_EQ(documents::test::tableSnapshot(tables), before) << name << " statement " << failing;
    }
}

}  // namespace zitra::planning::test
