/*
 * Declares three report windows and one pick list, and enters them in the form registry under
 * their class names. Each report is plain data (filters, fields, columns, footer) plus a `list`
 * callback; `ReportForm` receives the whole declaration. When a listing runs, the callback turns
 * the request into a company and period scope and numeric code bounds, hands these to the matching
 * query function and returns the rows with a heading record. Rows, fields, columns and footer are
 * tied together by field-name strings alone, so a name has to be spelled alike in all of them.
 */
#include "planning/cost_report_forms.h"

#include "code_forms/code_windows.h"
#include "format/masks.h"
#include "planning/cost_reports.h"
#include "report_form/report_form.h"
#include "session/form_context.h"

namespace zitra::planning {

namespace {

using browse::SummaryCell;
using format::kAmountMask;

// Takes the company and both period keys from the session on every listing, so the user cannot
// choose them in the filter boxes. The casts are spelled out because brace initialisation rejects
// an implicit integer-to-double conversion of a run-time value.
CostReportScope costScope(const report_form::ListRequest& request) {
    const auto& who = request.ctx.sirketBilgileri();
    return {who.SIRKOD, double(who.DONEM), double(who.DONEMKODU)};
}

CodeRangeBounds costBounds(const report_form::ListRequest& request, const char* key) {
    const report_form::Range range = request.filters.range(QString::fromLatin1(key));
    return {range.from.trimmed().toDouble(), range.to.trimmed().toDouble()};
}

// The key is fixed to "codes", so a report can hold one filter built here, and its `list` callback
// reads the range back under that same key. What the codes stand for differs by report: overhead
// cards, cost centres or calendars. The empty-box values 0 and 99999999 are the defaults of
// `CodeRangeBounds` as well; change both together.
report_form::CodeRangeFilter costCodeRange(const char* caption, const char* picker) {
    report_form::CodeRangeFilter filter;
    filter.key = QStringLiteral("codes");
    filter.caption = QString::fromUtf8(caption);
    filter.numeric = true;
    filter.picker = QString::fromLatin1(picker);
    filter.pickField = QStringLiteral("KODU");
    filter.emptyFrom = QStringLiteral("0");
    filter.emptyTo = QStringLiteral("99999999");
    return filter;
}

// The keys have to match the names in `summaryFields`. The period is a fixed caption, not the
// period number that the queries filter by.
QVariantMap costHeading(const report_form::ListRequest& request) {
    return {{"SIRKET", request.ctx.sirketBilgileri().CompanyName},
            {"DONEM", QString::fromUtf8("AKTİF DÖNEM")}};
}

// What the three reports share: the heading record, "Form Dizayn" on F6 and the template's folder.
report_form::ReportDeclaration costReportBase(const char* className, const char* caption,
                                              const char* templateFile) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(className);
    d.caption = QString::fromUtf8(caption);
    // These are starting values: a report calls this function first and assigns afterwards, so
    // whatever it sets itself replaces them. The cost analysis does so with the summary fields and
    // both empty messages.
    d.summaryFields = {"SIRKET", "DONEM"};
    d.templateFile = QString::fromUtf8(templateFile);
    d.designKey = QKeySequence(Qt::Key_F6);
    d.emptyPrintMessage = QString::fromUtf8("Ekranda Yazdırılacak Bilgi Yok");
    d.emptyExportMessage = QString::fromUtf8("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

report_form::ReportDeclaration overheadCardReport() {
    report_form::ReportDeclaration d = costReportBase(
        kOverheadCardReportClass, "Genel Gider Kartları Listesi", "WRAPOR\\Genelgiderkartlari.prt");
    d.filters = {costCodeRange("Genel Gider Kodu", "Tgenelgiderlistesi")};
    // The same six names are the select list of `overheadCardList`, whose rows are passed on
    // unchanged. A further column needs the SELECT, this list and `columns` extended together.
    d.fields = {"KODU",
                "ADI",
                "YASITMAMUHASEBEKODU",
                "BUTCEFARKIMUHASEBEKODU",
                "KAPASITEFARKIMUHASEBEKODU",
                "VERIMLILIKMUHASEBEKODU"};
    d.columns = {{"KODU", QString::fromUtf8("Genel Gider Kodu"), {}},
                 {"ADI", QString::fromUtf8("Genel Gider Adı"), {}},
                 {"YASITMAMUHASEBEKODU", QString::fromUtf8("Yansıtma Muhasebe Kodu"), {}},
                 {"BUTCEFARKIMUHASEBEKODU", QString::fromUtf8("Bütçe Farkı Muhasebe Kodu"), {}},
                 {"KAPASITEFARKIMUHASEBEKODU", QString::fromUtf8("Kapasite Farkı Muhasebe Kodu"), {}},
                 {"VERIMLILIKMUHASEBEKODU", QString::fromUtf8("Verimlilik Muhasebe Kodu"), {}}};
    // An empty result is returned like any other here, with the wording for that case left to
    // `emptyListMessage`; the other two reports throw `ListRefused` instead.
    d.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        result.summary = costHeading(request);
        result.rows = overheadCardList(request.db, costScope(request), costBounds(request, "codes"));
        return result;
    };
    d.emptyListMessage = QString::fromUtf8("Belirtilen Aralıkta Bilgi Bulunamadı");
    return d;
}

report_form::ReportDeclaration costCentreReport() {
    report_form::ReportDeclaration d = costReportBase(kCostCentreReportClass, "Maliyet Yerleri Analiz Raporu",
                                                      "WRAPOR\\maliyerlerianalizraporu.prt");
    // The picker name is the class under which `costCentrePicker` is registered at the end of this
    // file, so both use the one constant.
    d.filters = {costCodeRange("Maliyet Yeri Kodu", kCostCentrePickerClass)};
    d.datasetName = QStringLiteral("maliyetyeri");
    // These are the keys `costCentreAnalysis` writes into its rows, not database column names:
    // DONEMKODU, for instance, carries MALIYETTAKVIMIKODU here, not the period key of the same
    // name. DONENMBASLANGICTARIHI is spelled this way in the rows, the fields and the columns;
    // correcting it in one place alone would leave the start date blank.
    d.fields = {"KODU",
                "ADI",
                "GIDERKODU",
                "GIDERADI",
                "TUTARI",
                "DONEMKODU",
                "DONEMADI",
                "DONENMBASLANGICTARIHI",
                "DONEMBITISTARIHI",
                "DOVIZTUTAR",
                "DOVIZTURU",
                "DOVIZKURU",
                "DURUMU",
                "Toplam",
                "toplamdvz"};
    d.columns = {{"KODU", QStringLiteral("Kodu"), {}},
                 {"ADI", QString::fromUtf8("Adı"), {}},
                 {"DONEMKODU", QStringLiteral("Mali Tavim Kodu"), {}},
                 {"DONEMADI", QString::fromUtf8("Mali Tavim  Adı"), {}},
                 {"DONENMBASLANGICTARIHI", QString::fromUtf8("D.Baslangıç"), {}},
                 {"DONEMBITISTARIHI", QString::fromUtf8("D.Bitiş Tarihi"), {}},
                 {"GIDERKODU", QStringLiteral("Gider Kodu"), {}},
                 {"GIDERADI", QString::fromUtf8("Gider Adı"), {}},
                 {"TUTARI", QString::fromUtf8("Tutarı"), kAmountMask},
                 {"Toplam", QString(), kAmountMask},
                 {"DOVIZTUTAR", QString::fromUtf8("Döviz Tutar"), kAmountMask},
                 {"toplamdvz", QString::fromUtf8("Toplam Döviz"), kAmountMask},
                 {"DOVIZTURU", QString::fromUtf8("Döviz Türü"), {}},
                 {"DOVIZKURU", QString::fromUtf8("Döviz Kuru"), {}},
                 {"DURUMU", QStringLiteral("Durumu"), {}}};
    // Only the columns filled by overhead lines are summed. Subtotals sit in their own columns,
    // Toplam and toplamdvz, so they are not counted twice: lines of 100 and 50 give a subtotal of
    // 150 under Toplam and a footer of 150 under TUTARI, not 300.
    d.footer = {{QStringLiteral("TUTARI"), SummaryCell::Kind::Sum, kAmountMask},
                {QStringLiteral("DOVIZTUTAR"), SummaryCell::Kind::Sum, kAmountMask}};
    d.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        result.summary = costHeading(request);
        result.rows = costCentreAnalysis(request.db, costScope(request), costBounds(request, "codes"));
        // Nothing in the range: the earlier result stays on screen.
        if (result.rows.empty())
            throw report_form::ListRefused{QString::fromUtf8("Belirtilen Aralıkta Bilgi Bulunamadı"), true};
        return result;
    };
    return d;
}

report_form::ReportDeclaration costAnalysisReport() {
    report_form::ReportDeclaration d =
        costReportBase(kCostAnalysisReportClass, "Maliyet Analiz Raporu ", "WRAPOR\\Maliyetanalizraporu.prt");
    report_form::DateRangeFilter dates;
    dates.caption = QString::fromUtf8("Tarih  Aralığı");
    report_form::CodeRangeFilter codes = costCodeRange("Mali Takvim Kodu", "Tmaliyettakvimilistesi");
    // Besides the dates, the code range here limits cost calendars, through MALIYETTAKVIMIKODU in
    // the query, and not materials or cost centres.
    d.filters = {dates, codes};
    d.datasetName = QStringLiteral("Maliyetanalizi");
    // Three kinds of row share these fields, each filling its own part: calendar, overhead total
    // and production line. KODU and ADI belong to the production line and hold the material's code
    // and name; the calendar's own are MALIYETTAKVIMIKODU and MALIYETTAKVIMIADI.
    d.fields = {"MALIYETTAKVIMIKODU",
                "GIDERKODU",
                "MALIYETTAKVIMIADI",
                "BASLANGICTARIHI",
                "BITISTARIHI",
                "GENELGIDERADI",
                "GIDERTUTARI",
                "TARIH",
                "KODU",
                "ADI",
                "PARTINO",
                "URETILENMIKTAR",
                "NETMIKTAR",
                "FARK",
                "BIRIMFIYAT",
                "TOPLAM",
                "TOPLAMMALIYET",
                "BIRIM",
                "BIRIMMALIYET"};
    const QString quantity = QStringLiteral("###,###.###");
    d.columns = {{"MALIYETTAKVIMIKODU", QStringLiteral("M.Takvim Kodu"), {}},
                 {"MALIYETTAKVIMIADI", QString::fromUtf8("M.Takvim Adı"), {}},
                 {"BASLANGICTARIHI", QString::fromUtf8("M.Baş.Tarihi"), {}},
                 {"BITISTARIHI", QStringLiteral("M.Bit.Tarihi"), {}},
                 {"GIDERKODU", QStringLiteral("G.Gider Kodu"), {}},
                 {"GENELGIDERADI", QString::fromUtf8("G.Gider Adı"), {}},
                 {"GIDERTUTARI", QString::fromUtf8("G.Gider Tutarı"), kAmountMask},
                 {"TARIH", QString::fromUtf8("Ür.Tarihi"), {}},
                 {"KODU", QStringLiteral("Malz.Kodu"), {}},
                 {"ADI", QString::fromUtf8("Malzeme Adı"), {}},
                 {"PARTINO", QStringLiteral("Parti No"), {}},
                 {"URETILENMIKTAR", QString::fromUtf8("Ü.Miktar"), quantity},
                 {"NETMIKTAR", QStringLiteral("Net Miktar"), quantity},
                 {"FARK", QStringLiteral("Fark Miktar"), quantity},
                 {"BIRIM", QStringLiteral("Birim"), {}},
                 {"BIRIMFIYAT", QStringLiteral("Birim Fiyat"), kAmountMask},
                 {"TOPLAM", QStringLiteral("Tutar"), kAmountMask},
                 {"BIRIMMALIYET", QStringLiteral("Birim  Maliyet"), kAmountMask},
                 {"TOPLAMMALIYET", QStringLiteral("Toplam Maliyet"), kAmountMask}};
    // Each summed field is filled by one kind of row only, GIDERTUTARI by overhead totals and the
    // other five by production lines, so a plain sum over all rows mixes nothing. Unit price and
    // unit cost are left out, since adding them up would mean nothing.
    d.footer = {{QStringLiteral("GIDERTUTARI"), SummaryCell::Kind::Sum, kAmountMask},
                {QStringLiteral("TOPLAM"), SummaryCell::Kind::Sum, kAmountMask},
                {QStringLiteral("TOPLAMMALIYET"), SummaryCell::Kind::Sum, kAmountMask},
                {QStringLiteral("NETMIKTAR"), SummaryCell::Kind::Sum, quantity},
                {QStringLiteral("URETILENMIKTAR"), SummaryCell::Kind::Sum, quantity},
                {QStringLiteral("FARK"), SummaryCell::Kind::Sum, quantity}};
    // Replaces the two base fields rather than adding to them, so SIRKET and DONEM have to be
    // repeated.
    d.summaryFields = {"SIRKET", "DONEM", "BASLANGICTARIHI", "BITISTARIHI"};
    d.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        result.summary = costHeading(request);
        // In the heading these two names carry the dates the user asked for; in the calendar rows
        // the same names carry the calendar's own start and end.
        result.summary.insert(QStringLiteral("BASLANGICTARIHI"), request.filters.from);
        result.summary.insert(QStringLiteral("BITISTARIHI"), request.filters.to);
        bool processed = false;
        result.rows = costAnalysis(request.db, costScope(request), request.filters.from, request.filters.to,
                                   costBounds(request, "codes"), &processed);
        // The flag is tested rather than the rows, so the refusal says that no costing was run for
        // the range. Throwing here also drops the heading built above.
        if (!processed)
            throw report_form::ListRefused{
                QString::fromUtf8("İstenilen Aralıkta Maliyetlendirme Yapılmamış")};
        return result;
    };
    d.emptyPrintMessage = QStringLiteral("Yazdırılacak Bilgi Yok");
    d.emptyExportMessage = QString::fromUtf8("Aktarılacak Bilgi Yok");
    return d;
}

code_forms::PickListDefinition costCentrePicker() {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(kCostCentrePickerClass);
    d.caption = QStringLiteral("Maliyet Yerleri");
    d.table = QStringLiteral("maliyetyerleri");
    d.columns = {{"KODU", QStringLiteral("Kodu")}, {"ADI", QString::fromUtf8("Adı")}};
    d.searchLabel = QString::fromUtf8("Adı");
    d.search = code_forms::SearchMode::Locate;
    d.order = QStringLiteral("KODU");
    return d;
}

// `declare` is copied into the factory, which outlives this call. It runs each time a window is
// opened, so every window gets a fresh declaration. `className` is turned into a QString at once
// and is not captured.
template <class Declare>
void registerReport(session::FormRegistry& registry, const char* className, Declare declare) {
    registry.registerForm(
        QString::fromLatin1(className),
        [declare](session::FormContext& ctx) -> QWidget* {
            return new report_form::ReportForm(ctx, declare());
        },
        session::Opening::Maximised);
}

}  // namespace

// Each class constant is used twice, here as the registry key and inside the declaration as its
// `className`; the two have to stay the same. The pick list goes through the code-window
// registration because it is a `PickListDefinition`, not a report.
void registerCostReportForms(session::FormRegistry& registry) {
    registerReport(registry, kOverheadCardReportClass, overheadCardReport);
    registerReport(registry, kCostCentreReportClass, costCentreReport);
    registerReport(registry, kCostAnalysisReportClass, costAnalysisReport);
    code_forms::CodeWindows windows;
    windows.pickLists = {costCentrePicker()};
    code_forms::registerCodeWindows(registry, windows);
}

}  // namespace zitra::planning
