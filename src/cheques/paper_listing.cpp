/*
 * Turns a PaperListing into a report window and runs its query. paperListing declares the filters,
 * columns and totals, and hangs listPapers on the declaration as its list callback; when the user
 * lists, that callback reads the filters back, builds one SELECT with bound values, and fills
 * rows, summary and totals. Both sides call rangesOf, so the code ranges offered and the ranges
 * queried stay the same list in the same order. The option positions are a second shared
 * agreement: the type and condition indexes chosen in the window are used directly as array
 * indexes in the query.
 */
#include "cheques/paper_listing.h"

#include <algorithm>

#include "accounts/account_ranges.h"
#include "money/rounding.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using shell::CodeRange;
using text::s;

// These are positions in the "Listeleme Türü" items of paperListing and in the types and
// typeRanges arrays of listPapers, so the order may be changed only in all of these places
// together.
constexpr int kByEntry = 0;
constexpr int kByDue = 1;
constexpr int kByCollection = 2;

std::vector<CodeRange> rangesOf(const PaperListing& listing) {
    std::vector<CodeRange> ranges{accounts::accountTypeRange(),   accounts::groupRange(0),
                                  accounts::groupRange(1),        accounts::groupRange(2),
                                  accounts::groupRange(3),        accounts::accountRange(),
                                  accounts::representativeRange()};
    // The bank range comes last, so leaving it out for the notes does not shift the other seven.
    if (listing.bankRange)
        ranges.push_back(accounts::bankRange());
    return ranges;
}

// A count of 2 gives "?, ?". A count of 0 would give IN (), which MySQL rejects, so a listing
// needs at least one kind.
QString questionMarks(std::size_t count) {
    QStringList marks;
    for (std::size_t i = 0; i < count; ++i) marks << s("?");
    return marks.join(s(", "));
}

// The listing type chooses the one date the range bounds: the others are not bounded at all, so a paper due
// or entered in any year is listed. By collection date only collected papers are read, whatever "Koşul"
// holds.
report_form::ListResult listPapers(const PaperListing& listing, const report_form::ListRequest& request) {
    // Both options start at -1 in paperListing, which is how an unanswered choice arrives here.
    const int type = request.filters.option(s("liste"));
    const int condition = request.filters.option(s("kosul"));
    const int conditions = static_cast<int>(listing.conditions.size());
    if (type < 0 || (type == kByCollection && !listing.collectionTable))
        throw report_form::ListRefused{s("Lütfen Listeleme Türü bölümünde bir  değer seçiniz"), true};
    // By collection date the condition is disabled and may still be -1, so it is neither checked
    // here nor used as an index for the state letters below.
    if (type != kByCollection && (condition < 0 || condition >= conditions))
        throw report_form::ListRefused{s("Lütfen koşul bölümünde bir  değer seçiniz"), true};
    const std::vector<CodeRange> ranges = rangesOf(listing);
    const std::vector<std::pair<int, int>> bounds = accounts::rangeBounds(ranges, request);

    const QString company = request.ctx.sirketBilgileri().SIRKOD;
    const bool byCollection = type == kByCollection;
    const QString table = s(byCollection ? listing.collectionTable : listing.table);
    const QString dated = s(type == kByDue ? "VADETARIHI" : byCollection ? "TAHSILTARIHI" : "FISTAR");
    // Names cannot be bound, so table and date column are put into the text from the listing's
    // constants while the values go through placeholders. The parameters must be appended in the
    // order of the text: company, kinds, the two dates, the two states, then a pair per code
    // range.
    QString sql = s("SELECT * FROM `%1` WHERE SIRKOD = ? AND FISTUR IN (%2) AND %3 BETWEEN ? AND ?")
                      .arg(table, questionMarks(listing.kinds.size()), dated);
    QVariantList params{company};
    for (double kind : listing.kinds) params << kind;
    params << request.filters.from << request.filters.to;
    // A single state is a range with equal ends, such as B to B; "Tümü" runs from A to z.
    sql += s(" AND TIP BETWEEN ? AND ?");
    if (byCollection)
        params << s("T") << s("T");
    else
        params << s(listing.conditions[condition].lowState) << s(listing.conditions[condition].highState);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // A row without a code counts as 0. Left as NULL, the comparison would be NULL and drop
        // the row whatever the range.
        sql += s(" AND COALESCE(`%1`, 0) BETWEEN ? AND ?").arg(QString::fromLatin1(ranges[i].column));
        params << bounds[i].first << bounds[i].second;
    }
    sql += listing.sortsByDate && !byCollection ? s(" ORDER BY %1, FIRKOD, FISNO, SIRA").arg(dated)
                                                : s(" ORDER BY FIRKOD, FISTAR, FISNO, SIRA");

    report_form::ListResult result;
    result.rows = request.db.rows(sql, params);
    // The query has already filtered on the stored dates; the corrected dates replace them
    // afterwards, so a listed note can show a due date other than the one it was selected by.
    if (listing.noteFigures) {
        const QDate today = request.ctx.clock().today();
        for (QVariantMap& row : result.rows) computeNoteFigures(row, today);
    }
    static const char* const types[] = {"Giriş Tarihine Göre", "Vade Tarihine Göre", "Tahsil Tarihine Göre"};
    static const char* const typeRanges[] = {"Giriş Tarih Aralığı", "Vade Tarih Aralığı",
                                             "Tahsil Tarih Aralığı"};
    QVariantMap summary{{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName.left(50)},
                        {s("BASLANGICTARIHI"), request.filters.from},
                        {s("BITISTARIHI"), request.filters.to},
                        {s("LISTETURU"), s(types[type])},
                        {s("RAPOR_TARIH_TURU"), s(typeRanges[type])}};
    // The condition is named also while the listing by collection date disables it.
    summary.insert(s("KOSUL"), condition >= 0 && condition < conditions
                                   ? s(listing.conditions[condition].kosul)
                                   : QString());
    accounts::nameRanges(summary, ranges, request);
    result.summary = summary;
    result.totals = accounts::localFirstTotals(result.rows, request.ctx.sirketBilgileri().PARA);
    return result;
}

}  // namespace

// Example: entered 10 March, due 1 March, today 15 March. The due date becomes 10 March, VADEGUN
// is 0 and VADEASIMI is 5. With TUTAR 1000 and no ALINAN, KALAN is 1000, because an empty value
// reads as 0.
void computeNoteFigures(QVariantMap& row, const QDate& today) {
    row.insert(s("KALAN"), money::roundHalfAwayFromZero(
                               row.value(s("TUTAR")).toDouble() - row.value(s("ALINAN")).toDouble(), 2));
    QDate entered = row.value(s("FISTAR")).toDate();
    if (!entered.isValid())
        entered = today;
    QDate due = row.value(s("VADETARIHI")).toDate();
    // The entry date has to be settled first, since it is the fallback here. After this step the
    // due date is not before the entry date, so VADEGUN cannot be negative.
    if (!due.isValid() || entered > due)
        due = entered;
    row.insert(s("FISTAR"), entered);
    row.insert(s("VADETARIHI"), due);
    row.insert(s("VADEGUN"), static_cast<double>(entered.daysTo(due)));
    row.insert(s("VADEASIMI"), static_cast<double>(due.daysTo(today)));
}

browse::BrowseColumn paperColumn(const char* field, const char* caption, bool amount) {
    return {QString::fromLatin1(field), s(caption), amount ? s("###,##0.#0") : QString()};
}

void currencyTotals(report_form::ReportDeclaration& d, bool shown) {
    d.totalsCaption = s("Toplamlar");
    d.totalsHidden = !shown;
    d.totalsName = s("dovlist");
    d.totalsFields = {s("DOVIZTURU"), s("DOVIZTUTAR")};
    d.totalsColumns = {paperColumn("DOVIZTURU", "Türü"), paperColumn("DOVIZTUTAR", "Tutar", true)};
}

report_form::ReportDeclaration paperListing(const PaperListing& listing) {
    report_form::ReportDeclaration d;
    d.className = s(listing.className);
    d.caption = s(listing.caption);
    d.filters.push_back(report_form::DateRangeFilter{s("Tarih Aralığı")});
    for (const CodeRange& range : rangesOf(listing)) d.filters.push_back(accounts::rangeFilter(range));
    QStringList types{s("Giriş Tarihine Göre"), s("Vade Tarihine Göre")};
    if (listing.collectionTable)
        types << s("Tahsil Tarihine Göre");
    report_form::OptionFilter type{s("liste"), s("Listeleme Türü"), types, -1};
    // The options are set before push_back copies the filter into the declaration; a change made
    // afterwards would not reach it.
    if (listing.collectionTable) {
        type.disables = s("kosul");
        type.disablesAt = kByCollection;
    }
    d.filters.push_back(type);
    QStringList items;
    for (const PaperCondition& condition : listing.conditions) items << s(condition.item);
    d.filters.push_back(report_form::OptionFilter{s("kosul"), s("Koşul"), items, -1});
    d.datasetName = s("data");
    d.fields = listing.fields;
    d.columns = listing.columns;
    d.footer = listing.footer;
    d.summaryFields = text::words(
        "SIRKET HESAPTURU CARIGRUP CARIGRUP1 CARIGRUP2 CARIGRUP3 CARIHESAPADI MUSTERITEMSILCISI "
        "BASLANGICTARIHI "
        "BITISTARIHI BANKAADI LISTETURU KOSUL RAPOR_TARIH_TURU");
    currencyTotals(d, listing.showsTotals);
    // The lambda keeps a reference to the listing, so paperListing must be given an object that
    // outlives the declaration, as the static listings do.
    d.list = [&listing](const report_form::ListRequest& request) { return listPapers(listing, request); };
    d.templateFile = s(listing.templateFile);
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

}  // namespace zitra::cheques
