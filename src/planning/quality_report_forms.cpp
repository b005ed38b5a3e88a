/*
 * Declares three quality reports and the test pick list, and registers them as windows. Each
 * report is a declaration with filters, columns and a list callback; on a listing the callback
 * turns the request into a QualityLogin and a QualityReportRanges and hands both to the query
 * functions. The filter keys are the link: the same words declare a range, read its bounds and
 * choose its heading text. The result reports also keep a heading map between listings, shared by
 * the copies of one declaration. The material filters pick through the test list registered at the
 * end.
 */
#include "planning/quality_report_forms.h"

#include <memory>

#include "code_forms/code_windows.h"
#include "planning/quality_reports.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"

namespace zitra::planning {

namespace {

// The braces fill QualityLogin by position, so the values must stay in the order of its members.
QualityLogin reportLogin(const report_form::ListRequest& request) {
    const auto& who = request.ctx.sirketBilgileri();
    return {who.SIRKOD, double(who.DONEM), double(who.DONEMKODU), who.UserCode, who.UserName, {}};
}

// Builds one from-to filter. An empty lower bound stands for 0 whoever calls; the upper one varies
// by caller. Key, picker class and field are read as Latin-1, while caption and emptyTo are read
// as UTF-8, which the letters of kHighestMaterial need.
report_form::CodeRangeFilter qualityRange(const char* key, const char* caption, const char* picker,
                                          const char* pickField, const char* emptyTo, bool numeric = true) {
    report_form::CodeRangeFilter filter;
    filter.key = QString::fromLatin1(key);
    filter.caption = QString::fromUtf8(caption);
    filter.numeric = numeric;
    filter.picker = QString::fromLatin1(picker);
    filter.pickField = QString::fromLatin1(pickField);
    filter.emptyFrom = QStringLiteral("0");
    filter.emptyTo = QString::fromUtf8(emptyTo);
    return filter;
}

// Material codes are text, so the open upper bound is a run of letters where the numeric filters
// use nines. A code the database sorts after it would lie above that bound.
const char kHighestMaterial[] = "şşşşşşşşşşşşş";

// The keys must be spelled as in the filter declarations below. Not every report declares each of
// them: the definition list has neither party nor supplier, and a result report has just one of
// the two.
QualityReportRanges rangesOf(const report_form::ListRequest& request) {
    const auto& f = request.filters;
    // Text that is not a number becomes 0 here: a bound of 12 gives 12, an empty one or letters
    // give 0.
    const auto low = [&f](const char* key) {
        return f.range(QString::fromLatin1(key)).from.trimmed().toDouble();
    };
    const auto high = [&f](const char* key) {
        return f.range(QString::fromLatin1(key)).to.trimmed().toDouble();
    };
    QualityReportRanges r;
    r.from = f.from;
    r.to = f.to;
    r.workplaceFrom = low("workplace");
    r.workplaceTo = high("workplace");
    r.sectionFrom = low("section");
    r.sectionTo = high("section");
    r.partyFrom = low("party");
    r.partyTo = high("party");
    r.supplierFrom = low("supplier");
    r.supplierTo = high("supplier");
    // Material bounds stay text and are passed on untrimmed, so leading zeros of a code survive.
    r.materialFrom = f.range(QStringLiteral("material")).from;
    r.materialTo = f.range(QStringLiteral("material")).to;
    return r;
}

// The name of the code's row (of the company) when both bounds name one code; `fallback` otherwise.
QString qualityRangeName(const report_form::ListRequest& request, const char* key, const QString& sql,
                         const QString& fallback) {
    // The statement has to take two parameters in this order, the company and then the code. A
    // null result gives the fallback, just as a range over several codes does.
    const report_form::Range range = request.filters.range(QString::fromLatin1(key));
    if (!range.isSingle())
        return fallback;
    const QVariant name =
        request.db.scalar(sql, {request.ctx.sirketBilgileri().SIRKOD, range.from.trimmed()});
    return name.isNull() ? fallback : name.toString();
}

const QString kAll = QString::fromUtf8("Tümü");

// Holds what the three reports agree on; a caller changes single settings afterwards, as the
// definition list does with two of the messages.
report_form::ReportDeclaration qualityReportBase(const char* className, const char* caption,
                                                 const char* templateFile) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(className);
    d.caption = QString::fromUtf8(caption);
    d.datasetName = QStringLiteral("kalitesfisi");
    d.templateFile = QString::fromUtf8(templateFile);
    d.skyBlueFocus = true;
    d.emptyListMessage = QString::fromUtf8("Listelenecek Kayıt Bulunmadı");
    d.emptyPrintMessage = QString::fromUtf8("Ekranda Yazdırılacak  Bilgi yok");
    d.emptyExportMessage = QString::fromUtf8("Ekranda Aktarılacak  Bilgi yok");
    return d;
}

report_form::ReportDeclaration definitionReport() {
    report_form::ReportDeclaration d =
        qualityReportBase(kQualityDefinitionReportClass, "Kalite Kontrol  Test  Listesi",
                          "WRAPOR\\kalitekontroltestlistesi.prt");
    d.filters = {
        qualityRange("workplace", "İş Yeri", "Tisyerilistesi", "KODU", "999999999"),
        qualityRange("section", "Bölüm", "Tbolumlistesi", "KODU", "999999999"),
        qualityRange("material", "Malzeme Kodu", kTestPickerClass, "MALZEMEKODU", kHighestMaterial, false)};
    d.enterOnLastFilter = report_form::EnterOnLastFilter::Lists;
    d.fields = {"FISNO", "TESTADI", "MALZEMEKODU", "MALZEMEADI", "ISYERI", "BOLUM", "DEPARTMANADI", "USER"};
    d.columns = {{"FISNO", QStringLiteral("Test Kodu"), {}},
                 {"TESTADI", QString::fromUtf8("Test Adı"), {}},
                 {"MALZEMEKODU", QStringLiteral("Malzeme Kodu"), {}},
                 {"MALZEMEADI", QString::fromUtf8("Malzeme Adı"), {}}};
    // An empty key sequence matches no key press, so this setting gives the design command no
    // shortcut.
    d.designKey = QKeySequence();
    d.emptyPrintMessage = QString::fromUtf8("Ekranda Yazdırılacak Bilgi Yok");
    d.emptyExportMessage = QString::fromUtf8("Ekranda Aktarılacak  Bilgi Yok");
    d.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        result.rows = qualityDefinitionList(request.db, reportLogin(request), rangesOf(request));
        return result;
    };
    return d;
}

// One builder serves both kinds; the purchase flag decides the caption and template, one filter,
// the last columns and one heading field. A purchase report asks for a supplier where the
// production report asks for a party.
report_form::ReportDeclaration resultReport(QualityKind kind) {
    const bool purchase = kind == QualityKind::PurchaseTest;
    report_form::ReportDeclaration d =
        purchase
            ? qualityReportBase(kPurchaseResultReportClass, "Satınalma Kalite Kontrol Test   Sonuç Raporu",
                                "WRAPOR\\satinalamakalitekontroltestraporları.prt")
            : qualityReportBase(kProductionResultReportClass, "Üretim  Kalite Kontrol Test   Sonuç Raporu",
                                "WRAPOR\\uretimkalitekontroltestraporları.prt");
    report_form::DateRangeFilter dates;
    dates.caption = QStringLiteral("Tarih");
    d.filters = {dates, qualityRange("workplace", "İş Yeri", "Tisyerilistesi", "KODU", "999"),
                 qualityRange("section", "Bölüm", "Tbolumlistesi", "KODU", "999")};
    if (purchase)
        d.filters.push_back(qualityRange("supplier", "Tedarikçi Kodu", shell::kAccountPickListClass, "FIRKOD",
                                         "999999999999"));
    else
        d.filters.push_back(qualityRange("party", "Parti No", "", "", "99999999999"));
    d.filters.push_back(
        qualityRange("material", "Malzeme Kodu", kTestPickerClass, "MALZEMEKODU", kHighestMaterial, false));
    d.arrowsWalkRanges = true;
    d.fields = {"FISNO",    "TARIH",    "PARTINO",     "SONUC",  "MALZEMEKODU", "MALZEMEADI", "NUMUNEMIKTARI",
                "TESTKODU", "TESTADI",  "USERADI",     "FISTAR", "IRSNO",       "SIPARISNO",  "FATURANO",
                "FIRKOD",   "FIRMAADI", "KALITEPUANI", "ISYERI", "BOLUM"};
    d.columns = {{"FISNO", QStringLiteral("İşlem No"), {}},
                 {"TARIH", QStringLiteral("Tarih"), {}},
                 {"PARTINO", QStringLiteral("Parti No"), {}},
                 {"SONUC", QString::fromUtf8("Sonuç "), {}},
                 {"MALZEMEKODU", QStringLiteral("Malzeme Kodu"), {}},
                 {"MALZEMEADI", QString::fromUtf8("Malzeme Adı"), {}},
                 {"NUMUNEMIKTARI", QString::fromUtf8("Numune Miktarı"), {}},
                 {"TESTKODU", QStringLiteral("Test Kodu"), {}},
                 {"TESTADI", QString::fromUtf8("Test  Adı"), {}}};
    if (purchase)
        d.columns.append({{"FISTAR", QStringLiteral("Belge Tarihi"), {}},
                          {"IRSNO", QString::fromUtf8("İrsaliye No"), {}},
                          {"SIPARISNO", QString::fromUtf8("Sipariş No"), {}},
                          {"FATURANO", QStringLiteral("Fatura No"), {}},
                          {"FIRKOD", QString::fromUtf8("Tedarikçi Kodu"), {}},
                          {"FIRMAADI", QString::fromUtf8("Tedarikçi Adı"), {}}});
    else
        d.columns.append({"USERADI", QStringLiteral("Testi Yapan"), {}});
    // These names must match the keys the listing puts into the heading; the choice of FIRMA or
    // PARTINO repeats the branch made there.
    d.summaryFields = {
        "BASLAGICTARIHI", "BITISTARIHI", "SIRKET", "MALZEMEADI", purchase ? "FIRMA" : "PARTINO",
        "ISYERI",         "BOLUM"};
    d.designKey = QKeySequence();
    // The heading's workplace and section keep what an earlier listing found when a range is asked for.
    auto heading = std::make_shared<QVariantMap>();
    d.list = [kind, purchase, heading](const report_form::ListRequest& request) {
        // A lambda's captured copies are const, but the map behind the pointer is not, so a
        // listing can write to it and the next one finds what was written.
        QVariantMap& h = *heading;
        const auto& who = request.ctx.sirketBilgileri();
        h.insert(QStringLiteral("BASLAGICTARIHI"), request.filters.from);
        h.insert(QStringLiteral("BITISTARIHI"), request.filters.to);
        // Company, supplier and material names are cut to 20 characters for the heading;
        // workplace, section and party go in whole.
        h.insert(QStringLiteral("SIRKET"), who.CompanyName.left(20));
        const auto single = [&request](const char* key) {
            return request.filters.range(QString::fromLatin1(key));
        };
        if (single("workplace").isSingle())
            h.insert(
                QStringLiteral("ISYERI"),
                qualityRangeName(request, "workplace",
                                 QStringLiteral("SELECT ADI FROM isyeritanimi WHERE SIRKOD = ? AND KODU = ?"),
                                 QString::fromUtf8("TÜMÜ")));
        if (single("section").isSingle())
            h.insert(
                QStringLiteral("BOLUM"),
                qualityRangeName(request, "section",
                                 QStringLiteral("SELECT ADI FROM bolumtanimi WHERE SIRKOD = ? AND KODU = ?"),
                                 QString::fromUtf8("TÜMÜ")));
        if (purchase) {
            // Serves as the fallback for a single supplier with no name found: the heading then
            // keeps the FIRMA of the listing before, or stays empty on the first one.
            const QString kept = h.value(QStringLiteral("FIRMA")).toString();
            h.insert(
                QStringLiteral("FIRMA"),
                single("supplier").isSingle()
                    ? qualityRangeName(
                          request, "supplier",
                          QStringLiteral("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"), kept)
                          .left(20)
                    : kAll);
        } else {
            h.insert(QStringLiteral("PARTINO"), single("party").isSingle() ? single("party").from : kAll);
        }
        // Read before the insert below replaces it; as with the supplier, a single code without a
        // name on a stock card keeps this text.
        const QString keptMaterial = h.value(QStringLiteral("MALZEMEADI")).toString();
        h.insert(QStringLiteral("MALZEMEADI"),
                 single("material").isSingle()
                     ? qualityRangeName(request, "material",
                                        QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                                        keptMaterial)
                           .left(20)
                     : kAll);
        report_form::ListResult result;
        // The result takes a copy, so what a later listing writes to the map does not reach it.
        result.summary = h;
        result.rows = qualityTestResults(request.db, reportLogin(request), kind, rangesOf(request));
        return result;
    };
    return d;
}

code_forms::PickListDefinition testPicker() {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(kTestPickerClass);
    d.caption = QStringLiteral("Test Listesi");
    d.table = QStringLiteral("malzemekaliteana");
    d.columns = {{"MALZEMEADI", QString::fromUtf8("Malzeme  Adı")},
                 {"TESTADI", QString::fromUtf8("Test Adı")}};
    // The material filters take MALZEMEKODU from the chosen row, so it has to be returned although
    // the grid shows names alone.
    d.returned = {QStringLiteral("MALZEMEKODU"), QStringLiteral("MALZEMEADI"), QStringLiteral("FISNO"),
                  QStringLiteral("TESTADI")};
    d.codeColumn = QStringLiteral("FISNO");
    d.filters = {{QStringLiteral("DONEM"), 1}, {QStringLiteral("DONEMKODU"), 1}};
    d.order.clear();
    d.locateFields = {
        {QStringLiteral("malzemeAdiAra"), QString::fromUtf8("Malzeme Adı"), QStringLiteral("MALZEMEADI")},
        {QStringLiteral("testAdiAra"), QString::fromUtf8("Test Adı"), QStringLiteral("TESTADI")}};
    return d;
}

// A template because a plain function and lambdas are both passed; either is copied into the
// factory, which outlives this call.
template <class Declare>
void registerQualityReport(session::FormRegistry& registry, const char* className, Declare declare) {
    registry.registerForm(
        QString::fromLatin1(className),
        [declare](session::FormContext& ctx) -> QWidget* {
            // The declaration is made anew at each opening, so two windows of one report do not
            // share a heading.
            return new report_form::ReportForm(ctx, declare());
        },
        session::Opening::Maximised);
}

}  // namespace

void registerQualityReportForms(session::FormRegistry& registry) {
    registerQualityReport(registry, kQualityDefinitionReportClass, definitionReport);
    registerQualityReport(registry, kProductionResultReportClass,
                          [] { return resultReport(QualityKind::ProductionTest); });
    registerQualityReport(registry, kPurchaseResultReportClass,
                          [] { return resultReport(QualityKind::PurchaseTest); });
    // The pick list has to be registered under kTestPickerClass, the class name the material
    // filters ask for, or they would have no window to open.
    code_forms::CodeWindows windows;
    windows.pickLists = {testPicker()};
    code_forms::registerCodeWindows(registry, windows);
}

}  // namespace zitra::planning
