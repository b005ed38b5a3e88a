// The statement window when a handler of its own meets an error it does not handle: the user reads it, and
// the window takes the next click.
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <stdexcept>

#include "account_reports_fixture.h"
#include "accounts/account_classes.h"
#include "db/db_error.h"
#include "session/guarded_application.h"
#include "session/open_requests.h"

namespace zitra::account_reports::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

class StatementWindowErrorsTest : public AccountReportsTest {
  protected:
    void SetUp() override {
        AccountReportsTest::SetUp();
        before_ = session::GuardedApplication::reportThrough(&run.prompter);
    }
    void TearDown() override {
        session::GuardedApplication::reportThrough(before_);
        AccountReportsTest::TearDown();
    }

  private:
    session::Prompter* before_ = nullptr;
};

TEST_F(StatementWindowErrorsTest, aHandlersErrorIsToldAndTheWindowTakesTheNextClick) {
    account(120, QStringLiteral("Limon Ltd"));
    ledger(120, QDate(2025, 3, 1), QStringLiteral("01"), 150, true);
    // A slip the statement starts whose window cannot be made.
    run.context.forms().registerForm<session::PaymentHandOff, session::DocumentOpenRequest>(
        QStringLiteral("TTahsilatGirisi"),
        [](session::FormContext&, const session::SlipRequest&) -> QWidget* {
            throw std::runtime_error("tahsilat penceresi kurulamadı");
        });
    QPointer<QWidget> window = run.context.forms().open(QString::fromLatin1(accounts::kStatementClass));
    ASSERT_TRUE(window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    click(window, "Tahsilat");
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{"İşlem yapılamadı\n\nAyrıntı: tahsilat penceresi kurulamadı"});
    run.prompter.clearRecorded();

    // The accounts' table gone from under the window: Enter in the code looks the account up.
    exec(QStringLiteral("RENAME TABLE firma TO firma_gizli"));
    auto restore = qScopeGuard([this] { exec(QStringLiteral("RENAME TABLE firma_gizli TO firma")); });
    QString told;
    try {
        db.rows(QStringLiteral("SELECT FIRKOD FROM firma LIMIT 1"));
    } catch (const db::DbError& error) {
        told = error.message();
    }
    ASSERT_FALSE(told.isEmpty());
    auto* code = widget<QLineEdit>(window, "Edit3");
    replaceText(code, QStringLiteral("120"));
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{told});
    run.prompter.clearRecorded();
    restore.dismiss();
    exec(QStringLiteral("RENAME TABLE firma_gizli TO firma"));

    // The next click: "Detay" lists the account's statement.
    auto* detail = widget<QRadioButton>(window, "Detaylimi0");
    click(detail);
    EXPECT_TRUE(detail->isChecked());
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_GT(widget<QTableView>(window, "DBGrid1")->model()->rowCount(), 0);
}

}  // namespace
}  // namespace zitra::account_reports::test
