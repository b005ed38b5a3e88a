/*
 * Sets up one company with a customer account, an item and a cash box, types documents into real
 * editor windows, and checks both what the windows show and what the tables hold. A test builds a
 * WindowsRun first, since typedInvoice and typedSlip open their windows through its form registry.
 * The returned window can be handed to a Shown, which, declared after the WindowsRun, is destroyed
 * before it, while the database and lookups still exist. The Kept checks read the window and the
 * Stored checks read the database. Their figures depend on the seeded rows and typed values, so
 * these must change together.
 */
#pragma once

// The windows the server-fault tests keep open while the server stops or its disk fills: a sales invoice and
// a collection slip typed in by the user, on the test program's own server, with the checks that what was
// typed stays and that a save stores it whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <initializer_list>
#include <memory>

#include "accounts/accounts_forms.h"
#include "cash/cash_forms.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "receipt_slip/receipt_slip_form.h"
#include "session/form_registry.h"
#include "shell/data_module.h"
#include "testing/scratch_run.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::faults::test {

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// The one message the last command gave: an error starting with `sentence`.
inline void expectOneError(zitra::testing::ScratchRun& scratch, const QString& sentence) {
    const auto& messages = scratch.run.prompter.messages();
    ASSERT_EQ(messages.size(), 1) << scratch.run.prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(messages.first().kind, session::MessageKind::Error);
    EXPECT_TRUE(messages.first().text.startsWith(sentence)) << messages.first().text.toStdString();
    scratch.run.prompter.clearRecorded();
}

// Looks at everything recorded since the last clear, not just at the latest command.
inline void expectNoMessage(zitra::testing::ScratchRun& scratch) {
    EXPECT_TRUE(scratch.run.prompter.messageTexts().isEmpty())
        << scratch.run.prompter.messageTexts().join("|").toStdString();
}

// The table name becomes part of the SQL text, as a bound parameter cannot stand for a table, so
// pass a fixed name. Rows of every company are counted.
inline int count(db::Database& database, const char* table) {
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

// Shows the window as the user's click would and takes it down with the test (hidden first, as a closed
// window is).
class Shown {
  public:
    explicit Shown(QWidget* window) : window_(window) {
        // ASSERT_NE cannot be used in a constructor because it returns a value, hence the
        // expectation followed by a plain return.
        EXPECT_NE(window, nullptr);
        if (!window)
            return;
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    ~Shown() {
        // The pointer turns null if the window was already deleted, for instance on closing; then
        // the hide is skipped and the delete does nothing.
        if (window_)
            window_->hide();
        delete window_.data();
        zitra::testing::deleteOwnerlessWindows();
    }
    // With two copies, the first one destroyed would take the window away from the other.
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;
    QWidget* get() const { return window_; }

  private:
    QPointer<QWidget> window_;
};

// The administrator on the scratch database with the account 120, the item E1 at 10 and cash box 1; the
// data module open and the invoice, account and cash windows registered.
struct WindowsRun {
    explicit WindowsRun(std::initializer_list<const char*> alsoCleared = {})
        : scratch({"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "irsstkfis", "irsstkdet", "cop",
                   "tahsilatana", "tahsilatdetay", "kasatnm", "doviztur", "kur", "satici", "ticarigrup"}) {
        // Runs before the inserts below, so naming a seeded table here still leaves its seeded row
        // in place.
        for (const char* table : alsoCleared)
            scratch.database.execStatic(
                QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(QString::fromUtf8(table))));
        auto& login = scratch.run.context.sirketBilgileri();
        login.CompanyName = QStringLiteral("Test Narenciye");
        login.WorkDate = QStringLiteral("17.12.2026");
        // The same day as the login's work date, so results do not depend on the day the tests
        // run.
        scratch.run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        auto& db = scratch.database;
        db.exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS, DURUMU) "
                               "VALUES (?, 120, 'PORTAKAL LTD', 'TL', 1, 'Aktif')"),
                {company()});
        // With KDV 0 and a price of 10, a quantity of 20 totals exactly 200, the figure the
        // invoice checks expect.
        db.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1, KDV, BIRIM) "
                               "VALUES (?, 'E1', 'ELMA', 1, 10, 0, 'KG')"),
                {company()});
        db.exec(QStringLiteral("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')"),
                {company()});
        db.exec(QStringLiteral("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL'), (?, 2, 'USD')"),
                {company(), company()});
        kaynak = std::make_unique<shell::TKaynak>(scratch.run.context);
        scratch.run.context.setLookups(kaynak.get());
        // Comes after the login and the inserts, so the data it opens on already includes them.
        kaynak->reopenForCompany();
        documents::registerSalesInvoice(scratch.run.context.forms());
        accounts::registerAccountForms(scratch.run.context.forms());
        cash::registerCashForms(scratch.run.context.forms());
    }
    // The context holds a bare pointer to the data module, so it is reset before the members are
    // destroyed.
    ~WindowsRun() { scratch.run.context.setLookups(nullptr); }

    zitra::testing::ScratchRun scratch;
    // Built on the context inside `scratch`, so it must stay declared after it: members are
    // destroyed in reverse order.
    std::unique_ptr<shell::TKaynak> kaynak;
};

// A new sales invoice to the account 120: 20 of E1 at 10.
inline QWidget* typedInvoice(WindowsRun& r) {
    session::UGFatura_ request;
    // Part of the open request, separate from the quantity 20 typed below.
    request.FISTUR = 20;
    QWidget* opened = r.scratch.run.context.forms().open(QStringLiteral("Tsatisfaturasi"), request);
    auto* window = dynamic_cast<documents::DocumentEditorForm*>(opened);
    EXPECT_NE(window, nullptr);
    if (!window)
        return opened;
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    documents::test::enterAccount(window, "120");
    // The price is not typed: it has to come from the item's row for the line to reach 20 x 10 =
    // 200.
    documents::test::typeCell(window, 0, "MALKODU", "E1");
    documents::test::typeCell(window, 0, "MIKTAR", "20");
    return window;
}

// Accepts a plain widget, so the result of typedInvoice or Shown::get() fits; null fails the first
// assertion.
inline void expectInvoiceKept(QWidget* shown) {
    auto* window = dynamic_cast<documents::DocumentEditorForm*>(shown);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(zitra::testing::widget<QLineEdit>(window, "FIRKOD")->text(), "120");
    ASSERT_FALSE(window->editor().lines().empty());
    EXPECT_EQ(window->editor().lines().front().text("MALKODU"), "E1");
    EXPECT_DOUBLE_EQ(window->editor().lines().front().num("MIKTAR"), 20);
    EXPECT_DOUBLE_EQ(window->editor().lines().front().num("TUTAR"), 200);
    // The grid is checked besides the editor's lines, as the shown text could differ from the data
    // behind it.
    EXPECT_EQ(zitra::testing::shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "E1");
}

// Neither query filters by company, so both tables must be empty before the save. Requiring
// exactly one row also catches a document stored twice by a repeated save.
inline void expectInvoiceStored(db::Database& database) {
    const auto headers = database.rows(QStringLiteral("SELECT FIRKODTEMP, GENTUT FROM stkfis"));
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_DOUBLE_EQ(headers.front().value("FIRKODTEMP").toDouble(), 120);
    EXPECT_DOUBLE_EQ(headers.front().value("GENTUT").toDouble(), 200);
    const auto lines = database.rows(QStringLiteral("SELECT MALKODU, MIKTAR FROM stkdet"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().value("MALKODU").toString(), "E1");
    EXPECT_DOUBLE_EQ(lines.front().value("MIKTAR").toDouble(), 20);
    EXPECT_EQ(
        database.scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE FIRKOD = 120 AND BORC = 200"))
            .toInt(),
        1)
        << "the invoice's ledger row";
}

// A field missing from the slip's columns gives -1, which is no valid column.
inline int slipColumn(const char* field) {
    return static_cast<int>(receipt_slip::slipColumns().indexOf(QLatin1String(field)));
}

// A new collection slip: 500 from the account 120.
inline receipt_slip::ReceiptSlipForm* typedSlip(WindowsRun& r) {
    QWidget* opened =
        r.scratch.run.context.forms().open(QStringLiteral("TTahsilatGirisi"), session::DocumentOpenRequest{});
    auto* window = dynamic_cast<receipt_slip::ReceiptSlipForm*>(opened);
    EXPECT_NE(window, nullptr);
    if (!window)
        return nullptr;
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    zitra::testing::typeIntoCell(window->grid(), 0, slipColumn("FIRKOD"), QStringLiteral("120"));
    zitra::testing::typeIntoCell(window->grid(), 0, slipColumn("TUTAR"), QStringLiteral("500"));
    // The name was never typed, so seeing it shows that the account was looked up.
    EXPECT_EQ(zitra::testing::shownText(window->grid(), 0, slipColumn("FIRADI")), "PORTAKAL LTD");
    return window;
}

inline void expectSlipKept(receipt_slip::ReceiptSlipForm* window) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QTableWidget* grid = window->grid();
    EXPECT_EQ(zitra::testing::shownText(grid, 0, slipColumn("FIRKOD")), "120");
    EXPECT_EQ(zitra::testing::shownText(grid, 0, slipColumn("FIRADI")), "PORTAKAL LTD");
    // The amount was typed into TUTAR and is read back here from DOVIZTUTAR, formatted with a
    // decimal comma.
    EXPECT_EQ(zitra::testing::shownText(grid, 0, slipColumn("DOVIZTUTAR")), "500,00");
    EXPECT_TRUE(zitra::testing::widget<QLineEdit>(window, "T1")->text().startsWith("500,00"));
}

// The slip stored whole; `ledgerRowsBefore` are the company's ledger rows before it.
inline void expectSlipStored(db::Database& database, int ledgerRowsBefore = 0) {
    EXPECT_EQ(count(database, "tahsilatana"), 1);
    EXPECT_DOUBLE_EQ(database.scalar(QStringLiteral("SELECT TUTAR FROM tahsilatana")).toDouble(), 500);
    EXPECT_EQ(count(database, "tahsilatdetay"), 1);
    EXPECT_EQ(
        database
            .scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE FIRKOD = 120 AND ALACAK = 500"))
            .toInt(),
        1);
    EXPECT_EQ(
        database.scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ?"), {company()})
            .toInt(),
        ledgerRowsBefore + 1);
}

}  // namespace zitra::faults::test
