// The audit-log viewer "Stok Kartı ve Alış Faturası Log Bilgisi".
#include <gtest/gtest.h>

#include <QPointer>
#include <QTableView>

#include "browse/browser_widget.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/purchase-slip/log_viewer.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

void logRow(const QString& company, const QDate& date, const QString& time, const QString& what) {
    testDatabase().exec(
        QStringLiteral("INSERT INTO log (SIRKOD, TARIH, SAAT, DURUM, EKRAN, KULLANICI, ACIKLAMA) "
                       "VALUES (?, ?, ?, 'EKLENDİ', ?, 'Yönetici', 'FATNO:1')"),
        {company, date, time, what});
}

struct LogRun {
    LogRun() {
        zitra::testing::clearTables({"log"});
        run.logInAdministrator();
        registerLogViewer(run.context.forms());
    }
    ~LogRun() { delete window.data(); }
    QWidget* open() {
        window = run.context.forms().open(QString::fromLatin1(kLogViewerClass));
        return window;
    }
    zitra::testing::TestContext run;
    QPointer<QWidget> window;
};

}  // namespace

TEST(LogViewer, listsTheCompanysRowsOldestFirstPageByPage) {
    LogRun r;
    // Written newest first, as several windows write them over a day.
    for (int i = 149; i >= 0; --i)
        logRow(company(), QDate(2026, 3, 1).addDays(i / 10),
               QStringLiteral("10:%1:00").arg(i % 10, 2, 10, QLatin1Char('0')),
               QString::fromUtf8("ALIŞ FİŞİ"));
    logRow(QStringLiteral("002"), QDate(2026, 2, 1), QStringLiteral("09:00:00"),
           QStringLiteral("BAŞKA ŞİRKET"));
    QWidget* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Stok Kartı ve Alış Faturası Log Bilgisi"));
    auto* grid = zitra::testing::widget<QTableView>(window, "cxGrid1");
    // The first page only, the oldest row on top.
    EXPECT_EQ(grid->model()->rowCount(), 100);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("01.03.2026"));
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("10:00:00"));
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("10:01:00"));
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QString::fromUtf8("ALIŞ FİŞİ"));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)).testFlag(Qt::ItemIsEditable));

    auto* browser = window->findChild<zitra::browse::BrowserWidget*>();
    ASSERT_NE(browser, nullptr);
    const auto& rows = browser->rows();
    ASSERT_EQ(rows.size(), 150u);
    for (const QVariantMap& row : rows) EXPECT_EQ(row.value("SIRKOD").toString(), company());
    EXPECT_EQ(rows.back().value("TARIH").toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(rows.back().value("SAAT").toString(), QStringLiteral("10:09:00"));
}

TEST(LogViewer, aCompanyWithoutRowsShowsAnEmptyGrid) {
    LogRun r;
    logRow(QStringLiteral("002"), QDate(2026, 2, 1), QStringLiteral("09:00:00"), QStringLiteral("BAŞKA"));
    QWidget* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(zitra::testing::widget<QTableView>(window, "cxGrid1")->model()->rowCount(), 0);
}
