// The document list's commands on its current row, driven through its menu as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "browse/browse_list_form.h"
#include "session/form_registry.h"
#include "session/open_requests.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::browse {
namespace {

// One way of opening the row: the list's setting, the user's role and the menu action go in;
// whether a document opens, whether it is for viewing and which messages appear come out. Where
// opens is false, viewOnly is not looked at.
struct OpenCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold no spaces or
    // punctuation.
    const char* name;
    bool everyoneChanges;
    const char* role;
    const char* action;
    bool opens;
    bool viewOnly;
    QStringList messages;
};

// Stands a recorder in place of the entry form: what the list asks the form registry to open lands
// in `opened`, in the order asked, and a test reads the requests from there.
class BrowseListOpening : public ::testing::TestWithParam<OpenCase> {
  protected:
    void SetUp() override {
        run.logInAdministrator();
        zitra::testing::registerFormTakingAnyRequest(
            run.context.forms(), QStringLiteral("TOrnekGiris"),
            [this](session::FormContext&, const std::any& request) {
                // any_cast throws if the list sends a request of another type, so a wrong type
                // cannot pass unseen.
                opened.push_back(std::any_cast<session::UGFatura_>(request));
                return new QWidget;
            });
    }
    void TearDown() override {
        // The QPointer turns null when a test has deleted the list itself, and deleting null does
        // nothing, so the form is not deleted twice.
        delete list.data();
        zitra::testing::deleteOwnerlessWindows();
    }

    // One document of type 7, number 5, read without a table of its own for any company.
    BrowseListForm* openList(bool everyoneChanges, bool userHidesColumns = false, bool withHiddenKind = false,
                             int newDocuments = 0) {
        BrowseListDeclaration declaration;
        declaration.className = QStringLiteral("TOrnekListe");
        declaration.caption = QStringLiteral("Örnek Liste");
        // The condition uses up the statement's one parameter, and with a value that is not null
        // exactly one row comes back.
        declaration.rowsStatement = QStringLiteral(
            "SELECT 7 AS FISTUR, 5 AS FISNO, 6 AS FATNO, DATE '2026-03-02' AS FISTAR FROM DUAL WHERE ? IS "
            "NOT NULL");
        declaration.dateRange = false;
        declaration.columns = {{QStringLiteral("FISNO"), QStringLiteral("Fiş No"), {}},
                               {QStringLiteral("FATNO"), QStringLiteral("Belge No"), {}}};
        // Appended last, FISTUR is column 2 of the grid; the fourth value, true, declares it
        // hidden.
        if (withHiddenKind)
            declaration.columns.append({QStringLiteral("FISTUR"), {}, {}, true});
        // The 7 matches the FISTUR of the row read above, which is how the row finds TOrnekGiris
        // as its editor.
        declaration.editors = {{7, QStringLiteral("TOrnekGiris"), nullptr, {}}};
        // The captions run "Yeni 1", "Yeni 2" and the document types 7, 8; with the default of 0
        // the list makes no new documents.
        for (int i = 0; i < newDocuments; ++i)
            declaration.newDocuments.push_back(
                {QStringLiteral("Yeni %1").arg(i + 1), QStringLiteral("TOrnekGiris"), 7.0 + i});
        declaration.everyoneChanges = everyoneChanges;
        declaration.userHidesColumns = userHidesColumns;
        // `list` holds one form at a time, so a test that opens another deletes the former first.
        list = new BrowseListForm(run.context, declaration);
        list->show();
        return list;
    }

    zitra::testing::TestContext run;
    QPointer<BrowseListForm> list;
    std::vector<session::UGFatura_> opened;
};

TEST_P(BrowseListOpening, opensTheCurrentRowAsTheListAndTheRoleAllow) {
    const OpenCase& c = GetParam();
    // The role is in place before the form is built, so it counts whether the form reads it when
    // built or when the action runs.
    run.context.sirketBilgileri().YETKI = QString::fromLatin1(c.role);
    BrowseListForm* form = openList(c.everyoneChanges);
    ASSERT_EQ(zitra::testing::shownRowCount(form->grid()), 1);
    zitra::testing::widget<QAction>(form, QString::fromLatin1(c.action))->trigger();
    EXPECT_EQ(run.prompter.messageTexts(), c.messages);
    // An ASSERT, since the lines below read opened[0] and would run past an empty vector.
    ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
    if (!c.opens)
        return;
    // The values are those of the one row in the list's statement, so each field of the request is
    // shown to come from its own column.
    EXPECT_TRUE(opened[0].OpenExisting);
    EXPECT_EQ(opened[0].ViewOnly, c.viewOnly);
    EXPECT_DOUBLE_EQ(opened[0].FISTUR, 7);
    EXPECT_DOUBLE_EQ(opened[0].FISNO, 5);
    EXPECT_DOUBLE_EQ(opened[0].FATNO, 6);
    EXPECT_EQ(opened[0].FISTAR, QDate(2026, 3, 2));
}

// The menu's keys work from the grid, where the user stands on the row.
TEST_F(BrowseListOpening, theMenusKeysOpenTheRowFromTheGrid) {
    // Under a role refused the change, as "K" is in the cases below, Ctrl+D would open nothing and
    // the count of two would fail.
    run.context.sirketBilgileri().YETKI = QStringLiteral("A");
    BrowseListForm* form = openList(false);
    form->grid()->setFocus(Qt::OtherFocusReason);
    zitra::testing::pressKey(form->grid(), Qt::Key_D, Qt::ControlModifier);
    zitra::testing::pressKey(form->grid(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(opened[0].ViewOnly);
    EXPECT_TRUE(opened[1].ViewOnly);
}

// The user hides a column from the header's menu and finds it hidden when the list opens again; the last
// column shown cannot go.
TEST_F(BrowseListOpening, theUserHidesColumnsFromTheHeadersMenu) {
    QTemporaryDir home;
    // The layout is stored under a directory of this test's own, so neither the user's layout nor
    // another test's decides what is hidden. The home must be put back at the end, as the
    // environment outlives the test.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    BrowseListForm* form = openList(false, true);
    auto* menu = form->grid()->findChild<QMenu*>(QStringLiteral("kolonlar"));
    ASSERT_NE(menu, nullptr);
    const auto entry = [&](const char* caption) {
        return zitra::testing::widget<QAction>(menu, QString::fromUtf8(caption));
    };
    entry("Fiş No")->trigger();
    EXPECT_TRUE(form->grid()->isColumnHidden(0));
    // With column 0 hidden this is the last one shown. Triggering a checkable entry flips its
    // mark, so the check mark is tested along with the column: both must still say shown.
    entry("Belge No")->trigger();
    EXPECT_FALSE(form->grid()->isColumnHidden(1)) << "the last column shown stays";
    EXPECT_TRUE(entry("Belge No")->isChecked());
    form->close();
    delete list.data();
    // This is a new form, so its hidden column has to come from what was kept after the first one
    // was deleted.
    form = openList(false, true);
    EXPECT_TRUE(form->grid()->isColumnHidden(0));
    EXPECT_FALSE(form->grid()->isColumnHidden(1));
    // A list without the option offers no menu.
    delete list.data();
    form = openList(false, false);
    EXPECT_EQ(form->grid()->findChild<QMenu*>(QStringLiteral("kolonlar")), nullptr);
    zitra::testing::restoreProgramHome();
}

// The pop-up holds the list's commands, each once with its caption; Insert and Escape are keys of the window,
// no entries of their own, and still do their work.
TEST_F(BrowseListOpening, thePopUpShowsEachCommandOnceWithItsCaptionAndTheKeysStillWork) {
    BrowseListForm* form = openList(false);
    QStringList captions;
    // The entries are gathered from the grid's viewport, where a right click lands. A missing or
    // repeated caption is reported by itself before the whole list is compared, order included.
    for (const zitra::testing::MenuEntry& entry : zitra::testing::popUpEntries(form->grid()->viewport())) {
        EXPECT_FALSE(entry.caption.isEmpty()) << "an entry showing only its key: " << entry.key.toStdString();
        EXPECT_FALSE(captions.contains(entry.caption)) << entry.caption.toStdString();
        captions << entry.caption;
    }
    EXPECT_EQ(captions, (QStringList{"Ekle", "Değiştir", "İncele", "Excele Dosya Aktar", "Txt Dosya Aktar",
                                     "HTML Dosya Aktar", "Yenile/Güncelle", "Çıkış"}));

    QMenu* addMenu = zitra::testing::widget<QAction>(form, QStringLiteral("Ekle"))->menu();
    ASSERT_NE(addMenu, nullptr);
    form->activateWindow();
    // Shortcuts of a window work while it is active, so the keys are sent after the window system
    // has made it so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->grid()->setFocus(Qt::OtherFocusReason);
    zitra::testing::pressKey(form->grid(), Qt::Key_Insert);
    EXPECT_TRUE(addMenu->isVisible()) << "Insert opens the menu of new documents";
    // Closed before Escape is pressed, since that key is meant for the list and not for an open
    // menu.
    addMenu->close();
    zitra::testing::pressKey(form->grid(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible()) << "Escape closes the list";
}

// Insert is the new document's own key where the list makes one kind; with several it offers them.
TEST_F(BrowseListOpening, insertOpensTheOnlyNewDocumentAtOnceAndOffersSeveral) {
    for (const int kinds : {1, 2}) {
        // Both rounds share the fixture, so the first round's request must go before the second
        // expects none.
        opened.clear();
        BrowseListForm* form = openList(false, false, false, kinds);
        QMenu* addMenu = zitra::testing::widget<QAction>(form, QStringLiteral("Ekle"))->menu();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->grid()->setFocus(Qt::OtherFocusReason);
        zitra::testing::pressKey(form->grid(), Qt::Key_Insert);
        if (kinds == 1) {
            EXPECT_FALSE(addMenu->isVisible());
            ASSERT_EQ(opened.size(), 1u);
            // A new document carries no stored one to open: OpenExisting is false and the type is
            // the first kind's, 7 + 0.
            EXPECT_FALSE(opened[0].OpenExisting);
            EXPECT_DOUBLE_EQ(opened[0].FISTUR, 7);
        } else {
            EXPECT_TRUE(addMenu->isVisible());
            // Showing the menu opens nothing yet; a request would come after the user picks a
            // kind.
            EXPECT_TRUE(opened.empty());
            addMenu->close();
        }
        // Deleted within the round so that the next one has a single list with its own Ekle
        // action.
        delete list.data();
    }
}

// A column the list declares hidden stays hidden, also when a stored layout from a grid that showed it
// comes back.
TEST_F(BrowseListOpening, aColumnDeclaredHiddenStaysHiddenUnderAStoredLayout) {
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    BrowseListForm* form = openList(false, false, true);
    // The row also holds the FISTUR value 7, which is missing from the texts shown because column
    // 2 is hidden.
    EXPECT_EQ(zitra::testing::shownRows(form->grid()).value(0), (QStringList{"5", "6"}));
    form->grid()->setColumnHidden(2, false);  // a layout stored before the column was hidden
    // Closed with column 2 showing, so that the layout left behind disagrees with the declaration;
    // the form opened next must follow the declaration.
    form->close();
    delete list.data();
    form = openList(false, false, true);
    EXPECT_TRUE(form->grid()->isColumnHidden(2));
    EXPECT_EQ(zitra::testing::shownRows(form->grid()).value(0), (QStringList{"5", "6"}));
    // Nor does the header's menu of a list whose user hides columns offer it.
    delete list.data();
    form = openList(false, true, true);
    auto* menu = form->grid()->findChild<QMenu*>(QStringLiteral("kolonlar"));
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* entry : menu->actions()) entries << entry->text();
    EXPECT_EQ(entries, (QStringList{"Fiş No", "Belge No"}));
    zitra::testing::restoreProgramHome();
}

// Where not everyone may change, role "K" is refused the change and views read-only, while "A" may
// change. Where everyone may, even Incele opens the document for changing, for the clerk and the
// administrator alike, so viewOnly is false in all three of those cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowseListOpening,
    ::testing::Values(
        OpenCase{"changeRefusedToAClerk", false, "K", "Degistir", false, false, {"Değiştirme Yetkiniz Yok"}},
        OpenCase{"viewForAClerk", false, "K", "Incele", true, true, {}},
        OpenCase{"changeForAnAdministrator", false, "A", "Degistir", true, false, {}},
        OpenCase{"viewForAnAdministrator", false, "S", "Incele", true, true, {}},
        OpenCase{"everyoneChangesClerkChange", true, "K", "Degistir", true, false, {}},
        OpenCase{"everyoneChangesClerkView", true, "K", "Incele", true, false, {}},
        OpenCase{"everyoneChangesAdministratorView", true, "A", "Incele", true, false, {}}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zitra::browse
