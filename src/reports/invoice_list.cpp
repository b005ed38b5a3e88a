/*
 * Lists the invoices of one kind and period, narrowed by optional code ranges, together with two
 * tax breakdowns, and declares the report around them. One table of ranges ties each request
 * member to its filter key and SQL column; the list callback uses it to fill the request and
 * invoiceList uses it to build the conditions. invoiceList only composes the condition text and
 * its parameters, and readInvoices does the reading. The callback then moves the rows and both
 * breakdowns into the result and names the chosen codes in the summary.
 */
#include "reports/invoice_list.h"

#include <algorithm>

#include "accounts/account_ranges.h"
#include "format/masks.h"
#include "reports/document_account_ranges.h"
#include "reports/invoice_list_read.h"
#include "reports/tax_summary.h"
#include "session/form_context.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

// Upper bound used when a range has a from code and no to code.
const QString kHighestCode = QStringLiteral("999999999");

struct InvoiceRange {
    // A pointer to member, so one loop can read or fill any of the request's ranges through
    // request.*range.
    report_form::Range InvoiceListRequest::*range;
    // Not owned: it holds the address of what the accounts functions return, so those objects have
    // to outlive the table. The key finds the typed values, the column goes into the SQL.
    const shell::CodeRange* spec;
};

// The order the statement narrows in; the summary names them in the panel's order.
std::vector<InvoiceRange> statementRanges() {
    // A range missing here is neither copied from the panel nor applied to the statement, because
    // both loops run over this list.
    return {{&InvoiceListRequest::account, &accounts::accountRange()},
            {&InvoiceListRequest::accountType, &accounts::accountTypeRange()},
            {&InvoiceListRequest::group, &accounts::groupRange(0)},
            {&InvoiceListRequest::group1, &accounts::groupRange(1)},
            {&InvoiceListRequest::group2, &accounts::groupRange(2)},
            {&InvoiceListRequest::group3, &accounts::groupRange(3)},
            {&InvoiceListRequest::representative, &accounts::representativeRange()}};
}

// Moves the account from the front to just before the representative: account, type, group,
// group1, group2, group3, representative becomes type, group, group1, group2, group3, account,
// representative. The end - 1 keeps the last entry out of the rotation, so a range appended to
// statementRanges changes which one stays fixed.
std::vector<InvoiceRange> panelRanges() {
    std::vector<InvoiceRange> ranges = statementRanges();
    std::rotate(ranges.begin(), ranges.begin() + 1, ranges.end() - 1);
    return ranges;
}

}  // namespace

// The position in the table is the index of the chosen option. The number is compared with FISTUR,
// the first text is shown in the panel and the last is printed as RAPORTURU. The static table lets
// callers keep references to its entries.
const std::vector<InvoiceKind>& invoiceKinds() {
    static const std::vector<InvoiceKind> kinds{{"Satis Faturalari", 20, "SATIŞ FATURALARI"},
                                                {"Alis Faturalari   ", 10, "ALIŞ FATURALARI"},
                                                {"Satis iade Faturalari", 21, "SATIŞ İADE FATURALARI"},
                                                {"Alis iade Fatulari", 11, "ALIŞ İADE  FATURALARI"},
                                                {"Perakende Satis", 100, "PERAKENDE SATIŞ FATURALARI"},
                                                {"Kesilen Hizmet Faturası", 120, "KESİLEN HİZMET FATURALARI"},
                                                {"Alinan Hizmet Faturası", 110, "ALINAN HİZMET FATURALARI"},
                                                {"Alış Fişleri", 224, "ALIŞ FİŞlERİ"},
                                                {"Satış Fişleri", 225, "SATIŞ FİŞlERİ"}};
    return kinds;
}

InvoiceList invoiceList(db::Database& db, const InvoiceListRequest& request,
                        const report_form::Advance& advance, const InvoiceReadSplit& split) {
    // Starts at FROM so that the reader can put its own column list in front; the table alias f
    // has to stay, as the conditions added below use it too.
    QString conditions =
        QStringLiteral(" FROM stkfis f WHERE f.SIRKOD = ? AND f.FISTUR = ? AND f.FISTAR BETWEEN ? AND ?");
    const QVariantList period{request.company, request.type, request.from, request.to};
    // A copy that grows with the ranges, while period keeps the four base values; both are handed
    // to readInvoices.
    QVariantList params = period;
    for (const InvoiceRange& range : statementRanges()) {
        const report_form::Range& typed = request.*range.range;
        // The from code decides alone: a pair with only a to code adds no condition.
        if (typed.from.trimmed().isEmpty())
            continue;
        // A from code alone lists that code and above.
        const QString to = typed.to.trimmed().isEmpty() ? kHighestCode : typed.to;
        // The column name comes from the range's specification, as an identifier can't be bound as
        // a parameter; the typed codes are bound.
        conditions +=
            QStringLiteral(" AND f.`%1` BETWEEN ? AND ?").arg(QString::fromLatin1(range.spec->column));
        // Two values for the two placeholders just added, in the same pass, which keeps text and
        // parameters in step. From 120 with an empty to binds 120 and 999999999; two such ranges
        // bring the parameters from 4 to 8.
        params << wholeBound(typed.from) << wholeBound(to);
    }
    return readInvoices(db, {conditions, params, period}, advance, split);
}

report_form::ReportDeclaration invoiceListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kInvoiceListClass);
    d.opening = session::Opening::Maximised;
    d.whileListing = report_form::WhileListing::Gauge;
    d.caption = QStringLiteral("Fatura  Listesi / KDV Raporu");
    d.filters.push_back(report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")});
    // Taken by value, so clearing the defaults changes this report's copy of the filter.
    for (report_form::CodeRangeFilter filter : documentAccountFilters()) {
        // Empty boxes stay empty: a pair without a from code does not narrow the list.
        filter.emptyFrom.clear();
        filter.emptyTo.clear();
        d.filters.push_back(filter);
    }
    report_form::OptionFilter kind{QStringLiteral("kind"), QStringLiteral("Rapor Kriteri"), {}};
    // Filled in the order of invoiceKinds(), which the list callback relies on when it turns the
    // option's index back into a kind.
    for (const InvoiceKind& k : invoiceKinds()) kind.options << QString::fromUtf8(k.option);
    kind.listsWhenChosen = true;
    kind.inEnterOrder = false;
    d.filters.push_back(kind);
    d.arrowsWalkRanges = true;

    d.datasetName = QStringLiteral("fatura");
    d.fields = invoiceFields();
    d.columns = {{QStringLiteral("FISTAR"), QStringLiteral("Tarih")},
                 {QStringLiteral("FATNO"), QStringLiteral("Fatura No")},
                 {QStringLiteral("FIRKOD"), QStringLiteral("Kodu")},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Hesap Ünvanı")},
                 {QStringLiteral("FISTUT"), QStringLiteral("Tutar"), kAmountMask},
                 {QStringLiteral("ISKTUT"), QStringLiteral("İsk.Tutarı"), kAmountMask},
                 {QStringLiteral("NETFISTUT"), QStringLiteral("Net Tutar"), kAmountMask},
                 {QStringLiteral("OTVTOPLAMI"), QStringLiteral("ÖTV Tutarı"), kAmountMask},
                 {QStringLiteral("KDVTUT"), QStringLiteral("KDV Tutarı"), kAmountMask},
                 {QStringLiteral("GENTUT"), QStringLiteral("Toplam"), kAmountMask},
                 {QStringLiteral("VADETAR"), QStringLiteral("Vade Tarihi")},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                 {QStringLiteral("KULADI"), QStringLiteral("Kullanıcı")},
                 {QStringLiteral("IPTALDURUMU"), QStringLiteral("İptal")}};
    using report_form::FooterCell;
    // These are the amount columns of the grid, each summed with the mask its column uses. The
    // sums are also given the name of the cancelled column, which the footers of the tax tables
    // are not.
    for (const char* field : {"FISTUT", "ISKTUT", "NETFISTUT", "OTVTOPLAMI", "KDVTUT", "GENTUT"})
        d.footer.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, kAmountMask,
                            QString::fromLatin1(kCancelledColumn)});
    // Adds the names this report fills itself to the account names it shares with other
    // declarations; the list callback writes its values under the same names.
    d.summaryFields = accountSummaryFields() << QStringLiteral("BASLANGICTARIHI")
                                             << QStringLiteral("BITISTARIHI") << QStringLiteral("RAPORTURU");
    // First breakdown: its rows come from the vat part of the InvoiceList, so the field names here
    // have to match the keys of those rows.
    d.totalsCaption = QStringLiteral("KDV Raporu");
    d.totalsName = QStringLiteral("kdv");
    d.totalsFields = {QStringLiteral("ACIKLAMA"), QStringLiteral("KDV"), QStringLiteral("KDVMAT"),
                      QStringLiteral("KDVTUT")};
    d.totalsColumns = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                       {QStringLiteral("KDV"), QStringLiteral("KDV"), QStringLiteral("###,##0")},
                       {QStringLiteral("KDVMAT"), QStringLiteral("KDV Matrahı"), kAmountMask},
                       {QStringLiteral("KDVTUT"), QStringLiteral("KDV Tutarı"), kAmountMask}};
    for (const char* field : {"KDVMAT", "KDVTUT"})
        d.totalsFooter.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, kAmountMask});
    // Second breakdown, filled from specialTax, with its own field names and footer. The rate
    // column is shown without decimals, as in the first one.
    d.secondTotalsCaption = QStringLiteral("ÖTV  Raporu");
    d.secondTotalsName = QStringLiteral("OTV");
    d.secondTotalsFields = {QStringLiteral("ACIKLAMA"), QStringLiteral("OTV"), QStringLiteral("OTVMATRAHI"),
                            QStringLiteral("OTVTUTARI")};
    d.secondTotalsColumns = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                             {QStringLiteral("OTV"), QStringLiteral("ÖTV"), QStringLiteral("###,##0")},
                             {QStringLiteral("OTVMATRAHI"), QStringLiteral("ÖTV Matrahı"), kAmountMask},
                             {QStringLiteral("OTVTUTARI"), QStringLiteral("ÖTV Tutarı"), kAmountMask}};
    for (const char* field : {"OTVMATRAHI", "OTVTUTARI"})
        d.secondTotalsFooter.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, kAmountMask});
    d.templateFile = QStringLiteral("WRAPOR\\faturalistesi.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    // Captures nothing: the company, the database and the filter values all come with the request,
    // so each run starts from a new InvoiceListRequest.
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        InvoiceListRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        // The index is clamped to the table before use, so -1 gives the first kind and an index
        // past the end the last one. The reference stays valid for the title below because the
        // table is static.
        const InvoiceKind& kind = invoiceKinds()[std::size_t(
            std::clamp(values.option(QStringLiteral("kind")), 0, int(invoiceKinds().size()) - 1))];
        request.type = kind.type;
        // Copies the typed texts unchanged; trimming, the test for empty boxes and the missing
        // upper bound are left to invoiceList.
        for (const InvoiceRange& range : statementRanges())
            request.*range.range = values.range(QString::fromLatin1(range.spec->key));
        report_form::ListResult result;
        // The split argument is omitted and takes its default.
        InvoiceList listed = invoiceList(list.db, request, list.advancer());
        result.rows = std::move(listed.rows);
        result.totals = std::move(listed.vat);
        result.secondTotals = std::move(listed.specialTax);
        // Assigns the whole summary, so it has to come before nameChosenCodes, whose entries it
        // would otherwise discard.
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGICTARIHI"), values.from},
                          {QStringLiteral("BITISTARIHI"), values.to},
                          {QStringLiteral("RAPORTURU"), QString::fromUtf8(kind.title)}};
        // The label names the from code alone, "TÜMÜ" when it is on no card.
        std::vector<shell::CodeRange> named;
        // Copies the specifications in panel order, the order in which the summary names the
        // codes.
        for (const InvoiceRange& range : panelRanges()) named.push_back(*range.spec);
        shell::nameChosenCodes(result.summary, named, list,
                               {.fromCodeAlone = true, .unknown = QStringLiteral("TÜMÜ")});
        return result;
    };
    return d;
}

}  // namespace zitra::reports
