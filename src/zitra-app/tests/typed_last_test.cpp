// A save reads what every field shows as its key is pressed: a header text field typed into last, the focus
// still in it, is in what the save key takes, in every window of the document family the main program opens.
// The save's messages come as the boxes the program shows, answered by Enter, so a box takes the focus from
// the field as it does for the clerk (a field whose letters turn to capitals as typed, and a box that took
// the focus from a field, once kept the typed text from that save and from every try after it).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "documents/family/document_editor_form.h"
#include "documents/family/document_profile.h"
#include "testing/widget_helpers.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

// The key of the window's save, as its buttons and menu give it.
QKeyCombination saveKey(const documents::DocumentProfile& profile) {
    for (const documents::EditorAction& action : profile.actions)
        if (action.command == QLatin1String("save") && !action.key.isEmpty())
            return action.key[0];
    return QKeyCombination(Qt::Key_unknown);
}

// The header's text fields a clerk types into, each with what is typed there: letters, digits where the
// field takes nothing else.
QList<std::pair<QLineEdit*, QString>> typedFields(documents::DocumentEditorForm* window) {
    QList<std::pair<QLineEdit*, QString>> fields;
    for (const documents::HeaderField& field : window->editor().profile().headerFields) {
        if (field.kind != documents::FieldKind::Text || field.readOnly)
            continue;
        auto* edit = window->findChild<QLineEdit*>(field.column);
        if (edit && edit->isEnabled() && !edit->isReadOnly() && edit->isVisibleTo(window))
            fields.push_back({edit, field.digitsOnly ? QStringLiteral("7") : QStringLiteral("ab")});
    }
    return fields;
}

TEST(TypedLast, aHeaderTextTypedLastIsInWhatTheSaveKeyOfEveryDocumentWindowTakes) {
    testing::writeSeedCards();
    testing::MainProgramRun run(testing::MainProgramRun::Boxes::Modal);
    int windows = 0;
    int fields = 0;
    for (const QString& className : run.classes()) {
        SCOPED_TRACE(className.toStdString());
        run.show(className);
        for (QWidget* shown : run.shownWindows()) {
            QPointer<documents::DocumentEditorForm> window =
                dynamic_cast<documents::DocumentEditorForm*>(shown);
            if (!window)
                continue;
            const QKeyCombination save = saveKey(window->editor().profile());
            if (save.key() == Qt::Key_unknown)
                continue;
            ++windows;
            for (const auto& [edit, typed] : typedFields(window)) {
                const QPointer<QLineEdit> field = edit;
                if (!window || !field || !window->isVisible() || !field->isEnabled() || field->isReadOnly())
                    break;
                ++fields;
                window->activateWindow();
                (void)QTest::qWaitForWindowActive(window);
                field->setFocus(Qt::TabFocusReason);
                field->selectAll();
                QTest::keyClicks(field, typed);
                QTest::keyClick(field, save.key(), save.keyboardModifiers());
                QApplication::processEvents();
                if (!window || !field || !window->isVisible())
                    break;
                // The field's own step refused what was typed (a code that is no number): the focus is back
                // in the field, which still holds the typing, and nothing was saved.
                if (field->hasFocus() && field->isModified())
                    continue;
                EXPECT_EQ(window->editor().header().text(field->objectName()).trimmed().toStdString(),
                          field->text().trimmed().toStdString())
                    << field->objectName().toStdString() << " of " << window->windowTitle().toStdString();
            }
        }
        run.closeShown();
        run.clearMessages();
    }
    EXPECT_GT(windows, 40);
    EXPECT_GT(fields, 100);
}

}  // namespace
}  // namespace zitra::app::test
