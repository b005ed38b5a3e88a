#pragma once

#include <QString>
#include <QStringList>

// Column names and the system's texts stand in the sources as literals: these read them back. One copy for
// every folder, so the files of a folder can be compiled together without each bringing its own.
namespace zitra::text {

// A text written in the source as UTF-8 (captions and messages with Turkish letters).
inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The column names of a space-separated literal ("SIRKOD FISTUR FISNO"), in order.
inline QStringList words(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace zitra::text
