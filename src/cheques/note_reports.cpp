/*
 * Declares three reports on customer notes: the unpaid ones in hand, the parts collected between
 * two dates, and the unpaid sums per representative by days past due. Each declaration joins
 * filters, columns and a print template to a list function, which reads the filter values back
 * under the names the declaration gave them ("gun", "sira", "temsilci") and returns rows, totals
 * and a summary. The first and third choose notes by the stored KALAN and VADEASIMI, which
 * prepareNoteFigures writes, so their choice is as current as its last run.
 */
#include "cheques/note_reports.h"

#include <algorithm>

#include "accounts/account_ranges.h"
#include "cheques/paper_listing.h"
#include "money/money.h"
#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "session/lookup_items.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using report_form::FooterCell;
using shell::CodeRange;
using text::s;

FooterCell noteSum(const char* field) {
    return {QString::fromLatin1(field), FooterCell::Kind::Sum, s("###,##0.#0")};
}

// The account and representative ranges these lists narrow by, the representative's under its own caption.
std::vector<CodeRange> accountAndRepresentative() {
    CodeRange representative = accounts::representativeRange();
    representative.caption = "Satıcı / Sorumlu Adı";
    // The order is fixed: the list functions take bounds[0] as the account and bounds[1] as the
    // representative when they fill their statements.
    return {accounts::accountRange(), representative};
}

void addRanges(report_form::ReportDeclaration& d, const std::vector<CodeRange>& ranges) {
    for (const CodeRange& range : ranges) d.filters.push_back(accounts::rangeFilter(range));
}

// Orders the rows by the chosen option's column, equal ones keeping their order.
void sortByOption(std::vector<QVariantMap>& rows, int chosen, const std::vector<const char*>& columns) {
    // A choice outside the list falls to the nearest end: with three columns, -1 gives the first
    // and 7 the third. The list must not be empty, since clamp needs an upper bound no lower than
    // 0.
    const QString column = s(columns[std::clamp(chosen, 0, int(columns.size()) - 1)]);
    std::stable_sort(rows.begin(), rows.end(), [&column](const QVariantMap& a, const QVariantMap& b) {
        const QVariant left = a.value(column);
        const QVariant right = b.value(column);
        // Text goes by the user's locale, so Turkish letters fall where a reader expects them
        // rather than by character code. Dates and numbers compare as values.
        if (left.typeId() == QMetaType::QString || right.typeId() == QMetaType::QString)
            return QString::localeAwareCompare(left.toString(), right.toString()) < 0;
        return QVariant::compare(left, right) == QPartialOrdering::Less;
    });
}

// The position of an option is its whole meaning: it indexes the column list given to
// sortByOption. Options and columns must therefore be changed together and in the same order.
report_form::OptionFilter sortOption(const QStringList& options) {
    report_form::OptionFilter sort{s("sira"), s(" Sıralama"), options, 0};
    sort.sortsRows = true;
    sort.inEnterOrder = false;
    return sort;
}

QString companyOf(const report_form::ListRequest& request) {
    return request.ctx.sirketBilgileri().SIRKOD;
}

// Matches the options in portfolioNotesReport by position: due date, entry date, customer name.
const std::vector<const char*> kPortfolioOrder{"VADETARIHI", "FISTAR", "FIRADI"};

report_form::ListResult listPortfolioNotes(const report_form::ListRequest& request) {
    const std::vector<CodeRange> ranges = accountAndRepresentative();
    const std::vector<std::pair<int, int>> bounds = accounts::rangeBounds(ranges, request);
    const report_form::Range days = request.filters.range(s("gun"));
    // An empty box stands for -999 or 999, so an empty start with "30" as the end gives -999 to
    // 30, and two empty boxes still limit the days to that span.
    const std::optional<int> fewest = accounts::rangeBound(days.from.isEmpty() ? s("-999") : days.from);
    const std::optional<int> most = accounts::rangeBound(days.to.isEmpty() ? s("999") : days.to);
    // When both ends are unusable the message quotes the first one.
    if (!fewest || !most)
        throw report_form::ListRefused{report_form::notWholeNumberMessage(!fewest ? days.from : days.to),
                                       true};
    // A note without a representative counts as code 0, so it is listed when the representative
    // range includes 0. Without the COALESCE, BETWEEN would drop it for every range.
    const std::vector<QVariantMap> notes = request.db.rows(
        s("SELECT * FROM senetdetay WHERE SIRKOD = ? AND FISTUR = 29 AND FIRKOD BETWEEN ? AND ? AND "
          "COALESCE(SATICIKODU, 0) BETWEEN ? AND ? AND KALAN > 0 AND TIP = 'B' ORDER BY FIRKOD, VADETARIHI"),
        {companyOf(request), bounds[0].first, bounds[0].second, bounds[1].first, bounds[1].second});
    report_form::ListResult result;
    std::vector<QVariantMap> remaining;
    const QDate today = request.ctx.clock().today();
    for (const QVariantMap& note : notes) {
        // The stored figure of the last "Rapor Hazırla" chooses; the list shows today's.
        const double stored = note.value(s("VADEASIMI")).toDouble();
        // Both ends belong to the range, and an empty stored figure reads as 0. If the figures
        // were prepared three days ago, a note stored at 5 passes a range of 0 to 5 and is then
        // shown with 8.
        if (stored < *fewest || stored > *most)
            continue;
        QVariantMap row = note;
        // The totals are summed over what is still owed, so KALAN is passed under the name TUTAR,
        // the name the collected parts carry when listNoteCollections hands its rows to the same
        // function.
        remaining.push_back({{s("TUTAR"), note.value(s("KALAN"))},
                             {s("DOVIZTURU"), note.value(s("DOVIZTURU"))},
                             {s("DOVIZTUTAR"), note.value(s("DOVIZTUTAR"))}});
        const QDate entered = note.value(s("FISTAR")).toDate();
        const QDate due = note.value(s("VADETARIHI")).toDate();
        // The term is a plain distance in days, 30 from 1 March to 31 March, and 0 when either
        // date is missing.
        row.insert(s("VADEGUN"),
                   entered.isValid() && due.isValid() ? double(std::abs(entered.daysTo(due))) : 0.0);
        // Positive once the due date has passed, negative before it: on 11 March a note due on 1
        // March shows 10 and one due on 21 March shows -10.
        row.insert(s("VADEASIMI"), due.isValid() ? double(due.daysTo(today)) : 0.0);
        // Worked out afresh from the amount and the collected part, replacing the stored value in
        // the row: 1000 less 250 shows 750. An empty ALINAN reads as 0 and leaves the full amount.
        row.insert(s("KALAN"), (money::Money::fromDouble(note.value(s("TUTAR")).toDouble()) -
                                money::Money::fromDouble(note.value(s("ALINAN")).toDouble()))
                                   .toDouble());
        row.insert(s("SATICI"), note.value(s("SATICIADI")));
        row.insert(s("KULADI"), QString());
        result.rows.push_back(row);
    }
    // Since the sort is stable, notes equal in the chosen column stay in the statement's order, by
    // account code and then due date.
    sortByOption(result.rows, request.filters.option(s("sira")), kPortfolioOrder);
    result.totals = accounts::localFirstTotals(remaining, request.ctx.sirketBilgileri().PARA);
    QVariantMap summary{{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName}};
    accounts::nameRanges(summary, ranges, request);
    result.summary = summary;
    return result;
}

// Matches the options in noteCollectionsReport by position, apart from the portfolio's list so
// that either can change alone.
const std::vector<const char*> kCollectionOrder{"VADETARIHI", "FISTAR", "FIRADI"};

report_form::ListResult listNoteCollections(const report_form::ListRequest& request) {
    const std::vector<CodeRange> ranges = accountAndRepresentative();
    const std::vector<std::pair<int, int>> bounds = accounts::rangeBounds(ranges, request);
    report_form::ListResult result;
    // Every collected part counts, however small: the cash statement counts the same parts.
    result.rows = request.db.rows(
        s("SELECT SENETNO, TAHSILTARIHI, FIRKOD, FIRADI, TUTAR, FISTAR, VADETARIHI, DOVIZTURU, DOVIZTUTAR "
          "FROM musterisenetdetayhareketleri WHERE SIRKOD = ? AND TAHSILTARIHI BETWEEN ? AND ? AND FIRKOD "
          "BETWEEN ? AND ? AND COALESCE(SATICIKODU, 0) BETWEEN ? AND ? AND TUTAR > 0 ORDER BY SATICIKODU, "
          "SENETNO"),
        {companyOf(request), request.filters.from, request.filters.to, bounds[0].first, bounds[0].second,
         bounds[1].first, bounds[1].second});
    // Parts equal in the chosen column stay ordered by representative and then note number, as the
    // statement returned them.
    sortByOption(result.rows, request.filters.option(s("sira")), kCollectionOrder);
    // The rows already hold the collected amount in TUTAR, so they serve for the totals as they
    // are.
    result.totals = accounts::localFirstTotals(result.rows, request.ctx.sirketBilgileri().PARA);
    QVariantMap summary{{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                        {s("BASLANGICTARIHI"), request.filters.from},
                        {s("BITISTARIHI"), request.filters.to}};
    accounts::nameRanges(summary, ranges, request);
    result.summary = summary;
    return result;
}

// One column of the overdue report and the stored days past due that it covers, both ends
// included.
struct Bracket {
    const char* column;
    int fewest;
    int most;
};
// The ranges must meet without overlapping, or a note would be missed or counted twice: 15 days
// falls in V1, 16 in V2. A note due on the day itself has 0 and belongs with those not yet due. A
// new entry also needs its column in overdueNotesReport.
constexpr Bracket kBrackets[] = {{"V", -9999, 0}, {"V1", 1, 15}, {"V2", 16, 24}, {"V3", 25, 9999}};

report_form::ListResult listOverdueNotes(const report_form::ListRequest& request) {
    const report_form::Choice chosen = request.filters.choice(s("temsilci"));
    std::vector<QVariantMap> rows;
    // The rows come from the representatives, not from the notes, so one with nothing owed still
    // gets a row.
    for (const auto& [code, name] : session::lookupItems(request.ctx, s("SATICID"), s("KODU"), s("ADI"))) {
        if (chosen.value.isValid() && chosen.value.toDouble() != code.toDouble())
            continue;
        rows.push_back({{s("KODU"), code.toDouble()}, {s("ADI"), name}});
    }
    // The entry for all representatives carries an invalid value. It widens the code range, while
    // a chosen one makes both ends the same code.
    const bool all = !chosen.value.isValid();
    const double low = all ? -100 : chosen.value.toDouble();
    const double high = all ? 9999999 : chosen.value.toDouble();
    // One sum per bracket, and a last one for the grand total.
    std::vector<money::Money> totals(std::size(kBrackets) + 1);
    for (std::size_t b = 0; b < std::size(kBrackets); ++b) {
        // Every remaining amount above 0 counts: 1 or less is still money owed.
        const auto sums = request.db.rows(
            s("SELECT SATICIKODU, SUM(KALAN) AS KALAN FROM senetdetay WHERE SIRKOD = ? AND FISTUR = 29 AND "
              "VADEASIMI BETWEEN ? AND ? AND SATICIKODU BETWEEN ? AND ? AND KALAN > 0 AND TIP = 'B' GROUP BY "
              "SATICIKODU"),
            {companyOf(request), kBrackets[b].fewest, kBrackets[b].most, low, high});
        // Codes are compared as numbers, whatever type the lookup and the statement return them
        // in. A sum whose code has no row is left out, and so stays out of the totals, which are
        // added up from the rows.
        for (const QVariantMap& sum : sums)
            for (QVariantMap& row : rows)
                if (row.value(s("KODU")).toDouble() == sum.value(s("SATICIKODU")).toDouble())
                    row.insert(s(kBrackets[b].column), sum.value(s("KALAN")).toDouble());
    }
    for (QVariantMap& row : rows) {
        money::Money rowTotal;
        for (std::size_t b = 0; b < std::size(kBrackets); ++b) {
            // A bracket without notes was never inserted in the row and reads as 0 here. With 100
            // in V and 50 in V2, the row's VT becomes 150, and the same amounts go into the column
            // totals.
            const money::Money amount =
                money::Money::fromDouble(row.value(s(kBrackets[b].column)).toDouble());
            rowTotal += amount;
            totals[b] += amount;
        }
        row.insert(s("VT"), rowTotal.toDouble());
        totals.back() += rowTotal;
    }
    QVariantMap total{{s("ADI"), s("TOPLAM")}, {s("VT"), totals.back().toDouble()}};
    for (std::size_t b = 0; b < std::size(kBrackets); ++b)
        total.insert(s(kBrackets[b].column), totals[b].toDouble());
    report_form::ListResult result;
    // The printout counts and sums the representatives' rows itself: it reads them without the total row.
    result.totals = rows;
    // Has to follow the copy into totals above, otherwise the printout would count "TOPLAM" as one
    // more representative.
    rows.push_back(total);
    result.rows = std::move(rows);
    result.summary = {{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                      {s("MUSTERITEMSILCISI"), all ? s("Tüm Satıcılar") : chosen.text}};
    return result;
}

}  // namespace

report_form::ReportDeclaration portfolioNotesReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tmusterisenetlistesivadetarihinegoreportfoydeolanlar");
    d.opening = session::Opening::Maximised;
    d.caption = s("Tahsilat Listesi (Müşteri Senet Listesi  Portföyde Olanlar)");
    // Must be the same ranges, in the same order, that listPortfolioNotes asks for when it reads
    // the bounds.
    addRanges(d, accountAndRepresentative());
    report_form::CodeRangeFilter days{s("gun"), s("Geçmiş Gün Aralığı"), true};
    // Four characters are enough for "-999", the lower limit used for an empty box.
    days.maxLength = 4;
    // Enter walks the code boxes on to "Listele"; the days are reached by mouse or Tab.
    days.inEnterOrder = false;
    d.filters.push_back(days);
    d.filters.push_back(sortOption({s("Vade Tarihi"), s("Giriş Tarihi"), s("Müşteri Adı")}));
    d.datasetName = s("data");
    // DOVIZTURU and DOVIZTUTAR belong to the dataset but have no column in the grid.
    d.fields = text::words(
        "SENETNO FISTAR VADETARIHI VADEGUN VADEASIMI FIRKOD FIRADI TUTAR ALINAN KALAN DOVIZTURU DOVIZTUTAR "
        "DURUM "
        "SATICI DKALAN KULADI");
    d.columns = {paperColumn("SENETNO", "Senet No"),     paperColumn("FISTAR", "Tarih"),
                 paperColumn("VADETARIHI", "Vade Tar."), paperColumn("VADEGUN", "Vade Gün"),
                 paperColumn("VADEASIMI", "Vade Aşımı"), paperColumn("FIRKOD", "Kodu"),
                 paperColumn("FIRADI", "Ünvanı"),        paperColumn("TUTAR", "Tutar", true),
                 paperColumn("ALINAN", "Alınan", true),  paperColumn("KALAN", "Kalan", true),
                 paperColumn("DURUM", "Durum"),          paperColumn("SATICI", "Müşteri Temsilcisi"),
                 paperColumn("KULADI", "Kullanıcı")};
    d.footer = {noteSum("TUTAR"), noteSum("ALINAN"), noteSum("KALAN")};
    // Grouped by "Durum", say, each group shows the same sums.
    d.footerGroups = true;
    d.summaryFields = text::words("SIRKET CARIHESAPADI MUSTERITEMSILCISI");
    currencyTotals(d);
    d.list = &listPortfolioNotes;
    // Uses the same column list as listPortfolioNotes, so an option number means the same order in
    // both places.
    d.sortRows = [](std::vector<QVariantMap>& rows, const report_form::FilterValues& filters) {
        sortByOption(rows, filters.option(s("sira")), kPortfolioOrder);
    };
    d.templateFile = s("WRAPOR\\musterisenetleridokumu.prt");
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    return d;
}

report_form::ReportDeclaration noteCollectionsReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tsenettahsilatdeyi");
    d.opening = session::Opening::Maximised;
    d.keepsGridLayout = false;
    d.caption = s("Müşteri Senet Tahsilatı Hareketleri");
    // listNoteCollections reads these two dates as filters.from and filters.to, and both days
    // count.
    d.filters.push_back(report_form::DateRangeFilter{s("Tarih Aralığı")});
    addRanges(d, accountAndRepresentative());
    d.filters.push_back(
        sortOption({s("Vade Tarihine Göre "), s("Giriş Tarihine Göre"), s("Müşteri Adına Göre")}));
    d.datasetName = s("data");
    d.fields = text::words("SENETNO TAHSILTARIHI FIRKOD FIRADI TUTAR FISTAR VADETARIHI");
    // The due and entry dates have no column here, yet the rows can be ordered by them:
    // sortByOption reads the row's values, not the grid. They must therefore stay in the
    // statement.
    d.columns = {paperColumn("SENETNO", "Senet No"), paperColumn("TAHSILTARIHI", "Tahsil Tarihi"),
                 paperColumn("FIRKOD", "Cari Kodu"), paperColumn("FIRADI", "Cari Ünvanı"),
                 paperColumn("TUTAR", "Tutar", true)};
    d.footer = {noteSum("TUTAR")};
    d.summaryFields = text::words("SIRKET BASLANGICTARIHI BITISTARIHI CARIHESAPADI MUSTERITEMSILCISI");
    currencyTotals(d);
    d.list = &listNoteCollections;
    d.sortRows = [](std::vector<QVariantMap>& rows, const report_form::FilterValues& filters) {
        sortByOption(rows, filters.option(s("sira")), kCollectionOrder);
    };
    d.templateFile = s("WRAPOR\\musterisenettahsilatihareketleri.prt");
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    d.emptyPrintMessage = s("Yazdırılacak Bilgi Yok");
    d.printing.to = report_form::Printing::To::PreviewAlone;
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    return d;
}

report_form::ReportDeclaration overdueNotesReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tgunugecmis");
    d.opening = session::Opening::Maximised;
    d.keepsGridLayout = false;
    d.caption = s("Müşteri Temsilcisi Bazında Günü Geçmiş Senet Toplamları");
    d.filters.push_back(report_form::ChoiceFilter{
        s("temsilci"), s("Müşteri Temsilcisi"), [](session::FormContext& ctx) {
            // The invalid value is what listOverdueNotes tests to recognise "all". The other
            // entries come from the same lookup as its rows, so a chosen code finds its row.
            std::vector<report_form::Choice> entries{{s("Tüm Satıcılar"), QVariant()}};
            for (const auto& [code, name] : session::lookupItems(ctx, s("SATICID"), s("KODU"), s("ADI")))
                entries.push_back({name, code});
            return entries;
        }});
    report_form::OptionFilter output{s("cikti"), s("Yazdırma Kriteri"), {s("Önizleme"), s("Yazdır")}, 0};
    output.inEnterOrder = false;
    d.filters.push_back(output);
    // True for the second option, "Yazdır"; the first, "Önizleme", is preselected.
    d.printing = {report_form::Printing::To::PrinterOrPreview,
                  [](const report_form::FilterValues& filters) { return filters.option(s("cikti")) == 1; }};
    d.datasetName = s("data");
    // V to V3 must be spelled as in kBrackets, and VT as listOverdueNotes inserts it, since values
    // are matched to columns by name.
    d.fields = text::words("KODU ADI V V1 V2 V3 VT");
    d.columns = {paperColumn("KODU", "Kodu"),
                 paperColumn("ADI", "Müşteri Temsilcisi"),
                 paperColumn("V", "Günü Gelmemiş", true),
                 paperColumn("V1", "1 ile 15 Gün Arası", true),
                 paperColumn("V2", "16 ile 24 Gün Arası", true),
                 paperColumn("V3", "25 Gün ve Üzeri", true),
                 paperColumn("VT", "Toplam", true)};
    d.summaryFields = text::words("SIRKET MUSTERITEMSILCISI");
    // The second dataset has the same fields and columns as the first, because listOverdueNotes
    // fills it with the same rows less the total one. It is there for the template and is kept off
    // the screen.
    d.totalsName = s("temsilciler");
    d.totalsFields = d.fields;
    d.totalsColumns = d.columns;
    d.totalsHidden = true;
    d.list = &listOverdueNotes;
    d.templateFile = s("WRAPOR\\gunugecmissenettoplamlari.prt");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

}  // namespace zitra::cheques
