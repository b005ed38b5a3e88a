/*
 * Declares the list of account cards and the query behind it. The same column table feeds the
 * range filters, the summary fields and the conditions appended to the query, so the three stay in
 * step. The lambda reads `firma` for the login's company and returns the rows as they come,
 * without totals or computed fields.
 */
#include "account-reports/registered_accounts.h"

#include "account-reports/account_ranges.h"
#include "format/masks.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::account_reports {

namespace {

using shell::CodeKind;
using text::s;

// In the order of the panel; the column of `firma` each one narrows.
const std::vector<CodeColumn>& cardRanges() {
    // Made at the first call and kept for the life of the program, which lets the listing lambda
    // use it without capturing anything.
    static const std::vector<CodeColumn> ranges = accountCardColumns(true);
    return ranges;
}

}  // namespace

report_form::ReportDeclaration registeredAccountsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kRegisteredAccountsClass);
    d.caption = s("Kayıtlı  Cari Hesaplar");
    addRangeFilters(d, cardRanges(), s("0"), kHighestCode);
    d.datasetName = s("carilistesi");
    d.fields = {"SIRKOD",       "FIRKOD",    "FIRMAADI", "DURUMU",       "ADRES1",        "SEHIR",
                "YETKILI",      "TELEFON1",  "TELEFON2", "FAX",          "VNO",           "VDAIRE",
                "ACILISTARIHI", "HESAPTURU", "FGRUP",    "FIRMAALTGRUP", "FIRMAALTGRUP1", "FIRMAALTGRUP2",
                "SATICIKODU",   "YERLESIM",  "BAKIYE",   "DBAKIYE",      "DOVIZCINSI"};
    d.columns = {{"FIRKOD", s("Cari Kodu"), {}},     {"FIRMAADI", s("Ünvanı"), {}},
                 {"DURUMU", s("Durumu"), {}},        {"ADRES1", s("Adres"), {}},
                 {"SEHIR", s("Şehir"), {}},          {"YETKILI", s("Yetkili"), {}},
                 {"TELEFON1", s("Telefon"), {}},     {"TELEFON2", s("Telefon 1"), {}},
                 {"FAX", s("Fax No"), {}},           {"VNO", s("Vergi No"), {}},
                 {"VDAIRE", s("Vergi Dairesi"), {}}, {"ACILISTARIHI", s("Açılış  Tarihi"), {}}};
    d.summaryFields = summaryFieldsOf(rangesOf(cardRanges()));
    d.templateFile = s("WRAPOR\\carilistesi.prt");
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    // Captures nothing: company, database and filters all arrive with the request, so the
    // declaration can be listed again under other filters.
    d.list = [](const report_form::ListRequest& request) {
        const QString company = request.ctx.sirketBilgileri().SIRKOD;
        // There is no condition on DURUMU, so cards of any state are listed and the DURUMU column
        // tells them apart.
        QString sql = s("SELECT * FROM firma WHERE SIRKOD = ?");
        QVariantList params{company};
        appendRanges(sql, params, cardRanges(), request.filters);
        report_form::ListResult result;
        // ORDER BY can be added only now, because appendRanges() puts its conditions at the end of
        // `sql`.
        result.rows = request.db.rows(sql + s(" ORDER BY FIRKOD"), params);
        // The name of a single code only; a range leaves its field empty.
        result.summary = rangeSummary(request.db, company, request.ctx.sirketBilgileri().CompanyName,
                                      request.filters, rangesOf(cardRanges()), QString());
        return result;
    };
    return d;
}

}  // namespace zitra::account_reports
