// The instalment sale as its service keeps it: numbers reserved at opening, the plan in exact cents, the save
// and delete in one transaction over the rows locked there, closing that removes only a never-saved
// reservation.
#include <QDateTime>

#include "testing/unchanged_save.h"

#include "instalments_test_support.h"

namespace zitra::instalments::test {
namespace {

// One input of planInstalments with its expected result. The size of amounts is also the expected
// number of instalments, and an empty dues list means the dates are not compared.
struct PlanCase {
    double balance;
    int count;
    int term;
    std::vector<double> amounts;
    std::vector<QDate> dues;
};

class PlanAmounts : public ::testing::TestWithParam<PlanCase> {};

// The size is asserted first because the loop indexes the expected lists by the plan's own length.
TEST_P(PlanAmounts, addUpToTheBalanceToTheCentWithTheLastTakingTheRest) {
    const PlanCase& c = GetParam();
    const auto plan = planInstalments(c.balance, c.count, c.term, QDate(2025, 3, 10));
    ASSERT_EQ(plan.size(), c.amounts.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_DOUBLE_EQ(plan[i].amount, c.amounts[i]) << i;
        if (!c.dues.empty()) {
            EXPECT_EQ(plan[i].due, c.dues[i]) << i;
        }
    }
}

// Shares are whole cents and the last one takes the remainder: 1000 over 3 gives 333.33 twice,
// then 1000 - 666.66 = 333.34. Amounts such as 0.58 guard the cent arithmetic, since 0.58 * 100
// comes out just under 58 in doubles and plain truncation would lose a cent. A term of 0 steps by
// thirty days, so 10 March leads to 9 April, 9 May and 8 June, while a term of 15 gives 25 March,
// 9 April and 24 April. A negative balance is split the same way with its sign kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanAmounts,
    ::testing::Values(
        PlanCase{
            1000, 3, 0, {333.33, 333.33, 333.34}, {QDate(2025, 4, 9), QDate(2025, 5, 9), QDate(2025, 6, 8)}},
        PlanCase{1.71, 3, 0, {0.57, 0.57, 0.57}, {}}, PlanCase{0.58, 2, 0, {0.29, 0.29}, {}},
        PlanCase{
            100, 3, 15, {33.33, 33.33, 33.34}, {QDate(2025, 3, 25), QDate(2025, 4, 9), QDate(2025, 4, 24)}},
        PlanCase{-100, 3, 0, {-33.33, -33.33, -33.34}, {}}, PlanCase{250, 1, 0, {250}, {QDate(2025, 4, 9)}}));

// Surrounding blanks are accepted, but a fraction is refused with either decimal sign, and so are
// trailing letters. The result is empty for a refusal, so a caller has to test it before using the
// number.
TEST(InstalmentCount, takesOnlyAWholeNumberOfAtLeastOne) {
    EXPECT_EQ(instalmentCount(QStringLiteral("3")), 3);
    EXPECT_EQ(instalmentCount(QStringLiteral(" 12 ")), 12);
    for (const char* typed : {"", "0", "-2", "2,5", "1.5", "üç", "3a"})
        EXPECT_FALSE(instalmentCount(QString::fromUtf8(typed))) << typed;
}

class InstalmentSalesTest : public InstalmentsTest {};

// startSale writes its header row at once, which is why two rows exist before any save. The second
// window therefore sees number 1 as taken and gets 2.
TEST_F(InstalmentSalesTest, aSaleIsReservedAtOpeningAndTwoWindowsTakeTwoNumbers) {
    const InstalmentSale first = startSale(db, actor());
    const InstalmentSale second = startSale(db, actor());
    EXPECT_EQ(first.header.value("FISNO").toDouble(), 1);
    EXPECT_EQ(second.header.value("FISNO").toDouble(), 2);
    EXPECT_EQ(count("kredistkfis"), 2);
    EXPECT_EQ(value("SELECT FISTAR FROM kredistkfis WHERE FISNO = 1").toDate(), QDate(2025, 3, 10));
    EXPECT_EQ(value("SELECT USER FROM kredistkfis WHERE FISNO = 1").toString(), "1");
}

TEST_F(InstalmentSalesTest, theSavedPlanOfTheExampleSaleHoldsItsAmountsDatesAndLineNumbers) {
    InstalmentSale sale = startSale(db, actor());
    takeAccount(db, sale, *saleAccount(db, company(), 10));
    // The balance follows from these two fields: 1200 less the 200 paid down leaves the 1000 that
    // generatePlan puts into BAKIYE and splits.
    sale.header.insert("FATURATUTARI", 1200);
    sale.header.insert("PESINAT", 200);
    sale.header.insert("KASAKODU", 1);
    // generatePlan gets no database, so up to saveSale the plan exists in the sale object alone.
    ASSERT_TRUE(generatePlan(sale, "3", 0, QDate(2025, 3, 10), "1").done());
    EXPECT_EQ(sale.header.value("BAKIYE").toDouble(), 1000);
    EXPECT_TRUE(planTotalWarning(sale).isEmpty());
    ASSERT_TRUE(saveSale(db, actor(), sale).done());

    const auto rows = db.rows("SELECT * FROM kredistkdet WHERE SIRKOD = ? ORDER BY SIRA", {company()});
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::pair<double, QDate>> expected{
        {333.33, QDate(2025, 4, 9)}, {333.33, QDate(2025, 5, 9)}, {333.34, QDate(2025, 6, 8)}};
    // Line numbers start at 1 while the index starts at 0. Nothing has been paid yet, so KALAN
    // must equal the instalment amount.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].value("SIRA").toDouble(), i + 1.0);
        EXPECT_DOUBLE_EQ(rows[i].value("SENETTUTARI").toDouble(), expected[i].first);
        EXPECT_DOUBLE_EQ(rows[i].value("KALAN").toDouble(), expected[i].first);
        EXPECT_EQ(rows[i].value("VADETAR").toDate(), expected[i].second);
        EXPECT_EQ(rows[i].value("DURUM").toString(), u("ÖDENECEK"));
        EXPECT_EQ(rows[i].value("FIRKOD").toDouble(), 10);
        EXPECT_EQ(rows[i].value("MAKBUZNO").toDouble(), 1);
        EXPECT_EQ(rows[i].value("KAYIT").toDouble(), 1);
    }
    const auto header = db.rows("SELECT * FROM kredistkfis WHERE SIRKOD = ? AND FISNO = 1", {company()});
    ASSERT_EQ(header.size(), 1u);
    // ODM becomes 1 with a successful save. SaveRefusals reads the same column to show that a
    // refused save left the reservation unmarked.
    EXPECT_EQ(header.front().value("ODM").toDouble(), 1);
    EXPECT_EQ(header.front().value("BAKIYE").toDouble(), 1000);
    EXPECT_EQ(header.front().value("TAKSITSAYISI").toDouble(), 3);
    EXPECT_EQ(header.front().value("FIRMAADI").toString(), u("LİMON A.Ş."));
}

// One way for a save to be refused. An account of 0 means that no customer is taken, the amounts
// are variants so that text can stand in for a number, and name becomes part of the test name, so
// it must be unique and free of blanks or punctuation.
struct SaveRefusalCase {
    const char* name;
    double account;
    QVariant amount;
    QVariant downPayment;
    double cashBox;
    const char* message;
};

// The database fixture already brings the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add that base a second time.
class SaveRefusals : public InstalmentsTest, public ::testing::WithParamInterface<SaveRefusalCase> {};

TEST_P(SaveRefusals, refuseWithTheirMessageAndWriteNothing) {
    const SaveRefusalCase& c = GetParam();
    InstalmentSale sale = startSale(db, actor());
    // The account lookup is dereferenced without a check, so a case must name a customer that has
    // a card, or 0.
    if (c.account != 0)
        takeAccount(db, sale, *saleAccount(db, company(), c.account));
    sale.header.insert("FATURATUTARI", c.amount);
    sale.header.insert("PESINAT", c.downPayment);
    sale.header.insert("KASAKODU", c.cashBox);
    // Gives the save a plan row it could write, so that the empty kredistkdet afterwards proves
    // the refusal came before any lasting insert.
    appendPlanRow(db, sale).insert("SENETTUTARI", 10);
    const PlanOutcome outcome = saveSale(db, actor(), sale);
    EXPECT_FALSE(outcome.done());
    EXPECT_EQ(outcome.message, u(c.message));
    EXPECT_EQ(count("kredistkdet"), 0);
    EXPECT_EQ(value("SELECT COALESCE(ODM, 0) FROM kredistkfis WHERE SIRKOD = ?", {company()}).toDouble(), 0);
}

// A case breaks one rule and keeps the other fields acceptable, so the message can be tied to that
// rule. The down payment of 1.01 sits just above the limit of 1 that is tested separately, and the
// text case shows that the typed words are quoted back to the user.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefusals,
    ::testing::Values(
        SaveRefusalCase{"noCustomer", 0, 100, 0, 0, "Müşteri belirtilmemiş!"},
        SaveRefusalCase{"noAmount", 10, 0, 0, 0, "Kredili Satış Ekranı Boş edemezsiniz..!"},
        SaveRefusalCase{"downPaymentNoCashBox", 10, 100, 1.01, 0, "Peşinat Girilmiş Kasa Seçmelisiniz"},
        SaveRefusalCase{"textAmount", 10, QStringLiteral("on iki"), 0, 0,
                        "Satış  Tutarı Alanına Yazılan \"on iki\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"},
        SaveRefusalCase{"negativeAmount", 10, -5, 0, 0, "Tutar sıfırdan küçük olamaz!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cash box rule starts above 1, so exactly 1 passes with KASAKODU unset. The sale has no plan
// rows either, which shows that an empty plan does not stop a save.
TEST_F(InstalmentSalesTest, aDownPaymentOfOneNeedsNoCashBox) {
    InstalmentSale sale = startSale(db, actor());
    takeAccount(db, sale, *saleAccount(db, company(), 10));
    sale.header.insert("FATURATUTARI", 100);
    sale.header.insert("PESINAT", 1);
    EXPECT_TRUE(saveSale(db, actor(), sale).done());
}

// The open amount is instalment plus late charge less payments: 1000 + 18 - 1018 = 0. A save that
// ignored the charge would store -18. The window's own copy still dates from before the
// collection, so these figures have to come from the stored row.
TEST_F(InstalmentSalesTest, aResavedSaleKeepsTheLateChargeInItsOpenAmount) {
    InstalmentSale sale = savedSale(10, {{1000, QDate(2025, 1, 10)}});
    // Collected whole with an 18 late charge meanwhile.
    exec("UPDATE kredistkdet SET DOVIZTUTAR = 18, ODENEN = 1018, KALAN = 0, DURUM = ? WHERE SIRKOD = ?",
         {u("TAHSİL EDİLDİ"), company()});
    sale.header.insert("ACIKLAMA", u("not"));
    ASSERT_TRUE(saveSale(db, actor(), sale).done());
    const QVariantMap row = planRow(1, 1);
    EXPECT_EQ(row.value("KALAN").toDouble(), 0);
    EXPECT_EQ(row.value("ODENEN").toDouble(), 1018);
    EXPECT_EQ(row.value("DURUM").toString(), u("TAHSİL EDİLDİ"));
}

// Window A still holds the instalment as unpaid when it saves. The payment fields must be taken
// from the store, giving 300 - 100 = 200 open; writing A's copy back would wipe out the collection
// made in window B.
TEST_F(InstalmentSalesTest, aCollectionMadeWhileTheSaleIsOpenIsKeptByItsSave) {
    InstalmentSale windowA = savedSale(10, {{300, QDate(2025, 4, 1)}, {300, QDate(2025, 5, 1)}});
    // Window B collects 100 on the first instalment.
    const CollectionResult collected = collectInstalments(
        db, {company(), 10.0, InstalmentKey{20, 1, 1}, QDate(2025, 3, 20), 100, 1, {}, "20.03.2025"});
    ASSERT_TRUE(collected.outcome.done()) << collected.outcome.message.toStdString();
    windowA.header.insert("ACIKLAMA", u("A kaydetti"));
    ASSERT_TRUE(saveSale(db, actor(), windowA).done());
    const QVariantMap row = planRow(1, 1);
    EXPECT_EQ(row.value("ODENEN").toDouble(), 100);
    EXPECT_EQ(row.value("KALAN").toDouble(), 200);
    EXPECT_EQ(row.value("TAHSILTARIHI").toString(), "20.03.2025");
}

// The customer code is no part of what identifies a plan row. If it were, the save would find no
// match for customer 11 and add two rows, leaving four.
TEST_F(InstalmentSalesTest, aChangeOfCustomerUpdatesThePlanRowsInsteadOfAddingRows) {
    InstalmentSale sale = savedSale(10, {{300, QDate(2025, 4, 1)}, {300, QDate(2025, 5, 1)}});
    takeAccount(db, sale, *saleAccount(db, company(), 11));
    ASSERT_TRUE(saveSale(db, actor(), sale).done());
    EXPECT_EQ(count("kredistkdet"), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kredistkdet WHERE FIRKOD = 11").toInt(), 2);
}

TEST_F(InstalmentSalesTest, aNewPlanOverAPlanCollectedMeanwhileIsRefusedAndNothingChanges) {
    InstalmentSale sale = savedSale(10, {{300, QDate(2025, 4, 1)}, {300, QDate(2025, 5, 1)}});
    // The new plan is accepted at this point because the window's copy shows no payment. The
    // payment is stored afterwards, so the refusal can come only from the save reading the stored
    // rows again.
    ASSERT_TRUE(generatePlan(sale, "3", 0, QDate(2025, 3, 10), "1").done());
    // One cent is enough to block the plan, and it sits on the second row, so a check of the first
    // row alone would miss it.
    exec("UPDATE kredistkdet SET ODENEN = 0.01 WHERE SIRKOD = ? AND SIRA = 2", {company()});
    const PlanOutcome outcome = saveSale(db, actor(), sale);
    EXPECT_EQ(outcome.message, u("Bu satış için ödeme yapıldığından taksit sayısını değiştiremezsiniz!"));
    // The two old rows are still there and none of the three new ones was written.
    EXPECT_EQ(count("kredistkdet"), 2);
    EXPECT_EQ(planRow(1, 2).value("ODENEN").toDouble(), 0.01);
}

TEST_F(InstalmentSalesTest, aCollectedPlanCannotBeRegeneratedNorItsRowNorTheSaleDeleted) {
    InstalmentSale sale = savedSale(10, {{300, QDate(2025, 4, 1)}});
    // The payment is set in the window's copy and not in the store. generatePlan and deletePlanRow
    // get no database, so they have to decide from these rows.
    sale.plan.front().insert("ODENEN", 0.01);
    EXPECT_EQ(generatePlan(sale, "2", 0, QDate(2025, 3, 10), "1").message,
              u("Bu satış için ödeme yapıldığından taksit sayısını değiştiremezsiniz!"));
    EXPECT_EQ(deletePlanRow(sale, 0).message, u("Bu satış için ödeme yapıldığından silemezsiniz!"));
    EXPECT_EQ(sale.plan.size(), 1u);
}

TEST_F(InstalmentSalesTest, aCountThatIsNoWholeNumberOfAtLeastOneLeavesThePlanAsItWas) {
    InstalmentSale sale = savedSale(10, {{300, QDate(2025, 4, 1)}});
    // Text that is no number is quoted back, while an empty entry, 0 or 2,5 gets the general
    // request for a count. The fraction is understood as a number but is not whole.
    const std::vector<std::pair<const char*, const char*>> cases{{"", "Taksit Sayısı Girmelisiniz"},
                                                                 {"0", "Taksit Sayısı Girmelisiniz"},
                                                                 {"2,5", "Taksit Sayısı Girmelisiniz"},
                                                                 {"üç", "'üç' geçerli bir sayı değil"}};
    for (const auto& [typed, message] : cases) {
        EXPECT_EQ(generatePlan(sale, u(typed), 0, QDate(2025, 3, 10), "1").message, u(message)) << typed;
        EXPECT_EQ(sale.plan.size(), 1u) << typed;
        // droppedPlanRows must stay empty too, because a refused count that queued the stored rows
        // there would have them deleted at the next save.
        EXPECT_TRUE(sale.droppedPlanRows.empty()) << typed;
    }
}

TEST_F(InstalmentSalesTest, aDeletedPlanRowLeavesTheStoreAtTheSaveUnlessItWasCollectedMeanwhile) {
    InstalmentSale sale = savedSale(10, {{300, QDate(2025, 4, 1)}, {300, QDate(2025, 5, 1)}});
    // Index 1 is the row with SIRA 2. The call removes it from the window's plan, and the stored
    // row goes with the next successful save.
    ASSERT_TRUE(deletePlanRow(sale, 1).done());
    EXPECT_EQ(count("kredistkdet"), 2) << "nothing leaves the store before the save";
    exec("UPDATE kredistkdet SET ODENEN = 5 WHERE SIRKOD = ? AND SIRA = 2", {company()});
    // The refusal leaves the pending deletion in the sale: once the payment is set back to 0,
    // saving the same object again removes the row.
    EXPECT_EQ(saveSale(db, actor(), sale).message, u("Bu satış için ödeme yapıldığından silemezsiniz!"));
    EXPECT_EQ(count("kredistkdet"), 2);
    exec("UPDATE kredistkdet SET ODENEN = 0 WHERE SIRKOD = ? AND SIRA = 2", {company()});
    ASSERT_TRUE(saveSale(db, actor(), sale).done());
    EXPECT_EQ(count("kredistkdet"), 1);
    // Numbering continues after the highest line left in the plan. With row 2 gone that is 1, so
    // the new row gets 2 again.
    EXPECT_EQ(appendPlanRow(db, sale).value("SIRA").toDouble(), 2);
}

// Numbers are given when a row is appended and are not closed up at the save. The three rows get
// 1, 2 and 3, the empty second is dropped, and the highest stored number stays 3 although two rows
// remain.
TEST_F(InstalmentSalesTest, deliveriesAreNumberedInsertedOnceAndUpdatedLater) {
    InstalmentSale sale = startSale(db, actor());
    takeAccount(db, sale, *saleAccount(db, company(), 10));
    sale.header.insert("FATURATUTARI", 500);
    appendDelivery(db, sale).insert("MALZEMEADI", u("Buzdolabı"));
    appendDelivery(db, sale);  // left empty: dropped
    appendDelivery(db, sale).insert("MALZEMEADI", u("Fırın"));
    ASSERT_TRUE(saveSale(db, actor(), sale).done());
    EXPECT_EQ(count("teslimat"), 2);
    // Changing a row that is already stored must update it in place, so the count stays at two
    // after the second save.
    sale.deliveries.front().insert("MIKTAR", 2);
    ASSERT_TRUE(saveSale(db, actor(), sale).done());
    EXPECT_EQ(count("teslimat"), 2);
    EXPECT_EQ(value("SELECT MIKTAR FROM teslimat WHERE MALZEMEADI = ?", {u("Buzdolabı")}).toDouble(), 2);
    EXPECT_EQ(value("SELECT MAX(SIRA) FROM teslimat").toDouble(), 3);
}

// Closing has to tell a reservation from a saved sale by something other than blank fields,
// because a saved sale can look just as blank in its window.
TEST_F(InstalmentSalesTest, closingRemovesOnlyAReservationNeverSaved) {
    InstalmentSale reserved = startSale(db, actor());
    closeSale(db, reserved);
    EXPECT_EQ(count("kredistkfis"), 0);

    // Closing the first sale freed its number, so the saved sale gets 1 again and can be loaded
    // under it.
    savedSale(10, {{300, QDate(2025, 4, 1)}});
    std::optional<InstalmentSale> loaded = loadSale(db, company(), 1);
    ASSERT_TRUE(loaded);
    loaded->header.insert("FIRKOD", QVariant());  // the customer field cleared
    loaded->header.insert("FATURATUTARI", 0);
    closeSale(db, *loaded);
    EXPECT_EQ(count("kredistkfis"), 1);
    EXPECT_EQ(count("kredistkdet"), 1);
    // The stored customer is still 10, so closing writes none of the window's changes back.
    EXPECT_EQ(value("SELECT FIRKOD FROM kredistkfis").toDouble(), 10);
}

TEST_F(InstalmentSalesTest, aDeleteRemovesTheWholeSaleAndLeavesARecycleRow) {
    InstalmentSale sale = savedSale(10, {{300, QDate(2025, 4, 1)}});
    appendDelivery(db, sale).insert("MALZEMEADI", u("Fırın"));
    // The second save puts the delivery into the store, so that the delete has rows to remove from
    // three tables.
    ASSERT_TRUE(saveSale(db, actor(), sale).done());
    // The deletion time is passed in by the caller, which lets the test expect a fixed SILTARIH of
    // 11 March.
    ASSERT_TRUE(deleteSale(db, actor(), sale, QDateTime(QDate(2025, 3, 11), QTime(9, 30))).done());
    EXPECT_EQ(count("kredistkfis"), 0);
    EXPECT_EQ(count("kredistkdet"), 0);
    EXPECT_EQ(count("teslimat"), 0);
    const auto bin = db.rows("SELECT * FROM cop WHERE SIRKOD = ?", {company()});
    ASSERT_EQ(bin.size(), 1u);
    EXPECT_EQ(bin.front().value("ACIKLAMA").toString(), u("KREDİLİ SATIŞ"));
    EXPECT_EQ(bin.front().value("ISLEMTURU").toString(), "20");
    EXPECT_EQ(bin.front().value("BELGENO").toDouble(), 0);
    EXPECT_EQ(bin.front().value("TUTAR").toDouble(), 300);
    EXPECT_EQ(bin.front().value("KULLANICIADI").toString(), u("Yönetici"));
    EXPECT_EQ(bin.front().value("SILTARIH").toDate(), QDate(2025, 3, 11));
}

// The window knows nothing of the payment, so the refusal must come from the stored rows. The
// recycle row must not be left behind either, as it belongs to the same transaction as the delete.
TEST_F(InstalmentSalesTest, aDeleteOfASaleCollectedMeanwhileIsRefusedUnderTheLock) {
    InstalmentSale sale = savedSale(10, {{300, QDate(2025, 4, 1)}});
    exec("UPDATE kredistkdet SET ODENEN = 10 WHERE SIRKOD = ?", {company()});
    EXPECT_EQ(deleteSale(db, actor(), sale, QDateTime::currentDateTime()).message,
              u("Bu satış için ödeme yapıldığından silemezsiniz!"));
    EXPECT_EQ(count("kredistkdet"), 1);
    EXPECT_EQ(count("cop"), 0);
}

// Makes the nth statement fail for n = 1, 2, 3 and so on, until n lies beyond the last statement
// and the operation succeeds. This covers the possible break points without the test knowing how
// many statements there are.
TEST_F(InstalmentSalesTest, aFailureAtAnyStatementOfTheSaveOrDeleteLeavesTheStoreAsItWas) {
    InstalmentSale sale = savedSale(10, {{300, QDate(2025, 4, 1)}, {300, QDate(2025, 5, 1)}});
    appendDelivery(db, sale).insert("MALZEMEADI", u("Fırın"));
    ASSERT_TRUE(generatePlan(sale, "3", 0, QDate(2025, 3, 10), "1").done());
    sale.header.insert("ACIKLAMA", u("yeni"));
    // Packs three row counts into one number: plan rows times 100, deliveries times 10, recycle
    // rows. Two plan rows give 200 before the save; three plan rows and one delivery give 310
    // after it. The digits stay apart while deliveries and recycle rows number fewer than ten.
    const auto snapshot = [&] {
        return db.rows("SELECT SIRA, SENETTUTARI FROM kredistkdet ORDER BY SIRA").size() * 100 +
               static_cast<std::size_t>(count("teslimat")) * 10 + static_cast<std::size_t>(count("cop"));
    };
    const std::size_t before = snapshot();
    for (int n = 1;; ++n) {
        // A fresh copy for each round, so no attempt starts from what a failed one may have
        // changed in the sale.
        InstalmentSale copy = sale;
        db.failStatementAt(n);
        const PlanOutcome outcome = saveSale(db, actor(), copy);
        const int ran = db.statementCount();
        // Disarms the failure before the checks below, which run statements of their own. The
        // statement count is read first so that it belongs to the save.
        db.failStatementAt(0);
        // The window holds the sale as saved: its delete is the saved sale's.
        if (outcome.done()) {
            sale = copy;
            break;
        }
        EXPECT_EQ(snapshot(), before) << "save failing at statement " << n;
        // The snapshot does not cover the header, so its new note is checked separately.
        EXPECT_TRUE(value("SELECT ACIKLAMA FROM kredistkfis WHERE FISNO = 1").isNull());
        // Ends the test if the save keeps failing for another reason, which would otherwise loop
        // without end.
        ASSERT_LT(n, 50) << ran;
    }
    EXPECT_EQ(count("kredistkdet"), 3);
    const std::size_t saved = snapshot();
    for (int n = 1;; ++n) {
        InstalmentSale copy = sale;
        db.failStatementAt(n);
        const PlanOutcome outcome = deleteSale(db, actor(), copy, QDateTime::currentDateTime());
        db.failStatementAt(0);
        if (outcome.done())
            break;
        // The snapshot includes the recycle bin, so a recycle row left by a half-done delete would
        // change 310 to 311.
        EXPECT_EQ(snapshot(), saved) << "delete failing at statement " << n;
        EXPECT_EQ(count("kredistkfis"), 1);
        ASSERT_LT(n, 50);
    }
    EXPECT_EQ(count("kredistkfis"), 0);
}

// The invoice supplies customer, amount and user, but the sale keeps its own number 1. With no
// down payment the balance is the full 900, and USER becomes the invoice's 7 in place of the
// opening user's 1.
TEST_F(InstalmentSalesTest, aSaleFromAnInvoiceKeepsTheInvoiceNumbersAndUpdatesItsReservedRow) {
    InstalmentSale sale = startSale(db, actor());
    takeInvoice(sale, {345, 17, QDate(2025, 3, 9), 10, u("LİMON A.Ş."), "7", 900});
    EXPECT_EQ(sale.header.value("BAKIYE").toDouble(), 900);
    ASSERT_TRUE(saveSale(db, actor(), sale).done());
    // Still one row: the save fills the reservation instead of inserting a second header.
    EXPECT_EQ(count("kredistkfis"), 1);
    const auto header = db.rows("SELECT * FROM kredistkfis WHERE SIRKOD = ?", {company()});
    EXPECT_EQ(header.front().value("FATNO").toDouble(), 345);
    EXPECT_EQ(header.front().value("FATSNO").toDouble(), 17);
    EXPECT_EQ(header.front().value("USER").toString(), "7");
    EXPECT_EQ(header.front().value("FISNO").toDouble(), 1);
}

TEST_F(InstalmentSalesTest, aStoredSaleLoadedAndSavedUnchangedKeepsEveryColumn) {
    using zitra::testing::storedRow;
    // The values are given by position without column names, so a change to the table's columns
    // has to be followed here.
    exec(
        "INSERT INTO kredistkfis VALUES (?, 20, 7, '2025-03-01', 10, 'LİMON A.Ş.', 345, 17, 1200, 200, 1000, "
        "2, "
        "3, '5', 1, 9, 'USD', 1, 2, 'not', 4, 0)",
        {company()});
    // The first row is partly paid with a late charge, and its figures agree: 500 + 3.5 - 120 =
    // 383.5. The save can therefore recompute the open amount without changing it. The second row
    // holds nulls, which must come back as nulls and not as empty text or 0.
    exec(
        "INSERT INTO kredistkdet VALUES (?, 20, 7, 7, 1, '2025-03-01', 10, 345, 17, '2025-04-01', 'X', ?, "
        "500, "
        "'LİMON A.Ş.', 1, '5', 120, 383.5, 'TL', 2, '02.04.2025', 'bir', 3.5), (?, 20, 7, 7, 2, "
        "'2025-03-01', 10, "
        "345, 17, '2025-05-01', NULL, ?, 500, 'LİMON A.Ş.', 1, '5', 0, 500, NULL, 2, NULL, NULL, 0)",
        {company(), dueStatus(), company(), dueStatus()});
    exec(
        "INSERT INTO teslimat VALUES (?, 20, 7, 7, 1, 345, 17, '2025-03-01', 10, 'LİMON A.Ş.', '2025-03-05', "
        "'M1', 'Fırın', 2, 'kapıya')",
        {company()});
    // Serves both kredistkdet and teslimat, whose rows are identified by the same four columns.
    const auto key = [&](double sira) {
        return QVariantMap{{"SIRKOD", company()}, {"FISTUR", 20}, {"FISNO", 7}, {"SIRA", sira}};
    };
    const QVariantMap headerKey{{"SIRKOD", company()}, {"FISTUR", 20}, {"FISNO", 7}};
    // The rows are read before the sale is loaded and saved, since they are the reference for the
    // comparison.
    const auto header = storedRow(db, "kredistkfis", headerKey);
    const auto first = storedRow(db, "kredistkdet", key(1));
    const auto second = storedRow(db, "kredistkdet", key(2));
    const auto delivery = storedRow(db, "teslimat", key(1));
    std::optional<InstalmentSale> sale = loadSale(db, company(), 7);
    ASSERT_TRUE(sale);
    ASSERT_TRUE(saveSale(db, actor(), *sale).done());
    // The save writes its own change counter; every other column stays.
    auto headerBefore = header;
    auto headerAfter = storedRow(db, "kredistkfis", headerKey);
    // take removes SURUM from both maps while comparing it, so the row comparison that follows
    // covers the remaining columns.
    EXPECT_NE(headerBefore.take("SURUM"), headerAfter.take("SURUM"));
    zitra::testing::expectSameRow(headerBefore, headerAfter);
    zitra::testing::expectSameRow(first, storedRow(db, "kredistkdet", key(1)));
    zitra::testing::expectSameRow(second, storedRow(db, "kredistkdet", key(2)));
    zitra::testing::expectSameRow(delivery, storedRow(db, "teslimat", key(1)));
}

}  // namespace
}  // namespace zitra::instalments::test
