/*
 * Builds the detailed sales and purchase reports from one walk over the stock lines. A
 * DetailedSide picks the class name, captions, template, document kinds and the meaning of entry
 * and exit; the rest is shared. When the user lists, the declaration's callback turns the filter
 * values into a DetailedRequest and passes it to detailedRows. That function selects the lines,
 * has them grouped and totalled per item, and maps entries and exits back to main and returned
 * figures.
 */
#include "reports/detailed_figures.h"

#include "accounts/account_ranges.h"
#include "format/masks.h"
#include "reports/item_unit_totals.h"
#include "reports/stock_line_summary.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/line_access.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

// The sold (or bought) figures are kept as exits and the returns as entries for sales, the other way round
// for purchases, so both read the same walk.
LineSide detailedSide(DetailedSide side, int kind) {
    // The return kind belongs to one side: 21 for sales, 11 for purchases. The other side's return
    // is neither returned nor main here and so counts as Neither.
    const bool returned = kind == (side == DetailedSide::Sales ? 21 : 11);
    // These main kinds cover both sides together, so a purchase of kind 10 would pass for a sale
    // here. The FISTUR list in detailedRows keeps the other side's lines out, and the two lists
    // have to change together.
    const bool main = kind == 10 || kind == 20 || kind == 100 || kind == 224 || kind == 225;
    if (!returned && !main)
        return LineSide::Neither;
    const bool sales = side == DetailedSide::Sales;
    // For sales, kind 20 is main, so it becomes an exit, and return 21 an entry. For purchases the
    // comparison turns round: kind 10 gives an entry and return 11 an exit.
    return (main == sales) ? LineSide::Exit : LineSide::Entry;
}

// The static list is built once, on the first call, and shared by both declarations.
const QStringList& detailedFields() {
    static const QStringList fields{QStringLiteral("SIRKOD"),      QStringLiteral("KODU"),
                                    QStringLiteral("ADI"),         QStringLiteral("SATISMIKTARI"),
                                    QStringLiteral("IADEMIKTARI"), QStringLiteral("NETMIKTAR"),
                                    QStringLiteral("BIRIM"),       QStringLiteral("SATISTUTARI"),
                                    QStringLiteral("IADETUTARI"),  QStringLiteral("NETTUTAR")};
    return fields;
}

// The filter keys given here, such as "stock", "mainGroup" and "unit", are what the values are
// found by when listing, so renaming one means following it into the code that reads the filter
// values.
report_form::ReportDeclaration detailedDeclaration(DetailedSide side) {
    const bool sales = side == DetailedSide::Sales;
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(sales ? kDetailedSalesClass : kDetailedPurchasesClass);
    d.opening = sales ? session::Opening::Maximised : session::Opening::AsDesigned;
    d.caption =
        sales ? QStringLiteral("Ayrıntılı Satış  Rakamları") : QStringLiteral("Ayrıntılı Alım  Raporu");
    report_form::CodeRangeFilter mainGroup =
        stockLineRange("mainGroup", QStringLiteral("Ana Stok Grup Aralığı"), true, "Tgrupl", "KODU");
    // Changed before the filters are assembled, because d.filters takes copies; a later change to
    // mainGroup or stock would not reach the declaration.
    mainGroup.wholeNumbers = report_form::WholeNumbers::Never;
    const report_form::OptionFilter unit = unitFilter();
    report_form::CodeRangeFilter stock = stockLineRange(
        "stock", sales ? QStringLiteral("Stok Kod Aralığı") : QStringLiteral("Stok Kodu  Aralığı"), false,
        "Tstoklist", "KODU");
    stock.keepsPicker = true;
    d.filters = {
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
        stock,
        mainGroup,
        stockLineRange("subGroup", QStringLiteral("Alt Stok Grup Aralığı"), true, "Taltgrupl", "KODU"),
        stockLineRange("detailGroup", QStringLiteral("Detay Stok Grup Aralığı"), true, "Tdetaygrupl", "KODU"),
        stockLineRange("supplier", QStringLiteral("Tedarikçi"), true, shell::kAccountPickListClass, "FIRKOD"),
        stockLineRange("account", QStringLiteral("Cari Kod Aralığı"), true, shell::kAccountPickListClass,
                       "FIRKOD"),
        stockLineRange("representative", QStringLiteral("Müşteri Temsilcisi"), true,
                       shell::kRepresentativeListClass, "KODU"),
        unit};
    d.datasetName = QStringLiteral("data");
    d.whileListing = report_form::WhileListing::WaitingTextAndGauge;
    d.enterOnLastFilter = report_form::EnterOnLastFilter::Lists;
    d.fields = detailedFields();
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("SATISMIKTARI"), QStringLiteral("Miktarı"), kAmountMask},
                 {QStringLiteral("IADEMIKTARI"), QStringLiteral("İade Miktarı"), kAmountMask},
                 {QStringLiteral("NETMIKTAR"), QStringLiteral("Net Miktar"), kAmountMask},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                 {QStringLiteral("SATISTUTARI"), QStringLiteral("Tutarı"), kAmountMask},
                 {QStringLiteral("IADETUTARI"), QStringLiteral("İade Tutarı"), kAmountMask},
                 {QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar"), kAmountMask}};
    using report_form::FooterCell;
    // The six quantity and amount columns are each summed over the listed rows. Quantities are
    // added whatever the item's BIRIM, so that total can mix units.
    for (const char* field :
         {"SATISMIKTARI", "IADEMIKTARI", "NETMIKTAR", "SATISTUTARI", "IADETUTARI", "NETTUTAR"})
        d.footer.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, kAmountMask});
    d.summaryFields = {
        QStringLiteral("SIRKET"),       QStringLiteral("BASLANGISTARIHI"), QStringLiteral("BITISTARIHI"),
        QStringLiteral("STOKKODU"),     QStringLiteral("STOKADI"),         QStringLiteral("STOKGRUP1"),
        QStringLiteral("STOKGRUP2"),    QStringLiteral("STOKGRUP3"),       QStringLiteral("URETICI"),
        QStringLiteral("CARIHESAPADI"), QStringLiteral("SATICI"),          QStringLiteral("Birim"),
        QStringLiteral("SATISTURU")};
    d.templateFile = sales ? QStringLiteral("WRAPOR\\ayrintilisatisrakamlari.prt")
                           : QStringLiteral("WRAPOR\\ayrintilialimraporu.prt");
    d.exportButtonCaption = QString();
    d.emptyListMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    // The side is captured by value because the callback runs long after this function has
    // returned.
    d.list = [side](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        DetailedRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.ranges = stockLineRanges(values);
        request.unitSlot = values.option(QStringLiteral("unit"));
        request.side = side;
        request.advance = list.advancer();
        report_form::ListResult result;
        // The shared summary is adjusted to this report: DEPOADI is not among summaryFields and is
        // taken out, while SATISTURU, which names the sale or purchase kinds covered, is added.
        result.summary = stockLineSummary(list, request.unitSlot);
        result.summary.remove(QStringLiteral("DEPOADI"));
        result.summary.insert(QStringLiteral("SATISTURU"), side == DetailedSide::Sales
                                                               ? QStringLiteral("SATIŞ - SATIŞ İADE")
                                                               : QStringLiteral("ALIŞ - ALIŞ İADE"));
        result.rows = detailedRows(list.db, request);
        return result;
    };
    return d;
}

}  // namespace

// Reads the matching lines in groups, totals them per item in the chosen unit, and turns each
// total into one grid row. With no matching line there is no group to total.
std::vector<QVariantMap> detailedRows(db::Database& db, const DetailedRequest& request) {
    const bool sales = request.side == DetailedSide::Sales;
    // The values stand in the order of the question marks: company, first date, last date, then
    // whatever appendStockLineRanges adds. Both dates are included by BETWEEN, and a new condition
    // must add its text and its values at the same place.
    QVariantList params{request.company, request.from, request.to};
    // The kinds decide what detailedSide gets to see: for sales the main kinds 20, 100 and 225
    // with return 21, for purchases 10 and 224 with return 11.
    QString where = QStringLiteral(" WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? AND FISTUR IN (%1)")
                        .arg(sales ? QStringLiteral("20, 100, 225, 21") : QStringLiteral("10, 224, 11"));
    appendStockLineRanges(where, params, request.ranges);
    // Describes the same company, item codes and dates as the condition above, for choosing how
    // the lines are reached. The WHERE text still does the selecting, so the two must not drift
    // apart.
    stock::LineAccessRequest access;
    access.company = request.company;
    // Codes are passed on only when the stock range really applies; otherwise the access request
    // stays open on codes and rests on company and dates.
    if (request.ranges.stock.applies())
        access.codes = std::pair{request.ranges.stock.from.trimmed(), request.ranges.stock.to.trimmed()};
    access.dates = std::pair{request.from, request.to};
    std::vector<ItemGroup> groups = readItemGroupsInParts(
        db, request.company, stock::stockLineAccess(db, access), where, params, request.readParts);
    const DetailedSide side = request.side;
    std::vector<QVariantMap> rows;
    // The groups are moved into the totalling and must not be used afterwards. The lambda gives
    // each document kind its side, and request.advance is passed along to report progress.
    for (const ItemTotals& item : itemGroupTotals(
             db, request.company, std::move(groups), request.unitSlot,
             [side](int kind) { return detailedSide(side, kind); }, request.advance)) {
        // Undoes the mapping of detailedSide. A sales item with 10 in exits and 2 in entries shows
        // 10 sold, 2 returned and 8 net; for purchases the same figures would sit in entries and
        // exits.
        const double quantity = sales ? item.exits : item.entries;
        const double returned = sales ? item.entries : item.exits;
        // Amounts stay money until the row is written, so the net is subtracted in money and only
        // its result becomes a double.
        const money::Money amount = sales ? item.exitAmount : item.entryAmount;
        const money::Money returnedAmount = sales ? item.entryAmount : item.exitAmount;
        // SIRKOD is left empty because the field is declared in detailedFields but has no grid
        // column. The other keys must match the names there.
        rows.push_back({{QStringLiteral("SIRKOD"), QString()},
                        {QStringLiteral("KODU"), item.code},
                        {QStringLiteral("ADI"), item.name},
                        {QStringLiteral("SATISMIKTARI"), quantity},
                        {QStringLiteral("IADEMIKTARI"), returned},
                        {QStringLiteral("NETMIKTAR"), quantity - returned},
                        {QStringLiteral("BIRIM"), item.unit},
                        {QStringLiteral("SATISTUTARI"), amount.toDouble()},
                        {QStringLiteral("IADETUTARI"), returnedAmount.toDouble()},
                        {QStringLiteral("NETTUTAR"), (amount - returnedAmount).toDouble()}});
    }
    return rows;
}

report_form::ReportDeclaration detailedSalesDeclaration() {
    return detailedDeclaration(DetailedSide::Sales);
}

report_form::ReportDeclaration detailedPurchasesDeclaration() {
    return detailedDeclaration(DetailedSide::Purchases);
}

}  // namespace zitra::reports
