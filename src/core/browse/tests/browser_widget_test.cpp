#include "browse/browser_widget.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::browse;
using zitra::testing::pressKey;
using zitra::testing::typeText;

namespace {

const QString kCompany = QString::fromUtf8(zitra::testing::kCompany);

BrowseDeclaration cards() {
    BrowseDeclaration list;
    list.table = "stok";
    list.fields = {"KODU", "ADI", "GRUPKODU"};
    list.keyColumns = {"KODU"};
    list.columns = {{"KODU", "Stok Kodu", {}}, {"ADI", "Stok Adı", {}}};
    list.openingOrder = "ADI";
    list.openingLimit = 150;
    list.searchKinds = {{"Adı", "ADI", {}}, {"Kodu", "KODU", {}}};
    list.allOrder = "ADI";
    return list;
}

class BrowserWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"stok"});
        // 250 cards: "ELMA 000".."ELMA 199" in group 1, "ARMUT 000".."ARMUT 049" in group 2.
        for (int i = 0; i < 250; ++i) {
            const bool apple = i < 200;
            db.exec(
                "INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU) VALUES (?, ?, ?, ?)",
                {kCompany, QString("K%1").arg(i, 3, 10, QChar('0')),
                 QString("%1 %2").arg(apple ? "ELMA" : "ARMUT").arg(apple ? i : i - 200, 3, 10, QChar('0')),
                 apple ? 1 : 2});
        }
    }

    int shown(BrowserWidget& browser) { return zitra::testing::shownRowCount(browser.grid()); }
    QString shownName(BrowserWidget& browser, int row) {
        return zitra::testing::shownText(browser.grid(), row, 1);
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
};

TEST_F(BrowserWidgetTest, aResultIsReadFirstAsFarAsTheGridShowsAndWholeWhenItsRowsAreRead) {
    BrowserWidget browser(cards(), db, kCompany);
    browser.setTypingPause({});
    typeText(browser.searchEdit(), "elma");
    EXPECT_EQ(shown(browser), 100) << "only the first page is read while typing";
    EXPECT_EQ(browser.rows().size(), 200u) << "whoever reads the rows gets the whole result";
    EXPECT_EQ(shown(browser), 200);

    typeText(browser.searchEdit(), " 19");  // 019, 119 and 190 to 199
    EXPECT_EQ(shown(browser), 12);
    EXPECT_EQ(browser.currentRow()->value("KODU").toString(), "K019");
}

TEST_F(BrowserWidgetTest, pagesReadOneAfterAnotherGiveEveryRowOnce) {
    BrowserWidget browser(cards(), db, kCompany);
    browser.setTypingPause({});
    typeText(browser.searchEdit(), "a");
    auto* model = browser.grid()->model();
    ASSERT_EQ(zitra::testing::shownRowCount(browser.grid()), 100);
    while (model->canFetchMore({})) model->fetchMore({});
    QSet<QString> codes;
    for (const QString& code : zitra::testing::shownColumn(browser.grid(), 0)) codes.insert(code);
    EXPECT_EQ(zitra::testing::shownRowCount(browser.grid()), 250);
    EXPECT_EQ(codes.size(), 250);
}

TEST_F(BrowserWidgetTest, enterRunsTheWaitingSearchAndPicksFromItsResult) {
    BrowserWidget browser(cards(), db, kCompany);
    browser.setTypingPause(std::chrono::seconds(10));
    browser.showOpeningRows();
    ASSERT_EQ(shownName(browser, 0), "ARMUT 000");
    QSignalSpy picks(&browser, &BrowserWidget::pickRequested);
    QString picked;
    QObject::connect(&browser, &BrowserWidget::pickRequested,
                     [&] { picked = browser.currentRow()->value("ADI").toString(); });

    // A scanner: the code and its Enter within milliseconds, far inside the typing pause.
    zitra::testing::widget<QComboBox>(&browser, "kr")->setCurrentIndex(1);
    typeText(browser.searchEdit(), "K123");
    EXPECT_EQ(shownName(browser, 0), "ARMUT 000") << "nothing searched while typing goes on";
    pressKey(browser.searchEdit(), Qt::Key_Return);
    EXPECT_EQ(picks.count(), 1);
    EXPECT_EQ(picked, "ELMA 123");
}

TEST_F(BrowserWidgetTest, theSearchRunsOnceTypingPauses) {
    BrowserWidget browser(cards(), db, kCompany);
    browser.setTypingPause(std::chrono::milliseconds(20));
    browser.showOpeningRows();
    typeText(browser.searchEdit(), "armut 04");  // 004 and 040 to 049
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(browser) == 11; }, 5000));
    EXPECT_EQ(shownName(browser, 0), "ARMUT 004");
}

TEST_F(BrowserWidgetTest, aLocalFilterKeepsRowsOfTheLimitedListAndOfEveryLaterSearch) {
    BrowserWidget browser(cards(), db, kCompany);
    browser.setTypingPause({});
    browser.showOpeningRows();  // the first 150 by name: 50 pears, then 100 apples
    browser.setLocalFilter(std::pair{QString("GRUPKODU"), QVariant(1)});
    EXPECT_EQ(browser.rows().size(), 100u) << "the filter acts on the rows listed, not on the table";
    browser.setLocalFilter(std::pair{QString("GRUPKODU"), QVariant(2)});
    EXPECT_EQ(browser.rows().size(), 50u);
    typeText(browser.searchEdit(), "0");
    EXPECT_EQ(browser.rows().size(), 50u) << "a later search keeps the filter";
    browser.setLocalFilter(std::nullopt);
    EXPECT_EQ(browser.rows().size(), 169u) << "every name with a 0 in it";
}

}  // namespace
