#pragma once

#include <QString>

#include "production/recipe_document.h"
#include "report/dataset.h"
#include "report/handed_templates.h"

namespace zitra::production {

// The template a recipe ("WRAPOR\uretimrecetesi.prt") or an order ("WRAPOR\uretimemri.prt") prints on and
// designs, from that folder whatever the company prints its documents with.
QString recipeTemplateFile(bool order);

// What the templates read: `recete`, the header, and `recetegirdiler`, the input rows in their order.
report::DataSources recipeDatasets(const RecipeDocument& doc);

// The template and the datasets the print and the designer of a recipe or an order hand it.
report::TemplateHanding recipeHanding(const RecipeDocument& doc, bool order);

}  // namespace zitra::production
