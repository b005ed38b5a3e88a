/*
 * Converts a report template to XML and back, and loads and saves it as a file. Reader walks the
 * XML once from front to back, fills the model over its defaults and throws TemplateError with a
 * line number at the first bad value; loadTemplateFile turns that into a failed Outcome. Writer
 * goes through the model in the same structure and leaves out optional attributes that hold their
 * default unless the source file gave them. The SourceAttributes that Reader records on each
 * element are what Writer consults for this, so an attribute added to one class has to be added to
 * the other.
 */
#include "report/template_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <initializer_list>

#include "files/whole_file.h"
#include "settings/program_folder.h"

namespace zitra::report {

namespace {

// ---- writing ----

QString number(double value) {
    // The shortest text that reads back as the same double, so 0.2 is written as "0.2" and
    // repeated saving does not drift.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// An opaque colour becomes #RRGGBB, any other #AARRGGBB; QColor::fromString reads both forms back.
QString colorText(const QColor& color) {
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// The reverse of readFrame: four sides give "all", left and bottom give "left,bottom", no side
// gives an empty string.
QString frameText(const Frame& frame) {
    if (frame.left && frame.top && frame.right && frame.bottom)
        return QStringLiteral("all");
    QStringList sides;
    if (frame.left)
        sides << QStringLiteral("left");
    if (frame.top)
        sides << QStringLiteral("top");
    if (frame.right)
        sides << QStringLiteral("right");
    if (frame.bottom)
        sides << QStringLiteral("bottom");
    return sides.join(QLatin1Char(','));
}

// Every element follows the same order: set source_, start the element, write its attributes,
// write the unknown ones, then the children or text. The stream writer can add attributes only to
// an element that was just started, and the helpers look at source_, so neither may move behind a
// child.
class Writer {
  public:
    explicit Writer(QByteArray* out) : xml_(out) {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
    }

    void write(const ReportTemplate& report) {
        xml_.writeStartDocument();
        xml_.writeStartElement(QStringLiteral("report"));
        // From here the helpers judge by the attributes of <report>; writePage and the later
        // methods point source_ at their own element.
        source_ = &report.source;
        xml_.writeAttribute(QStringLiteral("mode"), report.mode == ReportMode::Text
                                                        ? QStringLiteral("text")
                                                        : QStringLiteral("graphic"));
        text("title", report.title, {});
        unknown();
        writePage(report.page);
        writeTextPage(report.text);
        if (!report.values.empty()) {
            xml_.writeStartElement(QStringLiteral("values"));
            for (const ReportValue& value : report.values) writeValue(value);
            xml_.writeEndElement();
        }
        for (const Band& band : report.bands) writeBand(band);
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

  private:
    // An attribute is written when it differs from the default, or when the file it was read from gave it.
    bool given(const char* name) const { return source_ && source_->given.contains(QLatin1String(name)); }
    // The fallback must equal what the reader leaves when the attribute is missing, otherwise an
    // omitted value would come back changed.
    void text(const char* name, const QString& value, const QString& fallback) {
        if (value != fallback || given(name))
            xml_.writeAttribute(QLatin1String(name), value);
    }
    void num(const char* name, double value, double fallback) {
        if (value != fallback || given(name))
            xml_.writeAttribute(QLatin1String(name), number(value));
    }
    void flag(const char* name, bool value, bool fallback) {
        if (value != fallback || given(name))
            xml_.writeAttribute(QLatin1String(name),
                                value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // An invalid colour is left out even where the file gave the attribute: QColor would spell it
    // as black, and an object without a fill would come back with one.
    void color(const char* name, const QColor& value, const QColor& fallback) {
        if ((value != fallback || given(name)) && value.isValid())
            xml_.writeAttribute(QLatin1String(name), colorText(value));
    }
    // What this version does not read goes back as it came, after what it writes.
    void unknown() {
        if (!source_)
            return;
        for (const auto& [name, value] : source_->unknown) xml_.writeAttribute(name, value);
    }

    void writePage(const PageSetup& page) {
        const PageSetup d;
        // A page the file did not give stays unwritten while it holds the defaults (a text report's).
        if (page == d && !page.source.read)
            return;
        source_ = &page.source;
        xml_.writeStartElement(QStringLiteral("page"));
        // Paper and both sizes are written even at their defaults, so the size does not depend on
        // the paper table when the file is read again.
        xml_.writeAttribute(QStringLiteral("paper"), page.paper);
        xml_.writeAttribute(QStringLiteral("width"), number(page.widthMm));
        xml_.writeAttribute(QStringLiteral("height"), number(page.heightMm));
        text("orientation",
             page.orientation == Orientation::Landscape ? QStringLiteral("landscape")
                                                        : QStringLiteral("portrait"),
             QStringLiteral("portrait"));
        num("left", page.leftMm, d.leftMm);
        num("top", page.topMm, d.topMm);
        num("right", page.rightMm, d.rightMm);
        num("bottom", page.bottomMm, d.bottomMm);
        // The integer counts go through the double helper too; a double holds any int exactly.
        num("columns", page.columns, d.columns);
        num("columnGap", page.columnGapMm, d.columnGapMm);
        flag("titleBelowHeader", page.titleBelowPageHeader, d.titleBelowPageHeader);
        text("printer", page.printerName, d.printerName);
        num("copies", page.copies, d.copies);
        unknown();
        xml_.writeEndElement();
    }

    void writeTextPage(const TextSetup& setup) {
        const TextSetup d;
        // The comparison ignores `source`, whose operator== is constantly true, so whether the
        // file had the element needs its own test.
        if (setup == d && !setup.source.read)
            return;
        source_ = &setup.source;
        xml_.writeStartElement(QStringLiteral("textPage"));
        num("columns", setup.columns, d.columns);
        num("lines", setup.linesPerPage, d.linesPerPage);
        flag("condensed", setup.condensed, d.condensed);
        text("model", setup.printerModel, d.printerModel);
        unknown();
        xml_.writeEndElement();
    }

    void writeValue(const ReportValue& value) {
        const ReportValue d;
        source_ = &value.source;
        xml_.writeStartElement(QStringLiteral("value"));
        xml_.writeAttribute(QStringLiteral("name"), value.name);
        xml_.writeAttribute(QStringLiteral("aggregate"), aggregateName(value.aggregate));
        text("expression", value.expression, d.expression);
        text("dataBand", value.dataBand, d.dataBand);
        // Enums are compared by their written names, which lets them share the text helper.
        text("reset", resetScopeName(value.reset), resetScopeName(d.reset));
        text("group", value.group, d.group);
        unknown();
        xml_.writeEndElement();
    }

    void writeBand(const Band& band) {
        const Band d;
        source_ = &band.source;
        xml_.writeStartElement(QStringLiteral("band"));
        xml_.writeAttribute(QStringLiteral("type"), bandTypeName(band.type));
        xml_.writeAttribute(QStringLiteral("name"), band.name);
        xml_.writeAttribute(QStringLiteral("height"), number(band.height));
        flag("canGrow", band.canGrow, d.canGrow);
        text("condition", band.printCondition, d.printCondition);
        text("dataset", band.dataset, d.dataset);
        text("master", band.master, d.master);
        text("masterField", band.masterField, d.masterField);
        text("detailField", band.detailField, d.detailField);
        text("break", band.breakExpression, d.breakExpression);
        text("group", band.group, d.group);
        unknown();
        // Each object moves source_ to itself, so nothing of the band's own attributes may be
        // written after this loop.
        for (const ReportObject& object : band.objects) writeObject(object);
        xml_.writeEndElement();
    }

    void writeObject(const ReportObject& o) {
        const ReportObject d;
        source_ = &o.source;
        // The kind is carried by the element name, not by an attribute; readBand turns it back
        // with objectKindFromName.
        xml_.writeStartElement(objectKindName(o.kind));
        text("name", o.name, d.name);
        xml_.writeAttribute(QStringLiteral("x"), number(o.x));
        xml_.writeAttribute(QStringLiteral("y"), number(o.y));
        xml_.writeAttribute(QStringLiteral("width"), number(o.width));
        xml_.writeAttribute(QStringLiteral("height"), number(o.height));
        text("font", o.font.family, d.font.family);
        num("size", o.font.sizePt, d.font.sizePt);
        flag("bold", o.font.bold, d.font.bold);
        flag("italic", o.font.italic, d.font.italic);
        flag("underline", o.font.underline, d.font.underline);
        text("align",
             o.hAlign == HAlign::Center  ? QStringLiteral("center")
             : o.hAlign == HAlign::Right ? QStringLiteral("right")
                                         : QStringLiteral("left"),
             QStringLiteral("left"));
        text("valign",
             o.vAlign == VAlign::Center   ? QStringLiteral("center")
             : o.vAlign == VAlign::Bottom ? QStringLiteral("bottom")
                                          : QStringLiteral("top"),
             QStringLiteral("top"));
        flag("wrap", o.wordWrap, d.wordWrap);
        text("frame", frameText(o.frame), frameText(d.frame));
        num("frameWidth", o.frame.widthMm, d.frame.widthMm);
        color("color", o.color, d.color);
        num("lineWidth", o.lineWidthMm, d.lineWidthMm);
        color("fill", o.fillColor, d.fillColor);
        flag("keepAspect", o.keepAspect, d.keepAspect);
        // A barcode states its type even when it is the default ean13. Other kinds write it just
        // when their file had it.
        if (o.kind == ObjectKind::Barcode || given("type"))
            xml_.writeAttribute(QStringLiteral("type"), barcodeTypeName(o.barcodeType));
        flag("showText", o.showText, d.showText);
        unknown();
        // An image's element text is its file bytes in Base64, while the other kinds hold their
        // content there; the reader makes the same split by kind.
        if (o.kind == ObjectKind::Image)
            xml_.writeCharacters(QString::fromLatin1(o.imageData.toBase64()));
        else if (!o.content.isEmpty())
            xml_.writeCharacters(o.content);
        xml_.writeEndElement();
    }

    QXmlStreamWriter xml_;
    // Not owned: points into the template being written, at the element whose attributes are in
    // progress.
    const SourceAttributes* source_ = nullptr;
};

// ---- reading ----

class Reader {
  public:
    explicit Reader(const QByteArray& xml) : xml_(xml) {}

    // Attributes belong to the reader's current element, so they are read before the loop steps to
    // the first child. A missing mode leaves Graphic, an unknown one fails.
    ReportTemplate read() {
        ReportTemplate report;
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("report"))
            fail(QStringLiteral("<report> bekleniyor"));
        const QString mode = attr("mode");
        if (mode.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
            report.mode = ReportMode::Text;
        else if (!mode.isEmpty() && mode.compare(QLatin1String("graphic"), Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("bilinmeyen mod: ") + mode);
        report.title = attr("title");
        report.source = sourceOf({"mode", "title"});
        // readNextStartElement returns false at the end tag of the current element, so each branch
        // must consume its element up to its own end tag. If one stopped earlier, that tag would
        // end this loop and the rest of the template would be lost.
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == QLatin1String("page"))
                readPage(report.page);
            else if (name == QLatin1String("textPage"))
                readTextPage(report.text);
            else if (name == QLatin1String("values"))
                readValues(report.values);
            else if (name == QLatin1String("band"))
                report.bands.push_back(readBand());
            else
                xml_.skipCurrentElement();
        }
        // Malformed or cut-off XML ends the loops just as a normal end tag does. Without this test
        // half a file would pass as a complete, shorter template.
        if (xml_.hasError())
            fail(xml_.errorString());
        return report;
    }

  private:
    // The line is where the reader stands at that moment. Since this does not return, the helpers
    // below assign their target only after a value has passed.
    [[noreturn]] void fail(const QString& what) {
        throw TemplateError(QStringLiteral("satır %1: %2").arg(xml_.lineNumber()).arg(what).toStdString());
    }

    // A missing attribute and an empty one both give an empty string; has() tells them apart where
    // that matters.
    QString attr(const char* name) const { return xml_.attributes().value(QLatin1String(name)).toString(); }

    // The attributes of the current element: which of the `known` ones it gives, and the others as written.
    SourceAttributes sourceOf(std::initializer_list<const char*> known) const {
        SourceAttributes source;
        source.read = true;
        for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
            const QString name = attribute.qualifiedName().toString();
            const bool read = std::any_of(known.begin(), known.end(),
                                          [&name](const char* k) { return name == QLatin1String(k); });
            if (read)
                source.given << name;
            else
                source.unknown.emplace_back(name, attribute.value().toString());
        }
        return source;
    }
    bool has(const char* name) const { return xml_.attributes().hasAttribute(QLatin1String(name)); }

    void num(const char* name, double& target) {
        if (!has(name))
            return;
        bool ok = false;
        const double value = attr(name).toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("%1 sayı değil: %2").arg(QLatin1String(name), attr(name)));
        target = value;
    }
    // Read as a double and cut towards zero: "2.7" gives 2. Starting from the target keeps the
    // default when the attribute is missing.
    void integer(const char* name, int& target) {
        double value = target;
        num(name, value);
        target = int(value);
    }
    // Unlike numbers and colours this does not fail: "true" in any case and "1" set the flag, any
    // other text clears it, even where the default is true.
    void flag(const char* name, bool& target) {
        if (has(name))
            target = attr(name).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || attr(name) == "1";
    }
    void text(const char* name, QString& target) {
        if (has(name))
            target = attr(name);
    }
    void color(const char* name, QColor& target) {
        if (!has(name))
            return;
        const QColor value = QColor::fromString(attr(name));
        if (!value.isValid())
            fail(QStringLiteral("geçersiz renk: ") + attr(name));
        target = value;
    }
    // The parser is one of the ...FromName functions, so case does not matter, and a name it does
    // not know fails instead of falling back to the default.
    template <typename Enum>
    void choice(const char* name, Enum& target, std::optional<Enum> (*parse)(const QString&)) {
        if (!has(name))
            return;
        const auto value = parse(attr(name));
        if (!value)
            fail(QStringLiteral("%1 geçersiz: %2").arg(QLatin1String(name), attr(name)));
        target = *value;
    }

    void readPage(PageSetup& page) {
        page.source = sourceOf({"paper", "width", "height", "orientation", "left", "top", "right", "bottom",
                                "columns", "columnGap", "titleBelowHeader", "printer", "copies"});
        text("paper", page.paper);
        // The named size has to come before width and height, which then override it one by one:
        // A5 alone gives 148 x 210, A5 with width 150 gives 150 x 210. "Custom" or an unknown
        // paper keeps the model's 210 x 297 for a size not given.
        if (const auto size = paperSizeMm(page.paper)) {
            page.widthMm = size->width();
            page.heightMm = size->height();
        }
        num("width", page.widthMm);
        num("height", page.heightMm);
        // The sizes are not swapped here, as PageSetup::sizeMm does that when asked; any other
        // orientation text leaves portrait.
        if (attr("orientation").compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
            page.orientation = Orientation::Landscape;
        num("left", page.leftMm);
        num("top", page.topMm);
        num("right", page.rightMm);
        num("bottom", page.bottomMm);
        integer("columns", page.columns);
        num("columnGap", page.columnGapMm);
        flag("titleBelowHeader", page.titleBelowPageHeader);
        text("printer", page.printerName);
        integer("copies", page.copies);
        // Moves past the end tag, as the loop in read() expects; child elements are ignored.
        xml_.skipCurrentElement();
    }

    void readTextPage(TextSetup& setup) {
        setup.source = sourceOf({"columns", "lines", "condensed", "model"});
        integer("columns", setup.columns);
        integer("lines", setup.linesPerPage);
        flag("condensed", setup.condensed);
        text("model", setup.printerModel);
        xml_.skipCurrentElement();
    }

    void readValues(std::vector<ReportValue>& values) {
        // The same contract one level down: this loop ends at the end tag of <values>, and each
        // <value> is skipped to its own end once its attributes are taken.
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("value")) {
                xml_.skipCurrentElement();
                continue;
            }
            ReportValue value;
            value.source = sourceOf({"name", "aggregate", "expression", "dataBand", "reset", "group"});
            text("name", value.name);
            choice("aggregate", value.aggregate, &aggregateFromName);
            text("expression", value.expression);
            text("dataBand", value.dataBand);
            choice("reset", value.reset, &resetScopeFromName);
            text("group", value.group);
            values.push_back(value);
            xml_.skipCurrentElement();
        }
    }

    Band readBand() {
        Band band;
        band.source = sourceOf({"type", "name", "height", "canGrow", "condition", "dataset", "master",
                                "masterField", "detailField", "break", "group"});
        choice("type", band.type, &bandTypeFromName);
        // The type is required. choice() leaves the default when the attribute is missing, and
        // without this test such a band would pass as master data.
        if (!has("type"))
            fail(QStringLiteral("bant türü yok"));
        text("name", band.name);
        num("height", band.height);
        flag("canGrow", band.canGrow);
        text("condition", band.printCondition);
        text("dataset", band.dataset);
        text("master", band.master);
        text("masterField", band.masterField);
        text("detailField", band.detailField);
        text("break", band.breakExpression);
        text("group", band.group);
        // All band attributes must be read by now, because stepping to a child replaces the
        // current attributes.
        while (xml_.readNextStartElement()) {
            // This lookup ignores case, so <Text> is read as a text object, whereas <band> and
            // <page> must match exactly. An element that names no kind is skipped with its
            // children.
            const auto kind = objectKindFromName(xml_.name().toString());
            if (!kind) {
                xml_.skipCurrentElement();
                continue;
            }
            band.objects.push_back(readObject(*kind));
        }
        return band;
    }

    ReportObject readObject(ObjectKind kind) {
        ReportObject o;
        o.kind = kind;
        o.source = sourceOf({"name", "x", "y", "width", "height", "font", "size", "bold", "italic", "underline",
                             "align", "valign", "wrap", "frame", "frameWidth", "color", "lineWidth", "fill",
                             "keepAspect", "type", "showText"});
        text("name", o.name);
        num("x", o.x);
        num("y", o.y);
        num("width", o.width);
        num("height", o.height);
        text("font", o.font.family);
        num("size", o.font.sizePt);
        flag("bold", o.font.bold);
        flag("italic", o.font.italic);
        flag("underline", o.font.underline);
        // An unknown or missing alignment quietly becomes left, and below it top, instead of
        // failing as choice() would.
        const QString align = attr("align").toLower();
        o.hAlign = align == QLatin1String("center")  ? HAlign::Center
                   : align == QLatin1String("right") ? HAlign::Right
                                                     : HAlign::Left;
        const QString valign = attr("valign").toLower();
        o.vAlign = valign == QLatin1String("center")   ? VAlign::Center
                   : valign == QLatin1String("bottom") ? VAlign::Bottom
                                                       : VAlign::Top;
        flag("wrap", o.wordWrap);
        readFrame(o.frame);
        color("color", o.color);
        num("lineWidth", o.lineWidthMm);
        color("fill", o.fillColor);
        flag("keepAspect", o.keepAspect);
        choice("type", o.barcodeType, &barcodeTypeFromName);
        flag("showText", o.showText);
        // Has to stay last, since it runs to the end tag and the attributes are gone afterwards. A
        // child element inside the object raises a stream error, which ends the loops above and is
        // reported by read().
        const QString body = xml_.readElementText();
        if (kind == ObjectKind::Image)
            o.imageData = QByteArray::fromBase64(body.trimmed().toLatin1());
        else
            o.content = body;
        return o;
    }

    void readFrame(Frame& frame) {
        // Read even without a frame attribute, so a width given alone survives.
        num("frameWidth", frame.widthMm);
        if (!has("frame"))
            return;
        const QStringList sides = attr("frame").toLower().split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Entries add up and unknown ones are ignored: "left, bottom" sets two sides, with the
        // blank before "bottom" trimmed, and an empty attribute sets none.
        for (const QString& raw : sides) {
            const QString side = raw.trimmed();
            const bool all = side == QLatin1String("all");
            frame.left |= all || side == QLatin1String("left");
            frame.top |= all || side == QLatin1String("top");
            frame.right |= all || side == QLatin1String("right");
            frame.bottom |= all || side == QLatin1String("bottom");
        }
    }

    QXmlStreamReader xml_;
};

}  // namespace

// Throws TemplateError on bad input; callers that want an Outcome go through loadTemplateFile.
ReportTemplate parseTemplate(const QByteArray& xml) {
    return Reader(xml).read();
}

QByteArray writeTemplate(const ReportTemplate& report) {
    QByteArray out;
    Writer(&out).write(report);
    return out;
}

// Qt resource paths (":/...") and absolute paths are used as they are, other names are resolved by
// the settings. Both file functions treat an empty result as a failure.
QString templatePath(const QString& fileName) {
    if (fileName.startsWith(QLatin1Char(':')) || QDir::isAbsolutePath(fileName))
        return fileName;
    return settings::resolveTemplateFile(fileName);
}

Outcome loadTemplateFile(const QString& fileName, ReportTemplate& report) {
    const QString path = templatePath(fileName);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Outcome::failure(QStringLiteral("\"%1\" dosyası açılamadı.").arg(fileName));
    try {
        // Parsing finishes before the assignment, so on failure the caller's `report` keeps its
        // earlier contents.
        report = parseTemplate(file.readAll());
    } catch (const TemplateError& error) {
        return Outcome::failure(QStringLiteral("\"%1\" rapor dosyası okunamadı: %2")
                                    .arg(fileName, QString::fromStdString(error.what())));
    }
    return Outcome::success();
}

Outcome saveTemplateFile(const QString& fileName, const ReportTemplate& report) {
    const QString path = templatePath(fileName);
    if (path.isEmpty())
        return Outcome::failure(QStringLiteral("\"%1\" dosyası yazılamadı.").arg(fileName));
    // Creates missing parent folders before the write; an existing folder is left as it is.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The whole XML is built in memory before the file is touched. A value returned here is the
    // error message, and no value means success.
    if (const auto error = files::replaceFileWhole(path, writeTemplate(report)))
        return Outcome::failure(*error);
    return Outcome::success();
}

}  // namespace zitra::report
