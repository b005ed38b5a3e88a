// "Bölge Tanımı" and the two pick lists of the contracts: regions numbered by the store with their two
// prices, and searches that bind what is typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "code_forms/code_definition_form.h"
#include "code_forms/code_pick_list.h"
#include "contract_test_support.h"
#include "format/display_mask.h"
#include "orchard/contract_store.h"
#include "orchard/regions.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

// Each test gets its own context and its own shown window. The table is read back with plain SQL,
// so what was stored is checked apart from what the window shows.
class RegionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContractContext();
        window = new code_forms::CodeDefinitionForm(run->context, regionWindows().definitions.at(0));
        window->show();
        // The window has to be active for keyboard focus to work; the refused price test below
        // asserts hasFocus, which is false in an inactive window.
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    // The window was built on run->context, so it goes before the fixture destroys run. QPointer
    // turns null if the window was already deleted, and deleting null does nothing.
    void TearDown() override { delete window.data(); }

    QLineEdit* field(const char* name) { return widget<QLineEdit>(window, QString::fromLatin1(name)); }
    QTableView* grid() { return widget<QTableView>(window, "grid"); }
    // Ordered by IDNO, so at(0) is the region saved first as long as the store hands out rising
    // numbers, which the first test asserts.
    std::vector<QVariantMap> regions() {
        return database().rows(
            "SELECT IDNO, BOLGEADI, NAKLIYE, SERVIS, KULLANICI FROM bolgetanimi ORDER BY IDNO");
    }
    // Prices are passed as text because the window itself must read them: "12.5" typed here has to
    // arrive in the table as the number 12.5. The click on "kaydet" is part of the helper, so one
    // call is one attempt to save.
    void typeRegion(const char* name, const char* transport, const char* service) {
        typeText(field("adi"), QString::fromUtf8(name));
        replaceText(field("NAKLIYE"), QString::fromLatin1(transport));
        replaceText(field("SERVIS"), QString::fromLatin1(service));
        click(window, "kaydet");
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    QPointer<code_forms::CodeDefinitionForm> window;
};

TEST_F(RegionsTest, aNewRegionIsNumberedByTheStoreAndListedWithItsPricesAndTheUsersName) {
    // Typed in small letters on purpose: the row must come back as "MERKEZ", which shows the name
    // is put in capitals on its way to the store.
    typeRegion("merkez", "12.5", "3");
    typeRegion("KUZEY", "20", "0");
    const auto rows = regions();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).value("BOLGEADI").toString(), "MERKEZ");
    EXPECT_EQ(rows.at(0).value("NAKLIYE").toDouble(), 12.5);
    EXPECT_EQ(rows.at(0).value("SERVIS").toDouble(), 3);
    EXPECT_EQ(rows.at(0).value("KULLANICI").toString(), QStringLiteral("Yönetici"));
    // Only the order of the two numbers is checked, not their values, so the test does not depend
    // on where the store's numbering starts.
    EXPECT_GT(rows.at(1).value("IDNO").toLongLong(), rows.at(0).value("IDNO").toLongLong());

    ASSERT_EQ(shownRowCount(grid()), 2);
    EXPECT_EQ(shownText(grid(), 0, 0), rows.at(0).value("IDNO").toString());
    // The grid shows the price through the mask while the table holds a plain 12.5. The expected
    // text is built with formatMask, so it follows the mask's own rules for separators.
    EXPECT_EQ(shownText(grid(), 0, 2), format::formatMask(12.5, QStringLiteral("###,##0.#0")));
    EXPECT_EQ(shownText(grid(), 0, 4), QStringLiteral("Yönetici"));
    // The boxes are empty again after a save, so the window is ready for another new region and
    // the second typeRegion call above did not change the first row.
    EXPECT_TRUE(field("adi")->text().isEmpty());
    EXPECT_TRUE(field("NAKLIYE")->text().isEmpty());
}

// The store numbers a region: its number shows and takes no typing, so nothing typed there is dropped.
TEST_F(RegionsTest, theRegionsNumberIsShownReadOnly) {
    typeRegion("MERKEZ", "1", "1");
    const QString stored = regions().at(0).value("IDNO").toString();
    // visualRect gives viewport coordinates, so the click is sent to the grid's viewport and not
    // to the grid itself. The click loads the row into the boxes.
    const QRect row = grid()->visualRect(grid()->model()->index(0, 1));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, row.center());
    QLineEdit* code = field("kodu");
    EXPECT_EQ(code->text(), stored);
    EXPECT_TRUE(code->isReadOnly());
    // The read-only flag alone would not show that keys are ignored, so the box is clicked and
    // "77" typed into it; the stored number must still stand there.
    QTest::mouseClick(code, Qt::LeftButton);
    QTest::keyClicks(code, "77");
    EXPECT_EQ(code->text(), stored);
}

TEST_F(RegionsTest, aPriceThatIsNoFigureIsRefusedWithItsMessageAndNothingStored) {
    typeText(field("adi"), QStringLiteral("MERKEZ"));
    // Two commas make the text unreadable as a number, while the name and the other price are
    // valid, so the refusal can only come from this box.
    replaceText(field("NAKLIYE"), QStringLiteral("1,2,3"));
    replaceText(field("SERVIS"), QStringLiteral("3"));
    click(window, "kaydet");
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{
                  QString::fromUtf8("Nakliye Fiyatı Alanına Yazılan \"1,2,3\" Geçerli Bir Sayı Değil. Kayıt "
                                    "Yapılmadı")});
    EXPECT_TRUE(regions().empty());
    // The refused text stays in the box and the box has the focus, so the user can correct it
    // without typing the rest again.
    EXPECT_EQ(field("NAKLIYE")->text(), QStringLiteral("1,2,3"));
    EXPECT_TRUE(field("NAKLIYE")->hasFocus());
}

TEST_F(RegionsTest, aChosenRegionsPriceChangeUpdatesThatRowOnly) {
    typeRegion("MERKEZ", "10", "1");
    typeRegion("KUZEY", "20", "2");
    // Making the cell current gives the click below its target through currentIndex(). Row 1 is
    // KUZEY, the second region saved, so an update that hit the first row would be noticed.
    grid()->setCurrentIndex(grid()->model()->index(1, 0));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                      grid()->visualRect(grid()->currentIndex()).center());
    EXPECT_EQ(field("adi")->text(), "KUZEY");
    EXPECT_EQ(field("NAKLIYE")->text(), "20");
    // Only NAKLIYE is changed. SERVIS must still be 2 after the save, so the value loaded with the
    // row is written back and not lost.
    replaceText(field("NAKLIYE"), "25");
    click(window, "kaydet");
    const auto rows = regions();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).value("NAKLIYE").toDouble(), 10);
    EXPECT_EQ(rows.at(1).value("NAKLIYE").toDouble(), 25);
    EXPECT_EQ(rows.at(1).value("SERVIS").toDouble(), 2);
}

TEST_F(RegionsTest, anEmptyNameIsRefusedAndAUsedRegionIsDeletedLeavingTheContractsCopies) {
    // A save on the untouched window: the empty name gives exactly one message, although the price
    // boxes are empty too, and no row is written.
    click(window, "kaydet");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{QStringLiteral("Adı Alanı Boş")});
    EXPECT_TRUE(regions().empty());

    typeRegion("MERKEZ", "10", "1");
    const double code = regions().front().value("IDNO").toDouble();
    QVariantMap contract = lumpSum();
    // The contract is tied to the region by its number, so the region is in use when it is deleted
    // further down.
    contract.insert("BOLGEKODU", code);
    saveContract(database(), {company(), "7", "Yönetici"}, {contract, 1, {}, {}});
    grid()->setCurrentIndex(grid()->model()->index(0, 0));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                      grid()->visualRect(grid()->currentIndex()).center());
    // The answer is prepared before the click, because the question is asked while "sil" is being
    // handled.
    run->prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz"), session::Answer::Yes);
    click(window, "sil");
    EXPECT_TRUE(regions().empty());
    // The region's row is gone by now, so the code and the name read here can only come from the
    // contract's own row. Deleting a region therefore does not change contracts already written.
    const auto stored = findContract(database(), company(), 1);
    EXPECT_EQ(stored->value("BOLGEKODU").toDouble(), code);
    EXPECT_EQ(stored->value("BOLGEADI").toString(), "MERKEZ");
}

// Three contracts and three regions are stored before each test, and the lists are then built
// inside the tests on run->context.
class PickListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContractContext();
        const struct {
            const char* account;
            // The names are chosen for the searches: the first two share the words ALİ and VELİ,
            // and the third carries an apostrophe in both the account and the orchard name.
            const char* orchard;
        } contracts[] = {{"ALİ VELİ ÇİFTÇİ", "YUKARI"}, {"VELİ ALİ", "AŞAĞI"}, {"O'NEIL TARIM", "BAĞ'LAR"}};
        for (const auto& c : contracts) {
            QVariantMap contract = lumpSum();
            contract.insert("FIRMAADI", QString::fromUtf8(c.account));
            contract.insert("BAHCEADI", QString::fromUtf8(c.orchard));
            saveContract(database(), {company(), "7", "Yönetici"},
                         {contract, nextContractNumber(database(), company()), {}, {}});
        }
        // The third region belongs to company 999 and also begins with KUZEY, so a list that
        // forgot to filter by company would show it both unfiltered and in the search for "kuz".
        database().exec(
            "INSERT INTO bolgetanimi (SIRKOD, BOLGEADI, NAKLIYE, SERVIS) VALUES (?, 'MERKEZ', 10, 2), "
            "(?, 'KUZEY', 20, 3), ('999', 'KUZEY BAŞKA', 1, 1)",
            {company(), company()});
    }
    std::unique_ptr<zitra::testing::TestContext> run;
};

TEST_F(PickListsTest, theContractListSearchesTheChosenNameByPatternAndReturnsTheContract) {
    const struct {
        int kind;
        const char* typed;
        // The contract numbers that must remain, in rising order. "ali çiftçi" finds contract 1
        // although VELİ stands between the two words, and the quote and comment marks in "' OR 1=1
        // --" are searched for as plain text, so nothing matches.
        std::vector<double> numbers;
    } cases[] = {{0, "ali çiftçi", {1}}, {0, "veli", {1, 2}},      {0, "o'neil", {3}}, {0, "' OR 1=1 --", {}},
                 {2, "bağ'", {3}},       {1, "sultan", {1, 2, 3}}, {0, "", {1, 2, 3}}};
    for (const auto& c : cases) {
        // A new list for each case, so no search text or chosen row carries over from the case
        // before.
        code_forms::CodePickList list(run->context, contractPickList());
        widget<QComboBox>(&list, "aramaTuru")->setCurrentIndex(c.kind);
        typeText(widget<QLineEdit>(&list, "ara"), QString::fromUtf8(c.typed));
        if (QString::fromUtf8(c.typed).isEmpty())
            replaceText(widget<QLineEdit>(&list, "ara"), QString());
        auto* grid = widget<QTableView>(&list, "liste");
        std::vector<double> numbers;
        // Column 3 holds the contract number. EditRole asks for the value behind the cell, so
        // display formatting cannot disturb the comparison.
        for (int row = 0; row < shownRowCount(grid); ++row)
            numbers.push_back(grid->model()->index(row, 3).data(Qt::EditRole).toDouble());
        // The order of the list is not under test, so the numbers are sorted before they are
        // compared.
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, c.numbers) << c.typed;
        // Return accepts the current match. With no match the list must answer No, so the caller
        // is not told that a contract was chosen.
        pressKey(widget<QLineEdit>(&list, "ara"), Qt::Key_Return);
        EXPECT_EQ(list.pickResult(),
                  c.numbers.empty() ? code_forms::PickResult::No : code_forms::PickResult::Ok)
            << c.typed;
        if (!c.numbers.empty()) {
            ASSERT_TRUE(list.chosenRow());
            // Only the presence of these columns is checked, not their values: whoever opens the
            // list reads them from the chosen row by name.
            for (const char* column : {"SOZLESMENO", "FIRKOD", "FIYAT", "FIREORANI", "MALADI", "KABALAFIYAT"})
                EXPECT_TRUE(list.chosenRow()->contains(QString::fromLatin1(column))) << column;
        }
    }
}

TEST_F(PickListsTest, theRegionListShowsTheCompanysRegionsAndReturnsCodeNameAndPrices) {
    code_forms::CodePickList list(run->context, regionWindows().pickLists.at(0));
    auto* grid = widget<QTableView>(&list, "liste");
    // Two of the three stored regions: the one of company 999 is left out.
    EXPECT_EQ(shownRowCount(grid), 2);
    typeText(widget<QLineEdit>(&list, "ara"), "kuz");
    ASSERT_EQ(shownRowCount(grid), 1);
    EXPECT_EQ(shownText(grid, 0, 2), format::formatMask(20, QStringLiteral("###,##0.#0")));
    pressKey(widget<QLineEdit>(&list, "ara"), Qt::Key_Return);
    ASSERT_TRUE(list.chosenRow());
    EXPECT_EQ(list.chosenRow()->value("BOLGEADI").toString(), "KUZEY");
    EXPECT_EQ(list.chosenRow()->value("NAKLIYE").toDouble(), 20);
    EXPECT_EQ(list.chosenRow()->value("SERVIS").toDouble(), 3);
    // The number was given by the store, so the test asks only that it is there and above zero.
    EXPECT_GT(list.chosenRow()->value("IDNO").toDouble(), 0);
}

}  // namespace
}  // namespace zitra::orchard::test
