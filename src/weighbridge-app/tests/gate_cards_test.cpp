/*
 * Drives the gate's account, stock, region and seller windows against a real test database, and
 * checks both the messages the clerk gets and the rows left behind. The fixture refills the lookup
 * tables before a test, hands the context the shared connection and registers the forms, so a
 * window can then be opened by its class name. From there a test types into named fields, presses
 * a button, and reads the result back by SQL over the same connection. Questions and pick lists
 * are scripted on the context before the key or click that raises them. Two tests skip the windows
 * and call the save and delete functions themselves, to control the change counter or the moment a
 * use appears.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

#include "accounts/short_account_card.h"
#include "code_forms/code_pick_list.h"
#include "db/change_counter.h"
#include "stock/short_stock_card.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/gate_cards.h"
#include "weighbridge-app/gate_pick_lists.h"
#include "weighbridge-app/main_window.h"
#include "weighbridge-app/weighbridge_forms.h"

using namespace zitra::weighbridge;
using namespace zitra::testing;
using zitra::session::Answer;

namespace {

// Compared word for word for accounts and items, but as a prefix for sellers, whose message may go
// on after it.
const QString kInUse = QStringLiteral("Bu kod kullanımda olduğu için silinemez.");

class GateCards : public ::testing::Test {
  protected:
    void SetUp() override {
        // The slip, crate, pallet, document and ledger tables are cleared along with the cards'
        // own tables, because a leftover row naming a code would block a delete that a test
        // expects to pass.
        clearTables({"firma", "stok", "hesapturu", "malidonem", "bolgetanimi", "satici", "kantargiris",
                     "kasagiriscikis", "kantargirispalet", "stkfis", "stkdet", "carihareket"});
        // Types 3 and 4 are what the account card's type box offers: choosing ÜRETİCİ must store
        // 3, and a stored 4 must be shown as NAKLİYECİ.
        db().exec(
            "INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'ÜRETİCİ'), ('1', 4, 'NAKLİYECİ')");
        // A new account takes its DONEM and DONEMKODU from this row, so the tests expect 2024 and
        // 7 there.
        db().exec("INSERT INTO malidonem (DONEM, SIRA) VALUES (2024, 7)");
        run.context.setDatabase(&db());
        run.session.SirketBilgileri.SIRKOD = "1";
        // Needed before open(), which finds a window by the class name registered here.
        registerGateCards(run.context);
        registerGatePickLists(run.context);
    }

    // The cards work on this same connection. A test that needs another program's write opens a
    // second one with openConnection.
    static zitra::db::Database& db() { return testDatabase(); }

    // The caller owns the window. As a local of the test body it is destroyed before the fixture's
    // context, which it was opened from.
    std::unique_ptr<QWidget> open(const char* className) {
        std::unique_ptr<QWidget> window(run.context.forms().open(QString::fromLatin1(className)));
        activate(window.get());
        return window;
    }

    // The window the user works in next, as a click on it makes it.
    static void activate(QWidget* window) {
        if (!window)
            return;
        // Activation is a request to the window system and may take effect later, so the wait
        // keeps the next keystrokes from being sent too early. Its result is dropped: a timeout
        // does not fail the test at this point.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }

    // Reads one column of an account of company 1. The column name goes into the SQL text because
    // a placeholder can only stand for a value. A missing row gives a null value, which the delete
    // test relies on.
    static QVariant account(double code, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM firma WHERE SIRKOD = '1' AND FIRKOD = ?")
                               .arg(QLatin1String(column)),
                           {code});
    }

    // The same for an item, except that its code is text where an account's is a number.
    static QVariant item(const QString& code, const char* column) {
        return db().scalar(
            QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = '1' AND KODU = ?").arg(QLatin1String(column)),
            {code});
    }

    // Selects by exact text. A name the box lacks gives index -1, which clears the selection; the
    // refusal test passes an empty name to leave the card without a type.
    static void chooseType(QWidget* card, const QString& name) {
        auto* box = widget<QComboBox>(card, "HESAPTURU");
        box->setCurrentIndex(box->findText(name));
    }

    TestContext run;
};

// ---- account card ----

TEST_F(GateCards, aNewAccountIsStoredActiveWithTheDefaultsAndTheAccountListOffersIt) {
    // The highest code is 4, so the card must propose 5, and 6 once 5 has been stored.
    db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES ('1', 4, 'ESKİ', 'Aktif')");
    auto card = open(forms::kAccountCard);
    EXPECT_EQ(widget<QLabel>(card.get(), "proposal")->text(), "5");
    // Leaving the code empty takes the proposal.
    typeText(widget<QLineEdit>(card.get(), "Edit1"), "");
    typeText(widget<QLineEdit>(card.get(), "FIRMAADI"), "ali veli");
    // The proposal moves from the label into the field when the code field is left, here by going
    // on to the name.
    EXPECT_EQ(widget<QLineEdit>(card.get(), "Edit1")->text(), "5");
    // Upper case follows Turkish rules: i becomes İ, not I. The city typed below as istanbul must
    // come out as İSTANBUL for the same reason.
    EXPECT_EQ(widget<QLineEdit>(card.get(), "FIRMAADI")->text(), "ALİ VELİ");
    typeText(widget<QLineEdit>(card.get(), "SEHIR"), "istanbul");
    typeText(widget<QLineEdit>(card.get(), "POSTAKODU"), "7100");
    chooseType(card.get(), "ÜRETİCİ");
    click(card.get(), "Kaydet");

    // An empty message list shows that the save was silent; the text is printed on failure so the
    // refusal can be read.
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    EXPECT_EQ(account(5, "FIRMAADI").toString(), "ALİ VELİ");
    EXPECT_EQ(account(5, "SEHIR").toString(), "İSTANBUL");
    EXPECT_EQ(account(5, "POSTAKODU").toDouble(), 7100);
    EXPECT_EQ(account(5, "HESAPTURU").toDouble(), 3);
    // From here on the values were never typed. The card supplies them for a new account: status,
    // currency, opening date from the context's clock, the period from malidonem, and seller 0.
    EXPECT_EQ(account(5, "DURUMU").toString(), "Aktif");
    EXPECT_EQ(account(5, "DOVIZCINSI").toString(), "TL");
    EXPECT_EQ(account(5, "ACILISTARIHI").toDate(), run.clock.today());
    EXPECT_EQ(account(5, "DONEM").toDouble(), 2024);
    EXPECT_EQ(account(5, "DONEMKODU").toDouble(), 7);
    EXPECT_EQ(account(5, "SATICIKODU").toDouble(), 0);
    // The card is empty again with the next proposal.
    EXPECT_TRUE(widget<QLineEdit>(card.get(), "Edit1")->text().isEmpty());
    EXPECT_EQ(widget<QLabel>(card.get(), "proposal")->text(), "6");

    // The list is built directly from its definition instead of through a card, to show that the
    // new row meets the conditions under which accounts are listed.
    zitra::code_forms::CodePickList list(run.context, accountPickList());
    typeText(widget<QLineEdit>(&list, "ara"), "ALİ");
    pressKey(widget<QLineEdit>(&list, "ara"), Qt::Key_Return);
    ASSERT_TRUE(list.chosenRow());
    EXPECT_EQ(list.chosenRow()->value("FIRKOD").toDouble(), 5);
}

// Leaving the empty code field makes it take the proposal, here 5. A modal box over the card also
// takes the focus away, but the clerk has not moved on, so the field must stay empty then.
TEST_F(GateCards, goingToAnotherWindowLeavesTheCodeFieldButAQuestionOverTheCardDoesNot) {
    db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES ('1', 4, 'ESKİ', 'Aktif')");
    auto card = open(forms::kAccountCard);
    auto* code = widget<QLineEdit>(card.get(), "Edit1");
    card->show();
    activate(card.get());
    code->setFocus();
    // Without the focus really being in the code field, the check after the box would pass without
    // having tested anything.
    ASSERT_TRUE(QTest::qWaitFor([code] { return QApplication::focusWidget() == code; }));

    // A box opened modally over the card while the code field has the focus.
    QDialog box;
    // exec() blocks until the box closes, so the closing is queued first and runs inside the box's
    // own event loop, once the box is active and the card has lost the focus.
    QTimer::singleShot(0, &box, [&box] {
        (void)QTest::qWaitForWindowActive(&box);
        box.reject();
    });
    box.exec();
    EXPECT_TRUE(code->text().isEmpty());

    activate(card.get());
    // The focus has to be back in the code field before the second half, or there would be nothing
    // for the other window to take away.
    ASSERT_TRUE(QTest::qWaitFor([code] { return QApplication::focusWidget() == code; }));
    // A plain top-level window, not modal: going to it counts as leaving the field, so 5 is filled
    // in.
    QWidget elsewhere;
    elsewhere.show();
    activate(&elsewhere);
    EXPECT_EQ(code->text(), "5");
    activate(card.get());
    typeText(widget<QLineEdit>(card.get(), "FIRMAADI"), "yeni");
    chooseType(card.get(), "ÜRETİCİ");
    click(card.get(), "Kaydet");
    EXPECT_EQ(account(5, "FIRMAADI").toString(), "YENİ");
}

// The stored values differ from the defaults of a new account (Pasif against Aktif, USD against
// TL, seller 9 against 0, period 2023 against 2024), so a save that applied the defaults to an
// existing record would show.
TEST_F(GateCards, savingALoadedAccountWritesOnlyWhatTheCardShows) {
    db().exec(
        "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, DURUMU, FGRUP, SATICIKODU, DOVIZCINSI, "
        "DONEM, "
        "BAKIYE, EMAIL) VALUES ('1', 8, 'ESKİ AD', 4, 'Pasif', 2, 9, 'USD', 2023, 100, 'a@b.c')");
    auto card = open(forms::kAccountCard);
    typeText(widget<QLineEdit>(card.get(), "Edit1"), "8");
    pressKey(widget<QLineEdit>(card.get(), "Edit1"), Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(card.get(), "FIRMAADI")->text(), "ESKİ AD");
    EXPECT_EQ(widget<QComboBox>(card.get(), "HESAPTURU")->currentText(), "NAKLİYECİ");
    // Documents post to the account while the card is open.
    auto other = openConnection("gate-card-other");
    // Changes two columns the card does not write, behind its back and on another connection. The
    // save must still be accepted, and must leave 250 and the new address in place instead of
    // putting back what was there when the card was loaded.
    other->exec("UPDATE firma SET BAKIYE = 250, EMAIL = 'x@y.z' WHERE SIRKOD = '1' AND FIRKOD = 8");
    replaceText(widget<QLineEdit>(card.get(), "FIRMAADI"), "YENİ AD");
    click(card.get(), "Kaydet");

    EXPECT_EQ(account(8, "FIRMAADI").toString(), "YENİ AD");
    EXPECT_EQ(account(8, "BAKIYE").toDouble(), 250);
    EXPECT_EQ(account(8, "EMAIL").toString(), "x@y.z");
    EXPECT_EQ(account(8, "DURUMU").toString(), "Pasif");
    EXPECT_EQ(account(8, "FGRUP").toDouble(), 2);
    EXPECT_EQ(account(8, "SATICIKODU").toDouble(), 9);
    EXPECT_EQ(account(8, "DOVIZCINSI").toString(), "USD");
    EXPECT_EQ(account(8, "DONEM").toDouble(), 2023);
}

// Both cards hold code 12 as a new record, so neither has a stored row to be stale against. The
// second save must be refused because the code is taken, not overwrite the first.
TEST_F(GateCards, aCodeTypedAsNewInTwoWindowsIsStoredOnceAndTheSecondIsRefused) {
    auto first = open(forms::kAccountCard);
    auto second = open(forms::kAccountCard);
    for (QWidget* card : {first.get(), second.get()}) {
        activate(card);
        // The first card took its proposal when the second window opened over it.
        replaceText(widget<QLineEdit>(card, "Edit1"), "12");
        typeText(widget<QLineEdit>(card, "FIRMAADI"), card == first.get() ? "BİRİNCİ" : "İKİNCİ");
        chooseType(card, "ÜRETİCİ");
    }
    activate(first.get());
    click(first.get(), "Kaydet");
    activate(second.get());
    click(second.get(), "Kaydet");
    // One message in total, so the first save raised none. The trailing space belongs to the text
    // and is compared too.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"12 Cari Kodu Daha Önce Kullanılmıştır "});
    EXPECT_EQ(account(12, "FIRMAADI").toString(), "BİRİNCİ");
    EXPECT_EQ(widget<QLineEdit>(second.get(), "FIRMAADI")->text(), "İKİNCİ") << "what was typed stays";
}

// Each case breaks one rule and leaves the other fields good. The message must name that field,
// and the focus must land in it so the clerk can correct it.
TEST_F(GateCards, anAccountCardRefusesWhatItCannotStore) {
    struct Case {
        const char* code;
        const char* type;
        const char* name;
        const char* postCode;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {"21", "", "AD", "", "Hesap Türü Boş Bırakılamaz", "HESAPTURU"},
        {"22", "ÜRETİCİ", "", "", "Firma Adı boş bırakılamaz", "FIRMAADI"},
        {"23", "ÜRETİCİ", "AD", "ABC",
         "Posta Kodu Alanına Yazılan \"ABC\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı", "POSTAKODU"},
        {"X1", "ÜRETİCİ", "AD", "",
         "Cari  Kodu Alanına Yazılan \"X1\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı", "Edit1"},
    };
    for (const Case& c : cases) {
        // The prompter keeps its messages across cards, so the previous case's refusal has to be
        // dropped for the exact comparison below.
        run.prompter.clearRecorded();
        auto card = open(forms::kAccountCard);
        typeText(widget<QLineEdit>(card.get(), "Edit1"), c.code);
        typeText(widget<QLineEdit>(card.get(), "FIRMAADI"), c.name);
        typeText(widget<QLineEdit>(card.get(), "POSTAKODU"), c.postCode);
        chooseType(card.get(), QString::fromUtf8(c.type));
        click(card.get(), "Kaydet");
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.code;
        // With no focused widget this compares an empty name and fails, instead of dereferencing
        // null.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focused))
            << c.code;
    }
    // Counts the whole table, so a row stored under some other code or company would be found as
    // well.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM firma").toInt(), 0);
}

TEST_F(GateCards, anAccountStillNamedAnywhereIsNotDeleted) {
    struct Case {
        const char* place;
        const char* insert;
    };
    // One use per table. The pallet names the account in UFIRKOD, not in FIRKOD like the others,
    // so the check has to look at that column too.
    const Case cases[] = {
        {"weighbridge slip",
         "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, FIRKOD) VALUES ('1', 1, 10, 30)"},
        {"crate line", "INSERT INTO kasagiriscikis (SIRKOD, FIRKOD) VALUES ('1', 30)"},
        {"pallet",
         "INSERT INTO kantargirispalet (SIRKOD, GIRISKODU, FISTUR, UFIRKOD) VALUES ('1', 1, 10, 30)"},
        {"document", "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FIRKOD) VALUES ('1', 1, 1, 30)"},
        {"ledger row", "INSERT INTO carihareket (SIRKOD, FIRKOD) VALUES ('1', 30)"},
    };
    for (const Case& c : cases) {
        // Clearing on every round leaves exactly one row naming account 30, so a refusal can come
        // from no other table than the one under test.
        clearTables({"firma", "kantargiris", "kasagiriscikis", "kantargirispalet", "stkfis", "carihareket"});
        db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES ('1', 30, 'KULLANILAN')");
        db().exec(QString::fromLatin1(c.insert));
        run.prompter.clearRecorded();
        auto card = open(forms::kAccountCard);
        typeText(widget<QLineEdit>(card.get(), "Edit1"), "30");
        pressKey(widget<QLineEdit>(card.get(), "Edit1"), Qt::Key_Return);
        click(card.get(), "Sil");
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{kInUse}) << c.place;
        EXPECT_EQ(account(30, "FIRMAADI").toString(), "KULLANILAN") << c.place;
    }
    // Nothing names it any more: it goes after the question.
    clearTables({"carihareket"});
    // Account 30 is still stored from the last round, and the ledger row just cleared was its last
    // use.
    auto card = open(forms::kAccountCard);
    typeText(widget<QLineEdit>(card.get(), "Edit1"), "30");
    pressKey(widget<QLineEdit>(card.get(), "Edit1"), Qt::Key_Return);
    // The answer must be scripted before the click, which asks the question while it runs.
    // expectAllAnswered then proves that it was asked.
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    click(card.get(), "Sil");
    run.prompter.expectAllAnswered();
    EXPECT_TRUE(account(30, "FIRMAADI").isNull());
}

// Plays the case of a slip saved between the card's own check and the delete: the first check
// finds no use, the slip arrives, and the delete must find it by itself. Such a refusal is
// returned as a value, whereas a stale counter is thrown.
TEST_F(GateCards, theDeleteChecksTheUsesAgainInsideItsTransaction) {
    db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES ('1', 31, 'AÇIK')");
    EXPECT_FALSE(zitra::accounts::accountInUse(db(), "1", 31));
    db().exec("INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, FIRKOD) VALUES ('1', 5, 10, 31)");
    const auto refusal = zitra::accounts::deleteShortAccount(db(), "1", 31, 0);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, kInUse);
    EXPECT_EQ(account(31, "FIRMAADI").toString(), "AÇIK");
}

// ---- stock card ----

TEST_F(GateCards, aSecondCardsSaveAndDeleteOfAShortCardSavedMeanwhileAreRefusedWritingNothing) {
    // The last argument of a save is the mark it leaves as the row's counter, and an entry carries
    // the counter its card read. The account goes from 0 to 41; a second save still holding 0 is
    // refused, so 43 is never stored; one holding 41 passes and leaves 45. The item goes from 0 to
    // 42 and is deleted with 42.
    db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU) VALUES ('1', 8, 'AD', 3)");
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES ('1', '77', 'AD')");
    const zitra::accounts::ShortAccountLayout layout{{"FIRMAADI", "HESAPTURU"}, false};
    // Builds what a card would hand over for a loaded account 8. The name and the counter vary, so
    // two entries with counter 0 stand for two cards that read the same state.
    const auto accountEntry = [&](const char* name, const QVariant& counter) {
        return zitra::accounts::ShortAccountEntry{
            "8", {{"FIRMAADI", QString::fromUtf8(name)}, {"HESAPTURU", 3.0}}, true, counter};
    };
    const auto itemEntry = [](const char* name, const QVariant& counter) {
        return zitra::stock::ShortStockEntry{"77", QString::fromUtf8(name), true, counter};
    };
    // A false result means no refusal, so the write went through.
    ASSERT_FALSE(zitra::accounts::saveShortAccount(db(), "1", QDate(2024, 1, 2), layout,
                                                   accountEntry("BİRİNCİ", 0), 41));
    ASSERT_FALSE(zitra::stock::saveShortStockCard(db(), "1", itemEntry("BİRİNCİ", 0), 42));
    const QVariantMap accountKey{{"SIRKOD", "1"}, {"FIRKOD", 8.0}};
    const QVariantMap itemKey{{"SIRKOD", "1"}, {"KODU", "77"}};
    // Taken after the first saves, so the comparison below covers their marks too: a refused save
    // that had still moved the counter would be noticed.
    const StoredRow savedAccount = storedRow(db(), "firma", accountKey);
    const StoredRow savedItem = storedRow(db(), "stok", itemKey);

    EXPECT_THROW(zitra::accounts::saveShortAccount(db(), "1", QDate(2024, 1, 2), layout,
                                                   accountEntry("İKİNCİ", 0), 43),
                 zitra::db::StaleWindow);
    // A delete is held to the same counter as a save, or a card could remove a record whose latest
    // change its user never saw.
    EXPECT_THROW(zitra::accounts::deleteShortAccount(db(), "1", 8, 0), zitra::db::StaleWindow);
    EXPECT_THROW(zitra::stock::saveShortStockCard(db(), "1", itemEntry("İKİNCİ", 0), 44),
                 zitra::db::StaleWindow);
    EXPECT_THROW(zitra::stock::deleteShortStockCard(db(), "1", "77", 0), zitra::db::StaleWindow);
    expectSameRow(savedAccount, storedRow(db(), "firma", accountKey));
    expectSameRow(savedItem, storedRow(db(), "stok", itemKey));

    // Cards that read them as they are now (each save left its own mark as the counter) write them.
    ASSERT_FALSE(zitra::accounts::saveShortAccount(db(), "1", QDate(2024, 1, 2), layout,
                                                   accountEntry("ÜÇÜNCÜ", 41), 45));
    ASSERT_FALSE(zitra::stock::deleteShortStockCard(db(), "1", "77", 42));
    EXPECT_EQ(account(8, "FIRMAADI").toString(), "ÜÇÜNCÜ");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stok").toInt(), 0);
}

// The last digit is the EAN-13 check digit, so the next barcode is not simply one higher. For
// 961234543123 the weighted sum is 23 + 3 x 20 = 83, giving 7; for 961234543124 it is 23 + 3 x 21
// = 86, giving 4.
TEST_F(GateCards, barkodProposesTheNextInHouseBarcode) {
    auto card = open(forms::kStockCard);
    typeText(widget<QLineEdit>(card.get(), "Edit1"), "100");
    pressKey(widget<QLineEdit>(card.get(), "Edit1"), Qt::Key_Return);
    click(card.get(), "Barkod");
    EXPECT_EQ(widget<QLineEdit>(card.get(), "BARKODU")->text(), "9612345431237");

    // With the first proposal stored on an item, the button has to move on to the next number.
    db().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU) VALUES ('1', '9612345431237', 'A', 9612345431237)");
    // Emptied so that the second result cannot be a leftover of the first.
    replaceText(widget<QLineEdit>(card.get(), "BARKODU"), "");
    click(card.get(), "Barkod");
    EXPECT_EQ(widget<QLineEdit>(card.get(), "BARKODU")->text(), "9612345431244");
}

TEST_F(GateCards, aSavedItemCarriesItsCodeAsBarcodeAndSpecialCodeAndKeepsItsOtherColumns) {
    // The row starts without a barcode or special code. Saving must fill both from the code, 77,
    // even though the clerk edits nothing but the name.
    db().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, MEVCUT, STOKTIP_ADI) VALUES ('1', '77', 'ESKİ', 5, 'MEYVE')");
    auto card = open(forms::kStockCard);
    auto* code = widget<QLineEdit>(card.get(), "Edit1");
    typeText(code, "77");
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLabel>(card.get(), "baslik")->text(), "ESKİ");
    EXPECT_TRUE(code->isReadOnly()) << "the code stays once a card is on screen";
    auto other = openConnection("gate-stock-other");
    // The stock level moves from 5 to 9 while the card is open. The save must not put the 5 back.
    other->exec("UPDATE stok SET MEVCUT = 9 WHERE SIRKOD = '1' AND KODU = '77'");
    replaceText(widget<QLineEdit>(card.get(), "ADI"), "portakal");
    click(card.get(), "Kaydet");

    EXPECT_EQ(item("77", "ADI").toString(), "PORTAKAL");
    EXPECT_EQ(item("77", "BARKODU").toDouble(), 77);
    EXPECT_EQ(item("77", "OZELKODU").toDouble(), 77);
    EXPECT_EQ(item("77", "MEVCUT").toDouble(), 9);
    EXPECT_EQ(item("77", "STOKTIP_ADI").toString(), "MEYVE");
    // After the save the card is ready for another item: the code can be typed again, and code and
    // title are empty.
    EXPECT_FALSE(code->isReadOnly());
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(widget<QLabel>(card.get(), "baslik")->text().isEmpty());
}

// The code is stored as the barcode too, which is numeric. K-1 is therefore refused under the
// barcode's name although it was typed in the code field.
TEST_F(GateCards, aStockCardRefusesWhatItCannotStore) {
    struct Case {
        const char* code;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"", "AD", "Ekranda   Bilgi Yok"},
        {"55", "", "Malzeme Adı  Boş Olamaz !"},
        {"K-1", "AD", "Barkodu Alanına Yazılan \"K-1\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"},
    };
    for (const Case& c : cases) {
        run.prompter.clearRecorded();
        auto card = open(forms::kStockCard);
        typeText(widget<QLineEdit>(card.get(), "Edit1"), c.code);
        typeText(widget<QLineEdit>(card.get(), "ADI"), c.name);
        click(card.get(), "Kaydet");
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.code;
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stok").toInt(), 0);
}

// As with accounts, both cards treat 500 as new, so the later save meets a stored code and must
// leave BİR in place.
TEST_F(GateCards, anItemTypedAsNewInTwoWindowsIsStoredOnce) {
    auto first = open(forms::kStockCard);
    auto second = open(forms::kStockCard);
    for (QWidget* card : {first.get(), second.get()}) {
        activate(card);
        typeText(widget<QLineEdit>(card, "Edit1"), "500");
        typeText(widget<QLineEdit>(card, "ADI"), card == first.get() ? "BİR" : "İKİ");
    }
    activate(first.get());
    click(first.get(), "Kaydet");
    activate(second.get());
    click(second.get(), "Kaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"500 Malzeme Kodu Daha Önce Kullanılmıştır "});
    EXPECT_EQ(item("500", "ADI").toString(), "BİR");
}

// Code 60 is not stored and the name is typed by hand, so a cancelled list that reloaded or
// cleared the card would lose that text.
TEST_F(GateCards, f11PicksAnItemAndACancelledListLeavesTheCardAsItWas) {
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES ('1', '61', 'LİMON')");
    auto card = open(forms::kStockCard);
    auto* code = widget<QLineEdit>(card.get(), "Edit1");
    typeText(code, "60");
    typeText(widget<QLineEdit>(card.get(), "ADI"), "YENİ");
    // No value stands for a list closed without a choice. The outcome is scripted before F11
    // because the key opens the list at once.
    run.pickers.expectPick("Tstoklar", std::nullopt);
    pressKey(code, Qt::Key_F11);
    EXPECT_EQ(code->text(), "60");
    EXPECT_EQ(widget<QLineEdit>(card.get(), "ADI")->text(), "YENİ");

    // A pick replaces both the code and the typed name with the stored record, and moves the focus
    // to the name, ready for editing.
    run.pickers.expectPick("Tstoklar", QVariantMap{{"KODU", "61"}, {"ADI", "LİMON"}});
    pressKey(code, Qt::Key_F11);
    EXPECT_EQ(code->text(), "61");
    EXPECT_EQ(widget<QLineEdit>(card.get(), "ADI")->text(), "LİMON");
    EXPECT_EQ(widget<QLabel>(card.get(), "baslik")->text(), "LİMON");
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(card.get(), "ADI"));
}

TEST_F(GateCards, anItemStillNamedAnywhereIsNotDeleted) {
    struct Case {
        const char* place;
        const char* insert;
    };
    // The item counterpart of the account's uses. Pallets name it in KMALKODU, where the other
    // three tables use MALKODU.
    const Case cases[] = {
        {"document line", "INSERT INTO stkdet (SIRKOD, MALKODU) VALUES ('1', '40')"},
        {"weighbridge slip",
         "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, MALKODU) VALUES ('1', 1, 10, '40')"},
        {"crate line", "INSERT INTO kasagiriscikis (SIRKOD, MALKODU) VALUES ('1', '40')"},
        {"pallet",
         "INSERT INTO kantargirispalet (SIRKOD, GIRISKODU, FISTUR, KMALKODU) VALUES ('1', 1, 20, '40')"},
    };
    for (const Case& c : cases) {
        clearTables({"stok", "stkdet", "kantargiris", "kasagiriscikis", "kantargirispalet"});
        db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES ('1', '40', 'KASA')");
        db().exec(QString::fromLatin1(c.insert));
        run.prompter.clearRecorded();
        auto card = open(forms::kStockCard);
        typeText(widget<QLineEdit>(card.get(), "Edit1"), "40");
        pressKey(widget<QLineEdit>(card.get(), "Edit1"), Qt::Key_Return);
        click(card.get(), "Sil");
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{kInUse}) << c.place;
        EXPECT_EQ(item("40", "ADI").toString(), "KASA") << c.place;
    }
    // The loop's last round left the pallet row as the one remaining use of item 40, so clearing
    // this table frees it.
    clearTables({"kantargirispalet"});
    auto card = open(forms::kStockCard);
    typeText(widget<QLineEdit>(card.get(), "Edit1"), "40");
    pressKey(widget<QLineEdit>(card.get(), "Edit1"), Qt::Key_Return);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    click(card.get(), "Sil");
    run.prompter.expectAllAnswered();
    EXPECT_TRUE(item("40", "ADI").isNull());
}

// ---- regions and sellers ----

// The gate shares the regions among the companies, as its tickets list them: every row is listed whatever
// its company code, and a new one is written without one.
TEST_F(GateCards, aRegionIsNumberedByTheDatabaseWithoutACompanyAndAnyCompanysRowIsRenamed) {
    // Ids 1 and 2 are taken, so the database must give the new region 3. The second row belongs to
    // company 2 while the session is company 1, which shows that the list does not filter by
    // company.
    db().exec(
        "INSERT INTO bolgetanimi (IDNO, SIRKOD, BOLGEADI) VALUES (1, '1', 'KUMLUCA'), (2, '2', 'FİNİKE')");
    auto window = open(forms::kRegions);
    EXPECT_TRUE(widget<QLineEdit>(window.get(), "kodu")->isReadOnly());
    click(window.get(), "kaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Adı Alanı Boş"});
    typeText(widget<QLineEdit>(window.get(), "adi"), "Demre");
    click(window.get(), "kaydet");
    // Found by the mixed-case text: the region window keeps the name as typed, where the account
    // and stock cards turn theirs to upper case.
    const auto demre = db().rows("SELECT IDNO, SIRKOD FROM bolgetanimi WHERE BOLGEADI = 'Demre'");
    ASSERT_EQ(demre.size(), 1u);
    EXPECT_TRUE(demre.front().value("SIRKOD").isNull());
    EXPECT_EQ(demre.front().value("IDNO").toInt(), 3);

    auto* grid = widget<QTableView>(window.get(), "grid");
    ASSERT_EQ(shownColumn(grid, 1), (QStringList{"KUMLUCA", "FİNİKE", "Demre"})) << "every company's regions";
    // Starts on the last row, Demre, and moves up by key to the middle one, so the fields are
    // filled by the grid's own row change as when the clerk walks through the list.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    pressKey(grid, Qt::Key_Up);
    EXPECT_EQ(widget<QLineEdit>(window.get(), "adi")->text(), "FİNİKE");
    replaceText(widget<QLineEdit>(window.get(), "adi"), "FİNİKE MERKEZ");
    click(window.get(), "kaydet");
    EXPECT_EQ(db().scalar("SELECT BOLGEADI FROM bolgetanimi WHERE IDNO = 2").toString(), "FİNİKE MERKEZ");
    // Renaming must not strip or replace the company code, though new regions are written without
    // one. The count of three below shows that the row was updated, not added again.
    EXPECT_EQ(db().scalar("SELECT SIRKOD FROM bolgetanimi WHERE IDNO = 2").toString(), "2");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM bolgetanimi").toInt(), 3);
}

TEST_F(GateCards, aNewSellerTakesTheNextCodeAndASellerOfAnAccountStays) {
    // Code 4 serves twice: it makes 5 the next code, and the account below refers to it, so this
    // seller may not be deleted.
    db().exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES ('1', 4, 'VELİ')");
    db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, SATICIKODU) VALUES ('1', 1, 'MÜŞTERİ', 4)");
    auto window = open(forms::kSellers);
    typeText(widget<QLineEdit>(window.get(), "adi"), "Ayşe");
    click(window.get(), "kaydet");
    const auto rows = db().rows("SELECT SIRKOD, KODU, USER FROM satici WHERE ADI = 'Ayşe'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("SIRKOD").toString(), "1");
    EXPECT_EQ(rows.front().value("KODU").toDouble(), 5);
    EXPECT_EQ(rows.front().value("USER").toString(), "");

    auto* grid = widget<QTableView>(window.get(), "grid");
    // Row 1 is the new seller 5; moving up from it loads seller 4, the one in use.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    pressKey(grid, Qt::Key_Up);
    EXPECT_EQ(widget<QLineEdit>(window.get(), "kodu")->text(), "4");
    run.prompter.clearRecorded();
    click(window.get(), "sil");
    ASSERT_EQ(run.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().front().startsWith(kInUse));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM satici").toInt(), 2);
}

// The menu actions carry the form's class name as their object name, so one constant finds the
// action, the window it opens and that window's name.
TEST_F(GateCards, theDefinitionsMenuOpensEachCard) {
    std::unique_ptr<QMainWindow> window(createMainWindow(run.context, true));
    for (const char* className : {forms::kRegions, forms::kSellers, forms::kAccountCard, forms::kStockCard}) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(className));
        ASSERT_TRUE(action && action->isEnabled()) << className;
        action->trigger();
        // Takes ownership of the opened window, so it is destroyed at the end of the round, before
        // the main window and the context.
        std::unique_ptr<QWidget> opened(run.context.forms().latest(QString::fromLatin1(className)));
        ASSERT_TRUE(opened) << className;
        EXPECT_EQ(opened->objectName(), QString::fromLatin1(className));
    }
}

}  // namespace
