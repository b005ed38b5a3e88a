#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "planning/code_taken.h"
#include "planning/costing_scope.h"

namespace zitra::planning {

// The eight account columns of an overhead card, in the order of the card's boxes (the four accounts on
// the left, then their paired expense accounts).
const QStringList& overheadAccountColumns();

std::optional<QVariantMap> findOverheadCard(db::Database& db, const CostingScope& scope, double code);
// The company's and period's cards in code order, as the card window's grid lists them.
std::vector<QVariantMap> overheadCards(db::Database& db, const CostingScope& scope);

// The message that stops "Kaydet" before anything is read; empty when the card may be saved.
QString overheadCardRefusal(const QVariantMap& card);

// Writes the card (KODU, ADI and the eight accounts as typed). `enteredAsNew`: the window found no card of
// the code; when one was stored meanwhile the save gives codeTakenMessage() and writes nothing. A card
// loaded carries its change counter SURUM: db::StaleWindow when another window saved it since. The row
// written takes `mark` as its SURUM (the save's db::saveMark; 0 draws one).
std::optional<QString> saveOverheadCard(db::Database& db, const CostingScope& scope, const QVariantMap& card,
                                        bool enteredAsNew, qlonglong mark = 0);

// Deletes the card the window loaded (db::StaleWindow when it changed since); false when there was none.
bool deleteOverheadCard(db::Database& db, const CostingScope& scope, double code, const QVariant& loaded);

}  // namespace zitra::planning
