#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::production {

// The company's production cost item of the code (table `uretim_masraftanimi`).
std::optional<QVariantMap> findCostItem(db::Database& db, const QString& company, double code);

// The message that stops the card's "Kaydet"; empty when the item may be saved.
QString costItemSaveRefusal(const QVariantMap& item);

// Writes the card's fields (code, name, price, fixed amount, unit, entry and exit accounts) with the company
// and its name. `enteredAsNew`: the card found no item of the code when it was typed; when another user
// stored one meanwhile the save is refused (ProductionRefusal) and that item stays as it was. An item edited
// carries the change counter `SURUM` it was loaded with: when another window saved it since, db::StaleWindow
// is thrown and nothing is written.
void saveCostItem(db::Database& db, const QString& company, const QString& companyName,
                  const QVariantMap& item, bool enteredAsNew);

// Deletes the company's cost item of the code, unless another window saved it since the change counter
// `loaded` was read (db::StaleWindow); false when there was none.
bool deleteCostItem(db::Database& db, const QString& company, double code, const QVariant& loaded = {});

QString costItemTakenMessage();

}  // namespace zitra::production
