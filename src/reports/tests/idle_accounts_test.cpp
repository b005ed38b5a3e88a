// The accounts without movement: the cards of a type with no ledger row of the chosen kind in the period.
#include "reports/idle_accounts.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownColumn;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// All tests share the four cards from SetUp and add ledger rows of their own. Accounts 10, 20 and
// 30 are of type 1; account 40, of type 2, must not show up when type 1 is asked for.
class IdleAccountsTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/hareketgormeyencariler.prt"}, {"firma", "carihareket", "hesapturu"});
        registerReportsForms(run.context.forms());
        // Names type 1, which the window test expects to find in the summary.
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES (?, 1, 'MÜŞTERİLER')", {company()});
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, SEHIR, TELEFON1, DURUMU) VALUES "
            "(?, 10, 'ALICI', 1, 'MERSİN', '555', 'Aktif'), (?, 20, 'ÖDEYEN', 1, '', '', 'Aktif'), "
            "(?, 30, 'ALAN', 1, '', '', 'Pasif'), (?, 40, 'TOPTANCI', 2, '', '', 'Aktif')",
            {company(), company(), company(), company()});
    }
    // The type is the one stored on the ledger row, and it may differ from that of the account's
    // card.
    void movement(double account, const char* kind, double debit, double credit, const QDate& date = kToday,
                  double type = 1) {
        db.exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, BORC, ALACAK, HESAPTURU) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {company(), account, date, QString::fromLatin1(kind), debit, credit, type});
    }
    // Lists over the ten days before kToday and kToday itself, and returns the codes in the order
    // the report gives them.
    QList<qint64> listed(int criterion, int type = 1) {
        IdleAccountsRequest r;
        r.company = company();
        r.from = kToday.addDays(-10);
        r.to = kToday;
        r.accountType = type;
        r.criterion = criterion;
        QList<qint64> codes;
        for (const QVariantMap& row : idleAccounts(db, r).rows) codes << row["FIRKOD"].toLongLong();
        return codes;
    }
};

TEST_F(IdleAccountsTest, eachCriterionCountsItsOwnMovementsOfThePeriod) {
    movement(20, "22", 0, 50);
    movement(30, "20", 100, 0);
    movement(10, "23", 0, 10);                     // paid by cheque: no collection receipt
    movement(10, "22", 0, 10, kToday.addDays(1));  // after the period
    // Neither this row nor tomorrow's may count for account 10. It still drops out under criterion
    // 0, because its 23 movement lies in the period.
    movement(10, "20", 5, 0, kToday, 2);           // under another type than its card's
    const struct {
        int criterion;
        QList<qint64> listed;
    } cases[] = {{0, {}}, {1, {10, 30}}, {2, {10, 20}}, {3, {10, 20, 30}}};
    for (const auto& c : cases) EXPECT_EQ(listed(c.criterion), c.listed) << c.criterion;
    // A type without cards gives an empty list.
    EXPECT_EQ(listed(0, 3), QList<qint64>{});
}

TEST_F(IdleAccountsTest, theBalanceTakesEveryLedgerRowAndItsSide) {
    // The dates lie far outside the one-day period on purpose: the period decides who is listed,
    // not what goes into the balance. Account 10 comes to 100 - 30.5 = 69.5 on the debit side, B.
    movement(10, "20", 100, 0, kToday.addDays(30));
    movement(10, "22", 0, 30.5, kToday.addDays(-400));
    movement(30, "22", 0, 80, kToday.addDays(-400));
    IdleAccountsRequest r;
    r.company = company();
    r.from = kToday;
    r.to = kToday;
    r.accountType = 1;
    const IdleAccounts found = idleAccounts(db, r);
    ASSERT_EQ(found.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(found.rows[0]["BAKIYE"].toDouble(), 69.5);
    EXPECT_EQ(found.rows[0]["BA"].toString(), "B");
    // Account 20 has no ledger rows, so it has no side.
    EXPECT_EQ(found.rows[1]["BA"].toString(), "-");
    // The balance is given without a sign: a credit of 80 reads 80, and A marks the side.
    EXPECT_DOUBLE_EQ(found.rows[2]["BAKIYE"].toDouble(), 80);
    EXPECT_EQ(found.rows[2]["BA"].toString(), "A");
}

TEST_F(IdleAccountsTest, theWindowAsksForATypeAndSaysWhenItHasNoCards) {
    movement(20, "22", 0, 50);
    open(kIdleAccountsClass);
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Hesap Türünü Seçmedeniz"});

    // Messages pile up in the prompter, so they are cleared before each step that compares the
    // whole list.
    run.prompter.clearRecorded();
    widget<QLineEdit>(form, "hesapTuru")->setText("1");
    click(form, "criterion1");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    // Account 20 has a receipt of kind 22 and is passed over, which leaves 10 and 30.
    EXPECT_EQ(shownColumn(form->grid(), 0), (QStringList{"10", "30"}));
    EXPECT_EQ(shownText(form->grid(), 0, 2), "555");
    EXPECT_EQ(shownText(form->grid(), 1, 6), "Pasif");
    EXPECT_EQ(widget<QLabel>(form, "footer_FIRKOD")->text(), "2");
    EXPECT_EQ(form->summary()["HESAPTURU"].toString(), "MÜŞTERİLER");
    EXPECT_EQ(form->summary()["TURU"].toString(), "ÖDEME YAPMIYAN MÜŞTERİLER");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    widget<QLineEdit>(form, "hesapTuru")->setText("1.5");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'1.5' geçerli bir tam sayı değil"});
    // A refused entry leaves the previous listing of two rows in place.
    EXPECT_EQ(shownRowCount(form->grid()), 2);

    run.prompter.clearRecorded();
    // No card has type 7, so the search runs and reports that nothing was found.
    widget<QLineEdit>(form, "hesapTuru")->setText("7");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Belirtilen Kriterlere Uygun Kayıt Bulunamadı!"});
}

}  // namespace
}  // namespace zitra::reports
