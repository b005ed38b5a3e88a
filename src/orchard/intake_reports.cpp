/*
 * Provides two reports over the stock movement lines in stkdet: totals by product for one kind of
 * movement, and orchard intake totals by product in a chosen unit. Both windows build their
 * filters with rangeFilters, turn the entered values into an IntakeFilter through filterOf and
 * narrow their query with addRanges, so the filter keys tie these steps together. Movement totals
 * are summed by the database, while intake totals are added line by line because units must be
 * converted first. The declarations connect each listing to its columns, footer and summary, with
 * summaryOf filling the shared heading values.
 */
#include "orchard/intake_reports.h"

#include <algorithm>
#include <cmath>

#include "format/masks.h"
#include "money/money.h"
#include "orchard/orchard_parts.h"
#include "orchard/report_ranges.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/card_units.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"

namespace zitra::orchard {

namespace {

using format::kAmountMask;
// The FISTUR value of orchard intake lines, shared by documentTypeOf and listIntakeTotals so that
// both reports select the same documents.
constexpr int kOrchardIntake = 200;

double sumOf(const QVariantMap& row, const char* field) {
    return tenThousandths(row.value(QString::fromLatin1(field)).toDouble());
}

// The filter's conditions on STKDET after the company, the type and the dates.
void addRanges(QString& sql, QVariantList& params, const IntakeFilter& filter) {
    // Stock codes are bound as they stand, while the ranges in the table below go through
    // numberBound. The callers have already bound their own values, and the conditions are
    // appended in the same order as the parameters because the placeholders are positional.
    if (filter.stockCode.applies()) {
        sql += QStringLiteral(" AND MALKODU >= ? AND MALKODU <= ?");
        params << filter.stockCode.from << filter.stockCode.to;
    }
    // The table holds references into filter rather than copies, which is sound because it does
    // not outlive the call. A further numeric range needs only another entry here, plus its line
    // in filterOf.
    const struct {
        const char* column;
        const stock::CodeRange& range;
    } numeric[] = {{"STOKGRUPKODU", filter.mainGroup},    {"STOKGRUPKODU1", filter.subGroup},
                   {"STOKGRUPKODU2", filter.detailGroup}, {"FIRKOD", filter.account},
                   {"Uretici", filter.producer},          {"SATICIKODU", filter.salesRep}};
    for (const auto& n : numeric) {
        if (!n.range.applies())
            continue;
        // Both occurrences of %1 take the column name. With only a main group range of 5 to 10
        // set, the loop adds one pair of conditions on STOKGRUPKODU and two values.
        sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(QString::fromLatin1(n.column));
        params << stock::numberBound(n.range.from) << stock::numberBound(n.range.to);
    }
}

// Serves both windows, so it also reads keys that one of them does not declare: the movement
// totals window has neither a producer nor a salesRep filter. The strings must equal the keys
// given to defaultedRange.
IntakeFilter filterOf(const report_form::ListRequest& request) {
    const report_form::FilterValues& values = request.filters;
    IntakeFilter filter;
    filter.company = request.ctx.sirketBilgileri().SIRKOD;
    filter.from = values.from;
    filter.to = values.to;
    filter.stockCode = codeRangeOf(values, "stock");
    filter.mainGroup = codeRangeOf(values, "mainGroup");
    filter.subGroup = codeRangeOf(values, "subGroup");
    filter.detailGroup = codeRangeOf(values, "detailGroup");
    filter.account = codeRangeOf(values, "account");
    filter.producer = codeRangeOf(values, "producer");
    filter.salesRep = codeRangeOf(values, "salesRep");
    return filter;
}

// The shared summary of the stock reports plus the names only these reports show.
QVariantMap summaryOf(const report_form::ListRequest& request, const IntakeFilter& filter) {
    // The shared summary takes its own filter type, so the common ranges are copied over. Producer
    // and sales representative are not passed along and are looked up below instead.
    stock::StockReportFilter named;
    named.company = filter.company;
    named.from = filter.from;
    named.to = filter.to;
    named.stockCode = filter.stockCode;
    named.mainGroup = filter.mainGroup;
    named.subGroup = filter.subGroup;
    named.detailGroup = filter.detailGroup;
    named.account = filter.account;
    QVariantMap summary =
        stock::stockReportSummary(request.db, named, request.ctx.sirketBilgileri().CompanyName, QString());
    // Both queries take the company first and the code second, which lets the loop bind them the
    // same way.
    const struct {
        const stock::CodeRange& range;
        const char* field;
        const char* sql;
    } names[] = {
        {filter.producer, "URETICI", "SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"},
        {filter.salesRep, "SATICI", "SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = ?"},
    };
    for (const auto& name : names) {
        // A name is looked up only when the range covers a single code. The bounds are compared as
        // they stand, before numberBound is applied.
        if (!name.range.applies() || name.range.from != name.range.to)
            continue;
        const QVariant found = request.db.scalar(QString::fromLatin1(name.sql),
                                                 {filter.company, stock::numberBound(name.range.from)});
        // When nothing is found the summary is left as it was, so no empty value is written under
        // the field.
        if (found.isValid())
            summary.insert(QString::fromLatin1(name.field), found);
    }
    return summary;
}

// Builds a summing footer cell for one field. Callers pass {} for a cell without a mask.
report_form::FooterCell sum(const char* field, const QString& mask) {
    return {QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, mask};
}

// The filters both windows share, with an extra range between the groups and the account.
std::vector<report_form::Filter> rangeFilters(bool withProducer) {
    std::vector<report_form::Filter> filters{
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
        // Thirteen "ş": above every ordinary code.
        defaultedRange(
            "stock", withProducer ? QStringLiteral("Stok Kodu Aralığı") : QStringLiteral("Stok Kod Aralığı"),
            false, "Tstoklist", "KODU", QString(13, QChar(0x015F))),
        defaultedRange("mainGroup", QStringLiteral("Stok Grup Aralığı"), true, "Tgrupl", "KODU",
                       kHighestCode),
        defaultedRange("subGroup", QStringLiteral("Stok Grup Aralığı 1"), true, "Tgrupl", "KODU",
                       kHighestCode),
        defaultedRange("detailGroup", QStringLiteral("Stok Grup Aralığı 2"), true, "Tgrupl", "KODU",
                       kHighestCode)};
    if (withProducer)
        filters.push_back(defaultedRange("producer", QStringLiteral("Tedarikçi"), true,
                                         shell::kAccountPickListClass, "FIRKOD", kHighestCode));
    filters.push_back(defaultedRange("account", QStringLiteral("Cari Kod Aralığı"), true,
                                     shell::kAccountPickListClass, "FIRKOD", kHighestCode));
    return filters;
}

// Extends a local copy, so the shared field list of the stock reports is not altered.
QStringList summaryFields(std::initializer_list<const char*> extra) {
    QStringList fields = stock::stockReportSummaryFields();
    for (const char* field : extra) fields << QString::fromLatin1(field);
    return fields;
}

}  // namespace

// Maps a movement kind to the FISTUR value its lines are stored under, which listMovementTotals
// binds in its query.
int documentTypeOf(MovementKind kind) {
    switch (kind) {
        case MovementKind::Sales:
            return 20;
        case MovementKind::OrchardIntake:
            return kOrchardIntake;
        case MovementKind::Purchases:
            return 10;
    }
    // Reached only by a value outside the three enumerators, which is then treated like sales.
    // titleOf returns an empty title in the same case.
    return 20;
}

// Gives the heading that the movement report puts into its summary as BASLIK.
QString titleOf(MovementKind kind) {
    switch (kind) {
        case MovementKind::Sales:
            return QStringLiteral("SATIŞ TOPLAMLARI");
        case MovementKind::OrchardIntake:
            return QStringLiteral("BAHÇEDEN GİRİŞ TOPLAMLARI");
        case MovementKind::Purchases:
            return QStringLiteral("İÇ PİYASA ALIŞ TOPLAMLARI");
    }
    return {};
}

// Names the keys that listMovementTotals writes into its rows, so the two have to change together.
const QStringList& movementTotalsFields() {
    static const QStringList fields{QStringLiteral("KODU"),  QStringLiteral("ADI"),  QStringLiteral("KASA"),
                                    QStringLiteral("BURUT"), QStringLiteral("FIRE"), QStringLiteral("NET"),
                                    QStringLiteral("TUTAR")};
    return fields;
}

// Lists the keys of the rows from listIntakeTotals. IADEMIKTARI is among them although the window
// shows no column for it.
const QStringList& intakeTotalsFields() {
    static const QStringList fields{
        QStringLiteral("KODU"),        QStringLiteral("ADI"),        QStringLiteral("SATISMIKTARI"),
        QStringLiteral("IADEMIKTARI"), QStringLiteral("NETMIKTAR"),  QStringLiteral("BIRIM"),
        QStringLiteral("SATISTUTARI"), QStringLiteral("IADETUTARI"), QStringLiteral("NETTUTAR")};
    return fields;
}

// Grouping is by code and name together, so a product recorded under two names gives two rows
// here, whereas listIntakeTotals would merge them into one. Quantities are summed as stored,
// without any conversion between units.
std::vector<QVariantMap> listMovementTotals(db::Database& db, const IntakeFilter& filter, MovementKind kind) {
    QString sql = QStringLiteral(
        "SELECT MALKODU, MALADI, SUM(FARK) AS FIRE, SUM(PARCASAYIS) AS KASA, SUM(BMIKTAR) AS BURUT, "
        "SUM(MIKTAR) AS NET, SUM(TOPLAMSATIRTUTARI) AS TOPLAM FROM stkdet "
        "WHERE SIRKOD = ? AND FISTUR = ? AND FISTAR >= ? AND FISTAR <= ?");
    // The order follows the placeholders in the text above: company, document type, then the two
    // inclusive dates. addRanges continues both the text and the list from there.
    QVariantList params{filter.company, documentTypeOf(kind), filter.from, filter.to};
    addRanges(sql, params, filter);
    // Has to come after addRanges, since the conditions it appends belong to the WHERE clause.
    sql += QStringLiteral(" GROUP BY MALKODU, MALADI ORDER BY MALKODU, MALADI");
    std::vector<QVariantMap> rows;
    // The query's aliases become the report's keys. They agree except for the line total, which is
    // read as TOPLAM and stored as TUTAR.
    for (const QVariantMap& found : db.rows(sql, params))
        rows.push_back({{QStringLiteral("KODU"), found.value(QStringLiteral("MALKODU"))},
                        {QStringLiteral("ADI"), found.value(QStringLiteral("MALADI"))},
                        {QStringLiteral("KASA"), sumOf(found, "KASA")},
                        {QStringLiteral("BURUT"), sumOf(found, "BURUT")},
                        {QStringLiteral("FIRE"), sumOf(found, "FIRE")},
                        {QStringLiteral("NET"), sumOf(found, "NET")},
                        {QStringLiteral("TUTAR"), sumOf(found, "TOPLAM")}});
    return rows;
}

// Returns one row per product code, with the quantity in the chosen unit. Lines are read singly
// and converted to the card's main unit before being added, because one product may have been
// received in several units.
std::vector<QVariantMap> listIntakeTotals(db::Database& db, const IntakeFilter& filter, int unitIndex) {
    QString sql = QStringLiteral(
        "SELECT MALKODU, MALADI, BIRIMI, MIKTAR, TUTAR FROM stkdet "
        "WHERE SIRKOD = ? AND FISTUR = ? AND FISTAR >= ? AND FISTAR <= ?");
    QVariantList params{filter.company, kOrchardIntake, filter.from, filter.to};
    addRanges(sql, params, filter);
    // The loop below joins only neighbouring lines, so the code must lead the sort; SIRKOD is the
    // same for all lines found. Sorting by date next makes the earliest line the first of its
    // group, and that line supplies the name.
    sql += QStringLiteral(" ORDER BY SIRKOD, MALKODU, FISTAR, FISNO, SIRA");
    const auto lines = db.rows(sql, params);

    std::vector<QVariantMap> rows;
    // Each pass consumes one run of equal codes. The inner scan begins at first, whose code
    // matches itself, so at least one line is consumed and the loop ends.
    for (std::size_t first = 0; first < lines.size();) {
        const QString code = lines[first].value(QStringLiteral("MALKODU")).toString();
        // Read once for the group, since the card depends only on the company and the code. If
        // there is no card, the units keep their default-constructed state.
        stock::CardUnits units;
        const auto card = db.rows(QStringLiteral("SELECT BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, "
                                                 "`3BIRIMMIKTAR` FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                                  {filter.company, code});
        if (!card.empty())
            units = stock::cardUnitsOf(card.front());
        double quantity = 0;
        money::Money amount;
        std::size_t next = first;
        for (; next < lines.size() && lines[next].value(QStringLiteral("MALKODU")).toString() == code;
             ++next) {
            const QVariantMap& line = lines[next];
            const std::optional<double> inMain =
                stock::inMainUnits(units, line.value(QStringLiteral("BIRIMI")).toString(),
                                   line.value(QStringLiteral("MIKTAR")).toDouble());
            // A line whose unit cannot be converted is left out of both quantity and amount, so
            // the two always cover the same lines. It still counts as part of the run, and it can
            // still supply the product name.
            if (!inMain)
                continue;
            quantity += *inMain;
            amount += money::Money::fromDouble(line.value(QStringLiteral("TUTAR")).toDouble());
        }
        // The clamp guards the array access for callers that pass an index outside 0 to 2.
        const stock::CardUnit& chosen = units[std::size_t(std::clamp(unitIndex, 0, 2))];
        const bool named = !chosen.name.isEmpty();
        // The sum in the main unit is divided by the factor of the chosen unit: 1200 with a factor
        // of 20 shows 60. A factor of 0 gives a quantity of 0 but leaves the amount in place,
        // whereas an unnamed unit zeroes both.
        const double shown = named && chosen.factor != 0 ? tenThousandths(quantity / chosen.factor) : 0.0;
        const double value = named ? amount.toDouble() : 0.0;
        // Returns are fixed at 0, so the net quantity and net amount equal the gross ones.
        rows.push_back({{QStringLiteral("KODU"), code},
                        {QStringLiteral("ADI"), lines[first].value(QStringLiteral("MALADI"))},
                        {QStringLiteral("SATISMIKTARI"), shown},
                        {QStringLiteral("IADEMIKTARI"), 0.0},
                        {QStringLiteral("NETMIKTAR"), shown},
                        {QStringLiteral("BIRIM"), named ? chosen.name : QStringLiteral("Tanımsız")},
                        {QStringLiteral("SATISTUTARI"), value},
                        {QStringLiteral("IADETUTARI"), 0.0},
                        {QStringLiteral("NETTUTAR"), value}});
        first = next;
    }
    return rows;
}

// Declares the movement totals window, where the chosen kind decides both which documents are
// summed and which title is printed.
report_form::ReportDeclaration movementTotalsReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kMovementTotalsReportClass);
    d.caption = QStringLiteral("Stok Hareket Toplamları");
    d.filters = rangeFilters(false);
    // The list callback casts the position of the choice straight to MovementKind, so the labels
    // must stay in the order of that enumeration's values.
    report_form::OptionFilter kind{
        QStringLiteral("kind"),
        QStringLiteral("Rapor Kriteri"),
        {QStringLiteral("Satış  Toplamları"), QStringLiteral("Bahçeden Giriş Toplamları"),
         QStringLiteral("İç Piyasa Alış Toplamları")}};
    kind.listsWhenChosen = true;
    d.filters.push_back(kind);
    d.enterOnLastFilter = report_form::EnterOnLastFilter::StaysPut;
    d.datasetName = QStringLiteral("data");
    d.fields = movementTotalsFields();
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu"), {}},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı"), {}},
                 {QStringLiteral("KASA"), QStringLiteral("Parça Sayısı"), {}},
                 {QStringLiteral("BURUT"), QStringLiteral("Bürüt Miktar"), {}},
                 {QStringLiteral("FIRE"), QStringLiteral("Fire Miktarı"), {}},
                 {QStringLiteral("NET"), QStringLiteral("Net Miktar"), {}},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), kAmountMask}};
    d.footer = {sum("KASA", {}), sum("BURUT", {}), sum("FIRE", {}), sum("NET", {}),
                sum("TUTAR", kAmountMask)};
    // BASLIK is declared here because the callback adds it on top of the shared summary.
    d.summaryFields = summaryFields({"BASLIK"});
    d.templateFile = QStringLiteral("WRAPOR\\satislistesi.prt");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi  Yok");
    d.list = [](const report_form::ListRequest& request) {
        const IntakeFilter filter = filterOf(request);
        // The clamp keeps the index between 0 and 2 before the cast, so an unexpected option value
        // still gives one of the three choices.
        const auto kind = MovementKind(std::clamp(request.filters.option(QStringLiteral("kind")), 0, 2));
        report_form::ListResult result;
        result.summary = summaryOf(request, filter);
        // This window offers no producer range, so the field is dropped from the summary. Removing
        // a key that is not there has no effect.
        result.summary.remove(QStringLiteral("URETICI"));
        result.summary.insert(QStringLiteral("BASLIK"), titleOf(kind));
        result.rows = listMovementTotals(request.db, filter, kind);
        return result;
    };
    return d;
}

// Declares the orchard intake window. The sales representative range and the unit choice follow
// the shared filters, and both keys, salesRep and unit, are read back when the list is built.
report_form::ReportDeclaration intakeTotalsReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kIntakeTotalsReportClass);
    d.caption = QStringLiteral("Bahçe Giriş Toplamları");
    d.filters = rangeFilters(true);
    d.filters.push_back(defaultedRange("salesRep", QStringLiteral("Müşteri Temsilcisi"), true,
                                       shell::kRepresentativeListClass, "KODU", kHighestCode));
    // The position of the choice selects the card unit in listIntakeTotals as well as the label in
    // kUnits below, so all three must keep the same order.
    report_form::OptionFilter unit{
        QStringLiteral("unit"),
        QStringLiteral("Birim Kriterleri"),
        {QStringLiteral("Ana Birim"), QStringLiteral("2. Birim"), QStringLiteral("3. Birim")}};
    unit.listsWhenChosen = true;
    d.filters.push_back(unit);
    d.datasetName = QStringLiteral("data");
    d.fields = intakeTotalsFields();
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu"), {}},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı"), {}},
                 {QStringLiteral("SATISMIKTARI"), QStringLiteral("Miktarı"), kAmountMask},
                 {QStringLiteral("NETMIKTAR"), QStringLiteral("Net Miktar"), kAmountMask},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim"), {}},
                 {QStringLiteral("SATISTUTARI"), QStringLiteral("Tutarı"), kAmountMask},
                 {QStringLiteral("IADETUTARI"), QStringLiteral("İade Tutarı"), kAmountMask},
                 {QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar"), kAmountMask}};
    d.footer = {sum("SATISMIKTARI", kAmountMask), sum("NETMIKTAR", kAmountMask),
                sum("SATISTUTARI", kAmountMask), sum("IADETUTARI", kAmountMask),
                sum("NETTUTAR", kAmountMask)};
    // SATICI receives a value only when the representative range names a single code that is
    // found, while SATISTURU is set on every listing.
    d.summaryFields = summaryFields({"SATICI", "SATISTURU"});
    d.templateFile = QStringLiteral("WRAPOR\\bahcegiristoplamlari.prt");
    d.emptyListMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi Yok");
    d.list = [](const report_form::ListRequest& request) {
        const IntakeFilter filter = filterOf(request);
        // Clamped before use because the value also indexes kUnits, where anything outside 0 to 2
        // would read past the array.
        const int unitIndex = std::clamp(request.filters.option(QStringLiteral("unit")), 0, 2);
        static const char* const kUnits[] = {"Ana Birim", "2.Birim", "3.Birim"};
        report_form::ListResult result;
        result.summary = summaryOf(request, filter);
        // Map keys are case sensitive, so this Birim is distinct from the BIRIM field of the rows.
        // It states the unit that was asked for, even where a product has no such unit and its row
        // says "Tanımsız".
        result.summary.insert(QStringLiteral("Birim"), QString::fromUtf8(kUnits[unitIndex]));
        result.summary.insert(QStringLiteral("SATISTURU"), QStringLiteral("BAHÇEDEN GİRİŞ"));
        result.rows = listIntakeTotals(request.db, filter, unitIndex);
        return result;
    };
    return d;
}

}  // namespace zitra::orchard
