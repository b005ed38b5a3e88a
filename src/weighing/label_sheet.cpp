/*
 * Turns label items into rows for printing, and layout texts into a report template that places
 * the fields of those rows on a label. The two halves meet through names: the template's
 * expressions refer to frxDBDataset1 and to fields such as ADI and BARKODU, so a renamed field has
 * to change on both sides. Text and barcode lengths pass through report units, each with its own
 * factor, before they become millimetres. The barcode checks work on finished rows, after the
 * texts have been cut. No state is kept between calls apart from the constant key lists.
 */
#include "weighing/label_sheet.h"

#include <cmath>

#include "format/number_text.h"
#include "report/barcode.h"

namespace zitra::weighing {

namespace {

// A text length of 10 becomes 37.6 units and then 37.6 × 25.4 / 96 = 9.95 mm.
constexpr double kUnitsPerMm = 3.76;
// Barcode margins and height use this larger factor: 10 becomes 40 units, or 10.58 mm, so an equal
// top margin puts the barcode slightly lower than a text.
constexpr double kBarcodeUnits = 4;
// labelBarcode divides by this and labelReport multiplies by it again, so a layout width of 30
// prints 30 mm wide.
constexpr double kBarcodeNaturalWidth = 27.163636;  // 1494 / 55
constexpr double kMmPerReportUnit = 25.4 / 96;

// A missing key reads as an empty text, and a text that does not parse counts 0, so an incomplete
// layout still gives a report.
double layoutNumber(const LabelLayout& layout, const QString& key) {
    return format::parseNumber(layout.value(key).trimmed()).value_or(0);
}

// Stricter than layoutNumber: "8,5" is no whole number and gives 0, not 8.
int layoutWhole(const LabelLayout& layout, const QString& key) {
    bool ok = false;
    const int value = layout.value(key).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The field name serves as object name and as dataset column. The box comes in report units and
// leaves in millimetres.
report::ReportObject labelText(const QString& field, const LabelBox& box) {
    report::ReportObject text;
    text.kind = report::ObjectKind::Text;
    text.name = field;
    text.x = box.left * kMmPerReportUnit;
    text.y = box.top * kMmPerReportUnit;
    text.width = box.width * kMmPerReportUnit;
    text.height = box.height * kMmPerReportUnit;
    text.content = QStringLiteral("[frxDBDataset1.%1]").arg(field);
    text.font.family = QStringLiteral("Arial");
    text.font.sizePt = box.fontSize;
    return text;
}

// Unlike labelText, this takes millimetres and converts nothing.
report::ReportObject labelBarcodeObject(double x, double y, double width, double height) {
    report::ReportObject barcode;
    barcode.kind = report::ObjectKind::Barcode;
    barcode.name = QStringLiteral("Barkod");
    barcode.barcodeType = report::BarcodeType::Ean13;
    barcode.content = QStringLiteral("[frxDBDataset1.BARKODU]");
    barcode.x = x;
    barcode.y = y;
    barcode.width = width;
    barcode.height = height;
    return barcode;
}

}  // namespace

std::optional<int> labelCount(const QString& text) {
    const std::optional<double> number = format::parseNumber(text.trimmed());
    // Infinity and NaN have to go before the conversion to int, which is undefined for them.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return int(std::nearbyint(*number));  // the default rounding: to the nearest, halves to even
}

std::vector<LabelRow> labelRows(const std::vector<LabelItem>& items, LabelKind kind,
                                const QString& companyName, const QString& currency) {
    std::vector<LabelRow> rows;
    for (const LabelItem& item : items) {
        LabelRow row;
        row.code = item.code.left(20);
        row.name = item.name.left(40);
        row.company = companyName.left(40);
        row.barcode = item.barcode.left(20);
        if (kind == LabelKind::Scale) {
            // The unit is added before the cut, so an overlong price loses its unit first: 14
            // characters plus " KG" make 17, and the cut to 16 leaves " K".
            row.price = (item.price + QStringLiteral(" KG")).left(16);
            row.price2 = (item.price2 + QStringLiteral("   KG")).left(20);
        } else {
            row.price = (item.price + QLatin1Char(' ') + currency).left(16);
            if (kind == LabelKind::Barcode)
                row.price2 = (item.price2 + QLatin1Char(' ') + currency).left(20);
        }
        // An unreadable count gives no rows, so such an item drops out without a message unless
        // the caller tests labelCount beforehand. The rows of one item stay together, in item
        // order.
        for (int i = 0; i < labelCount(item.count).value_or(0); ++i) rows.push_back(row);
    }
    return rows;
}

std::optional<LabelRow> firstUnprintableBarcode(const std::vector<LabelRow>& rows) {
    // The check sees the text already cut to 20 characters, exactly what would be printed.
    for (const LabelRow& row : rows)
        if (!report::encodeBarcode(report::BarcodeType::Ean13, row.barcode).ok())
            return row;
    return std::nullopt;
}

void withoutUnprintableBarcodes(std::vector<LabelRow>& rows) {
    // The rows stay, so the number of labels does not change. To name the label concerned, call
    // firstUnprintableBarcode before this, as the text is gone afterwards.
    for (LabelRow& row : rows)
        if (!report::encodeBarcode(report::BarcodeType::Ean13, row.barcode).ok())
            row.barcode.clear();
}

QString unprintableBarcodeMessage(const LabelRow& row) {
    return row.code + QStringLiteral(" Barkodu EAN-13 Olarak Basılamaz");
}

const QStringList& barcodeLayoutKeys() {
    // The order also ties these keys to the values in initialLabelLayout; a key added or moved
    // here needs the same change there.
    static const QStringList keys{
        "EtiketGenislik",       "EtiketYukseklik",      "FirmaSolMarjin",       "FirmaUstMarjin",
        "FirmaGenislik",        "FirmaYukseklik",       "FirmaYaziBoyutu",      "UrunAdiSolMarjin",
        "UrunAdiUstMarjin",     "UrunAdiGenislik",      "UrunAdiYukseklik",     "UrunAdiYaziBoyutu",
        "UrunFiyatiSolMarjin",  "UrunFiyatiUstMarjin",  "UrunFiyatiGenislik",   "UrunFiyatiYukseklik",
        "UrunFiyatiYaziBoyutu", "BarkodSolMarjin",      "BarkodUstMarjin",      "BarkodGenislik",
        "BarkodYukseklik",      "UrunFiyatiSolMarjin2", "UrunFiyatiUstMarjin2", "UrunFiyatiGenislik2",
        "UrunFiyatiYukseklik2", "UrunFiyatiYaziBoyutu2"};
    return keys;
}

const QStringList& pageLayoutKeys() {
    static const QStringList keys{"MarjinSolMarjin",   "MarjinSagMarjin", "MarjinUstMarjin",
                                  "MarjinAltMarjin",   "EbatGenislik",    "EbatYukseklik",
                                  "SayfaYazdirmaYonu", "YaziciYaziciAdi"};
    return keys;
}

LabelLayout initialLabelLayout() {
    const QStringList values{"84", "20", "2", "1", "40", "4", "8",  "2",  "4", "38", "4",  "8", "2",
                             "16", "28", "4", "8", "-4", "7", "30", "11", "2", "16", "16", "4", "8"};
    LabelLayout layout;
    // Keys and values pair by position: the 18th key, BarkodSolMarjin, gets "-4". A value list
    // shorter than the key list would be read past its end.
    for (int i = 0; i < barcodeLayoutKeys().size(); ++i) layout.insert(barcodeLayoutKeys()[i], values[i]);
    const QStringList page{"0", "0", "0", "0", "84", "84", "Yatay", ""};
    for (int i = 0; i < pageLayoutKeys().size(); ++i) layout.insert(pageLayoutKeys()[i], page[i]);
    return layout;
}

// A page of 84 with side margins 2 and 3 gives 79. The result is not clamped, so margins wider
// than the page make it negative.
int labelFrameWidth(const LabelLayout& layout) {
    return layoutWhole(layout, QStringLiteral("EbatGenislik")) -
           layoutWhole(layout, QStringLiteral("MarjinSolMarjin")) -
           layoutWhole(layout, QStringLiteral("MarjinSagMarjin"));
}

LabelBox labelBand(const LabelLayout& layout, const QString& prefix, const QString& suffix) {
    // The font size is a whole number and is not scaled. For "Firma" the initial layout gives left
    // 7.52, top 3.76, width 150.4, height 15.04 and size 8.
    auto value = [&](const char* what) {
        return layoutNumber(layout, prefix + QString::fromLatin1(what) + suffix) * kUnitsPerMm;
    };
    return {value("SolMarjin"), value("UstMarjin"), value("Genislik"), value("Yukseklik"),
            layoutWhole(layout, prefix + QStringLiteral("YaziBoyutu") + suffix)};
}

// The initial layout (left -4, top 7, width 30, height 11) gives left 16, top 28, height 32 and
// zoom 1.104. The offset of 8 is what makes a negative left margin usable.
LabelBarcodeBox labelBarcode(const LabelLayout& layout) {
    return {layoutNumber(layout, QStringLiteral("BarkodGenislik")) / kBarcodeNaturalWidth,
            (layoutNumber(layout, QStringLiteral("BarkodSolMarjin")) + 8) * kBarcodeUnits,
            layoutNumber(layout, QStringLiteral("BarkodUstMarjin")) * kBarcodeUnits,
            (layoutNumber(layout, QStringLiteral("BarkodYukseklik")) - 3) * kBarcodeUnits};
}

report::ReportTemplate labelReport(const LabelLayout& layout) {
    report::ReportTemplate report;
    report.title = QStringLiteral("Barkod");
    report.page.paper = QStringLiteral("Custom");
    report.page.widthMm = layoutNumber(layout, QStringLiteral("EbatGenislik"));
    report.page.heightMm = layoutNumber(layout, QStringLiteral("EbatYukseklik"));
    report.page.leftMm = layoutNumber(layout, QStringLiteral("MarjinSolMarjin"));
    report.page.rightMm = layoutNumber(layout, QStringLiteral("MarjinSagMarjin"));
    report.page.topMm = layoutNumber(layout, QStringLiteral("MarjinUstMarjin"));
    report.page.bottomMm = layoutNumber(layout, QStringLiteral("MarjinAltMarjin"));
    // The comparison is exact, so any other text, a missing one included, prints portrait.
    report.page.orientation = layout.value(QStringLiteral("SayfaYazdirmaYonu")) == QLatin1String("Yatay")
                                  ? report::Orientation::Landscape
                                  : report::Orientation::Portrait;
    report.page.printerName = layout.value(QStringLiteral("YaziciYaziciAdi"));

    report::Band label;
    label.type = report::BandType::MasterData;
    label.name = QStringLiteral("Etiket");
    label.dataset = QStringLiteral("frxDBDataset1");
    label.objects = {
        labelText(QStringLiteral("FIRMAADI"), labelBand(layout, QStringLiteral("Firma"))),
        labelText(QStringLiteral("ADI"), labelBand(layout, QStringLiteral("UrunAdi"))),
        labelText(QStringLiteral("FIYATI"), labelBand(layout, QStringLiteral("UrunFiyati"))),
        labelText(QStringLiteral("FIYATI2"), labelBand(layout, QStringLiteral("UrunFiyati"), "2"))};
    // A layout height under 3 comes back negative from labelBarcode, hence the clamp to 0 below.
    const LabelBarcodeBox barcode = labelBarcode(layout);
    label.objects.push_back(labelBarcodeObject(
        barcode.left * kMmPerReportUnit, barcode.top * kMmPerReportUnit, barcode.zoom * kBarcodeNaturalWidth,
        std::max(0.0, barcode.height) * kMmPerReportUnit));
    // The band takes the frame's height as report units and grows to hold what it shows.
    double height = layoutNumber(layout, QStringLiteral("EtiketYukseklik")) * kMmPerReportUnit;
    // Needs the complete object list. In the initial layout the frame gives 20 × 25.4 / 96 = 5.29
    // mm, but the price text ends at 60.16 + 15.04 = 75.2 units, so the band becomes 19.9 mm high.
    for (const report::ReportObject& object : label.objects)
        height = std::max(height, object.y + object.height);
    label.height = height;
    report.bands.push_back(label);
    return report;
}

report::ReportTemplate shelfLabelReport() {
    report::ReportTemplate report;
    report.title = QStringLiteral("Raf Etiketi");
    report.page.columns = 5;
    report::Band label;
    label.type = report::BandType::MasterData;
    label.name = QStringLiteral("RafEtiketi");
    label.dataset = QStringLiteral("frxDBDataset1");
    label.height = 30;
    // Sizes are meant in millimetres; dividing here cancels the factor labelText applies. The
    // texts stack without gaps: 0 to 5, 5 to 11 and 11 to 17 mm.
    const LabelBox company{0, 0, 38 / kMmPerReportUnit, 5 / kMmPerReportUnit, 7};
    const LabelBox name{0, 5 / kMmPerReportUnit, 38 / kMmPerReportUnit, 6 / kMmPerReportUnit, 8};
    const LabelBox price{0, 11 / kMmPerReportUnit, 38 / kMmPerReportUnit, 6 / kMmPerReportUnit, 10};
    // The 95 modules of an EAN-13 at 0.3 mm make 28.5 mm. Starting at 5, the code ends at 33.5 of
    // 38 mm; from top 17 it reaches 29, inside the band's 30.
    label.objects = {labelText(QStringLiteral("FIRMAADI"), company), labelText(QStringLiteral("ADI"), name),
                     labelText(QStringLiteral("FIYATI"), price),
                     // 0,3 mm a module, with the quiet zones a reader needs on both sides within the label.
                     labelBarcodeObject(5, 17, 28.5, 12)};
    report.bands.push_back(label);
    return report;
}

}  // namespace zitra::weighing
