// The card windows after a save whose commit was cut, driven as a user drives them: the answer lost or the
// commit never sent, then F2 again (with a field changed in between or not), or the window closed. The card
// is stored once, with what the window holds at its last save; the user is told "Kayıt yapılmış." exactly
// when the first commit landed, and never that the code is taken or that another window changed the card. A
// card is a row of the table: a new one typed in, or a stored one loaded and changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>

#include "accounting/account_card_form.h"
#include "accounts/accounts_forms.h"
#include "bank/bank_account_card.h"
#include "shell/data_module.h"
#include "stock/stock_card_form.h"
#include "stock/stock_pick_list.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "vehicle-service/vehicle_forms.h"

namespace zitra {
namespace {

using testing::pressKey;
using testing::replaceText;
using testing::typeText;
using testing::widget;

QString company() {
    return QString::fromUtf8(testing::kCompany);
}

class CardWindows;

// One card window of the table.
struct CardWindow {
    const char* name;
    const char* className;
    // The stored card the window loads, or nothing for a new card.
    std::function<void(CardWindows&)> store;
    // Opens the window on the card as the user does, and loads the stored card (or starts the new one).
    std::function<QWidget*(CardWindows&)> open;
    // The field holding the card's name, where F2 is pressed.
    const char* nameField;
    // What is stored of the company's cards: "key:name" each, in key order.
    const char* storedSql;
    // The key the card is stored under at the end.
    const char* key;
    // What the delete question says.
    const char* deleteQuestion = "Silmek";
};

void PrintTo(const CardWindow& card, std::ostream* out) {
    *out << card.name;
}

class CardWindows : public ::testing::TestWithParam<CardWindow> {
  public:
    void SetUp() override {
        testing::clearTables({"firma", "firmasevk", "carihareket", "hesapturu", "stok", "stkdet", "log",
                              "musterikarti", "serviskarti", "banka", "hesapplani", "bhesapturu", "bankaana",
                              "doviztur"});
        run.logInAdministrator(*relayed);
        auto& login = run.context.sirketBilgileri();
        login.DONEM = 1;
        login.DONEMKODU = 1;
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES (?, 1, ?)", {company(), u8("MÜŞTERİ")});
        db.exec("UPDATE sirket SET STOKKODUKONTROL = 'KOD' WHERE SIRKOD = ?", {company()});
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL')", {company()});
        db.exec("INSERT INTO bhesapturu (SIRKOD, KODU, ADI) VALUES (?, 1, ?)", {company(), u8("VADESİZ")});
        db.exec("INSERT INTO bankaana (SIRKOD, GRUP, GRUPADI) VALUES (?, 5, ?)", {company(), u8("ZİRAAT")});
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        accounts::registerAccountForms(run.context.forms());
        stock::registerStockCardForms(run.context.forms());
        vehicle_service::registerVehicleServiceForms(run.context.forms());
        bank::registerBankAccountCard(run.context.forms());
        accounting::registerChartForms(run.context.forms());
    }

    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    static QString u8(const char* text) { return QString::fromUtf8(text); }

    QWidget* open(const char* className, const std::any& request = {}) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className), request);
        if (!window)
            throw testing::WidgetNotFound(className);
        windows.emplace_back(window);
        window->show();
        activate(window);
        return window;
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }

    static QLineEdit* line(QWidget* window, const char* name) {
        return widget<QLineEdit>(window, QString::fromLatin1(name));
    }

    // The code typed into the card's code field and Enter pressed: the card loads it (or starts it new).
    static void enterCode(QWidget* window, const char* code) {
        QLineEdit* field = line(window, "Edit1");
        field->setFocus();
        replaceText(field, QString::fromLatin1(code));
        pressKey(field, Qt::Key_Return);
    }

    QString stored() {
        QStringList rows;
        for (const QVariantMap& row : db.rows(QString::fromLatin1(GetParam().storedSql), {company()}))
            rows << row.value(QStringLiteral("k")).toString() + u':' +
                        row.value(QStringLiteral("n")).toString();
        return rows.join(u',');
    }

    QLineEdit* nameField(QWidget* window) const { return line(window, GetParam().nameField); }

    // Declared before the context that holds it, so that it outlives the windows.
    testing::DroppingRelay relay{testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = testing::connectThrough(relay);
    testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    std::vector<QPointer<QWidget>> windows;
    db::Database& db = testing::testDatabase();
};

const char* const kAccounts = "SELECT FIRKOD AS k, FIRMAADI AS n FROM firma WHERE SIRKOD = ? ORDER BY FIRKOD";
const char* const kItems = "SELECT KODU AS k, ADI AS n FROM stok WHERE SIRKOD = ? ORDER BY SIRA";
const char* const kCustomers =
    "SELECT IDNO AS k, FIRMAADI AS n FROM musterikarti WHERE SIRKOD = ? ORDER BY IDNO";

// A new account: the proposed code by Enter, its type chosen by typing in the box.
QWidget* newAccount(CardWindows& t) {
    QWidget* window = t.open("Tfirmaf", std::any(QVariantMap{}));
    CardWindows::enterCode(window, "");
    auto* type = widget<QComboBox>(window, QStringLiteral("HESAPTURU"));
    type->setFocus();
    typeText(type, QStringLiteral("M"));
    EXPECT_EQ(type->currentText(), CardWindows::u8("MÜŞTERİ"));
    return window;
}

QWidget* storedAccount(CardWindows& t) {
    QWidget* window = t.open("Tfirmaf", std::any(QVariantMap{}));
    CardWindows::enterCode(window, "5");
    EXPECT_EQ(CardWindows::line(window, "FIRMAADI")->text(), QStringLiteral("ESKI"));
    return window;
}

QWidget* newItem(CardWindows& t) {
    QWidget* window = t.open(stock::kStockCardClass, std::any(QVariantMap{}));
    CardWindows::enterCode(window, "");
    EXPECT_EQ(CardWindows::line(window, "Edit1")->text(), QStringLiteral("1"));
    replaceText(CardWindows::line(window, "SFIYAT1TEMP"), QStringLiteral("10"));
    return window;
}

QWidget* storedItem(CardWindows& t) {
    QWidget* window = t.open(stock::kStockCardClass, std::any(QVariantMap{}));
    CardWindows::enterCode(window, "7");
    EXPECT_EQ(CardWindows::line(window, "ADI")->text(), QStringLiteral("ESKI"));
    return window;
}

const char* const kBankAccounts = "SELECT KODU AS k, ADI AS n FROM banka WHERE SIRKOD = ? ORDER BY KODU";

// A choice made by typing the first letter of its item in the box.
void chooseByLetter(QWidget* window, const char* box, const char* letter, const char* item) {
    auto* choice = widget<QComboBox>(window, QString::fromLatin1(box));
    choice->setFocus();
    typeText(choice, QString::fromUtf8(letter));
    EXPECT_EQ(choice->currentText(), QString::fromUtf8(item)) << box;
}

// A new bank account under the typed code 3, every field it asks for filled.
QWidget* newBankAccount(CardWindows& t) {
    QWidget* window = t.open("TBanka", std::any(QVariantMap{}));
    CardWindows::enterCode(window, "3");
    typeText(CardWindows::line(window, "DBEdit3"), QStringLiteral("TR01"));
    typeText(CardWindows::line(window, "DBEdit5"), QStringLiteral("0042"));
    typeText(CardWindows::line(window, "DBEdit6"), QStringLiteral("MERKEZ"));
    typeText(CardWindows::line(window, "DBEdit4"), QStringLiteral("MERSIN"));
    chooseByLetter(window, "DBLookupComboBox1", "T", "TL");
    chooseByLetter(window, "DBLookupComboBox5", "V", "VADESİZ");
    chooseByLetter(window, "DBLookupComboBox2", "Z", "ZİRAAT");
    return window;
}

QWidget* storedBankAccount(CardWindows& t) {
    QWidget* window = t.open("TBanka", std::any(QVariantMap{}));
    CardWindows::enterCode(window, "3");
    EXPECT_EQ(CardWindows::line(window, "DBEdit2")->text(), QStringLiteral("ESKI"));
    return window;
}

const char* const kChartAccounts =
    "SELECT HesapKodu AS k, Aciklama1 AS n FROM hesapplani WHERE SirKod = ? ORDER BY HesapKodu";

// The chart's account card, its code typed and Enter pressed.
QWidget* chartAccount(CardWindows& t) {
    QWidget* window = t.open(accounting::kAccountCardClass,
                             accounting::AccountCardRequest{QStringLiteral("F2"), QString()});
    CardWindows::enterCode(window, "100");
    return window;
}

const std::vector<CardWindow>& cardWindows() {
    static const std::vector<CardWindow> all{
        {"newAccount", "Tfirmaf", {}, newAccount, "FIRMAADI", kAccounts, "1"},
        {"storedAccount", "Tfirmaf",
         [](CardWindows& t) {
             t.db.exec(
                 "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, HESAPTURU, HESAPTURADI, DOVIZCINSI) "
                 "VALUES (?, 5, 'ESKI', 'Aktif', 1, ?, 'TL')",
                 {company(), CardWindows::u8("MÜŞTERİ")});
         },
         storedAccount, "FIRMAADI", kAccounts, "5"},
        {"newItem", stock::kStockCardClass, {}, newItem, "ADI", kItems, "1"},
        {"storedItem", stock::kStockCardClass,
         [](CardWindows& t) {
             t.db.exec(
                 "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, SFIYAT1TEMP) VALUES (?, '7', 'ESKI', 'ADET', "
                 "10)",
                 {company()});
         },
         storedItem, "ADI", kItems, "7"},
        {"newCustomer",
         vehicle_service::kCustomerCardClass,
         {},
         [](CardWindows& t) { return t.open(vehicle_service::kCustomerCardClass); },
         "FIRMAADI",
         kCustomers,
         "1"},
        {"storedCustomer", vehicle_service::kCustomerCardClass,
         [](CardWindows& t) {
             t.db.exec("INSERT INTO musterikarti (SIRKOD, IDNO, FIRMAADI) VALUES (?, 5, 'ESKI')",
                       {company()});
         },
         [](CardWindows& t) {
             QWidget* window =
                 t.open(vehicle_service::kCustomerCardClass, vehicle_service::CustomerCardRequest{true, 5});
             EXPECT_EQ(CardWindows::line(window, "FIRMAADI")->text(), QStringLiteral("ESKI"));
             return window;
         },
         "FIRMAADI", kCustomers, "5"},
        {"newBankAccount", "TBanka", {}, newBankAccount, "DBEdit2", kBankAccounts, "3"},
        {"storedBankAccount", "TBanka",
         [](CardWindows& t) {
             t.db.exec(
                 "INSERT INTO banka (SIRKOD, KODU, ADI, HESAPNO, SUBEKODU, SUBEADI, DOVIZCINSI, HESAPTURU, "
                 "FGRUP, SEHIR) VALUES (?, 3, 'ESKI', 'TR01', '0042', 'MERKEZ', 'TL', 1, 5, 'MERSIN')",
                 {company()});
         },
         storedBankAccount, "DBEdit2", kBankAccounts, "3"},
        {"newChartAccount",
         accounting::kAccountCardClass,
         {},
         chartAccount,
         "DBEdit1",
         kChartAccounts,
         "100",
         "silmek"},
        {"storedChartAccount", accounting::kAccountCardClass,
         [](CardWindows& t) {
             t.db.exec(
                 "INSERT INTO hesapplani (SirKod, DONEM, DONEMKODU, HesapKodu, Aciklama1, DOVIZTURU) "
                 "VALUES (?, 1, 1, '100', 'ESKI', 'TL')",
                 {company()});
         },
         chartAccount, "DBEdit1", kChartAccounts, "100", "silmek"}};
    return all;
}

// The first F2 cut as the case says, then F2 again or the window closed: the card stored once under its key,
// holding the name of its last save that went through (the window's after a second F2; a change made after
// the cut and then closed is not saved, as the card's close never saves).
TEST_P(CardWindows, aCardWhoseCommitWasCutIsStoredOnceWithWhatItHolds) {
    const CardWindow& card = GetParam();
    for (const testing::CutCommit& c : testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        testing::clearTables({"firma", "stok", "stkdet", "log", "musterikarti", "banka", "hesapplani"});
        if (card.store)
            card.store(*this);
        const QString before =
            card.store ? QString::fromLatin1(card.key) + QStringLiteral(":ESKI") : QString();
        QPointer<QWidget> window = card.open(*this);
        ASSERT_TRUE(window);
        replaceText(nameField(window), QStringLiteral("BIR"));
        ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window, nameField(window), c));
        const QString first = QString::fromLatin1(card.key) + QStringLiteral(":BIR");
        EXPECT_EQ(stored(), c.landed() ? first : before);
        run.prompter.clearRecorded();
        if (c.changed)
            replaceText(nameField(window), QStringLiteral("IKI"));
        activate(window);
        testing::saveAgain(run.prompter, window, nameField(window), c, {.closeQuestions = 0, .goesOn = true});
        const QString last = QString::fromLatin1(card.key) + (c.changed ? QStringLiteral(":IKI") : ":BIR");
        EXPECT_EQ(stored(), c.thenClose ? (c.landed() ? first : before) : last);
        for (const QPointer<QWidget>& open : windows) delete open.data();
        windows.clear();
        run.prompter.clearRecorded();
    }
}

// "Sil" after a save whose answer was lost deletes the card that save stored: the user is told it was saved,
// is asked as for any delete, and is never told that another window changed the card.
TEST_P(CardWindows, aCardDeletedAfterItsAnswerWasLostIsDeleted) {
    const CardWindow& card = GetParam();
    if (card.store)
        card.store(*this);
    QPointer<QWidget> window = card.open(*this);
    ASSERT_TRUE(window);
    replaceText(nameField(window), QStringLiteral("BIR"));
    const testing::CutCommit lost{"answer lost", testing::DroppingRelay::Cut::AfterAnswer, false, false};
    ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window, nameField(window), lost));
    ASSERT_EQ(stored(), QString::fromLatin1(card.key) + QStringLiteral(":BIR"));
    run.prompter.clearRecorded();
    run.prompter.expectQuestion(QString::fromUtf8(card.deleteQuestion), session::Answer::Yes);
    activate(window);
    pressKey(nameField(window), Qt::Key_F3);
    QApplication::processEvents();
    const QString shown = run.prompter.messageTexts().join(u'|');
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Kayıt yapılmış."))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QString::fromUtf8("başka bir pencereden"))) << shown.toStdString();
    EXPECT_EQ(stored(), QString());
}

INSTANTIATE_TEST_SUITE_P(Cards, CardWindows, ::testing::ValuesIn(cardWindows()),
                         [](const auto& info) { return std::string(info.param.name); });

// An account card and the delivery addresses added on it before a save whose answer was lost.
using AccountAddressesCut = CardWindows;

// The page of the card's tabs whose caption is `title`, clicked.
void showPage(QWidget* window, const QString& title) {
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == title)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
}

// An address added by "Ekle" and its first cell typed: a double-click opens it, the text, Enter.
void addAddress(QWidget* window, const QString& text) {
    showPage(window, QStringLiteral("Sevkiyat Adresleri"));
    testing::click(window, QStringLiteral("sevkEkle"));
    auto* grid = widget<QTableWidget>(window, QStringLiteral("sevkiyatAdresleri"));
    QTableWidgetItem* cell = grid->item(grid->rowCount() - 1, 0);
    ASSERT_NE(cell, nullptr);
    const QPoint centre = grid->visualItemRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The addresses the save whose answer was lost stored are written over by the next F2, never stored again; an
// address added after the cut is stored once beside them.
TEST_P(AccountAddressesCut, theAddressesOfACardWhoseCommitWasCutAreStoredOnce) {
    const CardWindow& card = GetParam();
    const auto addresses = [this] {
        QStringList rows;
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT ADRES1 FROM firmasevk WHERE SIRKOD = ? ORDER BY SIRANO"),
                     {company()}))
            rows << row.value(QStringLiteral("ADRES1")).toString();
        return rows.join(u',');
    };
    for (const testing::CutCommit& c : testing::cutCommitsWithChanges()) {
        if (c.thenClose)
            continue;
        SCOPED_TRACE(c.what);
        testing::clearTables({"firma", "firmasevk", "carihareket", "log"});
        card.store(*this);
        QPointer<QWidget> window = card.open(*this);
        ASSERT_TRUE(window);
        addAddress(window, QStringLiteral("ANTREPO"));
        showPage(window, QStringLiteral("İletişim Bilgileri"));
        replaceText(nameField(window), QStringLiteral("BIR"));
        ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window, nameField(window), c));
        EXPECT_EQ(addresses(), c.landed() ? QStringLiteral("ANTREPO") : QString());
        run.prompter.clearRecorded();
        if (c.changed)
            addAddress(window, QStringLiteral("MERKEZ"));
        showPage(window, QStringLiteral("İletişim Bilgileri"));
        activate(window);
        testing::saveAgain(run.prompter, window, nameField(window), c, {.closeQuestions = 0, .goesOn = true});
        EXPECT_EQ(addresses(), c.changed ? QStringLiteral("ANTREPO,MERKEZ") : QStringLiteral("ANTREPO"));
        for (const QPointer<QWidget>& open : windows) delete open.data();
        windows.clear();
        run.prompter.clearRecorded();
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, AccountAddressesCut, ::testing::Values(cardWindows()[1]),
                         [](const auto& info) { return std::string(info.param.name); });

// A stock card and the opening quantity typed on it before a save whose answer was lost.
using StockOpeningCut = CardWindows;

// The opening grid's row `row` typed over: a double-click opens the cell, its text replaced, Enter.
void typeOpening(QWidget* window, int row, const QString& quantity) {
    showPage(window, QStringLiteral("Stok Özeti"));
    auto* grid = widget<QTableWidget>(window, QStringLiteral("stkdett"));
    QTableWidgetItem* cell = grid->item(row, 0);
    ASSERT_NE(cell, nullptr);
    const QPoint centre = grid->visualItemRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, quantity);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The opening line the save whose answer was lost stored is written over by the next F2, never stored again:
// the card's entry quantity and balance count it once, with the quantity changed after the cut when it was.
TEST_P(StockOpeningCut, theOpeningLineOfACardWhoseCommitWasCutIsStoredOnce) {
    const CardWindow& card = GetParam();
    const auto lines = [this] {
        QStringList rows;
        for (const QVariantMap& row : db.rows(
                 QStringLiteral("SELECT MIKTAR FROM stkdet WHERE SIRKOD = ? AND FISTUR = 15 ORDER BY SIRA"),
                 {company()}))
            rows << QString::number(row.value(QStringLiteral("MIKTAR")).toDouble());
        return rows.join(u',');
    };
    const auto total = [this](const char* column) {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ?").arg(QLatin1String(column)),
                    {company()})
            .toDouble();
    };
    for (const testing::CutCommit& c : testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        testing::clearTables({"stok", "stkdet", "log"});
        if (card.store) {
            card.store(*this);
            db.exec(
                "UPDATE stok SET GIRMIK = 0, CIKMIK = 0, GIRISLERINTUTARI = 0, GIRISLERINTUTARIDVZ = 0 "
                "WHERE SIRKOD = ?",
                {company()});
        }
        QPointer<QWidget> window = card.open(*this);
        ASSERT_TRUE(window);
        typeOpening(window, 0, QStringLiteral("5"));
        showPage(window, QStringLiteral("Stok Tanımı"));
        replaceText(nameField(window), QStringLiteral("BIR"));
        ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window, nameField(window), c));
        EXPECT_EQ(lines(), c.landed() ? QStringLiteral("5") : QString());
        run.prompter.clearRecorded();
        if (c.changed)
            typeOpening(window, 0, QStringLiteral("8"));
        showPage(window, QStringLiteral("Stok Tanımı"));
        activate(window);
        testing::saveAgain(run.prompter, window, nameField(window), c, {.closeQuestions = 0, .goesOn = true});
        const double opening = c.thenClose ? (c.landed() ? 5 : 0) : (c.changed ? 8 : 5);
        EXPECT_EQ(lines(), opening == 0 ? QString() : QString::number(opening));
        EXPECT_EQ(total("GIRMIK"), opening);
        EXPECT_EQ(total("MEVCUT"), opening);
        EXPECT_EQ(total("GIRISLERINTUTARI"), 0);
        for (const QPointer<QWidget>& open : windows) delete open.data();
        windows.clear();
        run.prompter.clearRecorded();
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, StockOpeningCut, ::testing::Values(cardWindows()[2], cardWindows()[3]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zitra
