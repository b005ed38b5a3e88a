#pragma once

#include <QString>
#include <optional>

#include "db/database.h"
#include "production/recipe_document.h"

namespace zitra::production {

// A recipe of the company by its code and name (period 1 and 1), with all its rows; none when no header.
std::optional<RecipeDocument> loadRecipe(db::Database& db, const QString& company, const QString& code,
                                         const QString& name);

// A new recipe of the company: an empty header of period 1/1 and type "NORMAL".
RecipeDocument newRecipe(const QString& company);

// The message that stops "Kaydet" before anything is written; empty when the recipe may be saved.
QString recipeSaveRefusal(const RecipeDocument& recipe);

// Writes the header and every detail row of the recipe in one transaction: the rows take the header's key,
// period, department, workplace and main material, and new rows the next line numbers of the recipe code.
// Refused (ProductionRefusal, nothing written) when another recipe has the code and name, and
// db::StaleWindow when another window saved or deleted the recipe since it was loaded. The document then
// stands as stored.
void saveRecipe(db::Database& db, RecipeDocument& recipe);

// Deletes the stored recipe with all its rows, tool rows included, in one transaction (db::StaleWindow when
// another window changed it since). False when it was not stored.
bool deleteRecipe(db::Database& db, const RecipeDocument& recipe);

// The texts of the recipe's refusals.
QString recipeTakenMessage();

}  // namespace zitra::production
