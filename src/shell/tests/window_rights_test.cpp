/*
 * Checks who may open which window, first by asking openRefusal directly and then through the gate
 * that installWindowRights puts in the form registry. A clerk's login and a menu showing two items
 * are the starting point, from which the table's cases vary the menu or the login. openRefusal
 * lets a class through when the menu as designed and the shortcut buttons lead no user to it, or
 * when an item or button this user has does; otherwise it gives kNoRightMessage.
 */
#include "shell/window_rights.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/command_run.h"
#include "testing/test_context.h"

namespace zitra::shell {
namespace {

// A menu showing only the named items, each with the groups above it.
MenuVisibility showing(std::initializer_list<const char*> names) {
    // Visibility is indexed like menuCommands(). The groups have to be marked too, because
    // openRefusal counts an item only when it is shown together with the groups above it. The
    // climb ends at a negative parent.
    MenuVisibility visible(menuCommands().size(), false);
    for (const char* name : names)
        for (int item = commandIndex(QString::fromLatin1(name)); item >= 0;
             item = menuCommands()[size_t(item)].parent)
            visible[size_t(item)] = true;
    return visible;
}

// The clerk of role "N" given the account cards and the sales invoice, with the flags of a new user but the
// purchase invoice's and the collection slips'.
session::TSirketBilgileri clerk() {
    session::TSirketBilgileri login;
    login.YETKI = QStringLiteral("N");
    for (QString* flag :
         {&login.cari, &login.stok, &login.satis, &login.ekstre, &login.borcalacak, &login.kasa})
        *flag = QStringLiteral("EVET");
    // The flags left at HAYIR are the ones the table below turns on one at a time.
    for (QString* flag : {&login.alis, &login.fis, &login.tahsilatgirisi}) *flag = QStringLiteral("HAYIR");
    return login;
}

TEST(WindowRights, aWindowOpensFromAnyWindowOnlyWhereTheMainWindowWouldOpenItForTheUser) {
    zitra::testing::TestContext run;
    session::FormRegistry& forms = run.context.forms();
    // openRefusal reads this pairing through listsOf(), so the slip TTahsilatGirisi is also judged
    // by the items and buttons that open its list. That is how the menu item Tahsilatlarnlenmesi1
    // gives the right to the slip.
    forms.declareListEditor(QStringLiteral("Ttahsilatmakbuzlistesi"), QStringLiteral("TTahsilatGirisi"));
    const MenuVisibility given = showing({"CariHesapKartlar1", "SatFaturas1"});
    using Change = std::function<void(MenuVisibility&, session::TSirketBilgileri&)>;
    const Change none = [](MenuVisibility&, session::TSirketBilgileri&) {};
    const auto flag = [](QString session::TSirketBilgileri::*field) {
        return Change([field](MenuVisibility&, session::TSirketBilgileri& login) {
            login.*field = QStringLiteral("EVET");
        });
    };
    const auto item = [](const char* name) {
        return Change([name](MenuVisibility& visible, session::TSirketBilgileri&) {
            for (int i = commandIndex(QString::fromLatin1(name)); i >= 0;
                 i = menuCommands()[size_t(i)].parent)
                visible[size_t(i)] = true;
        });
    };
    const auto role = [](const char* letter) {
        return Change([letter](MenuVisibility&, session::TSirketBilgileri& login) {
            login.YETKI = QString::fromLatin1(letter);
        });
    };
    const struct {
        const char* what;
        Change change;
        const char* className;
        bool refused;
    } cases[] = {
        {"its menu item given", none, "Tcarihesaplar", false},
        {"the sales invoice's item given", none, "Tsatisfaturasi", false},
        {"its header button shown by the flag", none, "TCarihesapesktresi", false},
        {"the purchase invoice: no item, no flag", none, "TALISFATURASI", true},
        {"the purchase invoice with its flag", flag(&session::TSirketBilgileri::alis), "TALISFATURASI",
         false},
        {"the purchase invoice with its item", item("AlmFaturas1"), "TALISFATURASI", false},
        {"the collection slip: neither its list nor a button", none, "TTahsilatGirisi", true},
        {"the collection list: neither", none, "Ttahsilatmakbuzlistesi", true},
        {"the collection slip through the fis button's list", flag(&session::TSirketBilgileri::fis),
         "TTahsilatGirisi", false},
        {"the collection slip through the side bar's list", flag(&session::TSirketBilgileri::tahsilatgirisi),
         "TTahsilatGirisi", false},
        {"the collection slip through the menu's list", item("Tahsilatlarnlenmesi1"), "TTahsilatGirisi",
         false},
        {"the payment report, its item of role A shown to role N", item("demeRaporu1"), "Tcekvesenet", true},
        {"the payment report to role A",
         [&](MenuVisibility& v, session::TSirketBilgileri& l) {
             // Both changes are needed: with the item shown, role N is still refused in the case
             // before.
             item("demeRaporu1")(v, l);
             role("A")(v, l);
         },
         "Tcekvesenet", false},
        {"the payment report to role S through the tree's node",
         [&](MenuVisibility& v, session::TSirketBilgileri& l) {
             // An item's menu action and its tree action are checked separately, each against its
             // own role. Role S gets in by the tree action, while N passes neither.
             item("demeRaporu1")(v, l);
             role("S")(v, l);
         },
         "Tcekvesenet", false},
        {"a window no command of the main window opens", none, "Tstok_hareket", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh copies keep one case's flag, item or role from opening a window in the next.
        MenuVisibility visible = given;
        session::TSirketBilgileri login = clerk();
        c.change(visible, login);
        const std::optional<QString> refusal =
            openRefusal(forms, visible, login, QString::fromLatin1(c.className));
        EXPECT_EQ(refusal, c.refused ? std::optional<QString>(kNoRightMessage) : std::nullopt);
    }
}

// Installed for the logged-in user, the gate refuses in the registry itself: a window of another window
// refused tells "Yetkiniz Yok" and is not made, one given opens.
TEST(WindowRights, theInstalledGateHoldsForEveryOpening) {
    zitra::testing::TestContext run;
    int made = 0;
    for (const char* name : {"TALISFATURASI", "Tcarihesaplar"})
        run.context.forms().registerForm(QString::fromLatin1(name),
                                         [&made](session::FormContext&) -> QWidget* {
                                             ++made;
                                             return new QWidget;
                                         });
    run.context.sirketBilgileri() = clerk();
    // The gate keeps its own copy of this menu but reads the login from the context at each
    // opening, so a changed login counts at once while a changed menu needs a new install. It also
    // holds a reference to the context, which must outlive it.
    installWindowRights(run.context, showing({"CariHesapKartlar1", "SatFaturas1"}));
    EXPECT_EQ(run.context.forms().open(QStringLiteral("TALISFATURASI")), nullptr);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{kNoRightMessage});
    std::unique_ptr<QWidget> cards(run.context.forms().open(QStringLiteral("Tcarihesaplar")));
    EXPECT_NE(cards, nullptr);
    // Only the card window's factory ran: the refusal came before the invoice window was built.
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace zitra::shell
