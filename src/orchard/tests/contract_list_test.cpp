// "Bahçe Sözleşme Listesi": the contracts above, the weighbridge tickets of the one under the cursor below.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "contract_test_support.h"
#include "orchard/contract_list.h"
#include "orchard/contract_store.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard::test {
namespace {

using zitra::testing::shownRowCount;
using zitra::testing::widget;

// The fixture saves three contracts and four weighbridge tickets before it opens the window, so
// the list has its rows from the start. A ticket belongs to a contract when both the account and
// the contract number agree, and the ticket data is chosen to tell the two conditions apart.
class ContractListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContractContext();
        for (const double account : {1.0, 2.0, 3.0}) {
            QVariantMap contract = lumpSum();
            contract.insert("FIRKOD", account);
            // The next number is asked for again before each save, so accounts 1, 2 and 3 get
            // contracts 1, 2 and 3.
            saveContract(database(), {company(), "7", "Yönetici"},
                         {contract, nextContractNumber(database(), company()), {}, {}});
        }
        // Contract 1 of account 1 has two tickets; account 2's ticket under number 1 belongs to no contract
        // of it, and contract 2 has one.
        const struct {
            int ticket;
            double account;
            double contract;
            double net;
        } tickets[] = {{10, 1, 1, 900}, {11, 1, 1, 1100}, {12, 2, 1, 50}, {13, 2, 2, 700}};
        for (const auto& t : tickets)
            database().exec(
                "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, FIRKOD, SOZLESMENO, NET, BURUT) "
                "VALUES (?, 10, ?, ?, ?, ?, ?)",
                {company(), t.ticket, t.account, t.contract, t.net, t.net + 100});
        registerContractList(run->context.forms());
        window = run->context.forms().open(QString::fromLatin1(kContractListClass));
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    void TearDown() override { delete window.data(); }

    QTableView* contracts() { return widget<QTableView>(window, "cxGrid1"); }
    QTableView* tickets() { return widget<QTableView>(window, "cxGrid2"); }
    // Reads column 0 of the rows shown, in their order, so comparing the lists checks the order of
    // the tickets too.
    QList<int> ticketNumbers() {
        QList<int> numbers;
        for (int row = 0; row < shownRowCount(tickets()); ++row)
            numbers << tickets()->model()->index(row, 0).data(Qt::EditRole).toInt();
        return numbers;
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    QPointer<QWidget> window;
};

TEST_F(ContractListTest, movingDownShowsTheTicketsOfEachContractInTurn) {
    ASSERT_EQ(shownRowCount(contracts()), 3);
    EXPECT_EQ(ticketNumbers(), (QList<int>{10, 11}));
    // This footer counts the tickets, it does not add up their numbers: tickets 10 and 11 give 2.
    EXPECT_EQ(widget<QLabel>(window, "footer_GIRISKODU")->text(), "2");
    // Contract 2 shows ticket 13 but not 12, which has account 2 but contract number 1. Contract 3
    // has no ticket, so the lower grid must become empty instead of keeping the rows of the
    // contract before.
    const QList<QList<int>> expected{{13}, {}};
    for (const QList<int>& numbers : expected) {
        contracts()->setFocus();
        QTest::keyClick(contracts(), Qt::Key_Down);
        EXPECT_EQ(ticketNumbers(), numbers);
    }
    EXPECT_EQ(widget<QLabel>(window, "footer_GIRISKODU")->text(), "0");
    QTest::keyClick(contracts(), Qt::Key_Up);
    QTest::keyClick(contracts(), Qt::Key_Up);
    EXPECT_EQ(ticketNumbers(), (QList<int>{10, 11}));
    // 900 + 1100 = 2000, shown with a point between the thousands.
    EXPECT_EQ(widget<QLabel>(window, "footer_NET")->text(), "2.000");
}

}  // namespace
}  // namespace zitra::orchard::test
