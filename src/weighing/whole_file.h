#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zitra::weighing {

// Writes the bytes whole beside `fileName` and then puts them in its place, so an error leaves the file as it
// was, never half written; the error text on failure.
std::optional<QString> replaceFileWhole(const QString& fileName, const QByteArray& bytes);

}  // namespace zitra::weighing
