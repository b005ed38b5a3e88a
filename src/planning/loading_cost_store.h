#pragma once

#include <QStringList>
#include <QVariantMap>

#include "db/database.h"

// What the planning windows share over tables of their own: their rows and outcomes, and the columns a
// table has.
namespace zitra::planning::store {

using Row = QVariantMap;

// A refusal or a failure: the text to show and the field to focus; empty when the step went through.
struct Outcome {
    QString message;
    QString field;
    bool failed = false;  // a database error rather than a refusal
    bool done() const { return message.isEmpty() && field.isEmpty(); }
};

// The columns of the table as the server has them (read once a run).
QStringList columnsOf(db::Database& db, const QString& table);

}  // namespace zitra::planning::store
