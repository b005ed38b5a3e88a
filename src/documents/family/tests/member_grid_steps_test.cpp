// A member's own steps in the line grid: a line the member keeps from typing takes no value, the others
// do; Enter finishing a cell goes to the member's step instead of the family's walk.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include "documents/family/lines_model.h"
#include "documents/family/member_registration.h"
#include "documents/family/sales_side.h"
#include "documents_test_support.h"
#include "editor_window_run.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::widget;

namespace {

// The profile, the registration and the run all use this one name; were they to differ, the run
// would not open the window registered below.
const char* const kGridStepsClass = "TGridStepsMember";

DocumentProfile gridStepsProfile() {
    DocumentProfile p = salesWindowProfile(kGridStepsClass);
    return p;
}

// The first line is another's: it takes no typing.
class FirstLineKept : public DocumentEditor {
  public:
    using DocumentEditor::DocumentEditor;
    // Rows count from 0, so the second line stays open to typing and gives the test its contrast.
    bool lineTakesNoChange(int row) const override { return row == 0; }
};

// Enter after a finished cell goes back to the line's first column.
class EnterStaysOnLine : public DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;
    std::vector<std::pair<int, int>> entered;

  protected:
    // The family's step is not called here, so the cell chosen below is where the cursor stays.
    // The finished cell is recorded first, as the move changes the current index.
    void afterEnterInGrid(int row, int column) override {
        entered.emplace_back(row, column);
        grid()->setCurrentIndex(linesModel()->index(row, 0));
    }
};

}  // namespace

TEST(MemberGridSteps, aLineTheMemberKeepsTakesNoTypingAndEnterRunsTheMembersStep) {
    clearDocuments();
    insertAccount(100, "ALICI A", {{"DOVIZCINSI", "TL"}});
    EditorWindowRun r(QString::fromLatin1(kGridStepsClass), 20, {"stkfis", "stkdet"});
    registerDocumentEditor(
        r.run.context.forms(), QString::fromLatin1(kGridStepsClass), 20,
        [](zitra::db::Database& db, EditorLogin who) {
            return std::make_unique<FirstLineKept>(db, gridStepsProfile(), std::move(who));
        },
        [](zitra::session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
           const zitra::session::UGFatura_& request) -> QWidget* {
            return new EnterStaysOnLine(ctx, std::move(editor), request);
        });
    // The cast succeeds only if the window came from the factory above.
    auto* window = dynamic_cast<EnterStaysOnLine*>(r.open());
    ASSERT_NE(window, nullptr);
    enterAccount(window, "100");
    // Two lines are needed, row 0 kept and row 1 free. They are appended on the editor directly,
    // so the model is reloaded to show them.
    window->editor().appendLine();
    window->editor().appendLine();
    window->linesModel()->reload();
    LinesModel* model = window->linesModel();
    const int name = model->columnOf(QStringLiteral("MALADI"));
    ASSERT_GE(name, 1);

    EXPECT_FALSE(model->flags(model->index(0, name)).testFlag(Qt::ItemIsEditable));
    // The flag only stops a view from opening a cell editor; a direct setData goes past it, so the
    // model has to refuse the value itself and leave the editor's line empty.
    EXPECT_FALSE(model->setData(model->index(0, name), QStringLiteral("KİLİTLİ"), Qt::EditRole));
    EXPECT_TRUE(window->editor().lines()[0].isEmpty("MALADI"));
    EXPECT_TRUE(model->flags(model->index(1, name)).testFlag(Qt::ItemIsEditable));

    const int quantity = model->columnOf(QStringLiteral("MIKTAR"));
    // Typing 3 into row 1 has to store the value and then record the pair of row 1 and the
    // quantity column.
    typeCell(window, 1, "MIKTAR", QStringLiteral("3"));
    EXPECT_EQ(window->editor().lines()[1].num("MIKTAR"), 3);
    ASSERT_FALSE(window->entered.empty());
    EXPECT_EQ(window->entered.back(), std::make_pair(1, quantity));
    // Column 0 of the same row shows that the member's step placed the cursor.
    EXPECT_EQ(window->grid()->currentIndex(), model->index(1, 0));
}
