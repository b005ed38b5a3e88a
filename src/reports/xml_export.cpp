/*
 * Turns sales documents from the database into an XML page of nested tables and an XSL stylesheet
 * that renders it as HTML. exportedDocuments reads each header with its lines, xmlExportText
 * writes them through a TableWriter, and writeXmlExport derives the file names and stores both
 * files. The writer notes the cell styles it uses while building the table, so the table has to be
 * built before the style section, although it stands after it in the page.
 */
#include "reports/xml_export.h"

#include <QFileInfo>
#include <QTime>
#include <set>

#include "files/whole_file.h"
#include "format/number_text.h"

namespace zitra::reports {

namespace {

// An array of char, which is why the pieces before it are wrapped in QByteArray: two plain string
// literals or arrays cannot be joined with +.
constexpr char kXmlLineEnd[] = "\r\n";

// The cell styles: the heading line, a cell with text, and an empty cell whose "." is written in the
// colour of its background.
enum XmlStyle { kHeadingStyle = 0, kTextStyle = 1, kEmptyStyle = 2 };

// Accepts ASCII letters, digits and the listed signs only. Markup characters such as & and < and
// non-ASCII letters such as Ş are refused, and a single one makes xmlCellText encode the whole
// text. An empty text passes, but xmlCellText deals with that case earlier.
bool isPlainCellText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool letterOrDigit = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (!letterOrDigit && !QStringView(u" _!()*+,-./:;").contains(c))
            return false;
    }
    return true;
}

// The value is written as it stands, without escaping, so it must hold no quote, & or <, and
// nothing outside Latin-1. The calls here pass numbers and fixed words; free text goes through
// xmlCellText instead.
QByteArray xmlAttribute(const char* name, const QString& value) {
    return QByteArray(" ") + name + "=\"" + value.toLatin1() + "\"";
}

// Writes one STYLE element with its four borders. The stylesheet reads these attributes and border
// elements by name, so a renamed one must change there as well.
QByteArray styleElement(int id) {
    const bool heading = id == kHeadingStyle;
    const QString background =
        heading ? QStringLiteral("rgb(192,192,192)") : QStringLiteral("rgb(255,255,255)");
    // The empty style takes its background as font colour, white on white, which hides the "."
    // that xmlCellText puts into an empty cell.
    const QString font = id == kEmptyStyle ? background : QStringLiteral("rgb(0,0,0)");
    QByteArray out = "<STYLE";
    out += xmlAttribute("Id", QString::number(id));
    out += xmlAttribute("AlignText", QStringLiteral("Left"));
    out += xmlAttribute("FontName", QStringLiteral("Tahoma"));
    out += xmlAttribute("FontCharset", QStringLiteral("162"));
    out += xmlAttribute("Bold", heading ? QStringLiteral("True") : QStringLiteral("False"));
    for (const char* flag : {"Italic", "Underline", "StrikeOut"})
        out += xmlAttribute(flag, QStringLiteral("False"));
    out += xmlAttribute("FontColor", font);
    out += xmlAttribute("FontSize", QStringLiteral("8"));
    out += xmlAttribute("BrushStyle", QStringLiteral("Solid"));
    out += xmlAttribute("BrushBkColor", background);
    out += xmlAttribute("BrushFgColor", background);
    out += QByteArray(">") + kXmlLineEnd;
    for (const char* border : {"BORDER_LEFT", "BORDER_UP", "BORDER_RIGHT", "BORDER_DOWN"}) {
        out += QByteArray("<") + border + xmlAttribute("IsDefault", QStringLiteral("False")) +
               xmlAttribute("Width", QStringLiteral("1")) +
               xmlAttribute("Color", QStringLiteral("rgb(128,128,128)")) + ">" + kXmlLineEnd + "</" + border +
               ">" + kXmlLineEnd;
    }
    out += QByteArray("</STYLE>") + kXmlLineEnd;
    return out;
}

// Builds the outer table of headers and, by calling itself, a nested table for the lines of each
// document that has some. One object must serve the whole page, because used gathers the style ids
// of both levels.
class TableWriter {
  public:
    // Being an ordered set, it holds each id once and hands them out ascending, so the style
    // elements come in the order 0, 1, 2 whichever cell was written first.
    std::set<int> used;

    // With documents given, entry r must belong to rows[r]; headersOf keeps that order. A null
    // pointer means a table without nesting, which is how the inner call ends the recursion after
    // one level.
    QByteArray table(const QStringList& columns, const std::vector<QVariantMap>& rows,
                     const std::vector<ExportedDocument>* documents) {
        QByteArray out = "<LINES";
        // Counts the heading, the data rows and one extra line per document with lines; the line
        // of cell widths is not counted. Three documents of which two have lines give 1 + 3 + 2 =
        // 6.
        const int lineCount = 1 + int(rows.size()) + (documents ? nestedCount(*documents) : 0);
        out += xmlAttribute("ColCount", QString::number(columns.size()));
        out += xmlAttribute("RowCount", QString::number(lineCount));
        out += QByteArray(">") + kXmlLineEnd;
        out += QByteArray("<LINE>") + kXmlLineEnd;
        // The first line has no text and carries only the width and height of each column; the
        // headings follow in a line of their own.
        for (int i = 0; i < columns.size(); ++i)
            out += QByteArray("<CELL") + xmlAttribute("Width", QStringLiteral("80")) +
                   xmlAttribute("Height", QStringLiteral("0")) + ">" + kXmlLineEnd + "</CELL>" + kXmlLineEnd;
        out += QByteArray("</LINE>") + kXmlLineEnd;
        out += QByteArray("<LINE>") + kXmlLineEnd;
        for (const QString& column : columns) out += cell(column, kHeadingStyle, false);
        out += "</LINE>";
        for (std::size_t r = 0; r < rows.size(); ++r) {
            out += QByteArray("<LINE>") + kXmlLineEnd;
            for (const QString& column : columns) {
                // A column the row does not hold yields an invalid value, which becomes an empty
                // text and so an empty-style cell. The number of cells per line therefore stays
                // equal to the number of columns.
                const QVariant value = rows[r].value(column);
                const QString text = exportedValueText(value);
                // The alignment follows the type of the value, not its text: Double, Int and
                // LongLong go to the right, everything else to the left, including a text made of
                // digits.
                out += cell(text, text.isEmpty() ? kEmptyStyle : kTextStyle,
                            value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
                                value.typeId() == QMetaType::LongLong);
            }
            out += "</LINE>";
            // A document without lines gets no nested line at all, matching nestedCount; the two
            // conditions must stay alike or RowCount would no longer fit.
            if (documents && !(*documents)[r].lines.empty()) {
                // The wrapping cell is written by hand rather than through cell(), so its style
                // has to be noted here.
                used.insert(kTextStyle);
                out += QByteArray("<LINE>") + kXmlLineEnd;
                // The cell spans all columns of the outer table, so the nested table, which has
                // its own columns, does not disturb the widths of the header columns.
                out += QByteArray("<CELL") + xmlAttribute("Align", QStringLiteral("left")) +
                       xmlAttribute("ColSpan", QString::number(columns.size())) +
                       xmlAttribute("StyleClass", QString::number(kTextStyle)) + ">" + kXmlLineEnd;
                out += table(exportedLineColumns(), (*documents)[r].lines, nullptr);
                out += QByteArray(kXmlLineEnd) + "</CELL>" + kXmlLineEnd;
                out += "</LINE>";
            }
        }
        out += "</LINES>";
        return out;
    }

  private:
    static int nestedCount(const std::vector<ExportedDocument>& documents) {
        int count = 0;
        for (const ExportedDocument& document : documents) count += document.lines.empty() ? 0 : 1;
        return count;
    }
    // Noting the style here ensures that a cell written through this method finds its STYLE
    // element in the page. The text is plain ASCII after xmlCellText, so toLatin1 loses nothing.
    QByteArray cell(const QString& text, int style, bool number) {
        used.insert(style);
        return QByteArray("<CELL") +
               xmlAttribute("Align", number ? QStringLiteral("right") : QStringLiteral("left")) +
               xmlAttribute("StyleClass", QString::number(style)) + ">" + xmlCellText(text).toLatin1() +
               "</CELL>" + kXmlLineEnd;
    }
};

std::vector<QVariantMap> headersOf(const std::vector<ExportedDocument>& documents) {
    std::vector<QVariantMap> headers;
    for (const ExportedDocument& document : documents) headers.push_back(document.header);
    return headers;
}

}  // namespace

// The names are looked up as keys in the header rows with exact case, and their order is the
// column order of the page. The adjacent literals are joined before the split, so each piece but
// the last must end in one space: without it two names would merge, and a doubled space would add
// a nameless column.
const QStringList& exportedDocumentColumns() {
    static const QStringList columns =
        QStringLiteral(
            "SIRKOD FISTUR FISNO FATNO FISTAR TGKODU FIRKOD KDVTUT ISKTUT FISTUT GENTUT USER SATTIP VADETAR "
            "VGUN "
            "FAIZTUT OTV1 OTV1TOPLAM OTV2 OTV2TOPLAM OTV3 OTV3TOPLAM OTV4 OTV4TOPLAMI OTV1MATRAH OTV2MATRAH "
            "OTV3MATRAH OTV4MATRAH KDV1TOP KDV1 KDV2TOP KDV2 KDV3TOP KDV3 KDV4 KDV4TOP KDV5 KDV5TOP MASRAF1 "
            "MASRAF2 "
            "MASRAF3 SATICIKODU MUHKODU DEPOKODU GIRISDEPOKODU OZELKOD ISKORN GENISKTUT SERI ACIKLAMA "
            "NETFISTUT "
            "KDV1KDVSIZMATRAH KDV2KDVSIZMATRAH KDV3KDVSIZMATRAH KDV4KDVSIZMATRAH KDV5KDVSIZMATRAH POSZISYON "
            "TIP "
            "VASIMI KAPANDI ODM HESAPTURU MERKEZHESAP FIRMAGRUPKODU FIRMAALTGRUPKODU FIRMAALTGRUPKODU1 "
            "FIRMAALTGRUPKODU2 DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP DOVIZKUR FIRMAADI FIRMAADRESI "
            "VERGIDAIRESI "
            "VERGINUMARASI SEHIR FIRKODTEMP Alinan Kalan Kasiyer Kasiyeradi Bankakodu Bankaadi KASAKODU "
            "IRSTAR "
            "IRSNO TOPLAMKAR KARORANI ODMTURU SAAT OTVTOPLAMI Yaziile SATICIADI DEPOADI SIRKETADI "
            "CARIDENSORUMLU "
            "SATICIDOLASIMPLANI ODEMETIPI SOZLESMENO ESKIBAKIYE YENIBAKIYE NAKIT KREDI IPTAL")
            .split(u' ');
    return columns;
}

// The columns of the nested tables, looked up in the rows of stkdet; the spacing rule of
// exportedDocumentColumns holds here too.
const QStringList& exportedLineColumns() {
    static const QStringList columns =
        QStringLiteral(
            "SIRKOD FISTUR FISNO FATNO SIRA FISTAR TGKODU FIRKOD BARKODU BARKODUTEMP MALKODU MALADI BIRIMI "
            "KDV "
            "MIKTAR FIYATI DOVIZFIYATI TUTAR KAYIT ACIKLAMA BMIKTAR FARK USER YAZI KDVTUT ISK1 ISK1TUTARI "
            "ISK2 "
            "ISK2TUTARI ISK3 ISK3TUTARI ISK4 ISK4TUTARI ISK5 ISK5TUTARI SATIRISKONTOSU TOPLAMISKONTOTUTARI "
            "TOPLAMSATIRTUTARI SATICIKODU DEPOKODU MUHKODU GIRISDEPOKODU OZELKODU SERI KDVSIZISKDUSTUTAR "
            "POZISYON "
            "STOKOZELKODU STOKGRUPKODU STOKGRUPKODU1 STOKGRUPKODU2 DOVIZTURU DOVIZKURU DOVIZTUTAR HESAPTURU "
            "MERKEZHESAP FIRMAGRUPKODU FIRMAALTGRUPKODU FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 MIKTARTEMP "
            "MALKODUTEMP "
            "MALADITEMP TLTEMP DOVIZFIYATITEMP BIRIMMIKTARTEMP TIP Kasiyer Kasiyeradi Uretici IRSNO IRSTAR "
            "ALISFIYATI KAR KARORANI SANDIKKODU SANDIKADI PARCASAYIS DARALI MUSTKODU MUSTADI OTV OTVTOPLAMI "
            "ODMTURU SATICIADI DEPOADI SIRKETADI CARIDENSORUMLU FIRMAADI ODEMETIPI SOZLESMENO "
            "SATICIDOLASIMPLANI "
            "IPTAL")
            .split(u' ');
    return columns;
}

// Derives both file names and the title from the chosen name. "out/satis.v1.txt" loses ".txt" and
// gives "out/satis.v1.xml", the title "satis_v1_xml" and the stylesheet "out/satis_v1_xml.xsl".
XmlExportFiles xmlExportFiles(const QString& chosen) {
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    QString xml = chosen;
    // The extra 1 is the dot before the suffix. For a name that starts with a dot nothing is cut,
    // so ".rapor" becomes ".rapor.xml" rather than just ".xml".
    if (!suffix.isEmpty() && !info.fileName().startsWith(u'.'))
        xml.chop(suffix.size() + 1);
    xml += QStringLiteral(".xml");
    const QFileInfo xmlInfo(xml);
    QString title = xmlInfo.fileName();
    // Everything but ASCII letters, digits, space, - and _ turns into _, the dot before "xml"
    // included. The stylesheet takes its name from this title, so its href needs no encoded
    // characters.
    for (QChar& c : title) {
        const char16_t u = c.unicode();
        const bool kept = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                          u == ' ' || u == '-' || u == '_';
        if (!kept)
            c = u'_';
    }
    const QString folder = xmlInfo.path();
    // QFileInfo reports the folder "." for a bare name as well. The prefix is then left out, so
    // "satis" gives "satis_xml.xsl", while "./satis" keeps its "./".
    const QString xsl =
        (folder == QLatin1String(".") && !chosen.startsWith(QLatin1String("./")) ? QString()
                                                                                 : folder + u'/') +
        title + QStringLiteral(".xsl");
    return {xml, xsl, title};
}

// Returns a text ready for element content. Empty gives ".", plain text stays as it is, and
// otherwise every character is written as a decimal reference, even the plain ones: "A&B" becomes
// "&#65;&#38;&#66;". The result is ASCII in each case, whatever the input holds.
QString xmlCellText(const QString& text) {
    if (text.isEmpty())
        return QStringLiteral(".");
    if (isPlainCellText(text))
        return text;
    QString out;
    for (const QChar c : text) out += QStringLiteral("&#") + QString::number(c.unicode()) + u';';
    return out;
}

// The null test comes first because a typed null would otherwise be formatted like a value, an Int
// as 0. Its empty result is what makes the table choose the empty style.
QString exportedValueText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return format::formatGeneral(value.toDouble());
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QTime:
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        default:
            return value.toString();
    }
}

// Runs one query for the headers and then one per header for its lines. A blank account bound adds
// no condition, so either end may be open; the date bounds apply in any case and include both
// days.
std::vector<ExportedDocument> exportedDocuments(db::Database& db, const XmlExportRequest& request) {
    QString sql = QStringLiteral("SELECT * FROM stkfis WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ?");
    QVariantList params{request.company, request.from, request.to};
    if (!request.accountFrom.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND FIRKOD >= ?");
        // The bound is passed as a number so that the comparison is numeric: as text, "9" would
        // come after "10".
        params << request.accountFrom.trimmed().toDouble();
    }
    if (!request.accountTo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND FIRKOD <= ?");
        params << request.accountTo.trimmed().toDouble();
    }
    sql += QStringLiteral(" ORDER BY FISTUR, FISNO");
    std::vector<ExportedDocument> documents;
    for (QVariantMap& header : db.rows(sql, params)) {
        ExportedDocument document;
        // The lines are found by company, type and number together. These keys are read from
        // header, so it may be moved into the document only after this query.
        document.lines =
            db.rows(QStringLiteral(
                        "SELECT * FROM stkdet WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? ORDER BY SIRA"),
                    {header.value(QStringLiteral("SIRKOD")), header.value(QStringLiteral("FISTUR")),
                     header.value(QStringLiteral("FISNO"))});
        document.header = std::move(header);
        documents.push_back(std::move(document));
    }
    return documents;
}

// Puts the page together: declarations, title, styles, then the table. An empty list of documents
// still gives a complete page with the heading line, and only the heading style is then written.
QByteArray xmlExportText(const std::vector<ExportedDocument>& documents, const QString& title,
                         const QString& stylesheetName) {
    TableWriter writer;
    // Has to run before the style loop below, as writer.used is empty until the table has been
    // built.
    const QByteArray lines = writer.table(exportedDocumentColumns(), headersOf(documents), &documents);
    QByteArray out = QByteArray("<?xml version=\"1.0\"?>") + kXmlLineEnd;
    out += "<?xml:stylesheet type=\"text/xsl\" href=\"" + xmlCellText(stylesheetName).toLatin1() + "\"?>" +
           kXmlLineEnd;
    out += QByteArray("<CACHE>") + kXmlLineEnd;
    out += "<TITLE>" + xmlCellText(title).toLatin1() + "</TITLE>" + kXmlLineEnd;
    out += QByteArray("<STYLES>") + kXmlLineEnd;
    for (int style : writer.used) out += styleElement(style);
    out += QByteArray("</STYLES>") + kXmlLineEnd;
    out += lines;
    out += "</CACHE>";
    return out;
}

// The template for CELL renders a nested LINES if the cell contains one and the cell's text
// otherwise, which is how the tables end up inside each other. The attributes of a cell are copied
// only where present, so the width line needs no style and the data cells no size.
QByteArray xmlExportStylesheet() {
    static const char kStylesheet[] =
        "<?xml version=\"1.0\"?>\r\n"
        "\r\n"
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\r\n"
        "<xsl:output method=\"html\"/>\r\n"
        "<xsl:template match=\"/\">\r\n"
        "<html><head><title><xsl:value-of select=\"CACHE/TITLE\"/></title>\r\n"
        "<style type=\"text/css\"><xsl:apply-templates select=\"CACHE/STYLES/STYLE\"/></style></head>\r\n"
        "<body><xsl:apply-templates select=\"CACHE/LINES\"/></body></html>\r\n"
        "</xsl:template>\r\n"
        "<xsl:template match=\"STYLE\">\r\n"
        ".Style<xsl:value-of select=\"@Id\"/> { border-style: solid; padding: 3;\r\n"
        " font-family: <xsl:value-of select=\"@FontName\"/>; mso-font-charset: <xsl:value-of "
        "select=\"@FontCharset\"/>;\r\n"
        " font-size: <xsl:value-of select=\"@FontSize\"/>pt; color: <xsl:value-of "
        "select=\"@FontColor\"/>;\r\n"
        " background-color: <xsl:value-of select=\"@BrushBkColor\"/>;\r\n"
        " <xsl:if test=\"@Bold='True'\">font-weight: bold;</xsl:if>\r\n"
        " <xsl:if test=\"@Italic='True'\">font-style: italic;</xsl:if>\r\n"
        " <xsl:if test=\"@Underline='True'\">text-decoration: underline;</xsl:if>\r\n"
        " <xsl:if test=\"@StrikeOut='True'\">text-decoration: line-through;</xsl:if>\r\n"
        " border-left-width: <xsl:value-of select=\"BORDER_LEFT/@Width\"/>; border-left-color: <xsl:value-of "
        "select=\"BORDER_LEFT/@Color\"/>;\r\n"
        " border-top-width: <xsl:value-of select=\"BORDER_UP/@Width\"/>; border-top-color: <xsl:value-of "
        "select=\"BORDER_UP/@Color\"/>;\r\n"
        " border-right-width: <xsl:value-of select=\"BORDER_RIGHT/@Width\"/>; border-right-color: "
        "<xsl:value-of select=\"BORDER_RIGHT/@Color\"/>;\r\n"
        " border-bottom-width: <xsl:value-of select=\"BORDER_DOWN/@Width\"/>; border-bottom-color: "
        "<xsl:value-of select=\"BORDER_DOWN/@Color\"/>; }\r\n"
        "</xsl:template>\r\n"
        "<xsl:template match=\"LINES\">\r\n"
        "<table border=\"0\" cellspacing=\"0\"><xsl:apply-templates select=\"LINE\"/></table>\r\n"
        "</xsl:template>\r\n"
        "<xsl:template match=\"LINE\">\r\n"
        "<tr><xsl:apply-templates select=\"CELL\"/></tr>\r\n"
        "</xsl:template>\r\n"
        "<xsl:template match=\"CELL\">\r\n"
        "<td nowrap=\"nowrap\">\r\n"
        "<xsl:if test=\"@Width\"><xsl:attribute name=\"width\"><xsl:value-of "
        "select=\"@Width\"/></xsl:attribute></xsl:if>\r\n"
        "<xsl:if test=\"@Height\"><xsl:attribute name=\"height\"><xsl:value-of "
        "select=\"@Height\"/></xsl:attribute></xsl:if>\r\n"
        "<xsl:if test=\"@Align\"><xsl:attribute name=\"align\"><xsl:value-of "
        "select=\"@Align\"/></xsl:attribute></xsl:if>\r\n"
        "<xsl:if test=\"@ColSpan\"><xsl:attribute name=\"colspan\"><xsl:value-of "
        "select=\"@ColSpan\"/></xsl:attribute></xsl:if>\r\n"
        "<xsl:if test=\"@RowSpan\"><xsl:attribute name=\"rowspan\"><xsl:value-of "
        "select=\"@RowSpan\"/></xsl:attribute></xsl:if>\r\n"
        "<xsl:if test=\"@StyleClass\"><xsl:attribute name=\"class\">style<xsl:value-of "
        "select=\"@StyleClass\"/></xsl:attribute></xsl:if>\r\n"
        "<xsl:choose><xsl:when test=\"LINES\"><xsl:apply-templates select=\"LINES\"/></xsl:when>\r\n"
        "<xsl:otherwise><xsl:value-of select=\".\"/></xsl:otherwise></xsl:choose>\r\n"
        "</td>\r\n"
        "</xsl:template>\r\n"
        "</xsl:stylesheet>\r\n";
    return QByteArray(kStylesheet);
}

// Returns an empty string when the replacement yields no value, otherwise the text it hands back.
QString writeXmlExport(const std::vector<ExportedDocument>& documents, const QString& chosen) {
    const XmlExportFiles files = xmlExportFiles(chosen);
    // The page refers to the stylesheet by its bare name, since both lie in the same folder; the
    // pair can be moved together without breaking the link.
    const QString stylesheetName = QFileInfo(files.xsl).fileName();
    // The page and its stylesheet are replaced together or not at all.
    return files::replaceFilesWhole({{files.xml, xmlExportText(documents, files.title, stylesheetName)},
                                     {files.xsl, xmlExportStylesheet()}})
        .value_or(QString());
}

}  // namespace zitra::reports
