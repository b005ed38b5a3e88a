// The entry ticket's save against a lost answer and another window: a ticket goes in once, another scale's
// ticket under the same number is left alone, and a window that loaded a ticket another window stored since
// writes nothing over it.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTableView>
#include <memory>

#include "db/change_counter.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "weighbridge-app/exit_ticket_window.h"
#include "weighbridge-app/slip_store.h"
#include "weighbridge-app/tests/entry_ticket_fixture.h"
#include "weighing/slip_approval.h"

namespace zitra::weighbridge {
namespace {

using session::Answer;
using testing::pressKey;
using testing::replaceText;

const char* const kRenumbered = "başka bir kantarda";

// The plates of the exit ticket's list of vehicles waiting to leave, as a new showing lists them.
QStringList waitingToLeave(session::FormContext& context) {
    serial::FakeSerialLine* line = nullptr;
    const std::unique_ptr<QWidget> exit(createExitTicketWindow(
        context,
        [&line] {
            line = new serial::FakeSerialLine;
            return line;
        },
        [](report::Report&) { return report::Outcome{}; }));
    exit->show();
    return testing::shownColumn(testing::widget<QTableView>(exit.get(), "pendingList"), 0);
}

// The entry ticket on a connection through a relay that can cut it while a statement is on its way.
class UnansweredEntryTicket : public gate_tests::EntryTicketFixture {
  public:
    db::Database& windowDatabase() override { return *relayed; }

    QString told() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }

    testing::DroppingRelay relay{testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = testing::connectThrough(relay);
};

// The connection goes as the first F2's commit is on its way. The next F2, or the close, reads the ticket's
// mark back first: a ticket the commit stored is not stored again (the window says so and closes as after a
// save, proposing the next number), one the commit never reached goes in once, under its own number. Either
// way the truck waits once at the exit.
TEST_F(UnansweredEntryTicket, aTicketWhoseCommitWentUnansweredIsStoredOnceAndWaitsOnceAtTheExit) {
    for (const testing::CutCommit& c : testing::cutCommits()) {
        SCOPED_TRACE(c.what);
        testing::clearTables({"kantargiris"});
        window->show();
        run.prompter.clearRecorded();
        fillTicket();
        weigh("  1250");
        const QPointer<QWidget> shown = window.get();
        ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window.get(), field("PLAKA"), c));
        EXPECT_EQ(slips().size(), c.landed() ? 1u : 0u);
        weigh("  1250");

        testing::saveAgain(run.prompter, shown, field("PLAKA"), c);
        const auto stored = slips();
        ASSERT_EQ(stored.size(), 1u) << told().toStdString();
        EXPECT_EQ(stored.front().value("GIRISKODU").toDouble(), 1);
        EXPECT_EQ(stored.front().value("PLAKA").toString(), "07 AB 123");
        EXPECT_EQ(stored.front().value("BURUT").toDouble(), 1250);
        EXPECT_FALSE(told().contains(QString::fromUtf8(kRenumbered))) << told().toStdString();
        EXPECT_EQ(waitingToLeave(run.context), QStringList{"07 AB 123"});

        window->show();
        EXPECT_EQ(field("GIRISKODU")->text(), "2") << "the next number is proposed";
        window->close();
    }
}

// A commit that never reached the server, and another scale stores its own ticket under the same number
// meanwhile: that row is not the window's, so the next F2 leaves it alone and stores the window's ticket
// under the next free number, telling so.
TEST_F(UnansweredEntryTicket, anotherScalesTicketUnderTheNumberStillMovesTheTicketToTheNextNumber) {
    fillTicket();
    weigh("  1250");
    const testing::CutCommit neverSent{"commit never sent", testing::DroppingRelay::Cut::BeforeForwarding,
                                       false};
    ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window.get(), field("PLAKA"), neverSent));
    const auto otherScale = testing::openConnection(QStringLiteral("other-scale"));
    ASSERT_EQ(
        storeSlip(*otherScale, SlipType::Fruit, {{"GIRISKODU", 1.0}, {"PLAKA", "34 XY 99"}}, SlipOrigin::New)
            .number,
        1);

    run.prompter.clearRecorded();
    weigh("  1250");
    pressKey(field("PLAKA"), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{QString::fromUtf8(
                  "1 numarası başka bir kantarda kullanıldığı için fiş 2 numarası ile kaydedildi.")});
    const auto stored = slips();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.at(0).value("PLAKA").toString(), "34 XY 99");
    EXPECT_EQ(stored.at(1).value("GIRISKODU").toDouble(), 2);
    EXPECT_EQ(stored.at(1).value("PLAKA").toString(), "07 AB 123");
    EXPECT_FALSE(window->isVisible());
}

class TwoWindowsOnOneTicket : public gate_tests::EntryTicketFixture {
  public:
    // Ticket 1 stored, and a second entry ticket window beside the first.
    void SetUp() override {
        EntryTicketFixture::SetUp();
        fillTicket();
        weigh("  1250");
        pressKey(field("PLAKA"), Qt::Key_F2);
        ASSERT_EQ(slips().size(), 1u);
        window->show();
        other.reset(makeWindow(otherLine));
        other->show();
        run.prompter.clearRecorded();
    }
    void TearDown() override {
        other.reset();
        EntryTicketFixture::TearDown();
    }

    static void loadTicketOne(QWidget* on) {
        auto* number = testing::widget<QLineEdit>(on, "GIRISKODU");
        replaceText(number, "1");
        pressKey(number, Qt::Key_Return);
        ASSERT_EQ(testing::widget<QLineEdit>(on, "PLAKA")->text(), "07 AB 123");
    }

    QVariantMap ticketOne() { return slips().front(); }

    void expectRefusedOnce() {
        ASSERT_EQ(run.prompter.messages().size(), 1);
        EXPECT_EQ(run.prompter.messages().front().text, db::staleWindowMessage());
        EXPECT_EQ(run.prompter.messages().front().title, db::staleWindowTitle());
    }

    std::unique_ptr<QWidget> other;
    serial::FakeSerialLine* otherLine = nullptr;
};

// Both windows reopen ticket 1; the first stores a change. The second's save and its delete are refused
// with the stale-window message: the first window's work stays, and the second keeps what it shows.
TEST_F(TwoWindowsOnOneTicket, theSecondWindowsSaveAndDeleteAreRefusedOnceTheFirstStoredTheTicket) {
    loadTicketOne(window.get());
    loadTicketOne(other.get());
    replaceText(field("PLAKA"), "07 CD 456");
    weigh("  1300");
    pressKey(field("PLAKA"), Qt::Key_F2);
    ASSERT_TRUE(run.prompter.messages().isEmpty());
    EXPECT_EQ(ticketOne().value("PLAKA").toString(), "07 CD 456");

    auto* otherPlate = testing::widget<QLineEdit>(other.get(), "PLAKA");
    replaceText(otherPlate, "07 EF 789");
    weighOn(other.get(), otherLine, "  1400");
    pressKey(otherPlate, Qt::Key_F2);
    expectRefusedOnce();
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(otherPlate->text(), "07 EF 789");

    run.prompter.clearRecorded();
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    pressKey(otherPlate, Qt::Key_F3);
    expectRefusedOnce();
    const auto stored = slips();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().value("PLAKA").toString(), "07 CD 456");
    EXPECT_EQ(stored.front().value("BURUT").toDouble(), 1300);
}

// The office approves the slip the gate's window shows and withdraws the approval again, pricing it on the
// way: the gate's save is refused, and the office's work stays.
TEST_F(TwoWindowsOnOneTicket, aTicketTheOfficeWroteSinceTheGateLoadedItIsRefused) {
    loadTicketOne(window.get());
    db::Database& office = testing::testDatabase();
    const weighing::Approver who{QStringLiteral("Onaycı"), QStringLiteral("5"),
                                 QDateTime(QDate(2026, 12, 17), QTime(11, 0))};
    const QVariantMap loaded =
        weighing::readFruitSlip(office, QStringLiteral("1"), 1).value_or(QVariantMap());
    QVariantMap priced = loaded;
    priced.insert(QStringLiteral("FIYAT"), 2.0);
    ASSERT_EQ(weighing::approveFruitSlip(office, loaded, priced, who, db::saveMark()),
              weighing::TicketWrite::Written);
    const QVariantMap approved =
        weighing::readFruitSlip(office, QStringLiteral("1"), 1).value_or(QVariantMap());
    QVariantMap withdrawn = approved;
    ASSERT_EQ(weighing::withdrawFruitSlip(office, approved, withdrawn, who, db::saveMark()),
              weighing::TicketWrite::Written);

    replaceText(field("PLAKA"), "07 CD 456");
    weigh("  1300");
    pressKey(field("PLAKA"), Qt::Key_F2);
    expectRefusedOnce();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ticketOne().value("PLAKA").toString(), "07 AB 123");
    EXPECT_EQ(ticketOne().value("FIYAT").toDouble(), 2);
    EXPECT_EQ(ticketOne().value("BURUT").toDouble(), 1250);
}

// The exit ticket takes the waiting truck; meanwhile the entry ticket reopens it and stores a change. The
// exit ticket's save is refused and the change stays.
TEST_F(TwoWindowsOnOneTicket, theExitTicketDoesNotWriteOverAnEntryStoredAfterItTookTheTruck) {
    serial::FakeSerialLine* exitLine = nullptr;
    const std::unique_ptr<QWidget> exit(createExitTicketWindow(
        run.context,
        [&exitLine] {
            exitLine = new serial::FakeSerialLine;
            return exitLine;
        },
        [](report::Report&) { return report::Outcome{}; }));
    exit->show();
    testing::doubleClickCell(testing::widget<QTableView>(exit.get(), "pendingList"), 0);
    ASSERT_EQ(testing::widget<QLineEdit>(exit.get(), "GIRISKODU")->text(), "1");

    loadTicketOne(window.get());
    replaceText(field("PLAKA"), "07 CD 456");
    weigh("  1300");
    pressKey(field("PLAKA"), Qt::Key_F2);
    ASSERT_TRUE(run.prompter.messages().isEmpty());

    testing::widget<QComboBox>(exit.get(), "exitLoad")->setCurrentIndex(1);
    weighOn(exit.get(), exitLine, "   400");
    ASSERT_EQ(testing::widget<QLineEdit>(exit.get(), "DARA")->text(), "400");
    pressKey(testing::widget<QLineEdit>(exit.get(), "PLAKA"), Qt::Key_F2);
    expectRefusedOnce();
    EXPECT_TRUE(exit->isVisible());
    EXPECT_EQ(ticketOne().value("PLAKA").toString(), "07 CD 456");
    EXPECT_EQ(ticketOne().value("DARA").toDouble(), 0);
}

}  // namespace
}  // namespace zitra::weighbridge
