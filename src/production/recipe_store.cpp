#include "production/recipe_store.h"

#include <QDateTime>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/row_values.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "production/detail_rows.h"
#include "production/recipe_member.h"
#include "session/prompter.h"
#include "text/source_text.h"

namespace zitra::production {

using text::s;

namespace {

documents::EditorLogin recipeLogin(const QString& company) {
    documents::EditorLogin who;
    who.company = company;
    who.workDate = QDate::currentDate();
    return who;
}

// The caller asked the user before it ran the command: the family's own question is answered Yes.
class AnsweredPrompter : public session::Prompter {
  public:
    void showMessage(session::MessageKind, const QString&, const QString&) override {}
    session::Answer ask(const QString&, session::Answers, session::Answer, const QString&) override {
        return session::Answer::Yes;
    }
};

// The family's refusal as the recipe window's callers know it.
void throwRefusal(const documents::CommandResult& result) {
    if (result.outcome == documents::CommandResult::Outcome::Failed)
        throw db::DbError(result.message);
    if (result.message == db::staleWindowMessage() || result.message.contains(s("Silinmiş")))
        throw db::StaleWindow();
    throw ProductionRefusal(result.message);
}

// The editor holding the recipe as the window loaded it: the stored rows under the key it was loaded by, the
// window's change counter kept, so a save or delete sees what another window did since.
bool openAsLoaded(RecipeEditor& editor, const RecipeDocument& recipe) {
    if (recipe.loaded.isEmpty()) {
        editor.slipNew(false);
        return true;
    }
    return editor.openRecipe(recipe.loaded.value(s("RECETE_KODU")).toString(),
                             recipe.loaded.value(s("RECETE_ADI")).toString());
}

}  // namespace

QString recipeTakenMessage() {
    return s("Bu Reçete Kodu ve Adı ile Kayıtlı Bir Reçete Var!");
}

std::optional<RecipeDocument> loadRecipe(db::Database& db, const QString& company, const QString& code,
                                         const QString& name) {
    RecipeEditor editor(db, recipeLogin(company));
    if (!editor.openRecipe(code, name))
        return std::nullopt;
    RecipeDocument recipe = editor.recipe();
    editor.close();
    return recipe;
}

RecipeDocument newRecipe(const QString& company) {
    RecipeDocument recipe;
    recipe.header = {{s("SIRKOD"), company}, {s("RECETE_KODU"), QString()}, {s("RECETE_ADI"), QString()},
                     {s("DONEM"), 1.0},      {s("DONEMKODU"), 1.0},         {s("RECETETURU"), s("NORMAL")}};
    return recipe;
}

QString recipeSaveRefusal(const RecipeDocument& recipe) {
    if (db::blank(recipe.header, "RECETE_KODU"))
        return s("Reçete Kodu Girmelisiniz ");
    if (db::blank(recipe.header, "RECETE_ADI"))
        return s("Reçete Adı Girmelisiniz ");
    if (db::blank(recipe.header, "MALZEME_KODU") && db::blank(recipe.header, "MALZEME_ADI"))
        return s("Üretim Reçetesi için Bir Malzeme Belirtmelisiniz");
    return {};
}

void saveRecipe(db::Database& db, RecipeDocument& recipe) {
    RecipeEditor editor(db, recipeLogin(recipe.header.value(s("SIRKOD")).toString()));
    // A recipe another window deleted meanwhile is not brought back from this window's copy.
    if (!openAsLoaded(editor, recipe))
        throw db::StaleWindow();
    editor.takeRecipe(recipe);
    AnsweredPrompter prompter;
    const documents::CommandResult saved =
        documents::slipSave(editor, {prompter, QDateTime::currentDateTime()});
    if (!saved.done()) {
        editor.close();
        throwRefusal(saved);
    }
    recipe = editor.recipe();
    editor.close();
}

bool deleteRecipe(db::Database& db, const RecipeDocument& recipe) {
    if (recipe.loaded.isEmpty())
        return false;
    RecipeEditor editor(db, recipeLogin(recipe.loaded.value(s("SIRKOD")).toString()));
    if (!openAsLoaded(editor, recipe))
        return false;
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    editor.header().set(counter, recipe.loaded.value(counter));
    AnsweredPrompter prompter;
    const documents::CommandResult deleted =
        documents::slipDelete(editor, {prompter, QDateTime::currentDateTime()});
    editor.close();
    if (!deleted.done())
        throwRefusal(deleted);
    return true;
}

}  // namespace zitra::production
