/*
 * Reads the first worksheet of an .xlsx package back into a Sheet for the tests. Each XML part is
 * unpacked whole from the zip and then walked once by a stream reader. Shared strings and style
 * formats are parsed before the cells, because a cell holds only indices into both lists. The
 * finished Sheet maps references such as "B2" to cells, and the caption lookup works on that map
 * without going back to the package. A missing part parses as empty and raises no error.
 */
#include "xlsx_reader.h"

#include <zip.h>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>

namespace zitra::exporting::testing {

QByteArray readZipEntry(const QString& zipPath, const char* entry) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        return QByteArray();
    }
    QByteArray contents;
    zip_stat_t stat;
    if (zip_stat(archive, entry, 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(archive, entry, 0)) {
            // The size is that of the unpacked entry. The buffer is cut afterwards to the count
            // really read, and a failed read (-1) leaves it empty.
            contents.resize(qsizetype(stat.size));
            const zip_int64_t read = zip_fread(file, contents.data(), stat.size);
            contents.resize(read < 0 ? 0 : qsizetype(read));
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return contents;
}

namespace {

// A string's position in the list is its index in the cells, so an empty one is appended too. A
// string split into several runs has one "t" per run: "To" and "tal" inside one "si" join to
// "Total".
QStringList parseSharedStrings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si") {
            current.clear();
        } else if (reader.isStartElement() && reader.name() == u"t") {
            current += reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == u"si") {
            strings.append(current);
        }
    }
    return strings;
}

// The number format code of each cell style, by style index.
QStringList parseStyleFormats(const QByteArray& xml) {
    QMap<int, QString> codes;
    QStringList formats;
    QXmlStreamReader reader(xml);
    bool inCellStyles = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"cellXfs") {
            inCellStyles = false;
        }
        if (!reader.isStartElement()) {
            continue;
        }
        const auto attributes = reader.attributes();
        if (reader.name() == u"numFmt") {
            codes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                         attributes.value(QLatin1String("formatCode")).toString());
        } else if (reader.name() == u"cellXfs") {
            inCellStyles = true;
        } else if (inCellStyles && reader.name() == u"xf") {
            // Only "xf" elements inside "cellXfs" count, since other style lists use the same
            // element name and would shift the indices. An id without a "numFmt" entry gives an
            // empty code.
            formats.append(codes.value(attributes.value(QLatin1String("numFmtId")).toInt()));
        }
    }
    return formats;
}

// Needs sheet.sharedStrings filled beforehand. A cell is begun at "c" and stored at "v", so one
// that has a style but no value never enters the map.
void parseSheet(const QByteArray& xml, Sheet& sheet, const QStringList& styleFormats) {
    QXmlStreamReader reader(xml);
    QString ref;
    SheetCell cell;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            continue;
        }
        const auto attributes = reader.attributes();
        if (reader.name() == u"col") {
            const int first = attributes.value(QLatin1String("min")).toInt();
            const int last = attributes.value(QLatin1String("max")).toInt();
            // The range is 1-based and inclusive, the keys 0-based: min 2 and max 4 set columns 1,
            // 2 and 3.
            for (int c = first; c <= last; ++c) {
                sheet.columnWidths[c - 1] = attributes.value(QLatin1String("width")).toDouble();
            }
        } else if (reader.name() == u"c") {
            ref = attributes.value(QLatin1String("r")).toString();
            cell = SheetCell();
            cell.isText = attributes.value(QLatin1String("t")) == u"s";
            cell.hasStyle = attributes.hasAttribute(QLatin1String("s"));
            cell.numberFormat = styleFormats.value(attributes.value(QLatin1String("s")).toInt());
        } else if (reader.name() == u"v") {
            const QString raw = reader.readElementText();
            // For a text cell the raw value is an index into the shared strings; an index out of
            // range gives an empty text.
            cell.value = cell.isText ? sheet.sharedStrings.value(raw.toInt()) : raw;
            sheet.cells.insert(ref, cell);
        }
    }
}

}  // namespace

Sheet readFirstSheet(const QString& zipPath) {
    Sheet sheet;
    sheet.sharedStrings = parseSharedStrings(readZipEntry(zipPath, "xl/sharedStrings.xml"));
    parseSheet(readZipEntry(zipPath, "xl/worksheets/sheet1.xml"), sheet,
               parseStyleFormats(readZipEntry(zipPath, "xl/styles.xml")));
    return sheet;
}

namespace {

// "AB12" as its letters and its row.
std::pair<QString, int> splitReference(const QString& ref) {
    qsizetype digits = 0;
    while (digits < ref.size() && ref[digits].isLetter()) ++digits;
    return {ref.left(digits), ref.mid(digits).toInt()};
}

}  // namespace

// The map is sorted as text ("A10" before "A2"), so the last row is found as a maximum, not taken
// from the last key. If a caption occurs twice, the first in that order wins: "AA1" comes before
// "B1".
QList<SheetCell> cellsUnder(const Sheet& sheet, const QString& caption) {
    QString letters;
    int lastRow = 0;
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
        const auto [column, row] = splitReference(it.key());
        lastRow = std::max(lastRow, row);
        if (row == 1 && it->value == caption && letters.isEmpty())
            letters = column;
    }
    QList<SheetCell> cells;
    if (letters.isEmpty())
        return cells;
    for (int row = 2; row <= lastRow; ++row) cells.append(sheet.cells.value(letters + QString::number(row)));
    return cells;
}

double numberOf(const SheetCell& cell) {
    return cell.isText ? 0 : cell.value.toDouble();
}

}  // namespace zitra::exporting::testing
