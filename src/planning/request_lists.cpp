/*
 * Builds the declarations of three list windows and registers a factory for each under its class
 * name. A declaration carries the filters, the columns and a `list` function that turns a
 * ListRequest into rows, with heading values or a refusal message where it has them. The two
 * request lists share their filters and query through declareRequestFilters and requestRows, so a
 * filter key changed in one helper must change in the other. The material slip list has its own
 * filters and query. Between listings, just the HeadingNames object captured by a request list's
 * function is kept.
 */
#include "planning/request_lists.h"

#include <memory>

#include "format/masks.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::planning {

namespace {

using report_form::CodeRangeFilter;
using report_form::ListRequest;
using report_form::ListResult;
using text::s;

// Stands for an upper end left empty. It is a real bound in the query, so a code of ten digits
// would fall outside a range left open.
const char* const kHighest = "999999999";

// A numeric code range for workplaces or sections, with "0" and kHighest as its empty ends, so
// that leaving both blank asks for 0 to 999999999 instead of dropping the condition. `key` is the
// name by which requestRows fetches the range again.
CodeRangeFilter placeRange(const char* key, const char* caption, const char* picker) {
    CodeRangeFilter range;
    range.key = s(key);
    range.caption = s(caption);
    range.numeric = true;
    range.picker = s(picker);
    range.pickField = s("KODU");
    range.emptyFrom = s("0");
    range.emptyTo = s(kHighest);
    range.wholeNumbers = report_form::WholeNumbers::Always;
    return range;
}

// The choice's value is the department's name and not its code, because the request tables are
// filtered on a column that holds the name. The first entry is blank with a null value;
// requestRows refuses it, so the user has to pick a department.
report_form::ChoiceFilter departmentChoice() {
    return {s("Departman"), s("Departman "), [](session::FormContext& ctx) {
                std::vector<report_form::Choice> entries{{QString(), QVariant()}};
                for (const QVariantMap& row :
                     ctx.database()->rows(s("SELECT ADI FROM deprtman WHERE SIRKOD = ? ORDER BY KODU"),
                                          {ctx.sirketBilgileri().SIRKOD}))
                    entries.push_back({row.value(s("ADI")).toString(), row.value(s("ADI"))});
                return entries;
            }};
}

// The name of the one workplace (or section) a range names, "TÜMÜ" when it names none on file; a range of
// several keeps the name the window's previous listing gave (none at the first).
QString singleName(db::Database& db, const QString& company, const char* table,
                   const report_form::Range& range, const QString& previous) {
    // No single number means there is nothing to look up, and the earlier name stays. With a
    // number, "TÜMÜ" comes back when the lookup gives null.
    const auto code = range.singleNumber();
    if (!code)
        return previous;
    // The table name is put into the text because SQL can't bind an identifier; the callers pass
    // fixed names. Company and code are bound.
    const QVariant name = db.scalar(s("SELECT ADI FROM %1 WHERE SIRKOD = ? AND KODU = ?").arg(s(table)),
                                    {company, double(*code)});
    return name.isNull() ? s("TÜMÜ") : name.toString();
}

double bound(const QString& text) {
    return text.trimmed().toDouble();
}

// The request windows' filters: dates, workplace and section ranges, the department (by name).
void declareRequestFilters(report_form::ReportDeclaration& d) {
    // The keys "isyeri", "bolum" and "Departman" are read back in requestRows and must stay the
    // same there.
    d.filters = {report_form::DateRangeFilter{s("Tarih  Aralığı")},
                 placeRange("isyeri", "İş Yeri", "Tisyerilistesi"),
                 placeRange("bolum", "Bölüm", "Tbolumlistesi"), departmentChoice()};
    // These are the names requestRows gives its summary values, so a heading field added here
    // needs a value there as well.
    d.summaryFields = {"BASLANGICTARIHI", "BITISTARIHI", "DEPARTMAN", "SIRKETADI", "ISYERI", "BOLUM"};
    d.emptyListMessage = s("Belirtilen  Aralıkta Kayıt Bulunmadı");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
}

// The workplace and section names of the window's last heading.
struct HeadingNames {
    QString place;
    QString section;
};

// Lists `table`'s rows of the request filters; `department` is the column holding the department's name.
ListResult requestRows(const ListRequest& request, const QString& select, const QString& department,
                       const QString& more, HeadingNames& heading) {
    ListResult result;
    // Without a department the listing stops before any query, with its own message in place of
    // the general one for an empty list. The heading names stay as the last listing left them.
    const QString name = request.filters.choice(s("Departman")).value.toString();
    if (name.isEmpty()) {
        result.emptyMessage = s("Departman Seçmelisiniz ");
        return result;
    }
    const QString company = request.ctx.sirketBilgileri().SIRKOD;
    const report_form::Range places = request.filters.range(s("isyeri"));
    const report_form::Range sections = request.filters.range(s("bolum"));
    // The bound values follow the question marks from left to right: company, dates, period,
    // period code, workplaces, sections, department. `arg` works on the WHERE text alone, filling
    // %1 with the department column and %2 with the extra condition, so `select` passes through
    // unchanged. BETWEEN takes in both ends, so a range of 3 to 3 lists exactly workplace 3.
    result.rows = request.db.rows(
        select + s(" WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? AND DONEM = ? AND DONEMKODU = ? AND ISYERI "
                   "BETWEEN ? AND "
                   "? AND BOLUM BETWEEN ? AND ? AND %1 = ?%2 ORDER BY FISTAR, FISNO")
                     .arg(department, more),
        {company, request.filters.from, request.filters.to, request.ctx.sirketBilgileri().DONEM,
         request.ctx.sirketBilgileri().DONEMKODU, bound(places.from), bound(places.to), bound(sections.from),
         bound(sections.to), name});
    // Resolved after the rows are read, so a query that throws leaves the old names. Each name is
    // passed in as its own fallback: after a listing for workplace 3, one for 3 to 7 still shows
    // the name of 3.
    heading.place = singleName(request.db, company, "isyeritanimi", places, heading.place);
    heading.section = singleName(request.db, company, "bolumtanimi", sections, heading.section);
    result.summary = {{s("BASLANGICTARIHI"), request.filters.from},
                      {s("BITISTARIHI"), request.filters.to},
                      {s("DEPARTMAN"), name},
                      {s("SIRKETADI"), request.ctx.sirketBilgileri().CompanyName},
                      {s("ISYERI"), heading.place},
                      {s("BOLUM"), heading.section}};
    return result;
}

}  // namespace

report_form::ReportDeclaration requestSlipListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kRequestSlipListClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Talep Fişleri Listesi");
    declareRequestFilters(d);
    d.datasetName = s("Fislistesi");
    d.fields = {"SIRKOD", "FISTUR",   "FISNO", "FATNO",     "FISTAR", "ZAMAN", "DEPARTMAN",
                "DURUMU", "ACIKLAMA", "DONEM", "DONEMKODU", "BOLUM",  "ISYERI"};
    d.columns = {{"FISTAR", s("Tarih"), {}},   {"ZAMAN", s("Saat"), {}},
                 {"FISNO", s("İşlem No"), {}}, {"DEPARTMAN", s("Departman"), {}},
                 {"DURUMU", s("Durumu"), {}},  {"ACIKLAMA", s("Açıklama "), {}}};
    d.templateFile = s("WRAPOR\\talepfislerilistesi.prt");
    // The lambda's captures are const when it is called, so the names sit behind a shared pointer
    // to stay changeable from one listing to the next. Copies of the function share them, while
    // another call of this declaration makes its own.
    d.list = [heading = std::make_shared<HeadingNames>()](const ListRequest& request) {
        return requestRows(
            request,
            s("SELECT SIRKOD, FISTUR, FISNO, FATNO, FISTAR, ZAMAN, DEPARTMAN, DURUMU, ACIKLAMA, DONEM, "
              "DONEMKODU, BOLUM, ISYERI FROM talepfis"),
            s("DEPARTMAN"), {}, *heading);
    };
    return d;
}

// Works on the request lines instead of the slips. In that table the department's column is
// spelled DEPATMAN, and the name passed to requestRows must match it. The added condition on
// KALANMIKTAR leaves out a line as soon as nothing remains: 2.5 still open is listed, 0 is not.
report_form::ReportDeclaration fulfilmentReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kFulfilmentReportClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Talep Karşılama Raporu");
    declareRequestFilters(d);
    d.datasetName = s("talepdetay");
    d.fields = {"SIRKOD",      "FISNO",        "FISTAR",   "MALKODU",
                "MALADI",      "BIRIMI",       "MIKTAR",   "TEMINEDILEN_MIKTAR",
                "KALANMIKTAR", "DEPATMAN",     "SONUC",    "KARSILAMASEKLI",
                "TEMINTARIHI", "URETIMTARIHI", "ACIKLAMA", "DONEM",
                "DONEMKODU",   "BOLUM",        "ISYERI"};
    // One mask for the three quantity columns and their footer sums, so that a total reads like
    // the figures above it.
    const QString& quantity = format::kAmountMask;
    d.columns = {{"FISNO", s("İşlem No"), {}},
                 {"FISTAR", s("Tarih"), {}},
                 {"MALKODU", s("Malzeme Kodu"), {}},
                 {"MALADI", s("Malzeme Adı"), {}},
                 {"BIRIMI", s("Birimi"), {}},
                 {"MIKTAR", s("Miktar"), quantity},
                 {"TEMINEDILEN_MIKTAR", s("Temin Edilen Miktar"), quantity},
                 {"KALANMIKTAR", s("Kalan Miktar"), quantity},
                 {"DEPATMAN", s("Departman"), {}},
                 {"SONUC", s("Durum"), {}},
                 {"KARSILAMASEKLI", s("Karşılama Şekli"), {}},
                 {"TEMINTARIHI", s("Temin Tarihi"), {}},
                 {"URETIMTARIHI", s("Üretim Tarihi"), {}},
                 {"ACIKLAMA", s("Açıklama"), {}}};
    d.footer = {{"MIKTAR", browse::SummaryCell::Kind::Sum, quantity},
                {"TEMINEDILEN_MIKTAR", browse::SummaryCell::Kind::Sum, quantity},
                {"KALANMIKTAR", browse::SummaryCell::Kind::Sum, quantity}};
    d.templateFile = s("WRAPOR\\talepkarsilamaraporu.prt");
    d.list = [heading = std::make_shared<HeadingNames>()](const ListRequest& request) {
        return requestRows(
            request,
            s("SELECT SIRKOD, FISNO, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, TEMINEDILEN_MIKTAR, "
              "KALANMIKTAR, DEPATMAN, SONUC, KARSILAMASEKLI, TEMINTARIHI, URETIMTARIHI, ACIKLAMA, DONEM, "
              "DONEMKODU, BOLUM, ISYERI FROM talepdetay"),
            s("DEPATMAN"), s(" AND KALANMIKTAR > 0"), *heading);
    };
    return d;
}

// Lists stock documents by batch number, with no department needed and no heading values returned.
// Documents whose GENTUT is zero or less are left out by the query.
report_form::ReportDeclaration materialSlipListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kMaterialSlipListClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Üretim Malzeme Fişleri");
    // Unlike the place ranges this one names no picker. Its empty ends are the same, so a blank
    // range covers batches 0 to 999999999.
    CodeRangeFilter batches;
    batches.key = s("parti");
    batches.caption = s("Parti Numarası");
    batches.emptyFrom = s("0");
    batches.emptyTo = s(kHighest);
    batches.wholeNumbers = report_form::WholeNumbers::Always;
    d.filters = {batches, report_form::DateRangeFilter{s("Tarih")}};
    d.datasetName = s("stkfis");
    d.fields = {"POSZISYON", "FISNO", "FISTAR", "KDVTUT", "GENTUT", "DOVIZTUTAR"};
    const QString& amount = format::kAmountMask;
    d.columns = {{"POSZISYON", s("Parti Numarası"), {}},
                 {"FISNO", s("İşlem Numarası"), {}},
                 {"FISTAR", s("Tarih"), {}},
                 {"KDVTUT", s("KDV Tutarı"), amount},
                 {"GENTUT", s("Genel Tutar"), amount},
                 {"DOVIZTUTAR", s("Döv.Tutar"), amount}};
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.offersDesign = false;
    d.templateFile.clear();
    d.emptyListMessage = s("Belirtilen Kriterlere uygun bilgi bulunamadı!");
    d.list = [](const ListRequest& request) {
        const report_form::Range range = request.filters.range(s("parti"));
        ListResult result;
        // Here the batch bounds are bound before the dates, the reverse of requestRows; the list
        // of values has to follow the order of the conditions.
        result.rows =
            request.db.rows(s("SELECT POSZISYON, FISNO, FISTAR, KDVTUT, GENTUT, DOVIZTUTAR FROM stkfis WHERE "
                              "SIRKOD = ? AND DONEM = ? AND "
                              "DONEMKODU = ? AND POSZISYON BETWEEN ? AND ? AND FISTAR BETWEEN ? AND ? AND "
                              "GENTUT > 0 ORDER BY "
                              "POSZISYON"),
                            {request.ctx.sirketBilgileri().SIRKOD, request.ctx.sirketBilgileri().DONEM,
                             request.ctx.sirketBilgileri().DONEMKODU, bound(range.from), bound(range.to),
                             request.filters.from, request.filters.to});
        return result;
    };
    return d;
}

void registerRequestLists(session::FormRegistry& registry) {
    // The loop runs over function pointers. Each declaration is built once here for its class name
    // and again whenever a window opens.
    for (auto* declare :
         {requestSlipListDeclaration, fulfilmentReportDeclaration, materialSlipListDeclaration})
        registry.registerForm(declare().className, [declare](session::FormContext& ctx) -> QWidget* {
            // A fresh declaration for each window gives each request list its own heading names,
            // so two open windows don't show each other's workplace. The pointer is captured by
            // value because the loop variable is gone by then.
            return new report_form::ReportForm(ctx, declare());
        });
}

}  // namespace zitra::planning
