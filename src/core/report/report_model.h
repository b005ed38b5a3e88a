#pragma once

#include <QByteArray>
#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The template model: what a template file holds, as plain values. The engine prepares pages from it,
// the template file is its XML form (template_xml.h) and the designer edits it. Nothing here runs.
//
// Units: in a graphic report every position and size is in millimetres; in a text report (mode Text)
// x and width count character columns, y and height count lines.
//
// Content of text and barcode objects mixes literal text with expressions in brackets:
//   [dataset.FIELD]              a field of the current row of a named dataset
//   [:<###,##0.#0>dataset.FIELD] the same through a display mask (format/display_mask.h)
//   [NAME]                       a report value by name, or a system value: DATE, TIME, PAGE, PAGES, LINE
// Names are matched case-insensitively. A bracket that does not hold such a name stays literal text.
namespace zitra::report {

// What a template file wrote on one element besides the values the model reads: the names of the attributes
// it gave (written back even where they hold the default, so a file saved again keeps what it said) and
// the attributes this version does not know, kept as they stand. It is not part of what a template prints:
// two templates that print alike are equal however their files spell them.
struct SourceAttributes {
    bool read = false;  // the file had the element
    QStringList given;
    std::vector<std::pair<QString, QString>> unknown;
    bool operator==(const SourceAttributes&) const { return true; }
};

enum class ReportMode { Graphic, Text };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    QString paper = QStringLiteral("A4");  // "A4", "A5", "A3", "Letter", "Legal" or "Custom"
    // The sizes as the template writes them, in either order; for a named paper, its own size unless the
    // template gives others. They are kept as written, so a template saved again reads the same.
    double widthMm = 210;
    double heightMm = 297;
    Orientation orientation = Orientation::Portrait;
    double leftMm = 10, topMm = 10, rightMm = 10, bottomMm = 10;
    int columns = 1;  // label columns: master data rows fill the columns left to right before moving down
    double columnGapMm = 0;
    // On the first page the title band prints above the page header, unless the template puts it below.
    bool titleBelowPageHeader = false;
    QString printerName;  // empty: the default printer (text mode: the raw queue)
    int copies = 1;
    SourceAttributes source;

    // Width and height as printed: a landscape page has its long side across, whichever order its sizes
    // are written in; a portrait page is as written (a label may be wider than tall).
    QSizeF sizeMm() const;
    bool operator==(const PageSetup&) const = default;
};

// The character grid of a text report, for dot-matrix printers.
struct TextSetup {
    int columns = 80;
    int linesPerPage = 66;  // 0: continuous roll, no form feed
    bool condensed = false;
    QString printerModel = QStringLiteral("Epson printers");
    SourceAttributes source;
    bool operator==(const TextSetup&) const = default;
};

enum class BandType {
    Title,         // once, at the start: above the first page's header (PageSetup::titleBelowPageHeader)
    PageHeader,    // top of every page
    ColumnHeader,  // before its data band's first row and again on every new page while it prints
    GroupHeader,   // when its break expression changes (and before the first row)
    MasterData,    // once per row of its dataset (once, when no dataset is named)
    DetailData,    // for each master row: the rows of its dataset that match the link
    GroupFooter,   // after the last row of its group
    Summary,       // once, at the end
    PageFooter,    // bottom of every page
};

enum class ObjectKind { Text, Line, Rectangle, Image, Barcode };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class BarcodeType { Ean13, Ean8, Code128, Code39, Itf14, QrCode };

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double sizePt = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    double widthMm = 0.2;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const Frame&) const = default;
};

// One object of a band; the fields a kind does not use keep their defaults.
struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    double x = 0, y = 0, width = 0, height = 0;  // relative to the band's top left
    // Text: literal text and expressions. Barcode: the data to encode (expressions allowed).
    QString content;
    // Text
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;
    Frame frame;
    QColor color = QColor(Qt::black);  // text, line and outline colour
    // Line: from (x, y) to (x + width, y + height). Rectangle: outline width and fill.
    double lineWidthMm = 0.2;
    QColor fillColor;  // invalid: no fill
    // Image: the picture's file bytes (PNG, JPEG, BMP).
    QByteArray imageData;
    bool keepAspect = true;
    // Barcode
    BarcodeType barcodeType = BarcodeType::Ean13;
    bool showText = true;
    SourceAttributes source;

    bool operator==(const ReportObject&) const = default;
};

struct Band {
    BandType type = BandType::MasterData;
    QString name;  // unique in the template; other bands refer to it
    double height = 0;
    bool canGrow = false;    // wrapping text objects may make the band taller
    QString printCondition;  // empty, or an expression with at most one of = <> < > <= >=
    // MasterData, DetailData: the dataset iterated.
    QString dataset;
    // ColumnHeader, GroupHeader, DetailData: the data band it belongs to (empty: the first master band).
    QString master;
    // DetailData: only rows whose detailField equals the master row's masterField (empty: every row).
    QString masterField;
    QString detailField;
    // GroupHeader: a new group starts whenever this expression's text changes.
    QString breakExpression;
    // GroupFooter: the name of its group header.
    QString group;
    std::vector<ReportObject> objects;
    SourceAttributes source;

    bool operator==(const Band&) const = default;
};

// Average: the mean of the rows whose expression gives a number (none: empty).
enum class Aggregate { Sum, Count, Min, Max, Average };
enum class ResetScope { Report, Page, Group };

// A named value that adds up rows of a data band: [TOPLAM] in a footer prints it.
struct ReportValue {
    QString name;
    Aggregate aggregate = Aggregate::Sum;
    QString expression;  // what each row contributes, e.g. "[DATA.FARK]"; unused by Count
    QString dataBand;    // the data band whose printed rows count (empty: the first master band)
    ResetScope reset = ResetScope::Report;
    QString group;  // Group reset: the group header's name (empty: the innermost group of the data band)
    SourceAttributes source;
    bool operator==(const ReportValue&) const = default;
};

struct ReportTemplate {
    ReportMode mode = ReportMode::Graphic;
    QString title;
    PageSetup page;
    TextSetup text;
    std::vector<ReportValue> values;
    std::vector<Band> bands;  // group headers nest in the order they appear: first is outermost
    SourceAttributes source;  // of the <report> element

    const Band* findBand(const QString& name) const;
    bool operator==(const ReportTemplate&) const = default;
};

// Names as the template file writes them ("masterData", "ean13"...).
QString bandTypeName(BandType type);
std::optional<BandType> bandTypeFromName(const QString& name);
QString objectKindName(ObjectKind kind);
std::optional<ObjectKind> objectKindFromName(const QString& name);
QString barcodeTypeName(BarcodeType type);
std::optional<BarcodeType> barcodeTypeFromName(const QString& name);
QString aggregateName(Aggregate aggregate);
std::optional<Aggregate> aggregateFromName(const QString& name);
QString resetScopeName(ResetScope scope);
std::optional<ResetScope> resetScopeFromName(const QString& name);

// Portrait size of a named paper; nullopt for "Custom" and unknown names.
std::optional<QSizeF> paperSizeMm(const QString& paper);

}  // namespace zitra::report
