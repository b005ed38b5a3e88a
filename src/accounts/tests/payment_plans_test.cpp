// Payment and collection plans as the services keep them: numbers reserved at opening, lines checked before
// anything is written, line numbers per plan, the paid mark.
#include <gtest/gtest.h>

#include "accounts/payment_plans.h"
#include "accounts_test_support.h"
#include "db/change_counter.h"

namespace zitra::accounts::test {
namespace {

// Runs the plan functions against the test database: startPlan reserves a header, addLine fills
// lines in memory, savePlan checks and writes them, and loadPlan or storedLine reads the result
// back. A plan has to be started before it can take lines, because its number ties the lines to
// the header. The tests share the three accounts inserted in SetUp, and both plan tables start
// empty, so expected plan numbers count from 1. Several tests hold two copies of a plan at once to
// show what a save does when the stored plan has moved on.
class PaymentPlansTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        zitra::testing::clearTables({"odemeplaniana", "odemeplanidetay"});
        // Accounts 10 and 11 are in USD and can go on a plan; 12 is in TL and serves the currency
        // refusal. Account 10 carries a different value in each group column, 3 to 8, so a copy
        // taken from the wrong column shows up in the saved line.
        exec(QStringLiteral(
                 "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, DOVIZCINSI, FGRUP, FIRMAALTGRUP, "
                 "FIRMAALTGRUP1, FIRMAALTGRUP2, HESAPTURU, MERKEZHESAP) VALUES "
                 "(?, 10, 'LİMON A.Ş.', 'Aktif', 'USD', 3, 4, 5, 6, 7, 8), "
                 "(?, 11, 'PORTAKAL LTD', 'Aktif', 'USD', 0, 0, 0, 0, 0, 0), "
                 "(?, 12, 'MANDALİNA', 'Aktif', 'TL', 0, 0, 0, 0, 0, 0)"),
             {company(), company(), company()});
    }

    PlanActor actor() const {
        // The company name is expected back as SIRKETADI and the date as FISTAR, so changing
        // either here means changing the checks below.
        return {company(), QStringLiteral("Test Şirketi"), QStringLiteral("1"), QDate(2024, 3, 1)};
    }

    // A line of the account, accepted as the editor accepts it.
    void addLine(PaymentPlan& plan, double account, double collect, double pay, const QDate& due) {
        // ASSERT_TRUE returns from the enclosing function without a value, so this helper has to
        // stay void. The appended line is the last one, which is why its index is the size less
        // one.
        appendPlanLine(db, plan);
        const int index = static_cast<int>(plan.lines.size()) - 1;
        ASSERT_TRUE(takePlanAccount(plan, index, *planAccount(db, company(), account)).done());
        // The amounts and the due date go straight into the map with no check, so a test can also
        // build a line that savePlan must refuse.
        plan.lines.back().insert(QStringLiteral("BORC"), collect);
        plan.lines.back().insert(QStringLiteral("ALACAK"), pay);
        plan.lines.back().insert(QStringLiteral("VADETARIHI"), due);
    }

    QVariantMap storedLine(double fisno, double sira) {
        const auto rows = db.rows(
            QStringLiteral("SELECT * FROM odemeplanidetay WHERE SIRKOD = ? AND FISNO = ? AND SIRA = ?"),
            {company(), fisno, sira});
        // An empty map means there is no such line; the tests tell a deleted line from a stored
        // one by isEmpty.
        return rows.empty() ? QVariantMap{} : rows.front();
    }

    double fisno(const PaymentPlan& plan) { return plan.header.value(QStringLiteral("FISNO")).toDouble(); }
};

TEST_F(PaymentPlansTest, aNewPlanIsReservedAtOpeningAndItsNumbersComeAgainWhenItIsLeftEmpty) {
    PaymentPlan first = startPlan(db, actor());
    // The second plan is opened before the first is saved. It can only get number 2 if the first
    // opening already put its header in the table.
    PaymentPlan second = startPlan(db, actor());
    EXPECT_EQ(fisno(first), 1);
    EXPECT_EQ(first.header.value("MAKBUZNO").toDouble(), 1);
    EXPECT_EQ(fisno(second), 2);
    EXPECT_EQ(second.header.value("MAKBUZNO").toDouble(), 2);
    const auto header =
        db.rows(QStringLiteral("SELECT * FROM odemeplaniana WHERE SIRKOD = ? AND FISNO = 1"), {company()});
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header.front().value("FISTUR").toDouble(), kPlanType);
    EXPECT_EQ(header.front().value("DOVIZTURU").toString(), "USD");
    EXPECT_EQ(header.front().value("DOVIZKUR").toDouble(), 1);
    EXPECT_EQ(header.front().value("SATICINO").toDouble(), 1);
    EXPECT_EQ(header.front().value("FISTAR").toDate(), QDate(2024, 3, 1));

    // Releasing the empty second plan deletes its header. The highest number left is 1, so the
    // next opening gets 2 again and no gap remains.
    releasePlan(db, company(), fisno(second));
    EXPECT_EQ(count("odemeplaniana"), 1);
    EXPECT_EQ(fisno(startPlan(db, actor())), 2);
}

TEST_F(PaymentPlansTest, eachNumberOfANewPlanIsCountedOnItsOwnSeries) {
    // Another plan already holds receipt number 1 under a higher plan number.
    exec(QStringLiteral("INSERT INTO odemeplaniana (SIRKOD, FISTUR, FISNO, MAKBUZNO) VALUES (?, 24, 5, 1)"),
         {company()});
    // The highest plan number on file is 5 and the highest receipt number is 1, so the new plan
    // gets 6 and 2. A receipt number copied from the plan number would be 6.
    const PaymentPlan plan = startPlan(db, actor());
    EXPECT_EQ(fisno(plan), 6);
    EXPECT_EQ(plan.header.value("MAKBUZNO").toDouble(), 2);
}

TEST_F(PaymentPlansTest, aCollectionLineIsSavedWithItsAmountAndSavedCopies) {
    PaymentPlan plan = startPlan(db, actor());
    addLine(plan, 10, 500, 0, QDate(2024, 4, 1));
    ASSERT_TRUE(savePlan(db, actor(), plan).done());
    const QVariantMap line = storedLine(fisno(plan), 1);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(line.value("BORC").toDouble(), 500);
    EXPECT_EQ(line.value("ALACAK").toDouble(), 0);
    // TLTEMP repeats the amount and FIRKODTEMP the account, so both have to follow the line
    // whenever it is saved.
    EXPECT_EQ(line.value("TLTEMP").toDouble(), 500);
    EXPECT_EQ(line.value("FIRKODTEMP").toDouble(), 10);
    EXPECT_EQ(line.value("FIRADI").toString(), QStringLiteral("LİMON A.Ş."));
    // The line keeps its own copies of the card's groups: 3 comes from FGRUP, 6 from
    // FIRMAALTGRUP2, 7 and 8 from the columns of the same name.
    EXPECT_EQ(line.value("FIRMAGRUPKODU").toDouble(), 3);
    EXPECT_EQ(line.value("FIRMAALTGRUPKODU2").toDouble(), 6);
    EXPECT_EQ(line.value("HESAPTURU").toDouble(), 7);
    EXPECT_EQ(line.value("MERKEZHESAP").toDouble(), 8);
    EXPECT_EQ(line.value("SATICIKODU").toDouble(), 1);
    EXPECT_EQ(line.value("DOVIZTURU").toString(), "USD");
    EXPECT_EQ(line.value("FISTAR").toDate(), QDate(2024, 3, 1));
    // BELGENO holds the paid mark, and a newly saved line has none: the column is null, not an
    // empty text.
    EXPECT_TRUE(line.value("BELGENO").isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT SIRKETADI FROM odemeplaniana WHERE SIRKOD = ? AND FISNO = ?"),
                    {company(), fisno(plan)})
                  .toString(),
              QStringLiteral("Test Şirketi"));
    // A successful save also resets the lines in memory, so the same plan object counts as
    // unchanged afterwards.
    EXPECT_FALSE(planLineChanged(plan.lines.front()));
}

TEST_F(PaymentPlansTest, aRefusedLineStopsTheSaveBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        double collect;
        double pay;
        QDate due;
        QString title;  // empty: the card's
        const char* message;
        const char* field;
    };
    const QDate due(2024, 4, 1);
    // Each case breaks one rule on a line that is otherwise good. The title of a single space is
    // not empty, so it does replace the card's name and reaches the check for a blank name.
    const std::vector<Case> cases{
        {"both amounts", 100, 50, due, {}, " Yanlızca bir değer girmelisiniz", "ALACAK"},
        {"no due date", 100, 0, QDate(), {}, "Vade Tarihini Boş Geçemezsiniz!", "VADETARIHI"},
        {"no name", 100, 0, due, QStringLiteral(" "), "Cari Ünvanı Boş geçemezsiniz!", "FIRADI"},
        {"a name not the card's", 100, 0, due, QStringLiteral("BAŞKA"),
         "Belirtilen Cari Kodu, Cari Ünvanı ile uyuşmuyor!", "FIRKOD"},
        {"no amount", 0, 0, due, {}, "Borç yada Alacak Boş geçilemez!", "ALACAK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from empty tables, so the count of 0 below speaks for that case alone.
        zitra::testing::clearTables({"odemeplaniana", "odemeplanidetay"});
        PaymentPlan plan = startPlan(db, actor());
        addLine(plan, 11, 70, 0, due);  // a good line first: it must not be written either
        addLine(plan, 10, c.collect, c.pay, c.due);
        if (!c.title.isEmpty())
            plan.lines.back().insert(QStringLiteral("FIRADI"), c.title);
        const PlanOutcome outcome = savePlan(db, actor(), plan);
        EXPECT_EQ(outcome.kind, PlanOutcome::Kind::Refused);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(outcome.field, QString::fromLatin1(c.field));
        // The line is a zero-based index: 1 is the second line, the bad one, and not its SIRA,
        // which would be 2.
        EXPECT_EQ(outcome.line, 1);
        // The good line of 70 comes first and is still not stored, so all lines must be checked
        // before the first one is written.
        EXPECT_EQ(count("odemeplanidetay"), 0);
    }
}

TEST_F(PaymentPlansTest, enterAtTheEndOfALineChecksAmountDueDateAndOneSide) {
    const QDate due(2024, 4, 1);
    const struct {
        double collect, pay;
        QDate due;
        // A missing amount or due date is worded differently here than in savePlan; only the
        // message for two amounts is the same, leading space included.
        const char* message;  // empty: accepted
    } cases[] = {{0, 0, due, "Tutar Girmediniz!!!!"},
                 {10, 0, QDate(), "Vade Tarihi Girmediniz!!!!"},
                 {10, 5, due, " Yanlızca bir değer girmelisiniz"},
                 {0, 5, due, ""},
                 {12.5, 0, due, ""}};
    for (const auto& c : cases) {
        // The map has just these three fields, so the check must not depend on the account or the
        // name.
        const QVariantMap line{{"BORC", c.collect}, {"ALACAK", c.pay}, {"VADETARIHI", c.due}};
        EXPECT_EQ(checkPlanLine(line).message, QString::fromUtf8(c.message)) << c.collect << " " << c.pay;
    }
}

TEST_F(PaymentPlansTest, anAccountInAnotherCurrencyIsRefusedAndCleared) {
    PaymentPlan plan = startPlan(db, actor());
    // takePlanAccount works on an existing line, so one is appended before index 0 is used.
    appendPlanLine(db, plan);
    const PlanOutcome outcome = takePlanAccount(plan, 0, *planAccount(db, company(), 12));
    EXPECT_EQ(outcome.message, QStringLiteral("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!"));
    // The refusal must not leave the TL account behind: the code goes back to 0 and nothing is
    // recorded as validated.
    EXPECT_EQ(plan.lines.front().value("FIRKOD").toDouble(), 0);
    EXPECT_TRUE(plan.validated.empty());
    // A code that is not on file gives an empty optional. The other calls dereference the result
    // directly, so they may pass only the codes inserted in SetUp.
    EXPECT_FALSE(planAccount(db, company(), 99).has_value());
}

TEST_F(PaymentPlansTest, lineNumbersArePerPlanSoAnotherOpenPlanNeverContinuesTheirCount) {
    PaymentPlan big = startPlan(db, actor());
    for (int i = 0; i < 7; ++i) addLine(big, 10, 10 + i, 0, QDate(2024, 4, 1));
    ASSERT_TRUE(savePlan(db, actor(), big).done());
    // The seven-line plan is loaded right before a new one is opened. If the count were shared
    // between plans, the new plan's first line would get 8 instead of 1.
    ASSERT_TRUE(loadPlan(db, company(), fisno(big)).has_value());

    PaymentPlan fresh = startPlan(db, actor());
    appendPlanLine(db, fresh);
    EXPECT_EQ(fresh.lines.front().value("SIRA").toDouble(), 1);
    PaymentPlan reopened = *loadPlan(db, company(), fisno(big));
    appendPlanLine(db, reopened);
    EXPECT_EQ(reopened.lines.back().value("SIRA").toDouble(), 8);
}

TEST_F(PaymentPlansTest, twoEditorsOpenAtOnceKeepEachOthersLines) {
    // Two new plans side by side.
    PaymentPlan first = startPlan(db, actor());
    PaymentPlan second = startPlan(db, actor());
    addLine(first, 10, 100, 0, QDate(2024, 4, 1));
    addLine(second, 11, 0, 200, QDate(2024, 5, 1));
    ASSERT_TRUE(savePlan(db, actor(), first).done());
    ASSERT_TRUE(savePlan(db, actor(), second).done());
    EXPECT_EQ(storedLine(fisno(first), 1).value("BORC").toDouble(), 100);
    EXPECT_EQ(storedLine(fisno(second), 1).value("ALACAK").toDouble(), 200);

    // One stored plan open in two editors, each adding a line: the editor that saves second loaded a plan
    // that changed since, and is refused; the first one's line stays.
    PaymentPlan left = *loadPlan(db, company(), fisno(first));
    PaymentPlan right = *loadPlan(db, company(), fisno(first));
    addLine(left, 10, 30, 0, QDate(2024, 6, 1));
    addLine(right, 11, 40, 0, QDate(2024, 6, 2));
    ASSERT_TRUE(savePlan(db, actor(), left).done());
    const PlanOutcome refused = savePlan(db, actor(), right);
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.message, db::staleWindowMessage());
    // The two rows are the original line of 100 and the 30 from the left editor; the 40 was never
    // written.
    EXPECT_EQ(count("odemeplanidetay", QStringLiteral("FISNO = ?"), {fisno(first)}), 2);
    EXPECT_EQ(storedLine(fisno(first), 2).value("BORC").toDouble(), 30);
    // Nor is the plan deleted, nor a line of it taken off, from the stale editor.
    EXPECT_EQ(deletePlanLine(db, company(), right, 0).message, db::staleWindowMessage());
    EXPECT_EQ(deletePlan(db, company(), right).message, db::staleWindowMessage());
    EXPECT_EQ(count("odemeplanidetay", QStringLiteral("FISNO = ?"), {fisno(first)}), 2);
}

TEST_F(PaymentPlansTest, changingTheAccountOfASavedLineLeavesOneRowUnderTheNewAccount) {
    PaymentPlan plan = startPlan(db, actor());
    addLine(plan, 10, 100, 0, QDate(2024, 4, 1));
    ASSERT_TRUE(savePlan(db, actor(), plan).done());
    PaymentPlan again = *loadPlan(db, company(), fisno(plan));
    // The account is changed on a loaded line, which already has a row under account 10. The save
    // must replace that row, not add one beside it.
    ASSERT_TRUE(takePlanAccount(again, 0, *planAccount(db, company(), 11)).done());
    EXPECT_TRUE(planLineChanged(again.lines.front()));
    ASSERT_TRUE(savePlan(db, actor(), again).done());
    // The query does not filter by plan or account, so a row left under the old account would make
    // the count 2.
    const auto rows = db.rows(
        QStringLiteral("SELECT FIRKOD, FIRKODTEMP, SIRA FROM odemeplanidetay WHERE SIRKOD = ?"), {company()});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("FIRKOD").toDouble(), 11);
    EXPECT_EQ(rows.front().value("FIRKODTEMP").toDouble(), 11);
    EXPECT_EQ(rows.front().value("SIRA").toDouble(), 1);
}

TEST_F(PaymentPlansTest, aReceiptNumberOfAnotherPlanIsRefused) {
    PaymentPlan other = startPlan(db, actor());
    addLine(other, 10, 100, 0, QDate(2024, 4, 1));
    ASSERT_TRUE(savePlan(db, actor(), other).done());
    PaymentPlan plan = startPlan(db, actor());
    addLine(plan, 10, 50, 0, QDate(2024, 4, 1));
    // The plan had reserved receipt number 2; overwriting it with 1 imitates a number typed by
    // hand that belongs to the other plan.
    plan.header.insert(QStringLiteral("MAKBUZNO"), 1);
    EXPECT_TRUE(planNumberTaken(db, company(), 1, fisno(plan)));
    // The last argument is the plan that is asking, and its own receipt number does not count as
    // taken. Without that exception a plan could not be saved a second time.
    EXPECT_FALSE(planNumberTaken(db, company(), 1, fisno(other)));
    const PlanOutcome outcome = savePlan(db, actor(), plan);
    EXPECT_EQ(outcome.message, QStringLiteral("1    Nolu Belge Daha Önce Kullanılmıştır"));
    EXPECT_EQ(outcome.field, QStringLiteral("MAKBUZNO"));
    EXPECT_EQ(count("odemeplanidetay", QStringLiteral("FISNO = ?"), {fisno(plan)}), 0);
}

TEST_F(PaymentPlansTest, deletingRemovesLinesAndHeaderAndALineGoesAtOnce) {
    PaymentPlan plan = startPlan(db, actor());
    addLine(plan, 10, 100, 0, QDate(2024, 4, 1));
    addLine(plan, 11, 0, 60, QDate(2024, 4, 2));
    ASSERT_TRUE(savePlan(db, actor(), plan).done());
    // The row is deleted from the table and the line from the plan in one call, with no save
    // needed.
    ASSERT_TRUE(deletePlanLine(db, company(), plan, 0).done());
    EXPECT_EQ(plan.lines.size(), 1u);
    EXPECT_TRUE(storedLine(fisno(plan), 1).isEmpty());
    // The remaining line keeps number 2; lines are not renumbered after a deletion.
    EXPECT_FALSE(storedLine(fisno(plan), 2).isEmpty());
    // A plan with a saved line keeps its header when its editor closes.
    releasePlan(db, company(), fisno(plan));
    EXPECT_EQ(count("odemeplaniana"), 1);
    // The same plan object is used after its own line deletion and is not refused as stale, so
    // deletePlanLine must leave it in step with the stored plan.
    ASSERT_TRUE(deletePlan(db, company(), plan).done());
    EXPECT_EQ(count("odemeplaniana"), 0);
    EXPECT_EQ(count("odemeplanidetay"), 0);
}

TEST_F(PaymentPlansTest, thePaidMarkIsWrittenAtOnceAndASaveFromAnOlderEditorKeepsIt) {
    PaymentPlan plan = startPlan(db, actor());
    addLine(plan, 10, 100, 0, QDate(2024, 4, 1));
    ASSERT_TRUE(savePlan(db, actor(), plan).done());
    // This copy is loaded before the mark is written, so its line still has a null BELGENO.
    PaymentPlan editor = *loadPlan(db, company(), fisno(plan));
    const QVariantMap listed = storedLine(fisno(plan), 1);
    EXPECT_TRUE(markPlanLinePaid(db, company(), listed, QStringLiteral("EVET")));
    EXPECT_EQ(storedLine(fisno(plan), 1).value("BELGENO").toString(), "EVET");
    // The call returns false for this text and the stored EVET stays as it was.
    EXPECT_FALSE(markPlanLinePaid(db, company(), listed, QStringLiteral("BELKİ")));
    EXPECT_EQ(storedLine(fisno(plan), 1).value("BELGENO").toString(), "EVET");

    editor.lines.front().insert(QStringLiteral("ACIKLAMA"), QStringLiteral("ilk taksit"));
    // Unlike a line added by another editor, a paid mark written since loading does not make the
    // plan stale. The save writes the changed ACIKLAMA and must leave BELGENO out, or the old null
    // would wipe the mark.
    ASSERT_TRUE(savePlan(db, actor(), editor).done());
    EXPECT_EQ(storedLine(fisno(plan), 1).value("BELGENO").toString(), "EVET");
    EXPECT_EQ(storedLine(fisno(plan), 1).value("ACIKLAMA").toString(), "ilk taksit");
}

}  // namespace
}  // namespace zitra::accounts::test
