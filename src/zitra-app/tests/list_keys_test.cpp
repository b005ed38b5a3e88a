// The keys of every receipt list of the main program, each list's own, pressed as a user presses them with a
// row of the list selected: each key opens the window it names with what the list hands it, a key the list
// does not give opens nothing, and the pop-up entries stay whatever the keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <optional>

#include "session/open_requests.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

using testing::MainProgramRun;

const QDate kToday(2026, 12, 29);

// What a key of a list does: nothing, a new slip, or the selected row's slip for change or for viewing;
// `Submenu` pops up "Ekle"'s entries of the new slips of each kind.
enum class Opens { Nothing, New, Change, View, Submenu };

struct ListKeys {
    const char* list;
    const char* lineTable;
    double type;  // the type of the row put in the list
    const char* editor;
    Opens insert;
    Opens ctrlD;
    Opens ctrlI;
};

constexpr Opens N = Opens::Nothing;
constexpr Opens A = Opens::New;
constexpr Opens C = Opens::Change;
constexpr Opens V = Opens::View;

const ListKeys kLists[] = {
    {"Tvirmandekontlistesi", "carivirmandetay", 30, "Tcarivirmangirisi", N, N, N},
    {"Tborcdekontlistesi", "borcdekontdetay", 25, "Tborcdekont", A, C, V},
    {"Talacakdekontlistesi", "alacakdekontdetay", 24, "Talacakdekont", A, C, V},
    {"Tcaridevir", "cariacilisdetay", 30, "Tcaridevirgirisi", N, N, N},
    {"Ttahsilatmakbuzlistesi", "tahsilatdetay", 22, "TTahsilatGirisi", A, C, V},
    {"Todememakbuzlistesi", "odemedetay", 23, "TodemeGirisi", A, C, V},
    {"Tgonderilenhavaleler", "bankaodemedetay", 53, "Tgonderilenhavale", A, C, V},
    {"Tgelenhavaleler", "bankatahsilatdetay", 52, "Tgelenhavele", A, C, V},
    {"Tkredikartiodemelistesi", "krediodemedetay", 51, "Tkredikartiodeme", A, C, V},
    {"Tkredikartlitahsilatliste", "kreditahsilatdetay", 50, "Tkredikartitahsilat", A, C, V},
    {"Tbankaacilisfislistesi", "bankaacilisdetay", 30, "Tbankadevirfisi", A, N, N},
    {"Tbankavirmanfislistesi", "bankavirmandetay", 30, "Tbankavirmanfisi", N, N, N},
    {"Tbankaislemfisleri", "bankaislemdetay", 30, "Tbankaislemfisi", N, N, N},
    {"Tbankayayatanliste", "bankayatandetay", 23, "Tbankayayatirilan", A, C, V},
    {"Tbankadancekilenler", "bankacekilendetay", 22, "Tbankacekilen", A, C, V},
    {"Ttaksitlikredigirisi", "bankacekilenkredidetay", 24, "Tbankacekilenkredi", A, C, V},
    {"Tcekler", "cekdetay", 27, "Tcekdetay", N, C, V},
    {"Tsenetler", "senetdetay", 29, "Tsenetdetay", Opens::Submenu, C, V},
};

const char* keyName(int index) {
    static const char* const kNames[] = {"Insert", "Ctrl+D", "Ctrl+I"};
    return kNames[index];
}

class ListKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run.clock().setNow(QDateTime(kToday, QTime(10, 0)));
        for (const ListKeys& list : kLists) {
            testing::testDatabase().exec(
                QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ?").arg(QString::fromLatin1(list.lineTable)),
                {company()});
            testing::testDatabase().exec(
                QStringLiteral(
                    "INSERT INTO %1 (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, FISTAR, FIRKOD, FIRADI) "
                    "VALUES (?, ?, 7, 70, 1, ?, 120, 'CARI')")
                    .arg(QString::fromLatin1(list.lineTable)),
                {company(), list.type, kToday});
            // The editor's place is taken by a window that keeps what it was asked to open.
            zitra::testing::registerFormTakingAnyRequest(
                run.context().forms(), QString::fromLatin1(list.editor),
                [this](session::FormContext&, const std::any& request) {
                    opened = std::any_cast<session::DocumentOpenRequest>(request);
                    return new QWidget;
                });
        }
    }
    void TearDown() override { run.closeShown(); }

    static QString company() { return QString::fromUtf8(testing::kCompany); }

    MainProgramRun run;
    std::optional<session::DocumentOpenRequest> opened;
};

TEST_F(ListKeysTest, eachKeyOfAListOpensWhatItsOwnTableGivesWithARowSelected) {
    const QKeyCombination keys[] = {QKeyCombination(Qt::Key_Insert), Qt::CTRL | Qt::Key_D,
                                    Qt::CTRL | Qt::Key_I};
    for (const ListKeys& list : kLists) {
        const Opens expected[] = {list.insert, list.ctrlD, list.ctrlI};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::string(list.list) + " " + keyName(k));
            run.show(QString::fromLatin1(list.list));
            QWidget* window = run.context().forms().latest(QString::fromLatin1(list.list));
            ASSERT_TRUE(window);
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
            auto* grid = testing::widget<QTableView>(window, QStringLiteral("cxGrid1"));
            ASSERT_EQ(grid->model()->rowCount(), 1);
            // The row is chosen with the mouse, which puts the focus into the grid.
            const QRect cell = grid->visualRect(grid->model()->index(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            ASSERT_EQ(grid->currentIndex().row(), 0);
            opened.reset();
            QTest::keyClick(grid, keys[k].key(), keys[k].keyboardModifiers());
            QApplication::processEvents();

            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_EQ(popup != nullptr, expected[k] == Opens::Submenu);
            if (popup) {
                EXPECT_EQ(popup->objectName(), QStringLiteral("Ekle"));
                EXPECT_EQ(popup->actions().size(), 5);
                popup->close();
            }
            ASSERT_EQ(opened.has_value(), expected[k] == A || expected[k] == C || expected[k] == V);
            if (opened) {
                EXPECT_EQ(opened->OpenExisting, expected[k] != A);
                EXPECT_EQ(opened->FISTUR, list.type);
                EXPECT_EQ(opened->FISNO, expected[k] == A ? 0 : 7);
                EXPECT_EQ(opened->ViewOnly, expected[k] == V);
            }
            run.closeShown();
        }
    }
    EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(u'|').toStdString();
}

// The search text has the focus when a list opens: the keys work from there too, and its own keys still type.
TEST_F(ListKeysTest, theKeysWorkFromTheSearchTextWhichTheListFocusesFirst) {
    run.show(QStringLiteral("Tborcdekontlistesi"));
    QWidget* window = run.context().forms().latest(QStringLiteral("Tborcdekontlistesi"));
    ASSERT_TRUE(window);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    auto* search = testing::widget<QLineEdit>(window, QStringLiteral("Edit2"));
    ASSERT_TRUE(search->hasFocus());
    QTest::keyClick(search, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(opened->OpenExisting);
    EXPECT_FALSE(opened->ViewOnly);
    EXPECT_EQ(opened->FISNO, 7);
    opened.reset();
    QTest::keyClick(search, Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(opened->ViewOnly);
}

// A list without keys keeps its pop-up entries: "Ekle", "Değiştir", "İncele" still open the slip.
TEST_F(ListKeysTest, aListWithoutKeysKeepsItsPopUpEntries) {
    run.show(QStringLiteral("Tbankavirmanfislistesi"));
    QWidget* window = run.context().forms().latest(QStringLiteral("Tbankavirmanfislistesi"));
    ASSERT_TRUE(window);
    auto* grid = testing::widget<QTableView>(window, QStringLiteral("cxGrid1"));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QStringList captions;
    for (const testing::MenuEntry& entry : testing::popUpEntries(grid)) captions << entry.caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Ekle"), QString::fromUtf8("Değiştir"),
                                     QString::fromUtf8("İncele"), QStringLiteral("Excele Aktar")}));
    window->findChild<QAction*>(QStringLiteral("Incele"))->trigger();
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(opened->ViewOnly);
}

}  // namespace
}  // namespace zitra::app::test
