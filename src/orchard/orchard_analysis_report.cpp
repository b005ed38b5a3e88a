#include "orchard/orchard_analysis_report.h"

#include "orchard/orchard_analysis.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/stock_pick_list.h"

namespace zitra::orchard {

namespace {

report_form::CodeRangeFilter range(const char* key, const QString& caption, bool numeric,
                                   const QString& picker, const char* field, const QString& ceiling) {
    report_form::CodeRangeFilter filter;
    filter.key = QString::fromLatin1(key);
    filter.caption = caption;
    filter.numeric = numeric;
    filter.maxLength = numeric ? 12 : 20;
    filter.picker = picker;
    filter.pickField = QString::fromLatin1(field);
    filter.emptyFrom = QStringLiteral("0");
    filter.emptyTo = ceiling;
    return filter;
}

AnalysisBounds bounds(const report_form::FilterValues& values, const char* key) {
    const report_form::Range range = values.range(QString::fromLatin1(key));
    return {range.from, range.to};
}

}  // namespace

report_form::ReportDeclaration orchardAnalysisDeclaration() {
    const QString whole = QStringLiteral("###,##0");
    const QString amount = QStringLiteral("###,##0.00");
    const QString numbers = QStringLiteral("999999999");
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kOrchardAnalysisClass);
    d.caption = QStringLiteral("Bahçe Analiz Raporu");
    d.filters = {
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı"),
                                     [](const QDate& today) { return QDate(today.year(), 1, 1); }},
        range("stock", QStringLiteral("Stok Kod Aralığı"), false,
              QString::fromLatin1(stock::kStockPickListClass), "KODU", stockCodeCeiling()),
        range("group", QStringLiteral("Stok Grup Aralığı"), true, QStringLiteral("Tgrupl"), "KODU", numbers),
        range("account", QStringLiteral("Cari Kod Aralığı"), true,
              QString::fromLatin1(shell::kAccountPickListClass), "FIRKOD", numbers),
        report_form::OptionFilter{QStringLiteral("criterion"),
                                  QStringLiteral("Sözleşme  Kriteri"),
                                  {QStringLiteral("Tonaj"), QStringLiteral("Kabala")},
                                  1,
                                  true},
    };
    d.fields = orchardAnalysisFields();
    d.columns = {{QStringLiteral("SOZLESMENO"), QStringLiteral("Söz. No")},
                 {QStringLiteral("FIRKOD"), QStringLiteral("Cari Kodu")},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Ünvanı")},
                 {QStringLiteral("MALKODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("MALADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("TAHMINI"), QStringLiteral("Tahmini Tonaj"), whole},
                 {QStringLiteral("GIRISLER"), QStringLiteral("Girişler Toplamı"), whole},
                 {QStringLiteral("KALAN"), QStringLiteral("Kalan"), whole},
                 {QStringLiteral("FIREMIKTARI"), QStringLiteral("Fire Miktarı"), whole},
                 {QStringLiteral("PARCA"), QStringLiteral("Parça Sayisi"), whole},
                 {QStringLiteral("MALBEDELI"), QStringLiteral("Mal Bedeli"), amount},
                 {QStringLiteral("BIRIMFIYAT"), QStringLiteral("Birim Fiyat"), amount},
                 {QStringLiteral("NAKLIYE"), QStringLiteral("Nakliye Toplamı"), amount},
                 {QStringLiteral("ISCILIK"), QStringLiteral("İşçilik"), amount},
                 {QStringLiteral("MASRAFLAR"), QStringLiteral("Diğer Masraflar"), amount},
                 {QStringLiteral("TOPLAMMALIYET"), QStringLiteral("Toplam Maliyet"), amount},
                 {QStringLiteral("BIRIMMALIYET"), QStringLiteral("Birim Maliyet"), amount}};
    for (const char* field : {"GIRISLER", "FIREMIKTARI", "KALAN", "PARCA", "TAHMINI"})
        d.footer.append({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, whole});
    for (const char* field : {"MALBEDELI", "ISCILIK", "NAKLIYE", "TOPLAMMALIYET", "MASRAFLAR"})
        d.footer.append({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, amount});
    for (const char* field : {"BIRIMMALIYET", "BIRIMFIYAT"})
        d.footer.append({QString::fromLatin1(field), report_form::FooterCell::Kind::Average, amount});
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("BASLATARIHI"), QStringLiteral("BITISTARIHI"),
                       QStringLiteral("KRITER")};
    d.templateFile = QStringLiteral(":/orchard/bahceanaliz.prt");
    d.exportName = QStringLiteral("Bahçe Analiz");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdıralacak Bilgi Yok");
    d.list = [](const report_form::ListRequest& request) {
        OrchardAnalysisRequest asked;
        asked.lumpSum = request.filters.option(QStringLiteral("criterion")) == 1;
        asked.from = request.filters.from;
        asked.to = request.filters.to;
        asked.stockCodes = bounds(request.filters, "stock");
        asked.stockGroups = bounds(request.filters, "group");
        asked.accounts = bounds(request.filters, "account");
        report_form::ListResult result;
        result.rows = orchardAnalysis(request.db, request.ctx.sirketBilgileri().SIRKOD, asked);
        result.summary = {{QStringLiteral("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLATARIHI"), asked.from},
                          {QStringLiteral("BITISTARIHI"), asked.to},
                          {QStringLiteral("KRITER"), asked.lumpSum ? QStringLiteral("KABALA SÖZLEŞMESİ")
                                                                   : QStringLiteral("TONAJ SÖZLEŞMESİ")}};
        return result;
    };
    return d;
}

void registerOrchardAnalysisReport(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kOrchardAnalysisClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new report_form::ReportForm(ctx, orchardAnalysisDeclaration());
                          });
}

}  // namespace zitra::orchard
