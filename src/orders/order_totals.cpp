/*
 * Totals open order lines per item, in up to three of the card's units, for sales or purchase
 * orders. The list function reads the lines sorted by item code together with their card units,
 * orderTotalRows walks them and collects quantities and amounts per unit, and orderTotalRowOf
 * turns a finished item into a row. Amounts are summed as whole ten-thousandths and become
 * decimals again at the end. The ticked units travel as a bit set from the filter through to the
 * row, and the summary repeats them for the printed heading.
 */
#include "orders/order_totals.h"

#include <cmath>

#include "format/masks.h"
#include "money/money.h"
#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/report_account_ranges.h"
#include "stock/stock_count_report.h"
#include "stock/stock_count_report_form.h"
#include "stock/warehouse_flow_report.h"
#include "text/source_text.h"

namespace zitra::orders {

namespace {

using text::s;

// The order is that of the six amount columns in the statement of orderTotals, which are read by
// position: TUTAR lands in KDVSIZTUTAR, KDVTUT in KDV. A change here needs the same change in the
// SELECT.
const char* const kRowAmounts[6] = {"KDVSIZTUTAR", "ISKONTOTUTARI", "KDVSIZISKDUSTUTAR",
                                    "OTVTOPLAMI",  "KDV",           "TOPLAMSATIRTUTARI"};

// What one item's lines in one of its three units add up to; the array index is the unit, 0 for
// the main one.
struct UnitSlot {
    double quantity = 0;
    // Whole numbers keep long sums exact, where adding doubles would gather rounding errors: 12.5
    // is held as 125000.
    std::array<qint64, 6> sums{};  // ten-thousandths
};

// The first line of an item stands for all of them: its code, name and card units go into the row.
QVariantMap orderTotalRowOf(const OrderTotalLine& first, const std::array<UnitSlot, 3>& perUnit,
                            int tickedUnits) {
    // The total is in main units over all three slots, ticked or not. With factors 12 and 144,
    // quantities of 4, 3 and 1 give 4 + 36 + 144 = 184.
    const stock::CardUnits& units = first.units;
    const double total =
        perUnit[0].quantity + perUnit[1].quantity * units[1].factor + perUnit[2].quantity * units[2].factor;
    QVariantMap row{{s("KODU"), first.code}, {s("ADI"), first.name.left(40)}};
    // Quantities and amounts follow different rules. A ticked unit shows the item's whole quantity
    // restated in that unit, while the amounts take in just the lines that were ordered in a
    // ticked unit.
    std::array<qint64, 6> sums{};
    static const char* const kQuantity[3] = {"ANAMIKTAR", "MIKTAR2", "MIKTAR3"};
    static const char* const kUnit[3] = {"ANABIRIM", "BIRIM2", "BIRIM3"};
    for (int i = 0; i < 3; ++i) {
        // The main unit counts as present even without a name, so an item whose card is gone can
        // still show its row.
        const bool has = i == 0 || !units[i].name.isEmpty();
        // Bit i stands for unit i: 5 is main and third. For a unit passed over, its quantity and
        // unit keys are left out of the row altogether.
        if (!has || !(tickedUnits & (1 << i)))
            continue;
        row.insert(s(kUnit[i]), units[i].name);
        // The main unit is always taken as 1, in line with the total above. A factor of 0 on
        // another unit shows 0 instead of dividing by it.
        const double factor = i == 0 ? 1.0 : units[i].factor;
        row.insert(s(kQuantity[i]), factor == 0 ? 0.0 : total / factor);
        for (int a = 0; a < 6; ++a) sums[a] += perUnit[i].sums[a];
    }
    // The six amounts are written even when no unit was ticked; they are then 0.
    for (int a = 0; a < 6; ++a) row.insert(s(kRowAmounts[a]), static_cast<double>(sums[a]) / 10000.0);
    return row;
}

// The single codes' names for the printed heading; a code not on file leaves its field empty.
void nameSingleCodes(db::Database& db, const QString& company, const report_form::FilterValues& filters,
                     QVariantMap& summary) {
    // A range is named when it is narrowed to one code, since a wider one has no single name to
    // print.
    const report_form::Range items = filters.range(s("item"));
    if (items.isSingle()) {
        const std::vector<QVariantMap> card =
            db.rows(s("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ?"), {company, items.from});
        if (!card.empty()) {
            summary.insert(s("STOKKODU"), card.front().value(s("KODU")).toString().left(20));
            summary.insert(s("STOKADI"), card.front().value(s("ADI")).toString().left(100));
        }
    }
    // Each statement takes the company and then the code and returns one name, so the loop below
    // can treat them alike. The width is the length the name is cut to.
    static const struct {
        const char* key;
        const char* field;
        const char* sql;
        int width;
    } kNames[] = {{"itemGroup", "STOKGRUP1", "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ?", 50},
                  {"itemGroup1", "STOKGRUP2", "SELECT ADI FROM altgrup WHERE SIRKOD = ? AND KODU = ?", 50},
                  {"itemGroup2", "STOKGRUP3", "SELECT ADI FROM detaygrup WHERE SIRKOD = ? AND KODU = ?", 20},
                  {"supplier", "URETICI", "SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?", 50}};
    for (const auto& name : kNames) {
        const report_form::Range bounds = filters.range(s(name.key));
        if (!bounds.isSingle())
            continue;
        // The item code above is bound as text; these codes are numeric and pass through
        // numberBound first.
        const QVariant found = db.scalar(s(name.sql), {company, stock::numberBound(bounds.from)});
        if (found.isValid() && !found.isNull())
            summary.insert(s(name.field), found.toString().left(name.width));
    }
    stock::nameSingleAccountRanges(db, company, filters, summary, QString());
}

report_form::ListResult orderTotals(double type, const QString& kindTitle,
                                    const report_form::ListRequest& list) {
    const auto& filters = list.filters;
    const QString& company = list.ctx.sirketBilgileri().SIRKOD;
    // The left join keeps lines whose item has no card, and the name comes from the line itself.
    // k.KODU is read last purely to tell whether a card was found.
    QString sql =
        s("SELECT d.MALKODU, d.MALADI, d.BIRIMI, d.MIKTAR, d.TUTAR, d.TOPLAMISKONTOTUTARI, "
          "d.KDVSIZISKDUSTUTAR, "
          "d.OTVTOPLAMI, d.KDVTUT, d.TOPLAMSATIRTUTARI, k.BIRIM, k.`2BIRIM`, k.`2BIRIMMIKTAR`, k.`3BIRIM`, "
          "k.`3BIRIMMIKTAR`, k.KODU FROM irsstkdet d LEFT JOIN stok k ON k.SIRKOD = d.SIRKOD AND k.KODU = "
          "d.MALKODU WHERE d.SIRKOD = ? AND d.FISTUR = ? AND d.IRSTAR BETWEEN ? AND ? AND (d.FATNO = 0 OR "
          "d.FATNO IS NULL)");
    QVariantList params{company, type, filters.from, filters.to};
    report_form::appendOpenLowerRange(sql, params, s("d.MALKODU"), filters.range(s("item")), false);
    // These four columns hold numbers and pass true as the last argument, where the item code
    // passes false.
    for (const auto& [key, column] :
         {std::pair{"itemGroup", "d.STOKGRUPKODU"}, std::pair{"itemGroup1", "d.STOKGRUPKODU1"},
          std::pair{"itemGroup2", "d.STOKGRUPKODU2"}, std::pair{"supplier", "d.Uretici"}})
        report_form::appendOpenLowerRange(sql, params, s(column), filters.range(s(key)), true);
    stock::appendAccountRanges(sql, params, filters, s("d."));
    // orderTotalRows closes an item as soon as the code changes, so without this order one item
    // would be spread over several rows.
    sql += s(" ORDER BY d.SIRKOD, d.MALKODU");

    // The lines are read in full before totalling, which lets the progress report give the number
    // of lines as its end.
    std::vector<OrderTotalLine> lines;
    db::Query read = list.db.exec(sql, params);
    while (read.next()) {
        OrderTotalLine line;
        line.code = read.value(0).toString();
        line.name = read.value(1).toString();
        line.unit = read.value(2).toString();
        line.quantity = read.value(3).toDouble();
        // Columns 4 to 9, in the order of kRowAmounts.
        for (int a = 0; a < 6; ++a) line.amounts[a] = read.value(4 + a).toDouble();
        // KODU is null when the join found no card. The item then has one unnamed unit of factor
        // 1: a line with an empty unit counts in it, a line with a named unit matches nothing.
        if (read.value(15).isNull()) {
            line.units = {stock::CardUnit{QString(), 1.0}, stock::CardUnit{}, stock::CardUnit{}};
        } else {
            line.units = stock::cardUnitsOf({{s("BIRIM"), read.value(10)},
                                             {s("2BIRIM"), read.value(11)},
                                             {s("2BIRIMMIKTAR"), read.value(12)},
                                             {s("3BIRIM"), read.value(13)},
                                             {s("3BIRIMMIKTAR"), read.value(14)}});
        }
        lines.push_back(std::move(line));
    }
    const int ticked = filters.option(s("units"));
    report_form::ListResult result;
    result.rows = orderTotalRows(lines, ticked, list.advancer());
    result.summary = {{s("SIRKET"), list.ctx.sirketBilgileri().CompanyName.left(50)},
                      {s("BASLANGISTARIHI"), filters.from},
                      {s("BITISTARIHI"), filters.to},
                      {s("RAPORTURU"), kindTitle}};
    static const char* const kTicked[3][2] = {
        {"anabirim", "Ana Birim"}, {"2birim", "2 Birim"}, {"3birim", "3 Birim"}};
    // The heading gets the names of the ticked units and empty text for the others. With 5 ticked,
    // anabirim and 3birim are filled and 2birim is blank.
    for (int i = 0; i < 3; ++i)
        result.summary.insert(s(kTicked[i][0]), (ticked & (1 << i)) ? s(kTicked[i][1]) : QString());
    nameSingleCodes(list.db, company, filters, result.summary);
    return result;
}

}  // namespace

// Expects lines of equal code next to each other, as the statement delivers them. It runs in one
// pass and touches no database, so it can be called with lines made by hand.
std::vector<QVariantMap> orderTotalRows(const std::vector<OrderTotalLine>& lines, int tickedUnits,
                                        const report_form::Advance& advance) {
    std::vector<QVariantMap> rows;
    // Index of the line that opened the current item; lines are compared with it and its card
    // units apply to the whole item.
    size_t first = 0;
    std::array<UnitSlot, 3> perUnit{};
    for (size_t i = 0; i < lines.size(); ++i) {
        // The callback may be empty, and the first line is not reported because nothing has been
        // done by then.
        if (advance && i > 0)
            advance(qsizetype(i), qsizetype(lines.size()));
        const OrderTotalLine& line = lines[i];
        // A new code closes the item before it. All three slots must be cleared, or its sums would
        // run on into the next.
        if (line.code != lines[first].code) {
            rows.push_back(orderTotalRowOf(lines[first], perUnit, tickedUnits));
            first = i;
            perUnit = {};
        }
        const stock::CardUnits& units = lines[first].units;
        // The first unit whose name equals the line's takes it, and the break keeps a card with
        // two equal unit names from counting the line twice. A line that matches none adds
        // nothing, yet its item still gets a row.
        for (int slot = 0; slot < 3; ++slot) {
            if (units[slot].name != line.unit)
                continue;
            perUnit[slot].quantity += line.quantity;
            // Each amount is rounded on its own, halves away from zero, before it is added, so the
            // total is the sum of the rounded amounts and not a rounded sum.
            for (int a = 0; a < 6; ++a)
                perUnit[slot].sums[a] +=
                    money::checkedMoney(line.amounts[a], "Tutar", money::RoundingMode::HalfAwayFromZero)
                        .units();
            break;
        }
    }
    // Closes the last item, which no change of code follows. Without lines there is no first one
    // to read, and the result stays empty.
    if (!lines.empty())
        rows.push_back(orderTotalRowOf(lines[first], perUnit, tickedUnits));
    return rows;
}

report_form::ReportDeclaration orderTotalsDeclaration(bool purchase) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(purchase ? kPurchaseOrderTotalsClass : kSalesOrderTotalsClass);
    d.caption = purchase ? s("Satınalma Sipariş Toplamları") : s("Satış Sipariş Toplamları");
    d.whileListing = report_form::WhileListing::WaitingTextAndGaugeInPlaceOfResult;
    d.filtersPageCaption = s("Paremetreler");
    d.firstPageCaption = s("Rapor");
    d.filters.push_back(report_form::DateRangeFilter{s("Tarih Aralığı")});
    report_form::CodeRangeFilter items = stock::stockRangeFilter(
        "item", purchase ? s("Stok Kodu Aralığı") : s("Stok Kod Aralığı"), false, "Tstoklist", "KODU");
    items.emptyFrom = s("0");
    items.emptyTo = QString(13, QChar(0x015F));  // "ş" sorts after every code
    d.filters.push_back(items);
    // The four ranges differ in key, caption, pick list and field alone. Their keys are the ones
    // orderTotals and nameSingleCodes ask for.
    const struct {
        const char* key;
        QString caption;
        const char* picker;
        const char* field;
    } numbered[] = {
        {"itemGroup", purchase ? s("Stok  Grup Aralığı 1") : s("Stok Grup Aralığı 1"), "Tgrupl", "KODU"},
        {"itemGroup1", s("Stok Grup Aralığı 2"), "Taltgrupl", "KODU"},
        {"itemGroup2", s("Stok Grup Aralığı 3"), "Tdetaygrupl", "KODU"},
        {"supplier", s("Tedarikçi"), shell::kAccountPickListClass, "FIRKOD"}};
    for (const auto& range : numbered) {
        report_form::CodeRangeFilter filter =
            stock::stockRangeFilter(range.key, range.caption, true, range.picker, range.field);
        // A blank bound falls back to these, so a range left empty runs from 0 to 999999999.
        filter.emptyFrom = s("0");
        filter.emptyTo = s("999999999");
        filter.wholeNumbers = report_form::WholeNumbers::Always;
        d.filters.push_back(filter);
    }
    for (const report_form::CodeRangeFilter& range : stock::accountRangeFilters()) d.filters.push_back(range);
    report_form::OptionFilter units{s("units"), s("Birim"), {s("Ana Birim"), s("2. Birim"), s("3. Birim")}};
    // With check boxes the option's value is a set of bits, not a position, which is what the
    // tests against 1 << i rely on. The order of the captions gives the bits: main 1, second 2,
    // third 4.
    units.checkBoxes = true;
    units.inEnterOrder = false;
    d.filters.push_back(units);

    d.datasetName = s("genelrapor");
    d.fields = {s("KODU"),
                s("ADI"),
                s("ANAMIKTAR"),
                s("ANABIRIM"),
                s("MIKTAR2"),
                s("BIRIM2"),
                s("MIKTAR3"),
                s("BIRIM3"),
                s("KDVSIZTUTAR"),
                s("ISKONTOTUTARI"),
                s("KDVSIZISKDUSTUTAR"),
                s("OTVTOPLAMI"),
                s("KDV"),
                s("TOPLAMSATIRTUTARI")};
    const QString& mask = format::kAmountMask;
    d.columns = {{"KODU", purchase ? s("Malzeme Kodu") : s("Stok Kodu")},
                 {"ADI", purchase ? s("Malzeme Adı") : s("Stok  Adı")},
                 {"ANAMIKTAR", s("Ana Miktar")},
                 {"ANABIRIM", s("Ana Birim")},
                 {"MIKTAR2", s("Miktar 2")},
                 {"BIRIM2", s("2. Birim")},
                 {"MIKTAR3", s("Miktar 3")},
                 {"BIRIM3", s("3. Birim")},
                 {"KDVSIZTUTAR", s("Tutar"), mask},
                 {"ISKONTOTUTARI", s("İskonto Tutarı"), mask},
                 {"KDVSIZISKDUSTUTAR", s("Net Tutar"), mask},
                 {"OTVTOPLAMI", s("OTV Tutarı")},
                 {"KDV", s("KDV Tutarı"), mask},
                 {"TOPLAMSATIRTUTARI", s("Toplam"), mask}};
    // Quantities are summed without a mask, so their decimals show as they are; the amounts below
    // take the amount mask.
    for (const char* field : {"ANAMIKTAR", "MIKTAR2", "MIKTAR3"})
        d.footer.push_back({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, QString()});
    for (const char* field : kRowAmounts)
        d.footer.push_back({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, mask});
    // Lists all the names the printed template may refer to. Several are filled only when a range
    // holds a single code and are otherwise absent from the result's summary.
    d.summaryFields = {s("SIRKET"),    s("BASLANGISTARIHI"), s("BITISTARIHI"),  s("STOKKODU"),
                       s("STOKADI"),   s("STOKGRUP1"),       s("STOKGRUP2"),    s("STOKGRUP3"),
                       s("URETICI"),   s("HESAPTURU"),       s("CARIGRUP"),     s("CARIGRUP1"),
                       s("CARIGRUP2"), s("CARIGRUP3"),       s("CARIHESAPADI"), s("MUSTERITEMSILCISI"),
                       s("anabirim"),  s("2birim"),          s("3birim"),       s("RAPORTURU")};
    // The type selects the lines, and the title goes into the summary as RAPORTURU to tell the two
    // reports apart on paper. Both are captured by value, as the list function outlives this call.
    const double type = purchase ? 231 : 230;
    const QString kindTitle = purchase ? s("Verilen Siparişler") : s("Alınan Siparişler");
    d.list = [type, kindTitle](const report_form::ListRequest& list) {
        return orderTotals(type, kindTitle, list);
    };
    d.templateFile = s("WRAPOR\\siparistoplamlari.prt");
    d.emptyListMessage = s("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

}  // namespace zitra::orders
