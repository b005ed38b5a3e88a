/*
 * Lists and prints two cost analyses of production orders, one of expense and tool lines and one
 * of route movements. A flag picks the variant when the window declaration is built, and the list
 * and print closures carry it on. A listing turns the filters into bounds, reads the matching
 * orders, then reads the line tables whole and hands each line to its order through a key of batch
 * number and recipe name. Figures are copied from the tables as stored; nothing is added up here.
 * Field names tie the parts together: the row keys, grid columns, print columns and summary
 * placeholders must be spelled alike.
 */
#include "planning/cost_analysis_report.h"

#include <QHash>

#include "accounting/book_layout.h"
#include "format/masks.h"
#include "planning/bom_ranges.h"
#include "planning/station_lists.h"
#include "session/form_context.h"
#include "stock/warehouse_flow_report.h"
#include "text/source_text.h"

namespace zitra::planning {

using text::s;

namespace {

// The production date of an empty date field.
const QDate kEmptyDate(1899, 12, 30);

QString orderOf(const QVariantMap& row) {
    return QString::number(row.value(QStringLiteral("PARTINO")).toDouble(), 'f', 0) + QChar(0x1F) +
           row.value(QStringLiteral("RECETE_ADI")).toString();
}

// Only the order's own bounds apply here. Expense and tool bounds are left to the line queries, so
// an order with no line inside them is still listed, with its product row alone.
std::vector<QVariantMap> ordersWithin(db::Database& db, const QString& company, int period, int periodCode,
                                      const AnalysisBounds& b) {
    // The values are bound by position, so a condition added to the text needs its value at the
    // same place in the list. An order without a finish date holds 30.12.1899 and would pass the
    // "finished by" test, being earlier than nearly every upper date; the two <> conditions keep
    // such orders out.
    return db.rows(
        s("SELECT `PARTINO`, `RECETE_ADI`, `MALZEME_KODU`, `MALZEME_ADI`, `BIRIM`, `MIKTAR`, "
          "`BIRIM_MALIYET`, `TOPLAM`, `BASLANGIC_TARIHI`, `BITIS_TARIHI` FROM `isemri_uretimrecetesiana` "
          "WHERE `SIRKOD` = ? AND `DONEM` = ? AND `DONEMKODU` = ? AND `RECETETURU` = ? AND "
          "`BASLANGIC_TARIHI` >= ? AND `BITIS_TARIHI` <= ? AND `BASLANGIC_TARIHI` <> ? AND `BITIS_TARIHI` "
          "<> ? AND `PARTINO` BETWEEN ? AND ? AND `MALZEME_KODU` BETWEEN ? AND ? AND `BOLUM` BETWEEN ? "
          "AND ? AND `ISYERI` BETWEEN ? AND ? ORDER BY `PARTINO`"),
        {company, period, periodCode, b.kind, b.from, b.to, kEmptyDate, kEmptyDate, b.batchFrom, b.batchTo,
         b.codeFrom, b.codeTo, b.sectionFrom, b.sectionTo, b.workplaceFrom, b.workplaceTo});
}

// One line table's rows within the bounds (and `more`, with its values), by order.
QHash<QString, std::vector<QVariantMap>> linesOf(db::Database& db, const QString& table,
                                                 const QString& company, int period, int periodCode,
                                                 const AnalysisBounds& b, const QString& more = {},
                                                 const QVariantList& moreValues = {}) {
    // The hash keeps no order of its keys. The batch order of the report comes from the list of
    // orders, and this map is only looked up by key.
    QHash<QString, std::vector<QVariantMap>> byOrder;
    // A table name cannot be a bound value, so it is put into the text and must come from a
    // literal of the caller. The extra condition begins with " AND" and stands after the last
    // fixed placeholder, which is why its values are appended at the end. The product code is
    // MALKODU in these tables, since MALZEME_KODU names the expense in the expense table. Dates
    // and production kind are not tested here: lines whose key matches no listed order are simply
    // never looked up.
    for (const QVariantMap& row :
         db.rows(s("SELECT * FROM `%1` WHERE `SIRKOD` = ? AND `DONEM` = ? AND `DONEMKODU` = ? AND `PARTINO` "
                   "BETWEEN ? "
                   "AND ? AND `BOLUM` BETWEEN ? AND ? AND `ISYERI` BETWEEN ? AND ? AND `MALKODU` BETWEEN ? "
                   "AND ?%2 "
                   "ORDER BY `PARTINO`")
                     .arg(table, more),
                 QVariantList{company, period, periodCode, b.batchFrom, b.batchTo, b.sectionFrom, b.sectionTo,
                              b.workplaceFrom, b.workplaceTo, b.codeFrom, b.codeTo} +
                     moreValues))
        byOrder[orderOf(row)].push_back(row);
    return byOrder;
}

// Renames the two date columns, BASLANGIC_TARIHI to BASLANGICTARIHI and BITIS_TARIHI to
// BITISTARIHI, to the names the grid and print columns read. This is the only row of an order that
// carries PARTINO, and the row style depends on that.
QVariantMap orderRow(const QVariantMap& order) {
    return {{QStringLiteral("PARTINO"), order.value(QStringLiteral("PARTINO"))},
            {QStringLiteral("RECETE_ADI"), order.value(QStringLiteral("RECETE_ADI"))},
            {QStringLiteral("MALZEME_KODU"), order.value(QStringLiteral("MALZEME_KODU"))},
            {QStringLiteral("MALZEME_ADI"), order.value(QStringLiteral("MALZEME_ADI"))},
            {QStringLiteral("BIRIM"), order.value(QStringLiteral("BIRIM"))},
            {QStringLiteral("MIKTAR"), order.value(QStringLiteral("MIKTAR"))},
            {QStringLiteral("BIRIM_MALIYET"), order.value(QStringLiteral("BIRIM_MALIYET"))},
            {QStringLiteral("TOPLAM"), order.value(QStringLiteral("TOPLAM"))},
            {QStringLiteral("BASLANGICTARIHI"), order.value(QStringLiteral("BASLANGIC_TARIHI"))},
            {QStringLiteral("BITISTARIHI"), order.value(QStringLiteral("BITIS_TARIHI"))},
            {QStringLiteral("ACIKLAMA"), s("ÜRETİLEN MAMÜL")}};
}

// The filter names asked for here must be those the declaration gives its ranges.
AnalysisBounds boundsOf(const report_form::FilterValues& f, bool expenses) {
    AnalysisBounds b;
    // The kind is compared for equality in the order query, so one listing holds orders of a
    // single production kind.
    b.kind = f.choice(s("kind")).value.toString();
    b.from = f.from;
    b.to = f.to;
    b.batchFrom = wholeBound(f, "batch", false);
    b.batchTo = wholeBound(f, "batch", true);
    b.workplaceFrom = wholeBound(f, "isyeri", false);
    b.workplaceTo = wholeBound(f, "isyeri", true);
    b.sectionFrom = wholeBound(f, "bolum", false);
    b.sectionTo = wholeBound(f, "bolum", true);
    // The code bounds stay text. They are trimmed because a leading space sorts before the digits:
    // " 5" would come below "1" and shift the range.
    b.codeFrom = f.range(s("stock")).from.trimmed();
    b.codeTo = f.range(s("stock")).to.trimmed();
    // The route window declares no expense or tool range, so they are read only for the expense
    // analysis and otherwise stay empty.
    if (expenses) {
        b.expenseFrom = f.range(s("expense")).from.trimmed();
        b.expenseTo = f.range(s("expense")).to.trimmed();
        b.toolFrom = f.range(s("tool")).from.trimmed();
        b.toolTo = f.range(s("tool")).to.trimmed();
    }
    return b;
}

report_form::ListResult analysisList(const report_form::ListRequest& request, bool expenses) {
    const auto& login = request.ctx.sirketBilgileri();
    const AnalysisBounds b = boundsOf(request.filters, expenses);
    report_form::ListResult result;
    result.rows = expenses ? expenseAnalysis(request.db, login.SIRKOD, login.DONEM, login.DONEMKODU, b)
                           : routeAnalysis(request.db, login.SIRKOD, login.DONEM, login.DONEMKODU, b);
    // The bounds as listed, kept for the print heading, so the paper shows the range the rows were
    // read with. Dates are turned to text here: 1 February 2024 becomes "01.02.2024". The expense
    // and tool entries are present in both variants, empty for the route analysis.
    result.summary = {{QStringLiteral("SIRKET"), login.CompanyName},
                      {QStringLiteral("BASTARIH"), b.from.toString(s("dd.MM.yyyy"))},
                      {QStringLiteral("BITTARIH"), b.to.toString(s("dd.MM.yyyy"))},
                      {QStringLiteral("BASPARTI"), b.batchFrom},
                      {QStringLiteral("BITPARTI"), b.batchTo},
                      {QStringLiteral("BASKOD"), b.codeFrom},
                      {QStringLiteral("BITKOD"), b.codeTo},
                      {QStringLiteral("BASMASRAF"), b.expenseFrom},
                      {QStringLiteral("BITMASRAF"), b.expenseTo},
                      {QStringLiteral("BASARAC"), b.toolFrom},
                      {QStringLiteral("BITARAC"), b.toolTo},
                      {QStringLiteral("URETIMSEKLI"), b.kind}};
    return result;
}

// Each [raporozeti.X] in the heading stands for the summary entry X that the listing filled; a
// placeholder needs its name both there and among the declaration's summary fields.
report::ReportTemplate analysisLayout(bool expenses) {
    accounting::BookLayout book = planningBook(
        expenses ? s("Üretim  Masraf Analizi") : s("Üretim Rota Maliyet Analizi"),
        {s("[raporozeti.SIRKET]"), s("Tarih Aralığı : [raporozeti.BASTARIH] - [raporozeti.BITTARIH]"),
         s("Parti No : [raporozeti.BASPARTI] - [raporozeti.BITPARTI]"),
         s("Malz Kod.Aralığı : [raporozeti.BASKOD] - [raporozeti.BITKOD]")});
    if (expenses)
        book.heading << s("Masraf Türü : [raporozeti.BASMASRAF] - [raporozeti.BITMASRAF]")
                     << s("Araç Masrafı : [raporozeti.BASARAC] - [raporozeti.BITARAC]");
    // Added after the optional expense and tool lines so that the production kind closes the
    // heading in both variants.
    book.heading << s("Üretim Şekli : [raporozeti.URETIMSEKLI]");
    // The expense print has no recipe name column, though the grid shows it; the route print has
    // one. Line rows carry no batch number or dates, so those cells are filled on the product row
    // only.
    if (expenses)
        book.columns = {{QStringLiteral("MALZEME_KODU"), s("Kodu"), 22},
                        {QStringLiteral("MALZEME_ADI"), s("Malzeme/Masraf Adı"), 55},
                        {QStringLiteral("BIRIM"), s("Birim"), 12},
                        {QStringLiteral("MIKTAR"), s("Miktar"), 18, true},
                        {QStringLiteral("BIRIM_MALIYET"), s("Birim Maliyet"), 20, true},
                        {QStringLiteral("PARTINO"), s("Parti No"), 15},
                        {QStringLiteral("TOPLAM"), s("Birim Maliyet"), 20, true},
                        {QStringLiteral("ACIKLAMA"), s("Açıklama"), 25},
                        {QStringLiteral("BASLANGICTARIHI"), s("Baş.Tarihi"), 18},
                        {QStringLiteral("BITISTARIHI"), s("Bitiş Tarihi"), 18},
                        {QStringLiteral("BASLANGICROTASI"), s("Başlangıç-Bitiş Rotası"), 25},
                        {QStringLiteral("BITISROTASI"), QString(), 25}};
    else
        book.columns = {{QStringLiteral("RECETE_ADI"), s("Reçete Adı"), 35},
                        {QStringLiteral("MALZEME_KODU"), s("Kodu"), 22},
                        {QStringLiteral("MALZEME_ADI"), s("Malzeme / İş İstasyonu"), 50},
                        {QStringLiteral("BIRIM"), s("Birim"), 12},
                        {QStringLiteral("MIKTAR"), s("Miktar/Süre"), 18, true},
                        {QStringLiteral("BIRIM_MALIYET"), s("Birim / Rt.Mal."), 20, true},
                        {QStringLiteral("PARTINO"), s("Parti No"), 15},
                        {QStringLiteral("TOPLAM"), s("Top./Küm.Mal."), 20, true},
                        {QStringLiteral("ACIKLAMA"), s("Açıklama/ Rota"), 30},
                        {QStringLiteral("BASLANGICTARIHI"), s("Baş.Tarihi"), 18},
                        {QStringLiteral("BITISTARIHI"), s("Bitiş Tarihi"), 18}};
    return accounting::bookTemplate(book);
}

report_form::ReportDeclaration analysisDeclaration(bool expenses) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(expenses ? kExpenseAnalysisClass : kRouteAnalysisClass);
    d.opening = session::Opening::Maximised;
    d.caption = expenses ? s("Üretim  Masraf Analizi") : s("Üretim  Rota Maliyet Analizi");
    const QString highest = expenses ? QStringLiteral("999999") : QStringLiteral("999999999");
    report_form::CodeRangeFilter stock =
        planningRange("stock", s("Malzeme Kodu"), false, "Tstoklist", highestCode(10));
    // The workplace and section pairs lead on to the batch number; Enter on the production kind lists.
    d.filters = {report_form::DateRangeFilter{s("Tarih")},
                 planningRange("isyeri", s("İş Yeri"), true, "Tisyerilistesi", highest),
                 planningRange("bolum", s("Bölüm"), true, "Tbolumlistesi", highest),
                 planningRange("batch", s("Parti No"), true, nullptr, highest), stock};
    if (expenses) {
        // Expense and tool codes are compared as text but typed as digits.
        report_form::CodeRangeFilter expense = planningRange(
            "expense", s("Masraf Türü"), false, kExpensePickerClass, highestCode(10), "MASRAF_KODU");
        report_form::CodeRangeFilter tool =
            planningRange("tool", s("Araç Masrafı"), false, kToolPickerClass, highestCode(10), "ARAC_KODU");
        expense.numeric = true;
        tool.numeric = true;
        // At this point the last filter is the stock range, so this must run before the expense
        // and tool ranges are appended. The list holds a copy, so setting the flag on the local
        // stock variable would no longer reach it. Were another filter type last, std::get would
        // throw.
        std::get<report_form::CodeRangeFilter>(d.filters.back()).numeric = true;
        d.filters.push_back(expense);
        d.filters.push_back(tool);
    }
    // Must remain the last filter pushed, after the expense and tool ranges, because the Enter
    // setting below acts on whichever filter is last.
    d.filters.push_back(productionKindFilter());
    d.enterOnLastFilter = report_form::EnterOnLastFilter::Lists;
    d.skyBlueFocus = true;
    d.whileListing = report_form::WhileListing::ResultHidden;
    if (expenses)
        d.columns = {{QStringLiteral("PARTINO"), s("Parti No")},
                     {QStringLiteral("RECETE_ADI"), s("Reçete Adı")},
                     {QStringLiteral("BASLANGICTARIHI"), s("Başlangıç Tarihi")},
                     {QStringLiteral("BITISTARIHI"), s("Bitiş Tarihi")},
                     {QStringLiteral("ACIKLAMA"), s("Açıklama")},
                     {QStringLiteral("BASLANGICROTASI"), s("Başlangıç Rotası")},
                     {QStringLiteral("BITISROTASI"), s("Bitiş Rotası")},
                     {QStringLiteral("MALZEME_KODU"), s("Kodu")},
                     {QStringLiteral("MALZEME_ADI"), s("Malzeme Adı / Masraf Adı")},
                     {QStringLiteral("MIKTAR"), s("Miktar"), format::kAmountMask},
                     {QStringLiteral("BIRIM"), s("Birim")},
                     {QStringLiteral("BIRIM_MALIYET"), s("Birim Maliyet"), format::kAmountMask}};
    else
        d.columns = {{QStringLiteral("PARTINO"), s("Parti No")},
                     {QStringLiteral("RECETE_ADI"), s("Reçete Adı")},
                     {QStringLiteral("BASLANGICTARIHI"), s("Başlangıç Tarihi")},
                     {QStringLiteral("BITISTARIHI"), s("Bitiş Tarihi")},
                     {QStringLiteral("ACIKLAMA"), s("Açıklama/ Rota")},
                     {QStringLiteral("MALZEME_KODU"), s("Kodu")},
                     {QStringLiteral("MALZEME_ADI"), s("Malzeme Adı / İş İstasyonu")},
                     {QStringLiteral("MIKTAR"), s("Miktar/ Süre"), format::kAmountMask},
                     {QStringLiteral("BIRIM"), s("Birim")},
                     {QStringLiteral("BIRIM_MALIYET"), s("Birim / Rota Maliyet "), format::kAmountMask},
                     {QStringLiteral("TOPLAM"), s("Toplam /Kümülatif Maliyet"), format::kAmountMask}};
    // The fields follow the grid columns. TOPLAM is the one field the expense print uses that its
    // grid lacks; the route grid already has it, and the check avoids naming it twice.
    d.fields = columnFields(d.columns);
    if (!d.fields.contains(QStringLiteral("TOPLAM")))
        d.fields << QStringLiteral("TOPLAM");  // printed, not shown
    // True for the product row alone: a batch number 1520 gives the text "1520", while line rows
    // and the separator have no PARTINO and give an empty text. Adding PARTINO to the line rows
    // would style them as product rows too.
    d.rowStyle = [](const QVariantMap& row) {
        return firstRowStyle(!row.value(QStringLiteral("PARTINO")).toString().isEmpty());
    };
    // The same names as the keys of the listing's summary. The space that ends the first literal
    // matters: without it BITARAC and URETIMSEKLI would join into one word.
    d.summaryFields = text::words(
        "SIRKET BASTARIH BITTARIH BASPARTI BITPARTI BASKOD BITKOD BASMASRAF BITMASRAF BASARAC BITARAC "
        "URETIMSEKLI");
    // Both closures hold the flag by value, since they are called after this function has
    // returned.
    d.list = [expenses](const report_form::ListRequest& request) { return analysisList(request, expenses); };
    d.printLayout = [expenses] { return analysisLayout(expenses); };
    d.offersDesign = false;
    d.emptyListMessage = s("Listelenecek Kayıt Bulunamadı");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

}  // namespace

// An order with two expense lines and one tool use gives five rows: product, two expenses, one
// tool, separator.
std::vector<QVariantMap> expenseAnalysis(db::Database& db, const QString& company, int period, int periodCode,
                                         const AnalysisBounds& b) {
    std::vector<QVariantMap> rows;
    const auto orders = ordersWithin(db, company, period, periodCode, b);
    // Without orders no line could be placed, so the line tables are not read and the result is
    // empty, with no stray separator.
    if (orders.empty())
        return rows;
    // Here MALZEME_KODU is the expense code, tested against the expense bounds; the two values
    // fill the placeholders of the added condition in that order.
    const auto expenses = linesOf(db, s("isemri_uretimrecetesi_masraf_detay"), company, period, periodCode, b,
                                  s(" AND `MALZEME_KODU` BETWEEN ? AND ?"), {b.expenseFrom, b.expenseTo});
    const auto tools = linesOf(db, s("isemri_uretim_recetesi_arackullanim_detayi"), company, period,
                               periodCode, b, s(" AND `ARAC_KODU` BETWEEN ? AND ?"), {b.toolFrom, b.toolTo});
    for (const QVariantMap& order : orders) {
        rows.push_back(orderRow(order));
        const QString key = orderOf(order);
        // An order without lines of this sort yields an empty vector, so the loop adds nothing.
        for (const QVariantMap& line : expenses.value(key))
            rows.push_back({{QStringLiteral("ACIKLAMA"), QStringLiteral("MASRAF")},
                            {QStringLiteral("BASLANGICROTASI"), line.value(QStringLiteral("ROTA"))},
                            {QStringLiteral("BITISROTASI"), line.value(QStringLiteral("CIKIS_ROTASI"))},
                            {QStringLiteral("MALZEME_KODU"), line.value(QStringLiteral("MALZEME_KODU"))},
                            {QStringLiteral("MALZEME_ADI"),
                             line.value(QStringLiteral("MALZEME_ADI")).toString() + QStringLiteral("__") +
                                 line.value(QStringLiteral("HESAPLAMA")).toString() + s(" Fiyat")},
                            {QStringLiteral("BIRIM"), line.value(QStringLiteral("BIRIM"))},
                            {QStringLiteral("MIKTAR"), line.value(QStringLiteral("MIKTAR"))},
                            {QStringLiteral("BIRIM_MALIYET"), line.value(QStringLiteral("BIRIM_FIYAT"))},
                            {QStringLiteral("TOPLAM"), line.value(QStringLiteral("TUTAR"))}});
        // A tool use has a single route, shown as the starting one; the end route is left out and
        // its cell stays empty. The unit is the fixed text "ADET", not read from the line.
        for (const QVariantMap& line : tools.value(key))
            rows.push_back({{QStringLiteral("ACIKLAMA"), s("ARAÇ MASRAFI")},
                            {QStringLiteral("BASLANGICROTASI"), line.value(QStringLiteral("ROTASI"))},
                            {QStringLiteral("MALZEME_KODU"), line.value(QStringLiteral("ARAC_KODU"))},
                            {QStringLiteral("MALZEME_ADI"),
                             line.value(QStringLiteral("ARAC_ADI")).toString() + QStringLiteral("___") +
                                 line.value(QStringLiteral("CALISMA_USULU")).toString()},
                            {QStringLiteral("BIRIM"), QStringLiteral("ADET")},
                            {QStringLiteral("MIKTAR"), line.value(QStringLiteral("BIRIM_MIKTAR"))},
                            {QStringLiteral("BIRIM_MALIYET"), line.value(QStringLiteral("BIRIM_FIYAT"))},
                            {QStringLiteral("TOPLAM"), line.value(QStringLiteral("TUTAR"))}});
        rows.push_back({});
    }
    return rows;
}

// Line rows reuse the product row's columns with other meanings: MALZEME_ADI holds the place of
// production, MIKTAR the duration, BIRIM_MALIYET the route cost and TOPLAM the cumulative cost.
// Adding up a column would therefore mix quantities with times and totals with running totals.
std::vector<QVariantMap> routeAnalysis(db::Database& db, const QString& company, int period, int periodCode,
                                       const AnalysisBounds& b) {
    std::vector<QVariantMap> rows;
    const auto orders = ordersWithin(db, company, period, periodCode, b);
    if (orders.empty())
        return rows;
    const auto moves =
        linesOf(db, s("isemri_uretim_recetesi_rotahareketleri"), company, period, periodCode, b);
    for (const QVariantMap& order : orders) {
        rows.push_back(orderRow(order));
        // A key absent from the database row gives an empty cell, not an error, so a misspelt
        // column name here shows only as a blank column.
        for (const QVariantMap& line : moves.value(orderOf(order)))
            rows.push_back({{QStringLiteral("ACIKLAMA"), line.value(QStringLiteral("ACIKALAMA"))},
                            {QStringLiteral("MALZEME_ADI"), line.value(QStringLiteral("URETIM_YERI"))},
                            {QStringLiteral("MIKTAR"), line.value(QStringLiteral("SURE_"))},
                            {QStringLiteral("BIRIM_MALIYET"), line.value(QStringLiteral("ROTA_MALIYETI"))},
                            {QStringLiteral("TOPLAM"), line.value(QStringLiteral("KUMULATIFMALIYET"))}});
        // An empty map leaves every cell blank. It follows the last order too, so a result that
        // has orders ends with a blank row.
        rows.push_back({});
    }
    return rows;
}

report_form::ReportDeclaration expenseAnalysisDeclaration() {
    return analysisDeclaration(true);
}

report_form::ReportDeclaration routeAnalysisDeclaration() {
    return analysisDeclaration(false);
}

}  // namespace zitra::planning
