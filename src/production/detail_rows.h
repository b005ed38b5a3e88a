#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <stdexcept>
#include <vector>

#include "db/database.h"

namespace zitra::production {

// A production command refused with the user's message; thrown inside its transaction, so nothing of it is
// stored.
class ProductionRefusal : public std::runtime_error {
  public:
    explicit ProductionRefusal(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The columns a table of the program's own holds, as the server names them.
QStringList tableColumns(db::Database& db, const QString& table);

// The values the server gives a table's columns that an insert leaves out, by column (columns without one or
// with NULL are not named).
QVariantMap tableDefaults(db::Database& db, const QString& table);

// The condition `A = ? AND B = ?` over the key's columns (the code's own names) and its values, in order.
QString keyCondition(const QStringList& key);
QVariantList keyValues(const QStringList& key, const QVariantMap& row);

// The rows of a table under a key, in the order of their line numbers (when the table has them).
std::vector<QVariantMap> rowsUnder(db::Database& db, const QString& table, const QStringList& key,
                                   const QVariantMap& keyRow);

// Inserts each row with those of its columns the table holds.
void insertRows(db::Database& db, const QString& table, const std::vector<QVariantMap>& rows);

}  // namespace zitra::production
