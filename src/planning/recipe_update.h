#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "db/database.h"

namespace zitra::planning {

// The price kinds of "Malzeme Fiyat Seçenekleri", in the order the window offers them, with the stock card's
// column each takes.
QStringList recipePriceCaptions();
QString recipePriceColumn(int kind);

// The recipes the update takes: product codes compared as text, group codes as whole numbers.
struct RecipeBounds {
    QString codeFrom;
    QString codeTo;
    qint64 groupFrom = 0;
    qint64 groupTo = 999999999;
};

// Re-prices the inputs of every recipe of the company and period within the bounds at the stock card's price
// of `priceKind` (0 where the material has no card), then the recipe's material, waste and total costs and
// its output rows' cost. Each recipe is one transaction with its header and rows locked: inputs and outputs
// are the recipe's own (its code, name and product), and a failure leaves that recipe as it was and stops
// with the error (db::DbError); the recipes before it stay updated. `advance` is told each recipe done, and
// `inputsAdvance` within each recipe how many of its input rows are priced (none, then all: one statement
// prices them together). Returns how many recipes were found (0: none within the bounds).
int updateRecipes(db::Database& db, const QString& company, int period, int periodCode,
                  const RecipeBounds& bounds, int priceKind,
                  const std::function<void(qsizetype done, qsizetype count)>& advance = {},
                  const std::function<void(qsizetype done, qsizetype count)>& inputsAdvance = {});

// The hidden maintenance command: each recipe's input and output rows take the product code exactly as the
// header stores it, and the header takes the group codes of the product's stock card. One transaction per
// recipe, as the update. Returns how many recipes were found.
int realignRecipes(db::Database& db, const QString& company, int period, int periodCode,
                   const RecipeBounds& bounds,
                   const std::function<void(qsizetype done, qsizetype count)>& advance = {});

}  // namespace zitra::planning
