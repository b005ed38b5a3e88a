#include "reports/uninvoiced_sales.h"

#include <algorithm>

#include <limits>

#include "format/masks.h"
#include "reports/range_names.h"
#include "reports/tax_summary.h"
#include "session/form_context.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

constexpr int kLargest = std::numeric_limits<int>::max();

const QStringList& noteFields() {
    static const QStringList fields{
        QStringLiteral("FISNO"),      QStringLiteral("IRSNO"),      QStringLiteral("IRSTAR"),
        QStringLiteral("FISTAR"),     QStringLiteral("FATNO"),      QStringLiteral("FIRKOD"),
        QStringLiteral("FIRMAADI"),   QStringLiteral("FISTUT"),     QStringLiteral("ISKTUT"),
        QStringLiteral("KDVTUT"),     QStringLiteral("OTVTOPLAMI"), QStringLiteral("GENTUT"),
        QStringLiteral("DOVIZTUTAR"), QStringLiteral("DOVIZTURU"),  QStringLiteral("DOVIZKUR"),
        QStringLiteral("VADETAR"),    QStringLiteral("Kalan"),      QStringLiteral("FISTUR")};
    return fields;
}

}  // namespace

std::vector<QVariantMap> uninvoicedRows(db::Database& db, const UninvoicedRequest& request) {
    QString sql = QStringLiteral(
        "SELECT * FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = ? AND IRSTAR BETWEEN ? AND ? "
        "AND COALESCE(Kalan, 0) BETWEEN ? AND ?");
    QVariantList params{request.company, request.type,         request.from,
                        request.to,      request.invoicedFrom, request.invoicedTo};
    appendAccountBounds(sql, params, request.ranges);
    sql += QStringLiteral(" ORDER BY SIRKOD, FISTAR, FIRKOD, FISNO");
    return db.rows(sql, params);
}

report_form::ReportDeclaration uninvoicedSalesDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kUninvoicedSalesClass);
    d.caption = QStringLiteral("Faturalanmamış Satışlar");
    d.filters.push_back(report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")});
    for (const report_form::CodeRangeFilter& filter : documentAccountFilters()) d.filters.push_back(filter);
    report_form::OptionFilter kind{
        QStringLiteral("kind"),
        QStringLiteral("Rapor Türü"),
        {QStringLiteral("Satış İrsaliyeleri"), QStringLiteral("Satış İade İrsaliyeleri")}};
    report_form::OptionFilter invoiced{QStringLiteral("invoiced"),
                                       QStringLiteral("Rapor Kriteri"),
                                       {QStringLiteral("Faturalaşmamış İrsaliyeler"),
                                        QStringLiteral("Faturalaşmış  İrsaliyeler"), QStringLiteral("Tümü")}};
    for (report_form::OptionFilter* option : {&kind, &invoiced}) {
        option->listsWhenChosen = true;
        option->inEnterOrder = false;
        d.filters.push_back(*option);
    }
    d.arrowsWalkRanges = true;
    d.datasetName = QStringLiteral("Query1");
    d.fields = noteFields();
    d.columns = {{QStringLiteral("FISNO"), QStringLiteral("İşlem No")},
                 {QStringLiteral("IRSNO"), QStringLiteral("İrsaliye No")},
                 {QStringLiteral("IRSTAR"), QStringLiteral("İrs.Tarih")},
                 {QStringLiteral("FISTAR"), QStringLiteral("Fat.Tarihi")},
                 {QStringLiteral("FATNO"), QStringLiteral("Fatura No")},
                 {QStringLiteral("FIRKOD"), QStringLiteral("Cari Kodu")},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Hesap Ünvanı")},
                 {QStringLiteral("FISTUT"), QStringLiteral("Tutar"), kAmountMask},
                 {QStringLiteral("ISKTUT"), QStringLiteral("İskonto"), kAmountMask},
                 {QStringLiteral("KDVTUT"), QStringLiteral("KDV Tutarı"), kAmountMask},
                 {QStringLiteral("OTVTOPLAMI"), QStringLiteral("ÖTV Tutarı"), kAmountMask},
                 {QStringLiteral("GENTUT"), QStringLiteral("Toplam"), kAmountMask},
                 {QStringLiteral("DOVIZTUTAR"), QStringLiteral("Döv.Tutar"), kAmountMask},
                 {QStringLiteral("DOVIZTURU"), QStringLiteral("Döv.Türü")},
                 {QStringLiteral("DOVIZKUR"), QStringLiteral("Döv.Kur"), kAmountMask},
                 {QStringLiteral("VADETAR"), QStringLiteral("Vade Tarihi")}};
    using report_form::FooterCell;
    for (const char* field : {"FISTUT", "ISKTUT", "KDVTUT", "OTVTOPLAMI", "GENTUT", "DOVIZTUTAR"})
        d.footer.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, kAmountMask});
    d.summaryFields = accountSummaryFields()
                      << QStringLiteral("BASLANGICTARIHI") << QStringLiteral("BITISTARIHI")
                      << QStringLiteral("RAPORTURU") << QStringLiteral("RAPORKRITERI");
    d.totalsName = QStringLiteral("kdv");
    d.totalsFields = {QStringLiteral("ACIKLAMA"), QStringLiteral("KDV"), QStringLiteral("KDVMAT"),
                      QStringLiteral("KDVTUT")};
    d.totalsColumns = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                       {QStringLiteral("KDV"), QStringLiteral("KDV"), QStringLiteral("###,##0")},
                       {QStringLiteral("KDVMAT"), QStringLiteral("KDV Matrahı"), QStringLiteral("###,##0")},
                       {QStringLiteral("KDVTUT"), QStringLiteral("KDV Tutarı"), QStringLiteral("###,##0")}};
    d.totalsHidden = true;
    d.templateFile = QStringLiteral("WRAPOR\\satisdagitimirsaliyelistesi.prt");
    d.offersExport = false;
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        UninvoicedRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.ranges = documentAccountBounds(list);
        const bool returns = values.option(QStringLiteral("kind")) == 1;
        request.type = returns ? 223 : 222;
        static const struct {
            int from, to;
            const char* text;
        } criteria[] = {{0, 0, "FATURALAŞMAMIŞ İRSALİYELER"},
                        {1, kLargest, "FATURALAŞMIŞ İRSALİYELER"},
                        {0, kLargest, "TÜMÜ"}};
        const auto& criterion = criteria[std::clamp(values.option(QStringLiteral("invoiced")), 0, 2)];
        request.invoicedFrom = criterion.from;
        request.invoicedTo = criterion.to;
        report_form::ListResult result;
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGICTARIHI"), values.from},
                          {QStringLiteral("BITISTARIHI"), values.to},
                          {QStringLiteral("RAPORTURU"), returns ? QStringLiteral("SATIŞ İADE İRSALİYELERİ")
                                                                : QStringLiteral("SATIŞ İRSALİYELERİ")},
                          {QStringLiteral("RAPORKRITERI"), QString::fromUtf8(criterion.text)}};
        nameCodes(result.summary, documentAccountRanges(), list, NameRule{false, QStringLiteral("TÜMÜ")});
        result.rows = uninvoicedRows(list.db, request);
        result.totals =
            taxSummary(result.rows, vatSlots(), QStringLiteral("KDV MATRAHI"), QStringLiteral("ACIKLAMA"),
                       QStringLiteral("KDV"), QStringLiteral("KDVMAT"), QStringLiteral("KDVTUT"));
        return result;
    };
    return d;
}

}  // namespace zitra::reports
