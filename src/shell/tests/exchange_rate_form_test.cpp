/*
 * Drives the exchange rate form with the day fixed at kRateFormToday and USD and EURO as currency
 * types. Tests fill the fields with enter(), save with F2 or Kaydet and then compare the fields,
 * the list kurListesi and the stored row found by findRate. Questions come up while a key or click
 * is being handled, so their answers are queued beforehand: yes or no through run.prompter, the
 * question on leaving through run.pickers. The list is read when a form is built, which is why
 * tests that store rates directly build a new form afterwards.
 */
#include "shell/exchange_rate_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableWidget>
#include <memory>

#include "shell/exchange_rate_store.h"
#include "shell/tests/shell_test_support.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

using zitra::shell::test::kCompany;

namespace {

using namespace zitra::shell;
using zitra::session::Answer;
using zitra::session::DialogChoice;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

const QDate kRateFormToday(2024, 3, 12);

class ExchangeRateWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"kur", "doviztur"});
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES ('001', 1, 'USD'), ('001', 2, 'EURO')");
        run.context.setDatabase(&db);
        run.session.SirketBilgileri.SIRKOD = kCompany;
        run.session.SirketBilgileri.UserCode = zitra::testing::kAdminCode;
        run.clock.setToday(kRateFormToday);
        // Built last, because the form takes the day, the currency types and the stored rates from
        // what was set up above.
        form = std::make_unique<ExchangeRateForm>(run.context);
        form->show();
    }

    zitra::ui::DateBox* date() { return widget<zitra::ui::DateBox>(form.get(), "TARIH"); }
    QComboBox* currency() { return widget<QComboBox>(form.get(), "CINSI"); }
    QLineEdit* rate() { return widget<QLineEdit>(form.get(), "KUR"); }
    QTableWidget* list() { return widget<QTableWidget>(form.get(), "kurListesi"); }

    // Overwrites all three fields, so a refused entry leaves nothing behind for the next case of a
    // loop.
    void enter(const QDate& day, const QString& currencyName, const QString& rateText) {
        date()->setDate(day);
        currency()->setEditText(currencyName);
        replaceText(rate(), rateText);
    }
    // The field (or the editor inside it) that has the window's focus.
    bool focused(QWidget* field) {
        QWidget* current = form->focusWidget();
        // An editable combo box hands the focus to the line edit inside it, so the parent of the
        // focused widget is compared as well.
        return current && (current == field || current->parentWidget() == field);
    }
    void answerScreenQuestion(DialogChoice choice) {
        // This question is a form of its own and is answered like a picker, with the choice as a
        // number under DialogResult.
        run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", int(choice)}});
    }
    int storedRows() { return db.scalar("SELECT COUNT(*) FROM kur").toInt(); }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    // Declared after run, so it is destroyed while the context it was built with still exists.
    // Assigning a new form deletes the one before it.
    std::unique_ptr<ExchangeRateForm> form;
};

TEST_F(ExchangeRateWindow, opensOnANewRowOfTodayWithTheCurrencyTypes) {
    EXPECT_EQ(form->windowTitle(), "Döviz Kur  Girişi");
    EXPECT_EQ(date()->date(), kRateFormToday);
    EXPECT_EQ(currency()->currentText(), "");
    EXPECT_EQ(currency()->count(), 2);
    EXPECT_EQ(rate()->text(), "");
    // Every heading of the list shows whole, the last one too.
    form->layout()->activate();
    const QHeaderView* headings = list()->horizontalHeader();
    for (int column = 0; column < headings->count(); ++column)
        EXPECT_GE(headings->sectionSize(column), headings->sectionSizeHint(column)) << column;
}

TEST_F(ExchangeRateWindow, refusesToSaveAnIncompleteRateAndKeepsWhatWasTyped) {
    struct Case {
        const char* currency;
        const char* rate;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"", "32,5", "Döviz Cinsi Alanı Boş", "CINSI"},
        {"USD", "", "Döviz Kuru Boş", "KUR"},
        {"USD", "0", "Döviz Kuruna 0 dan Farklı Bir Değer Giriniz!", "KUR"},
        {"AVUSTRALYADOLARI", "21", "Döviz Cinsi En Fazla 10 Karakter Olabilir", "CINSI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        run.prompter.clearRecorded();
        enter(kRateFormToday, c.currency, c.rate);
        pressKey(rate(), Qt::Key_F2);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{c.message});
        EXPECT_EQ(currency()->currentText(), c.currency);
        EXPECT_EQ(rate()->text(), c.rate);
        // Looked up as a plain QWidget, because the field at fault is a combo box in some cases
        // and a line edit in others.
        EXPECT_TRUE(focused(widget<QWidget>(form.get(), c.focus)));
    }
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(ExchangeRateWindow, savesANewRateListsItAndStartsANewRow) {
    // Uses the day before, so that the date going back to today after the save shows that a new
    // row was started.
    enter(kRateFormToday.addDays(-1), "USD", "32,4567");
    click(form.get(), "Kaydet");
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    // The value is stored with its four decimals, while the list below rounds it to three: 32.4567
    // shows as 32,457.
    EXPECT_EQ(findRate(db, kCompany, kRateFormToday.addDays(-1), "USD"), 32.4567);
    EXPECT_EQ(db.scalar("SELECT USER FROM kur").toString(), zitra::testing::kAdminCode);
    ASSERT_EQ(shownRowCount(list()), 1);
    EXPECT_EQ(shownText(list(), 0, 0), "11.03.2024");
    EXPECT_EQ(shownText(list(), 0, 1), "USD");
    EXPECT_EQ(shownText(list(), 0, 2), "32,457");
    // The row stores the user's code, and the list shows the name that belongs to it.
    EXPECT_EQ(shownText(list(), 0, 3), zitra::testing::kAdminName);
    EXPECT_EQ(date()->date(), kRateFormToday);
    EXPECT_EQ(currency()->currentText(), "");
    EXPECT_EQ(rate()->text(), "");
}

TEST_F(ExchangeRateWindow, aTypedRateIsStoredAsTyped) {
    struct Case {
        const char* typed;
        double stored;
        const char* listed;
    };
    // The point is the decimal point, also before three digits: never a thousands separator.
    const Case cases[] = {
        {"34.125", 34.125, "34,125"}, {"1.085", 1.085, "1,085"}, {"34.12", 34.12, "34,120"},
        {"0.5", 0.5, "0,500"},        {"1.234", 1.234, "1,234"}, {"32,4567", 32.4567, "32,457"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case uses the same day and currency, so a row left from the case before would make
        // this save a refused duplicate.
        zitra::testing::clearTables({"kur"});
        run.prompter.clearRecorded();
        // A new form starts with an empty list, since the old one would still show the rate of the
        // previous case.
        form = std::make_unique<ExchangeRateForm>(run.context);
        form->show();
        currency()->setEditText("USD");
        rate()->setFocus();
        // Typed into the field, not set as a whole as enter() does, so whatever reacts to the keys
        // takes part. The text has to stay as typed, with "34.125" keeping its point.
        typeText(rate(), QString::fromUtf8(c.typed));
        EXPECT_EQ(rate()->text(), QString::fromUtf8(c.typed));
        pressKey(rate(), Qt::Key_F2);
        EXPECT_TRUE(run.prompter.messages().isEmpty());
        EXPECT_EQ(findRate(db, kCompany, kRateFormToday, "USD"), c.stored);
        ASSERT_EQ(shownRowCount(list()), 1);
        EXPECT_EQ(shownText(list(), 0, 2), QString::fromUtf8(c.listed));
        // Taken back into the field, the rate saves unchanged.
        list()->setCurrentCell(0, 0);
        pressKey(rate(), Qt::Key_F2);
        EXPECT_EQ(findRate(db, kCompany, kRateFormToday, "USD"), c.stored);
    }
}

TEST_F(ExchangeRateWindow, aRateWithMarksOutOfPlaceIsRefusedAndKept) {
    // Mixed marks, a repeated comma and text after the number. None of them may be read up to the
    // first odd character, where "1,2,3" would turn into 1.2.
    for (const char* typed : {"12.34,5", "1,2,3", "34.125 TL"}) {
        SCOPED_TRACE(typed);
        run.prompter.clearRecorded();
        enter(kRateFormToday, "USD", QString::fromUtf8(typed));
        pressKey(rate(), Qt::Key_F2);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{refusalText(RateRefusal::InvalidRate)});
        EXPECT_EQ(rate()->text(), QString::fromUtf8(typed));
    }
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(ExchangeRateWindow, aSecondRateForTheSameDayAndCurrencyIsRefusedAndStaysOnScreen) {
    enter(kRateFormToday, "USD", "32,45");
    click(form.get(), "Kaydet");
    // The first save left the form on a new row, so this is a second record for the same day and
    // currency and not a change of the first.
    enter(kRateFormToday, "USD", "40");
    click(form.get(), "Kaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{refusalText(RateRefusal::DuplicateKey)});
    EXPECT_EQ(currency()->currentText(), "USD");
    EXPECT_EQ(rate()->text(), "40");
    EXPECT_EQ(findRate(db, kCompany, kRateFormToday, "USD"), 32.45);
    EXPECT_EQ(storedRows(), 1);
}

TEST_F(ExchangeRateWindow, aChangedRateOfTheSelectedRowIsSaved) {
    // An empty result means the rate was saved. A refusal would come back as its reason and stop
    // the test here.
    ASSERT_EQ(saveRate(db, kCompany, {kRateFormToday, "EURO", 35, "1", {}}, std::nullopt), std::nullopt);
    ASSERT_EQ(saveRate(db, kCompany, {kRateFormToday, "USD", 32.45, "1", {}}, std::nullopt), std::nullopt);
    form = std::make_unique<ExchangeRateForm>(run.context);
    // EURO is listed before USD, so row 1 is the USD rate.
    list()->setCurrentCell(1, 0);
    EXPECT_EQ(currency()->currentText(), "USD");
    // The field shows the rate without added zeros, whereas the list fills up to three decimals.
    EXPECT_EQ(rate()->text(), "32,45");
    replaceText(rate(), "32,6");
    click(form.get(), "Kaydet");
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    EXPECT_EQ(findRate(db, kCompany, kRateFormToday, "USD"), 32.6);
    EXPECT_EQ(findRate(db, kCompany, kRateFormToday, "EURO"), 35);
    // Still two rows: the changed rate replaced the old one and was not added beside it.
    EXPECT_EQ(storedRows(), 2);
}

TEST_F(ExchangeRateWindow, deletesTheSelectedRowAfterConfirmation) {
    ASSERT_EQ(saveRate(db, kCompany, {kRateFormToday, "USD", 32.45, "1", {}}, std::nullopt), std::nullopt);
    form = std::make_unique<ExchangeRateForm>(run.context);
    list()->setCurrentCell(0, 0);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz  ? ", Answer::No);
    // F3 in the list and the Sil button ask the same question. The first answer is No, so the row
    // must still be there for the second round.
    pressKey(list(), Qt::Key_F3);
    EXPECT_EQ(storedRows(), 1);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz  ? ", Answer::Yes);
    click(form.get(), "Sil");
    EXPECT_EQ(storedRows(), 0);
    EXPECT_EQ(shownRowCount(list()), 0);
    EXPECT_EQ(run.prompter.questions().last().title, "Dikkat");
    // With no rows left Sil does nothing, and asks nothing.
    click(form.get(), "Sil");
}

TEST_F(ExchangeRateWindow, leavingWithAPendingRateAsksWhatToDoWithIt) {
    struct Case {
        DialogChoice answer;
        bool closed;
        int stored;
    };
    // The typed rate is complete in each case, so the outcome depends on the answer alone.
    const Case cases[] = {
        {DialogChoice::Kaydet, true, 1},
        {DialogChoice::Sil, true, 0},      // with no stored rows the typed one is simply dropped
        {DialogChoice::Vazgec, false, 0},  // the window stays for the user to go on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        zitra::testing::clearTables({"kur"});
        form = std::make_unique<ExchangeRateForm>(run.context);
        form->show();
        enter(kRateFormToday, "USD", "32,45");
        answerScreenQuestion(c.answer);
        // Escape asks the question and acts on the answer before pressKey returns, so the result
        // can be checked at once.
        pressKey(rate(), Qt::Key_Escape);
        EXPECT_EQ(form->isVisible(), !c.closed);
        EXPECT_EQ(storedRows(), c.stored);
        // The choice is also left in the session, where code outside the form can read it.
        EXPECT_EQ(run.session.DialogResult, c.answer);
    }
}

TEST_F(ExchangeRateWindow, leavesAtOnceWithoutACurrencyAndStaysWithACurrencyButNoRate) {
    currency()->setEditText("USD");
    // The currency makes the entry a started one, but without a rate it cannot be saved, so the
    // window stays. No answer is queued here.
    click(form.get(), "Cikis");
    EXPECT_TRUE(form->isVisible());
    currency()->setEditText("");
    click(form.get(), "Cikis");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ExchangeRateWindow, aModalEntryClosesEvenWhenTheUserKeepsThePendingRate) {
    // Qt applies a changed modality only when the window is shown again, hence the hide before and
    // the show after.
    form->hide();
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    enter(kRateFormToday, "USD", "32,45");
    // The same answer keeps an ordinary window open. As a modal window the form closes all the
    // same, and the typed rate is not stored.
    answerScreenQuestion(DialogChoice::Vazgec);
    click(form.get(), "Cikis");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(ExchangeRateWindow, enterMovesThroughTheFieldsInACircle) {
    date()->setFocus();
    pressKey(date(), Qt::Key_Return);
    EXPECT_TRUE(focused(currency()));
    pressKey(currency(), Qt::Key_Return);
    EXPECT_TRUE(focused(rate()));
    // Enter in the last field goes back to the date. It is not a way to save.
    pressKey(rate(), Qt::Key_Return);
    EXPECT_TRUE(focused(date()));
}

TEST_F(ExchangeRateWindow, f11InTheDateOpensTheAccountMovementEditorOnceItIsRegistered) {
    pressKey(date(), Qt::Key_F11);  // not registered yet: nothing happens
    int opened = 0;
    run.context.forms().registerForm(kAccountMovementEditorClass,
                                     [&](zitra::session::FormContext&) -> QWidget* {
                                         // Counts the openings, so the check below can tell that
                                         // the second press of F11 opened the form exactly once.
                                         ++opened;
                                         return new QLabel;
                                     });
    pressKey(date(), Qt::Key_F11);
    EXPECT_EQ(opened, 1);
    // The label was created without a parent, so the test deletes it itself.
    delete run.context.forms().latest(kAccountMovementEditorClass);
}

TEST_F(ExchangeRateWindow, isRegisteredUnderItsClassName) {
    registerExchangeRateForms(run.context.forms());
    QWidget* opened = run.context.forms().open(kExchangeRateFormClass);
    // Stops the test on null, because the next line uses the pointer.
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectName(), kExchangeRateFormClass);
    // A second form beside the one of the fixture, which the unique_ptr does not own, so it is
    // deleted by hand.
    delete opened;
}

}  // namespace
