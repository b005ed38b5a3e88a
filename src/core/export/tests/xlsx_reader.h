#pragma once

#include <QByteArray>
#include <QList>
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

// The cells of the column whose first row reads `caption`, from row 2 to the sheet's last row (a blank
// cell as an empty one); empty when no column has that caption.
QList<SheetCell> cellsUnder(const Sheet& sheet, const QString& caption);

// A number cell's value; 0 for text and blanks.
double numberOf(const SheetCell& cell);

}  // namespace zitra::exporting::testing
