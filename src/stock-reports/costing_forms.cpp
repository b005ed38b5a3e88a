/*
 * Declares the four stock costing windows: average, material, first-in-first-out and stock value.
 * Each declaration starts from costingDeclaration, then adds its filter panel, its grid columns,
 * its print template and a listing function. When a window lists, that function turns the filter
 * values into a CostingRequest, builds the summary, runs averageCosting or fifoCosting and hands
 * over the rows and totals. Filter keys link the panels to costingRequest, and column captions are
 * matched to fields by position, so both pairs have to be changed together.
 */
#include "stock-reports/costing_forms.h"

#include "format/masks.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock-reports/costing.h"
#include "stock-reports/costing_summary.h"
#include "stock-reports/range_defaults.h"
#include "stock/stock_count_report_form.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::stock_reports {

using report_form::CodeRangeFilter;
using report_form::OptionFilter;

namespace {

using format::kAmountMask;
const QString kWhole = QStringLiteral("###,###");
// Serves as the shared message for an empty list; the average and FIFO windows add an exclamation
// mark to it for the case where lines were read but no item has stock left.
const QString kNotFound = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");

// The kinds each window reads: what 15 (card opening) and 200 (orchard intake) count, where transfers are
// read, and which dispatch kinds the FIFO window also finds among the stock-document lines differ.
MovementKinds averageKinds() {
    // The lists follow the order of MovementKinds: entries, exits, neither, dispatch entries,
    // dispatch exits. Transfers (233) are read here but change no quantity.
    return {{10, 15, 21, 200, 219, 224, 229, 232},
            {11, 20, 100, 225, 226, 227, 228},
            {233},
            {220, 223},
            {221, 222}};
}
MovementKinds materialKinds() {
    // Compared with valueKinds, this set lacks only 200, so an orchard intake raises the stock in
    // the value report but not in the material window.
    return {{10, 21, 219, 224, 229, 232}, {11, 20, 100, 225, 226, 227, 228}, {}, {220, 223}, {221, 222}};
}
MovementKinds fifoKinds() {
    // Kinds 220 to 223 appear twice, once among the stock-document kinds and once among the
    // dispatch kinds, because this window looks for them in both places. Transfers are not read at
    // all.
    return {{200, 15, 10, 21, 219, 220, 223, 224, 229, 232},
            {11, 20, 100, 222, 221, 225, 226, 227, 228},
            {},
            {220, 223},
            {222, 221}};
}

// The value report reads neither card openings (15) nor transfers (233).
MovementKinds valueKinds() {
    return {{10, 21, 200, 219, 224, 229, 232}, {11, 20, 100, 225, 226, 227, 228}, {}, {220, 223}, {221, 222}};
}

// The key must be the one costingRequest asks for. The position of a caption in the options is the
// value that comes back, so reordering captions changes what a choice means.
OptionFilter option(const char* key, const QString& caption, const QStringList& options) {
    OptionFilter filter{QString::fromLatin1(key), caption, options};
    filter.inEnterOrder = false;
    return filter;
}

// The unit captions stand in the order of the card's units: 0 main, 1 second, 2 third. Without the
// price box, the window's listing must have pricesChosen off, so that costingRequest does not ask
// for a choice the panel lacks.
std::vector<report_form::Filter> criteria(bool withPrice) {
    std::vector<report_form::Filter> filters{
        option("unit", QStringLiteral("Birim Kriterleri"),
               {QStringLiteral("Ana Birim"), QStringLiteral("2. Birim"), QStringLiteral("3. Birim")})};
    if (withPrice)
        filters.push_back(option("price", QStringLiteral("Fiyat Kriteri"),
                                 {QStringLiteral("OBF"), QStringLiteral("Alış Fıyatına Göre")}));
    filters.push_back(option("currency", QStringLiteral("Döviz Türü"),
                             {QStringLiteral("TL / YTL"), QStringLiteral("Döviz Türüne göre")}));
    return filters;
}

// The panel of the average and FIFO windows: ranges filter only when both bounds are filled.
std::vector<report_form::Filter> stockPanel(bool withPrice) {
    // The period starts on 1 January of the current year by default, unlike in the other two
    // panels. The three group levels each have their own pick list, which goes with
    // GroupNames::OwnTables in the listings of these windows. There is no supplier range here.
    std::vector<report_form::Filter> filters{
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı"),
                                     [](const QDate& today) { return QDate(today.year(), 1, 1); }},
        stock::stockRangeFilter("stock", QStringLiteral("Stok Kodu Aralığı"), false, "Tstoklist", "KODU"),
        stock::stockRangeFilter("mainGroup", QStringLiteral("Ana Stok Grup Aralığı"), true, "Tgrupl", "KODU"),
        stock::stockRangeFilter("subGroup", QStringLiteral("Alt Stok Grup Aralığı"), true, "Taltgrupl",
                                "KODU"),
        stock::stockRangeFilter("detailGroup", QStringLiteral("Detay Stok Grup Aralığı"), true, "Tdetaygrupl",
                                "KODU"),
        stock::stockRangeFilter("warehouse", QStringLiteral("Depo Kod Aralığı"), true, "Tdepolist", "KODU")};
    for (report_form::Filter& filter : criteria(withPrice)) filters.push_back(filter);
    return filters;
}

// The material window's panel: every range always applies, an empty bound taking its default. Its boxes
// take any key; equal bounds that are looked up by number must be whole numbers.
std::vector<report_form::Filter> materialPanel() {
    // Filling both defaults is what makes a range always apply, since a range filters only when
    // both its bounds hold text: left blank, a group range runs from 0 to kHighestNumber. The
    // false passed on is the numeric flag, so these boxes accept letters as well.
    const auto range = [](const char* key, const QString& caption, const char* picker, const char* field,
                          const QString& to, report_form::WholeNumbers whole) {
        CodeRangeFilter filter = stock::stockRangeFilter(key, caption, false, picker, field);
        filter.emptyFrom = QStringLiteral("0");
        filter.emptyTo = to;
        filter.wholeNumbers = whole;
        return filter;
    };
    using report_form::WholeNumbers;
    // All three group ranges pick from Tgrupl, in line with GroupNames::MainTable in this window's
    // listing. The whole-number rule covers the second and third group, supplier and warehouse,
    // and only when both bounds are equal; item codes and the main group take any text.
    std::vector<report_form::Filter> filters{
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
        // Thirteen "ş": above every code in binary code order, "ÜZ01" included.
        range("stock", QStringLiteral("Malzeme Kod Aralığı"), "Tstoklist", "KODU", kHighestItemCode,
              WholeNumbers::Never),
        range("mainGroup", QStringLiteral("Malzeme Grup Aralığı"), "Tgrupl", "KODU", kHighestNumber,
              WholeNumbers::Never),
        range("subGroup", QStringLiteral("Malzeme Grup Aralığı 1"), "Tgrupl", "KODU", kHighestNumber,
              WholeNumbers::WhenSingle),
        range("detailGroup", QStringLiteral("Malzeme Grup Aralığı 2"), "Tgrupl", "KODU", kHighestNumber,
              WholeNumbers::WhenSingle),
        range("supplier", QStringLiteral("Tedarikçi"), shell::kAccountPickListClass, "FIRKOD", kHighestNumber,
              WholeNumbers::WhenSingle),
        range("warehouse", QStringLiteral("Depo Kod Aralığı"), "Tdepolist", "KODU", kHighestNumber,
              WholeNumbers::WhenSingle)};
    for (report_form::Filter& filter : criteria(true)) filters.push_back(filter);
    return filters;
}

// The value report's panel: an empty "to" box takes its default, an empty "from" box stays empty.
std::vector<report_form::Filter> valuePanel() {
    // No default is set for the lower bound, so a range whose "from" box is empty does not filter
    // even though its "to" box is filled in. To limit the report, the user has to enter at least
    // the lower bound.
    const auto range = [](const char* key, const QString& caption, bool numeric, const char* picker,
                          const char* field, const QString& to, report_form::WholeNumbers whole) {
        CodeRangeFilter filter = stock::stockRangeFilter(key, caption, numeric, picker, field);
        filter.emptyTo = to;
        filter.wholeNumbers = whole;
        return filter;
    };
    using report_form::WholeNumbers;
    // The criteria are written out here because the price captions differ from those in criteria.
    // Their positions must still agree with it: 0 is the average price and 1 the list price, as
    // costingRequest reads both panels the same way.
    std::vector<report_form::Filter> filters{
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
        // Thirteen "ş": above every code in binary code order.
        range("stock", QStringLiteral("Stok Kod Aralığı"), false, "Tstoklist", "KODU", kHighestItemCode,
              WholeNumbers::Never),
        range("mainGroup", QStringLiteral("Stok Grup Aralığı"), true, "Tgrupl", "KODU", kHighestNumber,
              WholeNumbers::Never),
        range("subGroup", QStringLiteral("Stok Grup Aralığı 1"), true, "Tgrupl", "KODU", kHighestNumber,
              WholeNumbers::WhenSingle),
        range("detailGroup", QStringLiteral("Stok Grup Aralığı 2"), true, "Tgrupl", "KODU", kHighestNumber,
              WholeNumbers::WhenSingle),
        range("supplier", QStringLiteral("Tedarikçi"), true, shell::kAccountPickListClass, "FIRKOD",
              kHighestNumber, WholeNumbers::WhenSingle),
        range("warehouse", QStringLiteral("Depo Kod Aralığı"), true, "Tdepolist", "KODU", kHighestNumber,
              WholeNumbers::WhenSingle),
        option("unit", QStringLiteral("Birim Kriterleri"),
               {QStringLiteral("Ana Birim"), QStringLiteral("2. Birim"), QStringLiteral("3. Birim")}),
        option("price", QStringLiteral("Fiyat Kriteri"),
               {QStringLiteral("Ort. Alış ve Satış Fiyatına Göre"),
                QStringLiteral("Stok Alış ve Satış Fiyatına Göre")}),
        option("currency", QStringLiteral("Döviz Türü"),
               {QStringLiteral("TL / YTL"), QStringLiteral("Döviz Türüne göre")})};
    return filters;
}

// Translates the panel's values into the request that both costings take. The fixed price counts
// only when the window offers no price choice. The short-stock setting is not touched here and
// keeps its default of false until listing sets it.
CostingRequest costingRequest(const report_form::ListRequest& list, MovementKinds kinds,
                              PriceBasis fixedPrice, bool pricesChosen) {
    const report_form::FilterValues& values = list.filters;
    CostingRequest request;
    request.company = list.ctx.sirketBilgileri().SIRKOD;
    request.from = values.from;
    request.to = values.to;
    request.stock = values.range(QStringLiteral("stock"));
    request.mainGroup = values.range(QStringLiteral("mainGroup"));
    request.subGroup = values.range(QStringLiteral("subGroup"));
    request.detailGroup = values.range(QStringLiteral("detailGroup"));
    request.supplier = values.range(QStringLiteral("supplier"));
    request.warehouse = values.range(QStringLiteral("warehouse"));
    // The option's position is used directly as the index into the card's units by averageRows and
    // fifoRows, so the unit box may offer no more choices than a card has units.
    request.unit = values.option(QStringLiteral("unit"));
    if (!pricesChosen)
        request.price = fixedPrice;
    else
        request.price = values.option(QStringLiteral("price")) == 1 ? PriceBasis::List : PriceBasis::Average;
    // The two choices fall back differently: a price position other than 1 means average, while a
    // currency position other than 0 means the card's currency.
    request.currency =
        values.option(QStringLiteral("currency")) == 0 ? CurrencyBasis::Local : CurrencyBasis::Card;
    request.kinds = std::move(kinds);
    return request;
}

// A grid's columns over `fields` in order, from one caption, mask and hidden flag for each.
struct ColumnSpec {
    const char* caption;
    QString mask;
    bool hidden = false;
};
// Pairs the first caption with the first field, the second with the second, and so on. There may
// not be more captions than fields, as the index would run past the list; with fewer, the last
// fields get no column. Captions are decoded as UTF-8 because they hold Turkish letters.
QList<browse::BrowseColumn> columns(const QStringList& fields, std::initializer_list<ColumnSpec> specs) {
    QList<browse::BrowseColumn> result;
    int i = 0;
    for (const ColumnSpec& spec : specs)
        result.push_back({fields[i++], QString::fromUtf8(spec.caption), spec.mask, spec.hidden});
    return result;
}

// The totals grid of the two windows that value at both prices.
QList<browse::BrowseColumn> valueTotalsColumns() {
    // Six captions for the six fields of costingTotalFields. The first column, captioned as a
    // description, shows the currency that the totals are grouped by.
    return columns(costingTotalFields(), {{"Açıklama"},
                                          {"Girişler", kWhole},
                                          {"Çıkışlar", kWhole},
                                          {"Mevcut", kWhole},
                                          {"Alış Fiyatına Göre Malzeme Tutarı", kAmountMask},
                                          {"Satış Fiyatına Göre Malzeme Tutarı", kAmountMask}});
}

// What sets one costing window's listing apart.
struct Listing {
    // The declarations fill this struct by position, so new members belong at the end. The two
    // flags before the message are both bool, and swapping them would still compile.
    MovementKinds kinds;
    // The FIFO window turns this off. fifoRows does not read the price basis: it costs from the
    // layers and takes the card's list price for sales, which the fixed basis states correctly in
    // the request.
    bool pricesChosen = true;  // else the list prices, fixed
    GroupNames groups = GroupNames::OwnTables;
    bool valuesShortStock = false;
    bool firstInFirstOut = false;
    QString nothingLeft;  // lines were read but no item is left
};

// The settings are captured by value because the returned function is called long after the
// declaration that built them has returned.
std::function<report_form::ListResult(const report_form::ListRequest&)> listing(Listing how) {
    return [how](const report_form::ListRequest& list) {
        CostingRequest request = costingRequest(
            list, how.kinds, how.pricesChosen ? PriceBasis::Average : PriceBasis::List, how.pricesChosen);
        request.valuesShortStock = how.valuesShortStock;
        report_form::ListResult result;
        // The summary is built from the same request as the rows, so the criteria it describes are
        // the ones the costing used.
        result.summary = costingSummary(list.db, request, list.ctx.sirketBilgileri().CompanyName, how.groups);
        CostingResult costed =
            how.firstInFirstOut ? fifoCosting(list.db, request) : averageCosting(list.db, request);
        // Set only if lines were read, so the user can tell stock that nets to zero from a period
        // without movements. Otherwise the declaration's own message for an empty list is left to
        // apply.
        if (costed.linesFound)
            result.emptyMessage = how.nothingLeft;
        result.rows = std::move(costed.data);
        result.totals = std::move(costed.totals);
        return result;
    };
}

// Holds what the four windows share. Callers still have to supply filters, columns, template and
// listing, and may replace the defaults: the material and value windows turn the spreadsheet
// export on, and FIFO sets its own message for an empty list.
report_form::ReportDeclaration costingDeclaration(const char* className, const QString& caption) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(className);
    d.caption = caption;
    d.datasetName = QStringLiteral("data");
    d.fields = costingFields();
    d.summaryFields = costingSummaryFields();
    d.totalsName = QStringLiteral("RxDovizToplam");
    d.totalsFields = costingTotalFields();
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.emptyListMessage = kNotFound;
    return d;
}

}  // namespace

report_form::ReportDeclaration averageCostingDeclaration() {
    report_form::ReportDeclaration d =
        costingDeclaration(kAverageCostingClass, QStringLiteral("Stok Maliyetlendirme OBF"));
    d.filters = stockPanel(true);
    // One caption for each of the eleven costing fields, in their order. Entries, exits and the
    // sale columns are hidden rather than left out, because leaving one out would shift the
    // captions after it.
    d.columns = columns(costingFields(), {{"Stok Kodu"},
                                          {"Stok Adı"},
                                          {"Girişler", {}, true},
                                          {"Çıkışlar", {}, true},
                                          {"Mevcut"},
                                          {"Birim"},
                                          {"Türü"},
                                          {"Birim Maliyet", kAmountMask},
                                          {"Toplam Maliyet", kAmountMask},
                                          {"Satış Fiyatı", kAmountMask, true},
                                          {"Satış Tutarı", kAmountMask, true}});
    d.totalsColumns = columns(costingTotalFields(), {{"Açıklama"},
                                                     {"Girişler", kWhole, true},
                                                     {"Çıkışlar", kWhole, true},
                                                     {"Mevcut", kWhole},
                                                     {"Toplam Maliyet", kAmountMask},
                                                     {"Satış Tutarı", kAmountMask, true}});
    d.templateFile = QStringLiteral("WRAPOR\\malzememaliyetlendirmeOBF.prt");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok !");
    // Short stock is not valued here: an item with more exits than entries shows its negative
    // quantity with empty amounts.
    d.list =
        listing({averageKinds(), true, GroupNames::OwnTables, false, false, kNotFound + QStringLiteral("!")});
    return d;
}

// Values items at the card's stored prices through averageCosting; the user picks average or list.
// Unlike the average window, it shows entries, exits and sale values, and it gives short stock
// negative amounts, which therefore also enter the totals.
report_form::ReportDeclaration materialCostingDeclaration() {
    report_form::ReportDeclaration d =
        costingDeclaration(kMaterialCostingClass, QStringLiteral("Malzeme Maliyetlendirme LIFO-FIFO-OBF"));
    d.filters = materialPanel();
    d.columns = columns(costingFields(), {{"Malzeme Kodu"},
                                          {"Malzeme Adı"},
                                          {"Girişler"},
                                          {"Çıkışlar"},
                                          {"Mevcut"},
                                          {"Birim"},
                                          {"Türü"},
                                          {"Alış Fiyatı", kAmountMask},
                                          {"Alış Fiyatına Göre Malzeme Tutarı", kAmountMask},
                                          {"Satış Fiyatı", kAmountMask},
                                          {"Satış Fiyatına Malzeme Tutarı", kAmountMask}});
    d.totalsColumns = valueTotalsColumns();
    // The stock value window prints with this same template, so a change to the template or to a
    // field name it uses affects both windows.
    d.templateFile = QStringLiteral("WRAPOR\\stokdegerraporu.prt");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Bulunmamaktadır !");
    d.spreadsheetExport = report_form::SpreadsheetExport::ShownColumns;
    d.exportButtonCaption = QStringLiteral("Excel ");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi Yok");
    d.list = listing({materialKinds(), true, GroupNames::MainTable, true, false,
                      QStringLiteral("İstenilen Kayıtlar Bulunamadı !")});
    return d;
}

report_form::ReportDeclaration fifoCostingDeclaration() {
    report_form::ReportDeclaration d =
        costingDeclaration(kFifoCostingClass, QStringLiteral("Stok Maliyetlendirme FIFO"));
    // The price box is left out to match the listing below, which has pricesChosen off. Turning on
    // one without the other would either ask for a missing filter or ignore the user's choice.
    d.filters = stockPanel(false);
    // The hidden entries column repeats the remaining quantity and the hidden exits column is 0,
    // because fifoRows sees only what the exits have left over.
    d.columns = columns(costingFields(), {{"Stok Kodu"},
                                          {"Stok Adı"},
                                          {"Girişler", kAmountMask, true},
                                          {"Çıkışlar", kAmountMask, true},
                                          {"Mevcut", QStringLiteral("###,##0.##")},
                                          {"Birim"},
                                          {"Türü"},
                                          {"Birim Maliyet", kAmountMask},
                                          {"Toplam Maliyet", kAmountMask},
                                          {"Satış Fiyatı", kAmountMask, true},
                                          {"Satış Fiyatına Malzeme Tutarı", kAmountMask, true}});
    // The totals grid shows the currency, what remains and its value; the sale value is hidden.
    d.totalsFields = costingTotalFields();
    // This grid has its own list of four fields, since columns matches by position and the entry
    // and exit totals get no column. The totals rows still carry all six fields.
    d.totalsColumns = columns({QStringLiteral("DOVIZTURU"), QStringLiteral("KALAN"),
                               QStringLiteral("ALISTUTARI"), QStringLiteral("SATISTUTARI")},
                              {{"Açıklama"},
                               {"Mevcut", kWhole},
                               {"Toplam Maliyet", kAmountMask},
                               {"Satış Fiyatına Göre Malzeme Tutarı", kAmountMask, true}});
    d.templateFile = QStringLiteral("WRAPOR\\StokDegerRaporuFIFO.prt");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok !");
    d.emptyListMessage = QStringLiteral("Belirtilen Kriterlere Uygun Bilgi Bulunamadı!");
    // The flags read: no price choice, short stock not valued, first-in-first-out on. The last one
    // is what sends this listing to fifoCosting.
    d.list =
        listing({fifoKinds(), false, GroupNames::OwnTables, false, true, kNotFound + QStringLiteral("!")});
    return d;
}

// Works like the material window, with the same costing, short-stock rule and template, but it
// also counts kind 200, and its ranges apply only once a lower bound is entered.
report_form::ReportDeclaration stockValueDeclaration() {
    report_form::ReportDeclaration d =
        costingDeclaration(kStockValueClass, QStringLiteral("Stok  Değer Raporu"));
    d.filters = valuePanel();
    // Quantities have a mask with three decimals here, while the totals grid below uses the
    // whole-number mask, so the shown totals can differ slightly from the sum of the shown rows.
    d.columns = columns(costingFields(), {{"Stok Kodu"},
                                          {"Stok Adı"},
                                          {"Girişler", QStringLiteral("###,##0.##0")},
                                          {"Çıkışlar", QStringLiteral("###,##0.##0")},
                                          {"Mevcut", QStringLiteral("###,##0.##0")},
                                          {"Birim"},
                                          {"Döviz Türü"},
                                          {"Alış Fiyatı", kAmountMask},
                                          {"Alış Fiyatına Göre Malzeme Tutarı", kAmountMask},
                                          {"Satış Fiyatı", kAmountMask},
                                          {"Satış Fiyatına Malzeme Tutarı", kAmountMask}});
    d.totalsColumns = valueTotalsColumns();
    d.templateFile = QStringLiteral("WRAPOR\\stokdegerraporu.prt");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok !");
    // F5 only: the window has no export button.
    d.spreadsheetExport = report_form::SpreadsheetExport::ShownColumns;
    d.exportButtonCaption.clear();
    d.list = listing({valueKinds(), true, GroupNames::MainTable, true, false,
                      QStringLiteral("İstenilen Kayıtlar Bulunamadı !")});
    return d;
}

}  // namespace zitra::stock_reports
