// Two windows on one receipt: whichever writes second is refused with the message, nothing it held is
// written and nothing the first one saved is lost. And a save costs the same statements whatever its size.
#include "cash_test_support.h"
#include "db/change_counter.h"

namespace zitra::cash::test {
namespace {

using namespace receipt_slip;

class StaleReceipt : public CashDbTest {
  protected:
    const ReceiptProfile& profile() { return collectionReceipt(); }

    Receipt saved() {
        account(120, u("A"));
        account(130, u("B"));
        Receipt receipt = start(profile());
        line(profile(), receipt, 120, u("A"), 10);
        line(profile(), receipt, 130, u("B"), 20);
        EXPECT_TRUE(saveReceipt(db, profile(), actor(), receipt).done());
        return receipt;
    }
    Receipt reopen(const Receipt& receipt) {
        return *loadReceipt(db, profile(), company(), receipt.header.value("FISNO").toDouble());
    }
    // Every row of the tables a receipt writes.
    QStringList snapshot() {
        QStringList rows;
        for (const char* table : {"tahsilatana", "tahsilatdetay", "carihareket", "firma", "cop"})
            for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1").arg(table))) {
                QStringList cells;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + u'=' + it->toString();
                rows << QString::fromLatin1(table) + u':' + cells.join(u'|');
            }
        rows.sort();
        return rows;
    }
    void expectStale(const SlipOutcome& outcome) {
        EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
        EXPECT_EQ(outcome.message, db::staleWindowMessage());
        EXPECT_EQ(outcome.title, QStringLiteral("Dikkat"));
    }
};

TEST_F(StaleReceipt, aSaveFromAWindowOpenedBeforeAnotherSavedIsRefusedAndKeepsWhatWasTyped) {
    const Receipt first = saved();
    Receipt a = reopen(first);
    Receipt b = reopen(first);
    account(140, u("C"));
    appendLine(db, profile(), a);
    line(profile(), a, 140, u("C"), 30);
    ASSERT_TRUE(saveReceipt(db, profile(), actor(), a).done());
    const QStringList before = snapshot();

    b.lines[0].insert("TUTAR", 99);
    b.lines[0].insert("DOVIZTUTAR", 99);
    appendLine(db, profile(), b);
    line(profile(), b, 130, u("B"), 40);
    const std::size_t typed = b.lines.size();
    expectStale(saveReceipt(db, profile(), actor(), b));

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count("tahsilatdetay", "FIRKOD = 140 AND TUTAR = 30"), 1);  // the first window's line stands
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 60);
    ASSERT_EQ(b.lines.size(), typed);
    EXPECT_EQ(b.lines[0].value("TUTAR").toDouble(), 99);
}

TEST_F(StaleReceipt, aLineDeleteAndAWholeDeleteFromAStaleWindowAreRefused) {
    const Receipt first = saved();
    Receipt a = reopen(first);
    Receipt b = reopen(first);
    a.lines[1].insert("TUTAR", 25);
    a.lines[1].insert("DOVIZTUTAR", 25);
    ASSERT_TRUE(saveReceipt(db, profile(), actor(), a).done());
    const QStringList before = snapshot();

    expectStale(deleteLine(db, profile(), actor(), b, 0));
    expectStale(deleteReceipt(db, profile(), actor(), b));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(b.lines.size(), 2u);
}

TEST_F(StaleReceipt, aReceiptAnotherWindowDeletedIsNotBroughtBack) {
    const Receipt first = saved();
    Receipt a = reopen(first);
    Receipt b = reopen(first);
    ASSERT_TRUE(deleteReceipt(db, profile(), actor(), a).done());
    b.lines[0].insert("TUTAR", 11);
    b.lines[0].insert("DOVIZTUTAR", 11);
    expectStale(saveReceipt(db, profile(), actor(), b));
    EXPECT_EQ(count("tahsilatana"), 0);
    EXPECT_EQ(count("tahsilatdetay"), 0);
    EXPECT_EQ(count("carihareket"), 0);
}

// A new receipt's first save writes over its reservation only while the reservation stands as the window
// left it: one that another writer changed or took away is refused, and nothing of the receipt is written.
TEST_F(StaleReceipt, aNewReceiptWhoseReservationChangedOrWentIsRefusedAndWritesNothing) {
    account(120, u("A"));
    for (const char* meanwhile :
         {"UPDATE tahsilatana SET SURUM = 1, ACIKLAMA = 'BAŞKA'", "DELETE FROM tahsilatana"}) {
        SCOPED_TRACE(meanwhile);
        db.execStatic(QStringLiteral("DELETE FROM tahsilatana"));
        Receipt receipt = start(profile());
        line(profile(), receipt, 120, u("A"), 10);
        db.execStatic(QString::fromUtf8(meanwhile));
        const QStringList before = snapshot();
        expectStale(saveReceipt(db, profile(), actor(), receipt));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(receipt.lines[0].value("TLTEMP").toDouble(), 0);  // nothing marked saved
    }
}

// A printed number another receipt carries is told first, as before the save writes anything, whether the
// reservation still stands or not; the reservation is left as it was and a free number then saves.
TEST_F(StaleReceipt, aNewReceiptsTakenNumberIsToldBeforeItsReservationIsAskedAfter) {
    account(120, u("A"));
    Receipt other = start(profile());
    line(profile(), other, 120, u("A"), 5);
    ASSERT_TRUE(saveReceipt(db, profile(), actor(), other).done());
    const double taken = other.header.value("MAKBUZNO").toDouble();
    for (bool reservationGone : {false, true}) {
        SCOPED_TRACE(reservationGone);
        Receipt receipt = start(profile());
        const double fisno = receipt.header.value("FISNO").toDouble();
        line(profile(), receipt, 120, u("A"), 10);
        receipt.header.insert("MAKBUZNO", taken);
        if (reservationGone)
            db.exec(QStringLiteral("DELETE FROM tahsilatana WHERE FISNO = ?"), {fisno});
        const QStringList before = snapshot();
        const SlipOutcome outcome = saveReceipt(db, profile(), actor(), receipt);
        EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
        EXPECT_EQ(outcome.message, numberTakenMessage(taken));
        EXPECT_EQ(outcome.field, QStringLiteral("MAKBUZNO"));
        EXPECT_EQ(snapshot(), before);
        if (reservationGone)
            continue;
        EXPECT_EQ(value("SELECT SURUM FROM tahsilatana WHERE FISNO = ?", {fisno}).toInt(), -1);
        receipt.header.insert("MAKBUZNO", taken + 100);
        ASSERT_TRUE(saveReceipt(db, profile(), actor(), receipt).done());
        EXPECT_EQ(value("SELECT MAKBUZNO FROM tahsilatana WHERE FISNO = ?", {fisno}).toDouble(), taken + 100);
        EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana WHERE FISNO = ?", {fisno}).toDouble(), 10);
        // The save's own counter, which no reservation holds.
        EXPECT_EQ(value("SELECT SURUM FROM tahsilatana WHERE FISNO = ?", {fisno}).toLongLong(),
                  receipt.saveMark);
        EXPECT_EQ(count("carihareket", QStringLiteral("BELGENO = '%1'").arg(taken + 100)), 1);
    }
}

TEST_F(StaleReceipt, oneWindowSavesDeletesALineAndSavesAgainWithoutBeingStale) {
    Receipt receipt = saved();
    receipt.lines[0].insert("TUTAR", 15);
    receipt.lines[0].insert("DOVIZTUTAR", 15);
    ASSERT_TRUE(saveReceipt(db, profile(), actor(), receipt).done());
    ASSERT_TRUE(deleteLine(db, profile(), actor(), receipt, 1).done());
    appendLine(db, profile(), receipt);
    line(profile(), receipt, 130, u("B"), 5);
    ASSERT_TRUE(saveReceipt(db, profile(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 20);
    EXPECT_EQ(value("SELECT SURUM FROM tahsilatana").toLongLong(),
              receipt.header.value("SURUM").toLongLong());
    ASSERT_TRUE(deleteReceipt(db, profile(), actor(), receipt).done());
    EXPECT_EQ(count("tahsilatana"), 0);
}

class ReceiptStatements : public CashDbTest {};

TEST_F(ReceiptStatements, aSaveSendsAsManyStatementsForTwoHundredLinesAsForTwo) {
    for (int i = 0; i <= 200; ++i) account(1000 + i, u("HESAP"));
    // The collection posts ledger rows only; the quick collection also moves the accounts' totals.
    for (const ReceiptProfile* profile : {&collectionReceipt(), &quickCollection()}) {
        const auto statementsOfSave = [&](int lines, bool again) {
            Receipt receipt = start(*profile);
            for (int i = 0; i < lines; ++i) line(*profile, receipt, 1000 + i, u("HESAP"), 10 + i);
            if (again) {
                EXPECT_TRUE(saveReceipt(db, *profile, actor(), receipt).done());
                for (int i = 0; i < lines; ++i) {
                    receipt.lines[std::size_t(i)].insert("TUTAR", 20 + i);
                    receipt.lines[std::size_t(i)].insert("DOVIZTUTAR", 20 + i);
                }
                receipt.lines[0].insert("FIRKOD", 1000 + lines);  // one line moves to another account
            }
            db.failStatementAt(0);
            EXPECT_TRUE(saveReceipt(db, *profile, actor(), receipt).done());
            return db.statementCount();
        };
        // The first saves fill what the data layer keeps per connection.
        statementsOfSave(2, false);
        statementsOfSave(2, true);
        EXPECT_EQ(statementsOfSave(2, false), statementsOfSave(200, false));
        EXPECT_EQ(statementsOfSave(2, true), statementsOfSave(200, true));
    }
}

TEST_F(ReceiptStatements, fiveHundredSavesLeaveTheCardTotalAtItsSumWithNoStrayFractions) {
    account(120, u("A"));
    Receipt receipt = start(quickCollection());
    line(quickCollection(), receipt, 120, u("A"), 0.1);
    line(quickCollection(), receipt, 120, u("A"), 0.2);
    double expected = 0;
    for (int i = 1; i <= 500; ++i) {
        // Amounts of every size, as a day of collections brings them.
        const double first = lineAmount(0.01 * (i * 7919 % 100003));
        const double second = lineAmount(0.03 * (i * 104729 % 1009));
        for (auto [index, amount] : {std::pair{0, first}, std::pair{1, second}}) {
            receipt.lines[std::size_t(index)].insert("TUTAR", amount);
            receipt.lines[std::size_t(index)].insert("DOVIZTUTAR", amount);
        }
        ASSERT_TRUE(saveReceipt(db, quickCollection(), actor(), receipt).done());
        expected = lineAmount(first + second);
    }
    // Exactly the double of the decimal figure, not one a few binary fractions away.
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 120").toDouble(), expected);
    EXPECT_EQ(value("SELECT BAKIYE FROM firma WHERE FIRKOD = 120").toDouble(), expected);
}

}  // namespace
}  // namespace zitra::cash::test
