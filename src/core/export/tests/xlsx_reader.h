#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Reads back what an export wrote, straight from the zip package, so the tests do not take the writer's word.
namespace zitra::exporting::testing {

struct SheetCell {
    bool isText = false;  // a shared string; otherwise a number
    QString value;        // the text itself, or the number as written
    bool hasStyle = false;
    QString numberFormat;  // the format code of the cell's style; empty for the general form
};

struct Sheet {
    QStringList sharedStrings;
    QMap<QString, SheetCell> cells;  // by reference, "A1"
    QMap<int, double> columnWidths;  // by 0-based column, as stored
};

// Empty when the package or the entry is missing.
QByteArray readZipEntry(const QString& zipPath, const char* entry);

Sheet readFirstSheet(const QString& zipPath);

}  // namespace zitra::exporting::testing
