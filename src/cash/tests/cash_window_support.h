/*
 * Sets up a cash window test from the login to the open window, and closes everything afterwards.
 * The set-up fills the company's tables, attaches the data module to the test context and then
 * registers the forms, so a test can open a window by its class name. The windows opened that way
 * are remembered and deleted at tear-down, while the context and data module they work with still
 * exist. Typing and clicking go through shared helpers that find widgets by object name.
 */
#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "accounts/accounts_forms.h"
#include "cash/cash_forms.h"
#include "cash_test_support.h"
#include "receipt_slip/receipt_slip_form.h"
#include "shell/data_module.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::cash::test {

using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::typeText;
using zitra::testing::widget;
using Answer = session::Answer;
using receipt_slip::ReceiptSlipForm;
using receipt_slip::slipColumns;

// A logged-in administrator with the account and cash windows registered, cash box 1 "MERKEZ" and the data
// module open.
class CashWindowTest : public CashDbTest {
  protected:
    void SetUp() override {
        CashDbTest::SetUp();
        zitra::testing::clearTables({"satici", "ticarigrup"});
        run.logInAdministrator();
        auto& login = run.context.sirketBilgileri();
        login.CompanyName = QStringLiteral("Test Narenciye");
        login.WorkDate = QStringLiteral("17.12.2026");
        // The clock is fixed on the same day as the login's work date, so results do not depend on
        // the day the tests run.
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        db.exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL'), (?, 2, 'USD')",
                {company(), company()});
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        // Comes after the cash box and currency rows are inserted, so the module opens on a
        // company that already has them.
        kaynak->reopenForCompany();
        accounts::registerAccountForms(run.context.forms());
        registerCashForms(run.context.forms());
    }

    void TearDown() override {
        // A window that has already been destroyed reads as null through its QPointer, and
        // deleting null does nothing.
        for (const QPointer<QWidget>& window : windows) delete window.data();
        CashDbTest::TearDown();
    }

    template <typename T = QWidget>
    T* open(const char* className, const std::any& request = {}) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className), request);
        if (!window) {
            ADD_FAILURE() << "no window " << className;
            throw zitra::testing::WidgetNotFound(className);
        }
        // Recorded before the type check below, so a window of the wrong type is still deleted at
        // tear-down when the check throws.
        windows.emplace_back(window);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        auto* typed = dynamic_cast<T*>(window);
        if (!typed)
            throw zitra::testing::WidgetNotFound(className);
        return typed;
    }

    // Types into a grid cell as the cell editor would commit it.
    static void typeCell(QTableWidget* grid, int row, const QString& field, const QString& text) {
        // The field must be one of slipColumns: an unknown name gives -1, and the grid has no item
        // there to write to. The cell itself must already hold an item too.
        const int column = static_cast<int>(slipColumnIndex(field));
        grid->setCurrentCell(row, column);
        grid->item(row, column)->setText(text);
    }
    static qsizetype slipColumnIndex(const QString& field) { return slipColumns().indexOf(field); }

    void click(QWidget* root, const char* name) { zitra::testing::click(root, QString::fromLatin1(name)); }

    // Declared before kaynak, which is built on its context. Members are destroyed in reverse
    // order, so the context outlives the data module.
    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    std::vector<QPointer<QWidget>> windows;
};

}  // namespace zitra::cash::test
