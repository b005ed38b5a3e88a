#pragma once

#include <QWidget>

#include "browse/browse_list_form.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "weighing/pallet_recipe_editor.h"

namespace zitra::weighing {

// "Ürün Palet Reçeteleri": the company's pallet recipes; "Ekle" opens a new entry, "Değiştir" and "İncele"
// the current recipe's for change, whoever is logged in.
browse::BrowseListDeclaration recipeList();
QWidget* createRecipeList(session::FormContext& context);
// "Ürün Palet Reçetesi" for the request's recipe (OpenExisting and FISNO), or a new one numbered as it opens:
// the family's editor window over the pallet recipe member.
QWidget* createRecipeEntry(session::FormContext& context, const session::UGFatura_* request);

}  // namespace zitra::weighing
