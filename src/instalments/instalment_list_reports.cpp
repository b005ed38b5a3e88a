/*
 * Builds the declarations of the six instalment lists (customer balances, instalments due between
 * two dates, four month spreads) and registers a form for each. A declaration carries filters,
 * columns, footer sums and a list callback; the callback reads the filters from the request and
 * takes its rows from the query functions of instalment_lists.h. The dated lists grow from one
 * shared skeleton, while the balance list sets up its own. Fields, columns and footers meet the
 * query rows by name alone, so a name changed here must change in the SQL alias too.
 */
#include <QHash>
#include <algorithm>

#include "format/masks.h"
#include "instalments/instalment_lists.h"
#include "instalments/instalment_windows.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/lookup_items.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"

namespace zitra::instalments {

namespace {

using report_form::FooterCell;
using text::s;

// Given to the date filter as a function, not a value, so the default follows the date passed in:
// 15 May 2024 gives 1 January 2024.
QDate firstOfYear(const QDate& today) {
    return QDate(today.year(), 1, 1);
}
QDate lastOfYear(const QDate& today) {
    return QDate(today.year(), 12, 31);
}

void sumFooter(report_form::ReportDeclaration& d, const QStringList& fields) {
    for (const QString& field : fields)
        d.footer.push_back({field, FooterCell::Kind::Sum, format::kAmountMask});
}

// These two names are the ones periodList declares in summaryFields; both places must keep the
// same spelling.
void periodSummary(const report_form::ListRequest& list, report_form::ListResult& result) {
    result.summary = {{s("BASTARIH"), list.filters.from}, {s("SONTARIH"), list.filters.to}};
}

// The common start of the lists with a date range. The declaration is not usable yet: the caller
// still has to add the dataset, fields, columns and the list callback.
report_form::ReportDeclaration periodList(const char* className, const char* caption,
                                          const char* datesCaption, bool wholeYear,
                                          const char* templateFile) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(className);
    d.caption = s(caption);
    report_form::DateRangeFilter dates{s(datesCaption)};
    // Without wholeYear the two dates keep whatever DateRangeFilter sets by itself.
    if (wholeYear) {
        dates.from = firstOfYear;
        dates.to = lastOfYear;
    }
    d.filters = {dates};
    d.listCaption = s("Çalıştır");
    d.summaryFields = {s("BASTARIH"), s("SONTARIH")};
    d.templateFile = s(templateFile);
    d.emptyPrintMessage = s("Ekranda Yazdırılacak Bilgi Yok");
    return d;
}

report_form::ReportDeclaration monthList(const char* className, const char* caption, const char* datesCaption,
                                         const char* templateFile, MonthSpread spread) {
    // The period opens as one calendar year because the query sorts by month number only: over two
    // years, March of both would land in the same MART column.
    report_form::ReportDeclaration d = periodList(className, caption, datesCaption, true, templateFile);
    // Must agree with the same test in monthSpread, which returns BANKAKODU for these two spreads
    // and FIRKOD with FIRMAADI for the others.
    const bool byBank = spread == MonthSpread::InstalmentsByBank || spread == MonthSpread::SalesByBank;
    d.datasetName = s("kredi");
    if (byBank) {
        // The query returns no BANKAADI; the list callback below adds it. BANKAKODU is a field for
        // that lookup but gets no column.
        d.fields = {s("BANKAKODU"), s("BANKAADI")};
        d.columns = {{s("BANKAADI"), s("Banka Adı"), {}}};
    } else {
        d.fields = {s("FIRKOD"), s("FIRMAADI")};
        d.columns = {{s("FIRKOD"), s("Müşteri Kodu"), {}}, {s("FIRMAADI"), s("Müşteri Adı"), {}}};
    }
    // Field names and captions are parallel lists with January at index 0, so one index serves
    // both.
    for (int i = 0; i < 12; ++i) {
        d.fields << monthFields().at(i);
        d.columns.push_back({monthFields().at(i), monthCaptions().at(i), format::kAmountMask});
    }
    d.fields << s("TOPLAM");
    d.columns.push_back({s("TOPLAM"), s("Toplam"), format::kAmountMask});
    sumFooter(d, monthFields() + QStringList{s("TOPLAM")});
    // Captured by value, since the callback runs after this function has returned.
    d.list = [spread, byBank](const report_form::ListRequest& list) {
        report_form::ListResult result;
        periodSummary(list, result);
        result.rows = monthSpread(list.db, list.ctx.sirketBilgileri().SIRKOD, list.filters.from,
                                  list.filters.to, spread);
        if (byBank) {
            // Codes on both sides go through a double to a whole-number key, so a code held as 3
            // and one held as 3.0 both meet at key 3.
            QHash<qint64, QString> banks;
            for (const auto& [code, name] : session::lookupItems(list.ctx, s("Bankat"), s("KODU"), s("ADI")))
                banks.insert(qint64(code.toDouble()), name);
            // A row whose code has no bank entry stays in the list with an empty name.
            for (QVariantMap& row : result.rows)
                row.insert(s("BANKAADI"), banks.value(qint64(row.value(s("BANKAKODU")).toDouble())));
        }
        // The month lists set no emptyListMessage, unlike the other two lists, and set this flag
        // instead.
        result.quietWhenEmpty = true;
        return result;
    };
    return d;
}

report_form::ReportDeclaration dueBetweenDeclaration() {
    report_form::ReportDeclaration d =
        periodList(kDueBetweenListClass, "İki Tarih Arası Günü Gelen Taksit Listesi", "Tarih ", false,
                   "WRAPOR\\aylıktahsilat.prt");
    d.datasetName = s("kredili");
    d.fields = {s("FIRKOD"), s("FIRMAADI"), s("TUTAR"),       s("TELEFON"),
                s("SEHIR"),  s("KEFILADI"), s("KEFILTELEFON")};
    d.columns = {{s("FIRKOD"), s("Müşteri Kodu"), {}},
                 {s("FIRMAADI"), s("Müşteri Adı"), {}},
                 {s("TUTAR"), s("Borç"), format::kAmountMask},
                 {s("TELEFON"), s("Telefon"), {}},
                 {s("SEHIR"), s("Şehir"), {}},
                 {s("KEFILADI"), s("Kefil Adı"), {}},
                 {s("KEFILTELEFON"), s("Kefil Telefon"), {}}};
    sumFooter(d, {s("TUTAR")});
    d.emptyListMessage = s("İstenilen Kriterlere Uygun Kayıt Bulunamadı");
    d.list = [](const report_form::ListRequest& list) {
        report_form::ListResult result;
        periodSummary(list, result);
        result.rows =
            dueBetween(list.db, list.ctx.sirketBilgileri().SIRKOD, list.filters.from, list.filters.to);
        return result;
    };
    return d;
}

report_form::ReportDeclaration balanceListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kBalanceListClass);
    d.caption = s("MÜŞTERİ  BAKİYE LİSTESİ");
    report_form::CodeRangeFilter codes;
    codes.key = s("account");
    codes.caption = s("Cari Kodu");
    codes.numeric = true;
    codes.picker = s(shell::kAccountPickListClass);
    codes.pickField = s("FIRKOD");
    codes.emptyFrom = s("1");
    codes.emptyTo = s("9999999");
    codes.wholeNumbers = report_form::WholeNumbers::Always;
    report_form::DateRangeFilter reference{s("Vade Tarihi")};
    // With a single date the callback takes the reference day from filters.to and leaves
    // filters.from alone.
    reference.single = true;
    // The order of the choices is the numbering of BalanceColumn, because the callback casts the
    // index: index 1, "Günü Gelen Tutar", becomes DueToday. Reordering one side alone would show
    // the wrong column.
    report_form::OptionFilter column{
        s("secenek"),
        s("Kriter"),
        {s("Günü Geçmiş Tutar"), s("Günü Gelen Tutar"), s("Günü Gelmemiş Tutar"), s("Hepsi")},
        3};
    column.listsWhenChosen = true;
    d.filters = {codes, reference, column};
    d.datasetName = s("rx");
    d.fields = {s("FIRKOD"), s("FIRMAADI"), s("CEPTEL"),  s("TELEFON"),
                s("GECMIS"), s("GELEN"),    s("GELECEK"), s("TOPLAM")};
    const QString amount = format::kAmountMask;
    d.columns = {{s("FIRKOD"), s("Cari Kodu"), {}},
                 {s("FIRMAADI"), s("Cari Ünvanı"), {}},
                 {s("CEPTEL"), s("Cep Tel"), {}},
                 {s("TELEFON"), s("Telefon"), {}},
                 {s("GECMIS"), s("Günü Geçmiş Tutar"), amount},
                 {s("GELEN"), s("Günü Gelen Tutar"), amount},
                 {s("GELECEK"), s("Günü Gelmemiş Tutar"), amount},
                 {s("TOPLAM"), s("Genel Toplam"), amount}};
    sumFooter(d, {s("GECMIS"), s("GELEN"), s("GELECEK"), s("TOPLAM")});
    d.emptyListMessage = s("Belirtilen Kriterlere Uygun Bilgi Bulunamadı!");
    // The list has no layout of its own: "Yazdır" hands the grid to the spreadsheet.
    d.printing.to = report_form::Printing::To::Spreadsheet;
    d.offersDesign = false;
    d.list = [](const report_form::ListRequest& list) {
        const report_form::Range codes = list.filters.range(s("account"));
        // The clamp keeps the cast inside the enum: -1 becomes Overdue and 7 becomes All.
        const auto column = static_cast<BalanceColumn>(std::clamp(list.filters.option(s("secenek")), 0, 3));
        report_form::ListResult result;
        result.rows =
            customerBalances(list.db, list.ctx.sirketBilgileri().SIRKOD, codes.from.trimmed().toDouble(),
                             codes.to.trimmed().toDouble(), list.filters.to, column);
        return result;
    };
    return d;
}

}  // namespace

// Builds the whole set afresh at each call, so a caller may move a declaration out of the result
// without spoiling it for the next one.
std::vector<report_form::ReportDeclaration> instalmentListDeclarations() {
    return {balanceListDeclaration(),
            dueBetweenDeclaration(),
            monthList(kMonthInstalmentsClass, "Aylara Göre Taksit Listesi", "Vade Aralığı",
                      "WRAPOR\\ayliktaksitlistesi.prt", MonthSpread::InstalmentsByCustomer),
            monthList(kBankInstalmentsClass, "Banka  Bazında K.Kartlı Taksit Listesi", "Vade Aralığı",
                      "WRAPOR\\bankadabeklyentaksitler.prt", MonthSpread::InstalmentsByBank),
            monthList(kMonthSalesClass, "Aylara Göre Taksitli Satış Listesi", "Tarih Aralığı",
                      "WRAPOR\\aylaragoresatislistesi.prt", MonthSpread::SalesByCustomer),
            monthList(kBankSalesClass, "Aylara Göre  K.Kartlı Taksitli Satış Listesi", "Tarih Aralığı",
                      "WRAPOR\\aylaragorekredikartıtaksitlisatis.prt", MonthSpread::SalesByBank)};
}

// This pass is used only for the class names. Each factory keeps its name and builds the
// declarations again when a form is opened, so forms share no declaration.
void registerInstalmentLists(session::FormRegistry& registry) {
    for (report_form::ReportDeclaration& declaration : instalmentListDeclarations()) {
        const QString className = declaration.className;
        registry.registerForm<QVariantMap>(
            className, [className](session::FormContext& ctx, const QVariantMap* request) {
                for (report_form::ReportDeclaration& found : instalmentListDeclarations())
                    if (found.className == className) {
                        // The declaration is moved out of a temporary vector that lives until the
                        // loop ends. The form has been given its request before the caller
                        // receives it.
                        auto* form = new report_form::ReportForm(ctx, std::move(found));
                        form->takeRequest(request);
                        return static_cast<QWidget*>(form);
                    }
                // Reached only when no declaration carries the name. The casts give both returns
                // one type, which the deduced return type of the lambda requires.
                return static_cast<QWidget*>(nullptr);
            });
    }
}

}  // namespace zitra::instalments
