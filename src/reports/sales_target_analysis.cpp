/*
 * Compares the sales targets with the sales of the same items over a date range and shows the
 * result as a report. The declaration's list function turns the filter values into one request,
 * and the heading and the rows are both built from it. Each side is read as groups already summed
 * by the server, from its own table but under the same conditions. The joined groups are then
 * totalled per item, targets travelling as entries and sales as exits, so the entry and exit
 * figures must be read with that meaning. Field names tie the rows, the columns, the footer and
 * the heading together.
 */
#include "reports/sales_target_analysis.h"

#include "accounts/account_ranges.h"
#include "db/part_connections.h"
#include "format/masks.h"
#include "reports/item_unit_totals.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"

namespace zitra::reports {

namespace {

// These kinds are used twice: in the SQL condition that reads the lines and in the mapping that
// tells entries from exits. A kind read but not mapped would count on neither side.
constexpr int kTargetKind = 240;
constexpr int kSalesKind = 20;

// The values shown with this mask come from ratio(), which has already multiplied them by 100.
const QString kPercentMask = QStringLiteral("###,##0.#0%");

// Runs once for each side. Only the kind, the table and the amount column depend on the flag, so a
// condition added here narrows targets and sales alike and the two stay comparable.
std::vector<ItemGroup> sideGroups(db::Database& db, const TargetAnalysisRequest& request, bool targets) {
    // The sales lines' amount is the one after discounts without VAT.
    QString where = QStringLiteral(
                        " WHERE SIRKOD = ? AND FISTUR = %1 AND FISTAR BETWEEN ? AND ? AND DONEM = ? "
                        "AND DONEMKODU = ?")
                        .arg(targets ? kTargetKind : kSalesKind);
    // The values stand in the order of the question marks above: company, first day, last day,
    // period, period code.
    QVariantList params{request.company, request.from, request.to, request.period, request.periodCode};
    // Only five ranges are carried over, three from the request's ranges and two from its own
    // workplace and department. Another range set in request.ranges has no effect on this report.
    StockLineRanges ranges;
    ranges.stock = request.ranges.stock;
    ranges.mainGroup = request.ranges.mainGroup;
    ranges.representative = request.ranges.representative;
    ranges.workplace = request.workplace;
    ranges.department = request.department;
    // Extends the condition and its values together, so it has to come after the five fixed values
    // are in place.
    appendStockLineRanges(where, params, ranges);
    return readItemGroups(db, targets ? QStringLiteral("stkdethedef") : QStringLiteral("stkdet"),
                          targets ? QStringLiteral("TUTAR") : QStringLiteral("KDVSIZISKDUSTUTAR"), QString(),
                          where, params);
}

// A whole of zero gives 0 instead of a division by zero, so an item sold without a target shows 0
// for both percentages. With a target of 120 and 30 sold, the realised share is 25 and the share
// left is 90 / 120, or 75.
double ratio(double part, double whole) {
    return whole == 0 ? 0.0 : part / whole * 100.0;
}

// The name of the single code of a range, or none.
QVariant nameOf(db::Database& db, const QString& sql, const QString& company,
                const report_form::Range& range) {
    // A range over several codes has no one name to show, so no query is run for it.
    if (!range.isSingle())
        return {};
    const QVariant found = db.scalar(sql, {company, range.from.trimmed()});
    // A null result becomes an invalid QVariant, so callers need to test isValid() alone.
    return found.isNull() ? QVariant() : found;
}

// Writes the ten fields the declaration lists as summary fields. The item, group and
// representative fields start blank and are filled only when a name is found, while workplace and
// department always receive a text.
QVariantMap analysisSummary(const report_form::ListRequest& list, const TargetAnalysisRequest& request) {
    // Every listing writes the heading anew: a name of an earlier listing's single code never stays.
    QVariantMap summary{{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                        {QStringLiteral("BASLANGISTARIHI"), request.from},
                        {QStringLiteral("BITISTARIHI"), request.to},
                        {QStringLiteral("STOKKODU"), QString()},
                        {QStringLiteral("STOKADI"), QString()},
                        {QStringLiteral("STOKGRUP1"), QString()},
                        {QStringLiteral("SATICI"), QString()}};
    static const QString units[] = {QStringLiteral("Ana Birim"), QStringLiteral("2.Birim"),
                                    QStringLiteral("3.Birim")};
    // The clamp keeps the index inside the three captions: -1 reads as the first and 5 as the
    // third. It affects the heading only; the rows are computed with the slot as given.
    summary.insert(QStringLiteral("Birim"), units[std::clamp(request.unitSlot, 0, 2)]);
    const QString& company = request.company;
    const QVariant stock =
        nameOf(list.db, QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"), company,
               request.ranges.stock);
    // Code and name are set together, so a single code without a stored name leaves both blank.
    if (stock.isValid()) {
        summary.insert(QStringLiteral("STOKKODU"), request.ranges.stock.from.trimmed());
        summary.insert(QStringLiteral("STOKADI"), stock);
    }
    // Leaves the blank set above in place when the range isn't a single code or the code has no
    // name.
    const auto single = [&](const char* field, const char* sql, const report_form::Range& range) {
        const QVariant name = nameOf(list.db, QString::fromLatin1(sql), company, range);
        if (name.isValid())
            summary.insert(QString::fromLatin1(field), name);
    };
    single("SATICI", "SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = ? LIMIT 1",
           request.ranges.representative);
    single("STOKGRUP1", "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ? LIMIT 1",
           request.ranges.mainGroup);
    // Unlike the helper above, this one writes the field in either case, with "TÜMÜ" standing in
    // whenever no name came back.
    const auto place = [&](const char* field, const char* sql, const report_form::Range& range) {
        QVariant name = nameOf(list.db, QString::fromLatin1(sql), company, range);
        summary.insert(QString::fromLatin1(field), name.isValid() ? name : QVariant(QStringLiteral("TÜMÜ")));
    };
    place("ISYERI", "SELECT ADI FROM isyeritanimi WHERE SIRKOD = ? AND KODU = ? LIMIT 1", request.workplace);
    place("BOLUM", "SELECT ADI FROM bolumtanimi WHERE SIRKOD = ? AND KODU = ? LIMIT 1", request.department);
    return summary;
}

}  // namespace

// The order is read, join, total per item, then shape into rows. The rows keep the order in which
// itemGroupTotals returns the items.
std::vector<QVariantMap> targetAnalysisRows(db::Database& db, const TargetAnalysisRequest& request) {
    // Each side summed on the server by item, unit and kind, the targets' groups before the sales'. The two
    // are read at once, the sales on a connection of the data layer's pool while the targets are read on the
    // window's own: a year of sales lines takes the server most of the listing, and the targets would wait
    // for it. Inside a transaction, whose uncommitted lines its own connection alone sees, one after the
    // other.
    std::vector<ItemGroup> groups;
    std::vector<ItemGroup> sales;
    // Each reader fills its own vector and the request is only read, so the two share nothing they
    // write to. The sales reader has to use the connection it is handed, not db, which the other
    // reader is using.
    db::readBeside(
        db, [&](db::Database& connection) { sales = sideGroups(connection, request, false); },
        [&] { groups = sideGroups(db, request, true); });
    // The groups are moved rather than copied; the sales vector is not read again after this.
    groups.insert(groups.end(), std::make_move_iterator(sales.begin()), std::make_move_iterator(sales.end()));
    // The targets are counted as entries, the sales as exits.
    const auto side = [](int kind) {
        // This mapping is what makes item.entries the target and item.exits the quantity sold
        // further down. Swapping the two here would turn the sign of what is left.
        return kind == kTargetKind  ? LineSide::Entry
               : kind == kSalesKind ? LineSide::Exit
                                    : LineSide::Neither;
    };
    // Every row is a copy of one holding every field, its values then set in the fields' sorted order: a
    // year's items are many, and a map filled key by key compares each key on its way in.
    static const QVariantMap prototype{
        {QStringLiteral("KODU"), {}},        {QStringLiteral("ADI"), {}},
        {QStringLiteral("BIRIM"), {}},       {QStringLiteral("HEDEF"), {}},
        {QStringLiteral("SATIS"), {}},       {QStringLiteral("KALAN"), {}},
        {QStringLiteral("GERCEKTUZDE"), {}}, {QStringLiteral("KALANYUZDE"), {}},
        {QStringLiteral("SATISTUTAR"), {}},  {QStringLiteral("HEDEFTUTAR"), {}},
        {QStringLiteral("KALANTUTAR"), {}}};
    std::vector<ItemTotals> items =
        itemGroupTotals(db, request.company, std::move(groups), request.unitSlot, side);
    std::vector<QVariantMap> rows;
    rows.reserve(items.size());
    // The items are not const because their texts are moved into the row below.
    for (ItemTotals& item : items) {
        const double target = item.entries;
        const double sold = item.exits;
        // Goes negative when more was sold than planned: a target of 100 with 130 sold leaves -30,
        // with percentages of 130 and -30.
        const double left = target - sold;
        const double targetAmount = item.entryAmount.toDouble();
        const double soldAmount = item.exitAmount.toDouble();
        QVariantMap row = prototype;
        // In the keys' order: ADI, BIRIM, GERCEKTUZDE, HEDEF, HEDEFTUTAR, KALAN, KALANTUTAR, KALANYUZDE,
        // KODU, SATIS, SATISTUTAR.
        const QVariant values[] = {
            std::move(item.name),      std::move(item.unit), ratio(sold, target),  target, targetAmount, left,
            targetAmount - soldAmount, ratio(left, target),  std::move(item.code), sold,   soldAmount};
        // QMap walks its entries in key order, so the values land on the right fields only while
        // the array follows the sorted names. A new field needs an entry in the prototype and a
        // value at its sorted place. With one of them missing, later values shift to wrong fields
        // or the iterator runs past the end.
        auto at = row.begin();
        for (const QVariant& value : values) (at++).value() = value;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The filter names given here are the ones the list function and stockLineRanges look up, and the
// column and footer names must match keys of the rows. A name changed in one place has to be
// changed in the others.
report_form::ReportDeclaration salesTargetAnalysisDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kSalesTargetAnalysisClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("Satış Hedef Analizi ");
    report_form::OptionFilter unit = unitFilter();
    unit.caption = QStringLiteral("Birim");
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")},
                 stockLineRange("workplace", QStringLiteral("İş Yeri"), true, "Tisyerilistesi", "KODU"),
                 stockLineRange("department", QStringLiteral("Bölüm"), true, "Tbolumlistesi", "KODU"),
                 stockLineRange("stock", QStringLiteral("Malzeme Kod Aralığı"), false, "Tstoklist", "KODU"),
                 stockLineRange("mainGroup", QStringLiteral("Malzeme Grup Aralığı"), true, "Tgrupl", "KODU"),
                 stockLineRange("representative", QStringLiteral("Müşteri Temsilcisi"), true,
                                shell::kRepresentativeListClass, "KODU"),
                 unit};
    d.datasetName = QStringLiteral("data");
    d.whileListing = report_form::WhileListing::WaitingText;
    // The same eleven names as the keys of the row prototype.
    d.fields = {"KODU",        "ADI",        "BIRIM",      "HEDEF",      "SATIS",     "KALAN",
                "GERCEKTUZDE", "KALANYUZDE", "SATISTUTAR", "HEDEFTUTAR", "KALANTUTAR"};
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Malzeme Kodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Malzeme Adı")},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                 {QStringLiteral("HEDEF"), QStringLiteral("Hedef"), format::kAmountMask},
                 {QStringLiteral("SATIS"), QStringLiteral("Satış"), format::kAmountMask},
                 {QStringLiteral("KALAN"), QStringLiteral("Kalan"), format::kAmountMask},
                 {QStringLiteral("GERCEKTUZDE"), QStringLiteral("Gerçek%"), kPercentMask},
                 {QStringLiteral("KALANYUZDE"), QStringLiteral("Kalan%"), kPercentMask},
                 {QStringLiteral("SATISTUTAR"), QStringLiteral("Satış Tutarı"), format::kAmountMask},
                 {QStringLiteral("HEDEFTUTAR"), QStringLiteral("Hedef Tutar"), format::kAmountMask},
                 {QStringLiteral("KALANTUTAR"), QStringLiteral("Kalan Tutar"), format::kAmountMask}};
    using report_form::FooterCell;
    // Quantities and amounts are summed, but the percentages are averaged over the rows. Items
    // with 50 of 100 and 10 of 10 sold average 75, although their sums give 60 of 110, about 54.5.
    d.footer = {{QStringLiteral("HEDEF"), FooterCell::Kind::Sum, format::kAmountMask},
                {QStringLiteral("SATIS"), FooterCell::Kind::Sum, format::kAmountMask},
                {QStringLiteral("KALAN"), FooterCell::Kind::Sum, format::kAmountMask},
                {QStringLiteral("SATISTUTAR"), FooterCell::Kind::Sum, format::kAmountMask},
                {QStringLiteral("HEDEFTUTAR"), FooterCell::Kind::Sum, format::kAmountMask},
                {QStringLiteral("KALANTUTAR"), FooterCell::Kind::Sum, format::kAmountMask},
                {QStringLiteral("GERCEKTUZDE"), FooterCell::Kind::Average, kPercentMask},
                {QStringLiteral("KALANYUZDE"), FooterCell::Kind::Average, kPercentMask}};
    d.summaryFields = {"SIRKET",    "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU", "STOKADI",
                       "STOKGRUP1", "SATICI",          "Birim",       "ISYERI",   "BOLUM"};
    d.templateFile = QStringLiteral("WRAPOR\\satishedefanalizi.prt");
    d.emptyListMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    // Captures nothing: the login, the database and the filter values all arrive with the list
    // request.
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        TargetAnalysisRequest request;
        // Company and period come from the login, not from the filters, so dates outside the
        // login's period find no lines of another one.
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.period = list.ctx.sirketBilgileri().DONEM;
        request.periodCode = list.ctx.sirketBilgileri().DONEMKODU;
        request.from = values.from;
        request.to = values.to;
        request.ranges = stockLineRanges(values);
        request.workplace = values.range(QStringLiteral("workplace"));
        request.department = values.range(QStringLiteral("department"));
        request.unitSlot = values.option(QStringLiteral("unit"));
        report_form::ListResult result;
        result.summary = analysisSummary(list, request);
        result.rows = targetAnalysisRows(list.db, request);
        return result;
    };
    return d;
}

}  // namespace zitra::reports
