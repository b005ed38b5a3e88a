#pragma once

#include <QString>
#include <QStringList>

#include "db/database.h"
#include "stock/stock_card_record.h"

namespace zitra::stock {

// The unit fields that a card's movements fix, because stored quantities are counted in them: every unit
// that holds a value, and the factor of the second (third) unit when both the unit and its factor hold one.
QStringList lockedUnitColumns(const StockCard& card);

// Whether the card has movements: its running quantities moved, or document lines refer to its code.
bool cardHasMovements(db::Database& db, const QString& company, const QString& code, const StockCard& card);

// The first unit field locked on the stored card that the edited card changes; empty when none.
QString changedLockedUnit(const StockCard& stored, const StockCard& edited);

}  // namespace zitra::stock
