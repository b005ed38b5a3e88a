// An account's movement listing and its monthly analysis, from ledger, contract and instalment rows, and both
// as the account cards browser shows them.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTableView>

#include <QtCharts/QBarSet>
#include <QtCharts/QStackedBarSeries>
#include "accounts/account_classes.h"
#include "accounts/account_movements.h"
#include "accounts_test_support.h"
#include "testing/widget_helpers.h"

#include "ui/bar_chart.h"

namespace zitra::accounts::test {
namespace {

constexpr double kAccount = 120;

class MovementsTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        zitra::testing::clearTables({"kredistkdet", "sozlesmebahce"});
    }

    void ledger(const QDate& date, const QString& code, double amount,
                const QString& number = QStringLiteral("1"), double account = kAccount) {
        exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR, DOVIZTUTAR, DOVIZTURU, "
            "BELGENO, "
            "ACIKLAMA, USER) VALUES (?, ?, ?, ?, ?, ?, 'USD', ?, 'NOT', '7')",
            {company(), account, date, code, amount, amount / 10, number});
    }

    QVariantMap page(const std::vector<AnalysisPage>& pages, const QString& caption) {
        for (const AnalysisPage& p : pages)
            if (p.caption == caption)
                return p.sums;
        ADD_FAILURE() << "no page " << caption.toStdString();
        return {};
    }

    std::vector<AnalysisPage> analysis(const QDate& from, const QDate& to) {
        return monthlyAnalysis(db, company(), kAccount, from, to);
    }
};

TEST_F(MovementsTest, eachRowShowsItsLongKindNameAndItsAmountOnItsSide) {
    struct Case {
        const char* code;
        const char* name;
        bool debit;
    };
    const Case cases[] = {{"1", "DEVİR", false},
                          {"2", "DEVİR", true},
                          {"3", "VİRMAN", false},
                          {"4", "VİRMAN", true},
                          {"20", "SATIŞ FATURASI", true},
                          {"42", "SATIŞ FATURA İPTALİ", false},
                          {"22", "TAHSİLAT GİRİŞİ ", false},
                          {"350", "YEVMİYE FİŞİ", false},
                          {"400", "YÜKLME SATIŞ", true}};
    for (const Case& c : cases) {
        zitra::testing::clearTables({"carihareket"});
        ledger(QDate(2024, 2, 1), QString::fromLatin1(c.code), 1000, "55");
        const auto rows = accountMovements(db, company(), kAccount);
        ASSERT_EQ(rows.size(), 1u) << c.code;
        const QVariantMap& row = rows.front();
        EXPECT_EQ(row.value("ISLEMTURU").toString(), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(row.value(c.debit ? "BORC" : "ALACAK").toDouble(), 1000) << c.code;
        EXPECT_EQ(row.value(c.debit ? "DBORC" : "DALACAK").toDouble(), 100) << c.code;
        EXPECT_FALSE(row.contains(c.debit ? "ALACAK" : "BORC")) << c.code;
        EXPECT_EQ(row.value("TURU").toString(), QString::fromLatin1(c.code));
        EXPECT_EQ(row.value("DTURU").toString(), "USD");
        EXPECT_EQ(row.value("USER").toString(), "7");
        EXPECT_FALSE(row.contains("BNO"));
    }
}

TEST_F(MovementsTest, fruitIntakeCarriesItsNumberAndUnknownCodesOnlyTheirDateAndNumber) {
    ledger(QDate(2024, 2, 1), "401", 10, "88");
    ledger(QDate(2024, 2, 2), "999", 10, "89");
    ledger(QDate(2024, 1, 5), "X", 10, "90");
    const auto rows = accountMovements(db, company(), kAccount);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value("BELGENO").toString(), "90");
    EXPECT_FALSE(rows[0].contains("ISLEMTURU") || rows[0].contains("ALACAK"));
    EXPECT_EQ(rows[1].value("ISLEMTURU").toString(), QStringLiteral("MEYVE GİRİŞİ"));
    EXPECT_EQ(rows[1].value("BNO").toString(), "88");
    EXPECT_EQ(rows[1].value("DTURU").toString(), "TL");
    EXPECT_EQ(rows[2].value("TARIH").toDate(), QDate(2024, 2, 2));
    EXPECT_FALSE(rows[2].contains("ISLEMTURU") || rows[2].contains("BORC") || rows[2].contains("ALACAK"));
}

TEST_F(MovementsTest, aContractMovementShowsTheContractsDateNumberAndEstimate) {
    exec(
        "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, TARIH, FIRKOD, MIKTAR, FIREORANI) "
        "VALUES (?, 77, '2023-11-20', ?, 12500.5, 3)",
        {company(), kAccount});
    ledger(QDate(2024, 3, 1), "404", 400, "77");
    ledger(QDate(2024, 3, 2), "404", 50, "78");  // no such contract: the ledger's own date and number
    const auto rows = accountMovements(db, company(), kAccount);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("TARIH").toDate(), QDate(2023, 11, 20));
    EXPECT_EQ(rows[0].value("BELGENO").toString(), "77");
    EXPECT_EQ(rows[0].value("ACIKLAMA").toString(), QStringLiteral("Tahmini Tonaj  =12500,5 /Fire Oranı %3"));
    EXPECT_EQ(rows[0].value("DTURU").toString(), "TL");
    EXPECT_EQ(rows[0].value("ALACAK").toDouble(), 400);
    EXPECT_EQ(rows[1].value("BELGENO").toString(), "78");
    EXPECT_EQ(rows[1].value("ACIKLAMA").toString(), "NOT");
    EXPECT_EQ(rows[1].value("DTURU").toString(), "USD");
}

TEST_F(MovementsTest, theAnalysisAddsCalendarMonthsWhateverTheYearWithinThePeriod) {
    ledger(QDate(2024, 1, 10), "20", 100);
    ledger(QDate(2025, 1, 20), "225", 50);
    ledger(QDate(2024, 3, 14), "100", 7);
    ledger(QDate(2024, 3, 15), "100", 30);
    ledger(QDate(2025, 2, 1), "20", 999);
    ledger(QDate(2024, 1, 10), "22", 40);
    ledger(QDate(2024, 1, 10), "20", 5, "1", 999);
    auto pages = analysis(QDate(2024, 1, 1), QDate(2025, 1, 31));
    ASSERT_EQ(pages.size(), 11u);
    QVariantMap sales = page(pages, "Satış Toplamı");
    EXPECT_EQ(sales.value("OCAK").toDouble(), 150);
    EXPECT_EQ(sales.value("MART").toDouble(), 37);
    EXPECT_TRUE(sales.value("SUBAT").isNull());
    EXPECT_EQ(sales.value("TOPLAM").toDouble(), 187);
    EXPECT_EQ(page(pages, "Tahsilat").value("OCAK").toDouble(), 40);

    sales = page(analysis(QDate(2024, 3, 15), QDate(2024, 4, 20)), "Satış Toplamı");
    EXPECT_EQ(sales.value("MART").toDouble(), 30);
    EXPECT_TRUE(sales.value("OCAK").isNull());
}

TEST_F(MovementsTest, aCancelledInvoiceNoLongerCountsOnItsPage) {
    struct Case {
        const char* invoice;
        const char* cancel;
        const char* page;
    };
    for (const Case& c : {Case{"20", "42", "Satış Toplamı"}, Case{"10", "43", "Alış  Toplamı"},
                          Case{"21", "44", "Satış İade  Toplamı"}, Case{"11", "45", " Alış İade  Toplamı"}}) {
        zitra::testing::clearTables({"carihareket"});
        ledger(QDate(2024, 5, 2), QString::fromLatin1(c.invoice), 100);
        ledger(QDate(2024, 5, 3), QString::fromLatin1(c.cancel), 100);
        ledger(QDate(2024, 5, 4), QString::fromLatin1(c.invoice), 60);
        const QVariantMap sums =
            page(analysis(QDate(2024, 1, 1), QDate(2024, 12, 31)), QString::fromUtf8(c.page));
        EXPECT_EQ(sums.value("MAYIS").toDouble(), 60) << c.page;
        EXPECT_EQ(sums.value("TOPLAM").toDouble(), 60) << c.page;
    }
}

TEST_F(MovementsTest, aMonthWhoseInvoicesWereAllCancelledIsBlankAndSoIsAPeriodOfThem) {
    ledger(QDate(2024, 6, 3), "20", 100);
    ledger(QDate(2024, 6, 3), "42", 100);
    ledger(QDate(2024, 6, 9), "20", 40.5);
    ledger(QDate(2024, 6, 9), "42", 40.5);
    ledger(QDate(2024, 7, 1), "20", 25);
    QVariantMap sales = page(analysis(QDate(2024, 1, 1), QDate(2024, 12, 31)), "Satış Toplamı");
    EXPECT_TRUE(sales.value("HAZIRAN").isNull()) << sales.value("HAZIRAN").toString().toStdString();
    EXPECT_EQ(sales.value("TEMMUZ").toDouble(), 25);
    EXPECT_EQ(sales.value("TOPLAM").toDouble(), 25);
    sales = page(analysis(QDate(2024, 6, 1), QDate(2024, 6, 30)), "Satış Toplamı");
    EXPECT_TRUE(sales.value("HAZIRAN").isNull());
    EXPECT_TRUE(sales.value("TOPLAM").isNull());
}

TEST_F(MovementsTest, remainingInstalmentDebtGoesByDueMonthAndAnEmptyPeriodIsBlank) {
    exec(
        "INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, VADETAR, KALAN) VALUES "
        "(?, 20, 1, 1, ?, '2024-06-30', 40), (?, 20, 1, 2, ?, '2024-07-01', 25), (?, 20, 1, 3, ?, "
        "'2025-06-01', 9)",
        {company(), kAccount, company(), kAccount, company(), kAccount});
    ledger(QDate(2024, 6, 30), "20", 100);
    const QVariantMap debt =
        page(analysis(QDate(2024, 1, 1), QDate(2024, 12, 31)), "Kredili Satış Kalan Bakiye");
    EXPECT_EQ(debt.value("HAZIRAN").toDouble(), 40);
    EXPECT_EQ(debt.value("TEMMUZ").toDouble(), 25);
    EXPECT_EQ(debt.value("TOPLAM").toDouble(), 65);

    for (const AnalysisPage& p : analysis(QDate(2024, 1, 1), QDate(2024, 6, 29)))
        for (const QString& column : analysisColumns())
            EXPECT_TRUE(p.sums.value(column).isNull())
                << p.caption.toStdString() << " " << column.toStdString();
}

TEST_F(MovementsTest, theBrowserShowsTheMovementsAndTheAnalysisOfTheAccountUnderTheCursor) {
    addAccount(kAccount, "LİMONCU");
    addAccount(kAccount + 1, "PORTAKALCI");
    run.clock.setToday(QDate(2024, 12, 31));
    ledger(QDate(2024, 3, 5), "20", 300, "2", kAccount + 1);
    ledger(QDate(2024, 5, 5), "20", 100, "3", kAccount + 1);
    ledger(QDate(2024, 1, 10), "20", 1000);
    ledger(QDate(2024, 1, 12), "42", 1000);
    ledger(QDate(2024, 2, 1), "20", 250);
    QWidget* window = open(kAccountCardsClass);
    widget<QTableView>(window, "DBGrid1")
        ->setCurrentIndex(widget<QTableView>(window, "DBGrid1")->model()->index(0, 0));

    pressKey(window, Qt::Key_C, Qt::ControlModifier);
    auto* pages = widget<QTabWidget>(window, "sayfalar");
    EXPECT_EQ(pages->currentIndex(), 2);
    QTableView* movements = widget<QTableView>(window, "hareketler");
    ASSERT_EQ(testing::shownRowCount(movements), 3);
    EXPECT_EQ(testing::shownText(movements, 1, 2), QStringLiteral("SATIŞ FATURA İPTALİ"));
    EXPECT_EQ(testing::shownText(movements, 1, 5), "1.000,00");
    EXPECT_EQ(movements->currentIndex().row(), 2);

    pressKey(window, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(widget<QTabWidget>(window, "analizSayfalari")->currentIndex(), 0);
    QTableView* sales = widget<QTableView>(window, "analiz0");
    ASSERT_EQ(testing::shownRowCount(sales), 1);
    EXPECT_EQ(testing::shownText(sales, 0, 0), "");  // January's sale was cancelled
    EXPECT_EQ(testing::shownText(sales, 0, 1), "250,00");
    EXPECT_EQ(testing::shownText(sales, 0, 2), "");
    EXPECT_EQ(testing::shownText(sales, 0, 12), "250,00");
    auto* chart = widget<ui::BarChart>(window, "grafik0");
    ASSERT_EQ(chart->bars().size(), 12);
    EXPECT_EQ(chart->mark(1), "Şubat %100");
    const auto drawnLabels = [chart] {
        QStringList labels;
        if (auto* series = qobject_cast<QStackedBarSeries*>(chart->chart()->series().value(0)))
            for (QBarSet* set : series->barSets()) labels << set->label();
        return labels;
    };
    EXPECT_EQ(drawnLabels().value(1), "Şubat %100");

    // Another account under the cursor: its analysis redraws the chart.
    auto* list = widget<QTableView>(window, "DBGrid1");
    int other = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        for (int column = 0; column < list->model()->columnCount(); ++column)
            if (list->model()->index(row, column).data().toString() == QStringLiteral("PORTAKALCI"))
                other = row;
    ASSERT_GE(other, 0);
    pages->setCurrentIndex(0);
    list->setCurrentIndex(list->model()->index(other, 0));
    pressKey(window, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(chart->bars()[2].value, 300);
    const QStringList labels = drawnLabels();
    ASSERT_EQ(labels.size(), 12);
    EXPECT_EQ(labels.mid(0, 5), (QStringList{"Ocak %0", "Şubat %0", "Mart %75", "Nisan %0", "Mayıs %25"}));
}

}  // namespace
}  // namespace zitra::accounts::test
