// The receipt's "Tarihi" typed over as a clerk types it and stored by F2: digits with or without their dots,
// a click on the part to change, and a date that does not exist refused with its message, nothing stored.
#include <QLineEdit>

#include "cash_window_support.h"
#include "testing/date_fields.h"
#include "ui/date_box.h"

namespace zitra::cash::test {
namespace {

constexpr int kByTab = -1;

class ReceiptDates : public CashWindowTest {
  protected:
    // A stored collection receipt of 17.12.2026 with one line, opened in its window.
    ReceiptSlipForm* storedReceipt() {
        account(120, u("LİMONCU"));
        Receipt receipt = start(collectionReceipt());
        receipt.header.insert("FISTAR", QDate(2026, 12, 17));
        line(collectionReceipt(), receipt, 120, u("LİMONCU"), 500);
        EXPECT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
        session::DocumentOpenRequest request;
        request.OpenExisting = true;
        request.FISNO = receipt.header.value("FISNO").toDouble();
        return open<ReceiptSlipForm>("TTahsilatGirisi", request);
    }

    QDate storedDate() { return value("SELECT FISTAR FROM tahsilatana").toDate(); }
    QVariant storedCounter() { return value("SELECT SURUM FROM tahsilatana"); }
};

TEST_F(ReceiptDates, aTypedDateIsStoredAsItReadsAndOneThatDoesNotExistIsRefusedWithNothingStored) {
    const struct {
        const char* how;
        int clickBefore;  // the character a click lands before, or kByTab
        const char* typed;
        QDate stored;         // what the save stores; the receipt's own date where the text is refused
        const char* refusal;  // the message of a refused date, or none
    } cases[] = {
        {"a whole date without dots", kByTab, "20122026", QDate(2026, 12, 20), nullptr},
        {"a whole date with dots", kByTab, "20.12.2026", QDate(2026, 12, 20), nullptr},
        {"the day alone", kByTab, "05", QDate(2026, 12, 5), nullptr},
        {"a click on the day", 0, "05", QDate(2026, 12, 5), nullptr},
        {"a click on the month", 3, "11", QDate(2026, 11, 17), nullptr},
        {"a click on the year", 6, "2025", QDate(2025, 12, 17), nullptr},
        {"a click on the day, a whole date without dots", 0, "05012027", QDate(2027, 1, 5), nullptr},
        {"no 31st of February", kByTab, "31022026", QDate(2026, 12, 17), "Geçersiz tarih: 31.02.2026"},
        {"no month 13", 3, "13", QDate(2026, 12, 17), "Geçersiz tarih: 17.13.2026"},
        {"no 29th of February that year", kByTab, "29.02.2027", QDate(2026, 12, 17),
         "Geçersiz tarih: 29.02.2027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        zitra::testing::clearTables({"tahsilatana", "tahsilatdetay", "carihareket", "firma"});
        run.prompter.clearRecorded();
        QPointer<ReceiptSlipForm> window = storedReceipt();
        auto* date = widget<ui::DateBox>(window, "DBDateEdit1");
        ASSERT_EQ(date->text(), "17.12.2026");
        const QVariant counter = storedCounter();
        if (c.clickBefore == kByTab)
            zitra::testing::tabIntoDateAndType(date, QString::fromLatin1(c.typed));
        else
            zitra::testing::clickIntoDateAndType(date, c.clickBefore, QString::fromLatin1(c.typed));
        // F2 with the focus still in the date: the save reads the date the box shows, or none is made.
        pressKey(date, Qt::Key_F2);
        EXPECT_EQ(storedDate(), c.stored);
        if (c.refusal) {
            EXPECT_EQ(run.prompter.messageTexts(), QStringList{u(c.refusal)});
            EXPECT_EQ(storedCounter(), counter) << "the refused date stored the receipt";
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(date->text(), "17.12.2026");
            EXPECT_EQ(date->date(), QDate(2026, 12, 17));
        } else {
            EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
                << run.prompter.messageTexts().join('|').toStdString();
        }
        if (!window.isNull())
            window->close();
    }
}

// A date refused as the box is left by Tab gives the box back the date it had when the clerk came into it,
// not one the typing passed through; the save that follows stores that one. Left with a date, the box holds
// it: a date refused after coming back gives way to that one.
TEST_F(ReceiptDates, aDateRefusedOnLeavingGivesBackTheDateTheBoxHadWhenEntered) {
    QPointer<ReceiptSlipForm> window = storedReceipt();
    auto* date = widget<ui::DateBox>(window, "DBDateEdit1");
    zitra::testing::clickIntoDateAndType(date, 0, "30");
    zitra::testing::clickIntoDateAndType(date, 3, "02");
    pressKey(date, Qt::Key_Tab);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Geçersiz tarih: 30.02.2026")});
    EXPECT_EQ(date->text(), "17.12.2026");

    zitra::testing::clickIntoDateAndType(date, 0, "30");
    pressKey(date, Qt::Key_Tab);
    zitra::testing::clickIntoDateAndType(date, 3, "02");
    pressKey(date, Qt::Key_Tab);
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Geçersiz tarih: 30.02.2026"));
    EXPECT_EQ(date->text(), "30.12.2026");
    click(window, "dxButton1");
    EXPECT_EQ(storedDate(), QDate(2026, 12, 30));
}

}  // namespace
}  // namespace zitra::cash::test
