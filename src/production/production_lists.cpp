/*
 * Declares two list reports, the recipes and the production orders, each as filters, columns and a
 * function that runs one SQL statement. The window's filter values become the statement's
 * parameters, and companyRows puts the company in front of them and returns the rows with the
 * company's name. The column list also supplies the field names, so what is shown and what is
 * declared as fields cannot drift apart. The selected column names have to match those fields.
 */
#include "production/production_lists.h"

#include "production/report_bounds.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::production {

using text::s;

namespace {

// Builds the columns from pairs of field and caption, in the order given. A field that is also
// named in amounts gets the two-decimal number format and the others get an empty format, so a
// misspelt name there silently leaves its column unformatted.
QList<browse::BrowseColumn> columnsOf(const std::vector<std::pair<const char*, const char*>>& columns,
                                      const QStringList& amounts) {
    QList<browse::BrowseColumn> out;
    for (const auto& [field, caption] : columns) {
        const QString name = QString::fromLatin1(field);
        out.push_back({name, s(caption), amounts.contains(name) ? QStringLiteral("###,##0.#0") : QString()});
    }
    return out;
}

// Derives the field list from the columns, so a column added to a report becomes a field without a
// second list to maintain.
QStringList fieldsOf(const QList<browse::BrowseColumn>& columns) {
    QStringList fields;
    for (const auto& column : columns) fields << column.field;
    return fields;
}

// The rows of one statement (the company first among its values) under the company's name.
report_form::ListResult companyRows(const report_form::ListRequest& request, const QString& sql,
                                    const QVariantList& values) {
    const auto& login = request.ctx.sirketBilgileri();
    report_form::ListResult result;
    result.summary = {{QStringLiteral("SIRKET"), login.CompanyName}};
    // The login's company is put ahead of the caller's values, so the first placeholder of each
    // statement passed here must be SIRKOD. A caller that also passed the company would shift
    // every later value by one.
    result.rows = request.db.rows(sql, QVariantList{login.SIRKOD} + values);
    return result;
}

void commonMessages(report_form::ReportDeclaration& d) {
    d.emptyListMessage = s("Listelenecek Kayıt Bulunamadı");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
}

}  // namespace

report_form::ReportDeclaration recipeReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kRecipeReportClass);
    d.caption = s("Reçete Listesi");
    // The keys given here (isyeri, bolum, recipe, stock) are the ones the list function reads the
    // ranges back by; a key changed here has to change there too.
    d.filters = {productionBound("isyeri", "İş Yeri", "Tisyerilistesi", true, kHighestNumber),
                 productionBound("bolum", "Bölüm", "Tbolumlistesi", true, kHighestNumber),
                 productionBound("recipe", "Reçete Kodu", "", true, kHighestNumber),
                 productionBound("stock", "Malzeme Kodu", "Tstoklist", false, "şşşşşşşşşşşşş")};
    d.skyBlueFocus = true;
    d.columns = columnsOf({{"RECETE_KODU", "Reçete Kodu"},
                           {"RECETE_ADI", "Reçete Adı"},
                           {"MALZEME_KODU", "Malzeme Kodu"},
                           {"MALZEME_ADI", "Malzeme Adı"},
                           {"BIRIM", "Birim"},
                           {"MIKTAR", "Birim Miktar"},
                           {"SATISFIYATI", "Satış Fiyatı"},
                           {"ALISFIYATI", "Alış Fiyatı"}},
                          text::words("MIKTAR SATISFIYATI ALISFIYATI"));
    // Must follow the assignment of the columns, because it reads them.
    d.fields = fieldsOf(d.columns);
    d.summaryFields = text::words("SIRKET");
    commonMessages(d);
    // Captures nothing: all it needs arrives with the request, so the stored function does not
    // depend on this call's locals.
    d.list = [](const report_form::ListRequest& request) {
        const report_form::FilterValues& f = request.filters;
        const report_form::Range recipes = f.range(QStringLiteral("recipe"));
        const report_form::Range codes = f.range(QStringLiteral("stock"));
        // The values stand in the order of the placeholders after the company: recipe, material,
        // department, workplace. Department comes before workplace although the window shows them
        // the other way round; swapping them would still run, but filter on the wrong columns.
        // Recipe and material bounds are passed as trimmed text, the other two as whole numbers,
        // false giving the lower end of a range and true the upper.
        return companyRows(
            request,
            QStringLiteral(
                "SELECT RECETE_KODU, RECETE_ADI, MALZEME_KODU, MALZEME_ADI, BIRIM, MIKTAR, SATISFIYATI, "
                "ALISFIYATI FROM uretimrecetesiana WHERE SIRKOD = ? AND RECETE_KODU BETWEEN ? AND ? AND "
                "MALZEME_KODU BETWEEN ? AND ? AND DONEM = 1 AND DONEMKODU = 1 AND BOLUM BETWEEN ? AND ? "
                "AND ISYERI BETWEEN ? AND ?"),
            {recipes.from.trimmed(), recipes.to.trimmed(), codes.from.trimmed(), codes.to.trimmed(),
             wholeBound(f, "bolum", false), wholeBound(f, "bolum", true), wholeBound(f, "isyeri", false),
             wholeBound(f, "isyeri", true)});
    };
    return d;
}

report_form::ReportDeclaration orderListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kOrderListClass);
    d.caption = s("Üretim Emirleri Listesi");
    // The choice's value is compared with RECETETURU for equality, so these texts must match the
    // stored ones. The list therefore shows one production kind at a time.
    report_form::ChoiceFilter kind{QStringLiteral("kind"), s("Üretim Şekli"), [](session::FormContext&) {
                                       return std::vector<report_form::Choice>{
                                           {QStringLiteral("NORMAL"), QStringLiteral("NORMAL")},
                                           {QStringLiteral("FASON"), QStringLiteral("FASON")},
                                           {s("DIŞ FASON"), s("DIŞ FASON")}};
                                   }};
    d.filters = {report_form::DateRangeFilter{s("Tarih Aralığı")},
                 productionBound("isyeri", "İş Yeri ", "Tisyerilistesi", true, kHighestNumber),
                 productionBound("bolum", "Bölüm", "Tbolumlistesi", true, kHighestNumber),
                 productionBound("batch", "Parti No", "", true, kHighestNumber),
                 productionBound("stock", "Malzeme Kodu", "Tstoklist", false, "şşşşşşşşşşş"),
                 kind};
    // The fields bear the names the statement below selects; a column added here also needs its
    // name in that SELECT.
    d.columns = columnsOf({{"PARTINO", "Parti No"},
                           {"RECETETURU", "Üretim Şekli"},
                           {"RECETE_KODU", "Reçete Kodu"},
                           {"RECETE_ADI", "Reçete Adı"},
                           {"DURUM", "Aşama"},
                           {"MALZEME_KODU", "Malzeme Kodu"},
                           {"ACIKLAMA", "Durma Nedeni"},
                           {"MALZEME_ADI", "Malzeme Adı"},
                           {"BIRIM", "Birim"},
                           {"MIKTAR", "Birim Miktar"},
                           {"BIRIM_MALIYET", "Birim Maliyet"},
                           {"TOPLAM", "Toplam Maliyet"},
                           {"BASLANGIC_TARIHI", "Başlangıç Tarihi"},
                           {"BASLANGIC_SAATI", "Başlangıç Saati"},
                           {"BITIS_TARIHI", "Bitiş Tarihi"},
                           {"BITIS_SAATI", "Bitiş Süresi"}},
                          text::words("MIKTAR BIRIM_MALIYET TOPLAM"));
    d.fields = fieldsOf(d.columns);
    d.summaryFields = text::words("SIRKET");
    commonMessages(d);
    d.list = [](const report_form::ListRequest& request) {
        const report_form::FilterValues& f = request.filters;
        const report_form::Range codes = f.range(QStringLiteral("stock"));
        // The production kind fills the placeholder right after the company, followed by the
        // batch, the dates, the material, the department and the workplace. BETWEEN includes both
        // ends, so orders that start on the first or the last day are listed. Orders that start on
        // the same date follow each other by batch number.
        return companyRows(
            request,
            QStringLiteral(
                "SELECT PARTINO, RECETETURU, RECETE_KODU, RECETE_ADI, DURUM, MALZEME_KODU, ACIKLAMA, "
                "MALZEME_ADI, BIRIM, MIKTAR, BIRIM_MALIYET, TOPLAM, BASLANGIC_TARIHI, BASLANGIC_SAATI, "
                "BITIS_TARIHI, BITIS_SAATI FROM isemri_uretimrecetesiana WHERE SIRKOD = ? AND RECETETURU = ? "
                "AND PARTINO BETWEEN ? AND ? AND BASLANGIC_TARIHI BETWEEN ? AND ? AND MALZEME_KODU "
                "BETWEEN ? AND ? AND DONEM = 1 AND DONEMKODU = 1 AND BOLUM BETWEEN ? AND ? AND ISYERI "
                "BETWEEN ? AND ? ORDER BY BASLANGIC_TARIHI, PARTINO"),
            {f.choice(QStringLiteral("kind")).value, wholeBound(f, "batch", false),
             wholeBound(f, "batch", true), f.from, f.to, codes.from.trimmed(), codes.to.trimmed(),
             wholeBound(f, "bolum", false), wholeBound(f, "bolum", true), wholeBound(f, "isyeri", false),
             wholeBound(f, "isyeri", true)});
    };
    return d;
}

}  // namespace zitra::production
