/*
 * Drives the station's short account and stock cards and their pick lists through their widgets,
 * then checks the result in the database. Each test seeds its own rows after SetUp has emptied the
 * tables. Cards are opened by class name through the form registry, while pick lists are built
 * directly on the same context. Lookups are by object name (Edit1 is the code, Kaydet saves, Sil
 * deletes), so renaming a widget breaks these tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>

#include "accounts/short_account_card_form.h"
#include "code_forms/code_pick_list.h"
#include "stock/short_stock_card_form.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighing-station/station_forms.h"

using namespace zitra::testing;
using zitra::code_forms::CodePickList;
using zitra::session::Answer;
namespace forms = zitra::station::forms;

namespace {

class StationCards : public ::testing::Test {
  protected:
    // Emptying the tables first is what lets tests count whole tables and expect exact proposals
    // such as 4 after account 3.
    void SetUp() override {
        clearTables({"firma", "stok", "kantargirispalet", "stkdet"});
        run.context.setDatabase(&db());
        run.session.SirketBilgileri.SIRKOD = kCompany;
        zitra::station::registerStationForms(run.context);
    }

    static zitra::db::Database& db() { return testDatabase(); }

    // The caller owns the window. As a local of the test it is destroyed before the fixture's run,
    // whose context it uses.
    std::unique_ptr<QWidget> open(const char* className) {
        std::unique_ptr<QWidget> window(
            zitra::station::openStationForm(run.context, QString::fromLatin1(className)));
        activate(window.get());
        return window;
    }

    // The window the user works in next, as a click on it makes it.
    static void activate(QWidget* window) {
        // A form that could not be opened arrives here as null; the caller's own assertion then
        // reports it.
        if (!window)
            return;
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
    // Reads one stored field of an account. The column name is put into the SQL text because a
    // name cannot be bound, so pass literals only; the company and code are bound.
    static QVariant account(double code, const char* column) {
        return db().scalar(
            QStringLiteral("SELECT %1 FROM firma WHERE SIRKOD = ? AND FIRKOD = ?").arg(QLatin1String(column)),
            {QString::fromLatin1(kCompany), code});
    }

    // Gives the texts of grid column 1, the name column, in the order shown, so comparing the
    // whole list also proves that no other row is listed.
    static QStringList names(CodePickList& list) {
        auto* grid = widget<QTableView>(&list, "liste");
        QStringList values;
        for (int row = 0; row < shownRowCount(grid); ++row) values << shownText(grid, row, 1);
        return values;
    }

    TestContext run;
};

TEST_F(StationCards, theStationsOwnCardsAndListsAreRegistered) {
    // The class names are spelled out instead of taken from forms::, so a changed constant does
    // not slip through.
    for (const char* name : {"Tcarihesap", "Tstokf", "Tcarilistesi", "Tstoklar"})
        EXPECT_TRUE(run.context.forms().isRegistered(QString::fromLatin1(name))) << name;
    auto card = open(forms::kStockCard);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->windowTitle(), "Malzeme Kartı");
    EXPECT_NE(card->findChild<QWidget*>("Barkod"), nullptr);
}

// The code box is left empty and the name typed next; moving on to ADI is what fills in the
// proposal and locks the box.
TEST_F(StationCards, anItemLeftWithoutCodeTakesTheNextInHouseBarcodeAsItsCode) {
    auto card = open(forms::kStockCard);
    EXPECT_EQ(widget<QLabel>(card.get(), "proposal")->text(), "9612345431237");
    typeText(widget<QLineEdit>(card.get(), "Edit1"), "");
    typeText(widget<QLineEdit>(card.get(), "ADI"), "elma kırmızı");
    EXPECT_EQ(widget<QLineEdit>(card.get(), "Edit1")->text(), "9612345431237");
    EXPECT_TRUE(widget<QLineEdit>(card.get(), "Edit1")->isReadOnly());
    click(card.get(), "Kaydet");

    const auto rows = db().rows("SELECT KODU, ADI, BARKODU, OZELKODU FROM stok WHERE SIRKOD = ?",
                                {QString::fromLatin1(kCompany)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("KODU").toString(), "9612345431237");
    // Capitals follow Turkish rules: the dotless ı becomes I. The account test below has the other
    // half, i becoming İ.
    EXPECT_EQ(rows.front().value("ADI").toString(), "ELMA KIRMIZI");
    // Thirteen digits fit exactly in a double, so comparing with == is sound here.
    EXPECT_EQ(rows.front().value("BARKODU").toDouble(), 9612345431237.0);
    EXPECT_EQ(rows.front().value("OZELKODU").toDouble(), 9612345431237.0);
    // The proposal moves on once its number is used. The twelve leading digits go from
    // 961234543123 to 961234543124 and the check digit is worked out anew: 23 + 3 * 21 = 86, and 4
    // more makes 90, hence the final 4.
    EXPECT_EQ(widget<QLabel>(card.get(), "proposal")->text(), "9612345431244");
}

TEST_F(StationCards, goingToAnotherWindowGivesAnEmptyItemCodeTheProposalAndKeepsIt) {
    auto card = open(forms::kStockCard);
    auto* code = widget<QLineEdit>(card.get(), "Edit1");
    // The focus must start in the code box, or activating the other window would not count as
    // leaving it.
    ASSERT_EQ(QApplication::focusWidget(), code);
    QWidget elsewhere;
    elsewhere.show();
    activate(&elsewhere);
    EXPECT_EQ(code->text(), "9612345431237");
    EXPECT_TRUE(code->isReadOnly());
}

// Shows that the card updates only its own columns. It loads account 3, lets a second connection
// change columns the card does not edit, then saves. Had the card written the whole row back, the
// old EMAIL and the old balance of 10 would return.
TEST_F(StationCards, theAccountCardWritesItsNineFieldsAndNothingElse) {
    db().exec(
        "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, EMAIL, VDAIRE, DURUMU, BAKIYE) "
        "VALUES (?, 3, 'ÜRETİCİ', 'a@b.c', 'ANTALYA', 'Aktif', 10)",
        {QString::fromLatin1(kCompany)});
    auto card = open(forms::kAccountCard);
    EXPECT_EQ(widget<QLabel>(card.get(), "proposal")->text(), "4");
    EXPECT_EQ(card->findChild<QWidget*>("HESAPTURU"), nullptr);
    typeText(widget<QLineEdit>(card.get(), "Edit1"), "3");
    // Return in the code box loads the stored account. This has to come before the outside update,
    // so that the card holds the older values.
    pressKey(widget<QLineEdit>(card.get(), "Edit1"), Qt::Key_Return);
    auto other = openConnection("station-card-other");
    other->exec("UPDATE firma SET EMAIL = 'x@y.z', BAKIYE = 40 WHERE FIRKOD = 3");
    typeText(widget<QLineEdit>(card.get(), "SEMT"), "istiklal");
    click(card.get(), "Kaydet");
    EXPECT_EQ(account(3, "SEMT").toString(), "İSTİKLAL");
    EXPECT_EQ(account(3, "EMAIL").toString(), "x@y.z");
    EXPECT_EQ(account(3, "BAKIYE").toDouble(), 40);
    EXPECT_EQ(account(3, "VDAIRE").toString(), "ANTALYA");

    // A new account gets what was typed and no further defaults.
    typeText(widget<QLineEdit>(card.get(), "Edit1"), "9");
    typeText(widget<QLineEdit>(card.get(), "FIRMAADI"), "yeni");
    click(card.get(), "Kaydet");
    EXPECT_EQ(account(9, "FIRMAADI").toString(), "YENİ");
    // The account form sets no DURUMU for a new record, so the column stays null instead of
    // becoming 'Aktif'.
    EXPECT_TRUE(account(9, "DURUMU").isNull());
}

TEST_F(StationCards, aCardOfAPalletIsNotDeleted) {
    db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 6, 'ÜRETİCİ')",
              {QString::fromLatin1(kCompany)});
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, '8', 'PORTAKAL')",
              {QString::fromLatin1(kCompany)});
    // One pallet row uses both cards: UFIRKOD 6 is the account and MALKODU '8' the item, so either
    // deletion must be refused.
    db().exec(
        "INSERT INTO kantargirispalet (SIRKOD, GIRISKODU, FISTUR, UFIRKOD, MALKODU) VALUES (?, 1, 10, 6, "
        "'8')",
        {QString::fromLatin1(kCompany)});
    for (const char* className : {forms::kAccountCard, forms::kStockCard}) {
        // Without this the second round would also see the first card's message and the comparison
        // with a single text would fail.
        run.prompter.clearRecorded();
        auto card = open(className);
        // This compares pointers, not text. It works because the loop takes its values from the
        // same constants.
        typeText(widget<QLineEdit>(card.get(), "Edit1"), className == forms::kAccountCard ? "6" : "8");
        pressKey(widget<QLineEdit>(card.get(), "Edit1"), Qt::Key_Return);
        click(card.get(), "Sil");
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Bu kod kullanımda olduğu için silinemez."})
            << className;
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM firma").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stok").toInt(), 1);
}

// A blank in the search stands for any run of characters, but the order of the words counts. ELMA
// KIRMIZI finds ELMA STARKING KIRMIZI and not KIRMIZI ELMA. Account 4 would match as well, but it
// belongs to company 999 and must stay out.
TEST_F(StationCards, theAccountListSearchesTheChosenColumnWithBlanksAsAnyRun) {
    db().exec(
        "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, SEHIR, TELEFON1) VALUES "
        "(?, 1, 'ELMA STARKING KIRMIZI', 'ANTALYA', '0242 111'), (?, 2, 'KIRMIZI ELMA', 'MERSİN', '0324 "
        "222'), "
        "(?, 3, 'O''NEIL TARIM', 'ADANA', '0322 333'), ('999', 4, 'ELMA KIRMIZI BAŞKA', 'ANTALYA', '')",
        {QString::fromLatin1(kCompany), QString::fromLatin1(kCompany), QString::fromLatin1(kCompany)});
    CodePickList list(run.context, zitra::accounts::shortAccountPickList());
    auto* kinds = widget<QComboBox>(&list, "aramaTuru");
    ASSERT_EQ(kinds->count(), 6);
    EXPECT_EQ(kinds->currentText(), "Cari  Ünvana Göre");
    auto* search = widget<QLineEdit>(&list, "ara");
    typeText(search, "ELMA KIRMIZI");
    EXPECT_EQ(names(list), QStringList{"ELMA STARKING KIRMIZI"});
    // The apostrophe has to reach the query as part of the text and not end a string in it.
    replaceText(search, "O'NEIL");
    EXPECT_EQ(names(list), QStringList{"O'NEIL TARIM"});
    // The sixth and last search kind looks in the telephone number: 0324 occurs only in account 2.
    kinds->setCurrentIndex(5);
    replaceText(search, "0324");
    EXPECT_EQ(names(list), QStringList{"KIRMIZI ELMA"});
    // Return in the search box takes the row found and makes it the list's chosenRow().
    pressKey(search, Qt::Key_Return);
    ASSERT_TRUE(list.chosenRow());
    EXPECT_EQ(list.chosenRow()->value("FIRKOD").toDouble(), 2);
    EXPECT_EQ(list.chosenRow()->value("FIRMAADI").toString(), "KIRMIZI ELMA");
}

TEST_F(StationCards, theAccountListShowsEachAccountsStateAndBackspaceInItsGridBringsBackEveryAccount) {
    db().exec(
        "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, 1, 'AKTİF ÜRETİCİ', 'Aktif'), "
        "(?, 2, 'ESKİ ÜRETİCİ', 'Pasif')",
        {QString::fromLatin1(kCompany), QString::fromLatin1(kCompany)});
    CodePickList list(run.context, zitra::accounts::shortAccountPickList());
    auto* grid = widget<QTableView>(&list, "liste");
    const auto* model = grid->model();
    // The state is looked up as the last column, so columns may be added before it but not after
    // it.
    const int state = model->columnCount() - 1;
    EXPECT_EQ(model->headerData(state, Qt::Horizontal).toString(), "Durumu");
    EXPECT_EQ(shownText(grid, 0, state), "Aktif");
    EXPECT_EQ(shownText(grid, 1, state), "Pasif");

    auto* search = widget<QLineEdit>(&list, "ara");
    typeText(search, "ESKİ");
    ASSERT_EQ(names(list), QStringList{"ESKİ ÜRETİCİ"});
    // Down goes from the search box to the grid, where Backspace empties the search and lists both
    // accounts again.
    pressKey(search, Qt::Key_Down);
    pressKey(grid, Qt::Key_Backspace);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(names(list).size(), 2);
    pressKey(grid, Qt::Key_Escape);
    // Escape answers Cancel in the account list but No in the stock list tested next. Callers can
    // tell the two apart, so the difference must be kept.
    EXPECT_EQ(list.pickResult(), zitra::code_forms::PickResult::Cancel);
}

TEST_F(StationCards, escInTheStockListSaysNo) {
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, '8', 'PORTAKAL')",
              {QString::fromLatin1(kCompany)});
    CodePickList list(run.context, zitra::stock::shortStockPickList());
    pressKey(widget<QLineEdit>(&list, "ara"), Qt::Key_Escape);
    EXPECT_EQ(list.pickResult(), zitra::code_forms::PickResult::No);
    // Leaving by Escape must not hand over a row, even though the list shows one.
    EXPECT_FALSE(list.chosenRow());
}

}  // namespace
