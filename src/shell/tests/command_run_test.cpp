/*
 * Runs menu, tree and quick-button commands against a test context and checks what reaches the
 * window they open. registerWindow puts a fake under a class name, and when runCommand or
 * runQuickButton has it built, the fake records its request in opened. The prompter records the
 * messages, so a refused or failed command shows as no new entry plus a text. The role and the
 * label and scale flags live in the context's login, which commands both read and change, so the
 * order of runs within a test matters. menuOpens and commandAvailable are checked as well: they
 * tell what could be opened without opening it.
 */
#include <gtest/gtest.h>

#include <QPointer>

#include "session/open_requests.h"
#include "shell/command_requests.h"
#include "shell/command_run.h"
#include "testing/test_context.h"

namespace zitra::shell {
namespace {

// Windows of later subsystems stand in as plain widgets that keep the request they were opened with.
struct Opened {
    QString className;
    std::any request;
    // The flag as it stood while the window was being built, not after the command returned. The
    // -1 can't be confused with a recorded 0 or 1.
    double scaleItemCardSeen = -1;
};

// gtest builds a new fixture for each test, so the login, the registered forms and opened start
// afresh. Loops inside one test share them and have to reset what they compare.
class CommandRunTest : public ::testing::Test {
  protected:
    // A class that isn't registered can't be opened, and some tests leave this out for that
    // reason. The entry is added when the window is built, so showing an existing window again
    // doesn't lengthen opened.
    void registerWindow(const char* name) {
        const QString className = QString::fromLatin1(name);
        zitra::testing::registerFormTakingAnyRequest(
            run.context.forms(), className,
            [this, className](session::FormContext& ctx, const std::any& request) {
                opened.push_back({className, request, ctx.sirketBilgileri().ScaleItemCard});
                return new QWidget;
            });
    }
    const CommandAction& menuAction(const char* name) {
        return menuCommands().at(commandIndex(QString::fromLatin1(name))).action;
    }
    const CommandAction& treeAction(const char* name) {
        return menuCommands().at(commandIndex(QString::fromLatin1(name))).treeAction;
    }
    // A reference to the context's own login, so a change made through it is seen by the next
    // command.
    session::TSirketBilgileri& login() { return run.context.sirketBilgileri(); }

    zitra::testing::TestContext run;
    std::vector<Opened> opened;
};

TEST(MenuOpens, aWindowIsOpenToTheUserWhenAnItemOpeningItShowsWithItsGroupsAndAllowsTheRole) {
    // Starts from the designed visibility and switches off single items, leaving the flags of
    // their children alone. Each name must exist in the menu, because commandIndex gives -1 for an
    // unknown one and the result is used as an index.
    auto hiding = [](std::initializer_list<const char*> names) {
        MenuVisibility visible = designVisibility();
        for (const char* name : names) visible[commandIndex(QString::fromLatin1(name))] = false;
        return visible;
    };
    const QString report = QStringLiteral("Tcekvesenet");  // "Ödeme Raporu", role A, under "Raporlar"
    const QString balances = QStringLiteral("Tcarihesapbakiyelistesi");  // three items open it
    // An item counts only if it and its group show: hiding Rapor1 closes the report although
    // demeRaporu1 itself is still marked visible. One open way is enough, so the balance list
    // stays available with one of its three items hidden and goes only with the last. An empty
    // MenuVisibility counts as nothing shown.
    const struct {
        const char* what;
        MenuVisibility visible;
        const char* role;
        QString className;
        bool opens;
    } cases[] = {
        {"shown, role A", designVisibility(), "A", report, true},
        {"shown, role S", designVisibility(), "S", report, false},
        {"shown, no role", designVisibility(), "", report, false},
        {"item hidden", hiding({"demeRaporu1"}), "A", report, false},
        {"its group hidden", hiding({"Rapor1"}), "A", report, false},
        {"nothing shown", MenuVisibility{}, "A", report, false},
        {"one of three items hidden", hiding({"rap1"}), "N", balances, true},
        {"all three hidden", hiding({"rap1", "BorluHesaplar1", "AlacaklHesaplar1"}), "N", balances, false},
        {"a class no item opens", designVisibility(), "A", QStringLiteral("Tyok"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(menuOpens(c.visible, QString::fromLatin1(c.role), c.className), c.opens);
    }
}

TEST_F(CommandRunTest, newDocumentsGetAFreshRequestOfTheirType) {
    registerWindow("Tsatisfaturasi");
    registerWindow("TSTOKHAREKETFORMU");
    // The conversion runs first on purpose: its source 222 would show up in the plain invoice
    // after it if the request were reused.
    runCommand(run.context, menuAction("SatrsaliyesiFaturalatr1"));
    runCommand(run.context, menuAction("SatFaturas1"));
    runCommand(run.context, menuAction("applicationCreateFormTstokeksistokeksi1"));
    ASSERT_EQ(opened.size(), 3u);
    // any_cast throws when the request holds another type, so this also checks which structure was
    // sent.
    const auto converted = std::any_cast<session::UGFatura_>(opened[0].request);
    EXPECT_EQ(converted.FISTUR, 20);
    EXPECT_EQ(converted.SourceFISTUR, 222);
    const auto plain = std::any_cast<session::UGFatura_>(opened[1].request);
    EXPECT_EQ(plain.FISTUR, 20);
    EXPECT_EQ(plain.SourceFISTUR, 0) << "a plain invoice never inherits an earlier conversion's source";
    EXPECT_FALSE(plain.OpenExisting);
    const auto stockExit = std::any_cast<session::UGFatura_>(opened[2].request);
    EXPECT_EQ(stockExit.FISTUR, 225);
    EXPECT_EQ(stockExit.FISNO, 0);
}

TEST_F(CommandRunTest, newSlipsCarryTheirTypeInTheSlipTypeField) {
    registerWindow("Tcekdetay");
    // The button is found by walking the list, so the count of 1 below also proves that the name
    // exists and occurs once.
    for (const QuickButton& button : quickButtons()) {
        if (button.name == QLatin1String("firmacekcikisi"))
            runQuickButton(run.context, button);
    }
    ASSERT_EQ(opened.size(), 1u);
    // Slips travel in UGTahsilat_ and carry their type, 26 here, in SourceFISTUR, whereas the
    // documents above carry theirs in FISTUR.
    EXPECT_EQ(std::any_cast<session::UGTahsilat_>(opened[0].request).SourceFISTUR, 26);
}

TEST_F(CommandRunTest, roleGatesRefuseWithYetkinizYok) {
    registerWindow("Tcekvesenet");
    struct Case {
        const char* role;
        bool fromTree;
        bool opens;
    };
    // The menu gate is "A" and the tree gate "AS". The match is by one exact letter: "a" fails on
    // case, the empty role fails although an empty text is contained in any string, and a login
    // role of "AS" is refused even where the gate reads "AS".
    const Case cases[] = {
        {"A", false, true}, {"S", false, false}, {"N", false, false}, {"a", false, false}, {"", false, false},
        {"A", true, true},  {"S", true, true},   {"N", true, false},  {"AS", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + (c.fromTree ? " tree" : " menu"));
        // Both records are shared by all the passes, so they are emptied before each run.
        opened.clear();
        run.prompter.clearRecorded();
        login().YETKI = QString::fromLatin1(c.role);
        runCommand(run.context, c.fromTree ? treeAction("demeRaporu1") : menuAction("demeRaporu1"));
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        // Checked along with the count: a refusal must give its message, and a permitted command
        // must stay silent.
        EXPECT_EQ(run.prompter.messageTexts(), c.opens ? QStringList() : QStringList{kNoRightMessage});
    }
}

// Unlike the payment report above, the tree is no more generous than the menu here, so S is
// refused on both ways.
TEST_F(CommandRunTest, theRecipeUpdateOpensForRoleAOnlyFromMenuAndTree) {
    registerWindow("Treceteguncel");
    for (const bool fromTree : {false, true})
        for (const char* role : {"A", "S", "N"}) {
            SCOPED_TRACE(std::string(role) + (fromTree ? " tree" : " menu"));
            opened.clear();
            run.prompter.clearRecorded();
            login().YETKI = QString::fromLatin1(role);
            runCommand(run.context,
                       fromTree ? treeAction("ReeteGncelletir1") : menuAction("ReeteGncelletir1"));
            // Made a std::string so that the text is compared; two char pointers would compare
            // addresses.
            const bool opens = role == std::string("A");
            EXPECT_EQ(opened.size(), opens ? 1u : 0u);
            EXPECT_EQ(run.prompter.messageTexts(), opens ? QStringList() : QStringList{kNoRightMessage});
        }
}

TEST_F(CommandRunTest, theStockCardSeesTheScaleFlagClearedFromMenuAndTree) {
    registerWindow("Tstokf");
    for (const CommandAction* action : {&menuAction("StokTanm1"), &treeAction("StokTanm1")}) {
        // Set again before each run, so the second pass can't succeed on a 0 left by the first.
        login().ScaleItemCard = 1;
        runCommand(run.context, *action);
    }
    ASSERT_EQ(opened.size(), 2u);
    // The fake read the flag during construction, so it must have been cleared before the window
    // was built; clearing it afterwards would be too late.
    EXPECT_EQ(opened[0].scaleItemCardSeen, 0);
    EXPECT_EQ(opened[1].scaleItemCardSeen, 0);
}

TEST_F(CommandRunTest, theLabelScreenOpensOnceUntilItIsClosed) {
    registerWindow("Tbarkod");
    runCommand(run.context, menuAction("BarkodYazdr1"));
    EXPECT_EQ(login().LabelScreenOpen, 1);
    EXPECT_EQ(login().LabelKindBarcode, 1);
    runCommand(run.context, menuAction("RafEtiketiYazdr1"));
    // A refused choice must not touch the kind flags, or the screen already open for barcodes
    // would find the shelf kind switched on as well.
    EXPECT_EQ(login().LabelKindShelf, 0);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{kLabelScreenOpenMessage});
    EXPECT_EQ(opened.size(), 1u);

    login().LabelScreenOpen = 0;  // the label screen clears it when it closes
    runCommand(run.context, menuAction("RafEtiketiYazdr1"));
    EXPECT_EQ(login().LabelKindShelf, 1);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(CommandRunTest, aLabelScreenThatCannotOpenLeavesTheFlagsAsTheyWere) {
    // Tbarkod is deliberately not registered. If LabelScreenOpen stayed at 1 after the failed
    // opening, every later choice would be refused, with no screen there to close and clear it.
    runCommand(run.context, menuAction("BarkodYazdr1"));
    EXPECT_EQ(login().LabelScreenOpen, 0);
    EXPECT_EQ(login().LabelKindBarcode, 0);
}

TEST_F(CommandRunTest, theTransportEntryComesBackAsTheSameWindow) {
    registerWindow("Tnakliyegirisi");
    // QPointer turns null when its widget is destroyed, which lets the test tell a hidden window
    // from a deleted one.
    QPointer<QWidget> first = runCommand(run.context, menuAction("NakliyeGirii1"));
    QWidget* second = runCommand(run.context, menuAction("NakliyeGirii1"));
    EXPECT_EQ(first, second);
    // Closed, it only hides: the next choice shows it again.
    first->close();
    // Carries out pending deleteLater calls at once. Without it, a window due for deletion on
    // close would still look alive in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first.isNull());
    // Asked for through the tree this time: both ways must lead to the same window.
    EXPECT_EQ(runCommand(run.context, treeAction("NakliyeGirii1")), first.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(opened.size(), 1u);
    // Closing doesn't destroy this window, so the test frees it itself.
    delete first;
}

TEST_F(CommandRunTest, balanceListsAreOpenedWithTheirFixedFilter) {
    registerWindow("Tcarihesapbakiyelistesi");
    QWidget* debtors = runCommand(run.context, menuAction("BorluHesaplar1"));
    runCommand(run.context, menuAction("AlacaklHesaplar1"));
    runCommand(run.context, menuAction("rap1"));
    ASSERT_EQ(opened.size(), 3u);
    // The fake is a bare QWidget without a title, so this text was set by the command.
    EXPECT_EQ(debtors->windowTitle(), QStringLiteral("BORÇLU CARİ HESAPLAR"));
    EXPECT_EQ(std::any_cast<BalanceListRequest>(opened[0].request).filter, QStringLiteral("Borc"));
    EXPECT_EQ(std::any_cast<BalanceListRequest>(opened[1].request).caption,
              QStringLiteral("ALACAKLI CARİ HESAPLAR"));
    EXPECT_FALSE(opened[2].request.has_value()) << "the plain list keeps its filter as designed";
}

TEST_F(CommandRunTest, theTreeOpensTheSalesListLimitedToSalesTypes) {
    registerWindow("Tsatisfaturalari");
    runCommand(run.context, treeAction("SatFaturlar1"));
    runCommand(run.context, menuAction("SatFaturlar1"));
    ASSERT_EQ(opened.size(), 2u);
    const auto filter = std::any_cast<SalesDocumentListRequest>(opened[0].request);
    // Type 20 of Tsatisfaturasi lies between these bounds, and type 10 of TALISFATURASI lies
    // outside them.
    EXPECT_EQ(filter.aboveFISTUR, 11);
    EXPECT_EQ(filter.belowFISTUR, 80);
    // The menu item opens the same class without a request, so the limits come from the tree
    // alone.
    EXPECT_FALSE(opened[1].request.has_value());
}

TEST_F(CommandRunTest, aWindowThatFailsReportsItsOwnText) {
    // The factory throws in place of returning a widget. runCommand has to catch this, show the
    // exception's text unchanged and return null, so that a failing window doesn't take the shell
    // down.
    run.context.forms().registerForm(QStringLiteral("Tkasaislem"), [](session::FormContext&) -> QWidget* {
        throw db::DbError(QStringLiteral("Table 'kasa' doesn't exist"));
    });
    EXPECT_EQ(runCommand(run.context, menuAction("KasalemFii1")), nullptr);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Table 'kasa' doesn't exist")});
}

TEST_F(CommandRunTest, onlyCommandsWhoseWindowIsRegisteredAreAvailable) {
    registerWindow("Tkasaislem");
    EXPECT_TRUE(commandAvailable(run.context, menuAction("KasalemFii1")));
    // Another command whose window class isn't registered, which shows that availability is judged
    // per class.
    EXPECT_FALSE(commandAvailable(run.context, menuAction("KasaAl1")));
    // Its action is ActionKind::None and names no class, so there is no registration to look for.
    EXPECT_TRUE(commandAvailable(run.context, menuAction("EFaturaGnderme1")))
        << "it can be chosen and does nothing";
}

}  // namespace
}  // namespace zitra::shell
