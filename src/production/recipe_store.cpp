/*
 * Starts an empty recipe for a company and decides whether a filled one may be saved, looking only
 * at its header and never at the database.
 */
#include "production/recipe_store.h"

#include "db/row_values.h"
#include "production/recipe_member.h"
#include "text/source_text.h"

namespace zitra::production {

using text::s;

QString recipeTakenMessage() {
    return s("Bu Reçete Kodu ve Adı ile Kayıtlı Bir Reçete Var!");
}

RecipeDocument newRecipe(const QString& company) {
    RecipeDocument recipe;
    recipe.header = {{s("SIRKOD"), company}, {s("RECETE_KODU"), QString()}, {s("RECETE_ADI"), QString()},
                     {s("DONEM"), 1.0},      {s("DONEMKODU"), 1.0},         {s("RECETETURU"), s("NORMAL")}};
    return recipe;
}

// The first failing check gives the message, so the user sees one at a time.
QString recipeSaveRefusal(const RecipeDocument& recipe) {
    if (db::blank(recipe.header, "RECETE_KODU"))
        return s("Reçete Kodu Girmelisiniz ");
    if (db::blank(recipe.header, "RECETE_ADI"))
        return s("Reçete Adı Girmelisiniz ");
    // Either the material's code or its name is enough; only both blank refuse.
    if (db::blank(recipe.header, "MALZEME_KODU") && db::blank(recipe.header, "MALZEME_ADI"))
        return s("Üretim Reçetesi için Bir Malzeme Belirtmelisiniz");
    return {};
}

}  // namespace zitra::production
