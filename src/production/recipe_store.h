#pragma once

#include <QString>
#include <optional>

#include "db/database.h"
#include "production/recipe_document.h"

namespace zitra::production {

// A new recipe of the company: an empty header of period 1/1 and type "NORMAL".
RecipeDocument newRecipe(const QString& company);

// The message that stops "Kaydet" before anything is written; empty when the recipe may be saved.
QString recipeSaveRefusal(const RecipeDocument& recipe);

// The texts of the recipe's refusals.
QString recipeTakenMessage();

}  // namespace zitra::production
