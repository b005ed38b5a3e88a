#include "stock-reports/costing_forms.h"

#include "session/form_context.h"
#include "stock-reports/costing.h"
#include "stock-reports/costing_summary.h"
#include "stock/stock_count_report_form.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::stock_reports {

using report_form::CodeRangeFilter;
using report_form::OptionFilter;

namespace {

const QString kAmount = QStringLiteral("###,##0.#0");
const QString kHighest = QStringLiteral("999999999");
const QString kNotFound = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");

// The kinds each window reads: what 15 (card opening) and 200 (orchard intake) count, where transfers are
// read, and which dispatch kinds the FIFO window also finds among the stock-document lines differ.
MovementKinds averageKinds() {
    return {{10, 15, 21, 200, 219, 224, 229, 232},
            {11, 20, 100, 225, 226, 227, 228},
            {233},
            {220, 223},
            {221, 222}};
}
MovementKinds materialKinds() {
    return {{10, 21, 219, 224, 229, 232}, {11, 20, 100, 225, 226, 227, 228}, {}, {220, 223}, {221, 222}};
}
MovementKinds fifoKinds() {
    return {{200, 15, 10, 21, 219, 220, 223, 224, 229, 232},
            {11, 20, 100, 222, 221, 225, 226, 227, 228},
            {},
            {220, 223},
            {222, 221}};
}

OptionFilter option(const char* key, const QString& caption, const QStringList& options) {
    OptionFilter filter{QString::fromLatin1(key), caption, options};
    filter.inEnterOrder = false;
    return filter;
}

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
    const auto range = [](const char* key, const QString& caption, const char* picker, const char* field,
                          const QString& to, report_form::WholeNumbers whole) {
        CodeRangeFilter filter = stock::stockRangeFilter(key, caption, false, picker, field);
        filter.emptyFrom = QStringLiteral("0");
        filter.emptyTo = to;
        filter.wholeNumbers = whole;
        return filter;
    };
    using report_form::WholeNumbers;
    std::vector<report_form::Filter> filters{
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
        // Thirteen "ş": above every code in binary code order, "ÜZ01" included.
        range("stock", QStringLiteral("Malzeme Kod Aralığı"), "Tstoklist", "KODU", QString(13, QChar(0x015F)),
              WholeNumbers::Never),
        range("mainGroup", QStringLiteral("Malzeme Grup Aralığı"), "Tgrupl", "KODU", kHighest,
              WholeNumbers::Never),
        range("subGroup", QStringLiteral("Malzeme Grup Aralığı 1"), "Tgrupl", "KODU", kHighest,
              WholeNumbers::WhenSingle),
        range("detailGroup", QStringLiteral("Malzeme Grup Aralığı 2"), "Tgrupl", "KODU", kHighest,
              WholeNumbers::WhenSingle),
        range("supplier", QStringLiteral("Tedarikçi"), "Tfirmag", "FIRKOD", kHighest,
              WholeNumbers::WhenSingle),
        range("warehouse", QStringLiteral("Depo Kod Aralığı"), "Tdepolist", "KODU", kHighest,
              WholeNumbers::WhenSingle)};
    for (report_form::Filter& filter : criteria(true)) filters.push_back(filter);
    return filters;
}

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
    request.unit = values.option(QStringLiteral("unit"));
    if (!pricesChosen)
        request.price = fixedPrice;
    else
        request.price = values.option(QStringLiteral("price")) == 1 ? PriceBasis::List : PriceBasis::Average;
    request.currency =
        values.option(QStringLiteral("currency")) == 0 ? CurrencyBasis::Local : CurrencyBasis::Card;
    request.kinds = std::move(kinds);
    return request;
}

browse::BrowseColumn column(const char* field, const QString& caption, const QString& mask = {},
                            bool hidden = false) {
    return {QString::fromLatin1(field), caption, mask, hidden};
}

report_form::ReportDeclaration costingDeclaration(const char* className, const QString& caption) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(className);
    d.caption = caption;
    d.datasetName = QStringLiteral("data");
    d.fields = costingFields();
    d.summaryFields = costingSummaryFields();
    d.totalsName = QStringLiteral("RxDovizToplam");
    d.totalsFields = costingTotalFields();
    d.offersExport = false;
    d.emptyListMessage = kNotFound;
    d.notWholeNumberMessage = stock::notWholeNumberMessage;
    return d;
}

}  // namespace

report_form::ReportDeclaration averageCostingDeclaration() {
    report_form::ReportDeclaration d =
        costingDeclaration(kAverageCostingClass, QStringLiteral("Stok Maliyetlendirme OBF"));
    d.filters = stockPanel(true);
    d.columns = {column("KODU", QStringLiteral("Stok Kodu")),
                 column("ADI", QStringLiteral("Stok Adı")),
                 column("GIRISLER", QStringLiteral("Girişler"), {}, true),
                 column("CIKISLAR", QStringLiteral("Çıkışlar"), {}, true),
                 column("KALAN", QStringLiteral("Mevcut")),
                 column("BIRIM", QStringLiteral("Birim")),
                 column("DOVIZTURU", QStringLiteral("Türü")),
                 column("ALISFIYATI", QStringLiteral("Birim Maliyet"), kAmount),
                 column("ALISTUTARI", QStringLiteral("Toplam Maliyet"), kAmount),
                 column("SATISFIYATI", QStringLiteral("Satış Fiyatı"), kAmount, true),
                 column("SATISTUTARI", QStringLiteral("Satış Tutarı"), kAmount, true)};
    d.totalsColumns = {column("DOVIZTURU", QStringLiteral("Açıklama")),
                       column("GIRISLER", QStringLiteral("Girişler"), QStringLiteral("###,###"), true),
                       column("CIKISLAR", QStringLiteral("Çıkışlar"), QStringLiteral("###,###"), true),
                       column("KALAN", QStringLiteral("Mevcut"), QStringLiteral("###,###")),
                       column("ALISTUTARI", QStringLiteral("Toplam Maliyet"), kAmount),
                       column("SATISTUTARI", QStringLiteral("Satış Tutarı"), kAmount, true)};
    d.templateFile = QStringLiteral("WRAPOR\\malzememaliyetlendirmeOBF.prt");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok !");
    d.list = [](const report_form::ListRequest& list) {
        const CostingRequest request = costingRequest(list, averageKinds(), PriceBasis::Average, true);
        report_form::ListResult result;
        result.summary =
            costingSummary(list.db, request, list.ctx.sirketBilgileri().CompanyName, GroupNames::OwnTables);
        CostingResult costed = averageCosting(list.db, request);
        if (costed.linesFound)
            result.emptyMessage = kNotFound + QStringLiteral("!");
        result.rows = std::move(costed.data);
        result.totals = std::move(costed.totals);
        return result;
    };
    return d;
}

report_form::ReportDeclaration materialCostingDeclaration() {
    report_form::ReportDeclaration d =
        costingDeclaration(kMaterialCostingClass, QStringLiteral("Malzeme Maliyetlendirme LIFO-FIFO-OBF"));
    d.filters = materialPanel();
    d.columns = {column("KODU", QStringLiteral("Malzeme Kodu")),
                 column("ADI", QStringLiteral("Malzeme Adı")),
                 column("GIRISLER", QStringLiteral("Girişler")),
                 column("CIKISLAR", QStringLiteral("Çıkışlar")),
                 column("KALAN", QStringLiteral("Mevcut")),
                 column("BIRIM", QStringLiteral("Birim")),
                 column("DOVIZTURU", QStringLiteral("Türü")),
                 column("ALISFIYATI", QStringLiteral("Alış Fiyatı"), kAmount),
                 column("ALISTUTARI", QStringLiteral("Alış Fiyatına Göre Malzeme Tutarı"), kAmount),
                 column("SATISFIYATI", QStringLiteral("Satış Fiyatı"), kAmount),
                 column("SATISTUTARI", QStringLiteral("Satış Fiyatına Malzeme Tutarı"), kAmount)};
    d.totalsColumns = {column("DOVIZTURU", QStringLiteral("Açıklama")),
                       column("GIRISLER", QStringLiteral("Girişler"), QStringLiteral("###,###")),
                       column("CIKISLAR", QStringLiteral("Çıkışlar"), QStringLiteral("###,###")),
                       column("KALAN", QStringLiteral("Mevcut"), QStringLiteral("###,###")),
                       column("ALISTUTARI", QStringLiteral("Alış Fiyatına Göre Malzeme Tutarı"), kAmount),
                       column("SATISTUTARI", QStringLiteral("Satış Fiyatına Göre Malzeme Tutarı"), kAmount)};
    d.templateFile = QStringLiteral("WRAPOR\\stokdegerraporu.prt");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Bulunmamaktadır !");
    d.offersExport = true;
    d.exportButtonCaption = QStringLiteral("Excel ");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi Yok");
    d.list = [](const report_form::ListRequest& list) {
        CostingRequest request = costingRequest(list, materialKinds(), PriceBasis::Average, true);
        request.valuesShortStock = true;
        report_form::ListResult result;
        result.summary =
            costingSummary(list.db, request, list.ctx.sirketBilgileri().CompanyName, GroupNames::MainTable);
        CostingResult costed = averageCosting(list.db, request);
        if (costed.linesFound)
            result.emptyMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
        result.rows = std::move(costed.data);
        result.totals = std::move(costed.totals);
        return result;
    };
    return d;
}

report_form::ReportDeclaration fifoCostingDeclaration() {
    report_form::ReportDeclaration d =
        costingDeclaration(kFifoCostingClass, QStringLiteral("Stok Maliyetlendirme FIFO"));
    d.filters = stockPanel(false);
    d.columns = {column("KODU", QStringLiteral("Stok Kodu")),
                 column("ADI", QStringLiteral("Stok Adı")),
                 column("GIRISLER", QStringLiteral("Girişler"), kAmount, true),
                 column("CIKISLAR", QStringLiteral("Çıkışlar"), kAmount, true),
                 column("KALAN", QStringLiteral("Mevcut"), QStringLiteral("###,##0.##")),
                 column("BIRIM", QStringLiteral("Birim")),
                 column("DOVIZTURU", QStringLiteral("Türü")),
                 column("ALISFIYATI", QStringLiteral("Birim Maliyet"), kAmount),
                 column("ALISTUTARI", QStringLiteral("Toplam Maliyet"), kAmount),
                 column("SATISFIYATI", QStringLiteral("Satış Fiyatı"), kAmount, true),
                 column("SATISTUTARI", QStringLiteral("Satış Fiyatına Malzeme Tutarı"), kAmount, true)};
    d.totalsColumns = {
        column("DOVIZTURU", QStringLiteral("Açıklama")),
        column("KALAN", QStringLiteral("Mevcut"), QStringLiteral("###,###")),
        column("ALISTUTARI", QStringLiteral("Toplam Maliyet"), kAmount),
        column("SATISTUTARI", QStringLiteral("Satış Fiyatına Göre Malzeme Tutarı"), kAmount, true)};
    d.templateFile = QStringLiteral("WRAPOR\\StokDegerRaporuFIFO.prt");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok !");
    d.emptyListMessage = QStringLiteral("Belirtilen Kriterlere Uygun Bilgi Bulunamadı!");
    d.list = [](const report_form::ListRequest& list) {
        const CostingRequest request = costingRequest(list, fifoKinds(), PriceBasis::List, false);
        report_form::ListResult result;
        result.summary =
            costingSummary(list.db, request, list.ctx.sirketBilgileri().CompanyName, GroupNames::OwnTables);
        CostingResult costed = fifoCosting(list.db, request);
        if (costed.linesFound)
            result.emptyMessage = kNotFound + QStringLiteral("!");
        result.rows = std::move(costed.data);
        result.totals = std::move(costed.totals);
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
