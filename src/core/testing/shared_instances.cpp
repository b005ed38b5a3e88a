/*
 * Gives gtest its text for Qt values, found by overload in Qt's global namespace, and makes the
 * template instances the header declares extern.
 */
#include "testing/shared_instances.h"

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{' << texts.join(QStringLiteral(" | ")).toStdString() << '}';
}

// The type name tells int 5 ("int 5") from the string "5" ("QString 5").
void PrintTo(const QVariant& value, std::ostream* os) {
    *os << (value.isValid() ? value.typeName() : "invalid") << ' ' << value.toString().toStdString();
}

void PrintTo(const QDate& date, std::ostream* os) {
    *os << date.toString(Qt::ISODate).toStdString();
}

void PrintTo(const QDateTime& moment, std::ostream* os) {
    *os << moment.toString(Qt::ISODateWithMs).toStdString();
}

ZITRA_SHARED_TEST_INSTANCES(template)
