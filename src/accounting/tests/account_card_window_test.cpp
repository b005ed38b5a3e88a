/*
 * Drives the account card window as a user would, typing, pressing keys and clicking on widgets
 * found by object name, and then reads the stored account back to see what arrived. CardRun
 * prepares each test: it empties the chart, logs in and registers the forms so that open() can
 * find the card by its class name. Questions and picks are answered from queues, so an expected
 * answer has to be queued before the key or click that asks for it. The last two tests repeat the
 * closing, saving and deleting keys from several focused widgets, with a new CardRun for each
 * case.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "accounting/account_card_form.h"
#include "accounting/account_card_store.h"
#include "accounting/chart_pick_lists.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::text::s;

namespace {

const ChartScope kCardWindowScope{QString::fromLatin1(kCompany)};

struct CardRun {
    TestContext run;
    // The forms must be registered before open() is called, since it looks the card up in that
    // registry.
    CardRun() {
        clearTables({"hesapplani"});
        run.logInAdministrator();
        registerChartForms(run.context.forms());
    }
    // Returns a bare pointer that the tests take over in a unique_ptr. The defaults open an empty
    // card for a new account.
    QWidget* open(const char* mode = "F2", const char* code = "") {
        return run.context.forms().open(QString::fromLatin1(kAccountCardClass),
                                        AccountCardRequest{s(mode), s(code)});
    }
    // Stores through saveAccountCard and not through the window, so a test starts from a valid
    // account without relying on the window it is testing. Since the save checks for a parent,
    // parents have to be created before their sub-accounts.
    static void account(const char* code, const char* name) {
        ASSERT_TRUE(
            saveAccountCard(testDatabase(), kCardWindowScope,
                            {{s("HesapKodu"), s(code)}, {s("Aciklama1"), s(name)}, {s("DOVIZTURU"), s("TL")}},
                            std::nullopt)
                .saved);
    }
    // An account that is not found reads as 0 or as empty text, not as an error.
    static QVariant column(const char* code, const char* name) {
        return findAccount(testDatabase(), kCardWindowScope, s(code)).value_or(QVariantMap()).value(s(name));
    }
};

TEST(AccountCardWindow, aSubAccountIsTypedSavedAndTheCardStaysReadyForTheNext) {
    CardRun r;
    r.account("120", "ALICILAR");
    std::unique_ptr<QWidget> window(r.open("ALTHESAP", "120"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), s("Hesap Kartı"));
    auto* code = widget<QLineEdit>(window.get(), "Edit1");
    // Opened for a sub-account, the card already holds the parent's code and the dot, so typing 01
    // gives 120.01.
    EXPECT_EQ(code->text(), s("120."));
    typeText(code, "01");
    pressKey(code, Qt::Key_Return);
    typeText(widget<QLineEdit>(window.get(), "DBEdit1"), s("yurt içi"));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "DBEdit1")->text(), s("YURT İÇİ"));
    typeText(widget<QLineEdit>(window.get(), "DBEdit2"), s("açıklama"));
    auto* ticks = widget<QListWidget>(window.get(), "tablolar");
    // The first entry of the list belongs to BilancoTablosu, as the stored 1 below shows. The
    // entries left alone are stored as -1, not as 0.
    ticks->item(0)->setCheckState(Qt::Checked);
    auto* side = widget<QComboBox>(window.get(), "ComboBox1");
    side->setCurrentIndex(2);
    click(window.get(), "Kaydet");
    EXPECT_EQ(CardRun::column("120.01", "Aciklama1").toString(), s("YURT İÇİ"));
    EXPECT_EQ(CardRun::column("120.01", "Aciklama2").toString(), s("AÇIKLAMA"));
    EXPECT_EQ(CardRun::column("120.01", "HesapKoduB").toString(), s("  120.01"));
    EXPECT_EQ(CardRun::column("120.01", "BilancoTablosu").toInt(), 1);
    EXPECT_EQ(CardRun::column("120.01", "KarZararTablosu").toInt(), -1);
    EXPECT_EQ(CardRun::column("120.01", "HesapTuru").toInt(), 2);
    // No currency was typed; the card supplies TL itself, without which the save would be refused.
    EXPECT_EQ(CardRun::column("120.01", "DOVIZTURU").toString(), s("TL"));
    // Saving through the window also marks the parent.
    EXPECT_EQ(CardRun::column("120", "Koyu").toInt(), 1);
    // After a successful save the window stays open with its fields and ticks cleared, so nothing
    // of this account slips into the next.
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(ticks->item(0)->checkState(), Qt::Unchecked);
}

TEST(AccountCardWindow, anAccountWithAmountsShowsItsBalanceAndKeepsItsCodeAndName) {
    CardRun r;
    r.account("100", "KASA");
    // No WHERE is needed because the table holds just this one account.
    testDatabase().exec(
        s("UPDATE hesapplani SET YerelBorc = 1234.5, YerelBakiye = 1234.5, DovizliAlacak = 3, "
          "DovizliBakiye = -3, BilancoTablosu = 1"));
    std::unique_ptr<QWidget> window(r.open("OPEN", "100"));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "DBEdit1")->text(), s("KASA"));
    // The sign of the stored balance becomes a letter and the amount is shown without it: 1234.5
    // gives [B], -3 gives 3,00 [A], and zero gives [-].
    EXPECT_EQ(widget<QLineEdit>(window.get(), "bakiye02")->text(), s("1.234,50 [B]"));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "bakiye12")->text(), s("3,00 [A]"));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "bakiye22")->text(), s("0,00 [-]"));
    // Name and code are locked because the account has amounts.
    EXPECT_FALSE(widget<QLineEdit>(window.get(), "DBEdit1")->isEnabled());
    EXPECT_FALSE(widget<QLineEdit>(window.get(), "Edit1")->isEnabled());
    EXPECT_EQ(widget<QListWidget>(window.get(), "tablolar")->item(0)->checkState(), Qt::Checked);
    // Delete refuses an account that has moved.
    r.run.prompter.expectQuestion(s("Hesap Kartını silmek"), zitra::session::Answer::Yes);
    click(window.get(), "Sil");
    // The question was answered with Yes, so it is the delete itself that refuses, not the user.
    EXPECT_TRUE(r.run.prompter.messageTexts().contains(s("İşlem görmüş bir hesabı silemezsiniz!")));
    EXPECT_TRUE(findAccount(testDatabase(), kCardWindowScope, s("100")).has_value());
}

TEST(AccountCardWindow, refusalsShowTheMessageAndKeepWhatWasTyped) {
    CardRun r;
    r.account("120", "ALICILAR");
    std::unique_ptr<QWidget> window(r.open());
    auto* code = widget<QLineEdit>(window.get(), "Edit1");
    // 120 exists but 120.05 does not, so the direct parent is missing and the save must be
    // refused.
    typeText(code, "120.05.001");
    pressKey(code, Qt::Key_Return);
    typeText(widget<QLineEdit>(window.get(), "DBEdit1"), s("ALT"));
    click(window.get(), "Kaydet");
    EXPECT_TRUE(r.run.prompter.messageTexts().contains(s("120.05 ana hesap kodu bulunmamaktadır!")));
    // The typed values stay so that the user can correct the code without entering the card again.
    EXPECT_EQ(code->text(), s("120.05.001"));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "DBEdit1")->text(), s("ALT"));
    EXPECT_FALSE(findAccount(testDatabase(), kCardWindowScope, s("120.05.001")).has_value());
}

TEST(AccountCardWindow, f11TakesTheLinkedAccountFromTheCardsList) {
    CardRun r;
    r.account("646", "KAMBİYO KARLARI");
    std::unique_ptr<QWidget> window(r.open());
    auto* code = widget<QLineEdit>(window.get(), "Edit1");
    typeText(code, "102");
    pressKey(code, Qt::Key_Return);
    typeText(widget<QLineEdit>(window.get(), "DBEdit1"), s("BANKALAR"));
    auto* link = widget<QLineEdit>(window.get(), "DBEdit17");
    // F11 acts on the field with the cursor, so the link field has to have the focus first.
    link->setFocus();
    // Queued before F11 is pressed. The picked row stands in for the user's choice, so no list has
    // to be operated.
    r.run.pickers.expectPick(QString::fromLatin1(kCardAccountPickListClass),
                             QVariantMap{{s("HesapKodu"), s("646")}, {s("Aciklama1"), s("KAMBİYO KARLARI")}});
    pressKey(link, Qt::Key_F11);
    // One pick fills two fields: the code goes into the link field and the account's name into
    // Edit2 beside it. The code is what gets stored.
    EXPECT_EQ(link->text(), s("646"));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "Edit2")->text(), s("KAMBİYO KARLARI"));
    click(window.get(), "Kaydet");
    EXPECT_EQ(CardRun::column("102", "KurFarkiAlacakHesabi").toString(), s("646"));
}

// A stored account with every column away from its default: ticks stored as 0 and -1, settings never chosen
// and chosen, a foreign currency and the links.
zitra::testing::UnchangedSave storedAccount(CardRun& r) {
    // The window is opened, loaded and saved through the three functions set below, so the shared
    // check needs no knowledge of this card.
    zitra::testing::UnchangedSave c;
    c.name = "THesapKartiTanimi";
    c.table = s("hesapplani");
    c.key = {{s("SirKod"), QString::fromLatin1(kCompany)},
             {s("DONEM"), 1},
             {s("DONEMKODU"), 1},
             {s("HesapKodu"), s("102.01")}};
    // The row starts as a copy of the key, and the loop below adds the remaining columns to it.
    c.row = c.key;
    // The values mix 0, -1 and positive numbers on purpose: a card that turned an unset -1 into 0,
    // or dropped a column it does not show, would change the row and be caught.
    const std::pair<const char*, QVariant> values[] = {
        {"HesapKoduB", s("  102.01")},
        {"Aciklama1", s("BANKALAR")},
        {"Aciklama2", s("VADESİZ")},
        {"ANAKategori", 3},
        {"Kategori", 4},
        {"HesapTipi", 5},
        {"OzelKod", 7},
        {"DURUM", s("X")},
        {"Birim", s("ADET")},
        {"DOVIZTURU", s("USD")},
        {"KurFarkiAlacakHesabi", s("646")},
        {"KurFarkiBorcHesabi", s("656")},
        {"EnflasyonFarkHesabi", s("698")},
        {"HesapTuru", 3},
        {"DagitimdaMasrafMerkeziKontrolu", -1},
        {"DagitimdaProjeKontrolu", 2},
        {"MiktarGirisleri", 0},
        {"EnflasyonDisi", 2},
        {"BilancoTablosu", 0},
        {"KarZararTablosu", -1},
        {"SatislarinMaliyetiTablosu", 1},
        {"Koyu", 0},
        {"SURUM", 4},
    };
    for (const auto& [column, value] : values) c.row.insert(s(column), value);
    // Holds r by reference, so the CardRun must outlive the returned object.
    c.open = [&r] { return r.open(); };
    // The account is loaded by typing its code into an empty card and pressing Return, not by
    // opening the card on it.
    c.load = [](QWidget* window) {
        auto* code = widget<QLineEdit>(window, "Edit1");
        code->setFocus();
        typeText(code, "102.01");
        pressKey(code, Qt::Key_Return);
    };
    c.save = [](QWidget* window) { click(window, "Kaydet"); };
    return c;
}

TEST(AccountCardWindow, aStoredAccountSavedUnchangedKeepsEveryColumn) {
    CardRun r;
    // The stored account is 102.01, and a save is refused when its parent is missing, so 102 has
    // to exist first.
    r.account("102", "BANKA");
    zitra::testing::expectUnchangedSaveKeepsRow(r.run, storedAccount(r));
}

}  // namespace

namespace {

// Esc, the key of "Çıkış (Esc)", wherever the cursor stands on the card: a card without both its code and
// name closes at once; one with both asks first, and No keeps it open. The button asks the same.
TEST(AccountCardWindow, escAndCikisCloseAnEmptyCardAtOnceAndAskFirstOnAFilledOne) {
    const struct {
        const char* focused;  // an object name, or empty for the button
        bool filled;
        zitra::session::Answer answer;
        bool closes;
    } cases[] = {{"Edit1", false, zitra::session::Answer::Yes, true},
                 {"DBEdit1", false, zitra::session::Answer::Yes, true},
                 {"tablolar", false, zitra::session::Answer::Yes, true},
                 {"Edit1", true, zitra::session::Answer::No, false},
                 {"DBEdit1", true, zitra::session::Answer::Yes, true},
                 {"tablolar", true, zitra::session::Answer::Yes, true},
                 {"", true, zitra::session::Answer::No, false},
                 {"", true, zitra::session::Answer::Yes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focused) + (c.filled ? " filled" : " empty"));
        CardRun r;
        QWidget* window = r.open();
        ASSERT_NE(window, nullptr);
        // Some cases close the window. Without this Qt could delete it on closing, and both the
        // visibility check and the unique_ptr would then use a dead object.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Declared after r, so the window is destroyed first, while the context it was opened from
        // still exists.
        std::unique_ptr<QWidget> owned(window);
        window->show();
        window->activateWindow();
        // A widget gets the keyboard focus only in an active window, so the test waits here before
        // it sets the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        if (c.filled) {
            typeText(widget<QLineEdit>(window, "Edit1"), s("600"));
            typeText(widget<QLineEdit>(window, "DBEdit1"), s("SATIŞLAR"));
            // A question is queued only for a filled card. For an empty one the answer in the
            // table goes unused, since closing must not ask.
            r.run.prompter.expectQuestion(s("kaydetmeden çıkmak"), c.answer);
        }
        if (*c.focused) {
            auto* target = widget<QWidget>(window, s(c.focused));
            // The target may lie on a tab page that is not in front, and a hidden widget cannot
            // take the focus. The page that contains it is brought forward first; a target outside
            // the tabs changes nothing.
            if (auto* pages = window->findChild<QTabWidget*>())
                for (int page = 0; page < pages->count(); ++page)
                    if (pages->widget(page)->isAncestorOf(target))
                        pages->setCurrentIndex(page);
            target->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(target->hasFocus());
            pressKey(target, Qt::Key_Escape);
        } else {
            click(window, "Cikis");
        }
        EXPECT_EQ(window->isVisible(), !c.closes);
        // Counts the questions asked, so a needless question on an empty card fails as clearly as
        // a missing one on a filled card.
        EXPECT_EQ(r.run.prompter.questions().size(), c.filled ? 1 : 0);
        r.run.prompter.expectAllAnswered();
        // hide() sends no close event, so a card that was kept open does not ask again while the
        // test cleans up.
        window->hide();
    }
}

// F2 and F3, the keys of "Kaydet (F2)" and "Sil (F3)", wherever the cursor stands on the card: F2 stores the
// typed account, F3 asks and deletes the one opened.
TEST(AccountCardWindow, f2SavesAndF3DeletesFromEveryFieldOfTheCard) {
    // Three widgets with two keys give six runs, and each starts with an emptied chart.
    for (const char* focused : {"Edit1", "DBEdit1", "tablolar"})
        for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3}) {
            SCOPED_TRACE(std::string(focused) + (key == Qt::Key_F2 ? " F2" : " F3"));
            CardRun r;
            // Deleting needs a stored account, so it is created before the window opens on it. The
            // F2 run starts from an empty card instead.
            if (key == Qt::Key_F3)
                r.account("601", "İADELER");
            QWidget* window = key == Qt::Key_F2 ? r.open() : r.open("OPEN", "601");
            ASSERT_NE(window, nullptr);
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            std::unique_ptr<QWidget> owned(window);
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            if (key == Qt::Key_F2) {
                typeText(widget<QLineEdit>(window, "Edit1"), s("600"));
                typeText(widget<QLineEdit>(window, "DBEdit1"), s("SATIŞLAR"));
            } else {
                // The question is queued for F3 alone; saving with F2 asks nothing.
                r.run.prompter.expectQuestion(s("Hesap Kartını silmek"), zitra::session::Answer::Yes);
            }
            auto* target = widget<QWidget>(window, s(focused));
            if (auto* pages = window->findChild<QTabWidget*>())
                for (int page = 0; page < pages->count(); ++page)
                    if (pages->widget(page)->isAncestorOf(target))
                        pages->setCurrentIndex(page);
            target->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(target->hasFocus());
            pressKey(target, key);
            // Fails if the delete question was queued but not asked, which would mean F3 did not
            // reach the card from this widget.
            r.run.prompter.expectAllAnswered();
            if (key == Qt::Key_F2)
                EXPECT_EQ(CardRun::column("600", "Aciklama1").toString(), s("SATIŞLAR"));
            else
                EXPECT_FALSE(findAccount(testDatabase(), kCardWindowScope, s("601")).has_value());
            // Neither key closes the card: it stays open after saving and also after deleting the
            // account it showed.
            EXPECT_TRUE(window->isVisible());
            window->hide();
        }
}

}  // namespace
