/*
 * Declares the bank account statement and the group service statement for the report frame, and
 * registers the bank's report windows. Both declarations share the bank account box, the heading
 * values and the heading field names. When a report is listed, its list function reads the
 * filters, refuses an empty account code, fetches the rows and returns them with the heading. The
 * key "code" ties the filter box to the functions that read it, so it has to be the same in all of
 * them.
 */
#include "bank/bank_reports.h"

#include "bank/bank_balances.h"
#include "bank/bank_statement.h"
#include "bank/bank_statement_window.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"

namespace zitra::bank {

namespace {

using report_form::CodeRangeFilter;
using report_form::ListRefused;
using text::s;
using text::words;

// "Banka Kodu" with its name box: Enter looks the bank account up, F11 picks it.
CodeRangeFilter bankAccountBox(const char* caption) {
    CodeRangeFilter code;
    code.key = s("code");
    code.caption = s(caption);
    code.single = true;
    code.numeric = true;
    code.maxLength = 11;
    code.picker = s(shell::kBankListClass);
    code.pickField = s("KODU");
    code.pickNameField = s("ADI");
    // Turns typed text into a name and a code, or returns nothing when the text is not a whole
    // number, no database is open or the company has no such account. "12a" fails the conversion
    // and never reaches the query, while " 12 " is trimmed and looked up as 12.
    code.lookUp = [](session::FormContext& ctx, const QString& typed) -> std::optional<report_form::Choice> {
        bool isNumber = false;
        // The number is parsed as a 64-bit integer, so decimals are refused, and then held as a
        // double for the query.
        const double number = typed.trimmed().toLongLong(&isNumber);
        if (!isNumber || !ctx.database())
            return std::nullopt;
        const auto rows = ctx.database()->rows(s("SELECT KODU, ADI FROM banka WHERE SIRKOD = ? AND KODU = ?"),
                                               {ctx.sirketBilgileri().SIRKOD, number});
        if (rows.empty())
            return std::nullopt;
        // The code goes back as a plain integer text, so a stored 12 fills the box as "12" with no
        // decimals, whatever spaces were typed around it.
        return report_form::Choice{rows.front().value(s("ADI")).toString(),
                                   QString::number(rows.front().value(s("KODU")).toLongLong())};
    };
    code.wholeNumbers = report_form::WholeNumbers::Always;
    return code;
}

// Supplies the heading values for both reports from the same filters that chose the rows, so the
// printed dates and account match the listing. The keys must be spelt as in headingFields().
QVariantMap heading(const report_form::ListRequest& request) {
    const report_form::Range code = request.filters.range(s("code"));
    return {{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
            {s("BASLANGICTARIHI"), request.filters.from},
            {s("BITISTARIHI"), request.filters.to},
            {s("CARIKODU"), code.from.trimmed()},
            {s("CARIHESAPADI"), code.name}};
}

const QStringList& headingFields() {
    static const QStringList fields =
        words("SIRKET BASLANGICTARIHI BITISTARIHI CARIHESAPADI CARIKODU YETKILI TELEFONU");
    return fields;
}

}  // namespace

report_form::ReportDeclaration bankStatementReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tbankahesapekstresi");
    d.whileListing = report_form::WhileListing::GaugeInPlaceOfResult;
    d.caption = s("Banka Hesap Ekstresi");
    report_form::DateRangeFilter dates{s("Tarih  Aralığı")};
    // The range opens on 1 January of the current year: on 17 May 2024 it starts at 1 January
    // 2024.
    dates.from = [](const QDate& today) { return QDate(today.year(), 1, 1); };
    d.filters = {bankAccountBox("Banka Kodu"), dates};
    d.datasetName = s("DETAY");
    d.fields = bankStatementFields();
    const QString amount = s("###,##0.#0");
    d.columns = {{s("TARIH"), s("Tarih")},
                 {s("BELGENO"), s("Belge No")},
                 {s("VADETARIHI"), s("Vade Tarihi")},
                 {s("ISLEMTURU"), s("İşlem Türü")},
                 {s("ACIKLAMA"), s("Açıkalama")},
                 {s("BORC"), s("Borç"), amount},
                 {s("ALACAK"), s("Alacak"), amount},
                 {s("BAKIYE"), s("Bakiye"), amount},
                 {s("DURUM"), s("(B/A)")},
                 {s("CEKTUTAR"), s("Bankadaki Çek"), amount},
                 {s("FISNO"), s("Fiş No")},
                 {s("ISARET"), s("ISARET")}};
    d.summaryFields = headingFields();
    d.totalsCaption = s("Toplamlar");
    // The totals are a second dataset beside DETAY, with their own fields and columns;
    // totalsFields and totalsColumns name the same five fields in the same order.
    d.totalsName = s("dovlist");
    d.totalsFields = words("DOVIZCINSI BORC ALACAK BAKIYE DURUM");
    d.totalsColumns = {{s("DOVIZCINSI"), s("Türü")},
                       {s("BORC"), s("Borç"), amount},
                       {s("ALACAK"), s("Alacak"), amount},
                       {s("BAKIYE"), s("Bakiye"), amount},
                       {s("DURUM"), s("(B/A)")}};
    d.list = [](const report_form::ListRequest& request) {
        const report_form::Range code = request.filters.range(s("code"));
        // Blank text is refused before any query runs. Trimming first means that a code made only
        // of spaces counts as empty too.
        if (code.from.trimmed().isEmpty())
            throw ListRefused{s("Cari Kodunu Boş Geçemezsiniz!!!"), true};
        const BankStatement statement =
            buildBankStatement(request.db, {request.ctx.sirketBilgileri().SIRKOD,
                                            static_cast<double>(code.from.trimmed().toLongLong()),
                                            request.filters.from, request.filters.to, request.advancer()});
        report_form::ListResult result;
        result.rows = statement.rows;
        result.totals = statement.totals;
        result.summary = heading(request);
        return result;
    };
    d.templateFile = s("WRAPOR\\bankahesapekstresi.prt");
    d.exportName = s("BANKA HESAP EKSTRESİ");
    d.exportButtonCaption.clear();
    return d;
}

report_form::ReportDeclaration groupServiceReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tbankagruphizmet");
    d.opening = session::Opening::Maximised;
    d.caption = s("Banka Grup Hizmet Kartı Ekstresi");
    report_form::DateRangeFilter dates{s("Tarih  Aralığı")};
    // The start date ignores today's date and is fixed at 1 January 2009, so this report opens on
    // a much longer range than the account statement.
    dates.from = [](const QDate&) { return QDate(2009, 1, 1); };
    CodeRangeFilter code = bankAccountBox("Banka Kodu / Banka Adı");
    d.filters = {code, dates};
    d.datasetName = s("DETAY");
    d.fields = words("KODU ADI TUTAR");
    const QString amount = s("###,##0.#0");
    d.columns = {{s("KODU"), s("Kodu")}, {s("ADI"), s("Hizmet Grup Adı")}, {s("TUTAR"), s("Tutar"), amount}};
    // The footer adds up TUTAR over the listed rows: rows of 150 and 50 give 200.
    d.footer = {{s("TUTAR"), report_form::FooterCell::Kind::Sum, amount}};
    d.summaryFields = headingFields();
    d.list = [](const report_form::ListRequest& request) {
        const report_form::Range code = request.filters.range(s("code"));
        if (code.from.trimmed().isEmpty())
            throw ListRefused{s("Hizmet Kodunu Boş Geçemezsiniz!!!"), true};
        report_form::ListResult result;
        // The service codes as stored: a code of letters is listed as it stands.
        for (const QVariantMap& found : request.db.rows(
                 s("SELECT MALKODU, MALADI, SUM(TOPLAMSATIRTUTARI) AS TUTAR FROM stkdet WHERE SIRKOD = ? "
                   "AND FISTAR >= ? AND FISTAR <= ? AND FIRKOD = ? AND FISTUR = 125 "
                   "GROUP BY FISTUR, MALKODU, MALADI"),
                 {request.ctx.sirketBilgileri().SIRKOD, request.filters.from, request.filters.to,
                  static_cast<double>(code.from.trimmed().toLongLong())}))
            result.rows.push_back({{s("KODU"), found.value(s("MALKODU")).toString()},
                                   {s("ADI"), found.value(s("MALADI")).toString()},
                                   {s("TUTAR"), found.value(s("TUTAR")).toDouble()}});
        result.summary = heading(request);
        return result;
    };
    d.templateFile = s("WRAPOR\\gruphizmetbakiye.prt");
    d.exportButtonCaption.clear();
    return d;
}

void registerBankReports(session::FormRegistry& registry) {
    // The declaration is built inside the factory, so each window made gets a fresh one and no
    // filter state passes from one to the next through it.
    registry.registerForm(s("Tbankabakiye"), [](session::FormContext& ctx) -> QWidget* {
        return new report_form::ReportForm(ctx, bankBalanceReport());
    });
    registry.registerForm(s("Tbankagruphizmet"), [](session::FormContext& ctx) -> QWidget* {
        return new report_form::ReportForm(ctx, groupServiceReport());
    });
    // The statement has a window class of its own instead of a plain ReportForm, so Maximised is
    // given with the registration. The group service statement carries that setting in its
    // declaration.
    registry.registerForm(
        s("Tbankahesapekstresi"),
        [](session::FormContext& ctx) -> QWidget* { return new BankStatementWindow(ctx); },
        session::Opening::Maximised);
}

}  // namespace zitra::bank
