/*
 * Hands the column lookup for a planning table straight on to db::storedColumns.
 */
#include "planning/loading_cost_store.h"

#include "db/stored_columns.h"

namespace zitra::planning::store {

QStringList columnsOf(db::Database& db, const QString& table) {
    return db::storedColumns(db, table);
}

}  // namespace zitra::planning::store
