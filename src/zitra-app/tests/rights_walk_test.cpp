// The rights a user is given hold behind every window, not only in the main window. A clerk of role "N" is
// given the account cards and the sales invoice in the menu, and the flags of the purchase invoice ("alis")
// and of the collection slips ("fis", "tahsilatgirisi") are taken from him. Logged in as the program logs him
// in, he is refused the purchase invoice and the collection slip with "Yetkiniz Yok" by the account cards'
// keys and pop-up and by the statement's slip button, where the administrator gets them; and every command
// of every window (its tabs, buttons, keys and pop-up entries, pressed as a clerk presses them) opens him
// nothing the main window would not open for him.
//
// The walks are long, so the registry is cut into shards that CTest runs side by side: ZITRA_WALK_SHARD=i/n
// walks every n-th window from the i-th.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>

#include "security/password_hash.h"
#include "shell/menu_api.h"
#include "shell/quick_button_panels.h"
#include "shell/tests/login_fixture.h"
#include "shell/window_rights.h"
#include "testing/test_database.h"
#include "testing/walk_shard.h"
#include "testing/widget_helpers.h"
#include "zitra-app/main_program_windows.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app {
namespace {

using shell::menuCommands;

const QString kClerkCode = QStringLiteral("7");
const QString kClerkPassword = QStringLiteral("nuri-7");
const QString kPurchaseInvoice = QStringLiteral("TALISFATURASI");
const QString kCollectionSlip = QStringLiteral("TTahsilatGirisi");
// The run's day, the purchase invoice's on the statement.
const QDate kInvoiceDay(2025, 3, 14);

// The user's flag columns, each showing a shortcut button of the main window.
const char* const kFlagColumns[] = {"cari",
                                    "stok",
                                    "alis",
                                    "satis",
                                    "odemegirisi",
                                    "fis",
                                    "ekstre",
                                    "borcalacak",
                                    "kasa",
                                    "alisiade",
                                    "satisiade",
                                    "tahsilatgirisi",
                                    "mustericekgirisi",
                                    "musterisenetgirisi",
                                    "firmacekcikisi",
                                    "borcdekontugirisi",
                                    "alacakdekonturgirisi",
                                    "bakiyegorgirisi",
                                    "fiyatgorgiris",
                                    "bakiyegoster",
                                    "gunsonuraporu",
                                    "isletmedurumraporu",
                                    "satisozeti",
                                    "satiskarlilik",
                                    "senetraporu",
                                    "mustericekraporu",
                                    "firmacekraporu",
                                    "depobazindastokraporu",
                                    "stokgiriscikisrapuru",
                                    "aylikanaliz"};

// The menu items the clerk is given; the groups above them are given with them.
const char* const kClerkItems[] = {"CariHesapKartlar1", "SatFaturas1"};

bool givenToClerk(int index) {
    for (const char* name : kClerkItems)
        for (int item = shell::commandIndex(QString::fromLatin1(name)); item >= 0;
             item = menuCommands()[size_t(item)].parent)
            if (item == index)
                return true;
    return false;
}

QList<QWidget*> shownWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow())
            windows << widget;
    return windows;
}

// Every dialog a window runs is closed unanswered: the walk stays on the window's own commands.
class DialogsClosed : public session::DialogRunner {
  public:
    int run(QDialog&) override { return QDialog::Rejected; }
};

struct WalkSeen;

class RightsWalkTest : public shell::test::LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        registerMainProgramWindows(run.context);
        db::Database& db = zitra::testing::testDatabase();
        const QString company = QString::fromUtf8(zitra::testing::kCompany);
        zitra::testing::clearTables({"doviztur", "firma", "stok", "banka", "kasatnm", "hesapplani"});
        zitra::testing::writeSeedCards();
        // The ledger row of a purchase invoice of the seed's account, on the statement (its header is written
        // where the statement is listed: a purchase invoice opened new clears a header without lines).
        zitra::testing::clearTables({"stkfis", "carihareket"});
        run.clock.setToday(kInvoiceDay);
        db.exec(QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR, ALACAK, "
                               "DOVIZTUTAR, DOVIZALACAK, DOVIZTURU, BELGENO, FISNO, SIRA) "
                               "VALUES (?, 120, ?, '10', 250, 250, 250, 250, 'TL', '501', 7, 1)"),
                {company, kInvoiceDay});
        db.exec(QStringLiteral("INSERT INTO user (SIRKOD, KODU, ADI, SIFRE, YETKI, cari, stok, alis, satis, "
                               "perakendeiade, perakende, fis, ekstre, borcalacak, kasa, tahsilatgirisi) "
                               "VALUES (?, ?, 'Nuri Memur', ?, 'N', 'EVET', 'EVET', 'HAYIR', 'EVET', 'EVET', "
                               "'EVET', 'HAYIR', 'EVET', 'EVET', 'EVET', 'HAYIR')"),
                {company, kClerkCode, security::hashPassword(kClerkPassword)});
        for (int index = 0; index < int(menuCommands().size()); ++index) {
            const QString name = menuCommands()[size_t(index)].name;
            // The administrator holds every right, the clerk his two items.
            db.exec(QStringLiteral("INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, DURUM, VIS) VALUES "
                                   "(?, 1, ?, 2, 1), (?, ?, ?, ?, 1)"),
                    {company, name, company, kClerkCode.toInt(), name, givenToClerk(index) ? 2 : 1});
        }
        run.prompter.answerUnscriptedByDefault();
        run.fileDialogs.cancelUnscripted();
        run.pickers.chooseNothingUnscripted();
        run.context.setDialogRunner(&dialogs_);
        // A window that runs a modal loop of its own would stop the walk: it is ended.
        QObject::connect(&modalCloser_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(QDialog::Rejected);
                else
                    modal->close();
            }
        });
        modalCloser_.start(200);
    }

    // The main window as the program starts it, the user whose name starts with `userLetter` logging in.
    std::unique_ptr<shell::Tanaform> startedAs(const QString& userLetter, const QString& password) {
        shell::StartupHooks hooks;
        hooks.runLogin = [userLetter, password](shell::Tgirisf& dialog) {
            dialog.show();
            typeLogin(dialog, QStringLiteral("T"), userLetter, password);
            return dialog.result() == QDialog::Accepted;
        };
        hooks.endProgram = [](int code) { ADD_FAILURE() << "the program ended with " << code; };
        hooks.programPath = programFolder_.filePath(QStringLiteral("Zitra"));
        auto window = std::make_unique<shell::Tanaform>(run.context, kaynak, hooks);
        window->show();
        EXPECT_TRUE(window->startUp()) << run.prompter.messageTexts().join(u'|').toStdString();
        return window;
    }

    std::unique_ptr<shell::Tanaform> startedAsClerk() {
        return startedAs(QStringLiteral("N"), kClerkPassword);
    }
    std::unique_ptr<shell::Tanaform> startedAsAdministrator() {
        return startedAs(QStringLiteral("Y"), QString::fromUtf8(zitra::testing::kAdminPassword));
    }

    // Closes every window shown but the main one and the ones in `kept`, and forgets the messages.
    void closeAllBut(const QList<QWidget*>& kept) {
        for (QWidget* window : shownWindows())
            if (!kept.contains(window)) {
                window->close();
                // A window that keeps itself open (a question answered by its default) goes all the same.
                if (window->isVisible()) {
                    window->hide();
                    window->deleteLater();
                }
            }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run.prompter.clearRecorded();
    }

    // Opens every window of the registry, gives each of its commands as the logged-in user and keeps what
    // the commands opened or were refused.
    void walkEveryCommand(shell::Tanaform& main, WalkSeen& seen);

    DialogsClosed dialogs_;
    QTimer modalCloser_;
};

// What a clerk does to reach a window of `target` from another window, from the main window on.
struct Path {
    const char* what;
    QString target;
    std::function<void(shell::Tanaform& main, session::FormRegistry& forms)> take;
};

// The account cards, from the menu.
QWidget* accountCards(shell::Tanaform& main, session::FormRegistry& forms) {
    main.mainMenu()->action(QStringLiteral("CariHesapKartlar1"))->trigger();
    QApplication::processEvents();
    QWidget* cards = forms.latest(QStringLiteral("Tcarihesaplar"));
    EXPECT_TRUE(cards && cards->isVisible()) << "the account cards did not open";
    return cards;
}

// The statement, from its header button.
QWidget* statement(shell::Tanaform& main, session::FormRegistry& forms) {
    zitra::testing::click(&main, QStringLiteral("ekstre"));
    QApplication::processEvents();
    QWidget* window = forms.latest(QStringLiteral("TCarihesapesktresi"));
    EXPECT_TRUE(window && window->isVisible()) << "the statement did not open";
    return window;
}

const std::vector<Path>& paths() {
    static const std::vector<Path> all = {
        {"the account cards' Ctrl+A", kPurchaseInvoice,
         [](shell::Tanaform& main, session::FormRegistry& forms) {
             if (QWidget* cards = accountCards(main, forms))
                 zitra::testing::pressKey(cards->focusWidget() ? cards->focusWidget() : cards, Qt::Key_A,
                                          Qt::ControlModifier);
         }},
        {"the account cards' pop-up entry", kPurchaseInvoice,
         [](shell::Tanaform& main, session::FormRegistry& forms) {
             if (QWidget* cards = accountCards(main, forms))
                 zitra::testing::chooseInPopUp(cards, {QStringLiteral("Alış  Faturası")});
         }},
        {"the account cards' Ctrl+T", kCollectionSlip,
         [](shell::Tanaform& main, session::FormRegistry& forms) {
             if (QWidget* cards = accountCards(main, forms))
                 zitra::testing::pressKey(cards->focusWidget() ? cards->focusWidget() : cards, Qt::Key_T,
                                          Qt::ControlModifier);
         }},
        {"the statement's slip button", kCollectionSlip,
         [](shell::Tanaform& main, session::FormRegistry& forms) {
             if (QWidget* window = statement(main, forms))
                 zitra::testing::click(window, QStringLiteral("Tahsilat"));
         }},
        {"the statement's row of a purchase invoice, double-clicked", kPurchaseInvoice,
         [](shell::Tanaform& main, session::FormRegistry& forms) {
             QWidget* window = statement(main, forms);
             if (!window)
                 return;
             zitra::testing::clearTables({"stkfis"});
             zitra::testing::testDatabase().exec(
                 QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, FATNO) "
                                "VALUES (?, 10, 7, ?, 120, 501)"),
                 {QString::fromUtf8(zitra::testing::kCompany), kInvoiceDay});
             auto* code = zitra::testing::widget<QLineEdit>(window, QStringLiteral("Edit3"));
             zitra::testing::typeText(code, QStringLiteral("120"));
             zitra::testing::pressKey(code, Qt::Key_Return);
             zitra::testing::pressKey(window->focusWidget() ? window->focusWidget() : window, Qt::Key_F3);
             auto* grid = zitra::testing::widget<QTableView>(window, QStringLiteral("DBGrid1"));
             const QList<QStringList> rows = zitra::testing::shownRows(grid);
             for (int row = 0; row < rows.size(); ++row)
                 if (rows[row].contains(QStringLiteral("501")))
                     zitra::testing::doubleClickCell(grid, row);
         }},
    };
    return all;
}

TEST_F(RightsWalkTest, theClerkIsRefusedWhatTheAdministratorOpensFromTheAccountCardsAndTheStatement) {
    for (const bool clerk : {true, false}) {
        SCOPED_TRACE(clerk ? "clerk" : "administrator");
        auto main = clerk ? startedAsClerk() : startedAsAdministrator();
        ASSERT_TRUE(main->mainMenu());
        for (const Path& path : paths()) {
            SCOPED_TRACE(path.what);
            run.prompter.clearRecorded();
            path.take(*main, run.context.forms());
            QApplication::processEvents();
            QWidget* opened = run.context.forms().latest(path.target);
            if (clerk) {
                EXPECT_EQ(opened, nullptr);
                EXPECT_TRUE(run.prompter.messageTexts().contains(shell::kNoRightMessage))
                    << run.prompter.messageTexts().join(u'|').toStdString();
            } else {
                EXPECT_NE(opened, nullptr) << run.prompter.messageTexts().join(u'|').toStdString();
                EXPECT_FALSE(run.prompter.messageTexts().contains(shell::kNoRightMessage));
            }
            closeAllBut({main.get()});
        }
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One command of a window as a clerk gives it.
struct Command {
    QString what;
    std::function<void(QWidget* window)> give;
};

QKeySequence keyOf(const QAction* action) {
    return action->shortcut().isEmpty() ? action->data().value<QKeySequence>() : action->shortcut();
}

void pressSequence(QWidget* window, const QKeySequence& key) {
    QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == window
                          ? QApplication::focusWidget()
                          : window;
    const QKeyCombination combination = key[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

// Whether a right click on `hit` comes to the window's own pop-up: no widget on the way there takes it for a
// menu of its own (a field, a list, a drop-down, a selectable text) or keeps it from the window.
// A list passes the click on unless it has a menu of its own, which its class does not tell: lists are taken
// only where no bare spot is.
bool leavesTheClickToTheWindow(QWidget* hit, QWidget* window, bool throughLists) {
    for (QWidget* widget = hit; widget && widget != window; widget = widget->parentWidget()) {
        const Qt::ContextMenuPolicy policy = widget->contextMenuPolicy();
        if (policy != Qt::DefaultContextMenu && policy != Qt::NoContextMenu)
            return false;
        if (!throughLists && qobject_cast<QAbstractScrollArea*>(widget))
            return false;
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
            qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
            qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractButton*>(widget))
            return false;
        if (auto* label = qobject_cast<QLabel*>(widget);
            label && (label->textInteractionFlags() & Qt::TextSelectableByMouse))
            return false;
    }
    return true;
}

// A widget whose middle a clerk right-clicks for the window's pop-up: the window where nothing stands in its
// middle, else a label or a bare part of it; none when every spot is taken by a widget of its own menu.
QWidget* popUpSpot(QWidget* window) {
    QList<QWidget*> candidates{window};
    candidates += window->findChildren<QWidget*>();
    for (const bool throughLists : {false, true})
        for (QWidget* candidate : candidates) {
            if (!candidate->isVisible() || candidate->window() != window || candidate->rect().isEmpty())
                continue;
            QWidget* hit = window->childAt(candidate->mapTo(window, candidate->rect().center()));
            if (!hit || leavesTheClickToTheWindow(hit, window, throughLists))
                return candidate;
        }
    return nullptr;
}

// Everything a clerk presses in the window, found in a fresh copy of it: each tab, each button shown and
// enabled, each key of a command or shortcut, each entry of its pop-up (of its sub-menus too). A command is
// found again by its place among its kind, so that it can be given in another copy of the window.
std::vector<Command> commandsOf(QWidget* window) {
    std::vector<Command> commands;
    const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    for (int t = 0; t < tabs.size(); ++t)
        for (int i = 0; i < tabs[t]->count(); ++i)
            commands.push_back({QStringLiteral("tab %1").arg(tabs[t]->tabText(i)), [t, i](QWidget* w) {
                                    const QList<QTabWidget*> found = w->findChildren<QTabWidget*>();
                                    if (t < found.size() && found[t]->isVisible() &&
                                        found[t]->isTabEnabled(i))
                                        QTest::mouseClick(found[t]->tabBar(), Qt::LeftButton, {},
                                                          found[t]->tabBar()->tabRect(i).center());
                                }});
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    for (int b = 0; b < buttons.size(); ++b) {
        if (buttons[b]->window() != window || qobject_cast<QTabBar*>(buttons[b]->parentWidget()))
            continue;
        commands.push_back({QStringLiteral("button %1 %2").arg(buttons[b]->objectName(), buttons[b]->text()),
                            [b](QWidget* w) {
                                const QList<QAbstractButton*> found = w->findChildren<QAbstractButton*>();
                                if (b < found.size() && found[b]->isVisible() && found[b]->isEnabled() &&
                                    found[b]->window() == w)
                                    QTest::mouseClick(found[b], Qt::LeftButton);
                            }});
    }
    QSet<QKeySequence> keys;
    for (QAction* action : window->findChildren<QAction*>())
        if (const QKeySequence key = keyOf(action); !key.isEmpty())
            keys.insert(key);
    for (QShortcut* shortcut : window->findChildren<QShortcut*>())
        if (!shortcut->key().isEmpty())
            keys.insert(shortcut->key());
    for (const QKeySequence& key : keys)
        commands.push_back(
            {QStringLiteral("key %1").arg(key.toString()), [key](QWidget* w) { pressSequence(w, key); }});
    if (window->contextMenuPolicy() == Qt::ActionsContextMenu)
        for (QAction* action : window->actions()) {
            if (action->isSeparator() || !action->isVisible() || action->text().isEmpty())
                continue;
            QList<QStringList> entries;
            if (QMenu* sub = action->menu()) {
                for (QAction* inner : sub->actions())
                    if (!inner->isSeparator() && inner->isVisible() && !inner->menu())
                        entries << QStringList{action->text(), inner->text()};
            } else if (action->isEnabled()) {
                entries << QStringList{action->text()};
            }
            for (const QStringList& entry : entries)
                commands.push_back(
                    {QStringLiteral("pop-up %1").arg(entry.join(QStringLiteral(" > "))), [entry](QWidget* w) {
                         if (QWidget* spot = popUpSpot(w))
                             zitra::testing::chooseInPopUp(spot, entry);
                         else
                             ADD_FAILURE() << w->objectName().toStdString() << ": no spot shows the pop-up";
                     }});
        }
    return commands;
}

// The windows that carry no right of their own: each is opened only from within another window, for whoever
// may use that one (the stock movements of a line's item, an invoice's costing, the groups picked into a
// stock list, the till's quick stock card).
const QSet<QString> kWithoutRights = {QStringLiteral("Tstok_hareket"), QStringLiteral("Tfaturamaliyet"),
                                      QStringLiteral("Tgrupekle"), QStringLiteral("Thizlastokf")};

// What a walk of every command of every window met.
struct WalkSeen {
    QStringList walked;  // the classes of this shard
    int windows = 0;
    int commands = 0;
    QSet<QString> refused;  // the classes the user's gate refused
    QStringList shown;      // a window of a refused class that showed all the same, and what showed it
    QStringList
        ungoverned;  // a window opened from another that no right governs and that has rights of its own
};

void RightsWalkTest::walkEveryCommand(shell::Tanaform& main, WalkSeen& seen) {
    auto& forms = run.context.forms();
    const shell::MenuVisibility visible = main.mainMenu()->visibility();
    const session::TSirketBilgileri& login = run.context.sirketBilgileri();
    const session::TSirketBilgileri nobody;
    // Each window is walked whatever the user's rights, so that its commands are given as he would give them;
    // what they open passes his gate.
    QString walking;
    bool gated = false;
    forms.setOpenGate([&](const QString& className) -> std::optional<QString> {
        if (!gated)
            return std::nullopt;
        if (!shell::openRefusal(forms, {}, nobody, className) && !kWithoutRights.contains(className))
            seen.ungoverned << walking + QStringLiteral(" -> ") + className;
        const std::optional<QString> refusal = shell::openRefusal(forms, visible, login, className);
        if (refusal)
            seen.refused.insert(className);
        return refusal;
    });
    for (const QString& className : zitra::testing::walkShard().of(forms.registeredWindows())) {
        walking = className;
        seen.walked << className;
        QPointer<QWidget> window;
        const auto openWalked = [&] {
            closeAllBut({&main});
            gated = false;
            window = forms.open(className);
            gated = true;
            QApplication::processEvents();
        };
        openWalked();
        if (!window || !window->isVisible())
            continue;
        ++seen.windows;
        for (const Command& command : commandsOf(window)) {
            if (!window || !window->isVisible())
                openWalked();
            if (!window)
                break;
            const QList<QWidget*> before = shownWindows();
            command.give(window);
            QApplication::processEvents();
            ++seen.commands;
            for (QWidget* shown : shownWindows()) {
                const QString shownClass = shown->objectName();
                if (!before.contains(shown) && forms.isRegistered(shownClass) &&
                    shell::openRefusal(forms, visible, login, shownClass))
                    seen.shown << className + QStringLiteral(": ") + command.what + QStringLiteral(" -> ") +
                                      shownClass;
            }
            closeAllBut({&main, window});
        }
    }
    gated = false;
    forms.setOpenGate({});
    closeAllBut({&main});
    seen.shown.removeDuplicates();
    seen.ungoverned.removeDuplicates();
    std::fprintf(stderr, "walked %d windows, %d commands given, %lld classes refused\n", seen.windows,
                 seen.commands, static_cast<long long>(seen.refused.size()));
}

TEST_F(RightsWalkTest, everyCommandOfEveryWindowOpensTheClerkNothingTheMainWindowWouldNot) {
    auto main = startedAsClerk();
    ASSERT_TRUE(main->mainMenu());
    ASSERT_EQ(run.context.sirketBilgileri().YETKI, QStringLiteral("N"));
    WalkSeen seen;
    walkEveryCommand(*main, seen);
    EXPECT_GT(seen.windows, seen.walked.size() / 2);
    EXPECT_EQ(seen.shown, QStringList());
    // The account cards' pop-up offers both.
    if (seen.walked.contains(QStringLiteral("Tcarihesaplar"))) {
        EXPECT_TRUE(seen.refused.contains(kPurchaseInvoice));
        EXPECT_TRUE(seen.refused.contains(kCollectionSlip));
    }
    // A window another window opens is one the main window opens, the editor of a list it opens, or one of
    // the few that follow their opener: an editor whose list is not declared would open for anyone from
    // anywhere.
    EXPECT_EQ(seen.ungoverned, QStringList());
}

// The administrator, given every menu item and every flag, is refused nothing by any window.
TEST_F(RightsWalkTest, everyCommandOfEveryWindowOpensTheAdministratorWhatItOpens) {
    QStringList flags;
    for (const char* column : kFlagColumns)
        flags << QString::fromLatin1(column) + QStringLiteral(" = 'EVET'");
    zitra::testing::testDatabase().exec(
        QStringLiteral("UPDATE user SET %1 WHERE SIRKOD = ? AND KODU = ?")
            .arg(flags.join(QStringLiteral(", "))),
        {QString::fromUtf8(zitra::testing::kCompany), QString::fromUtf8(zitra::testing::kAdminCode)});
    auto main = startedAsAdministrator();
    ASSERT_TRUE(main->mainMenu());
    WalkSeen seen;
    walkEveryCommand(*main, seen);
    EXPECT_GT(seen.windows, seen.walked.size() / 2);
    QStringList refused(seen.refused.begin(), seen.refused.end());
    refused.sort();
    EXPECT_EQ(refused, QStringList());
}

}  // namespace
}  // namespace zitra::app
