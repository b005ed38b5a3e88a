#pragma once

#include <QWidget>
#include <any>

#include "report_form/report_declaration.h"
#include "session/form_context.h"
#include "weighing/pallet_recipe_editor.h"

namespace zitra::weighing {

// "Ürün Palet Reçeteleri": the company's pallet recipes; "Ekle", "Değiştir" and "İncele" open an entry each.
report_form::ReportDeclaration recipeListDeclaration();
QWidget* createRecipeList(session::FormContext& context);
// "Ürün Palet Reçetesi" for the request's recipe (OpenExisting and FISNO), or a new one numbered as it opens:
// the family's editor window over the pallet recipe member.
QWidget* createRecipeEntry(session::FormContext& context, const std::any& request);

}  // namespace zitra::weighing
