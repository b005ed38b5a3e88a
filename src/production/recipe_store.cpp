#include "production/recipe_store.h"

#include "db/change_counter.h"
#include "db/row_values.h"
#include "production/detail_rows.h"
#include "production/recipe_member.h"
#include "text/source_text.h"

namespace zitra::production {

using text::s;

namespace {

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
    RecipeEditor editor(db, productionLogin(company));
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
    RecipeEditor editor(db, productionLogin(recipe.header.value(s("SIRKOD")).toString()));
    // A recipe another window deleted meanwhile is not brought back from this window's copy.
    if (!openAsLoaded(editor, recipe))
        throw db::StaleWindow();
    editor.takeRecipe(recipe);
    saveMember(editor);
    recipe = editor.recipe();
    editor.close();
}

bool deleteRecipe(db::Database& db, const RecipeDocument& recipe) {
    if (recipe.loaded.isEmpty())
        return false;
    RecipeEditor editor(db, productionLogin(recipe.loaded.value(s("SIRKOD")).toString()));
    if (!openAsLoaded(editor, recipe))
        return false;
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    editor.header().set(counter, recipe.loaded.value(counter));
    deleteMember(editor);
    return true;
}

}  // namespace zitra::production
