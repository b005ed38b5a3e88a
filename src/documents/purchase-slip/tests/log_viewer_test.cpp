// The audit-log viewer "Stok Kartı ve Alış Faturası Log Bilgisi".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>

#include "browse/browser_widget.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/purchase-slip/log_viewer.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// Inserts straight into the log table, so a test alone decides the company, date, time and screen
// text of a row. The status, user and description are the same in every row, which leaves the four
// parameters as what tells rows apart.
void logRow(const QString& company, const QDate& date, const QString& time, const QString& what) {
    testDatabase().exec(
        QStringLiteral("INSERT INTO log (SIRKOD, TARIH, SAAT, DURUM, EKRAN, KULLANICI, ACIKLAMA) "
                       "VALUES (?, ?, ?, 'EKLENDİ', ?, 'Yönetici', 'FATNO:1')"),
        {company, date, time, what});
}

// Starts from an empty log, signs in the administrator and registers the viewer's form, which has
// to happen before open() can ask for it by class name.
struct LogRun {
    LogRun() {
        zitra::testing::clearTables({"log"});
        run.logInAdministrator();
        registerLogViewer(run.context.forms());
    }
    // The body of a destructor runs before the members go, so the window is deleted while the
    // context it was opened from still exists. A window already gone has turned the pointer null,
    // and deleting null does nothing.
    ~LogRun() { delete window.data(); }
    // The tests write their rows first and open afterwards. One window is remembered for deletion,
    // so call this once per run.
    QWidget* open() {
        window = run.context.forms().open(QString::fromLatin1(kLogViewerClass));
        return window;
    }
    zitra::testing::TestContext run;
    QPointer<QWidget> window;
};

}  // namespace

TEST(LogViewer, listsTheCompanysRowsOldestFirstPageByPage) {
    // The counter i becomes a day and a minute: i / 10 days after 1 March and minute i % 10. So 0
    // is 01.03.2026 10:00 and 149 is 15.03.2026 10:09, ten rows a day.
    LogRun r;
    // Written newest first, as several windows write them over a day.
    for (int i = 149; i >= 0; --i)
        logRow(company(), QDate(2026, 3, 1).addDays(i / 10),
               QStringLiteral("10:%1:00").arg(i % 10, 2, 10, QLatin1Char('0')),
               QString::fromUtf8("ALIŞ FİŞİ"));
    // This row is older than the others, so it would stand on top of the grid if the company were
    // not filtered.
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
    // The browser hands out the full 150 rows, although the grid's model has just reported its
    // first page of 100.
    const auto& rows = browser->rows();
    ASSERT_EQ(rows.size(), 150u);
    for (const QVariantMap& row : rows) EXPECT_EQ(row.value("SIRKOD").toString(), company());
    // The newest row was written first and must come last: 149 / 10 is 14 days after 1 March, and
    // 149 % 10 is minute 9.
    EXPECT_EQ(rows.back().value("TARIH").toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(rows.back().value("SAAT").toString(), QStringLiteral("10:09:00"));
}

TEST(LogViewer, aCompanyWithoutRowsShowsAnEmptyGrid) {
    LogRun r;
    // With another company's row in the table, an empty grid shows that the company filter works
    // and not merely that the log is empty.
    logRow(QStringLiteral("002"), QDate(2026, 2, 1), QStringLiteral("09:00:00"), QStringLiteral("BAŞKA"));
    QWidget* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(zitra::testing::widget<QTableView>(window, "cxGrid1")->model()->rowCount(), 0);
}

TEST(LogViewer, theFooterCountsEveryRowOfTheCompanyAndTheGroupsCountTheRowsRead) {
    LogRun r;
    // The first page holds 60 slips and 40 card changes, the rows after it 50 slips more.
    for (int i = 0; i < 150; ++i)
        logRow(company(), QDate(2026, 3, 1).addDays(i / 10),
               QStringLiteral("10:%1:00").arg(i % 10, 2, 10, QLatin1Char('0')),
               QString::fromUtf8(i >= 60 && i < 100 ? "STOK KARTI" : "ALIŞ FİŞİ"));
    // Counted by mistake, this row would make the footer 151.
    logRow(QStringLiteral("002"), QDate(2026, 3, 2), QStringLiteral("09:00:00"), QStringLiteral("BAŞKA"));
    QWidget* window = r.open();
    ASSERT_NE(window, nullptr);
    // Pending events are worked off before the footer label is read.
    QCoreApplication::processEvents();
    auto* grid = zitra::testing::widget<QTableView>(window, "cxGrid1");
    EXPECT_EQ(zitra::testing::widget<QLabel>(window, "footer_TARIH")->text(), QStringLiteral("150"));
    EXPECT_EQ(grid->model()->rowCount(), 100) << "the footer is counted without reading the rows";

    auto* groupBy = zitra::testing::widget<QComboBox>(window, "groupBy");
    // The entry is found by its column name, not by its caption or position. Changing the index is
    // what fills the group table.
    groupBy->setCurrentIndex(groupBy->findData(QStringLiteral("EKRAN")));
    auto* groups = zitra::testing::widget<QTableWidget>(window, "groupFooters");
    ASSERT_FALSE(groups->isHidden());
    // The groups cover the 100 rows read so far, 60 and 40, while the footer already says 150.
    ASSERT_EQ(zitra::testing::shownRowCount(groups), 2);
    EXPECT_EQ(zitra::testing::shownText(groups, 0, 0), QString::fromUtf8("ALIŞ FİŞİ"));
    EXPECT_EQ(zitra::testing::shownText(groups, 0, 1), QStringLiteral("60"));
    EXPECT_EQ(zitra::testing::shownText(groups, 1, 0), QStringLiteral("STOK KARTI"));
    EXPECT_EQ(zitra::testing::shownText(groups, 1, 1), QStringLiteral("40"));

    // Scrolling down reads the rest: its rows join their groups, the footer stays the company's count.
    while (grid->model()->canFetchMore({})) grid->model()->fetchMore({});
    EXPECT_EQ(grid->model()->rowCount(), 150);
    ASSERT_EQ(zitra::testing::shownRowCount(groups), 2);
    // The 50 rows of the second page are slips, so their group grows from 60 to 110.
    EXPECT_EQ(zitra::testing::shownText(groups, 0, 1), QStringLiteral("110"));
    EXPECT_EQ(zitra::testing::widget<QLabel>(window, "footer_TARIH")->text(), QStringLiteral("150"));
}

// With nothing to count the footer has to read 0 and not stay blank.
TEST(LogViewer, anEmptyLogCountsNoRow) {
    LogRun r;
    QWidget* window = r.open();
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(zitra::testing::widget<QLabel>(window, "footer_TARIH")->text(), QStringLiteral("0"));
}
