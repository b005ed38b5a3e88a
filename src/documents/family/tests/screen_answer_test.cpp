// The shared question what becomes of a saved document changed on screen: saved, deleted through the delete
// command and its own question, or left as it is stored.
#include "documents/family/member_registration.h"
#include "editor_window_run.h"
#include "own_tables_fixture.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;

namespace {

const char* const kSettlingClass = "TScreenAnswerMember";

// The member's window, the settling step called as a member's switching step calls it.
class SettlingForm : public DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;
    using DocumentEditorForm::settleByScreenAnswer;
};

DocumentProfile settlingProfile() {
    DocumentProfile p = ownTablesProfile();
    p.className = QString::fromLatin1(kSettlingClass);
    p.afterSave = AfterCommand::NewDocument;
    p.afterDelete = AfterCommand::NewDocument;
    p.deleteRefusalKeepsWindow = true;
    return p;
}

double storedQuantity(double number) {
    return testDatabase()
        .scalar(
            QStringLiteral("SELECT COALESCE(SUM(MIKTAR), 0) FROM zt_owndet WHERE SIRKOD = ? AND FISNO = ?"),
            {company(), number})
        .toDouble();
}

}  // namespace

TEST_F(OwnTables, theScreenAnswerSavesDeletesOrLeavesTheStoredDocument) {
    const struct {
        const char* name;
        int dialogResult;                                    // 1 "Kaydet", 2 "Sil", 3 "Vazgeç", 0 none
        std::optional<zitra::session::Answer> deleteAnswer;  // the delete's own question
        bool givesWay;                                       // another document may come
        double storedQuantity;                               // 0 when the document is gone
        bool stillOnScreen;
    } cases[] = {
        {"saved", 1, std::nullopt, true, 5, false},
        {"deleted", 2, zitra::session::Answer::Yes, true, 0, false},
        {"delete declined", 2, zitra::session::Answer::No, false, 2, true},
        {"left as stored", 3, std::nullopt, true, 2, true},
        {"no answer", 0, std::nullopt, true, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeOwnTables();
        auto stored = newDocument();
        typedLine(*stored, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
        ASSERT_TRUE(slipSave(*stored, services()).done());
        const double number = stored->header().num("FISNO");

        EditorWindowRun r(QString::fromLatin1(kSettlingClass), 20, {});
        registerDocumentEditor(
            r.run.context.forms(), QString::fromLatin1(kSettlingClass), 20,
            [](zitra::db::Database& db, EditorLogin who) {
                return std::make_unique<DocumentEditor>(db, settlingProfile(), std::move(who));
            },
            [](zitra::session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
               const zitra::session::UGFatura_& request) -> QWidget* {
                return new SettlingForm(ctx, std::move(editor), request);
            });
        zitra::session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = number;
        request.FIRKOD = 100;
        auto* window = dynamic_cast<SettlingForm*>(r.open(request));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->editor().isLoaded());
        // The quantity changed on screen, as a finished cell leaves the line.
        DocumentEditor& onScreen = window->editor();
        DocRow& line = onScreen.lines().front();
        line.set("MIKTAR", 5.0);
        line.set("TUTAR", 50.0);
        lineCalc(line, std::nullopt, 1, onScreen.profile().lineCalcRules);
        onScreen.mirrorLineSync(0);
        onScreen.markChanged();
        ASSERT_TRUE(window->editor().hasChanges());

        // No answer (the question closed) reads as "Vazgeç".
        r.run.pickers.expectPick(
            "Tfrmdialog",
            c.dialogResult ? std::optional(QVariantMap{{"DialogResult", c.dialogResult}}) : std::nullopt);
        if (c.deleteAnswer)
            r.run.prompter.expectQuestion("Silmek", *c.deleteAnswer);
        EXPECT_EQ(window->settleByScreenAnswer(), c.givesWay)
            << r.run.prompter.messageTexts().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(storedQuantity(number), c.storedQuantity);
        EXPECT_EQ(window->editor().isLoaded(), c.stillOnScreen);
        if (c.stillOnScreen) {
            EXPECT_EQ(window->editor().lines().front().num("MIKTAR"), 5);
        }
    }
}
