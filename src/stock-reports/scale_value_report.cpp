/*
 * Values the stock on hand of the chosen items at buying and selling price, closes the list with a
 * totals row and can write the listed rows to a fixed-width text file. Rows run from the stok
 * table through scaleValueRows into the grid, where cells can be changed, and on to the print or
 * the file. The totals row is an ordinary row known by its empty code and fixed name, so the code
 * that adds, colours and exports rows must agree on that pair.
 */
#include "stock-reports/scale_value_report.h"

#include <QFileInfo>

#include "files/whole_file.h"
#include "format/code_page.h"
#include "format/masks.h"
#include "money/money.h"
#include "session/file_dialogs.h"
#include "session/form_context.h"
#include "session/prompter.h"
#include "stock-reports/range_conditions.h"
#include "stock/stock_count_report.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"

namespace zitra::stock_reports {

namespace {

using format::kAmountMask;
using money::Money;

// Marks the totals row together with an empty KODU. Both are tested, so an item that happens to
// bear this name still counts as an item when it has a code.
const QString kTotalsName = QStringLiteral("TOPLAMLAR");

// A value as the file takes it: text as stored, a number in at most 15 significant digits with the decimal
// comma and no grouping, nothing for an empty value.
QString fileText(const QVariant& value) {
    // A null of a numeric type would otherwise reach the conversion below and come out as 0.
    if (value.isNull() || !value.isValid())
        return {};
    // 1234.5 becomes 1234,5, and fifteen digits hide binary noise: 0.1 + 0.2 comes out as 0,3.
    // Very small or large numbers take exponent form, so 0.00001 gives 1e-05.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong)
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    return value.toString();
}

// Cuts first and pads second, so the result is exactly width characters: at width 5, AB gets three
// blanks and ABCDEFG becomes ABCDE. The file's column positions rest on this.
QString field(const QVariant& value, int width) {
    return fileText(value).left(width).leftJustified(width, QLatin1Char(' '));
}

// Runs as a list command on the listed rows. Cancelling or a failed write returns early, so the
// closing message appears only once the file is in place.
void writeScaleFile(session::FormContext& ctx, const std::vector<QVariantMap>& rows) {
    QString name =
        ctx.fileDialogs().saveFileName(QString(), QStringLiteral("TEXT Dosyası  ( *.txt ) (*.txt)"));
    if (name.isEmpty())
        return;
    // Only a name without a suffix is extended: list becomes list.plu, while list.txt stays as it
    // is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".plu");
    // A value here is the failure's message; an empty result means success.
    if (const auto error = files::replaceFileWhole(name, scaleFileText(rows))) {
        ctx.prompter().error(*error);
        return;
    }
    ctx.prompter().information(QStringLiteral("Aktarma İşlemi Tamamlandı."));
}

}  // namespace

// Values the cards row by row and appends the totals last, so the totals are neither valued
// themselves nor sorted among the items by ADI.
std::vector<QVariantMap> scaleValueRows(db::Database& db, const ScaleValueRequest& request) {
    QString sql = QStringLiteral(
        "SELECT SIRKOD, KODU, ADI, BIRIM, GIRMIK, CIKMIK, MEVCUT, ALISFIYAT, SFIYAT1 FROM stok WHERE SIRKOD "
        "= ?");
    QVariantList params{request.company};
    appendFilledRanges(sql, params,
                       {{request.stock, "KODU", false},
                        {request.mainGroup, "GRUPKODU", true},
                        {request.subGroup, "GRUPKODU1", true},
                        {request.detailGroup, "GRUPKODU2", true}});
    sql += QStringLiteral(" ORDER BY ADI");
    std::vector<QVariantMap> rows = db.rows(sql, params);
    // Leaves before the totals row is added: the list callback recognises an empty listing by
    // rows.empty(), which a lone totals row would defeat.
    if (rows.empty())
        return rows;
    Money buying;
    Money selling;
    for (QVariantMap& row : rows) {
        // A NULL quantity or price reads as 0 and so fails the tests below.
        const double onHand = row.value(QStringLiteral("MEVCUT")).toDouble();
        const double buy = row.value(QStringLiteral("ALISFIYAT")).toDouble();
        const double sell = row.value(QStringLiteral("SFIYAT1")).toDouble();
        // Stock on hand only is valued, and only at a price the card has.
        if (onHand > 0 && buy > 0) {
            // A row that fails the test gets no key at all, so it holds no value rather than 0.
            // With 3 on hand at 2.5 the value is 7.5; with -4 on hand nothing is added or taken
            // off.
            row.insert(QStringLiteral("ALISTUTAR"), onHand * buy);
            // The total adds up in Money, while the row keeps the plain product.
            buying += Money::fromDouble(onHand * buy);
        }
        // Tested apart from the buying price, so a card with only one of the two prices still
        // counts in that total.
        if (onHand > 0 && sell > 0) {
            row.insert(QStringLiteral("SATISTUTAR"), onHand * sell);
            selling += Money::fromDouble(onHand * sell);
        }
    }
    // No KODU is set; its absence together with the name is what scaleFileText and the row style
    // look for.
    rows.push_back({{QStringLiteral("ADI"), kTotalsName},
                    {QStringLiteral("ALISTUTAR"), buying.toDouble()},
                    {QStringLiteral("SATISTUTAR"), selling.toDouble()}});
    return rows;
}

// Builds the whole text in memory and encodes it at the end. Padding counts characters, and
// Windows-1254 uses one byte for a character, so the columns line up in bytes too.
QByteArray scaleFileText(const std::vector<QVariantMap>& rows) {
    QString text;
    const QString gap(2, QLatin1Char(' '));
    for (const QVariantMap& row : rows) {
        // The totals row is no item, so it gets no line.
        if (row.value(QStringLiteral("KODU")).toString().isEmpty() &&
            row.value(QStringLiteral("ADI")).toString() == kTotalsName)
            continue;
        const QVariant in = row.value(QStringLiteral("GIRMIK"));
        // With the gaps a line is 20+2+40+2+5+2+3+2+10+2 = 88 characters before the line break.
        // Changing one width moves whatever follows it.
        text += field(row.value(QStringLiteral("KODU")), 20) + gap +
                field(row.value(QStringLiteral("BIRIM")), 40) + gap + field(in, 5) + gap + field(in, 3) +
                gap + field(row.value(QStringLiteral("CIKMIK")), 10) + gap + QStringLiteral("\r\n");
    }
    return format::toCodePage(text, format::CodePage::Windows1254);
}

// The filter keys are read back by the list callback, and the column names must match what
// scaleValueRows selects or inserts.
report_form::ReportDeclaration scaleValueDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kScaleValueClass);
    d.caption = QStringLiteral("Stok Değer Raporu");
    using stock::stockRangeFilter;
    d.filters = {
        stockRangeFilter("stock", QStringLiteral("Stok Kodu"), false, "Tstoklist", "KODU"),
        stockRangeFilter("mainGroup", QStringLiteral("Ana Stok Grup  Kodu"), true, "Tgrupl", "KODU"),
        stockRangeFilter("subGroup", QStringLiteral("Alt Stok Grup  Kodu"), true, "Taltgrupl", "KODU"),
        stockRangeFilter("detailGroup", QStringLiteral("Detay Stok Grup  Kodu"), true, "Tdetaygrupl",
                         "KODU")};
    d.enterOnLastFilter = report_form::EnterOnLastFilter::StaysPut;
    d.datasetName = QStringLiteral("stokdeger");
    d.fields = {QStringLiteral("SIRKOD"),    QStringLiteral("KODU"),      QStringLiteral("ADI"),
                QStringLiteral("BIRIM"),     QStringLiteral("ALISFIYAT"), QStringLiteral("SFIYAT1"),
                QStringLiteral("GIRMIK"),    QStringLiteral("CIKMIK"),    QStringLiteral("MEVCUT"),
                QStringLiteral("ALISTUTAR"), QStringLiteral("SATISTUTAR")};
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                 {QStringLiteral("GIRMIK"), QStringLiteral("Giriş")},
                 {QStringLiteral("CIKMIK"), QStringLiteral("Çıkış")},
                 {QStringLiteral("MEVCUT"), QStringLiteral("Kalan")},
                 {QStringLiteral("ALISTUTAR"), QStringLiteral("Alış Değeri"), kAmountMask},
                 {QStringLiteral("SATISTUTAR"), QStringLiteral("Satış Değeri"), kAmountMask}};
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("STOKGRUP1"), QStringLiteral("STOKGRUP2"),
                       QStringLiteral("STOKGRUP3"), QStringLiteral("URETICI")};
    d.templateFile = QStringLiteral("WRAPOR\\stokdegerraporu.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    // Changed values stay in the listed rows for the print and the file; nothing is stored.
    report_form::RowEditing editing;
    // Reads the columns already declared, so it must come after d.columns is set. A new column
    // becomes an editable decimal unless it is named here as text.
    for (const browse::BrowseColumn& column : d.columns) {
        const bool text = column.field == QLatin1String("KODU") || column.field == QLatin1String("ADI") ||
                          column.field == QLatin1String("BIRIM");
        editing.columns << browse::EditColumn{column.field,
                                              text ? browse::CellKind::Text : browse::CellKind::Decimal};
    }
    // Returning no message accepts the change as it stands.
    editing.write = [](session::FormContext&, const QVariantMap&,
                       const QVariantMap&) -> std::optional<QString> { return std::nullopt; };
    d.rowEditing = editing;
    d.rowStyle = [](const QVariantMap& row) {
        const bool totals = row.value(QStringLiteral("KODU")).toString().isEmpty() &&
                            row.value(QStringLiteral("ADI")).toString() == kTotalsName;
        // The totals row has no MEVCUT and would read as 0, so it needs its own test. An item with
        // exactly 0 keeps the plain style.
        if (totals || row.value(QStringLiteral("MEVCUT")).toDouble() < 0)
            return browse::RowStyle{true, QColor(0x80, 0, 0)};
        return browse::RowStyle{};
    };
    d.listCommands = {
        {QStringLiteral("Text Dosya Oluştur"), QStringLiteral("textFileAction"), writeScaleFile}};
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        ScaleValueRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.stock = values.range(QStringLiteral("stock"));
        request.mainGroup = values.range(QStringLiteral("mainGroup"));
        request.subGroup = values.range(QStringLiteral("subGroup"));
        request.detailGroup = values.range(QStringLiteral("detailGroup"));
        report_form::ListResult result;
        result.rows = scaleValueRows(list.db, request);
        // Thrown before the summary is built, so a listing without items spends nothing on it.
        if (result.rows.empty())
            throw report_form::ListRefused{QStringLiteral("İstenilen Kayıtlar Bulunamadı !"), true};
        // Only the company and the three group ranges are handed over; the item range narrows the
        // rows but is not passed to the summary.
        stock::StockReportFilter header;
        header.company = request.company;
        header.mainGroup = {request.mainGroup.from, request.mainGroup.to};
        header.subGroup = {request.subGroup.from, request.subGroup.to};
        header.detailGroup = {request.detailGroup.from, request.detailGroup.to};
        result.summary =
            stock::stockReportSummary(list.db, header, list.ctx.sirketBilgileri().CompanyName, QString());
        // Replaces the value with its first 20 characters; STOKGRUP1 and STOKGRUP2 are left as the
        // summary gives them.
        result.summary.insert(QStringLiteral("STOKGRUP3"),
                              result.summary.value(QStringLiteral("STOKGRUP3")).toString().left(20));
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
