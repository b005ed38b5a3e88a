#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// How a dataset value reads on a printed page, in the one Turkish profile.
namespace zitra::report {

// A number held as a number, or as text in either the statement's form ("12.50") or the Turkish form
// ("1.234,5"); nullopt for anything else and for empty values.
std::optional<double> numberOf(const QVariant& value);

// Numbers in the shortest general form ("1250,5"), dates as dd.MM.yyyy (with the time after a blank when
// it is not midnight), times as HH:mm:ss, null as empty text.
QString displayText(const QVariant& value);

// Orders two values as numbers when both are numbers, else as their display texts: -1, 0 or 1.
int compareValues(const QVariant& left, const QVariant& right);

// Through a display mask when the value is a number; anything else reads as displayText.
QString maskedText(const QVariant& value, const QString& mask);

}  // namespace zitra::report
