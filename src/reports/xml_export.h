#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::reports {

inline constexpr const char* kXmlExportClass = "Txmlaktarim";

// The columns of the export's two levels, in their order: the documents' and their lines'.
const QStringList& exportedDocumentColumns();
const QStringList& exportedLineColumns();

// The two files of an export chosen under `chosen`: the XML file (the name with its extension made
// ".xml") and its stylesheet beside it (the XML file's name with every character but A-Z, a-z, digits, a
// blank, "-" and "_" made "_", then ".xsl": "satislar" gives satislar.xml and satislar_xml.xsl).
struct XmlExportFiles {
    QString xml;
    QString xsl;
    QString title;  // the stylesheet's name without folder and extension
};
XmlExportFiles xmlExportFiles(const QString& chosen);

// A cell's text as the file holds it: "." for an empty text; a text of letters A-Z and a-z, digits, blanks
// and "_!()*+,-./:;" as it is; any other text wholly as decimal character references ("&#351;").
QString xmlCellText(const QString& text);

// A stored value as the grid shows it: numbers in their shortest form with a decimal comma, dates as
// dd.MM.yyyy, times as hh:mm:ss.
QString exportedValueText(const QVariant& value);

struct ExportedDocument {
    QVariantMap header;
    std::vector<QVariantMap> lines;
};

struct XmlExportRequest {
    QString company;
    QDate from, to;
    // The account range; an empty bound is open.
    QString accountFrom, accountTo;
};

// The company's stock documents dated in the range with an account in the range, by type and number, each
// with its own lines (same company, type and number), in line order.
std::vector<ExportedDocument> exportedDocuments(db::Database& db, const XmlExportRequest& request);

// The XML text of the documents: a table of the documents under a heading line of their column names,
// each document's lines in a nested table in the line below it.
QByteArray xmlExportText(const std::vector<ExportedDocument>& documents, const QString& title,
                         const QString& stylesheetName);
// The fixed stylesheet that shows such a file as an HTML table.
QByteArray xmlExportStylesheet();

// Writes both files (each to a temporary name, then renamed over the old one); the file error on failure.
QString writeXmlExport(const std::vector<ExportedDocument>& documents, const QString& chosen);

}  // namespace zitra::reports
