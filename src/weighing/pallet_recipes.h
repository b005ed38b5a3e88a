#pragma once

#include <QDate>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

// Pallet recipes: a header in `paletreceteana` (company + recipe number) and its material lines in
// `paletrecetedetay`, which have no number of their own and are always rewritten together.
namespace zitra::weighing {

struct PalletRecipe {
    QVariantMap header;  // the header's columns but IDNO
    std::vector<QVariantMap> lines;
};

// The columns the entry keeps of a header and of a line.
const QStringList& recipeHeaderColumns();
const QStringList& recipeLineColumns();

// Writes the header of a new recipe at once, under the next free number of the company (two entries opened
// together get two numbers), with its date and creating user; the number written.
double reserveRecipe(db::Database& db, const QString& company, const QDate& date, const QString& user);

std::optional<PalletRecipe> loadRecipe(db::Database& db, const QString& company, double number);

// Rewrites the recipe's lines and writes its header in one transaction: each line takes the company, the
// header's date, number and product; a recipe saved again after it was stored (`changed`) names the user and
// the day of the change. A header deleted meanwhile is written again.
void saveRecipe(db::Database& db, const QString& company, PalletRecipe recipe, bool changed,
                const QString& user, const QDate& today);

// Deletes the recipe's lines and header in one transaction.
void deleteRecipe(db::Database& db, const QString& company, double number);

// Removes a header this entry reserved and never saved: nothing but the reservation's own columns filled and
// no line stored. A recipe someone filled in meanwhile stays.
void dropRecipeReservation(db::Database& db, const QString& company, double number);

}  // namespace zitra::weighing
