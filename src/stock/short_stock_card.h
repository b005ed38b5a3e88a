#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "db/database.h"
#include "stock/stock_card_save.h"

namespace zitra::stock {

// The five-column stock card of the weighbridge and the weighing station: `SIRKOD`, `KODU`, `ADI`, `BARKODU`
// and `OZELKODU` of one card; the rest of the card belongs to the main program and is never written here.
struct ShortStockEntry {
    QString code;  // the code field as typed
    QString name;
    bool stored{};             // the card showed an item read from the database (not a code typed as new)
    QVariant changeCounter{};  // the stored card's change counter as the card read it
};

// The card's five columns and its change counter, or nothing for a code not on file.
std::optional<QVariantMap> readShortStockCard(db::Database& db, const QString& company, const QString& code);

// Whether stock lines, weighbridge slips, crate lines or pallets still name the item.
bool stockCodeInUse(db::Database& db, const QString& company, const QString& code);
QString stockCodeInUseMessage();

// Checks, then writes the card in one transaction, its counter becoming `mark` (db::saveMark); `BARKODU`
// and `OZELKODU` both take the code as a number. A code typed as new that another user stored meanwhile is
// refused and nothing is written; a stored card another window saved since this one read it throws
// db::StaleWindow.
std::optional<CardCheck> saveShortStockCard(db::Database& db, const QString& company,
                                            const ShortStockEntry& entry, qlonglong mark);

// Deletes the item unless something still names it (checked again with the row locked, in one transaction);
// an item another window saved since `changeCounter` was read throws db::StaleWindow.
std::optional<CardCheck> deleteShortStockCard(db::Database& db, const QString& company, const QString& code,
                                              const QVariant& changeCounter);

}  // namespace zitra::stock
