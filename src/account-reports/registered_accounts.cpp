#include "account-reports/registered_accounts.h"

#include "account-reports/account_ranges.h"
#include "format/masks.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::account_reports {

namespace {

using text::s;

struct CardRange {
    AccountRange range;
    const char* caption;
    const char* column;
};

// In the order of the panel; the column of `firma` each one narrows.
const CardRange kCardRanges[] = {
    {AccountRange::Type, "Cari Hesap Türü Aralığı", "HESAPTURU"},
    {AccountRange::Group, "Cari Hesap Grup Aralığı", "FGRUP"},
    {AccountRange::Group1, "Cari Hesap Grup Aralığı (1)", "FIRMAALTGRUP"},
    {AccountRange::Group2, "Cari Hesap Grup Aralığı (2)", "FIRMAALTGRUP1"},
    {AccountRange::Group3, "Cari Hesap Grup Aralığı (3)", "FIRMAALTGRUP2"},
    {AccountRange::Account, "Cari Hesap Kod Aralığı", "FIRKOD"},
    {AccountRange::Representative, "Müşteri Temsilcisi", "SATICIKODU"},
    {AccountRange::Region, "Rout/ Bölge", "YERLESIM"},
};

std::vector<AccountRange> cardRanges() {
    std::vector<AccountRange> ranges;
    for (const CardRange& range : kCardRanges) ranges.push_back(range.range);
    return ranges;
}

}  // namespace

report_form::ReportDeclaration registeredAccountsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kRegisteredAccountsClass);
    d.caption = s("Kayıtlı  Cari Hesaplar");
    for (const CardRange& range : kCardRanges)
        d.filters.push_back(
            accountRangeFilter(range.range, QString::fromUtf8(range.caption), s("0"), kHighestCode));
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
    d.summaryFields = summaryFieldsOf(cardRanges());
    d.templateFile = s("WRAPOR\\carilistesi.prt");
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    d.notWholeNumberMessage = notWholeNumber;
    d.list = [](const report_form::ListRequest& request) {
        const QString company = request.ctx.sirketBilgileri().SIRKOD;
        QString sql = s("SELECT * FROM firma WHERE SIRKOD = ?");
        QVariantList params{company};
        for (const CardRange& range : kCardRanges)
            appendAccountRange(sql, params, QString::fromLatin1(range.column),
                               request.filters.range(rangeKey(range.range)));
        report_form::ListResult result;
        result.rows = request.db.rows(sql + s(" ORDER BY FIRKOD"), params);
        // The name of a single code only; a range leaves its field empty.
        result.summary = rangeSummary(request.db, company, request.ctx.sirketBilgileri().CompanyName,
                                      request.filters, cardRanges(), QString());
        return result;
    };
    return d;
}

}  // namespace zitra::account_reports
