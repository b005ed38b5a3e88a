/*
 * Declares two reports on the notes in musterisenetdetay and computes their rows: one groups the
 * remaining amounts by term in days, the other by representative and range of days overdue. Each
 * declaration function names the columns and hands over a listing function through `list`. That
 * function reads grouped sums for the current company, fills one QVariantMap per row and adds the
 * totals panel and the summary. Rows and columns meet only by field name, so a key written in a
 * listing function and the name in its declaration must change together.
 */
#include "cheques/note_analyses.h"

#include <cmath>
#include <map>

#include "cheques/paper_listing.h"
#include "format/display_mask.h"
#include "money/money.h"
#include "session/form_context.h"
#include "session/lookup_items.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using money::Money;
using report_form::FooterCell;
using text::s;

browse::BrowseColumn analysisColumn(const char* field, const char* caption, const char* format = "") {
    return {QString::fromLatin1(field), s(caption), s(format)};
}

// A figure of the totals grid under the list: its caption and its value as the panel shows it.
QVariantMap panelFigure(const char* caption, const QString& shown) {
    return {{s("BASLIK"), s(caption)}, {s("DEGER"), shown}};
}

QString amountShown(double value) {
    return format::formatMask(value, u"###,##0.#0");
}
// "###" shows nothing for 0.
QString wholeShown(double value) {
    return format::formatMask(value, u"###");
}
QString countShown(qint64 value) {
    return format::formatMask(double(value), u",0;-,0");
}

// A whole of zero gives 0 instead of a division by zero; 250 of 1000 gives 25.
double percentOf(Money part, Money whole) {
    return whole.units() == 0 ? 0 : part.toDouble() / whole.toDouble() * 100;
}

// The position of the first entry of the criterion filter, used both to show the representative
// filter and to read the answer in `analyseTerms`; reordering the entries means changing it.
constexpr int kOneRepresentative = 0;

// Runs two grouped queries, the open amounts by term and the overdue part of them, and joins them
// in memory on the term. The shares need the full totals, so a second pass over the finished rows
// fills them in.
report_form::ListResult analyseTerms(const report_form::ListRequest& request) {
    const bool one = request.filters.option(s("kriter")) == kOneRepresentative;
    const report_form::Choice chosen = request.filters.choice(s("temsilci"));
    if (one && !chosen.value.isValid())
        throw report_form::ListRefused{s("Lütfen Müşteri Temsilcisi Adını Seçiniz"), true};
    const QString company = request.ctx.sirketBilgileri().SIRKOD;
    // The test covers the whole company, so a representative without open notes gets an empty list
    // and not this refusal.
    if (request.db
            .scalar(s("SELECT COUNT(*) FROM musterisenetdetay WHERE SIRKOD = ? AND KALAN > 0"), {company})
            .toInt() == 0)
        throw report_form::ListRefused{QString(), true};
    // The condition and its parameter are added under the same test, which keeps the placeholders
    // and the values equal in number for both queries.
    const QString narrowed = one ? s(" AND SATICIKODU = ?") : QString();
    QVariantList params{company};
    if (one)
        params << chosen.value;
    const auto terms = request.db.rows(s("SELECT VADEGUN, SUM(KALAN) AS bakiyetoplami, COUNT(*) AS sayisi "
                                         "FROM musterisenetdetay WHERE SIRKOD "
                                         "= ? AND KALAN > 0 AND VADEGUN >= 0") +
                                           narrowed + s(" GROUP BY VADEGUN ORDER BY VADEGUN"),
                                       params);
    // Narrows the same selection to notes with VADEASIMI above 0. SUM(KALAN * VADEASIMI) weighs
    // the days overdue by the amount still owed.
    const auto overdue = request.db.rows(
        s("SELECT VADEGUN, SUM(KALAN) AS bakiyetoplami, COUNT(*) AS sayisi, SUM(KALAN * VADEASIMI) AS "
          "agirliklitoplam FROM musterisenetdetay WHERE SIRKOD = ? AND KALAN > 0 AND VADEGUN >= 0 AND "
          "VADEASIMI "
          "> 0") +
            narrowed + s(" GROUP BY VADEGUN ORDER BY VADEGUN"),
        params);
    std::map<qint64, QVariantMap> overdueByTerm;
    // VADEGUN is rounded to whole days here and in the loop below, so that the lookup compares
    // integers and not doubles.
    for (const QVariantMap& row : overdue)
        overdueByTerm[std::llround(row.value(s("VADEGUN")).toDouble())] = row;

    Money total, weighted, overdueTotal, overdueWeighted;
    qint64 count = 0, overdueCount = 0;
    report_form::ListResult result;
    // The gauge goes over the terms twice: once to sum them, once to weigh them against the whole.
    const qsizetype steps = qsizetype(terms.size()) * 2;
    for (const QVariantMap& term : terms) {
        request.advance(qsizetype(result.rows.size()), steps);
        const qint64 days = std::llround(term.value(s("VADEGUN")).toDouble());
        const Money remaining = Money::fromDouble(term.value(s("bakiyetoplami")).toDouble());
        // The overdue figures start at zero because a term without overdue notes has no row in
        // `overdue` and would leave these fields unset.
        QVariantMap row{{s("VADEGUN"), days},
                        {s("BAKIYETOPLAMI"), remaining.toDouble()},
                        {s("SAYISI"), term.value(s("sayisi")).toLongLong()},
                        {s("GGTOPLAM"), 0.0},
                        {s("GGSAYISI"), 0},
                        {s("GGAGIRLIKORTALAMASI"), 0.0}};
        if (const auto found = overdueByTerm.find(days); found != overdueByTerm.end()) {
            const Money late = Money::fromDouble(found->second.value(s("bakiyetoplami")).toDouble());
            // With 100 owed 10 days late and 300 owed 30 days late, this is 1000 + 9000 = 10000,
            // and divided by the 400 late it gives 25 days.
            const Money lateWeighted =
                Money::fromDouble(found->second.value(s("agirliklitoplam")).toDouble());
            row.insert(s("GGTOPLAM"), late.toDouble());
            row.insert(s("GGSAYISI"), found->second.value(s("sayisi")).toLongLong());
            // The row's own overdue notes weigh its average days overdue.
            row.insert(s("GGAGIRLIKORTALAMASI"),
                       late.units() == 0 ? 0.0 : lateWeighted.toDouble() / late.toDouble());
            overdueTotal += late;
            overdueWeighted += lateWeighted;
            overdueCount += found->second.value(s("sayisi")).toLongLong();
        }
        total += remaining;
        count += term.value(s("sayisi")).toLongLong();
        // Each term counts by its amount: 1000 at 30 days and 3000 at 60 give 30000 + 180000 =
        // 210000, which over 4000 makes an average term of 52.5 days.
        weighted += remaining.times(double(days));
        result.rows.push_back(row);
    }
    qsizetype weighed = 0;
    for (QVariantMap& row : result.rows) {
        request.advance(qsizetype(terms.size()) + weighed++, steps);
        row.insert(s("YUZDE"), percentOf(Money::fromDouble(row.value(s("BAKIYETOPLAMI")).toDouble()), total));
        row.insert(s("GGYUZDESI"),
                   percentOf(Money::fromDouble(row.value(s("GGTOPLAM")).toDouble()), overdueTotal));
        // The average is rounded before it is added, so a term of 30 days whose notes are on
        // average 25.4 days late gives 55, while the panel below adds its two averages unrounded.
        row.insert(s("TOPLAMVADE"), double(row.value(s("VADEGUN")).toLongLong() +
                                           std::llround(row.value(s("GGAGIRLIKORTALAMASI")).toDouble())));
    }
    const double averageTerm = total.units() == 0 ? 0 : weighted.toDouble() / total.toDouble();
    const double averageOverdue =
        overdueTotal.units() == 0 ? 0 : overdueWeighted.toDouble() / overdueTotal.toDouble();
    // What is not overdue is found by subtraction, so the last two figures include the notes with
    // VADEASIMI 0 as well as those due later. An average of 0 is shown as an empty value.
    result.totals = {panelFigure("Genel Tutar", amountShown(total.toDouble())),
                     panelFigure("Senet Sayısı", countShown(count)),
                     panelFigure("Ağırlıklı Ortalama Vade", wholeShown(averageTerm)),
                     panelFigure("Günü Geçmişlerin Tutarı", amountShown(overdueTotal.toDouble())),
                     panelFigure("G.Geçmişlerin Sayısı", countShown(overdueCount)),
                     panelFigure("G.Geçmiş A.Ort. Vade", wholeShown(averageOverdue)),
                     panelFigure("Toplam A.Ort. Vade", wholeShown(averageTerm + averageOverdue)),
                     panelFigure("Günü Gelmemişlerin Tutarı", amountShown((total - overdueTotal).toDouble())),
                     panelFigure("G.Gelmemişlerin Sayısı", countShown(count - overdueCount))};
    QVariantMap summary{{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                        {s("SATICI"), one ? chosen.text : s("Genel")}};
    result.summary = summary;
    return result;
}

// The ageing ranges by their first day, the columns their amounts and counts go to, and the day that
// weighs them in the average days overdue (none for the ranges not overdue).
struct AgeRange {
    // Matched against `ilk` of the aralik table, not against the days of a note: a range stored
    // there under another first day finds no entry here, and its amounts are left out of the row
    // and the totals.
    int first;
    const char* amount;
    const char* count;
    // The middle day of a week, such as 4 for days 1 to 7 and 11 for 8 to 14; the open last range
    // counts with its first day, 64.
    int weight;
};
// The order is also that of `headings` in `ageingAnalysisReport`, which pairs the two by index.
constexpr AgeRange kAgeRanges[] = {
    {-999999, "GELMEMIS", "GELMEMISSAYISI", 0}, {0, "GELMIS", "GELMISSAYISI", 0},
    {1, "HAFTA1", "HAFTA1SAYISI", 4},           {8, "HAFTA2", "HAFTA2SAYISI", 11},
    {15, "HAFTA3", "HAFTA3SAYISI", 18},         {22, "HAFTA4", "HAFTA4SAYISI", 25},
    {29, "HAFTA5", "HAFTA5SAYISI", 32},         {36, "HAFTA6", "HAFTA6SAYISI", 39},
    {43, "HAFTA7", "HAFTA7SAYISI", 46},         {50, "HAFTA8", "HAFTA8SAYISI", 53},
    {57, "HAFTA9", "HAFTA9SAYISI", 60},         {64, "USTU", "USTUSAYISI", 64}};

// Completes a representative's row once its ranges are in. With 100 in HAFTA1 and 300 in HAFTA2
// the weighted sum is 100 * 4 + 300 * 11 = 3700, and over the 400 overdue ORTALAMAGUN becomes
// 9.25.
void finishAgeing(QVariantMap& row, Money total, qint64 count) {
    Money overdue, weighted;
    for (const AgeRange& range : kAgeRanges) {
        if (range.weight == 0)
            continue;
        const Money amount = Money::fromDouble(row.value(s(range.amount)).toDouble());
        overdue += amount;
        weighted += amount.times(range.weight);
    }
    row.insert(s("TOPLAM"), total.toDouble());
    row.insert(s("SENETSAYISI"), count);
    row.insert(s("ORTALAMAGUN"), overdue.units() == 0 ? 0.0 : weighted.toDouble() / overdue.toDouble());
    row.insert(s("GUNUGECMIS"), (total - Money::fromDouble(row.value(s("GELMIS")).toDouble()) -
                                 Money::fromDouble(row.value(s("GELMEMIS")).toDouble()))
                                    .toDouble());
}

// Turns the groups, one per representative and range, into one row per representative. It opens a
// row when the code changes, which works only because the query orders by SATICIKODU first.
report_form::ListResult analyseAgeing(const report_form::ListRequest& request) {
    const QString company = request.ctx.sirketBilgileri().SIRKOD;
    // Unlike the query below, this counts notes with nothing remaining too, so a company whose
    // notes are all paid gets an empty list and not a refusal.
    if (request.db.scalar(s("SELECT COUNT(*) FROM musterisenetdetay WHERE SIRKOD = ?"), {company}).toInt() ==
        0)
        throw report_form::ListRefused{QString(), true};
    // Both joins are inner ones: a note whose VADEASIMI lies in no range of aralik, or whose
    // representative has no row in satici, appears in neither the rows nor the totals. BETWEEN
    // takes in both ends of a range.
    const auto groups = request.db.rows(
        s("SELECT t.ADI AS adi, m.SATICIKODU, a.ilk, a.son, SUM(m.KALAN) AS bakiyetoplami, COUNT(*) AS "
          "sayisi "
          "FROM musterisenetdetay m JOIN aralik a ON m.VADEASIMI BETWEEN a.ilk AND a.son JOIN satici t ON "
          "t.SIRKOD = m.SIRKOD AND t.KODU = m.SATICIKODU WHERE m.SIRKOD = ? AND m.KALAN > 0 GROUP BY a.ilk, "
          "a.son, m.SATICIKODU, t.ADI ORDER BY m.SATICIKODU, a.ilk"),
        {company});
    report_form::ListResult result;
    Money total, grandTotal;
    qint64 count = 0, grandCount = 0;
    const auto finish = [&] {
        if (result.rows.empty())
            return;
        finishAgeing(result.rows.back(), total, count);
        grandTotal += total;
        grandCount += count;
    };
    qsizetype walked = 0;
    for (const QVariantMap& group : groups) {
        request.advance(walked++, qsizetype(groups.size()));
        const double representative = group.value(s("SATICIKODU")).toDouble();
        if (result.rows.empty() || result.rows.back().value(s("KODU")).toDouble() != representative) {
            // The sums still belong to the previous representative here, so they are closed before
            // the new row is added and cleared after it.
            finish();
            result.rows.push_back(
                {{s("KODU"), qint64(std::llround(representative))}, {s("SATICI"), group.value(s("adi"))}});
            total = Money();
            count = 0;
        }
        for (const AgeRange& range : kAgeRanges) {
            if (range.first != std::llround(group.value(s("ilk")).toDouble()))
                continue;
            result.rows.back().insert(s(range.amount), group.value(s("bakiyetoplami")).toDouble());
            result.rows.back().insert(s(range.count), group.value(s("sayisi")).toLongLong());
            total += Money::fromDouble(group.value(s("bakiyetoplami")).toDouble());
            count += group.value(s("sayisi")).toLongLong();
        }
    }
    // No change of code follows the last representative, so its row has to be closed here.
    finish();
    result.totals = {panelFigure("Genel Tutar", amountShown(grandTotal.toDouble())),
                     panelFigure("Senet Sayısı", countShown(grandCount))};
    result.summary = {{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName}};
    return result;
}

void figuresGrid(report_form::ReportDeclaration& d) {
    d.totalsCaption = s("Toplamlar");
    d.totalsName = s("toplamlar");
    d.totalsFields = {s("BASLIK"), s("DEGER")};
    d.totalsColumns = {analysisColumn("BASLIK", ""), analysisColumn("DEGER", "")};
}

}  // namespace

report_form::ReportDeclaration termAnalysisReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tsenetvadegun");
    d.opening = session::Opening::Maximised;
    d.keepsGridLayout = false;
    d.caption = s("Müşteri Temsilcisi Bazında  Senet Analizi");
    report_form::OptionFilter criterion{
        s("kriter"), s("Analiz Kriteri"), {s("Müşteri Temsilcisine Göre"), s("Tümü")}, 1};
    // The representative is asked for only while the analysis is of one; either choice empties the result.
    criterion.shows = s("temsilci");
    criterion.showsAt = kOneRepresentative;
    criterion.exclusive = true;
    d.filters.push_back(criterion);
    d.filters.push_back(report_form::ChoiceFilter{
        s("temsilci"), s("Müşteri Temsilcisi"), [](session::FormContext& ctx) {
            // The lookup yields code and name, while a choice takes the text first: the code
            // becomes the value bound to SATICIKODU, the name the text in the summary.
            std::vector<report_form::Choice> entries;
            for (const auto& [code, name] : session::lookupItems(ctx, s("SATICID"), s("KODU"), s("ADI")))
                entries.push_back({name, code});
            return entries;
        }});
    d.datasetName = s("rx");
    d.fields = text::words(
        "VADEGUN BAKIYETOPLAMI SAYISI YUZDE GGTOPLAM GGSAYISI GGYUZDESI GGAGIRLIKORTALAMASI TOPLAMVADE");
    d.columns = {analysisColumn("VADEGUN", "Vade Gün"),
                 analysisColumn("BAKIYETOPLAMI", "Senetlerin Tutarı", "###,##0.#0"),
                 analysisColumn("SAYISI", "Senet Sayısı"),
                 analysisColumn("YUZDE", "Toplamdaki %", "%0.#0"),
                 analysisColumn("GGTOPLAM", "G.Geçmiş Tutarı", "###,##0.#0"),
                 analysisColumn("GGSAYISI", "G.Geçmiş Sayısı"),
                 analysisColumn("GGAGIRLIKORTALAMASI", "G.Geçmiş A.Ort.", "###,##0"),
                 analysisColumn("GGYUZDESI", "G.Geçmiş %", "%0.#0"),
                 analysisColumn("TOPLAMVADE", "Toplam Vade", "###,##0")};
    d.summaryFields = text::words("SIRKET SATICI");
    figuresGrid(d);
    d.list = &analyseTerms;
    d.whileListing = report_form::WhileListing::GaugeInPlaceOfResult;
    d.templateFile = s("WRAPOR\\senetanalizraporu.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    return d;
}

report_form::ReportDeclaration ageingAnalysisReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tsenetanalizi");
    d.opening = session::Opening::Maximised;
    d.keepsGridLayout = false;
    d.caption = s("Müşteri Senet Analiz Raporu");
    d.datasetName = s("rx");
    d.fields = text::words("KODU SATICI");
    d.columns = {analysisColumn("KODU", "Kodu"), analysisColumn("SATICI", "Müşteri Temsilcisi")};
    // One pair per entry of kAgeRanges, amount heading first. The loop below is bounded by
    // kAgeRanges alone, so a range added there without a pair here would read past the end of this
    // array.
    static const char* const headings[][2] = {
        {"Günü Gelmemiş", "G. Gelmemiş S.S."}, {"Günü Gelmiş", "G. Gelmiş S.S."},
        {"1 - 7 Arası", "1 - 7  S.S."},        {"8 - 14 Arası", "8 - 14  S.S."},
        {"15 - 21 Arası", "15 - 21  S.S."},    {"22 - 28 Arası", "22 - 28  S.S."},
        {"29 - 35 Arası", "29 - 35  S.S."},    {"36 - 42 Arası", "36 - 42  S.S."},
        {"43 - 49 Arası", "43 - 49  S.S."},    {"50 - 56 Arası", "50 - 56  S.S."},
        {"57 - 63 Arası", "57 - 63  S.S."},    {"64 ve Üstü", "64 ve Üstü S.S."}};
    for (std::size_t i = 0; i < std::size(kAgeRanges); ++i) {
        d.fields << s(kAgeRanges[i].amount) << s(kAgeRanges[i].count);
        d.columns << analysisColumn(kAgeRanges[i].amount, headings[i][0], "###,##0.#0")
                  << analysisColumn(kAgeRanges[i].count, headings[i][1], "###,##0");
        d.footer << FooterCell{s(kAgeRanges[i].amount), FooterCell::Kind::Sum, s("###,##0.#0")}
                 << FooterCell{s(kAgeRanges[i].count), FooterCell::Kind::Sum, s("###,##0")};
    }
    d.fields << text::words("TOPLAM GUNUGECMIS SENETSAYISI ORTALAMAGUN");
    d.columns << analysisColumn("TOPLAM", "Toplam Tutar", "###,##0.#0")
              << analysisColumn("GUNUGECMIS", "Günü Geçmişlerin Toplamı", "###,##0.#0")
              << analysisColumn("SENETSAYISI", "Toplam Senet Sayısı", "###,##0")
              << analysisColumn("ORTALAMAGUN", "Ortalama Vade Aşımı", "###,##0");
    // The three sums add up over the representatives, but average days overdue do not, so
    // ORTALAMAGUN takes an average in the footer.
    d.footer << FooterCell{s("TOPLAM"), FooterCell::Kind::Sum, s("###,##0.#0")}
             << FooterCell{s("GUNUGECMIS"), FooterCell::Kind::Sum, s("###,##0.#0")}
             << FooterCell{s("SENETSAYISI"), FooterCell::Kind::Sum, s("###,##0")}
             << FooterCell{s("ORTALAMAGUN"), FooterCell::Kind::Average, s("###,##0")};
    d.summaryFields = text::words("SIRKET");
    figuresGrid(d);
    d.list = &analyseAgeing;
    d.whileListing = report_form::WhileListing::Gauge;
    d.templateFile = s("WRAPOR\\acikhesaplistesi.prt");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

}  // namespace zitra::cheques
