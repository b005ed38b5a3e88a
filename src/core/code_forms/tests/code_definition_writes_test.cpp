// The definition windows of the code-and-name tables write a row back only while it is as they loaded it:
// two windows on one definition, the second to save or delete is told and writes nothing; a save whose
// commit is cut and then saved again stores the row once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>

#include "code_forms/code_definition_form.h"
#include "db/change_counter.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::code_forms {
namespace {

using session::Answer;
using testing::pressKey;
using testing::replaceText;
using testing::widget;

const QString kCompanyCode = QString::fromUtf8(testing::kCompany);

// A name-first window numbering its rows (a row is taken by a click in the grid) and a code-first one whose
// code is typed (a row is found by its code and Enter).
CodeDefinition groups() {
    CodeDefinition d;
    d.className = QStringLiteral("Tgruptanimi");
    d.table = QStringLiteral("grup");
    d.nameLabel = QStringLiteral("Grup");
    d.gridColumns = {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                     {QStringLiteral("ADI"), QStringLiteral("Adı")}};
    d.openOrder = QStringLiteral("KODU");
    d.messages.emptyName = QStringLiteral("Açıklama Alanı Boş");
    return d;
}

CodeDefinition units() {
    CodeDefinition d = groups();
    d.className = QStringLiteral("TBIRIM");
    d.table = QStringLiteral("birim");
    d.entry = EntryStyle::CodeFirst;
    d.codeRule = CodeRule::Typed;
    d.messages.emptyCode = QStringLiteral("Kodu Alanı Boş");
    return d;
}

// A name-first window whose new rows the database numbers, with an amount below the name.
CodeDefinition regions() {
    CodeDefinition d = groups();
    d.className = QStringLiteral("Tbolgetanimi");
    d.table = QStringLiteral("bolgetanimi");
    d.codeColumn = QStringLiteral("IDNO");
    d.nameColumn = QStringLiteral("BOLGEADI");
    d.userColumn = QStringLiteral("KULLANICI");
    d.userStamp = UserStamp::Name;
    d.amounts = {{QStringLiteral("NAKLIYE"), QStringLiteral("Nakliye Fiyatı")}};
    d.gridColumns = {{QStringLiteral("IDNO"), QStringLiteral("Kodu")},
                     {QStringLiteral("BOLGEADI"), QStringLiteral("Adı")}};
    d.openOrder = QStringLiteral("IDNO");
    d.codeRule = CodeRule::ByDatabase;
    return d;
}

struct Definition {
    const char* name;
    CodeDefinition definition;
    bool codeFirst;
    // The save whose commit is cut stores a new row (its code typed, or given by the database) rather than
    // change a row taken from the grid.
    bool savesNew;
};

void PrintTo(const Definition& definition, std::ostream* out) {
    *out << definition.name;
}

const std::vector<Definition>& definitions() {
    static const std::vector<Definition> all{{"groups", groups(), false, false},
                                             {"newGroup", groups(), false, true},
                                             {"units", units(), true, true},
                                             {"regions", regions(), false, true}};
    return all;
}

class CodeDefinitionWrites : public ::testing::TestWithParam<Definition> {
  protected:
    void SetUp() override {
        run.context.setDatabase(&db);
        auto& login = run.context.sirketBilgileri();
        login.SIRKOD = kCompanyCode;
        login.UserCode = QStringLiteral("1");
        login.YETKI = QStringLiteral("A");
        testing::clearTables({"grup", "birim", "bolgetanimi", "stok", "altgrup"});
    }

    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    QString table() const { return GetParam().definition.table; }
    QString code() const { return GetParam().definition.codeColumn; }
    QString name() const { return GetParam().definition.nameColumn; }

    // A stored row of the window's table; unit names are short.
    void addRow(double number, const char* text) {
        db.exec(
            QStringLiteral("INSERT INTO %1 (SIRKOD, %2, %3) VALUES (?, ?, ?)").arg(table(), code(), name()),
            {kCompanyCode, number, QString::fromUtf8(text)});
    }

    QWidget* open() {
        auto* window = new CodeDefinitionForm(run.context, GetParam().definition);
        windows.emplace_back(window);
        window->show();
        activate(window);
        return window;
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }

    static QLineEdit* field(QWidget* window, const char* name) {
        return widget<QLineEdit>(window, QString::fromLatin1(name));
    }

    // Brings row `code` into the entry as the user does: a click on its line, or its code and Enter.
    void take(QWidget* window, double code) {
        if (GetParam().codeFirst) {
            replaceText(field(window, "kodu"), QString::number(code));
            pressKey(field(window, "kodu"), Qt::Key_Return);
        } else {
            auto* grid = widget<QTableView>(window, QStringLiteral("grid"));
            int line = -1;
            for (int i = 0; i < grid->model()->rowCount(); ++i)
                if (grid->model()->index(i, 0).data().toString() == QString::number(code))
                    line = i;
            ASSERT_GE(line, 0);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(line, 0)).center());
        }
        ASSERT_FALSE(field(window, "adi")->text().isEmpty());
    }

    void press(QWidget* window, Qt::Key key) {
        activate(window);
        pressKey(field(window, "adi"), key);
        QApplication::processEvents();
    }

    // The company's rows, code and name, in code order.
    QString stored() {
        QStringList rows;
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT %2 AS c, %3 AS n FROM %1 WHERE SIRKOD = ? ORDER BY %2")
                         .arg(table(), code(), name()),
                     {kCompanyCode}))
            rows << row.value(QStringLiteral("c")).toString() + u':' +
                        row.value(QStringLiteral("n")).toString();
        return rows.join(u',');
    }
    // Their names alone, for rows whose codes the database gave.
    QString names() {
        QStringList rows;
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT %2 AS n FROM %1 WHERE SIRKOD = ? ORDER BY %3")
                         .arg(table(), name(), code()),
                     {kCompanyCode}))
            rows << row.value(QStringLiteral("n")).toString();
        return rows.join(u',');
    }

    bool toldStale() const {
        for (const auto& message : run.prompter.messages())
            if (message.text == db::staleWindowMessage())
                return true;
        return false;
    }

    db::Database& db = testing::testDatabase();
    testing::TestContext run;
    std::vector<QPointer<QWidget>> windows;
};

// Both windows take row 3; A renames it and saves, then B renames it and saves: B is told another window
// changed it, nothing of B is written, and B keeps what was typed.
TEST_P(CodeDefinitionWrites, theSecondOfTwoWindowsOnOneRowIsRefusedAndTheFirstOnesNameStands) {
    addRow(3, "ELMA");
    QWidget* a = open();
    QWidget* b = open();
    take(a, 3);
    take(b, 3);
    replaceText(field(a, "adi"), QStringLiteral("ARMUT"));
    press(a, Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << run.prompter.messageTexts().join(u'|').toStdString();
    replaceText(field(b, "adi"), QStringLiteral("AYVA"));
    press(b, Qt::Key_F2);
    EXPECT_TRUE(toldStale()) << run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("3:ARMUT"));
    EXPECT_EQ(field(b, "adi")->text(), QStringLiteral("AYVA"));

    // Taken again, the row is B's to change.
    run.prompter.clearRecorded();
    QWidget* c = open();
    take(c, 3);
    replaceText(field(c, "adi"), QStringLiteral("AYVA"));
    press(c, Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("3:AYVA"));
}

// A deletes the row B shows: B's save does not store it again. A row A changed is not deleted by B.
TEST_P(CodeDefinitionWrites, aRowAnotherWindowDeletedOrChangedIsNeitherStoredAgainNorDeleted) {
    addRow(3, "ELMA");
    addRow(4, "ERIK");
    QWidget* a = open();
    QWidget* b = open();
    take(a, 3);
    take(b, 3);
    run.prompter.expectQuestion(QStringLiteral("Silmek"), Answer::Yes);
    press(a, Qt::Key_F3);
    EXPECT_EQ(stored(), QStringLiteral("4:ERIK"));
    replaceText(field(b, "adi"), QStringLiteral("AYVA"));
    press(b, Qt::Key_F2);
    EXPECT_TRUE(toldStale()) << run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("4:ERIK"));

    run.prompter.clearRecorded();
    QWidget* c = open();
    QWidget* d = open();
    take(c, 4);
    take(d, 4);
    replaceText(field(c, "adi"), QStringLiteral("ERIKK"));
    press(c, Qt::Key_F2);
    run.prompter.expectQuestion(QStringLiteral("Silmek"), Answer::Yes);
    press(d, Qt::Key_F3);
    EXPECT_TRUE(toldStale()) << run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("4:ERIKK"));
}

// A row saved with its commit cut, then saved again (changed or not) or the window closed: stored once, with
// what the window shows, and the user is told "Kayıt yapılmış." exactly when the first commit landed. A
// code-first window saves a new code, a window whose codes the database gives a new row; the other a row
// taken from its grid.
TEST_P(CodeDefinitionWrites, aSaveWhoseCommitWasCutIsStoredOnceWhenSavedAgainOrClosed) {
    testing::DroppingRelay relay{testing::privateServer().port};
    const std::unique_ptr<db::Database> relayed = testing::connectThrough(relay);
    run.context.setDatabase(relayed.get());
    const Definition& w = GetParam();
    for (const testing::CutCommit& c : testing::cutCommitsWithChanges()) {
        // The frame asks nothing on close: a change made after the cut save and then closed is not saved.
        if (c.thenClose && c.changed)
            continue;
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM %1").arg(table()));
        if (!w.savesNew)
            addRow(3, "ELMA");
        QPointer<QWidget> window = open();
        if (w.codeFirst) {
            replaceText(field(window, "kodu"), QStringLiteral("7"));
            pressKey(field(window, "kodu"), Qt::Key_Return);
        } else if (!w.savesNew) {
            take(window, 3);
        }
        replaceText(field(window, "adi"), QStringLiteral("KG"));
        ASSERT_TRUE(testing::saveInDoubt(
            relay, run.prompter, window, [&] { press(window, Qt::Key_F2); }, c));
        const QString before = w.savesNew ? QString() : QStringLiteral("ELMA");
        EXPECT_EQ(names(), c.landed() ? QStringLiteral("KG") : before);
        run.prompter.clearRecorded();
        if (c.changed)
            replaceText(field(window, "adi"), QStringLiteral("LT"));
        activate(window);
        testing::saveAgain(run.prompter, window, field(window, "adi"), c,
                           {.closeQuestions = 0, .goesOn = true});
        const QString last = c.changed ? QStringLiteral("LT") : QStringLiteral("KG");
        EXPECT_EQ(names(), c.thenClose ? (c.landed() ? QStringLiteral("KG") : before) : last);
        // A row taken for change keeps its code, a typed one the code typed.
        if (!c.thenClose && !(w.savesNew && !w.codeFirst)) {
            EXPECT_EQ(stored().section(u':', 0, 0), w.codeFirst ? QStringLiteral("7") : QStringLiteral("3"));
        }
        for (const QPointer<QWidget>& open : windows) delete open.data();
        windows.clear();
        run.prompter.clearRecorded();
    }
}

INSTANTIATE_TEST_SUITE_P(Definitions, CodeDefinitionWrites, ::testing::ValuesIn(definitions()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zitra::code_forms
