/*
 * Checks the two account pick lists, the general one and the one for the cards, against a small
 * chart written straight into hesapplani. The fixture refills the table before each test, so row
 * numbers in the checks refer to the order 120, 120.01, 199, 320. The tests type into the search
 * fields or move in the grid, accept with Return, and then read the result and the chosen row from
 * the list. Both lists read the same rows but differ in columns, in the sign of the balance and in
 * the menu.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "accounting/chart_pick_lists.h"
#include "accounting/voucher_list.h"
#include "session/form_registry.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::code_forms::CodePickList;
using zitra::code_forms::PickResult;
using zitra::text::s;

namespace {

class ChartPickLists : public ::testing::Test {
  protected:
    void SetUp() override {
        clearTables({"hesapplani"});
        run.logInAdministrator();
        // Inserted out of code order so that the lists have to sort. A code with a dot is stored a
        // second time in HesapKoduB with two blanks in front, and the balance a second time
        // without its sign, because the lists show those forms.
        for (const auto& [code, name, balance] :
             std::vector<std::tuple<const char*, const char*, double>>{{"320", "SATICILAR", -250},
                                                                       {"120", "ALICILAR", 1234.5},
                                                                       {"120.01", "YURT İÇİ ALICILAR", 0},
                                                                       {"199", "", 0}})
            testDatabase().exec(s("INSERT INTO hesapplani (SirKod, HesapKodu, DONEM, DONEMKODU, HesapKoduB, "
                                  "Aciklama1, YerelBakiye, YerelBakiyeABS) VALUES (?, ?, 1, 1, ?, ?, ?, ?)"),
                                {QString::fromLatin1(kCompany), s(code),
                                 (QString::fromLatin1(code).contains(u'.') ? s("  ") : QString()) + s(code),
                                 s(name), balance, std::abs(balance)});
        // An account of another company whose code would sort first: if the list did not filter by
        // company, the row count of four and the first row would both be wrong.
        testDatabase().exec(
            s("INSERT INTO hesapplani (SirKod, HesapKodu, DONEM, DONEMKODU, Aciklama1) "
              "VALUES ('002', '100', 1, 1, 'BAŞKA ŞİRKET')"));
    }
    TestContext run;
};

TEST_F(ChartPickLists, theGeneralListShowsTheCompanysChartInCodeOrderAndReturnsTheFoundAccount) {
    CodePickList list(run.context, accountPickList());
    auto* grid = widget<QTableView>(&list, "liste");
    const QList<QStringList> rows = shownRows(grid);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], (QStringList{s("120"), s("ALICILAR"), s("1.234,50")}));
    // The indented code is what is shown, but the order follows the plain one: sorted by the shown
    // text, the blanks would put 120.01 ahead of 120.
    EXPECT_EQ(rows[1][0], s("  120.01"));
    EXPECT_EQ(rows[3], (QStringList{s("320"), s("SATICILAR"), s("250,00")}));
    typeText(widget<QLineEdit>(&list, "Edit1"), s("yurt"));
    EXPECT_EQ(widget<QLineEdit>(&list, "Edit1")->text(), s("YURT"));
    pressKey(widget<QLineEdit>(&list, "Edit1"), Qt::Key_Return);
    ASSERT_EQ(list.pickResult(), PickResult::Ok);
    // The chosen row gives the code without the blanks that the grid shows, so a caller can use it
    // as a key.
    EXPECT_EQ(list.chosenRow()->value(s("HesapKodu")).toString(), s("120.01"));
    EXPECT_EQ(list.chosenRow()->value(s("Aciklama1")).toString(), s("YURT İÇİ ALICILAR"));
}

TEST_F(ChartPickLists, theGeneralListSearchesTheIndentedCodeAndTheNameInFieldsOfTheirOwn) {
    CodePickList list(run.context, accountPickList());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    auto* grid = widget<QTableView>(&list, "liste");
    auto* name = widget<QLineEdit>(&list, "Edit1");
    auto* code = widget<QLineEdit>(&list, "Edit2");
    EXPECT_EQ(list.focusWidget(), name);
    EXPECT_TRUE(widget<QLineEdit>(&list, "ara")->isHidden());
    struct Case {
        QLineEdit* field;
        const char* typed;
        // 120, 120.01, 199, 320; typed key by key, a text nothing begins with keeps the row its start found
        int currentRow;
    };
    // The order of the cases matters, because a search that finds nothing leaves the row where it
    // was. "120.01" stops at row 0: "120" matches there, and from the dot on no shown code begins
    // with the text, as the sub-account's starts with blanks. "x" stays on row 1, where "yurt" had
    // gone.
    const Case cases[] = {
        {code, "320", 3}, {code, "120.01", 0}, {code, "  120.01", 1}, {code, "1", 0},
        {name, "sat", 3}, {name, "yurt", 1},   {name, "x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        replaceText(c.field, s(c.typed));
        EXPECT_EQ(grid->currentIndex().row(), c.currentRow);
    }
    // Each field searches with its own text: the name's is kept while the code's changes.
    EXPECT_EQ(name->text(), s("X"));
    pressKey(code, Qt::Key_Down);
    EXPECT_EQ(list.focusWidget(), grid);
    replaceText(code, s("32"));
    // Return in a search field accepts the row the search stopped at: "32" had moved from the
    // name's row 1 to 320.
    pressKey(code, Qt::Key_Return);
    ASSERT_EQ(list.pickResult(), PickResult::Ok);
    EXPECT_EQ(list.chosenRow()->value(s("HesapKodu")).toString(), s("320"));
}

TEST_F(ChartPickLists, theGeneralListsMenuOpensTheVoucherListOverIt) {
    QPointer<QWidget> opened;
    // The factory is called when the entry asks for the form, and it stores the widget in a
    // QPointer of the test, which must therefore outlive the registration's use. A plain widget is
    // enough, as the checks look at how it is shown and not at its content.
    run.context.forms().registerForm(s(kVoucherListClass), [&opened](zitra::session::FormContext&) {
        opened = new QWidget;
        return opened.data();
    });
    CodePickList list(run.context, accountPickList());
    QAction* entry = nullptr;
    for (QAction* action : list.actions())
        if (action->text() == s("Muhasebe Hareket Fiş Listesi"))
            entry = action;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_FALSE(opened.isNull());
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowModality(), Qt::ApplicationModal);
    // The widget was made without a parent, so the test deletes it itself.
    delete opened.data();
    // The cards' own list offers no such entry.
    CodePickList cards(run.context, cardAccountPickList());
    for (QAction* action : cards.actions()) EXPECT_NE(action->text(), s("Muhasebe Hareket Fiş Listesi"));
}

TEST_F(ChartPickLists, theCardsListShowsTheSpecialCodeAndTheSignedBalance) {
    CodePickList list(run.context, cardAccountPickList());
    auto* grid = widget<QTableView>(&list, "liste");
    const QList<QStringList> rows = shownRows(grid);
    ASSERT_EQ(rows.size(), 4);
    // This list has four columns, with the special code before the balance. The fixture sets no
    // special code, which shows as 0, and the balance of 320 keeps its minus, where the general
    // list shows 250,00.
    EXPECT_EQ(rows[3], (QStringList{s("320"), s("SATICILAR"), s("0"), s("-250,00")}));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(3, 0));
    pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(list.pickResult(), PickResult::Ok);
    EXPECT_EQ(list.chosenRow()->value(s("HesapKodu")).toString(), s("320"));
}

}  // namespace
