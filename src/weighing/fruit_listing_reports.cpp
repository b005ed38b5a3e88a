/*
 * Declares the listing windows for cumulative fruit totals, daily intake totals, the intake
 * report, intakes by region and the weighbridge queue. Each function only fills in a
 * ReportDeclaration; the queries written here run later, inside the callbacks, with the filter
 * values of that moment. A list callback converts those values, calls one or two query functions
 * and packs the rows, with totals, footer and summary where the report has them, into a
 * ListResult. Field names are the link between the parts: columns, footer cells and summary
 * entries find their values by the same strings.
 */
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "weighing/fruit_report_forms.h"
#include "weighing/fruit_report_parts.h"
#include "weighing/slip_columns.h"
#include "weighing/slip_list_classes.h"

namespace zitra::weighing::reports {

namespace {

using report_form::ListRequest;
using report_form::ListResult;
using report_form::ReportDeclaration;
using text::s;

// The summary shared by the reports headed with company and period. The dates are the panel's own
// values, not the result of datesOf that goes to the queries.
QVariantMap companyAndDates(const ListRequest& request) {
    return {{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
            {s("BASLANGICTARIHI"), request.filters.from},
            {s("BITISTARIHI"), request.filters.to}};
}

// The sums of the producers' rows; the closing row repeats them and is left out.
QVariantMap cumulativeSums(const std::vector<QVariantMap>& rows, const QStringList& fields) {
    QVariantMap sums;
    // Starting every field at 0 means that a list without rows still has each key, so footer and
    // summary show zeros instead of missing values.
    for (const QString& field : fields) sums.insert(field, 0.0);
    for (const QVariantMap& row : rows) {
        // With producers at 100 and 250 kilos and a closing row of 350, the sum stays 350;
        // counting the closing row would make it 700.
        if (row.value(s("KAPANIS")).toDouble() == 1)
            continue;
        // An empty cell converts to 0 and so leaves the sum as it was.
        for (const QString& field : fields)
            sums[field] = sums.value(field).toDouble() + row.value(field).toDouble();
    }
    return sums;
}

}  // namespace

// One builder serves two windows. withNet selects the class name, caption, template and
// spreadsheet setting, and adds the net weight, the unpaid transport and two more filters. The
// flag also goes into the query filter, so the columns declared here and the rows fetched later
// follow the same choice.
ReportDeclaration fruitCumulativeReport(bool withNet) {
    ReportDeclaration d;
    d.className = QString::fromLatin1(withNet ? kFruitCumulativeReportClass : kAccountFruitTotalsReportClass);
    d.caption = withNet ? s("Meyve Kümülatifi") : s("Cari Hesap Bazında Meyve Toplamları");
    d.filters = {accountType("type", "Hesap Türü"), yearToDate(),
                 namedCode("fruit", "Malzeme Adı", "Tstoklist", "KODU", "ADI",
                           "SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ?", false)};
    if (withNet) {
        d.filters.push_back(accountType("producer", "Müstahsil"));
        d.filters.push_back(accountType("weigher", "Kantarcı"));
    }
    d.filters.push_back(transportOption());
    d.datasetName = s("HESAPTOPLAMI");
    // Used only to choose the footer mask: fields in this list are shown as weights, the other
    // summed fields with the mask for totals.
    const QStringList kilos{s("GUNLUK"), s("NET"), s("MIKTAR")};
    d.columns = {{s("SIRA"), s("Sıra"), {}},
                 {s("FIRKOD"), s("Cari Kodu"), {}},
                 {s("FIRMAADI"), s("Cari Ünvanı"), {}},
                 {s("GUNLUK"), s("Günlük Kilo"), kSlipWeightMask}};
    if (withNet)
        d.columns << browse::BrowseColumn{s("NET"), s("Net Kg"), kSlipWeightMask};
    // The same field under two captions: beside a net column it has to be told apart as the weight
    // without waste, while alone it is simply the total weight.
    d.columns << browse::BrowseColumn{s("MIKTAR"), withNet ? s("Firesiz Top.KG") : s("Top.KG"),
                                      kSlipWeightMask}
              << browse::BrowseColumn{s("MALBEDELI"), s("Mal Bedeli"), kTotalMask}
              << browse::BrowseColumn{s("ODENEN"), s("Ödenen"), kTotalMask}
              << browse::BrowseColumn{s("ODENENNAKLIYE"), s("Ödenen Nakliye"), kTotalMask};
    if (withNet)
        d.columns << browse::BrowseColumn{s("ODENMEYENNAKLIYE"), s("Ödenmeyen Nakliye"), kTotalMask};
    d.columns << browse::BrowseColumn{s("KALAN"), s("Kalan"), kTotalMask}
              << browse::BrowseColumn{s("DURUMU"), s("B/A"), {}};
    // GUNLUKTOPLAM has no column of its own; it is carried because the daily average is worked out
    // from its sum.
    d.fields = fieldsOf(d.columns, {s("SIRKOD"), s("GUNLUKTOPLAM"), s("KAPANIS")});
    // This list has two uses: the loop below makes footer cells from it, and the list callback
    // captures it to know what to add up. A field that the summary reads from the sums must be in
    // it, or its value there would be empty.
    QStringList summed{s("GUNLUK"),        s("MIKTAR"), s("MALBEDELI"),   s("ODENEN"),
                       s("ODENENNAKLIYE"), s("KALAN"),  s("GUNLUKTOPLAM")};
    if (withNet)
        summed << s("NET") << s("ODENMEYENNAKLIYE");
    // Two summed fields get no footer cell. GUNLUKTOPLAM has no column to stand under, and the sum
    // of ODENMEYENNAKLIYE appears only in the summary.
    for (const QString& field : summed)
        if (field != QLatin1String("GUNLUKTOPLAM") && field != QLatin1String("ODENMEYENNAKLIYE"))
            d.footer << report_form::FooterCell{field, report_form::FooterCell::Kind::Sum,
                                                kilos.contains(field) ? kSlipWeightMask : kTotalMask};
    // Several summary names differ from the row fields they are filled from: KG comes from MIKTAR,
    // MEYVETOPLAMI from MALBEDELI and NAKLIYE from ODENENNAKLIYE. The pairs are set in the list
    // callback.
    d.summaryFields = {s("HESAPTURU"), s("MALZEMEADI"),   s("BASLATARIHI"), s("BITISTARIHI"),
                       s("KG"),        s("MEYVETOPLAMI"), s("ODENEN"),      s("KALAN"),
                       s("NAKLIYE"),   s("GUNLUKKG"),     s("GUNLUKTUTAR")};
    d.summaryFields << s("GUNLUKORTALAMA") << s("GENELORTALAMA");
    if (withNet)
        d.summaryFields << s("NET") << s("ODENMEYENNAKLIYE") << s("NAKLIYEORTALAMA");
    // Both captures are copies, since the callback runs long after this function has returned.
    d.list = [withNet, summed](const ListRequest& request) {
        const Named type = required(request, "type", "Cari Hesap Türünü Belirtmediniz");
        const Named fruit = required(request, "fruit", "Malzeme Adı Belirtmediniz");
        CumulativeFilter filter;
        filter.company = companyOf(request);
        filter.accountType = type.code.toDouble();
        filter.fruit = fruit.code;
        filter.dates = datesOf(request);
        // Choice 0 of the transport option switches transport on, the same reading as in the
        // account report.
        filter.withTransport = request.filters.option(s("nak")) == 0;
        filter.withNet = withNet;
        // The producer type is optional. When it is blank closingType keeps its initial state, and
        // the window without net, which has no such filter, does not set it at all.
        const QString closing = request.filters.range(s("producer")).from.trimmed();
        if (withNet && !closing.isEmpty())
            filter.closingType = closing.toDouble();
        ListResult result;
        result.rows = fruitCumulative(request.db, filter);
        const QVariantMap sums = cumulativeSums(result.rows, summed);
        // The footer gets these ready sums because they already leave out the closing row, which
        // is still among the rows shown.
        result.footer = sums;
        result.summary = {{s("HESAPTURU"), type.name},
                          {s("MALZEMEADI"), fruit.name},
                          {s("BASLATARIHI"), request.filters.from},
                          {s("BITISTARIHI"), request.filters.to},
                          {s("KG"), sums.value(s("MIKTAR"))},
                          {s("MEYVETOPLAMI"), sums.value(s("MALBEDELI"))},
                          {s("ODENEN"), sums.value(s("ODENEN"))},
                          {s("KALAN"), sums.value(s("KALAN"))},
                          {s("NAKLIYE"), sums.value(s("ODENENNAKLIYE"))},
                          {s("GUNLUKKG"), sums.value(s("GUNLUK"))},
                          {s("GUNLUKTUTAR"), sums.value(s("GUNLUKTOPLAM"))}};
        // Without a divisor the average is 0, so an empty list or a day without intake does not
        // put an infinite or undefined number into the summary. For example, a GUNLUKTOPLAM of
        // 5000 over a GUNLUK of 1000 gives a daily average of 5.
        const auto ratio = [](double a, double b) { return b == 0 ? 0.0 : a / b; };
        const double kilos = sums.value(s("MIKTAR")).toDouble();
        result.summary.insert(s("GUNLUKORTALAMA"), ratio(sums.value(s("GUNLUKTOPLAM")).toDouble(),
                                                         sums.value(s("GUNLUK")).toDouble()));
        // The general average divides the value of the goods by MIKTAR, not by NET: 12000 over
        // 4000 kilos gives 3.
        result.summary.insert(s("GENELORTALAMA"), ratio(sums.value(s("MALBEDELI")).toDouble(), kilos));
        // These entries depend on sums that are formed only with net, so they stay inside the same
        // condition as the additions to summed. The transport average takes paid and unpaid
        // transport together: 300 and 100 over 4000 kilos give 0.1.
        if (withNet) {
            result.summary.insert(s("NAKLIYEORTALAMA"),
                                  ratio(sums.value(s("ODENENNAKLIYE")).toDouble() +
                                            sums.value(s("ODENMEYENNAKLIYE")).toDouble(),
                                        kilos));
            result.summary.insert(s("NET"), sums.value(s("NET")));
            result.summary.insert(s("ODENMEYENNAKLIYE"), sums.value(s("ODENMEYENNAKLIYE")));
        }
        return result;
    };
    d.templateFile =
        withNet ? s("WRAPOR\\malzemehesaptoplamlari.prt") : s("WRAPOR\\malzemehesaptoplamlarimiktarli.prt");
    d.spreadsheetExport =
        withNet ? report_form::SpreadsheetExport::NotOffered : report_form::SpreadsheetExport::ShownColumns;
    d.exportName = s("cari hesap toplamlar");
    return d;
}

// A single query fills this window. The stock code is mandatory, and the footer adds up the weight
// columns of the rows that were fetched.
ReportDeclaration fruitIntakeTotalsReport() {
    ReportDeclaration d;
    d.className = QString::fromLatin1(kFruitIntakeTotalsReportClass);
    d.caption = s("Meyve Giriş Toplamları");
    d.filters = {yearToDate(), stockCode("fruit", "Malzeme Kodu")};
    d.datasetName = s("DATA");
    d.columns = {{s("GIRISTARIHI"), s("Tarih"), {}},
                 {s("MALADI"), s("Malzeme Adı"), {}},
                 {s("BURUTOPLAM"), s("Bürüt "), kSlipWeightMask},
                 {s("DARATOPLAM"), s("Dara"), kSlipWeightMask},
                 {s("KASAKG"), s("Kasa KG"), kSlipWeightMask},
                 {s("NETTOPLAM"), s("Net"), kSlipWeightMask},
                 {s("FIREKGTOPLAM"), s("Fire KG"), kSlipWeightMask},
                 {s("FIRESIZTOPLAM"), s("Firesiz KG"), kSlipWeightMask}};
    // MALKODU travels with the rows without being shown as a column.
    d.fields = fieldsOf(d.columns, {s("MALKODU")});
    // Every weight column declared above has its name repeated here, so a renamed or added column
    // needs the same change in this list to keep its sum.
    for (const char* field :
         {"BURUTOPLAM", "DARATOPLAM", "KASAKG", "NETTOPLAM", "FIREKGTOPLAM", "FIRESIZTOPLAM"})
        d.footer << sumCell(field, kSlipWeightMask);
    d.summaryFields = {s("SIRKET"), s("BASLANGICTARIHI"), s("BITISTARIHI")};
    d.list = [](const ListRequest& request) {
        const Named fruit = required(request, "fruit", "Malzeme Adını Belirtmelisiniz");
        ListResult result;
        result.rows = fruitIntakeTotals(request.db, companyOf(request), fruit.code, datesOf(request));
        result.summary = companyAndDates(request);
        return result;
    };
    d.templateFile = s("WRAPOR\\malzemegiristoplamlari.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.emptyListMessage = s("Listelenecek Bilgi Bulunamadı");
    return d;
}

// The window shows two sets of sums. The footer adds the listed slips of the chosen period, while
// the totals pane is filled by a query of its own.
ReportDeclaration intakeReport() {
    ReportDeclaration d;
    d.className = QString::fromLatin1(kIntakeReportClass);
    d.caption = s("Kantar Giriş  Raporu");
    d.filters = {stockCode("fruit", "Stok Kodu"), todayOnly()};
    // The station's intake report reads the same template under this name.
    d.datasetName = s("RAPOR");
    // Drives the footer cells; the totals pane below shows the same fields, written out there
    // because each needs its caption.
    const QStringList weights{s("BURUT"), s("DARA"), s("KASAKG"), s("NET"), s("FIREKG"), s("FIRESIZ")};
    d.columns = slipColumns({"GIRISKODU", "MALADI", "GIRISTARIHI", "GIRISSAATI", "CIKISTARIHI", "CIKISSAATI",
                             "FIRMAADI", "HESAPTIPI:Hesap Tipi", "BURUT", "DARA", "KASAKG", "NET",
                             "FIREORANI", "FIREKG", "FIRESIZ"});
    d.fields = fieldsOf(d.columns, {s("ADET"), s("KASADARA")});
    for (const QString& field : weights)
        d.footer << report_form::FooterCell{field, report_form::FooterCell::Kind::Sum, kSlipWeightMask};
    d.summaryFields = {s("SIRKET"),   s("BASLANGICTARIHI"), s("BITISTARIHI"), s("CARIHESAPADI"),
                       s("CARIKODU"), s("BSAAT"),           s("SSAAT")};
    d.totalsCaption = s("Genel  Toplam");
    d.totalsName = s("GENELTOPLAM");
    d.totalsColumns = {
        {s("BURUT"), s("Bürüt"), kSlipWeightMask},    {s("DARA"), s("Dara"), kSlipWeightMask},
        {s("KASAKG"), s("Kasa KG"), kSlipWeightMask}, {s("NET"), s("Net"), kSlipWeightMask},
        {s("FIREKG"), s("Fire KG"), kSlipWeightMask}, {s("FIRESIZ"), s("Firesiz "), kSlipWeightMask}};
    d.totalsFields = fieldsOf(d.totalsColumns);
    d.list = [](const ListRequest& request) {
        const Named fruit = required(request, "fruit", "Malzeme Adını Belirtmelisiniz");
        ListResult result;
        result.rows = intakeReportSlips(request.db, companyOf(request), fruit.code, datesOf(request));
        // No dates are passed here, unlike in the query for the rows, so the pane does not follow
        // the date filter. With two slips of 1000 and 2000 kilos listed, the footer shows 3000
        // even when the pane shows a larger figure for the same fruit.
        result.totals = {intakeGrandTotal(request.db, companyOf(request), fruit.code)};
        result.summary = companyAndDates(request);
        // The window has no time filter: the two time texts stay empty.
        result.summary.insert(s("BSAAT"), QString());
        result.summary.insert(s("SSAAT"), QString());
        return result;
    };
    d.templateFile = s("WRAPOR\\kantargirisraporu.prt");
    d.exportName = s("KANTAR GİRİŞ RAPORU");
    return d;
}

// Region, accounts and stocks are all optional here, so nothing is refused. Each code range goes
// into the filter only when at least one of its ends is filled.
ReportDeclaration regionIntakesReport() {
    ReportDeclaration d;
    d.className = QString::fromLatin1(kRegionIntakesReportClass);
    d.caption = s("Bölge Bazında Mal Girişleri");
    report_form::ChoiceFilter region{
        s("region"), s("Bölge Adı"), [](session::FormContext& ctx) {
            // The first choice is blank, so that the user can leave the region open or go back to
            // no region after picking one.
            std::vector<report_form::Choice> regions{{QString(), QString()}};
            // Without a database connection the filter still works, offering the blank choice
            // alone.
            if (!ctx.database())
                return regions;
            // The name is used both as the text shown and as the value, so what reaches the query
            // filter is the region's name and not a code.
            for (const QVariantMap& row : ctx.database()->rows(
                     s("SELECT BOLGEADI FROM bolgetanimi WHERE SIRKOD = ? ORDER BY BOLGEADI"),
                     {ctx.sirketBilgileri().SIRKOD}))
                regions.push_back({row.value(s("BOLGEADI")).toString(), row.value(s("BOLGEADI"))});
            return regions;
        }};
    report_form::CodeRangeFilter accounts;
    accounts.key = s("account");
    accounts.caption = s("Cari Hesap ");
    accounts.numeric = true;
    accounts.picker = s(shell::kAccountPickListClass);
    accounts.pickField = s("FIRKOD");
    accounts.wholeNumbers = report_form::WholeNumbers::Always;
    report_form::CodeRangeFilter stocks;
    stocks.key = s("stock");
    stocks.caption = s("Stok Kodu");
    stocks.picker = s("Tstoklist");
    stocks.pickField = s("KODU");
    d.filters = {region, todayOnly(), accounts, stocks};
    // The text after a colon changes only the caption. KOMISYON appears as Onay and SATICIADI as
    // Kesim Çavuşu, but footer, fields and query rows go on using the field name.
    d.columns = slipColumns({"BOLGEADI",
                             "GIRISKODU",
                             "GIRISTARIHI",
                             "GIRISSAATI",
                             "CIKISTARIHI",
                             "CIKISSAATI",
                             "PLAKA",
                             "FIRKOD",
                             "FIRMAADI",
                             "IRSALIYETARIHI",
                             "IRSALIYENO",
                             "MALKODU",
                             "MALADI",
                             "ADET",
                             "KASAMIKTARI",
                             "BURUT",
                             "DARA",
                             "KASADARA",
                             "NET",
                             "FIREORANI",
                             "FIREKG",
                             "FIRESIZ",
                             "FIYAT",
                             "TUTAR:Malzeme Bedeli",
                             "KASAADI",
                             "KASAMIKTARI:Giren Kasa",
                             "CIKANKASA",
                             "SATICIADI:Kesim Çavuşu",
                             "ACIKLAMA",
                             "ADISOYADI",
                             "TELEFON:Soför Telefon",
                             "KOMISYON:Onay",
                             "SOZLESMENO"});
    d.fields = fieldsOf(d.columns, {s("KASAKG")});
    // The cell under the slip number counts the slips, since adding up slip numbers would mean
    // nothing.
    d.footer = {{s("GIRISKODU"), report_form::FooterCell::Kind::Count, {}},
                sumCell("BURUT", kSlipWeightMask),
                sumCell("FIREKG", kSlipWeightMask),
                sumCell("ADET", kSlipWeightMask),
                sumCell("NET", kSlipWeightMask),
                sumCell("KASAMIKTARI", kSlipWeightMask)};
    d.summaryFields = {s("SIRKET"), s("BASLANGICTARIHI"), s("BITISTARIHI")};
    d.list = [](const ListRequest& request) {
        RegionFilter filter;
        filter.company = companyOf(request);
        filter.dates = datesOf(request);
        // A range with one end filled takes the default of the other: from "0" up to the highest code.
        const report_form::Range accounts = request.filters.range(s("account"));
        // Trimming makes an end holding only spaces count as blank. An upper end of 120 alone
        // gives 0 to 120, a lower end of 120 alone gives 120 to 999999999, and two blank ends
        // leave the accounts unset.
        if (!accounts.from.trimmed().isEmpty() || !accounts.to.trimmed().isEmpty())
            filter.accounts =
                CodeSpan{accounts.from.trimmed().isEmpty() ? s("0") : accounts.from.trimmed(),
                         accounts.to.trimmed().isEmpty() ? s("999999999") : accounts.to.trimmed()};
        const report_form::Range stocks = request.filters.range(s("stock"));
        // Works as for the accounts, except that a missing upper end comes from highestCode
        // instead of a row of digits.
        if (!stocks.from.trimmed().isEmpty() || !stocks.to.trimmed().isEmpty())
            filter.stocks = CodeSpan{stocks.from.trimmed().isEmpty() ? s("0") : stocks.from.trimmed(),
                                     stocks.to.trimmed().isEmpty() ? highestCode(20) : stocks.to.trimmed()};
        // The blank first choice arrives here as an empty text.
        filter.region = request.filters.choice(s("region")).value.toString();
        ListResult result;
        result.rows = intakesByRegion(request.db, filter);
        result.summary = companyAndDates(request);
        return result;
    };
    d.templateFile = s("WRAPOR\\bolgetoplam.prt");
    d.iniName = s("Tbolgetoplam.INI");
    d.exportName = s("BÖLGE BAZINDA GİRİŞ FİŞKERİ");
    d.exportButtonCaption = s("Excel Aktar");
    d.emptyListMessage = s("Listelenecek Bilgi Yok");
    return d;
}

// The plainest of these windows: a period, one query and the columns, with neither footer, totals
// nor summary.
ReportDeclaration weighbridgeQueueReport() {
    ReportDeclaration d;
    d.className = QString::fromLatin1(kWeighbridgeQueueClass);
    d.caption = s("kantarlistesi");
    d.filters = {yearToDate()};
    d.columns = {{s("SIRANO"), s("Sıra No"), {}},    {s("DURUMU"), s("Durumu"), {}},
                 {s("PLAKA"), s("Plaka"), {}},       {s("ARACTURU"), s("Araç Türü"), {}},
                 {s("FIRMAADI"), s("Gönderen"), {}}, {s("TARIH"), s("Tarih"), {}},
                 {s("SAAT"), s("Saat"), {}},         {s("ACIKLAMA"), s("Açıklama"), {}}};
    d.fields = fieldsOf(d.columns);
    d.list = [](const ListRequest& request) {
        ListResult result;
        // Only the dates go to the query; no company code is handed over, unlike in the other
        // lists here.
        result.rows = weighbridgeQueue(request.db, datesOf(request));
        return result;
    };
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    // This declaration names no print template, so no design command is offered either.
    d.offersDesign = false;
    d.emptyListMessage = s("Listelenecek Bilgi Bulunamadı");
    return d;
}

}  // namespace zitra::weighing::reports
