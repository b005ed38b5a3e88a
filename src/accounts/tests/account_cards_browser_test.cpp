// "Cari Hesap  Kartları" as the office uses it: finding accounts, reading their balance and risk, opening
// cards and new documents, exporting the list.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "accounts/account_cards_browser.h"
#include "accounts/account_classes.h"
#include "accounts_test_support.h"
#include "session/open_requests.h"
#include "testing/widget_helpers.h"

namespace zitra::accounts::test {
namespace {

// Opens the real browser but replaces the windows it leads to. Each opening of a replaced window
// adds its class name to opened and its request to requests, so the two lists run in step until a
// test clears one.
class AccountCardsBrowserTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // The risk figures add up notes and cheques, so rows left in these tables would change the
        // expected amounts.
        zitra::testing::clearTables({"senetdetay", "cekdetay"});
    }

    // Registers an empty widget under the class name and records how it was asked for. The
    // function kept in the registry holds the pointer, not a copy of the text, so className must
    // be a literal or live as long as the registration.
    void fakeWindow(const char* className) {
        zitra::testing::registerFormTakingAnyRequest(
            run.context.forms(), QString::fromLatin1(className),
            [this, className](session::FormContext&, const std::any& request) {
                opened << QString::fromLatin1(className);
                requests.push_back(request);
                auto* window = new QWidget;
                windows.emplace_back(window);
                return window;
            });
    }

    QWidget* browser() { return open(kAccountCardsClass); }
    QTableView* grid(QWidget* window) { return widget<QTableView>(window, "DBGrid1"); }

    QStringList listedNames(QWidget* window) {
        QStringList names;
        QTableView* list = grid(window);
        for (int row = 0; row < testing::shownRowCount(list); ++row)
            names << testing::shownText(list, row, 2);
        return names;
    }

    void search(QWidget* window, int kind, const QString& text) {
        // The kind is the position in the box of search kinds and is set before the text, so the
        // search runs with both.
        widget<QComboBox>(window, "kr")->setCurrentIndex(kind);
        replaceText(widget<QLineEdit>(window, "Edit1"), text);
        // The event loop gets a moment to carry out the search before a test reads the list.
        QTest::qWait(50);
    }

    void chooseRow(QWidget* window, int row) {
        QTableView* list = grid(window);
        const QModelIndex index = list->model()->index(row, 0);
        // The row is made current and also clicked at its place, so the figures beside the list
        // follow as they do for a user.
        list->setCurrentIndex(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    QAction* command(QWidget* window, const QString& caption) {
        for (QAction* action : window->actions())
            if (action->text() == caption)
                return action;
        ADD_FAILURE() << "no command " << caption.toStdString();
        // The throw ends the test at once, as there is no action to return and callers use the
        // result without checking it.
        throw zitra::testing::WidgetNotFound(caption.toStdString());
    }
    QAction* subCommand(QWidget* window, const QString& menu, const QString& caption) {
        // The menu named must exist and have a submenu; only the entry inside it is searched for
        // and reported when absent.
        QMenu* sub = command(window, menu)->menu();
        for (QAction* action : sub->actions())
            if (action->text() == caption)
                return action;
        ADD_FAILURE() << "no command " << caption.toStdString();
        throw zitra::testing::WidgetNotFound(caption.toStdString());
    }

    QString shown(QWidget* window, const char* name) { return widget<QLineEdit>(window, name)->text(); }

    QStringList opened;
    std::vector<std::any> requests;
};

TEST_F(AccountCardsBrowserTest, itOpensOnActiveAccountsAndASearchFindsPassiveOnesInTheTypedOrder) {
    addAccount(2, "LİMON BAHÇE");
    addAccount(1, "PORTAKAL");
    addAccount(3, "LİMON ESKİ BAHÇE", "Pasif");
    addAccount(4, "BAHÇE LİMON");
    QWidget* window = browser();
    // The accounts come in order of their codes, 1, 2, 4, although 2 was added first. The passive
    // 3 is left out until a search asks for it.
    EXPECT_EQ(listedNames(window), (QStringList{"PORTAKAL", "LİMON BAHÇE", "BAHÇE LİMON"}));
    search(window, 0, "LİMON BAH");
    // The words must appear in the order typed but may have others between them, so LİMON ESKİ
    // BAHÇE is found, passive as it is, and BAHÇE LİMON is not.
    EXPECT_EQ(listedNames(window), (QStringList{"LİMON BAHÇE", "LİMON ESKİ BAHÇE"}));
}

TEST_F(AccountCardsBrowserTest, theTypeFilterStaysOverSearchesUntilCancelled) {
    addType(1, "MÜŞTERİ");
    addType(2, "TEDARİKÇİ");
    addAccount(1, "LİMON A", "Aktif", 1);
    addAccount(2, "LİMON B", "Aktif", 2);
    QWidget* window = browser();
    subCommand(window, "[Account Type Filter]", "TEDARİKÇİ")->trigger();
    EXPECT_EQ(listedNames(window), QStringList{"LİMON B"});
    // The search text fits both accounts, so only the filter can keep LİMON A out.
    search(window, 0, "LİMON");
    EXPECT_EQ(listedNames(window), QStringList{"LİMON B"});
    subCommand(window, "[Account Type Filter]", "[Filter cancelled]")->trigger();
    EXPECT_EQ(listedNames(window), (QStringList{"LİMON A", "LİMON B"}));
}

TEST_F(AccountCardsBrowserTest, aCreditBalanceIsShownWithItsLetterAndIsNoRisk) {
    struct Case {
        double debit;
        double credit;
        const char* balance;
        const char* side;
        const char* risk;
    };
    // Each account has 20 in notes and 30 in cheques, which makes 50 of risk. A debit balance is
    // added: 300 - 100 = 200 gives 250. A credit balance of 150 takes nothing off, so the risk
    // stays at 50, as it does for a balance of zero.
    const Case cases[] = {{100, 250, "150,00", "A", "50,00"},
                          {300, 100, "200,00", "B", "250,00"},
                          {40, 40, "0,00", "", "50,00"}};
    // The codes run from 101 in the order of the cases, so row i of the list is case i.
    int code = 100;
    for (const Case& c : cases) {
        ++code;
        addAccount(code, QStringLiteral("CARİ %1").arg(code));
        addLedgerRow(code, "CARİ", c.debit, 0);
        addLedgerRow(code, "CARİ", 0, c.credit);
        // Of the three notes only the first counts towards the 20,00 expected below; the one of
        // TIP C and the one with a negative KALAN must stay out.
        exec(
            "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, KALAN, TIP) VALUES "
            "(?, 29, ?, 1, ?, 20, 'B'), (?, 29, ?, 2, ?, 500, 'C'), (?, 29, ?, 3, ?, -5, 'B')",
            {company(), code, code, company(), code, code, company(), code, code});
        // The cheque of TIP A, 700, must stay out in the same way, leaving 30,00.
        exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, TUTAR, TIP) VALUES "
            "(?, 27, ?, 1, ?, 30, 'B'), (?, 27, ?, 2, ?, 700, 'A')",
            {company(), code, code, company(), code, code});
    }
    exec("UPDATE firma SET RISKLIMITI = 1000 WHERE SIRKOD = ?", {company()});
    QWidget* window = browser();
    for (int i = 0; i < 3; ++i) {
        chooseRow(window, i);
        const Case& c = cases[i];
        EXPECT_EQ(shown(window, "CariBakiyesi"), QString::fromLatin1(c.balance)) << i;
        EXPECT_EQ(widget<QLabel>(window, "bakiyeDurumu")->text(), QString::fromLatin1(c.side)) << i;
        EXPECT_EQ(shown(window, "SenetBakiye"), "20,00");
        EXPECT_EQ(shown(window, "CekBakiyesi"), "30,00");
        EXPECT_EQ(shown(window, "RiskBakiyesi"), QString::fromLatin1(c.risk)) << i;
        EXPECT_EQ(shown(window, "RiskLimiti"), "1.000,00");
        EXPECT_EQ(widget<QLabel>(window, "cariAdi")->text(), QStringLiteral("CARİ %1").arg(101 + i));
    }
    // The arrow keys refresh the box too.
    chooseRow(window, 0);
    grid(window)->setFocus();
    // From the first row the key moves to the second case, whose balance is 200,00.
    pressKey(grid(window), Qt::Key_Down);
    EXPECT_EQ(shown(window, "CariBakiyesi"), "200,00");
}

TEST_F(AccountCardsBrowserTest, onlyRolesSAndAChangeButEveryoneMayView) {
    fakeWindow("Tfirmaf");
    addAccount(120, "LİMONCU");
    run.context.sirketBilgileri().YETKI = "N";
    QWidget* window = browser();
    // No row was clicked: the only account is current from the start, so the keys have something
    // to act on.
    pressKey(window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_EQ(run.prompter.messages().front().text, "Değiştirme Yetkiniz Yok");
    pressKey(window, Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(requests.size(), 1u);
    // Viewing is open to role N. The code travels as text, and the mode tells the card that it may
    // only be looked at.
    EXPECT_EQ(std::any_cast<QVariantMap>(requests.back()),
              (QVariantMap{{"FIRKOD", "120"}, {"mode", "view"}}));

    for (const char* role : {"S", "A"}) {
        // The window was opened under role N and stays open; the keys follow the role of the
        // moment.
        run.context.sirketBilgileri().YETKI = role;
        pressKey(window, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(std::any_cast<QVariantMap>(requests.back()).value("mode"), "change") << role;
    }
    // One viewing and two changes; the refused key press added no request.
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(AccountCardsBrowserTest, newDocumentsStartEmptyAndTheNotesOpenTheirLists) {
    // The two note windows themselves are registered along with their lists, so opening a note in
    // place of its list would show in opened.
    for (const char* name : {"TALISFATURASI", "Tsatisfaturasi", "TTahsilatGirisi", "Tborcdekontlistesi",
                             "Talacakdekontlistesi", "Tborcdekont", "Talacakdekont"})
        fakeWindow(name);
    QWidget* window = browser();  // an empty list: the commands work all the same
    pressKey(window, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(opened, QStringList{"TALISFATURASI"});
    // The cast throws if the request is of another type, so it also checks what kind of request
    // the window was handed.
    const auto purchase = std::any_cast<session::DocumentOpenRequest>(requests.back());
    EXPECT_EQ(purchase.FISTUR, 10);
    EXPECT_EQ(purchase.SourceFISTUR, 220);
    EXPECT_FALSE(purchase.OpenExisting);
    // No account is passed on, and OpenExisting is false: the document starts empty.
    EXPECT_EQ(purchase.FIRKOD, 0);

    pressKey(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(std::any_cast<session::DocumentOpenRequest>(requests.back()).SourceFISTUR, 0);
    pressKey(window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(std::any_cast<session::DocumentOpenRequest>(requests.back()).SourceFISTUR, 22);
    pressKey(window, Qt::Key_B, Qt::ControlModifier);
    command(window, "Cari Alacak Dekontu")->trigger();
    EXPECT_EQ(opened, (QStringList{"TALISFATURASI", "Tsatisfaturasi", "TTahsilatGirisi", "Tborcdekontlistesi",
                                   "Talacakdekontlistesi"}));
    // A list is opened without any request, unlike the documents above.
    EXPECT_FALSE(requests.back().has_value());
}

TEST_F(AccountCardsBrowserTest, theCommandKeysWorkWithTheFocusInTheSearchFieldAndInTheList) {
    for (const char* name : {"Tfirmaf", "TALISFATURASI", "Tborcdekontlistesi"}) fakeWindow(name);
    addAccount(120, "LİMONCU");
    run.context.sirketBilgileri().YETKI = "S";
    QWidget* window = browser();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    struct KeyCase {
        Qt::Key key;
        const char* opens;
    };
    // Ctrl+A is the purchase invoice's: the text field's and the grid's select-all must not take it.
    const KeyCase keys[] = {
        {Qt::Key_D, "Tfirmaf"}, {Qt::Key_A, "TALISFATURASI"}, {Qt::Key_B, "Tborcdekontlistesi"}};
    for (const char* focus : {"Edit1", "DBGrid1"}) {
        QWidget* field = widget<QWidget>(window, focus);
        for (const KeyCase& k : keys) {
            // Only the names are cleared, so each key is judged by itself while requests goes on
            // growing.
            opened.clear();
            field->setFocus();
            // The change of focus is settled before the key is sent, so the key meets the field
            // that is meant.
            QApplication::processEvents();
            pressKey(field, k.key, Qt::ControlModifier);
            EXPECT_EQ(opened, QStringList{QString::fromLatin1(k.opens)}) << focus << " " << k.opens;
        }
    }
    // The first request of all came from Ctrl+D in the search field, which role S opens for
    // changing.
    EXPECT_EQ(std::any_cast<QVariantMap>(requests.front()).value("mode"), "change");
    EXPECT_TRUE(run.prompter.messages().empty());
}

// It has no close button: Esc closes it from the search field, from the list and from each of its pages.
TEST_F(AccountCardsBrowserTest, escClosesItWhereverTheFocusIs) {
    addAccount(120, "LİMONCU");
    // The first two are names of widgets, the last two captions of pages; the loop below tells
    // them apart.
    for (const char* focus : {"Edit1", "DBGrid1", "Analizler", "Cari Hesap Hareketleri"}) {
        SCOPED_TRACE(focus);
        // Closing may delete the window, and this pointer then turns null instead of dangling.
        QPointer<QWidget> window = browser();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* pages = widget<QTabWidget>(window, "sayfalar");
        QWidget* field = nullptr;
        for (int page = 0; page < pages->count(); ++page)
            if (pages->tabText(page) == QString::fromUtf8(focus)) {
                QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                                  pages->tabBar()->tabRect(page).center());
                field = pages->currentWidget();
            }
        // No page has this caption, so it is taken as a widget's name.
        if (!field)
            field = widget<QWidget>(window, focus);
        field->setFocus();
        QApplication::processEvents();
        // The key goes to whatever holds the focus now, which may be a widget inside the page and
        // not the page itself.
        pressKey(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        // Both count as closed: the window deleted, or only hidden.
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        // A window that still exists is closed here so that it is not in the way of the next
        // round.
        if (window)
            window->close();
    }
    EXPECT_TRUE(run.prompter.messages().empty());
}

TEST_F(AccountCardsBrowserTest, theListIsExportedAsTextAndHtml) {
    QTemporaryDir folder;
    addAccount(1, "LİMON & <PORTAKAL>");
    QWidget* window = browser();
    run.fileDialogs.queueSaveName(folder.filePath("cariler"));
    subCommand(window, "Aktar", "TXT Aktar")->trigger();
    // The name was given without an ending, and the export adds .txt to it.
    QFile text(folder.filePath("cariler.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(text.readAll()).split('\n', Qt::SkipEmptyParts);
    // One line of headings and one for the single account.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Cari Kodu\tHesap Türü\tCari Ünvanı\t"));
    // The second column is empty because the account has no type. Text is written as it stands,
    // with & and < unchanged.
    EXPECT_TRUE(lines[1].startsWith("1\t\tLİMON & <PORTAKAL>\t"));

    // Here the name already has its ending, and the file is found under just that name.
    run.fileDialogs.queueSaveName(folder.filePath("cariler.html"));
    subCommand(window, "Aktar", "HTML Aktar")->trigger();
    QFile html(folder.filePath("cariler.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    // In HTML the same name must be escaped, or <PORTAKAL> would be read as a tag and vanish from
    // the page.
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains("<td>LİMON &amp; &lt;PORTAKAL&gt;</td>"));
}

TEST_F(AccountCardsBrowserTest, theMainMenuItemOpensIt) {
    // Looks only at the registration under this class name, without opening the window.
    EXPECT_TRUE(run.context.forms().isRegistered("Tcarihesaplar"));
}

}  // namespace
}  // namespace zitra::accounts::test
