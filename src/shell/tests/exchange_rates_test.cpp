/*
 * Checks how a document gets its exchange rate: the stored one if there is one, otherwise after a
 * message and one opening of the rate entry, followed by a second look at the table. Most tests
 * replace the entry window with a callback that may save a rate, and count how often it ran. The
 * last two let the run's own lookup open the real window and drive it from a timer, because the
 * call blocks until that window closes.
 */
#include "shell/exchange_rates.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include "shell/exchange_rate_form.h"
#include "shell/exchange_rate_store.h"
#include "shell/tests/shell_test_support.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using zitra::shell::test::kCompany;

namespace {

using namespace zitra::shell;

const QDate kDocumentDate(2024, 3, 12);

class ExchangeRateLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"kur"});
        // Needed by the tests that build ExchangeRates from run.context; the scripted lookups get
        // the database directly.
        run.context.setDatabase(&db);
        run.session.SirketBilgileri.SIRKOD = kCompany;
        run.session.SirketBilgileri.PARA = "TL";
        run.session.SirketBilgileri.UserCode = zitra::testing::kAdminCode;
    }

    // A lookup whose entry window is a script: it counts its openings and runs `entry` in place of the user.
    ExchangeRates lookup(std::function<void()> entry = {}) {
        // The opening is counted before the script runs, and an empty script stands for a user who
        // closes the window without saving. The callback keeps a pointer to the fixture, so the
        // returned object must not outlive the test.
        return ExchangeRates(db, kCompany, "TL", run.prompter, [this, entry] {
            ++entryOpenings;
            if (entry)
                entry();
        });
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    int entryOpenings = 0;
};

TEST_F(ExchangeRateLookup, theLocalCurrencyIsOneWithoutAsking) {
    const ExchangeRates rates = lookup();
    EXPECT_EQ(rates.rate(kDocumentDate, "TL"), 1.0);
    // A document that names no currency is treated like one in the local currency.
    EXPECT_EQ(rates.rate(kDocumentDate, ""), 1.0);
    EXPECT_EQ(entryOpenings, 0);
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(ExchangeRateLookup, aLookupOfTheLocalCurrencyTooAsksForItsStoredRateAndLeavesNoCurrencyAtOne) {
    ExchangeRates rates = lookup([this] {
        // ASSERT_EQ leaves only this lambda when it fails, not the test, so the lookup would carry
        // on and the checks below would report the missing rate.
        ASSERT_EQ(saveRate(db, kCompany, {kDocumentDate, "TL", 1, "1", {}}, std::nullopt), std::nullopt);
    });
    // From here on TL needs a stored rate like a foreign currency, while an empty currency name
    // still gives 1.
    rates.lookUpLocalToo();
    EXPECT_EQ(rates.rate(kDocumentDate, ""), 1.0) << "no currency named is the document's own money";
    EXPECT_EQ(entryOpenings, 0);
    // find only looks: the opening counted below comes from the rate call that follows.
    EXPECT_EQ(rates.find(kDocumentDate, "TL"), std::nullopt);
    EXPECT_EQ(rates.rate(kDocumentDate, "TL"), 1.0);
    // The rate is 1.0 with or without a stored row, so it is this count that proves the entry was
    // asked for.
    EXPECT_EQ(entryOpenings, 1);
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{"TL Döviz Kuru Girilmemiş. Lütfen Kur Girişi Bölümünden Kur Girişi Yapınız"});
}

TEST_F(ExchangeRateLookup, aStoredRateIsTakenWithoutAsking) {
    ASSERT_EQ(saveRate(db, kCompany, {kDocumentDate, "USD", 32.45, "1", {}}, std::nullopt), std::nullopt);
    EXPECT_EQ(lookup().rate(kDocumentDate, "USD"), 32.45);
    EXPECT_EQ(entryOpenings, 0);
}

TEST_F(ExchangeRateLookup, aMissingRateOpensTheEntryAndTakesWhatTheUserSaved) {
    // The first look finds nothing, the script saves 32.5 in the user's place, and the lookup
    // reads the table again. The rate therefore comes from the stored row; the callback itself
    // returns nothing.
    const auto rate =
        lookup([this] {
            ASSERT_EQ(saveRate(db, kCompany, {kDocumentDate, "USD", 32.5, "1", {}}, std::nullopt),
                      std::nullopt);
        }).rate(kDocumentDate, "USD");
    EXPECT_EQ(rate, 32.5);
    EXPECT_EQ(entryOpenings, 1);
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{"USD Döviz Kuru Girilmemiş. Lütfen Kur Girişi Bölümünden Kur Girişi Yapınız"});
}

TEST_F(ExchangeRateLookup, closingTheEntryWithoutARateForTheDayGivesNoRateAfterOneOpening) {
    struct Case {
        const char* what;
        std::function<void()> entry;
    };
    const Case cases[] = {
        {"closed without saving", {}},
        {"saved for today instead of the document's day",
         [this] {
             // The rate lands on 13 March while the document is dated 12 March, so the second look
             // misses it as well.
             saveRate(db, kCompany, {kDocumentDate.addDays(1), "USD", 32.5, "1", {}}, std::nullopt);
         }},
        {"saved another currency",
         [this] {
             saveRate(db, kCompany, {kDocumentDate, "EURO", 35, "1", {}}, std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test and not once per case, so the table and the counter are reset
        // by hand. Otherwise rows and openings of one case would carry over into the next.
        zitra::testing::clearTables({"kur"});
        entryOpenings = 0;
        EXPECT_EQ(lookup(c.entry).rate(kDocumentDate, "USD"), std::nullopt);
        // Exactly one opening: a lookup that still finds nothing gives up instead of asking again.
        EXPECT_EQ(entryOpenings, 1);
    }
}

TEST_F(ExchangeRateLookup, theStockCardWordingNamesTheCardsCurrency) {
    lookup().rate(kDocumentDate, "EURO", MissingRateWording::StockCard);
    // The doubled blanks are part of the expected text, which is compared character by character.
    EXPECT_EQ(
        run.prompter.messageTexts(),
        QStringList{"EURO İçin Döviz Kuru Girilmemiş Lütfen  Kur Girişi  Bölümünden  Kur Girişi  Yapınız"});
}

TEST_F(ExchangeRateLookup, aCurrencyNameTooLongForTheRateTableIsRefusedWithoutOpeningTheEntry) {
    // saveRate refuses a name of this length, so nothing the user typed into the entry could
    // supply the rate. The lookup therefore gives the store's own refusal text and stops.
    EXPECT_EQ(lookup().rate(kDocumentDate, "AVUSTRALYADOLARI"), std::nullopt);
    EXPECT_EQ(entryOpenings, 0);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{refusalText(RateRefusal::CurrencyTooLong)});
}

TEST_F(ExchangeRateLookup, everyCallerRefusesAMissingRateInTheSameWords) {
    refuseForeignCurrency(run.prompter, "USD", kDocumentDate);
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_EQ(run.prompter.messages()[0].text, noRateRefusalText("USD", kDocumentDate));
    // The date appears as day, month and year with dots: 2024-03-12 becomes 12.03.2024.
    EXPECT_TRUE(noRateRefusalText("USD", kDocumentDate).contains("12.03.2024"));
    EXPECT_TRUE(noRateRefusalText("USD", kDocumentDate).contains("USD"));
}

// Ends a modal loop that the script failed to end, so a broken window fails the test instead of hanging it.
class ModalGuard {
  public:
    ModalGuard() {
        // It fires at most once, and as a member it stops when the guard is destroyed, so a test
        // that finishes within the ten seconds never sees it.
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* stuck = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "the modal window stayed open";
                // The callback runs inside the window's own event loop, so the deletion is put off
                // until the callback has returned.
                stuck->deleteLater();
            }
        });
        timer_.start(10000);
    }

  private:
    QTimer timer_;
};

// The run's own lookup shows the real entry window modally: the user types the rate for the document's day
// and leaves with Kaydet, and the lookup returns once the window has closed.
TEST_F(ExchangeRateLookup, theRunsLookupShowsTheEntryWindowModally) {
    // The script below types no date, so the window has to come up with the document's day by
    // itself.
    run.clock.setToday(kDocumentDate);
    ModalGuard guard;
    bool sawWindow = false;
    // Has to be queued before the lookup: rate() does not return while the window is open, and its
    // event loop is what runs this script.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QWidget*>(QApplication::activeModalWidget());
        if (!form || form->objectName() != kExchangeRateFormClass) {
            ADD_FAILURE() << "no modal rate entry";
            // Nothing has been clicked at this point, so a wrong window would stay open until the
            // guard ends it.
            return;
        }
        sawWindow = true;
        zitra::testing::typeText(zitra::testing::widget<QComboBox>(form, "CINSI"), "USD");
        zitra::testing::typeText(zitra::testing::widget<QLineEdit>(form, "KUR"), "32,45");
        zitra::testing::click(form, "Kaydet");
        zitra::testing::click(form, "Cikis");
    });
    EXPECT_EQ(ExchangeRates(run.context).rate(kDocumentDate, "USD"), 32.45);
    // Without this check a rate obtained without any window would pass too.
    EXPECT_TRUE(sawWindow);
}

TEST_F(ExchangeRateLookup, theRunsLookupGivesNoRateWhenTheUserLeavesTheEntryEmpty) {
    ModalGuard guard;
    bool sawWindow = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* form = QApplication::activeModalWidget()) {
            sawWindow = true;
            zitra::testing::click(form, "Cikis");
        }
    });
    EXPECT_EQ(ExchangeRates(run.context).rate(kDocumentDate, "USD"), std::nullopt);
    EXPECT_TRUE(sawWindow);
    // The lookup must not leave its window behind after returning.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
