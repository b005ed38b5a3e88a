// A member's grid keys: a key the member names runs its command while the line grid has the focus, also
// when the command's popup entry is hidden, and nowhere else in the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include "documents/family/member_registration.h"
#include "documents/family/sales_side.h"
#include "documents_test_support.h"
#include "editor_window_run.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::widget;

namespace {

const char* const kGridKeysClass = "TGridKeysMember";

DocumentProfile gridKeysProfile() {
    DocumentProfile p = salesWindowProfile(kGridKeysClass);
    p.actions = {{EditorCommand::Save, QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2)},
                 {EditorCommand::Print, QStringLiteral("Yazdır"), QKeySequence(), false, true, false}};
    p.gridCommandKeys = {{QKeySequence(Qt::Key_F9), EditorCommand::Print}};
    return p;
}

}  // namespace

TEST(GridCommandKeys, theGridsKeyRunsAHiddenCommandAndOnlyInTheGrid) {
    clearDocuments();
    insertAccount(100, "ALICI A", {{"DOVIZCINSI", "TL"}});
    EditorWindowRun r(QString::fromLatin1(kGridKeysClass), 20, {"stkfis", "stkdet"});
    registerDocumentEditor(r.run.context.forms(), QString::fromLatin1(kGridKeysClass), 20,
                           [](zitra::db::Database& db, EditorLogin who) {
                               return std::make_unique<DocumentEditor>(db, gridKeysProfile(), std::move(who));
                           });
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    enterAccount(window, "100");

    pressKey(widget<QLineEdit>(window, "FIRKOD"), Qt::Key_F9);
    QApplication::processEvents();
    EXPECT_FALSE(r.run.prompter.messageTexts().contains(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok")));

    window->grid()->setFocus(Qt::OtherFocusReason);
    pressKey(window->grid(), Qt::Key_F9);
    QApplication::processEvents();
    // The print of a document without lines refuses with its notice: the key ran the print.
    EXPECT_TRUE(r.run.prompter.messageTexts().contains(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok")))
        << r.run.prompter.messageTexts().join(u'|').toStdString();
}
