#pragma once

// The bank windows' test fixture: a logged-in run with the data module's lookups and every bank window
// registered, the windows it opens closed at the end, and the typing and reading of the slips' grids.
#include <QPointer>
#include <QTableWidget>
#include <memory>

#include "accounts/accounts_forms.h"
#include "bank/bank_forms.h"
#include "bank_test_support.h"
#include "session/open_requests.h"
#include "shell/data_module.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::bank::test {

using zitra::testing::pressKey;
using zitra::testing::widget;

// The slips' columns as the bank windows show them.
inline int column(const QTableWidget* grid, const char* caption) {
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == QString::fromUtf8(caption))
            return c;
    ADD_FAILURE() << "no column " << caption;
    return 0;
}

class BankWindowTest : public BankDbTest {
  protected:
    void SetUp() override {
        BankDbTest::SetUp();
        zitra::testing::clearTables({"satici", "ticarigrup"});
        run.logInAdministrator();
        auto& login = run.context.sirketBilgileri();
        login.CompanyName = QStringLiteral("Test Narenciye");
        login.WorkDate = QStringLiteral("15.12.2026");
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL')", {company()});
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        accounts::registerAccountForms(run.context.forms());
        registerBankForms(run.context.forms());
    }

    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        BankDbTest::TearDown();
    }

    template <typename T = QWidget>
    T* open(const char* className, const std::any& request = {}) {
        QWidget* window =
            zitra::testing::showRegistered(run.context, QString::fromLatin1(className), request);
        windows.emplace_back(window);
        auto* typed = dynamic_cast<T*>(window);
        if (!typed)
            throw zitra::testing::WidgetNotFound(className);
        return typed;
    }

    // Types into a cell as its editor commits it, then presses Enter there.
    static void type(QTableWidget* grid, int row, const char* caption, const QString& text) {
        grid->setCurrentCell(row, column(grid, caption));
        grid->item(row, column(grid, caption))->setText(text);
        grid->setCurrentCell(row, column(grid, caption));
        pressKey(grid, Qt::Key_Return);
    }
    static QString shown(QTableWidget* grid, int row, const char* caption) {
        return zitra::testing::shownText(grid, row, column(grid, caption));
    }

    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    std::vector<QPointer<QWidget>> windows;
};

}  // namespace zitra::bank::test
