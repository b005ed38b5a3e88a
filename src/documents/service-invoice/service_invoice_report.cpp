/*
 * Declares a report that lists service-fee invoices of one kind within a date range and sums their
 * VAT by rate. The declaration carries the filters, columns and footer together with a callback
 * that does the work when the report runs. That callback queries the invoice headers, passes the
 * same rows to vatByRate for the second table, and fills in the summary. Columns, totals and
 * summary are matched by name, so the strings declared here have to agree with the table's columns
 * and with the keys the code writes.
 */
#include "documents/service-invoice/service_invoice_report.h"

#include <algorithm>
#include <map>

#include "account-reports/account_ranges.h"
#include "format/masks.h"
#include "money/money.h"
#include "session/form_context.h"

namespace zitra::documents {

namespace {

using money::Money;
using shell::CodeKind;

// Built once and shared for the life of the program. The filters, the SQL conditions and the
// summary all draw on this one list, so a range added here reaches all three.
const std::vector<account_reports::CodeColumn>& rangeColumns() {
    static const std::vector<account_reports::CodeColumn> columns{
        {CodeKind::AccountType, "Cari Hesap Türü", "HESAPTURU"},
        {CodeKind::AccountGroup, "Cari Hesap Grup", "FIRMAGRUPKODU"},
        {CodeKind::AccountGroup1, "Cari Hesap Grup (1)", "FIRMAALTGRUPKODU"},
        {CodeKind::AccountGroup2, "Cari Hesap Grup (2)", "FIRMAALTGRUPKODU1"},
        {CodeKind::AccountGroup3, "Cari Hesap Grup (3)", "FIRMAALTGRUPKODU2"},
        {CodeKind::Account, "Cari Hesap Kodu", "FIRKOD"},
        {CodeKind::Representative, "Müşteri Temsilcisi", "SATICIKODU"},
    };
    return columns;
}

const QStringList kInvoiceFields{"FISTAR",    "FATNO",  "FIRKOD", "FIRMAADI",   "FISTUT",    "ISKTUT",
                                 "NETFISTUT", "KDVTUT", "GENTUT", "DOVIZTUTAR", "DOVIZTURU", "VADETAR"};

}  // namespace

// Each invoice header has five VAT slots, and the same rate may sit in different slots on
// different invoices, so the sums are keyed by rate. A base of 100 with VAT 20 in slot 1 of one
// invoice and a base of 50 with VAT 10 in slot 2 of another, both at rate 20, give one row with
// KDVMAT 150 and KDVTUT 30. Without invoices the result is empty.
std::vector<QVariantMap> vatByRate(const std::vector<QVariantMap>& invoices) {
    struct Place {
        Money vat;
        Money base;
    };
    // Ordered with the greatest key first, so rates 1, 20 and 10 come out as 20, 10, 1.
    std::map<double, Place, std::greater<>> places;
    for (const QVariantMap& invoice : invoices)
        for (int slot = 1; slot <= 5; ++slot) {
            const auto value = [&invoice, slot](const char* pattern) {
                // The slot number replaces %1: for slot 2, KDV%1TOP becomes KDV2TOP.
                return invoice.value(QString::fromLatin1(pattern).arg(slot)).toDouble();
            };
            const double rate = value("KDV%1");
            // A slot whose rate is 0, or whose column is absent from the row, adds nothing.
            if (rate == 0)
                continue;
            Place& place = places[rate];
            // The sums are kept as Money and turned into double only for the finished rows.
            place.vat += Money::fromDouble(value("KDV%1TOP"));
            place.base += Money::fromDouble(value("KDV%1KDVSIZMATRAH"));
        }
    std::vector<QVariantMap> rows;
    for (const auto& [rate, place] : places)
        rows.push_back({{QStringLiteral("ACIKLAMA"), QStringLiteral("KDV MATRAHI")},
                        {QStringLiteral("KDV"), rate},
                        {QStringLiteral("KDVMAT"), place.base.toDouble()},
                        {QStringLiteral("KDVTUT"), place.vat.toDouble()}});
    return rows;
}

report_form::ReportDeclaration serviceInvoiceReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kServiceInvoiceReportClass);
    d.caption = QStringLiteral("Hizmet Fatura  Listesi / KDV Raporu");
    // An assignment, so it has to come before the code ranges and the option are added.
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")}};
    account_reports::addRangeFilters(d, rangeColumns(), QStringLiteral("0"), account_reports::kHighestCode);
    // The position of a text is its value: 0 is the received invoice and 1 the issued one. The
    // callback compares with 1, so reordering these texts would swap the two reports.
    report_form::OptionFilter kind{
        QStringLiteral("kind"),
        QStringLiteral("Rapor Kriteri"),
        {QStringLiteral("Alınan Hizmet Faturası"), QStringLiteral("Verilen Hizmet Faturası")}};
    kind.listsWhenChosen = true;
    d.filters.push_back(kind);
    d.arrowsWalkRanges = true;
    d.datasetName = QStringLiteral("fatura");
    d.fields = kInvoiceFields;
    const QString& amount = format::kAmountMask;
    d.columns = {{QStringLiteral("FISTAR"), QStringLiteral("Tarih")},
                 {QStringLiteral("FATNO"), QStringLiteral("Fatura No")},
                 {QStringLiteral("FIRKOD"), QStringLiteral("Kodu")},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Hesap Ünvanı")},
                 {QStringLiteral("FISTUT"), QStringLiteral("Tutar"), amount},
                 {QStringLiteral("ISKTUT"), QStringLiteral("İsk.Tutarı"), amount},
                 {QStringLiteral("NETFISTUT"), QStringLiteral("Net Tutar"), amount},
                 {QStringLiteral("KDVTUT"), QStringLiteral("KDV Tutarı"), amount},
                 {QStringLiteral("GENTUT"), QStringLiteral("Toplam"), amount},
                 {QStringLiteral("DOVIZTUTAR"), QStringLiteral("Döviz Tutarı"), amount},
                 {QStringLiteral("DOVIZTURU"), QStringLiteral("Döviz Türü")},
                 {QStringLiteral("VADETAR"), QStringLiteral("Vade Tarihi")}};
    using Sum = report_form::FooterCell;
    // These are the six columns that carry the amount mask.
    for (const char* field : {"FISTUT", "ISKTUT", "NETFISTUT", "KDVTUT", "GENTUT", "DOVIZTUTAR"})
        d.footer << Sum{QString::fromLatin1(field), Sum::Kind::Sum, amount};
    // The range names come from the same rangesOf call that the callback uses for its summary; the
    // three names added next are the ones it inserts by hand.
    d.summaryFields = account_reports::summaryFieldsOf(account_reports::rangesOf(rangeColumns()));
    d.summaryFields << QStringLiteral("BASLANGICTARIHI") << QStringLiteral("BITISTARIHI")
                    << QStringLiteral("RAPORTURU");
    d.totalsCaption = QStringLiteral("KDV Raporu");
    d.totalsName = QStringLiteral("kdv");
    // These are the keys vatByRate writes into each row.
    d.totalsFields = {QStringLiteral("ACIKLAMA"), QStringLiteral("KDV"), QStringLiteral("KDVMAT"),
                      QStringLiteral("KDVTUT")};
    d.totalsColumns = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                       {QStringLiteral("KDV"), QStringLiteral("KDV"), QStringLiteral("###,##0")},
                       {QStringLiteral("KDVMAT"), QStringLiteral("KDV Matrahı"), amount},
                       {QStringLiteral("KDVTUT"), QStringLiteral("KDV Tutarı"), amount}};
    d.templateFile = QStringLiteral("WRAPOR\\hizmetfaturalarılistesi.prt");
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    // Captures nothing: the database, the login and the filter values all come from the request,
    // so it can run long after this function has returned.
    d.list = [](const report_form::ListRequest& request) {
        const auto& login = request.ctx.sirketBilgileri();
        const bool issued = request.filters.option(QStringLiteral("kind")) == 1;
        // All columns are selected because vatByRate needs the KDV1 to KDV5 groups, which
        // kInvoiceFields does not name.
        QString sql = QStringLiteral(
            "SELECT * FROM stkfishizmet WHERE SIRKOD = ? AND FISTUR = ? AND FISTAR "
            "BETWEEN ? AND ?");
        // The values follow the order of the placeholders: company, type, first and last date. The
        // types 20 and 10 are those of the issued and received fee invoices.
        QVariantList params{login.SIRKOD, issued ? 20.0 : 10.0, request.filters.from, request.filters.to};
        // Has to run before ORDER BY is added, since it extends the WHERE conditions and their
        // parameters together.
        account_reports::appendRanges(sql, params, rangeColumns(), request.filters);
        sql += QStringLiteral(" ORDER BY SIRKOD, FISTAR, FATNO");
        report_form::ListResult result;
        result.rows = request.db.rows(sql, params);
        // Computed from the rows just read, so the VAT table covers exactly the invoices listed.
        result.totals = vatByRate(result.rows);
        result.summary =
            account_reports::rangeSummary(request.db, login.SIRKOD, login.CompanyName, request.filters,
                                          account_reports::rangesOf(rangeColumns()), QString());
        // Inserted after the assignment above, which would otherwise replace these entries.
        result.summary.insert(QStringLiteral("BASLANGICTARIHI"), request.filters.from);
        result.summary.insert(QStringLiteral("BITISTARIHI"), request.filters.to);
        result.summary.insert(QStringLiteral("RAPORTURU"), issued ? QStringLiteral("VERİLEN HİZMET  FATURASI")
                                                                  : QStringLiteral("ALINAN HİZMET FATURASI"));
        return result;
    };
    return d;
}

}  // namespace zitra::documents
