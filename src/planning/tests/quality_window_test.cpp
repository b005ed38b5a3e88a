// The quality lists and test windows driven as a user would.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "planning/quality_forms.h"
#include "planning/quality_test_member.h"
#include "planning/quality_tests.h"
#include "planning/tests/planning_test_support.h"
#include "planning/tests/quality_definition_fixture.h"
#include "report/preview_window.h"
#include "session/open_requests.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::planning::test {
namespace {

using zitra::testing::replaceText;
using zitra::testing::shownRows;
using zitra::testing::typeIntoCell;
using zitra::testing::widget;

// Every test starts from the same small stock: card M01, PORTAKAL, and one stored definition with
// two questions, so the numbers, limits and row counts expected further down all follow from
// SetUp. Windows are opened through the form registry in run, driven by keys and clicks, and then
// checked twice, on screen and in the tables. Questions, picks and dialogs are scripted on run
// before the step that raises them, because the window asks for its answer while that step is
// still running.
class QualityWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The expected numbers depend on these tables being empty. With definition 1 as the only
        // one stored, a new definition opens as 2, and with no tests stored, a new test opens as
        // 1. The table deprtman is not cleared here, so a department inserted by one test can
        // still be there in the next.
        zitra::testing::clearTables({"malzemekaliteana", "malzemekalitedetay", "kalitekontroltestana",
                                     "kalitekontroltestdetay", "stok"});
        insertStockCard("M01", "PORTAKAL");
        logInForWindows(run);
        registerQualityForms(run.context.forms());
        // Definition 1 of M01: two questions.
        storeDefinition({{"ŞEKER", 100, 110, 5, 2}, {"ASİT", 10, 20, 5, 2}});
    }
    // Windows a test leaves open, such as the last one of the printing test, go here, so that none
    // reaches the next test.
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }

    // Goes the user's way, through the list and its "Yeni" command, so the list window exists as
    // well and can be fetched from the registry afterwards. Callers keep the result in a QPointer,
    // which turns null if the window is deleted, where a plain pointer would dangle.
    QWidget* openNew(const char* listClass, const char* editorClass) {
        return openNewFromList(run, listClass, "Yeni", editorClass);
    }
    static QLineEdit* field(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }

    zitra::testing::TestContext run;
};

// The workplace and section are found by their names typed in small letters, as capitals (i as İ, ı as I),
// in the definition and in the production test; Enter then goes on without a refusal.
TEST_F(QualityWindow, theWorkplaceAndSectionAreFoundByTheirNamesTypedInCapitals) {
    zitra::testing::clearTables({"isyeritanimi", "bolumtanimi"});
    // The names are picked to tell the Turkish letters apart. Plain capitals would turn "iş" into
    // "IŞ", which begins none of the three names, while the Turkish ones give "İŞ" and find
    // İŞLETME. Likewise "ır" must give "IR" for IRMAK.
    for (const auto& [code, name] :
         {std::pair{1, "MERKEZ"}, std::pair{2, "İŞLETME"}, std::pair{3, "IRMAK"}}) {
        exec(QStringLiteral("INSERT INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
             {kCompany, code, QString::fromUtf8(name)});
        exec(QStringLiteral("INSERT INTO bolumtanimi (SIRKOD, KODU, ADI, DONEM) VALUES (?, ?, ?, 1)"),
             {kCompany, code, QString::fromUtf8(name)});
    }
    // The typed texts change places between the two cases, so both the dotted and the dotless
    // letter are tried in the workplace and in the section.
    struct Case {
        const char* list;
        const char* editor;
        const char* workplaceTyped;
        const char* sectionTyped;
        const char* workplace;
        const char* section;
        double workplaceCode;
        double sectionCode;
        bool asksOnClose;  // the changed window asks whether to keep its changes
    };
    const Case cases[] = {
        {kDefinitionListClass, kDefinitionEditorClass, "iş", "ır", "İŞLETME", "IRMAK", 2, 3, true},
        {kProductionListClass, kProductionEditorClass, "ır", "işl", "IRMAK", "İŞLETME", 3, 2, true},
    };
    for (const Case& c : cases) {
        QPointer<QWidget> editor = openNew(c.list, c.editor);
        auto* workplace = widget<QComboBox>(editor, "ISYERI");
        auto* section = widget<QComboBox>(editor, "BOLUM");
        // Counted after the window has opened, so only messages raised by the typing and the two
        // Enter keys can make a difference at the end.
        const int messages = int(run.prompter.messages().size());
        workplace->setFocus();
        zitra::testing::typeText(workplace, QString::fromUtf8(c.workplaceTyped));
        EXPECT_EQ(workplace->currentText(), QString::fromUtf8(c.workplace)) << c.editor;
        // The code is compared as well as the text, because a box can show the right name without
        // having the matching entry selected.
        EXPECT_EQ(workplace->currentData().toDouble(), c.workplaceCode) << c.editor;
        QTest::keyClick(workplace, Qt::Key_Return);
        EXPECT_TRUE(section->hasFocus()) << c.editor;
        zitra::testing::typeText(section, QString::fromUtf8(c.sectionTyped));
        EXPECT_EQ(section->currentText(), QString::fromUtf8(c.section)) << c.editor;
        EXPECT_EQ(section->currentData().toDouble(), c.sectionCode) << c.editor;
        QTest::keyClick(section, Qt::Key_Return);
        // The test does not say where the focus goes from the section, only that Enter is allowed
        // to leave it.
        EXPECT_FALSE(section->hasFocus()) << c.editor;
        EXPECT_EQ(int(run.prompter.messages().size()), messages) << c.editor;
        if (c.asksOnClose)
            run.prompter.expectQuestion(QStringLiteral("KAYDETMEK"), zitra::session::Answer::No);
        editor->close();
    }
}

// Follows one production test from opening to saving. The limits come from SetUp: ŞEKER on row 0
// passes from 100 to 110, ASİT on row 1 from 10 to 20. The acid reading passes and the sugar
// reading fails, and one failed question is enough to fail the whole test.
TEST_F(QualityWindow, aProductionTestWithAReadingTypedWithoutEnterIsSavedFailedAndScoresTheCard) {
    QPointer<QWidget> editor = openNew(kProductionListClass, kProductionEditorClass);
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Üretim Kalite Kontrol Testi"));
    // The window opens on the next free number of production tests, held by this window.
    QLineEdit* number = field(editor, "Edit1");
    EXPECT_EQ(number->text(), "1");
    EXPECT_TRUE(number->isReadOnly());
    // The row is in the table before anything has been typed or saved, which is how the number is
    // held.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestana WHERE TURU = '1'"), 1);
    replaceText(field(editor, "PARTINO"), "77");
    // The pick has to be scripted before F11 is pressed. Its FISNO 1 points at the definition
    // stored in SetUp, whose questions the grid shows after Enter.
    run.pickers.expectPick(
        "Ttestlistesi",
        QVariantMap{{"MALZEMEKODU", "M01"}, {"MALZEMEADI", "PORTAKAL"}, {"FISNO", 1}, {"TESTADI", "BRIX"}});
    field(editor, "MALZEMEKODU")->setFocus();
    QTest::keyClick(field(editor, "MALZEMEKODU"), Qt::Key_F11);
    EXPECT_EQ(field(editor, "TESTADI")->text(), "BRIX");
    QTest::keyClick(field(editor, "MALZEMEKODU"), Qt::Key_Return);
    auto* grid = widget<QTableView>(editor, "cxGrid1");
    ASSERT_EQ(shownRows(grid).size(), 2);
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Açıklama (Sorular)")], QString::fromUtf8("ŞEKER"));
    replaceText(field(editor, "NUMUNEMIKTARI"), "3");
    replaceText(field(editor, "KALITEPUANI"), "85");
    // The second reading is judged by Enter in its cell; the first is left without Enter, as a cell the user
    // clicks away from hands its text over.
    typeIntoCell(grid, 1, columnOf(grid, "Nominal Değer"), "15");
    EXPECT_EQ(shownRows(grid)[1][columnOf(grid, "Sonuç")], QString::fromUtf8("Geçti"));
    // Text in a reading is refused, the reading kept as it was.
    typeIntoCell(grid, 1, columnOf(grid, "Nominal Değer"), "on");
    EXPECT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(shownRows(grid)[1][columnOf(grid, "Nominal Değer")], "15");
    // The refusal just provoked is cleared away, so that the check for no messages after the save
    // sees only what the save itself says.
    run.prompter.clearRecorded();
    // A question of the definition is not the test's to change.
    typeIntoCell(grid, 1, columnOf(grid, "Max.Değer"), "99");
    EXPECT_EQ(shownRows(grid)[1][columnOf(grid, "Max.Değer")], "20");
    // Written to the model directly, so no cell editor and no Enter key take part. 95 is below the
    // minimum of 100, so this row fails.
    grid->model()->setData(grid->model()->index(0, columnOf(grid, "Nominal Değer")), "95", Qt::EditRole);
    // The cell judges the reading as it takes it; the save judges every reading again.
    EXPECT_EQ(shownRows(grid)[0][columnOf(grid, "Sonuç")], QString::fromUtf8("Geçemedi"));
    zitra::testing::click(editor, "dxButton1");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(" / ").toStdString();
    // The heading holds the result of the whole test: ASİT passed with 15, but ŞEKER failed with
    // 95.
    EXPECT_EQ(db().scalar("SELECT SONUC FROM kalitekontroltestana WHERE FISNO = 1 AND TURU = '1'").toString(),
              QString::fromUtf8("GEÇEMEDİ"));
    // Saving the test also writes its score of 85 to the stock card of the tested material.
    EXPECT_EQ(scalar("SELECT KALITEPUANI FROM stok WHERE KODU = 'M01'"), 85);
    EXPECT_EQ(scalar("SELECT PARTINO FROM kalitekontroltestdetay WHERE FISNO = 1 AND SIRA = 2"), 77);
    // The window starts the next test.
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(shownRows(grid).size(), 0);
    editor->close();
    // After the save the window held number 2 for the next test. Nothing was entered under it, so
    // closing asks no question and removes that row, and only the saved test 1 is left.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestana WHERE TURU = '1'"), 1);
}

// The production and the purchase test lists open maximised, and so does the test editor each opens: the
// screen's whole area, framed, its size too (a window manager maximises it, none leaves it at its size).
TEST_F(QualityWindow, bothTestListsAndTheirEditorsOpenMaximised) {
    for (const auto& [listClass, editorClass] : {std::pair{kProductionListClass, kProductionEditorClass},
                                                 std::pair{kPurchaseListClass, kPurchaseEditorClass}}) {
        SCOPED_TRACE(listClass);
        QPointer<QWidget> editor = openNew(listClass, editorClass);
        ASSERT_NE(editor, nullptr);
        QWidget* list = run.context.forms().latest(QString::fromLatin1(listClass));
        ASSERT_NE(list, nullptr);
        // Both elements must have the same type for the braced list to compile, hence the plain
        // pointer taken out of the QPointer.
        for (QWidget* window : {list, editor.data()}) {
            SCOPED_TRACE(window->objectName().toStdString());
            EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
            EXPECT_EQ(window->frameGeometry().size(), window->screen()->availableGeometry().size());
        }
        // No question is scripted in this test, so the prompter is told to answer by default
        // before the two windows close.
        run.prompter.answerUnscriptedByDefault();
        editor->close();
        list->close();
        QApplication::processEvents();
    }
}

// Production and purchase tests share one table and are told apart by TURU, '1' for production and
// '2' for purchase, and each kind is numbered on its own. The purchase test therefore opens as
// number 1 although a production test 1 is already stored, and dropping it must not touch that
// other row.
TEST_F(QualityWindow, theGridIsClosedToAPurchaseTestWithoutItsDocumentNumbersAndClosingDropsItsNumber) {
    // A production test stored as number 1 takes no number of the purchase tests.
    exec(QStringLiteral(
             "INSERT INTO kalitekontroltestana (SIRKOD, FISNO, TURU, DONEM, DONEMKODU) VALUES (?, 1, "
             "'1', 1, 1)"),
         {kCompany});
    QPointer<QWidget> editor = openNew(kPurchaseListClass, kPurchaseEditorClass);
    QLineEdit* number = field(editor, "Edit1");
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestana WHERE TURU = '2'"), 1);
    run.pickers.expectPick(
        "Ttestlistesi",
        QVariantMap{{"MALZEMEKODU", "M01"}, {"MALZEMEADI", "PORTAKAL"}, {"FISNO", 1}, {"TESTADI", "BRIX"}});
    QTest::keyClick(field(editor, "TESTKODU"), Qt::Key_F11);
    EXPECT_EQ(field(editor, "MALZEMEKODU")->text(), "M01");
    // Moving the focus to the grid is what sets off the check. None of the three document numbers
    // has been filled in, so the window answers with its message.
    widget<QTableView>(editor, "cxGrid1")->setFocus();
    EXPECT_EQ(run.prompter.messageTexts().last(),
              QString::fromUtf8("Sipariş No,İrsaliye No,Fatura No alanlarında en az biri dolu olmalıdır"));
    // Closing the changed test asks whether to keep it; without, its never-saved number goes and the
    // production test stays.
    run.prompter.expectQuestion(QStringLiteral("KAYDETMEK"), zitra::session::Answer::No);
    editor->close();
    // Lets events still pending from the close run before the rows are counted.
    QApplication::processEvents();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestana WHERE TURU = '2'"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestana WHERE TURU = '1'"), 1);
}

// Fills a new definition step by step, first running into the refusal for a missing department,
// then saving and reading the rows back. The grid is focused twice: the first attempt is refused,
// the second, with department and material filled in, finds one empty question line ready for
// typing.
TEST_F(QualityWindow, aDefinitionIsNumberedFilledWithQuestionsAndSavedWithItsMaterialOnEveryLine) {
    exec(QStringLiteral("INSERT INTO deprtman (SIRKOD, KODU, ADI) VALUES (?, 1, 'KALİTE')"), {kCompany});
    QPointer<QWidget> editor = openNew(kDefinitionListClass, kDefinitionEditorClass);
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Kalite Kontrol Test Tanımı"));
    // The window opens on the next free number, definition 1 being stored already.
    QLineEdit* number = field(editor, "Edit1");
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM malzemekaliteana WHERE FISNO = 2"), 1);
    auto* grid = widget<QTableView>(editor, "cxGrid1");
    replaceText(field(editor, "TESTADI"), "RENK");
    grid->setFocus();
    EXPECT_EQ(run.prompter.messageTexts().last(), QString::fromUtf8("Depatman Adı Girmelisiniz"));
    auto* department = widget<QComboBox>(editor, "DEPARTMANADI");
    department->setCurrentIndex(department->findText(QString::fromUtf8("KALİTE")));
    replaceText(field(editor, "MALZEMEKODU"), "M01");
    // Enter in the material code looks up the stock card and brings its name.
    QTest::keyClick(field(editor, "MALZEMEKODU"), Qt::Key_Return);
    EXPECT_EQ(field(editor, "MALZEMEADI")->text(), "PORTAKAL");
    grid->setFocus();
    ASSERT_EQ(shownRows(grid).size(), 1);
    typeIntoCell(grid, 0, columnOf(grid, "Test Soruları"), "PARLAKLIK");
    // Typed with a decimal comma, as is usual in Turkish, and expected in the table as the number
    // 7.5.
    typeIntoCell(grid, 0, columnOf(grid, "Max.Değer"), "7,5");
    // The department message from earlier is still on record, so the save is checked by an
    // unchanged count and not by an empty list.
    const qsizetype messages = run.prompter.messages().size();
    zitra::testing::click(editor, "dxButton1");
    EXPECT_EQ(run.prompter.messages().size(), messages) << "the save says nothing";
    EXPECT_EQ(db().scalar("SELECT SORU FROM malzemekalitedetay WHERE FISNO = 2").toString(), "PARLAKLIK");
    EXPECT_EQ(scalar("SELECT MAXDEGER FROM malzemekalitedetay WHERE FISNO = 2"), 7.5);
    EXPECT_EQ(db().scalar("SELECT MALZEMEKODU FROM malzemekalitedetay WHERE FISNO = 2").toString(), "M01");
    EXPECT_EQ(db().scalar("SELECT DEPARTMANADI FROM malzemekaliteana WHERE FISNO = 2").toString(),
              QString::fromUtf8("KALİTE"));
    // The window goes on with the next definition; closed untouched, its number goes.
    EXPECT_EQ(number->text(), "3");
    EXPECT_EQ(shownRows(grid).size(), 0);
    editor->close();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM malzemekaliteana WHERE FISNO = 3"), 0);
    // What stays is definition 1 from SetUp and definition 2 saved here.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM malzemekaliteana"), 2);
}

// A definition's questions are keyed with Enter and Down alone: Enter goes along a question's values and
// from its last one to a new question, Down from a question adds the next.
TEST_F(QualityWindow, aDefinitionOfThreeQuestionsIsKeyedWithEnterAndDownAlone) {
    // IGNORE lets the insert pass when an earlier test has already left this department in the
    // table.
    exec(QStringLiteral("INSERT IGNORE INTO deprtman (SIRKOD, KODU, ADI) VALUES (?, 1, 'KALİTE')"),
         {kCompany});
    QPointer<QWidget> editor = openNew(kDefinitionListClass, kDefinitionEditorClass);
    replaceText(field(editor, "TESTADI"), "RENK");
    auto* department = widget<QComboBox>(editor, "DEPARTMANADI");
    department->setFocus(Qt::OtherFocusReason);
    department->setCurrentIndex(department->findText(QString::fromUtf8("KALİTE")));
    QTest::keyClick(department, Qt::Key_Return);
    replaceText(field(editor, "MALZEMEKODU"), "M01");
    QTest::keyClick(field(editor, "MALZEMEKODU"), Qt::Key_Return);
    auto* grid = widget<QTableView>(editor, "cxGrid1");
    grid->setFocus();
    ASSERT_EQ(shownRows(grid).size(), 1) << run.prompter.messageTexts().join(" / ").toStdString();
    // Gives the current cell as its row and column heading, so the expectations read like the
    // screen and do not depend on the order of the columns.
    const auto at = [grid] {
        return std::make_pair(
            grid->currentIndex().row(),
            grid->model()->headerData(grid->currentIndex().column(), Qt::Horizontal).toString());
    };
    using At = std::pair<int, QString>;
    grid->setCurrentIndex(grid->model()->index(0, columnOf(grid, "Test Soruları")));
    // Names no cell on purpose: each text goes to wherever the previous key left the grid, so a
    // wrong step of the focus shows up as a wrong position or a wrong stored value.
    const auto key = [grid](const char* text) {
        zitra::testing::typeIntoOpenEditor(grid, QString::fromUtf8(text));
    };
    key("ŞEKER");
    EXPECT_EQ(at(), At(0, "Min.Değer"));
    key("100");
    EXPECT_EQ(at(), At(0, "Max.Değer"));
    // Three values follow the minimum: 110, 5 and 2. The last one ends the question, so the cursor
    // must then stand on the question text of a new row 1.
    key("110");
    key("5");
    key("2");
    EXPECT_EQ(at(), At(1, "Test Soruları"));
    key("ASİT");
    key("10");
    EXPECT_EQ(at(), At(1, "Max.Değer"));
    // Goes back to the start of row 1, whose maximum is still empty. Down from this last row must
    // add row 2 even though row 1 was not keyed to its end.
    grid->setCurrentIndex(grid->model()->index(1, columnOf(grid, "Test Soruları")));
    zitra::testing::pressKey(grid, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(at(), At(2, "Test Soruları"));
    key("PARLAKLIK");
    EXPECT_EQ(shownRows(grid).size(), 3);
    zitra::testing::click(editor, "dxButton1");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(" / ").toStdString();
    // Read in the order of SIRA, so the check covers the sequence of the questions as well as
    // their values. The number is 2 because definition 1 was stored in SetUp.
    const auto questions = db().rows(
        QStringLiteral("SELECT SORU, MINDEGER FROM malzemekalitedetay WHERE FISNO = 2 ORDER BY SIRA"));
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0].value("SORU").toString(), QString::fromUtf8("ŞEKER"));
    EXPECT_EQ(questions[0].value("MINDEGER").toDouble(), 100);
    EXPECT_EQ(questions[1].value("SORU").toString(), QString::fromUtf8("ASİT"));
    EXPECT_EQ(questions[1].value("MINDEGER").toDouble(), 10);
    EXPECT_EQ(questions[2].value("SORU").toString(), "PARLAKLIK");
    editor->close();
}

// The definition list's pop-up holds its own three commands, each working from its key where it has one:
// Insert a new definition, Ctrl+D the current one (an empty list says so), "Güncelle" the rows read again.
TEST_F(QualityWindow, theDefinitionListsPopUpHoldsYeniDuzenleAndGuncelleUnderTheirKeys) {
    // Opened straight from the registry, without the "Yeni" command, since this test presses the
    // list's keys itself.
    QWidget* list = run.context.forms().open(QString::fromLatin1(kDefinitionListClass));
    list->show();
    // Qt lets a window's shortcuts work only while that window is active, so the list is activated
    // here, and again after each editor that took its place.
    QApplication::setActiveWindow(list);
    (void)QTest::qWaitForWindowActive(list);
    QStringList captions;
    for (const QAction* action : list->actions())
        if (!action->isSeparator())
            captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Yeni ", QString::fromUtf8("Düzenle"), QString::fromUtf8("Güncelle")}));
    auto* grid = widget<QTableView>(list, "cxGrid1");
    ASSERT_EQ(shownRows(grid).size(), 1);

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
    QWidget* opened = run.context.forms().latest(QString::fromLatin1(kDefinitionEditorClass));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(field(opened, "Edit1")->text(), "1");
    // The editor is deleted at once, so that the next latest() can only return a newly opened one.
    // The check for null at the end depends on this too.
    delete opened;

    QApplication::setActiveWindow(list);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    opened = run.context.forms().latest(QString::fromLatin1(kDefinitionEditorClass));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(field(opened, "Edit1")->text(), "2");
    opened->close();
    delete opened;

    // The rows are deleted directly in the tables, and the action named Yenile then has the list
    // read them again, which leaves the grid empty for the message that follows.
    exec(QStringLiteral("DELETE FROM malzemekalitedetay"));
    exec(QStringLiteral("DELETE FROM malzemekaliteana"));
    list->findChild<QAction*>("Yenile")->trigger();
    EXPECT_TRUE(shownRows(grid).isEmpty());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(run.prompter.messageTexts().last(), QString::fromUtf8("Ekranda Düzenlenecek Bilgi Yok"));
    EXPECT_EQ(run.context.forms().latest(QString::fromLatin1(kDefinitionEditorClass)), nullptr);
}

// The department is stored in the definition as text, and this text is no longer among those in
// deprtman. Opening and saving the definition must neither blank it nor swap it for a department
// that still exists.
TEST_F(QualityWindow, aDefinitionWhoseDepartmentIsNoLongerOnFileKeepsItWhenSaved) {
    exec(QStringLiteral("INSERT IGNORE INTO deprtman (SIRKOD, KODU, ADI) VALUES (?, 1, 'KALİTE')"),
         {kCompany});
    exec(QStringLiteral("UPDATE malzemekaliteana SET DEPARTMANADI = 'ESKİ BÖLÜM' WHERE FISNO = 1"));
    // With OpenExisting set, the editor loads the definition named by FISNO and does not start a
    // new one.
    session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 1;
    QPointer<QWidget> editor = run.context.forms().open(QString::fromLatin1(kDefinitionEditorClass), request);
    ASSERT_TRUE(editor);
    editor->show();
    QApplication::setActiveWindow(editor);
    (void)QTest::qWaitForWindowActive(editor);
    auto* department = widget<QComboBox>(editor, "DEPARTMANADI");
    EXPECT_EQ(department->currentText(), QString::fromUtf8("ESKİ BÖLÜM"));
    // The old name is shown in addition to the list: the departments on file can still be chosen.
    EXPECT_GE(department->findText(QString::fromUtf8("KALİTE")), 0);
    // Another field is changed so that the save has something to write. The new test name in the
    // table proves that the save took place, and the old department next to it that it was kept.
    replaceText(field(editor, "TESTADI"), "BRIX 2");
    QTest::keyClick(field(editor, "TESTADI"), Qt::Key_Return);
    zitra::testing::click(editor, "dxButton1");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(" / ").toStdString();
    EXPECT_EQ(db().scalar("SELECT TESTADI FROM malzemekaliteana WHERE FISNO = 1").toString(), "BRIX 2");
    EXPECT_EQ(db().scalar("SELECT DEPARTMANADI FROM malzemekaliteana WHERE FISNO = 1").toString(),
              QString::fromUtf8("ESKİ BÖLÜM"));
    editor->close();
}

// Both tests get number 1, each within its own kind, so the number alone cannot show which one was
// opened. The purchase test is therefore left with one line and the production test with two, and
// the two rows in the opened editor identify it.
TEST_F(QualityWindow, aDoubleClickInTheProductionListOpensThatTestAndNotThePurchaseTestOfItsNumber) {
    for (QualityKind kind : {QualityKind::PurchaseTest, QualityKind::ProductionTest}) {
        zitra::testing::ScriptedPrompter prompter;
        QualityTestEditor test(db(), kind, definitionLogin());
        test.slipNew();
        // The definition has to be named before copyDefinition can bring its questions as lines,
        // and the lines must be there before the loop below can enter readings.
        test.takeDefinition(
            {{"MALZEMEKODU", "M01"}, {"MALZEMEADI", "PORTAKAL"}, {"FISNO", 1}, {"TESTADI", "BRIX"}});
        ASSERT_FALSE(test.copyDefinition());
        if (kind == QualityKind::PurchaseTest)
            test.removeLine(1);
        // One reading for all lines: 105 lies within 100 to 110 for ŞEKER but above the 20 allowed
        // for ASİT, so the production test, which keeps both, is stored as failed.
        for (documents::DocRow& line : test.lines()) line.set("NOMINALDEGER", 105);
        // Only the first pair spells out its type. The compiler takes the element type from it,
        // which allows plain braces for the rest. FATURANO supplies one of the document numbers a
        // purchase test is asked for.
        for (const auto& [column, value] : {std::pair<const char*, QVariant>{"NUMUNEMIKTARI", 1},
                                            {"KALITEPUANI", 9},
                                            {"FATURANO", "F1"},
                                            {"FIRKOD", 300}})
            test.header().set(QString::fromLatin1(column), value);
        ASSERT_TRUE(documents::slipSave(test, definitionServices(prompter)).done());
        test.close();
    }
    QWidget* list = run.context.forms().open(QString::fromLatin1(kProductionListClass));
    list->show();
    auto* rows = widget<QTableView>(list, "cxGrid1");
    // Two tests are stored, yet one row is shown: the production list leaves out the purchase
    // test.
    ASSERT_EQ(shownRows(rows).size(), 1);
    zitra::testing::doubleClickCell(rows, 0);
    QWidget* editor = run.context.forms().latest(QString::fromLatin1(kProductionEditorClass));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(field(editor, "Edit1")->text(), "1");
    EXPECT_EQ(shownRows(widget<QTableView>(editor, "cxGrid1")).size(), 2);
    EXPECT_EQ(field(editor, "SONUC")->text(), QString::fromUtf8("GEÇEMEDİ"));  // 105 fails the acid question
}

// "Yazdır" shows the entry on screen, saved or not, on its own template beside the program: the definition
// its questions and test name, a new test the questions its definition brought; a new definition without
// questions prints nothing and says so.
TEST_F(QualityWindow, yazdirShowsTheEntryOnScreenOnItsTemplateAndNothingWithoutQuestions) {
    // The print templates are looked up under the program's home, so it is pointed at the share
    // folder of the source tree. The variable holds for the whole process, which is why it is
    // restored at the end of the test.
    qputenv("ZITRA_HOME", QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share").toUtf8());
    // Presses the print button and returns all texts of the preview. The handler is registered
    // before the click and runs while the preview is up. It collects the texts page by page and
    // then rejects the dialog. The cast to a reference throws if some other kind of dialog
    // appears.
    const auto printed = [this](QWidget* editor) {
        QStringList texts;
        run.dialogs.expect(QStringLiteral("ReportPreview"), [&texts](QDialog& shown) {
            const auto& preview = dynamic_cast<zitra::report::ReportPreview&>(shown);
            for (int page = 0; page < preview.pageCount(); ++page) texts << preview.prepared().texts(page);
            return int(QDialog::Rejected);
        });
        zitra::testing::click(editor, "dxButton5");
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(" / ").toStdString();
        // Joined into one string, so a single search covers every page, with a bar between the
        // texts to keep neighbours from running together.
        return texts.join(QLatin1Char('|'));
    };

    zitra::session::UGFatura_ stored;
    stored.OpenExisting = true;
    stored.FISNO = 1;
    QPointer<QWidget> definition =
        run.context.forms().open(QString::fromLatin1(kDefinitionEditorClass), stored);
    definition->show();
    ASSERT_EQ(shownRows(widget<QTableView>(definition, "cxGrid1")).size(), 2);
    const QString definitionPage = printed(definition);
    for (const char* text : {"BRIX", "PORTAKAL", "ŞEKER", "ASİT"})
        EXPECT_TRUE(definitionPage.contains(QString::fromUtf8(text)))
            << text << " in " << definitionPage.toStdString();
    definition->close();

    QPointer<QWidget> test = openNew(kProductionListClass, kProductionEditorClass);
    run.pickers.expectPick(
        "Ttestlistesi",
        QVariantMap{{"MALZEMEKODU", "M01"}, {"MALZEMEADI", "PORTAKAL"}, {"FISNO", 1}, {"TESTADI", "BRIX"}});
    field(test, "MALZEMEKODU")->setFocus();
    QTest::keyClick(field(test, "MALZEMEKODU"), Qt::Key_F11);
    QTest::keyClick(field(test, "MALZEMEKODU"), Qt::Key_Return);
    // This test has not been saved, so the questions found on the page can only come from the
    // entry on screen.
    const QString testPage = printed(test);
    for (const char* text : {"BRIX", "ŞEKER", "ASİT"})
        EXPECT_TRUE(testPage.contains(QString::fromUtf8(text))) << text << " in " << testPage.toStdString();
    // Taking over a definition already counts as a change, so closing asks whether to keep it.
    run.prompter.expectQuestion(QStringLiteral("KAYDETMEK"), zitra::session::Answer::No);
    test->close();

    QPointer<QWidget> empty = openNew(kDefinitionListClass, kDefinitionEditorClass);
    // Two previews have been shown by now. An unchanged count after the click proves that no third
    // one was opened.
    const std::size_t previews = run.dialogs.shown().size();
    run.prompter.clearRecorded();
    zitra::testing::click(empty, "dxButton5");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8("Ekranda Yazdırılacak  Bilgi yok")});
    EXPECT_EQ(run.dialogs.shown().size(), previews);
    zitra::testing::restoreProgramHome();
}

}  // namespace
}  // namespace zitra::planning::test
