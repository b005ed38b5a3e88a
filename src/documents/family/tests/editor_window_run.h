#pragma once

// A document editor window as the window tests drive it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <initializer_list>

#include "db/column_widths.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "session/form_registry.h"
#include "testing/scripted_prompter.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::documents::test {

// The administrator logged in with the work date 10.03.2026, on emptied tables; the member registers its
// window. The windows opened through it go with it.
class EditorWindowRun {
  public:
    EditorWindowRun(QString className, double type, std::initializer_list<const char*> tables)
        : className_(std::move(className)), type_(type) {
        zitra::testing::clearTables(tables);
        run.logInAdministrator();
        run.context.sirketBilgileri().WorkDate = QStringLiteral("10.03.2026");
    }
    EditorWindowRun(const EditorWindowRun&) = delete;
    EditorWindowRun& operator=(const EditorWindowRun&) = delete;
    ~EditorWindowRun() { takeDownWindows(); }

    // A window of the member for the request, made the active window as the user's click would.
    DocumentEditorForm* open(session::UGFatura_ request = {}) {
        request.FISTUR = type_;
        auto* window = dynamic_cast<DocumentEditorForm*>(run.context.forms().open(className_, request));
        EXPECT_NE(window, nullptr) << "no window of " << className_.toStdString();
        if (window) {
            keep(window);
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }

    // A window of the test's own that goes with the run.
    void keep(QWidget* window) { windows_ << window; }

    // Each is hidden first, as a closed window is: a document's grid must not ask its lines for its header
    // while the window is taken down.
    void takeDownWindows() {
        for (const QPointer<QWidget>& window : windows_) {
            if (window)
                window->hide();
            delete window.data();
        }
        windows_.clear();
    }

    zitra::testing::TestContext run;

  private:
    QString className_;
    double type_ = 0;
    QList<QPointer<QWidget>> windows_;
};

// Types the account code into the header and presses Enter.
inline void enterAccount(QWidget* window, const char* code) {
    auto* field = zitra::testing::widget<QLineEdit>(window, "FIRKOD");
    zitra::testing::typeText(field, code);
    zitra::testing::pressKey(field, Qt::Key_Return);
}

// Opens the grid cell's editor and types into it without finishing it.
inline QLineEdit* typeInto(QTableView* grid, const LinesModel* model, int row, const char* field,
                           const QString& text) {
    const QModelIndex index = model->index(row, model->columnOf(field));
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(editor, nullptr) << field;
    if (!editor)
        return nullptr;
    editor->selectAll();
    zitra::testing::typeText(editor, text);
    return editor;
}

inline QLineEdit* typeInto(DocumentEditorForm* window, int row, const char* field, const QString& text) {
    return typeInto(window->grid(), window->linesModel(), row, field, text);
}

// Types into a grid cell as a user does: the cell's editor opens, the text goes in, Enter finishes it.
inline void typeCell(DocumentEditorForm* window, int row, const char* field, const QString& text) {
    if (QLineEdit* editor = typeInto(window, row, field, text))
        zitra::testing::pressKey(editor, Qt::Key_Return);
    QApplication::processEvents();  // the grid commits a finished cell once the key has been handled
}

// Types with the keys into every editable cell of line `row` what its stored column holds, as the schema
// types it: a word into a text column (the line's own code into its code column, so the line stays), a word
// and then a figure into a figure column. Answers the faults, one text a cell: a word or a figure refused as
// no figure where the column takes it, a word a figure column took without a message.
inline QStringList columnKindFaults(DocumentEditorForm* window, zitra::testing::ScriptedPrompter& prompter,
                                    int row) {
    static const QString kNoFigure = QString::fromUtf8("Geçerli Bir Sayı Değil");
    const LinesModel* model = window->linesModel();
    const QString& table = window->editor().profile().tables.lines;
    QStringList faults;
    const auto shownSince = [&prompter](qsizetype from) { return prompter.messageTexts().mid(from); };
    for (int i = 0; i < model->columnCount(); ++i) {
        const GridColumn& c = model->column(i);
        if (c.readOnly || c.date || !c.pickList.isEmpty() || row >= int(window->editor().lines().size()))
            continue;
        const QString type = db::columnType(zitra::testing::testDatabase(), table, c.field).toLower();
        const bool text = type.contains(QLatin1String("char")) || type.contains(QLatin1String("text"));
        const std::string field = c.field.toStdString();
        qsizetype from = prompter.messageTexts().size();
        const DocRow& line = window->editor().lines()[std::size_t(row)];
        const QString word = c.field == window->editor().profile().entryColumn && !line.isEmpty(c.field)
                                 ? line.text(c.field)
                                 : QString::fromUtf8("ALİ");
        typeCell(window, row, field.c_str(), word);
        const QStringList afterWord = shownSince(from);
        if (text && afterWord.join(u'|').contains(kNoFigure))
            faults << c.field + QStringLiteral(": the word refused");
        if (!text && afterWord.isEmpty())
            faults << c.field + QStringLiteral(": the word taken");
        if (text)
            continue;
        from = prompter.messageTexts().size();
        typeCell(window, row, field.c_str(), QStringLiteral("3"));
        if (shownSince(from).join(u'|').contains(kNoFigure))
            faults << c.field + QStringLiteral(": the figure refused");
    }
    return faults;
}

inline QString footer(QWidget* window, const char* name) {
    return zitra::testing::widget<QLineEdit>(window, name)->text();
}

}  // namespace zitra::documents::test
