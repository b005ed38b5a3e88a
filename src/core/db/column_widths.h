#pragma once

#include <QString>
#include <QVariant>

#include "db/database.h"

namespace zitra::db {

// Texts the program composes itself (audit texts, descriptions made of a name and a number) may run past
// their column; strict mode would refuse the whole save, so such a text is cut to the column's width first.
// Typed text is limited by its field instead and never comes through here. The width is read from the schema
// of the connected database (characters; 0 when the column has none).
int columnWidth(Database& db, const QString& table, const QString& column);
// The column's type as the schema declares it ("double", "varchar(20)"); empty for a column it lacks.
QString columnType(Database& db, const QString& table, const QString& column);
QString fitToColumn(Database& db, const QString& table, const QString& column, const QString& text);
// A value bound to a column of the width read before: a text cut to it (0: no width), any other value as it
// is.
QVariant fittedToWidth(const QVariant& value, int width);

}  // namespace zitra::db
