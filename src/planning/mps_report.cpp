/*
 * Describes the production plan report: its filters, grid columns, product page, print layout and
 * the function that fills them. mpsReportDeclaration assembles the description and stores mpsList
 * and mpsLayout in it as callbacks. mpsList turns the filter values into an MpsRequest, has
 * masterSchedule compute the rows, and returns them with a caption and a summary; mpsLayout
 * arranges the same row fields for paper. The parts meet through string keys such as urunler,
 * DURUM and the summary names, so a key renamed in one place has to be renamed wherever it is
 * used.
 */
#include "planning/mps_report.h"

#include "accounting/book_layout.h"
#include "format/masks.h"
#include "planning/bom_ranges.h"
#include "planning/mps_schedule.h"
#include "session/form_context.h"
#include "stock/warehouse_flow_report.h"
#include "text/source_text.h"

namespace zitra::planning {

using text::s;

namespace {

// Serves both as the start of the schedule grid's columns and as the whole of the product page, so
// a change here shows in both. The keys are the ones productRow puts into its rows.
QList<browse::BrowseColumn> productColumns() {
    return {{s("KODU"), s("Malzeme Kodu")},
            {s("ADI"), s("Malzeme Adı")},
            {s("MEVCUT"), s("Mevcut"), format::kAmountMask},
            {s("SIPARISMIKTARI"), s("Sipariş Miktarı"), format::kAmountMask},
            {s("IHTIYACMIKTARI"), s("İhtiyaç Miktarı"), format::kAmountMask},
            {s("BIRIM"), s("Birim")}};
}

// Filters are looked up by the names mpsReportDeclaration gives them; company, period and period
// code come from the login, not from the filters.
report_form::ListResult mpsList(const report_form::ListRequest& request) {
    const report_form::FilterValues& f = request.filters;
    const auto& login = request.ctx.sirketBilgileri();
    const report_form::Range codes = f.range(s("stock"));
    MpsRequest r;
    // An option is known by its position in the list of texts declared below: 0 is by orders, 1 by
    // production plans. Reordering those texts would change the meaning here.
    r.fromPlans = f.option(s("source")) == 1;
    r.from = f.from;
    r.to = f.to;
    // Each whole-number range is read twice, with false for the lower bound and true for the upper
    // one.
    r.workplaceFrom = wholeBound(f, "isyeri", false);
    r.workplaceTo = wholeBound(f, "isyeri", true);
    r.sectionFrom = wholeBound(f, "bolum", false);
    r.sectionTo = wholeBound(f, "bolum", true);
    r.codeFrom = codes.from.trimmed();
    r.codeTo = codes.to.trimmed();
    r.groupFrom = wholeBound(f, "group", false);
    r.groupTo = wholeBound(f, "group", true);
    r.unit = f.option(s("unit"));
    MpsResult schedule = masterSchedule(request.db, login.SIRKOD, login.DONEM, login.DONEMKODU, r);
    report_form::ListResult result;
    result.rows = std::move(schedule.schedule);
    // The fourth column says where the demand came from.
    result.captions.insert(QStringLiteral("SIPARISMIKTARI"),
                           r.fromPlans ? s("Planlanan Miktar") : s("Sipariş Miktarı"));
    // The key is the same urunler that names the result page and the export page in the
    // declaration.
    result.pages.insert(s("urunler"), std::move(schedule.products));
    // These keys fill the raporozeti places in mpsLayout and are listed again in summaryFields, so
    // a new entry touches all three.
    result.summary = {{s("SIRKET"), login.CompanyName},
                      {s("BASLANGICTARIHI"), r.from.toString(s("dd.MM.yyyy"))},
                      {s("BITISTARIHI"), r.to.toString(s("dd.MM.yyyy"))},
                      {s("SECIM"), r.fromPlans ? s("Üretim Planlamaya Göre") : s("Sipariş Göre")}};
    return result;
}

// The heading of SIPARISMIKTARI is fixed on paper, while mpsList changes the grid's caption with
// the source; the printed SECIM line tells which source was used.
report::ReportTemplate mpsLayout() {
    accounting::BookLayout book =
        planningBook(s("ANA ÜRETİM PLANI MPS"),
                     {s("[raporozeti.SIRKET]"),
                      s("Tarih Aralığı  : [raporozeti.BASLANGICTARIHI] - [raporozeti.BITISTARIHI]"),
                      s("[raporozeti.SECIM]"), s("Üretim İçin Gereken Süre")});
    const QString& whole = format::kWholeMask;
    const QString minutes = s("##0 dk");
    book.columns = {{s("KODU"), s("Malzeme Kodu"), 28},
                    {s("ADI"), s("Malzeme  Adı"), 55},
                    {s("MEVCUT"), s("Mevcut"), 18, true, whole, format::kGroupedWholeMask},
                    {s("SIPARISMIKTARI"), s("Sip Mik."), 18, true, whole, format::kGroupedWholeMask},
                    {s("IHTIYACMIKTARI"), s("İh.Mik."), 18, true, whole, format::kGroupedWholeMask},
                    {s("BIRIM"), s("Birim"), 14},
                    {s("FIYAT"), s("B.Maliyet"), 20, true},
                    {s("TUTAR"), s("Top.Maliyet"), 22, true},
                    {s("SURE"), s("dk"), 16, true, minutes},
                    {s("SAAT"), s("saat"), 16, true, minutes},
                    {s("GUN"), s("Gün"), 16, true, minutes},
                    {s("HAFTA"), s("Hafta"), 16, true, minutes},
                    {s("AY"), s("AY"), 16, true, minutes}};
    book.closing = {s("TOPLAMLAR"), {}};
    // FIYAT gets no total, since a sum of unit costs of different materials means nothing; the
    // money total is that of TUTAR.
    for (const char* field :
         {"MEVCUT", "SIPARISMIKTARI", "IHTIYACMIKTARI", "TUTAR", "SURE", "SAAT", "GUN", "HAFTA", "AY"})
        book.closing.columns.emplace_back(QString::fromLatin1(field), accounting::BookTotal::Sum);
    return accounting::bookTemplate(book);
}

}  // namespace

report_form::ReportDeclaration mpsReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kMpsReportClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Ana Üretim Planı (MPS)");
    // The chosen position becomes MpsRequest::unit unchanged, so the order must stay main, second,
    // third.
    report_form::OptionFilter unit{s("unit"), s("Birim"), {s("Ana Birim"), s("2. Birim"), s("3. Birim")}};
    unit.inEnterOrder = false;
    report_form::OptionFilter source{
        s("source"), s("Seçim"), {s("Siparişe Göre"), s("Üretim Planlamaya Göre")}};
    source.listsWhenChosen = true;
    source.inEnterOrder = false;
    report_form::OptionFilter output{s("output"), s("Seçim"), {s("Ekran"), s("Yazdır")}};
    output.inEnterOrder = false;
    d.filters = {report_form::DateRangeFilter{s("Tarih Aralığı")},
                 planningRange("isyeri", s("İş Yeri"), true, "Tisyerilistesi", s("999999999")),
                 planningRange("bolum", s("Bölüm"), true, "Tbolumlistesi", s("999999999")),
                 planningRange("stock", s("Malzeme Kod Aralığı"), false, "Tstoklist", highestCode(13)),
                 planningRange("group", s("Malzeme Grup Aralığı"), true, "Tgrupl", s("999999999")),
                 unit,
                 source,
                 output};
    d.columns = productColumns();
    // Costs are filled on input rows and durations on product rows, so part of these cells is
    // empty on every row.
    d.columns.append({{s("FIYAT"), s("Birim Maliyet"), format::kAmountMask},
                      {s("TUTAR"), s("Toplam Maliyet"), format::kAmountMask},
                      {s("SURE"), s("Gereken Süre dk"), format::kAmountMask},
                      {s("SAAT"), s("Saat"), format::kAmountMask},
                      {s("GUN"), s("Gün"), format::kAmountMask},
                      {s("HAFTA"), s("Hafta"), format::kAmountMask},
                      {s("AY"), s("Ay"), format::kAmountMask}});
    // DURUM has no column of its own; it joins the fields because rowStyle reads it from the row.
    d.fields = columnFields(d.columns) << s("DURUM");
    // Product rows carry DURUM 1. Input rows lack the key, and a missing value converts to 0,
    // which is how the two kinds are told apart.
    d.rowStyle = [](const QVariantMap& row) {
        return firstRowStyle(row.value(s("DURUM")).toInt() == 1, true);
    };
    report_form::ReportDeclaration::ResultPage products;
    products.caption = s("Ürünler");
    products.name = s("urunler");
    products.columns = productColumns();
    products.fields = columnFields(products.columns);
    products.exportName = s("Ana Üretim Planı");
    products.exportCaption = QString();
    d.resultPages = {products};
    d.firstPageCaption = s("Ana Üretim Planı");
    d.exportPage = s("urunler");
    d.summaryFields = text::words("SIRKET BASLANGICTARIHI BITISTARIHI SECIM");
    d.list = mpsList;
    d.printLayout = mpsLayout;
    // Position 1 of the output filter is Yazdır, so the test holds for that choice alone.
    d.printing = {report_form::Printing::To::PrinterOrPreview,
                  [](const report_form::FilterValues& values) { return values.option(s("output")) == 1; }};
    d.offersDesign = false;
    d.emptyListMessage = s("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

}  // namespace zitra::planning
