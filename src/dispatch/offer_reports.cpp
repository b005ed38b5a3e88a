/*
 * Declares two reports on given offers, one of document lines and one of document headers with a
 * VAT summary, and registers a form for each. A declaration carries the filters, columns, print
 * fields and a list function; when the user lists, that function turns the filter values into a
 * statement with bound parameters and returns rows and summary values. The two halves meet only
 * through names: a filter such as "criterion", and each summary or totals field, must be spelled
 * alike in the declaration and in the list function. Conditions and parameters have to be appended
 * in the same order, since the placeholders are positional.
 */
#include "dispatch/offer_reports.h"

#include <algorithm>
#include <map>

#include "format/masks.h"
#include "money/rounding.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "stock/report_account_ranges.h"
#include "stock/stock_count_report_form.h"
#include "stock/warehouse_flow_report.h"
#include "text/source_text.h"

namespace zitra::dispatch {

namespace {

using text::s;

// The FISTUR value of a given offer, bound by both reports. It is what separates offers from the
// other documents kept in the same tables.
constexpr double kGivenOffer = 232;
const QString kOfferMask = QStringLiteral("###,##0.#0");

}  // namespace

// The date range comes first and the account ranges last; item and group ranges stand between them
// when asked for. A report on headers passes false, because its statement has no item columns to
// compare. The names "item" and "itemGroup" are those appendDocumentLineRanges reads, so a report
// using that function needs withItems true.
std::vector<report_form::Filter> documentReportFilters(bool withItems) {
    std::vector<report_form::Filter> filters{report_form::DateRangeFilter{s("Tarih Aralığı")}};
    if (withItems) {
        report_form::CodeRangeFilter items =
            stock::stockRangeFilter("item", s("Malzeme Kod Aralığı"), false, "Tstoklist", "KODU");
        items.emptyFrom = QStringLiteral("0");
        items.emptyTo = QString(13, QChar(0x015F));  // "ş" sorts after every code
        filters.push_back(items);
        report_form::CodeRangeFilter groups =
            stock::stockRangeFilter("itemGroup", s("Malzeme Grup Aralığı"), true, "Tgrupl", "KODU");
        // Groups are whole numbers, so an empty field can stand for a numeric bound: left empty,
        // the range runs from 0 to 999999999. Item codes are text and need a letter that sorts
        // late instead.
        groups.emptyFrom = QStringLiteral("0");
        groups.emptyTo = QStringLiteral("999999999");
        groups.wholeNumbers = report_form::WholeNumbers::Always;
        filters.push_back(groups);
    }
    for (const report_form::CodeRangeFilter& range : stock::accountRangeFilters()) filters.push_back(range);
    return filters;
}

// Expects a statement that already has its WHERE conditions and names the line table d, with
// params holding a value for each placeholder so far. Each range adds its text and its values
// together, which keeps the two in step. The statement ends with the ORDER BY, so no condition can
// be added after this call.
void appendDocumentLineRanges(QString& sql, QVariantList& params, const report_form::FilterValues& filters) {
    report_form::appendOpenLowerRange(sql, params, QStringLiteral("d.MALKODU"), filters.range(s("item")),
                                      false);
    report_form::appendOpenLowerRange(sql, params, QStringLiteral("d.STOKGRUPKODU"),
                                      filters.range(s("itemGroup")), true);
    stock::appendAccountRanges(sql, params, filters, QStringLiteral("d."));
    // Keeps the lines of one document together and, by SIRA, in their order within it.
    sql += QStringLiteral(" ORDER BY d.SIRKOD, d.FISNO, d.SIRA");
}

namespace {

// Serves both as the SELECT list of offerLines and as the declaration's fields, so the query and
// the print data cannot drift apart. The list is built on first use and the reference stays valid.
const QStringList& printoutFields() {
    static const QStringList fields{"FISNO",     "IRSNO",
                                    "IRSTAR",    "YAZI",
                                    "SATICIADI", "DOVIZTURU",
                                    "DOVIZKURU", "FIRKOD",
                                    "FIRMAADI",  "MALKODU",
                                    "MALADI",    "MIKTAR",
                                    "BIRIMI",    "FIYATI",
                                    "TUTAR",     "TOPLAMISKONTOTUTARI",
                                    "KDVTUT",    "TOPLAMSATIRTUTARI",
                                    "DOVIZTUTAR"};
    return fields;
}

report_form::ListResult offerLines(const report_form::ListRequest& list) {
    const auto& filters = list.filters;
    QStringList columns;
    // Gives each field the alias of the line table, so the list reads d.FISNO, d.IRSNO and so on.
    for (const QString& field : printoutFields()) columns << QStringLiteral("d.") + field;
    QString sql = QStringLiteral(
                      "SELECT %1 FROM irsstkdet d WHERE d.SIRKOD = ? AND d.FISTUR = ? AND d.IRSTAR "
                      "BETWEEN ? AND ?")
                      .arg(columns.join(u", "));
    // In the order of the four placeholders above: company, type, first date, last date. The
    // ranges append theirs after these.
    QVariantList params{list.ctx.sirketBilgileri().SIRKOD, kGivenOffer, filters.from, filters.to};
    appendDocumentLineRanges(sql, params, filters);
    report_form::ListResult result;
    result.rows = list.db.rows(sql, params);
    // The three names are those in the declaration's summaryFields; a new print value has to be
    // added in both places.
    result.summary = {{s("BASLIK"), s("SATIŞ TEKLİFLERİ")},
                      {s("BASLANGICTARIHI"), filters.from},
                      {s("BITISTARIHI"), filters.to}};
    return result;
}

// The listed offers' VAT by rate, from the five rate slots each header carries, largest rate first; a rate of
// 0 holds no VAT and is left out. Every rate the offers hold has its row.
std::vector<QVariantMap> vatSummary(const std::vector<QVariantMap>& headers) {
    struct Bucket {
        double vat = 0;
        double base = 0;
    };
    // Keyed by the rate, not by the slot, because offers may hold the same rate in different
    // slots. If one offer has rate 20 in slot 1 with base 1000 and VAT 200, and another has it in
    // slot 3 with base 500 and VAT 100, the result is one row for 20 with base 1500 and VAT 300.
    std::map<double, Bucket> byRate;
    for (const QVariantMap& header : headers)
        for (int slot = 1; slot <= 5; ++slot) {
            const double rate = header.value(QStringLiteral("KDV%1").arg(slot)).toDouble();
            // Also passes over an unused slot, since a null or missing value converts to 0.
            if (rate == 0)
                continue;
            Bucket& bucket = byRate[rate];
            bucket.vat += header.value(QStringLiteral("KDV%1TOP").arg(slot)).toDouble();
            bucket.base += header.value(QStringLiteral("KDV%1KDVSIZMATRAH").arg(slot)).toDouble();
        }
    std::vector<QVariantMap> rows;
    // The map runs from the smallest rate up, so it is walked backwards: rates 1, 10 and 20 come
    // out as 20, 10, 1. Rounding to four places waits until the sums are complete, so that the
    // rounding of single offers does not add up.
    for (auto it = byRate.rbegin(); it != byRate.rend(); ++it)
        rows.push_back({{s("ACIKLAMA"), s("KDV MATRAHI")},
                        {s("KDV"), it->first},
                        {s("KDVMAT"), money::roundHalfEven(it->second.base, 4)},
                        {s("KDVTUT"), money::roundHalfEven(it->second.vat, 4)}});
    return rows;
}

// Gives 33 fields: the 18 named ones and three for each of the five VAT slots. The slot fields
// have no column on screen, but vatSummary reads them from the rows; without them in the SELECT
// every rate would read as 0 and the summary would be empty.
const QStringList& slipListFields() {
    static const QStringList fields = [] {
        QStringList f{"FISNO",      "IRSNO",     "IRSTAR",   "FISTAR",  "FATNO",      "FIRKOD",
                      "FIRMAADI",   "FISTUT",    "ISKTUT",   "KDVTUT",  "OTVTOPLAMI", "GENTUT",
                      "DOVIZTUTAR", "DOVIZTURU", "DOVIZKUR", "VADETAR", "ACIKLAMA",   "Kalan"};
        // For i = 1 this adds KDV1, KDV1TOP and KDV1KDVSIZMATRAH: the rate, its VAT and its base,
        // as vatSummary takes them.
        for (int i = 1; i <= 5; ++i)
            f << QStringLiteral("KDV%1").arg(i) << QStringLiteral("KDV%1TOP").arg(i)
              << QStringLiteral("KDV%1KDVSIZMATRAH").arg(i);
        return f;
    }();
    return fields;
}

// Lists the headers of one document type for any slip list described by a HeaderSlipList. The
// type, report title and criteria titles come from there, while the dates, accounts and criterion
// come from the filters.
report_form::ListResult documentHeaders(const HeaderSlipList& kind, const report_form::ListRequest& list) {
    const auto& filters = list.filters;
    const QString& company = list.ctx.sirketBilgileri().SIRKOD;
    QStringList columns;
    for (const QString& field : slipListFields()) columns << QStringLiteral("h.") + field;
    QString sql = QStringLiteral(
                      "SELECT %1 FROM irsstkfis h WHERE h.SIRKOD = ? AND h.FISTUR = ? AND h.IRSTAR "
                      "BETWEEN ? AND ?")
                      .arg(columns.join(u", "));
    QVariantList params{company, kind.type, filters.from, filters.to};
    stock::appendAccountRanges(sql, params, filters, QStringLiteral("h."));
    // Open documents carry no invoicing mark; taken or invoiced ones carry 1 or 2.
    const int criterion = std::clamp(filters.option(s("criterion")), 0, 2);
    // A null Kalan counts as 0, so such a document is open. Choice 2 adds no condition and lists
    // both sorts. Since the option is clamped, an index of -1 acts as 0 and one of 7 as 2. These
    // conditions bind no values, so the parameters stay in step with the placeholders.
    if (criterion == 0)
        sql += QStringLiteral(" AND COALESCE(h.Kalan, 0) = 0");
    else if (criterion == 1)
        sql += QStringLiteral(" AND COALESCE(h.Kalan, 0) >= 1");
    // The document number settles headers of one date and account, so a list reads the same each time.
    sql += QStringLiteral(" ORDER BY h.SIRKOD, h.FISTAR, h.FIRKOD, h.FISNO");
    report_form::ListResult result;
    result.rows = list.db.rows(sql, params);
    // The criterion picks its printed title by index, so criteriaTitles must have the same order
    // as the criteria the user chooses from.
    result.summary = {{s("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                      {s("BASLANGICTARIHI"), filters.from},
                      {s("BITISTARIHI"), filters.to},
                      {s("RAPORTURU"), kind.reportTitle},
                      {s("RAPORKRITERI"), kind.criteriaTitles.value(criterion)}};
    stock::nameSingleAccountRanges(list.db, company, filters, result.summary, s("TÜMÜ"));
    // Worked out from the rows just read, so the VAT table covers exactly the documents listed,
    // under the same filters.
    result.totals = vatSummary(result.rows);
    return result;
}

}  // namespace

// Describes the report by document line. Nothing is queried here; offerLines is stored as the list
// function and runs when the form lists.
report_form::ReportDeclaration offerPrintoutDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kOfferPrintoutClass);
    d.caption = s("Satış Teklif Dökümleri");
    d.filters = documentReportFilters(true);
    d.datasetName = s("Query1");
    d.fields = printoutFields();
    d.columns = {{"IRSNO", s("Teklif No")},
                 {"IRSTAR", s("Tarih")},
                 {"FIRMAADI", s("Cari Hesap")},
                 {"MALKODU", s("Mal Kodu")},
                 {"MALADI", s("Mal Adı")},
                 {"MIKTAR", s("Miktar")},
                 {"BIRIMI", s("Birim")},
                 {"FIYATI", s("Fiyat"), kOfferMask},
                 {"TUTAR", s("Tutar"), kOfferMask},
                 {"TOPLAMISKONTOTUTARI", s("İsk."), kOfferMask},
                 {"KDVTUT", s("KDV"), kOfferMask},
                 {"TOPLAMSATIRTUTARI", s("Toplam"), kOfferMask},
                 {"DOVIZTUTAR", s("Döv.Top"), kOfferMask}};
    // Each summed field also has a column above, and the quantity total takes the same mask as the
    // amounts.
    for (const char* field :
         {"TUTAR", "MIKTAR", "TOPLAMISKONTOTUTARI", "KDVTUT", "TOPLAMSATIRTUTARI", "DOVIZTUTAR"})
        d.footer.push_back({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, kOfferMask});
    d.summaryFields = {s("BASLIK"), s("BASLANGICTARIHI"), s("BITISTARIHI")};
    d.list = offerLines;
    d.templateFile = s("WRAPOR\\verilenteklifdokumu.prt");
    d.emptyListMessage = s("Aranılan Kritere Uygun Bilgi Bulunamadı");
    return d;
}

// Builds a header list from what differs between document types, so another type needs only its
// own HeaderSlipList. It uses the filters without item ranges, as documentHeaders appends the
// account ranges alone.
report_form::ReportDeclaration headerSlipListDeclaration(const HeaderSlipList& kind) {
    report_form::ReportDeclaration d;
    d.className = kind.className;
    d.caption = kind.caption;
    d.filters = documentReportFilters(false);
    // Has a single option because one slip list covers one document type; documentHeaders takes
    // that type from kind.type.
    report_form::OptionFilter kindChoice{s("kind"), s("Rapor Türü"), {kind.kindOption}};
    kindChoice.listsWhenChosen = true;
    kindChoice.inEnterOrder = false;
    d.filters.push_back(kindChoice);
    // The position of an option is the value documentHeaders tests, so kind.criteria must run
    // open, invoiced, all.
    report_form::OptionFilter criterion{s("criterion"), s("Rapor Kriteri"), kind.criteria};
    criterion.listsWhenChosen = true;
    criterion.inEnterOrder = false;
    d.filters.push_back(criterion);
    d.datasetName = s("Query1");
    d.fields = slipListFields();
    d.columns = {{"FISNO", s("İşlem No")},
                 {"IRSNO", s("Teklif No")},
                 {"IRSTAR", s("Teklif.Tarih")},
                 {"FISTAR", s("Fat.Tarihi")},
                 {"FATNO", s("Fatura No")},
                 {"FIRKOD", s("Cari Kodu")},
                 {"FIRMAADI", s("Cari Hesap Ünvanı")},
                 {"FISTUT", s("Tutar"), kOfferMask},
                 {"ISKTUT", s("İskonto"), kOfferMask},
                 {"KDVTUT", s("KDV Tutarı"), kOfferMask},
                 {"OTVTOPLAMI", s("ÖTV Tutarı"), kOfferMask},
                 {"GENTUT", s("Toplam"), kOfferMask},
                 {"DOVIZTUTAR", s("Döv.Tutar"), kOfferMask},
                 {"DOVIZTURU", s("Döv.Türü")},
                 {"DOVIZKUR", s("Döv.Kur")},
                 {"VADETAR", s("Vade Tarihi")}};
    for (const char* field : {"FISTUT", "ISKTUT", "KDVTUT", "OTVTOPLAMI", "GENTUT", "DOVIZTUTAR"})
        d.footer.push_back({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, kOfferMask});
    d.summaryFields = {s("SIRKET"),          s("HESAPTURU"),   s("CARIGRUP"),     s("CARIGRUP1"),
                       s("CARIGRUP2"),       s("CARIGRUP3"),   s("CARIHESAPADI"), s("MUSTERITEMSILCISI"),
                       s("BASLANGICTARIHI"), s("BITISTARIHI"), s("RAPORTURU"),    s("RAPORKRITERI"),
                       s("ISYERI"),          s("BOLUM")};
    d.totalsCaption = s("KDV");
    d.totalsName = s("kdv");
    // The names vatSummary gives its values; the columns below show three of them. Their masks
    // have no decimal places, although the rows keep four.
    d.totalsFields = {s("ACIKLAMA"), s("KDV"), s("KDVMAT"), s("KDVTUT")};
    d.totalsColumns = {{"KDV", s("KDV"), QStringLiteral("###,##0")},
                       {"KDVMAT", s("Matrah"), QStringLiteral("###,##0")},
                       {"KDVTUT", s("KDV Tutarı"), QStringLiteral("###,##0")}};
    // Captures kind by value because the list function outlives this call.
    // offerSlipListDeclaration passes a temporary, so a captured reference would dangle by the
    // time the user lists.
    d.list = [kind](const report_form::ListRequest& list) { return documentHeaders(kind, list); };
    d.templateFile = kind.templateFile;
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    return d;
}

// The values go in by position. The two lists of three, for the options and for the printed
// titles, keep the same order because one index serves both.
report_form::ReportDeclaration offerSlipListDeclaration() {
    return headerSlipListDeclaration(
        {QString::fromLatin1(kOfferSlipListClass),
         s("Satış Teklif Fiş Listesi"),
         kGivenOffer,
         s("Verilen Teklifler"),
         {s("Faturalaşmamış Teklifler"), s("Faturalaşmış  Teklifler"), s("Tümü")},
         {s("FATURALAŞMAMIŞ TEKLİFLER"), s("FATURALAŞMIŞ TEKLİFLER"), s("TÜMÜ")},
         s("SATIŞ TEKLİFLERİ"),
         s("WRAPOR\\teklifler.prt")});
}

void registerOfferReports(session::FormRegistry& registry) {
    // Goes over the functions, not their results: each is called once here for its class name and
    // again whenever its form opens, so every form starts from a fresh declaration. The lambda
    // copies the function pointer, as the loop variable is gone by then.
    for (auto declaration : {&offerPrintoutDeclaration, &offerSlipListDeclaration})
        registry.registerForm<QVariantMap>(
            declaration().className,
            [declaration](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
                auto* form = new report_form::ReportForm(ctx, declaration());
                // Comes after construction, so the form already has its declared filters when it
                // takes the request.
                form->takeRequest(request);
                return form;
            });
}

}  // namespace zitra::dispatch
