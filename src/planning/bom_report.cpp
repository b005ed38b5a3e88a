#include "planning/bom_report.h"

#include <QHash>

#include "accounting/book_layout.h"
#include "format/masks.h"
#include "planning/bom_ranges.h"
#include "session/form_context.h"
#include "stock/warehouse_flow_report.h"
#include "text/source_text.h"

namespace zitra::planning {

using text::s;

namespace {

const char* const kHeaderFilter =
    "h.`SIRKOD` = ? AND h.`DONEM` = ? AND h.`DONEMKODU` = ? AND h.`RECETETURU` = ? AND h.`MALZEME_KODU` "
    "BETWEEN ? "
    "AND ? AND h.`MALZEMEGRUPKODU` BETWEEN ? AND ? AND h.`BOLUM` BETWEEN ? AND ? AND h.`ISYERI` BETWEEN ? "
    "AND ?";

QVariantList headerValues(const QString& company, int period, int periodCode, const BomBounds& b) {
    return {company,     period,    periodCode,    b.kind,      b.codeFrom,      b.codeTo,
            b.groupFrom, b.groupTo, b.sectionFrom, b.sectionTo, b.workplaceFrom, b.workplaceTo};
}

QString recipeOf(const QVariantMap& row) {
    return row.value(s("RK")).toString() + QChar(0x1F) + row.value(s("RA")).toString() + QChar(0x1F) +
           row.value(s("RM")).toString();
}

// One line table's rows of the listed recipes, by recipe.
QHash<QString, std::vector<QVariantMap>> linesOf(db::Database& db, const QString& table,
                                                 const QString& columns, const QString& company, int period,
                                                 int periodCode, const BomBounds& b) {
    const auto rows = db.rows(
        s("SELECT h.`RECETE_KODU` AS `RK`, h.`RECETE_ADI` AS `RA`, h.`MALZEME_KODU` AS `RM`, %1 FROM `%2` l "
          "JOIN `uretimrecetesiana` h ON h.`SIRKOD` = l.`SIRKOD` AND h.`DONEM` = l.`DONEM` AND h.`DONEMKODU` "
          "= "
          "l.`DONEMKODU` AND h.`RECETE_KODU` = l.`RECETE_KODU` AND h.`RECETE_ADI` = l.`RECETE_ADI` AND "
          "h.`MALZEME_KODU` = l.`MALKODU` WHERE %3 AND l.`MALKODU` BETWEEN ? AND ? AND l.`BOLUM` BETWEEN ? "
          "AND ? "
          "AND l.`ISYERI` BETWEEN ? AND ? ORDER BY l.`SIRA`")
            .arg(columns, table, QLatin1String(kHeaderFilter)),
        headerValues(company, period, periodCode, b) +
            QVariantList{b.codeFrom, b.codeTo, b.sectionFrom, b.sectionTo, b.workplaceFrom, b.workplaceTo});
    QHash<QString, std::vector<QVariantMap>> byRecipe;
    for (const QVariantMap& row : rows) byRecipe[recipeOf(row)].push_back(row);
    return byRecipe;
}

QVariantMap lineRow(const QVariantMap& line, const char* kind, const QString& name, const char* quantity,
                    bool withUnit) {
    return {{s("RECETE_ADI"), QString()},
            {s("MALZEME_KODU"), line.value(s("KOD"))},
            {s("MALZEME_ADI"), name},
            {s("MIKTAR"), line.value(QString::fromLatin1(quantity))},
            {s("BIRIM"), withUnit ? line.value(s("BIRIM")) : QVariant(QString())},
            {s("BIRIM_MALIYET"), line.value(s("BIRIM_FIYAT"))},
            {s("TOPLAM"), line.value(s("TUTAR"))},
            {s("ACIKLAMA"), s(kind)}};
}

report_form::ListResult bomList(const report_form::ListRequest& request) {
    const report_form::FilterValues& f = request.filters;
    const auto& login = request.ctx.sirketBilgileri();
    const report_form::Range codes = f.range(s("stock"));
    BomBounds b;
    b.kind = f.choice(s("kind")).value.toString();
    b.codeFrom = codes.from.trimmed();
    b.codeTo = codes.to.trimmed();
    b.groupFrom = wholeBound(f, "group", false);
    b.groupTo = wholeBound(f, "group", true);
    b.sectionFrom = wholeBound(f, "bolum", false);
    b.sectionTo = wholeBound(f, "bolum", true);
    b.workplaceFrom = wholeBound(f, "isyeri", false);
    b.workplaceTo = wholeBound(f, "isyeri", true);
    report_form::ListResult result;
    result.rows = productStructure(request.db, login.SIRKOD, login.DONEM, login.DONEMKODU, b);
    result.summary = {{s("SIRKET"), login.CompanyName},
                      {s("BASKOD"), b.codeFrom},
                      {s("BITKOD"), b.codeTo},
                      {s("URETIMSEKLI"), b.kind}};
    return result;
}

report::ReportTemplate bomLayout() {
    accounting::BookLayout book;
    book.title = s("ÜRETİM ÜRÜN YAPISI (BOM)");
    book.dataset = s("DATA");
    book.landscape = true;
    book.heading = {s("[raporozeti.SIRKET]"),
                    s("Malzeme Kod Aralığı : [raporozeti.BASKOD] - [raporozeti.BITKOD]"),
                    s("Üretim Şekli : [raporozeti.URETIMSEKLI]")};
    book.columnHeadsOnEveryPage = true;
    book.columns = {
        {s("RECETE_ADI"), s("Reçete Adı"), 45},       {s("MALZEME_KODU"), s("Malz.Kodu"), 28},
        {s("MALZEME_ADI"), s("Malzeme Adı"), 70},     {s("BIRIM"), s("Birim"), 15},
        {s("MIKTAR"), s("Miktar"), 22, true},         {s("BIRIM_MALIYET"), s("Birim Maliyet"), 25, true},
        {s("TOPLAM"), s("Toplam Maliyet"), 25, true}, {s("ACIKLAMA"), s("Açıklama"), 30}};
    return accounting::bookTemplate(book);
}

}  // namespace

std::vector<QVariantMap> productStructure(db::Database& db, const QString& company, int period,
                                          int periodCode, const BomBounds& b) {
    const auto headers =
        db.rows(s("SELECT h.`RECETE_KODU` AS `RK`, h.`RECETE_ADI` AS `RA`, h.`MALZEME_KODU` AS `RM`, "
                  "h.`MALZEME_ADI`, h.`BIRIM`, h.`MIKTAR`, h.`BIRIM_MALIYET`, h.`TOPLAM` FROM "
                  "`uretimrecetesiana` h WHERE %1 ORDER BY h.`MALZEME_KODU`, h.`RECETE_KODU`, "
                  "h.`RECETE_ADI`")
                    .arg(QLatin1String(kHeaderFilter)),
                headerValues(company, period, periodCode, b));
    std::vector<QVariantMap> rows;
    if (headers.empty())
        return rows;
    const auto inputs =
        linesOf(db, s("uretimrecetesi_girdi_detay"),
                s("l.`MALZEME_KODU` AS `KOD`, l.`MALZEME_ADI`, l.`MIKTAR`, l.`BIRIM`, l.`BIRIM_FIYAT`, "
                  "l.`TUTAR`"),
                company, period, periodCode, b);
    const auto expenses =
        linesOf(db, s("uretimrecetesi_masraf_detay"),
                s("l.`MALZEME_KODU` AS `KOD`, l.`MALZEME_ADI`, l.`HESAPLAMA`, l.`MIKTAR`, l.`BIRIM`, "
                  "l.`BIRIM_FIYAT`, l.`TUTAR`"),
                company, period, periodCode, b);
    const auto tools = linesOf(db, s("uretim_recetesi_arackullanim_detayi"),
                               s("l.`ARAC_KODU` AS `KOD`, l.`ARAC_ADI`, l.`CALISMA_USULU`, l.`BIRIM_MIKTAR`, "
                                 "l.`BIRIM_FIYAT`, l.`TUTAR`"),
                               company, period, periodCode, b);
    rows.reserve(headers.size() * 4);
    for (const QVariantMap& header : headers) {
        const QString recipe = recipeOf(header);
        rows.push_back({{s("RECETE_ADI"), header.value(s("RA"))},
                        {s("MALZEME_KODU"), header.value(s("RM"))},
                        {s("MALZEME_ADI"), header.value(s("MALZEME_ADI"))},
                        {s("MIKTAR"), header.value(s("MIKTAR"))},
                        {s("BIRIM"), header.value(s("BIRIM"))},
                        {s("BIRIM_MALIYET"), header.value(s("BIRIM_MALIYET"))},
                        {s("TOPLAM"), header.value(s("TOPLAM"))},
                        {s("ACIKLAMA"), s("Üretilen MAMÜL")}});
        for (const QVariantMap& line : inputs.value(recipe))
            rows.push_back(lineRow(line, "HAMMADE", line.value(s("MALZEME_ADI")).toString(), "MIKTAR", true));
        for (const QVariantMap& line : expenses.value(recipe))
            rows.push_back(lineRow(line, "MASRAF",
                                   line.value(s("MALZEME_ADI")).toString() + s("__") +
                                       line.value(s("HESAPLAMA")).toString() + s("_Fiyat"),
                                   "MIKTAR", true));
        for (const QVariantMap& line : tools.value(recipe))
            rows.push_back(lineRow(
                line, "ARAÇ MASRAFI",
                line.value(s("ARAC_ADI")).toString() + s("___") + line.value(s("CALISMA_USULU")).toString(),
                "BIRIM_MIKTAR", false));
        rows.push_back({});
    }
    return rows;
}

report_form::ReportDeclaration bomReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kBomReportClass);
    d.caption = s("Üretim Ürün Yapısı (BOM)");
    d.filters = {planningRange("isyeri", s("İş Yeri"), true, "Tisyerilistesi", s("999999999")),
                 planningRange("bolum", s("Bölüm"), true, "Tbolumlistesi", s("999999999")),
                 planningRange("stock", s("Malzeme Kodu"), false, "Tstoklist", highestCode(10)),
                 planningRange("group", s("Malzeme Grup"), true, "Tgrupl", s("999999999")),
                 productionKindFilter()};
    d.enterEndsOnList = true;
    d.skyBlueFocus = true;
    d.hidesGridWhileListing = true;
    d.columns = {{s("RECETE_ADI"), s("Reçete Adı")},
                 {s("ACIKLAMA"), s("Açıklama")},
                 {s("MALZEME_KODU"), s("Malzeme Kodu")},
                 {s("MALZEME_ADI"), s("Malzeme Adı")},
                 {s("MIKTAR"), s("Miktar"), format::kAmountMask},
                 {s("BIRIM"), s("Birim")},
                 {s("BIRIM_MALIYET"), s("Birim Maliyet"), format::kAmountMask},
                 {s("TOPLAM"), s("Toplam Maliyet"), format::kAmountMask}};
    for (const auto& column : d.columns) d.fields << column.field;
    d.rowStyle = [](const QVariantMap& row) {
        return firstRowStyle(!row.value(s("RECETE_ADI")).toString().isEmpty());
    };
    d.summaryFields = text::words("SIRKET BASKOD BITKOD URETIMSEKLI");
    d.list = bomList;
    d.printLayout = bomLayout;
    d.offersDesign = false;
    d.emptyListMessage = s("Listelenecek Kayıt Bulunamadı");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    d.notWholeNumberMessage = stock::notWholeNumberMessage;
    return d;
}

}  // namespace zitra::planning
