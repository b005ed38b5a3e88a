/*
 * Builds the declarations of two dispatch-note list reports, sales and purchases, from one shared
 * recipe. What differs between them sits in a NoteSide, which noteListDeclaration turns into
 * filters, columns, footer sums and a list callback. When a list is asked for, that callback
 * translates the filter values into an UninvoicedRequest, fetches the headers through
 * uninvoicedRows and derives the summary values and the VAT totals from the same rows.
 */
#include "reports/uninvoiced_sales.h"

#include <algorithm>

#include <limits>

#include "format/masks.h"
#include "reports/document_account_ranges.h"
#include "reports/tax_summary.h"
#include "session/form_context.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

// Serves as the open upper end of an invoiced range, so 1 to kLargest takes every positive value
// and 0 to kLargest takes zero as well.
constexpr int kLargest = std::numeric_limits<int>::max();

// `Kalan` and `FISTUR` are dataset fields without a grid column; the other names here each have a
// column in noteListDeclaration.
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

// What the sales and the purchase lists of dispatch notes differ in.
struct NoteSide {
    const char* className;
    const char* caption;
    const char* kinds[2];   // the "Rapor Türü" options
    const char* titles[2];  // their `RAPORTURU`
    // The document types in the same order as kinds and titles: the index of the chosen option
    // picks from all three arrays, so they must be reordered together.
    int types[2];
    // The purchase notes: invoiced by `FATNO` instead of `Kalan`, and their VAT summary opens untaxed rates
    // after the first note that opened one.
    bool byInvoiceNumber;
    const char* templateFile;
};

// Declared ahead because the two public declarations call it while its body stands at the end;
// both unnamed namespace blocks are the same namespace within this source file.
report_form::ReportDeclaration noteListDeclaration(const NoteSide& side);

}  // namespace

// The column tested for the invoice is put into the text because a placeholder can only stand for
// a value; it is one of two fixed names, never input. COALESCE makes a note with NULL there count
// as 0, thus as not invoiced. With byInvoiceNumber set, a note with `FATNO` 57 falls into 1 to
// kLargest and is left out of 0 to 0.
std::vector<QVariantMap> uninvoicedRows(db::Database& db, const UninvoicedRequest& request) {
    QString sql = QStringLiteral(
                      "SELECT * FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = ? AND IRSTAR BETWEEN ? AND ? "
                      "AND COALESCE(%1, 0) BETWEEN ? AND ?")
                      .arg(request.byInvoiceNumber ? QStringLiteral("FATNO") : QStringLiteral("Kalan"));
    // The values follow the question marks one for one: company, type, the two dates, then the two
    // invoiced bounds. A condition added to the text needs its value at the same place here.
    QVariantList params{request.company, request.type,         request.from,
                        request.to,      request.invoicedFrom, request.invoicedTo};
    // The account conditions extend both the text and the values, so they must come after the
    // fixed ones and before ORDER BY, which no condition may follow.
    appendAccountBounds(sql, params, request.ranges);
    sql += QStringLiteral(" ORDER BY SIRKOD, FISTAR, FIRKOD, FISNO");
    return db.rows(sql, params);
}

// The initialiser is positional and must keep the member order of NoteSide. Option 0 lists type
// 222 and option 1 the returns, type 223; false makes `Kalan` decide what is invoiced.
report_form::ReportDeclaration uninvoicedSalesDeclaration() {
    return noteListDeclaration({kUninvoicedSalesClass,
                                "Faturalanmamış Satışlar",
                                {"Satış İrsaliyeleri", "Satış İade İrsaliyeleri"},
                                {"SATIŞ İRSALİYELERİ", "SATIŞ İADE İRSALİYELERİ"},
                                {222, 223},
                                false,
                                "WRAPOR\\satisdagitimirsaliyelistesi.prt"});
}

// Differs from the sales side in its texts, template and types 220 and 221, and in the flag: true
// tests `FATNO` instead of `Kalan` and is also handed on to the VAT summary.
report_form::ReportDeclaration uninvoicedPurchasesDeclaration() {
    return noteListDeclaration({kUninvoicedPurchasesClass,
                                "Faturalaşmamış Alımlar-İrsaliyeler",
                                {"Satınalma İrsaliyeleri", "Satınalma İade İrsaliyeleri"},
                                {"SATINALMA İRSALİYELERİ", "SATINALMA İADE İRSALİYELERİ"},
                                {220, 221},
                                true,
                                "WRAPOR\\irsaliyelistesi.prt"});
}

namespace {

report_form::ReportDeclaration noteListDeclaration(const NoteSide& side) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(side.className);
    d.opening = session::Opening::Maximised;
    d.caption = QString::fromUtf8(side.caption);
    d.filters.push_back(report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")});
    for (const report_form::CodeRangeFilter& filter : documentAccountFilters()) d.filters.push_back(filter);
    report_form::OptionFilter kind{QStringLiteral("kind"),
                                   QStringLiteral("Rapor Türü"),
                                   {QString::fromUtf8(side.kinds[0]), QString::fromUtf8(side.kinds[1])}};
    // The order of these three options is the order of the criteria table in the list callback,
    // which is read by the option's index.
    report_form::OptionFilter invoiced{QStringLiteral("invoiced"),
                                       QStringLiteral("Rapor Kriteri"),
                                       {QStringLiteral("Faturalaşmamış İrsaliyeler"),
                                        QStringLiteral("Faturalaşmış  İrsaliyeler"), QStringLiteral("Tümü")}};
    // The flags are set through the pointers before push_back, since the filter list takes copies
    // and a later change to kind or invoiced would not reach it.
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
    // Only amounts are summed. The exchange rate `DOVIZKUR` has the same mask in the grid but no
    // footer cell, as a sum of rates would mean nothing.
    for (const char* field : {"FISTUT", "ISKTUT", "KDVTUT", "OTVTOPLAMI", "GENTUT", "DOVIZTUTAR"})
        d.footer.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, kAmountMask});
    // The four names added here are keys the callback fills in result.summary, so a renamed one
    // has to change in both places.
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
    d.templateFile = QString::fromUtf8(side.templateFile);
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    // side is captured by value because the reference points to a temporary that is gone once the
    // declaring call ends, while the callback runs later. The copied pointers stay valid, as they
    // point to string literals.
    d.list = [side](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        UninvoicedRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.ranges = documentAccountBounds(list);
        // Only index 1 means returns; any other value falls back to the plain notes. The same flag
        // picks the type and the printed title, which keeps the two in step.
        const bool returns = values.option(QStringLiteral("kind")) == 1;
        request.type = side.types[returns ? 1 : 0];
        request.byInvoiceNumber = side.byInvoiceNumber;
        // Each entry ties a range to the text printed for it: 0 to 0 takes the open notes, 1 to
        // kLargest the invoiced ones, 0 to kLargest both.
        static const struct {
            int from, to;
            const char* text;
        } criteria[] = {{0, 0, "FATURALAŞMAMIŞ İRSALİYELER"},
                        {1, kLargest, "FATURALAŞMIŞ İRSALİYELER"},
                        {0, kLargest, "TÜMÜ"}};
        // Clamping keeps the index inside the three entries: -1 would read the first one and 5 the
        // last.
        const auto& criterion = criteria[std::clamp(values.option(QStringLiteral("invoiced")), 0, 2)];
        request.invoicedFrom = criterion.from;
        request.invoicedTo = criterion.to;
        report_form::ListResult result;
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGICTARIHI"), values.from},
                          {QStringLiteral("BITISTARIHI"), values.to},
                          {QStringLiteral("RAPORTURU"), QString::fromUtf8(side.titles[returns ? 1 : 0])},
                          {QStringLiteral("RAPORKRITERI"), QString::fromUtf8(criterion.text)}};
        shell::nameChosenCodes(result.summary, documentAccountRanges(), list,
                               {.unknown = QStringLiteral("TÜMÜ")});
        result.rows = uninvoicedRows(list.db, request);
        // Works on the rows just fetched, so the VAT totals cover exactly the listed notes and the
        // query has to come first.
        result.totals = taxSummary(result.rows, vatSlots(), QStringLiteral("KDV MATRAHI"),
                                   QStringLiteral("ACIKLAMA"), QStringLiteral("KDV"),
                                   QStringLiteral("KDVMAT"), QStringLiteral("KDVTUT"), side.byInvoiceNumber);
        return result;
    };
    return d;
}

}  // namespace

}  // namespace zitra::reports
