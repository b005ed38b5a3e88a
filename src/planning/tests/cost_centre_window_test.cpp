// The cost-centre window driven headless as a user does.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include "costing_fixture.h"
#include "planning/cost_centre_list.h"
#include "planning/cost_centre_store.h"
#include "planning/cost_centre_window.h"
#include "planning/overhead_cards.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::testing;
using zitra::session::Answer;

namespace zitra::planning::test {
namespace {

struct CentreRun {
    CentreRun() {
        run.logInAdministrator();
        run.context.sirketBilgileri().DONEM = 1;
        run.context.sirketBilgileri().DONEMKODU = 1;
        registerCostCentreWindow(run.context.forms());
        window = showRegistered(run.context, QString::fromLatin1(kCostCentreClass));
        grid = widget<QTableView>(window, "Satirlar");
    }
    ~CentreRun() { deleteOwnerlessWindows(); }
    QLineEdit* field(const char* name) const { return widget<QLineEdit>(window, QString::fromLatin1(name)); }
    void enter(const char* name, const QString& text) const {
        QLineEdit* box = field(name);
        box->setFocus();
        replaceText(box, text);
        pressKey(box, Qt::Key_Return);
    }
    QString lastMessage() const {
        return run.prompter.messages().isEmpty() ? QString() : run.prompter.messages().last().text;
    }

    TestContext run;
    QWidget* window = nullptr;
    QTableView* grid = nullptr;
};

void arrange() {
    clearCostingTables();
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    saveOverheadCard(costingDb(), {costingCompany(), 1, 1}, {{"KODU", 5}, {"ADI", "ELEKTRİK"}}, true);
    storeReceiptHeader(1, QDate(2026, 3, 5));
    storeReceiptLine(1, 1, QDate(2026, 3, 5), "A", 4, 5);
}

TEST(CostCentreWindow, aCostCentreIsTypedWithItsCalendarAndLinesAndStoredAtOnce) {
    arrange();
    CentreRun r;
    r.enter("KODU", "10");
    ASSERT_TRUE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10));  // the code is the window's
    typeText(r.field("ADI"), "hol");
    EXPECT_EQ(r.field("ADI")->text(), "HOL");
    r.enter("MALIYETTAKVIMIKODU", "1");
    EXPECT_EQ(r.field("MALIYETTAKVIMIADI")->text(), "MART");
    EXPECT_EQ(shownRowCount(widget<QTableView>(r.window, "UretimSatirlari")), 1);
    pressKey(r.grid, Qt::Key_Insert);
    typeIntoCell(r.grid, 0, 0, "5");
    EXPECT_EQ(shownText(r.grid, 0, 1), "ELEKTRİK");
    typeIntoCell(r.grid, 0, 2, "abc");
    EXPECT_FALSE(r.lastMessage().isEmpty());
    EXPECT_TRUE(shownText(r.grid, 0, 2).isEmpty());
    typeIntoCell(r.grid, 0, 2, "1250,5");
    click(r.window, "Kaydet");
    const auto stored = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->header.value("ADI").toString(), "HOL");
    ASSERT_EQ(stored->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(stored->lines[0].value("TUTAR").toDouble(), 1250.5);
    EXPECT_EQ(stored->lines[0].value("MALIYETTAKVIMIKODU").toDouble(), 1);
    EXPECT_TRUE(r.field("KODU")->text().isEmpty());
    EXPECT_EQ(shownRowCount(r.grid), 0);

    r.enter("KODU", "10");
    EXPECT_EQ(r.field("ADI")->text(), "HOL");
    EXPECT_EQ(shownRows(r.grid), (QList<QStringList>{{"5", "ELEKTRİK", "1250,5", "0", "", "0"}}));
}

TEST(CostCentreWindow, aLineOfAnUnknownCardStopsTheSaveWithNothingWritten) {
    arrange();
    CentreRun r;
    r.enter("KODU", "10");
    typeText(r.field("ADI"), "HOL");
    r.enter("MALIYETTAKVIMIKODU", "1");
    pressKey(r.grid, Qt::Key_Insert);
    r.run.prompter.expectQuestion("Genel Gider Kartı Tanımlı Değil", Answer::No);
    typeIntoCell(r.grid, 0, 0, "77");
    typeIntoCell(r.grid, 0, 2, "10");
    click(r.window, "Kaydet");
    EXPECT_EQ(r.lastMessage(), "Genel Gider Adı Boş");
    EXPECT_TRUE(findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10)->lines.empty());
    EXPECT_EQ(shownRowCount(r.grid), 1);  // the window keeps what was typed
}

TEST(CostCentreWindow, enteringTheLinesBeforeTheHeaderIsCompleteSaysWhatIsMissing) {
    arrange();
    CentreRun r;
    r.enter("KODU", "10");
    r.grid->setFocus();
    EXPECT_EQ(r.lastMessage(), "Maliyet Yeri Adı Boş İşlem Yapamazsınız");
    EXPECT_TRUE(r.field("ADI")->hasFocus());
    typeText(r.field("ADI"), "HOL");
    r.grid->setFocus();
    EXPECT_EQ(r.lastMessage(), "Maliyet Takvimi Belirtilmemiş");
    EXPECT_TRUE(r.field("MALIYETTAKVIMIKODU")->hasFocus());
    r.enter("MALIYETTAKVIMIKODU", "1");
    EXPECT_TRUE(r.grid->hasFocus());
}

TEST(CostCentreList, listsThePeriodsCostCentresAndOpensTheChosenOne) {
    arrange();
    const CostingScope scope{costingCompany(), 1, 1};
    reserveCostCentre(costingDb(), scope, 3);
    saveCostCentre(costingDb(), scope,
                   {{{"KODU", 4},
                     {"ADI", "DEPO"},
                     {"MALIYETTAKVIMIKODU", 1},
                     {"MALIYETTAKVIMIADI", "MART"},
                     {"BASLANGICTARIHI", QDate(2026, 3, 1)},
                     {"BITISTARIHI", QDate(2026, 3, 31)}},
                    {}});
    reserveCostCentre(costingDb(), {costingCompany(), 2, 1}, 9);
    TestContext run;
    run.logInAdministrator();
    run.context.sirketBilgileri().DONEM = 1;
    run.context.sirketBilgileri().DONEMKODU = 1;
    registerCostCentreWindow(run.context.forms());
    registerCostCentreList(run.context.forms());
    QWidget* list = showRegistered(run.context, QString::fromLatin1(kCostCentreListClass));
    auto* grid = widget<QTableView>(list, "cxGrid1");
    EXPECT_EQ(shownRows(grid), (QList<QStringList>{{"3", ""}, {"4", "DEPO"}}));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    pressKey(grid, Qt::Key_Return);
    QWidget* editor = run.context.forms().latest(QString::fromLatin1(kCostCentreClass));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(widget<QLineEdit>(editor, "ADI")->text(), "DEPO");
    EXPECT_EQ(widget<QLineEdit>(editor, "MALIYETTAKVIMIADI")->text(), "MART");
    deleteOwnerlessWindows();
}

}  // namespace
}  // namespace zitra::planning::test
