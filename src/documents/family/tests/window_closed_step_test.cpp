// The member's step after its window closed: it runs once the close went ahead, never when the close was
// refused, and a database failure in it is reported while the window still goes.
#include <gtest/gtest.h>

#include <QApplication>

#include "db/db_error.h"
#include "documents/family/member_registration.h"
#include "documents/family/sales_side.h"
#include "documents_test_support.h"
#include "editor_window_run.h"

using namespace zitra::documents;
using namespace zitra::documents::test;

namespace {

const char* const kClosedStepClass = "TClosedStepMember";

DocumentProfile closedStepProfile() {
    DocumentProfile p = salesWindowProfile(kClosedStepClass);
    return p;
}

// Counts its closes; its save refuses when asked to, and its step fails when asked to.
class CountsCloses : public DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;
    int closed = 0;
    bool refuseSave = false;
    bool failAfterClose = false;

  protected:
    bool slipSave() override { return refuseSave ? false : DocumentEditorForm::slipSave(); }
    void afterClosed() override {
        ++closed;
        if (failAfterClose)
            throw zitra::db::DbError(QStringLiteral("Liste yenilenemedi"));
    }
};

struct ClosedStepRun {
    EditorWindowRun r{QString::fromLatin1(kClosedStepClass), 20, {"stkfis", "stkdet"}};
    CountsCloses* window = nullptr;

    ClosedStepRun() {
        clearDocuments();
        insertAccount(100, "ALICI A", {{"DOVIZCINSI", "TL"}});
        registerDocumentEditor(
            r.run.context.forms(), QString::fromLatin1(kClosedStepClass), 20,
            [](zitra::db::Database& db, EditorLogin who) {
                return std::make_unique<DocumentEditor>(db, closedStepProfile(), std::move(who));
            },
            [](zitra::session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
               const zitra::session::UGFatura_& request) -> QWidget* {
                return new CountsCloses(ctx, std::move(editor), request);
            });
        window = dynamic_cast<CountsCloses*>(r.open());
    }
};

}  // namespace

TEST(WindowClosedStep, runsOnceTheCloseWentAheadAndNotWhenTheCloseWasRefused) {
    ClosedStepRun run;
    ASSERT_NE(run.window, nullptr);
    enterAccount(run.window, "100");
    ASSERT_TRUE(run.window->editor().hasChanges());

    // Saving was chosen and the save refused: the window stays with what was typed, the step does not run.
    run.window->refuseSave = true;
    run.r.run.prompter.expectQuestion(QString(), zitra::session::Answer::Yes);
    EXPECT_FALSE(run.window->close());
    EXPECT_TRUE(run.window->isVisible());
    EXPECT_EQ(run.window->closed, 0);

    // The changes given up: the window goes and the step runs once.
    run.r.run.prompter.expectQuestion(QString(), zitra::session::Answer::No);
    EXPECT_TRUE(run.window->close());
    EXPECT_EQ(run.window->closed, 1);
    run.r.run.prompter.expectAllAnswered();
}

TEST(WindowClosedStep, aDatabaseFailureInTheStepIsReportedAndTheWindowStillGoes) {
    ClosedStepRun run;
    ASSERT_NE(run.window, nullptr);
    run.window->failAfterClose = true;
    run.r.run.prompter.clearRecorded();
    EXPECT_TRUE(run.window->close());
    EXPECT_FALSE(run.window->isVisible());
    EXPECT_EQ(run.window->closed, 1);
    EXPECT_TRUE(run.r.run.prompter.messageTexts()
                    .join(QStringLiteral("\n"))
                    .contains(QStringLiteral("Liste yenilenemedi")));
}
