/*
 * Lists what goes into each product of a planning recipe, with its costs, as one flat table for
 * screen and print. bomReportDeclaration gives the report frame the filters, columns and
 * callbacks; bomList turns the filter values into BomBounds and passes them to productStructure.
 * That reads the recipe headers, then the line tables through linesOf, and brings both together in
 * memory by a text key. linesOf and recipeOf have to build that key alike, and the row field names
 * have to match the grid, the print layout and the row style.
 */
#include "planning/bom_report.h"

#include <QHash>

#include "accounting/book_layout.h"
#include "db/query.h"
#include "format/masks.h"
#include "planning/bom_ranges.h"
#include "session/form_context.h"
#include "stock/warehouse_flow_report.h"
#include "text/source_text.h"

namespace zitra::planning {

using text::s;

namespace {

// Twelve placeholders, filled by position from headerValues, so the two change together. The alias
// `h` must name `uretimrecetesiana` in each statement that takes this filter.
const char* const kHeaderFilter =
    "h.`SIRKOD` = ? AND h.`DONEM` = ? AND h.`DONEMKODU` = ? AND h.`RECETETURU` = ? AND h.`MALZEME_KODU` "
    "BETWEEN ? "
    "AND ? AND h.`MALZEMEGRUPKODU` BETWEEN ? AND ? AND h.`BOLUM` BETWEEN ? AND ? AND h.`ISYERI` BETWEEN ? "
    "AND ?";

QVariantList headerValues(const QString& company, int period, int periodCode, const BomBounds& b) {
    return {company,     period,    periodCode,    b.kind,      b.codeFrom,      b.codeTo,
            b.groupFrom, b.groupTo, b.sectionFrom, b.sectionTo, b.workplaceFrom, b.workplaceTo};
}

// The key is code, name and product with the control character U+001F between them. Without it,
// code "A1" with name "2X" would give the same text as code "A12" with name "X", and lines could
// land under the wrong recipe.
QString recipeOf(const QVariantMap& row) {
    return row.value(QStringLiteral("RK")).toString() + QChar(0x1F) +
           row.value(QStringLiteral("RA")).toString() + QChar(0x1F) +
           row.value(QStringLiteral("RM")).toString();
}

// One line table's rows of the listed recipes as the structure shows them, by recipe. `columns` selects the
// code, the name as shown, the quantity, the unit, the unit cost and the total, in this order. Read straight
// from the result: a structure's lines come back tens of thousands at a time.
QHash<QString, std::vector<QVariantMap>> linesOf(db::Database& db, const QString& table,
                                                 const QString& columns, const QString& kind,
                                                 const QString& company, int period, int periodCode,
                                                 const BomBounds& b) {
    // Both sides are filtered: the joined header must pass the whole header filter, and the line
    // its own product, section and workplace bounds. With sections 1 to 5, a line of section 7 is
    // left out even when its header, of section 3, is listed. The bound values are the header's
    // twelve followed by the line's six, in placeholder order.
    db::Query query = db.exec(
        s("SELECT h.`RECETE_KODU`, h.`RECETE_ADI`, h.`MALZEME_KODU`, %1 FROM `%2` l JOIN `uretimrecetesiana` "
          "h ON "
          "h.`SIRKOD` = l.`SIRKOD` AND h.`DONEM` = l.`DONEM` AND h.`DONEMKODU` = l.`DONEMKODU` AND "
          "h.`RECETE_KODU` "
          "= l.`RECETE_KODU` AND h.`RECETE_ADI` = l.`RECETE_ADI` AND h.`MALZEME_KODU` = l.`MALKODU` WHERE %3 "
          "AND "
          "l.`MALKODU` BETWEEN ? AND ? AND l.`BOLUM` BETWEEN ? AND ? AND l.`ISYERI` BETWEEN ? AND ? ORDER BY "
          "l.`SIRA`")
            .arg(columns, table, QLatin1String(kHeaderFilter)),
        headerValues(company, period, periodCode, b) +
            QVariantList{b.codeFrom, b.codeTo, b.sectionFrom, b.sectionTo, b.workplaceFrom, b.workplaceTo});
    QHash<QString, std::vector<QVariantMap>> byRecipe;
    // Rows arrive sorted by SIRA with the recipes mixed; appending each to its own recipe's vector
    // keeps that order within the recipe.
    while (query.next()) {
        const QString recipe = query.value(0).toString() + QChar(0x1F) + query.value(1).toString() +
                               QChar(0x1F) + query.value(2).toString();
        // The recipe name stays empty on lines, which keeps them from being coloured like the
        // product row. Values 3 to 8 are the six expressions of `columns`, so a table that lacks
        // one must still select something in its place.
        byRecipe[recipe].push_back({{QStringLiteral("RECETE_ADI"), QString()},
                                    {QStringLiteral("MALZEME_KODU"), query.value(3)},
                                    {QStringLiteral("MALZEME_ADI"), query.value(4)},
                                    {QStringLiteral("MIKTAR"), query.value(5)},
                                    {QStringLiteral("BIRIM"), query.value(6)},
                                    {QStringLiteral("BIRIM_MALIYET"), query.value(7)},
                                    {QStringLiteral("TOPLAM"), query.value(8)},
                                    {QStringLiteral("ACIKLAMA"), kind}});
    }
    return byRecipe;
}

report_form::ListResult bomList(const report_form::ListRequest& request) {
    const report_form::FilterValues& f = request.filters;
    const auto& login = request.ctx.sirketBilgileri();
    // The keys read here are the ones given to the filters in bomReportDeclaration; a key renamed
    // there has to be renamed here too.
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
    // The print heading reads these names as [raporozeti.NAME] and summaryFields lists them, so a
    // renamed one has to change in all three places.
    result.summary = {{QStringLiteral("SIRKET"), login.CompanyName},
                      {QStringLiteral("BASKOD"), b.codeFrom},
                      {QStringLiteral("BITKOD"), b.codeTo},
                      {QStringLiteral("URETIMSEKLI"), b.kind}};
    return result;
}

report::ReportTemplate bomLayout() {
    accounting::BookLayout book = planningBook(
        s("ÜRETİM ÜRÜN YAPISI (BOM)"),
        {s("[raporozeti.SIRKET]"), s("Malzeme Kod Aralığı : [raporozeti.BASKOD] - [raporozeti.BITKOD]"),
         s("Üretim Şekli : [raporozeti.URETIMSEKLI]")});
    book.columns = {{QStringLiteral("RECETE_ADI"), s("Reçete Adı"), 45},
                    {QStringLiteral("MALZEME_KODU"), s("Malz.Kodu"), 28},
                    {QStringLiteral("MALZEME_ADI"), s("Malzeme Adı"), 70},
                    {QStringLiteral("BIRIM"), s("Birim"), 15},
                    {QStringLiteral("MIKTAR"), s("Miktar"), 22, true},
                    {QStringLiteral("BIRIM_MALIYET"), s("Birim Maliyet"), 25, true},
                    {QStringLiteral("TOPLAM"), s("Toplam Maliyet"), 25, true},
                    {QStringLiteral("ACIKLAMA"), s("Açıklama"), 30}};
    return accounting::bookTemplate(book);
}

}  // namespace

std::vector<QVariantMap> productStructure(db::Database& db, const QString& company, int period,
                                          int periodCode, const BomBounds& b) {
    // RK, RA and RM are the names recipeOf looks up. Sorting by product first keeps the recipes of
    // one product next to each other.
    const auto headers =
        db.rows(s("SELECT h.`RECETE_KODU` AS `RK`, h.`RECETE_ADI` AS `RA`, h.`MALZEME_KODU` AS `RM`, "
                  "h.`MALZEME_ADI`, h.`BIRIM`, h.`MIKTAR`, h.`BIRIM_MALIYET`, h.`TOPLAM` FROM "
                  "`uretimrecetesiana` h WHERE %1 ORDER BY h.`MALZEME_KODU`, h.`RECETE_KODU`, "
                  "h.`RECETE_ADI`")
                    .arg(QLatin1String(kHeaderFilter)),
                headerValues(company, period, periodCode, b));
    std::vector<QVariantMap> rows;
    // Lines are shown only under a listed header, so with none the three line queries would be
    // wasted.
    if (headers.empty())
        return rows;
    const auto inputs =
        linesOf(db, s("uretimrecetesi_girdi_detay"),
                s("l.`MALZEME_KODU`, l.`MALZEME_ADI`, l.`MIKTAR`, l.`BIRIM`, l.`BIRIM_FIYAT`, "
                  "l.`TUTAR`"),
                s("HAMMADE"), company, period, periodCode, b);
    // CONCAT gives NULL as soon as one part is NULL, hence the COALESCE around each column. A name
    // "Elektrik" with HESAPLAMA "Saat" shows as "Elektrik__Saat_Fiyat"; with a NULL HESAPLAMA it
    // is still shown, as "Elektrik___Fiyat".
    const auto expenses = linesOf(db, s("uretimrecetesi_masraf_detay"),
                                  s("l.`MALZEME_KODU`, CONCAT(COALESCE(l.`MALZEME_ADI`, ''), '__', "
                                    "COALESCE(l.`HESAPLAMA`, ''), '_Fiyat'), l.`MIKTAR`, l.`BIRIM`, "
                                    "l.`BIRIM_FIYAT`, l.`TUTAR`"),
                                  s("MASRAF"), company, period, periodCode, b);
    // No unit is read for tool uses; the empty literal holds its position, so unit cost and total
    // stay at values 7 and 8 for linesOf.
    const auto tools = linesOf(db, s("uretim_recetesi_arackullanim_detayi"),
                               s("l.`ARAC_KODU`, CONCAT(COALESCE(l.`ARAC_ADI`, ''), '___', "
                                 "COALESCE(l.`CALISMA_USULU`, '')), l.`BIRIM_MIKTAR`, '', l.`BIRIM_FIYAT`, "
                                 "l.`TUTAR`"),
                               s("ARAÇ MASRAFI"), company, period, periodCode, b);
    rows.reserve(headers.size() * 4);
    for (const QVariantMap& header : headers) {
        const QString recipe = recipeOf(header);
        rows.push_back({{QStringLiteral("RECETE_ADI"), header.value(QStringLiteral("RA"))},
                        {QStringLiteral("MALZEME_KODU"), header.value(QStringLiteral("RM"))},
                        {QStringLiteral("MALZEME_ADI"), header.value(QStringLiteral("MALZEME_ADI"))},
                        {QStringLiteral("MIKTAR"), header.value(QStringLiteral("MIKTAR"))},
                        {QStringLiteral("BIRIM"), header.value(QStringLiteral("BIRIM"))},
                        {QStringLiteral("BIRIM_MALIYET"), header.value(QStringLiteral("BIRIM_MALIYET"))},
                        {QStringLiteral("TOPLAM"), header.value(QStringLiteral("TOPLAM"))},
                        {QStringLiteral("ACIKLAMA"), s("Üretilen MAMÜL")}});
        // The order of this list is the order of the lines under the product row. A recipe without
        // lines in a table adds nothing for it: 3 inputs, 1 expense and no tools give 1 + 3 + 1 +
        // 0 + 1 = 6 rows, separator included.
        for (const auto* lines : {&inputs, &expenses, &tools})
            if (const auto found = lines->constFind(recipe); found != lines->cend())
                rows.insert(rows.end(), found->begin(), found->end());
        // The separator has no fields at all, so its recipe name reads as empty and the row style
        // leaves it plain.
        rows.push_back({});
    }
    return rows;
}

report_form::ReportDeclaration bomReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kBomReportClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Üretim Ürün Yapısı (BOM)");
    // An empty numeric range becomes 0 to 999999999, the same limits BomBounds starts with; the
    // code range has no such defaults there and gets its upper end from highestCode.
    d.filters = {planningRange("isyeri", s("İş Yeri"), true, "Tisyerilistesi", QStringLiteral("999999999")),
                 planningRange("bolum", s("Bölüm"), true, "Tbolumlistesi", QStringLiteral("999999999")),
                 planningRange("stock", s("Malzeme Kodu"), false, "Tstoklist", highestCode(10)),
                 planningRange("group", s("Malzeme Grup"), true, "Tgrupl", QStringLiteral("999999999")),
                 productionKindFilter()};
    d.enterOnLastFilter = report_form::EnterOnLastFilter::MovesToList;
    d.skyBlueFocus = true;
    d.whileListing = report_form::WhileListing::ResultHidden;
    d.columns = {{QStringLiteral("RECETE_ADI"), s("Reçete Adı")},
                 {QStringLiteral("ACIKLAMA"), s("Açıklama")},
                 {QStringLiteral("MALZEME_KODU"), s("Malzeme Kodu")},
                 {QStringLiteral("MALZEME_ADI"), s("Malzeme Adı")},
                 {QStringLiteral("MIKTAR"), s("Miktar"), format::kAmountMask},
                 {QStringLiteral("BIRIM"), s("Birim")},
                 {QStringLiteral("BIRIM_MALIYET"), s("Birim Maliyet"), format::kAmountMask},
                 {QStringLiteral("TOPLAM"), s("Toplam Maliyet"), format::kAmountMask}};
    d.fields = columnFields(d.columns);
    // A filled recipe name marks the product row that opens a recipe. `bold` keeps its default, so
    // the row is coloured but not bold.
    d.rowStyle = [](const QVariantMap& row) {
        return firstRowStyle(!row.value(QStringLiteral("RECETE_ADI")).toString().isEmpty());
    };
    d.summaryFields = text::words("SIRKET BASKOD BITKOD URETIMSEKLI");
    d.list = bomList;
    d.printLayout = bomLayout;
    d.offersDesign = false;
    d.emptyListMessage = s("Listelenecek Kayıt Bulunamadı");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

}  // namespace zitra::planning
