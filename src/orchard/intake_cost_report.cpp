/*
 * Sets the quantities received from orchards against what the producers' contracts estimate, and
 * declares the window that shows the result. listIntakeCost gathers weighbridge sums and orchard
 * lines into one working vector, sorts it, folds runs of equal account and product into rows,
 * appends lump-sum contracts still without a row, then adds contract sums, remainders, prices and
 * totals. Rows are QVariantMaps, and the presence of the key FIRKOD decides whether a row gets
 * contract figures and is listed. The declaration's list callback builds the filter from the
 * window's values, so filter keys and field names must agree on both sides.
 */
#include "orchard/intake_cost_report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "format/masks.h"
#include "money/money.h"
#include "orchard/orchard_parts.h"
#include "orchard/report_ranges.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/card_units.h"
#include "stock/stock_count_report_form.h"

namespace zitra::orchard {

namespace {

// One received quantity before grouping, still in the unit of its source. Weighbridge rows leave
// account, waste and pieces at 0 and use KG as their unit, while orchard lines fill all the
// fields.
struct WorkingRow {
    double account = 0;  // 0: none
    QString code;
    QString name;
    QString unit;
    double quantity = 0;
    double waste = 0;
    double pieces = 0;
};

// Appends the range conditions shared by both intake queries. The placeholders are positional, so
// a condition and its two values must be added together and in the same order, after whatever the
// caller has already bound. Both source tables must know the columns MALKODU, STOKGRUPKODU and
// FIRKOD by these names.
void addCostRanges(QString& sql, QVariantList& params, const IntakeCostFilter& filter,
                   const char* dateColumn) {
    // A single arg() call fills both occurrences of %1. A column name cannot be bound as a
    // parameter, so it goes into the text itself and the callers pass literals. Both dates are
    // inclusive.
    sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(QString::fromLatin1(dateColumn));
    params << filter.from << filter.to;
    if (filter.stockCode.applies()) {
        sql += QStringLiteral(" AND MALKODU >= ? AND MALKODU <= ?");
        params << filter.stockCode.from << filter.stockCode.to;
    }
    // Group and account bounds go through numberBound before binding, unlike the stock code bounds
    // above, which are bound as they stand.
    if (filter.mainGroup.applies()) {
        sql += QStringLiteral(" AND STOKGRUPKODU >= ? AND STOKGRUPKODU <= ?");
        params << stock::numberBound(filter.mainGroup.from) << stock::numberBound(filter.mainGroup.to);
    }
    if (filter.account.applies()) {
        sql += QStringLiteral(" AND FIRKOD >= ? AND FIRKOD <= ?");
        params << stock::numberBound(filter.account.from) << stock::numberBound(filter.account.to);
    }
}

const QString kQuantity = QStringLiteral("###,##0.##");
using format::kAmountMask;

// An invalid or null result becomes an empty string through toString(), so callers show a blank
// name when the account has none.
QString accountName(db::Database& db, const QString& company, qint64 account) {
    return db
        .scalar(QStringLiteral("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                {company, account})
        .toString();
}

}  // namespace

// Returns listed rows in order of account and code, followed by the lump-sum contracts that had no
// row. The totals are taken before the unlisted rows are dropped, so the steps below must keep
// that order.
IntakeCost listIntakeCost(db::Database& db, const IntakeCostFilter& filter) {
    std::vector<WorkingRow> working;
    {
        // The weighbridge rows are summed by the database and carry account 0, even when an
        // account range narrows the query. They therefore form groups of their own by product,
        // merged with orchard lines whose FIRKOD is 0 or null.
        QString sql = QStringLiteral(
            "SELECT MALKODU, MALADI, SUM(FIRESIZ) AS MIKTAR FROM kantargiris WHERE SIRKOD = ? AND FISTUR = "
            "10");
        QVariantList params{filter.company};
        addCostRanges(sql, params, filter, "GIRISTARIHI");
        sql += QStringLiteral(" GROUP BY MALKODU, MALADI ORDER BY MALKODU, MALADI");
        for (const QVariantMap& row : db.rows(sql, params))
            working.push_back({0, row.value(QStringLiteral("MALKODU")).toString(),
                               row.value(QStringLiteral("MALADI")).toString(), QStringLiteral("KG"),
                               row.value(QStringLiteral("MIKTAR")).toDouble(), 0, 0});
    }
    {
        // Orchard lines are fetched singly rather than summed in SQL, because lines of one product
        // may be in different units and must be converted before they can be added.
        QString sql = QStringLiteral(
            "SELECT FIRKOD, MALKODU, MALADI, BIRIMI, MIKTAR, FARK, PARCASAYIS FROM stkdet "
            "WHERE SIRKOD = ? AND FISTUR = 200");
        QVariantList params{filter.company};
        addCostRanges(sql, params, filter, "FISTAR");
        // This order survives the stable sort below, so the first line of an account's group is
        // its earliest one, and that line supplies the product name shown.
        sql += QStringLiteral(" ORDER BY FISTAR, FISNO, SIRA");
        for (const QVariantMap& row : db.rows(sql, params))
            working.push_back({row.value(QStringLiteral("FIRKOD")).toDouble(),
                               row.value(QStringLiteral("MALKODU")).toString(),
                               row.value(QStringLiteral("MALADI")).toString(),
                               row.value(QStringLiteral("BIRIMI")).toString(),
                               row.value(QStringLiteral("MIKTAR")).toDouble(),
                               row.value(QStringLiteral("FARK")).toDouble(),
                               row.value(QStringLiteral("PARCASAYIS")).toDouble()});
    }
    // The grouping loop only joins neighbours, so equal account and code pairs must end up side by
    // side. Stability matters too: an ordinary sort could let a different line head the group and
    // change its displayed name.
    std::stable_sort(working.begin(), working.end(), [](const WorkingRow& a, const WorkingRow& b) {
        return a.account != b.account ? a.account < b.account : a.code < b.code;
    });

    IntakeCost result;
    std::vector<QVariantMap> rows;
    // One pass handles one run of equal account and code. The reference head stays valid
    // throughout because working is no longer changed here.
    for (std::size_t first = 0; first < working.size();) {
        const WorkingRow& head = working[first];
        // Without a stock card the units stay default-constructed, and inMainUnits works from
        // those.
        stock::CardUnits units;
        const auto card = db.rows(QStringLiteral("SELECT BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, "
                                                 "`3BIRIMMIKTAR` FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                                  {filter.company, head.code});
        if (!card.empty())
            units = stock::cardUnitsOf(card.front());
        double quantity = 0;
        money::Money waste;
        double pieces = 0;
        std::size_t next = first;
        // The scan starts at the head itself, so next ends at least one past first and the outer
        // loop advances.
        for (; next < working.size() && working[next].account == head.account &&
               working[next].code == head.code;
             ++next) {
            const WorkingRow& line = working[next];
            const std::optional<double> inMain = stock::inMainUnits(units, line.unit, line.quantity);
            // A line that cannot be expressed in the main unit adds nothing, neither quantity nor
            // waste nor pieces. The continue still steps next forward, so the line is consumed
            // with its group instead of starting another one.
            if (!inMain)
                continue;
            quantity += *inMain;
            // Waste is added up as Money, so it is converted with fromDouble line by line and
            // turned back into a double only for the row.
            waste += money::Money::fromDouble(line.waste);
            pieces += line.pieces;
        }
        // The clamp keeps the index within the three units and away from negative values, which
        // the cast to size_t would turn into huge ones.
        const stock::CardUnit& chosen = units[std::size_t(std::clamp(filter.unitIndex, 0, 2))];
        // A unit without a name makes the row read "Tanımsız" with zero quantity, waste and
        // pieces. A named unit divides the main-unit quantity by its factor: 1000 in the main unit
        // with a factor of 25 gives 40. A factor of 0 yields 0 instead of a division by zero.
        const bool named = !chosen.name.isEmpty();
        QVariantMap row{{QStringLiteral("KODU"), head.code},
                        {QStringLiteral("ADI"), head.name},
                        {QStringLiteral("GIRISLER"),
                         named && chosen.factor != 0 ? tenThousandths(quantity / chosen.factor) : 0.0},
                        {QStringLiteral("BIRIM"), named ? chosen.name : QStringLiteral("Tanımsız")},
                        {QStringLiteral("GIRISLERINISKONTOSU"), named ? waste.toDouble() : 0.0},
                        {QStringLiteral("PARCASAYISI"), named ? pieces : 0.0},
                        {QStringLiteral("CIKISLAR"), 0.0},
                        {QStringLiteral("GIRISLERINTUTARI"), 0.0}};
        // FIRKOD is set only when the account has a card. Without the key the row gets no contract
        // figures and is left out of the list, yet its quantity still reaches the totals.
        if (head.account != 0) {
            const auto account =
                db.rows(QStringLiteral("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                        {filter.company, head.account});
            if (!account.empty()) {
                row.insert(QStringLiteral("FIRKOD"), account.front().value(QStringLiteral("FIRKOD")));
                row.insert(QStringLiteral("FIRMAADI"), account.front().value(QStringLiteral("FIRMAADI")));
            }
        }
        rows.push_back(std::move(row));
        first = next;
    }

    // Lump-sum contracts of the ranges with no producer-and-product row yet: one row each.
    {
        // Neither the dates nor the main group narrow this query, so a contract can appear
        // although nothing was received in the period. The left join keeps contracts whose account
        // has no card, with a null name.
        QString sql = QStringLiteral(
            "SELECT s.FIRKOD, f.FIRMAADI, s.MALKODU, s.MALADI FROM sozlesmebahce s "
            "LEFT JOIN firma f ON f.SIRKOD = s.SIRKOD AND f.FIRKOD = s.FIRKOD "
            "WHERE s.SIRKOD = ? AND s.FIYAT = 0");
        QVariantList params{filter.company};
        if (filter.account.applies()) {
            sql += QStringLiteral(" AND s.FIRKOD >= ? AND s.FIRKOD <= ?");
            params << stock::numberBound(filter.account.from) << stock::numberBound(filter.account.to);
        }
        if (filter.stockCode.applies()) {
            sql += QStringLiteral(" AND s.MALKODU >= ? AND s.MALKODU <= ?");
            params << filter.stockCode.from << filter.stockCode.to;
        }
        sql += QStringLiteral(
            " GROUP BY s.FIRKOD, f.FIRMAADI, s.MALKODU, s.MALADI ORDER BY s.FIRKOD, s.MALKODU");
        for (const QVariantMap& contract : db.rows(sql, params)) {
            const double account = contract.value(QStringLiteral("FIRKOD")).toDouble();
            const QString code = contract.value(QStringLiteral("MALKODU")).toString();
            // The search also covers rows appended earlier in this loop. The query groups by
            // product name as well, so a product contracted under two names arrives twice, and the
            // second arrival is skipped here. Group rows without FIRKOD never match, so an account
            // without a card can still get a contract row.
            const bool listed = std::any_of(rows.begin(), rows.end(), [&](const QVariantMap& row) {
                return row.contains(QStringLiteral("FIRKOD")) &&
                       row.value(QStringLiteral("FIRKOD")).toDouble() == account &&
                       row.value(QStringLiteral("KODU")).toString() == code;
            });
            if (listed)
                continue;
            // Nothing was received for these rows, so GIRISLER is 0. The estimate and the amount
            // also start at 0 and are filled by the next loop, like those of the other rows with
            // an account.
            rows.push_back({{QStringLiteral("FIRKOD"), account},
                            {QStringLiteral("FIRMAADI"), contract.value(QStringLiteral("FIRMAADI"))},
                            {QStringLiteral("KODU"), code},
                            {QStringLiteral("ADI"), contract.value(QStringLiteral("MALADI"))},
                            {QStringLiteral("GIRISLER"), 0.0},
                            {QStringLiteral("BIRIM"), QStringLiteral("KG")},
                            {QStringLiteral("GIRISLERINISKONTOSU"), 0.0},
                            {QStringLiteral("PARCASAYISI"), 0.0},
                            {QStringLiteral("CIKISLAR"), 0.0},
                            {QStringLiteral("GIRISLERINTUTARI"), 0.0}});
        }
    }

    // The contracts of every producer-and-product row.
    money::Money amount;
    double received = 0;
    double estimated = 0;
    for (QVariantMap& row : rows) {
        if (row.contains(QStringLiteral("FIRKOD"))) {
            // All contracts of the account and product are summed here, priced and lump-sum alike
            // and regardless of date.
            const auto sums = db.rows(
                QStringLiteral("SELECT SUM(MIKTAR) AS MIKTAR, SUM(TUTAR) AS TUTAR FROM sozlesmebahce "
                               "WHERE SIRKOD = ? AND FIRKOD = ? AND MALKODU = ?"),
                {filter.company, row.value(QStringLiteral("FIRKOD")), row.value(QStringLiteral("KODU"))});
            if (!sums.empty()) {
                row.insert(QStringLiteral("CIKISLAR"),
                           tenThousandths(sums.front().value(QStringLiteral("MIKTAR")).toDouble()));
                row.insert(QStringLiteral("GIRISLERINTUTARI"),
                           money::Money::fromDouble(sums.front().value(QStringLiteral("TUTAR")).toDouble())
                               .toDouble());
            }
        }
        const double in = row.value(QStringLiteral("GIRISLER")).toDouble();
        const double estimate = row.value(QStringLiteral("CIKISLAR")).toDouble();
        const double value = row.value(QStringLiteral("GIRISLERINTUTARI")).toDouble();
        // The remainder goes negative when more came in than was estimated: 1000 estimated and
        // 1200 received gives -200.
        row.insert(QStringLiteral("KALAN"), tenThousandths(estimate - in));
        // The price refers to the chosen unit, since the received quantity is already converted.
        // An amount of 5000 over 40 units gives 125, and a row with nothing received gets 0
        // instead of a division by zero.
        row.insert(QStringLiteral("BIRIMFIYAT"), in != 0 ? tenThousandths(value / in) : 0.0);
        received += in;
        estimated += estimate;
        amount += money::Money::fromDouble(value);
    }
    result.received = tenThousandths(received);
    result.estimated = tenThousandths(estimated);
    // Taken from the two running sums, so it covers unlisted rows as well and can differ from the
    // sum of the listed KALAN values.
    result.remaining = tenThousandths(estimated - received);
    result.amount = amount.toDouble();
    // Weighbridge intakes and groups without an account card count in the totals but are not listed.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(result.rows),
                 [](const QVariantMap& row) { return row.contains(QStringLiteral("FIRKOD")); });
    return result;
}

// These names are the keys listIntakeCost puts into its rows, so a rename has to be made in both
// places and in the declaration's columns. The static list is built once, which keeps the returned
// reference valid.
const QStringList& intakeCostFields() {
    static const QStringList fields{QStringLiteral("FIRKOD"),
                                    QStringLiteral("FIRMAADI"),
                                    QStringLiteral("KODU"),
                                    QStringLiteral("ADI"),
                                    QStringLiteral("GIRISLERINISKONTOSU"),
                                    QStringLiteral("GIRISLER"),
                                    QStringLiteral("CIKISLAR"),
                                    QStringLiteral("KALAN"),
                                    QStringLiteral("BIRIM"),
                                    QStringLiteral("PARCASAYISI"),
                                    QStringLiteral("BIRIMFIYAT"),
                                    QStringLiteral("GIRISLERINTUTARI")};
    return fields;
}

// Several keys carry other content than they suggest: GIRISLERINISKONTOSU holds waste, CIKISLAR
// the contracts' estimated tonnage and GIRISLERINTUTARI the agreed amount. The column captions
// give the actual meaning.
report_form::ReportDeclaration intakeCostReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kIntakeCostReportClass);
    d.caption = QStringLiteral("Bahçe Girişlerin Toplam Maliyeti");
    report_form::CodeRangeFilter groups = defaultedRange("mainGroup", QStringLiteral("Stok Grup Aralığı"),
                                                         true, "Tgrupl", "KODU", kHighestCode);
    groups.pickMovesOn = true;
    report_form::CodeRangeFilter accounts =
        defaultedRange("account", QStringLiteral("Cari Kod Aralığı"), true, shell::kAccountPickListClass,
                       "FIRKOD", kHighestCode);
    // The database pointer is tested before it is dereferenced, so without a database the name
    // stays blank.
    accounts.nameOf = [](session::FormContext& ctx, qint64 account) {
        return ctx.database() ? accountName(*ctx.database(), ctx.sirketBilgileri().SIRKOD, account)
                              : QString();
    };
    // The position of a choice is the unit index handed to listIntakeCost, so these three entries
    // must stay in the order main, second, third.
    report_form::OptionFilter unit{
        QStringLiteral("unit"),
        QStringLiteral("Birim Kriterleri"),
        {QStringLiteral("Ana Birim"), QStringLiteral("2. Birim"), QStringLiteral("3. Birim")}};
    unit.inEnterOrder = false;
    // The filters are copied into the list, so settings such as pickMovesOn, nameOf and
    // inEnterOrder have to be made before this point.
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
                 // Thirteen "ş": above every code, "ÜZÜM" included, where "ZZZZZZZZZ" would stop short.
                 defaultedRange("stock", QStringLiteral("Stok Kodu Aralığı"), false, "Tstoklist", "KODU",
                                QString(13, QChar(0x015F))),
                 groups, accounts, unit};
    d.datasetName = QStringLiteral("data");
    d.fields = intakeCostFields();
    d.columns = {{QStringLiteral("FIRKOD"), QStringLiteral("Firma Kodu"), {}},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Firma Adı"), {}},
                 {QStringLiteral("KODU"), QStringLiteral("StoK Kodu"), {}},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı"), {}},
                 {QStringLiteral("GIRISLERINISKONTOSU"), QStringLiteral("Fire Miktarı"), kAmountMask},
                 {QStringLiteral("GIRISLER"), QStringLiteral("Girişler"), kQuantity},
                 {QStringLiteral("CIKISLAR"), QStringLiteral("Tahmini Tonaj"), kQuantity},
                 {QStringLiteral("KALAN"), QStringLiteral("Kalan"), kQuantity},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim"), {}},
                 {QStringLiteral("PARCASAYISI"), QStringLiteral("Parça Sayısı"), {}},
                 {QStringLiteral("BIRIMFIYAT"), QStringLiteral("Birim Fiyat"), kAmountMask},
                 {QStringLiteral("GIRISLERINTUTARI"), QStringLiteral("Mal Bedeli"), kAmountMask}};
    // The fields chosen here and on the next line are the keys under which the list callback
    // supplies its totals.
    for (const char* field : {"GIRISLER", "CIKISLAR", "KALAN"})
        d.footer.push_back({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, {}});
    d.footer.push_back({QStringLiteral("GIRISLERINTUTARI"), report_form::FooterCell::Kind::Sum, kAmountMask});
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("BASLANGISTARIHI"),
                       QStringLiteral("BITISTARIHI"), QStringLiteral("CARIHESAPADI"),
                       QStringLiteral("KRITER")};
    d.templateFile = QStringLiteral(":/orchard/toplammaliyet.prt");
    d.printing.to = report_form::Printing::To::Printer;
    d.offersDesign = false;
    d.spreadsheetExport = report_form::SpreadsheetExport::ShownColumnsOpened;
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdıralacak Bilgi Yok");
    // Captures nothing and works from the request alone. The names passed to codeRangeOf and
    // option must equal the keys given to the filters above.
    d.list = [](const report_form::ListRequest& request) {
        const report_form::FilterValues& values = request.filters;
        IntakeCostFilter filter;
        filter.company = request.ctx.sirketBilgileri().SIRKOD;
        filter.from = values.from;
        filter.to = values.to;
        filter.stockCode = codeRangeOf(values, "stock");
        filter.mainGroup = codeRangeOf(values, "mainGroup");
        filter.account = codeRangeOf(values, "account");
        filter.unitIndex = std::clamp(values.option(QStringLiteral("unit")), 0, 2);
        IntakeCost cost = listIntakeCost(request.db, filter);
        report_form::ListResult result;
        // Only the rows are moved out, so the plain totals in cost can still be read below.
        result.rows = std::move(cost.rows);
        // These totals cover unlisted groups too. With 1000 received in listed rows and 500 at the
        // weighbridge, the footer shows 1500.
        result.footer = QVariantMap{{QStringLiteral("GIRISLER"), cost.received},
                                    {QStringLiteral("CIKISLAR"), cost.estimated},
                                    {QStringLiteral("KALAN"), cost.remaining},
                                    {QStringLiteral("GIRISLERINTUTARI"), cost.amount}};
        QString account;
        // The heading names an account only when the range comes down to a single number, and
        // otherwise stays empty.
        if (const std::optional<qint64> single = values.range(QStringLiteral("account")).singleNumber())
            account = accountName(request.db, filter.company, *single);
        // The keys match summaryFields above. KRITER is a fixed text and does not depend on the
        // filters.
        result.summary = {{QStringLiteral("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGISTARIHI"), filter.from},
                          {QStringLiteral("BITISTARIHI"), filter.to},
                          {QStringLiteral("CARIHESAPADI"), account},
                          {QStringLiteral("KRITER"), QStringLiteral("KABALA ANLAŞMA")}};
        return result;
    };
    return d;
}

}  // namespace zitra::orchard
