// The cost item card and its picker driven headless as a user does.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "code_forms/code_pick_list.h"
#include "db/change_counter.h"
#include "db/row_values.h"
#include "production/cost_item_card.h"
#include "production/cost_items.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::testing;
using zitra::session::Answer;
using zitra::text::s;

namespace {

// One test case's world: emptied tables, a logged-in administrator, two units and an open card.
// Building a new one per case keeps rows stored by one case out of the next. The login, company
// name and units are in place before the card opens, and the windows are registered before one is
// shown by class name.
struct CardRun {
    CardRun() {
        clearTables({"uretim_masraftanimi", "birim"});
        run.logInAdministrator();
        // The saved row is expected to carry this name in SIRKETADI.
        run.context.sirketBilgileri().CompanyName = QString::fromUtf8(kCompanyName);
        testDatabase().exec(
            s("INSERT INTO `birim` (`SIRKOD`, `KODU`, `ADI`) VALUES (?, 1, 'KG'), (?, 2, 'SAAT')"),
            {QString::fromLatin1(kCompany), QString::fromLatin1(kCompany)});
        registerCostItemWindows(run.context.forms());
        card = showRegistered(run.context, QString::fromLatin1(kCostItemCardClass));
    }
    // Looks inside whatever `card` points to at the moment, so a test with two windows switches
    // between them by reassigning `card`.
    QLineEdit* field(const char* name) const { return widget<QLineEdit>(card, QString::fromLatin1(name)); }
    // Enters a code as a user would; the Return is what makes the card call up the item. The text
    // is replaced, not appended, so the helper also works on a card that already shows a code.
    void typeCode(const QString& code) const {
        QLineEdit* code_ = field("MASRAF_KODU");
        code_->setFocus();
        replaceText(code_, code);
        pressKey(code_, Qt::Key_Return);
    }
    // Reads the table, not the widgets, and gives an empty map when the company has no such code.
    QVariantMap stored(double code) const {
        const auto rows = testDatabase().rows(
            s("SELECT * FROM `uretim_masraftanimi` WHERE `SIRKOD` = ? AND `MASRAF_KODU` = ?"),
            {QString::fromLatin1(kCompany), code});
        return rows.empty() ? QVariantMap{} : rows.front();
    }
    // Counts the rows of all companies, which equals the test's own rows only because the
    // constructor emptied the table.
    int count() const {
        return testDatabase().scalar(s("SELECT COUNT(*) FROM `uretim_masraftanimi`")).toInt();
    }

    TestContext run;
    QWidget* card = nullptr;
};

TEST(CostItemCard, aNewCodeTypedWithItsValuesIsAddedUnderTheCompanyName) {
    CardRun r;
    r.typeCode(s("7"));
    // Return on a code that is not stored must lead on to the name; the test stops here if it does
    // not.
    ASSERT_TRUE(r.field("MASRAF_ADI")->hasFocus());
    typeText(r.field("MASRAF_ADI"), s("ELEKTRİK"));
    pressKey(r.field("MASRAF_ADI"), Qt::Key_Return);
    // Amounts are typed with a decimal comma, so "2,5" has to arrive in the table as 2.5.
    typeText(r.field("FIYAT"), s("2,5"));
    pressKey(r.field("FIYAT"), Qt::Key_Return);
    typeText(r.field("SABIT_DEGER"), s("0,4"));
    widget<QComboBox>(r.card, s("BIRIM"))->setCurrentText(s("KG"));
    r.field("GIRIS_MUHASEBE_KODU")->setText(s("151"));
    click(r.card, s("Kaydet"));

    const QVariantMap row = r.stored(7);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value("SIRKETADI").toString(), QString::fromUtf8(kCompanyName));
    EXPECT_EQ(row.value("MASRAF_ADI").toString(), s("ELEKTRİK"));
    EXPECT_DOUBLE_EQ(row.value("FIYAT").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(row.value("SABIT_DEGER").toDouble(), 0.4);
    EXPECT_EQ(row.value("BIRIM").toString(), s("KG"));
    EXPECT_EQ(row.value("GIRIS_MUHASEBE_KODU").toString(), s("151"));
    // The card stands empty for the next item.
    EXPECT_TRUE(r.field("MASRAF_KODU")->text().isEmpty());
    EXPECT_TRUE(r.field("MASRAF_ADI")->text().isEmpty());
    EXPECT_TRUE(r.field("MASRAF_KODU")->hasFocus());
}

TEST(CostItemCard, aStoredCodeShowsItsItemAndAChangedPriceUpdatesThatRow) {
    CardRun r;
    testDatabase().exec(
        s("INSERT INTO `uretim_masraftanimi` (`SIRKOD`, `MASRAF_KODU`, `MASRAF_ADI`, `FIYAT`, "
          "`BIRIM`) VALUES (?, 3, 'İŞÇİLİK', 10, 'SAAT')"),
        {QString::fromLatin1(kCompany)});
    r.typeCode(s("3"));
    EXPECT_EQ(r.field("MASRAF_ADI")->text(), s("İŞÇİLİK"));
    EXPECT_EQ(widget<QComboBox>(r.card, s("BIRIM"))->currentText(), s("SAAT"));
    // The field already shows the stored price, so the new one has to replace it; typing would add
    // to the old text.
    replaceText(r.field("FIYAT"), s("12"));
    click(r.card, s("Kaydet"));
    EXPECT_DOUBLE_EQ(r.stored(3).value("FIYAT").toDouble(), 12);
    // The unit was not touched, so the update must leave it as loaded. The count of one below
    // shows that the save changed the row and did not add a second.
    EXPECT_EQ(r.stored(3).value("BIRIM").toString(), s("SAAT"));
    EXPECT_EQ(r.count(), 1);
}

// Each case gets one step further than the one before: no code, a code without a name, then both
// with a price that is not a number.
TEST(CostItemCard, refusalsKeepTheCardAndStoreNothing) {
    struct Case {
        const char* code;
        const char* name;
        const char* price;
        const char* message;
    };
    // "1,2,3" has two commas and cannot be read as a number. The expected texts are only looked
    // for inside the message, so "Fiyat" matches any message that names the price.
    for (const Case& c :
         {Case{"", "", "", "Masraf  Kodunu Girmediniz"}, Case{"5", "", "", "Masraf Adını Girmediniz"},
          Case{"5", "NAKLİYE", "1,2,3", "Fiyat"}}) {
        CardRun r;
        // The first case never touches the code field, so it saves a card on which no code was
        // confirmed.
        if (*c.code)
            r.typeCode(s(c.code));
        typeText(r.field("MASRAF_ADI"), QString::fromUtf8(c.name));
        typeText(r.field("FIYAT"), QString::fromUtf8(c.price));
        click(r.card, s("Kaydet"));
        ASSERT_FALSE(r.run.prompter.messages().isEmpty()) << c.message;
        EXPECT_TRUE(r.run.prompter.messages().last().text.contains(QString::fromUtf8(c.message)))
            << r.run.prompter.messages().last().text.toStdString();
        EXPECT_EQ(r.count(), 0);
        EXPECT_EQ(r.field("MASRAF_ADI")->text(), QString::fromUtf8(c.name));
    }
}

TEST(CostItemCard, aNewCodeAnotherUserStoredMeanwhileIsRefusedAndTheirItemStays) {
    CardRun r;
    r.typeCode(s("9"));
    // The other user's row has to come after the code was typed. Inserted earlier, it would have
    // been called up as a stored item and the save would be an update.
    testDatabase().exec(s("INSERT INTO `uretim_masraftanimi` (`SIRKOD`, `MASRAF_KODU`, `MASRAF_ADI`) "
                          "VALUES (?, 9, 'BAŞKASI')"),
                        {QString::fromLatin1(kCompany)});
    typeText(r.field("MASRAF_ADI"), s("BENİM"));
    click(r.card, s("Kaydet"));
    EXPECT_EQ(r.run.prompter.messages().last().text, costItemTakenMessage());
    EXPECT_EQ(r.stored(9).value("MASRAF_ADI").toString(), s("BAŞKASI"));
    EXPECT_EQ(r.field("MASRAF_ADI")->text(), s("BENİM"));
}

TEST(CostItemCard, deleteAsksFirstAndNoKeepsTheItem) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        CardRun r;
        testDatabase().exec(s("INSERT INTO `uretim_masraftanimi` (`SIRKOD`, `MASRAF_KODU`, `MASRAF_ADI`) "
                              "VALUES (?, 4, 'SU')"),
                            {QString::fromLatin1(kCompany)});
        r.typeCode(s("4"));
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        r.run.prompter.expectQuestion(s("Kaydı Silmek İstiyormusunuz"), answer);
        click(r.card, s("Sil"));
        EXPECT_EQ(r.count(), answer == Answer::Yes ? 0 : 1);
        // After Yes the card is emptied along with the row; after No both the row and the typed
        // fields stay.
        EXPECT_EQ(r.field("MASRAF_ADI")->text().isEmpty(), answer == Answer::Yes);
    }
}

TEST(CostItemCard, exitWithCodeAndNameAsksTheSharedQuestion) {
    struct Case {
        int choice;
        bool stored;
        bool open;
    };
    // Choice 1 stores the item and closes the card; choice 3 does neither and leaves it open.
    for (const Case& c : {Case{1, true, false}, Case{3, false, true}}) {
        CardRun r;
        r.typeCode(s("6"));
        typeText(r.field("MASRAF_ADI"), s("GAZ"));
        // The shared question is a registered form that answers through DialogResult, so the test
        // stands in for it with a pick prepared before the exit button is clicked.
        r.run.pickers.expectPick(s("Tfrmdialog"), QVariantMap{{s("DialogResult"), c.choice}});
        click(r.card, s("Cikis"));
        EXPECT_EQ(r.count(), c.stored ? 1 : 0) << c.choice;
        EXPECT_EQ(r.card->isVisible(), c.open) << c.choice;
    }
}

TEST(CostItemCard, aCardLeftOpenWhileAnotherSavedTheItemIsRefusedAndKeepsWhatWasTyped) {
    CardRun r;
    testDatabase().exec(
        s("INSERT INTO `uretim_masraftanimi` (`SIRKOD`, `MASRAF_KODU`, `MASRAF_ADI`, `FIYAT`) VALUES (?, 7, "
          "'SU', 1)"),
        {QString::fromLatin1(kCompany)});
    // Kept aside because the second showRegistered overwrites `card`.
    QWidget* first = r.card;
    r.typeCode(s("7"));
    r.card = showRegistered(r.run.context, QString::fromLatin1(kCostItemCardClass));
    QWidget* second = r.card;
    // Both cards have now read the item at price 1, before either saves.
    r.typeCode(s("7"));

    r.card = first;
    replaceText(r.field("FIYAT"), s("2"));
    click(first, s("Kaydet"));
    // The first save passes and moves the stored price to 2, which leaves the second card holding
    // an outdated copy.
    EXPECT_DOUBLE_EQ(zitra::db::number(r.stored(7), "FIYAT"), 2);

    r.card = second;
    replaceText(r.field("FIYAT"), s("3"));
    click(second, s("Kaydet"));
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, zitra::db::staleWindowMessage());
    EXPECT_DOUBLE_EQ(zitra::db::number(r.stored(7), "FIYAT"), 2);
    // The refused price is still there, shown with two decimals: the typed "3" reads "3,00".
    EXPECT_EQ(r.field("FIYAT")->text(), s("3,00"));
    // Its delete is refused as well; the item stays.
    r.run.prompter.expectQuestion(s("Kaydı Silmek"), zitra::session::Answer::Yes);
    click(second, s("Sil"));
    EXPECT_EQ(r.run.prompter.messages().last().text, zitra::db::staleWindowMessage());
    EXPECT_EQ(r.count(), 1);

    // Called up again, the card saves.
    r.typeCode(s("7"));
    // Typing the code again read the row as it now stands, so the same change from 2 to 3 that was
    // refused before is accepted.
    replaceText(r.field("FIYAT"), s("3"));
    click(second, s("Kaydet"));
    EXPECT_DOUBLE_EQ(zitra::db::number(r.stored(7), "FIYAT"), 3);
    second->hide();
    first->hide();
}

TEST(CostItemPicker, aPickWithoutACalculationKindAnswersAnEmptyOne) {
    clearTables({"uretim_masraftanimi"});
    TestContext run;
    run.logInAdministrator();
    testDatabase().exec(
        s("INSERT INTO `uretim_masraftanimi` (`SIRKOD`, `MASRAF_KODU`, `MASRAF_ADI`) VALUES (?, 1, 'SU')"),
        {QString::fromLatin1(kCompany)});
    zitra::code_forms::CodePickList list(run.context, costItemPickList());
    auto* grid = widget<QTableView>(&list, s("liste"));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(list.pickResult(), zitra::code_forms::PickResult::Ok);
    // The presence of the key is checked separately, because value() on a missing key would also
    // give an empty string and the next line would pass without it.
    EXPECT_TRUE(list.chosenRow()->contains(s("HesapTipi")));
    EXPECT_TRUE(list.chosenRow()->value(s("HesapTipi")).toString().isEmpty());
}

TEST(CostItemPicker, listsTheCompanysItemsAndEnterAnswersTheCurrentRow) {
    clearTables({"uretim_masraftanimi"});
    TestContext run;
    run.logInAdministrator();
    testDatabase().exec(
        s("INSERT INTO `uretim_masraftanimi` (`SIRKOD`, `MASRAF_KODU`, `MASRAF_ADI`, `FIYAT`, "
          "`SABIT_DEGER`, `BIRIM`) VALUES (?, 1, 'ELEKTRİK', 2.5, 0, 'KWH'), "
          "(?, 2, 'İŞÇİLİK', 10, 0.4, 'SAAT'), ('002', 3, 'BAŞKA', 1, 1, 'KG')"),
        {QString::fromLatin1(kCompany), QString::fromLatin1(kCompany)});
    zitra::code_forms::CodePickList list(run.context, costItemPickList());
    auto* grid = widget<QTableView>(&list, s("liste"));
    // Three rows are stored but the third belongs to company "002", so only two may be listed.
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(shownText(grid, 1, 1), s("İŞÇİLİK"));
    EXPECT_EQ(shownText(grid, 1, 3), s("10,00"));
    auto* kind = widget<QComboBox>(&list, s("hesaplama"));
    EXPECT_TRUE(kind->currentText().isEmpty());
    // The kind is set before Return, since Return closes the pick and the answer takes the kind
    // along with the row.
    kind->setCurrentText(s("Sabit"));
    grid->setFocus();
    // Rows count from 0, so this is the second item, code 2, and the answer below has to carry its
    // values and not those of the first row.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(list.pickResult(), zitra::code_forms::PickResult::Ok);
    const QVariantMap row = *list.chosenRow();
    EXPECT_EQ(row.value(s("HesapTipi")).toString(), s("Sabit"));
    EXPECT_EQ(row.value(s("MASRAF_KODU")).toInt(), 2);
    EXPECT_DOUBLE_EQ(row.value(s("SABIT_DEGER")).toDouble(), 0.4);
    EXPECT_EQ(row.value(s("BIRIM")).toString(), s("SAAT"));
}

}  // namespace
