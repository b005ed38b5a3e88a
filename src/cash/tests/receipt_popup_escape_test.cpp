// Esc in an open pop-up of a receipt (the date's calendar, a drop-down list) closes that pop-up and nothing
// else: the receipt stays open with what was typed, and no close question comes.
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "cash_window_support.h"
#include "testing/popup_escape_check.h"

namespace zitra::cash::test {
namespace {

class ReceiptPopupEscape : public CashWindowTest {
  protected:
    void SetUp() override {
        CashWindowTest::SetUp();
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 1, ?)", {company(), u("ALİ")});
        kaynak->reopenForCompany();
        account(120, u("LİMONCU"));
    }

    session::DocumentOpenRequest storedCollection() {
        Receipt receipt = start(collectionReceipt());
        line(collectionReceipt(), receipt, 120, u("LİMONCU"), 500);
        EXPECT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
        session::DocumentOpenRequest request;
        request.OpenExisting = true;
        request.FISNO = receipt.header.value("FISNO").toDouble();
        return request;
    }
};

TEST_F(ReceiptPopupEscape, escInTheCalendarOrADropDownClosesOnlyThatPopUp) {
    const struct {
        const char* window;
        bool stored;  // a stored receipt opened again, or a new one
    } cases[] = {{"TTahsilatGirisi", false}, {"TTahsilatGirisi", true}, {"TodemeGirisi", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.stored ? " stored" : " new"));
        run.prompter.clearRecorded();
        const std::any request =
            c.stored ? std::any(storedCollection()) : std::any(session::DocumentOpenRequest{});
        QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>(c.window, request);
        QTableWidget* grid = window->grid();
        const int account = static_cast<int>(slipColumnIndex("FIRKOD"));
        if (!c.stored) {
            // The account typed into the first line, key by key.
            zitra::testing::typeIntoCell(grid, 0, account, QStringLiteral("120"));
            ASSERT_EQ(grid->item(0, account)->text(), "120");
        }

        const zitra::testing::PopupEscapeResult escaped = zitra::testing::escapeEveryPopup(window);
        EXPECT_EQ(escaped.faults, QStringList());
        // The date's calendar and the cash box, representative and currency lists at least.
        EXPECT_GE(escaped.opened, 4);
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(grid->item(0, account)->text(), "120");
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join('|').toStdString();

        // Esc with no pop-up open still closes the receipt, asking about the typed line first.
        if (!c.stored) {
            // The offscreen platform gives the window neither its activation nor its focus back when a pop-up
            // closes, as a display does.
            QApplication::setActiveWindow(window);
            auto* description = widget<QLineEdit>(window, "DBEdit1");
            description->setFocus(Qt::OtherFocusReason);
            run.prompter.expectQuestion(u("YAPILAN DEĞİŞİKLİKLERİ"), Answer::No);
            pressKey(description, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(window.isNull() || !window->isVisible());
        } else {
            window->close();
        }
    }
}

}  // namespace
}  // namespace zitra::cash::test
