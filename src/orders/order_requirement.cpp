/*
 * Compares what open sales orders ask for with the stock on hand, item by item, in a unit the user
 * picks. The database sums the lines per item and unit, the list function gathers the consecutive
 * rows of one item into an OrderedItem, and requirementRow converts that into the printed
 * quantities. This works because the statement orders by item code. Grid, printed layout and
 * dataset share the row keys that requirementRow writes.
 */
#include "orders/order_requirement.h"

#include "accounting/book_layout.h"
#include "format/masks.h"
#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "stock/stock_count_report_form.h"
#include "stock/warehouse_flow_report.h"
#include "text/source_text.h"

namespace zitra::orders {

namespace {

using text::s;

constexpr double kRequirementOrderType = 230;

// The open sales-order lines summed per item and line unit in one read; the unit's name is compared letter
// for letter, as the card's units are.
report_form::ListResult requirementList(const report_form::ListRequest& list) {
    const auto& filters = list.filters;
    const QString& company = list.ctx.sirketBilgileri().SIRKOD;
    // The lines are summed per item and unit from the index that holds every column read, before the cards
    // are joined: a year of open lines is many, its items few.
    QString sql =
        s("SELECT d.MALKODU, CAST(d.BIRIMI AS BINARY) AS BIRIMI, SUM(d.MIKTAR) AS MIKTAR FROM irsstkdet d "
          "FORCE INDEX (ix_sirkod_fistur_fatno_malkodu) WHERE d.SIRKOD = ? AND d.FISTUR = ? AND (d.FATNO = 0 "
          "OR "
          "d.FATNO IS NULL) AND d.IRSTAR BETWEEN ? AND ?");
    // The company is bound twice, here for the lines and again at the end for the cards. The
    // second has to wait until the range values are in, because its placeholder comes last in the
    // finished text.
    QVariantList params{company, kRequirementOrderType, filters.from, filters.to};
    report_form::appendOpenLowerRange(sql, params, s("d.MALKODU"), filters.range(s("item")), false);
    report_form::appendOpenLowerRange(sql, params, s("d.STOKGRUPKODU"), filters.range(s("itemGroup")), true);
    // The grouping is added only now, since the range conditions above still had to extend the
    // inner WHERE. The inner join drops items without a card, and ORDER BY keeps the rows of one
    // item together for the loop below.
    sql =
        s("SELECT k.KODU, k.ADI, g.BIRIMI, g.MIKTAR, k.MEVCUT, k.BIRIM, k.`2BIRIM`, k.`2BIRIMMIKTAR`, "
          "k.`3BIRIM`, "
          "k.`3BIRIMMIKTAR` FROM (%1 GROUP BY d.MALKODU, CAST(d.BIRIMI AS BINARY)) g JOIN stok k ON k.SIRKOD "
          "= ? AND k.KODU = g.MALKODU ORDER BY k.KODU")
            .arg(sql);
    params << company;
    const int slot = filters.option(s("unit"));
    report_form::ListResult result;
    OrderedItem item;
    // Tells whether an item has been started. Without it the first row would flush an empty item,
    // and a reading without rows would end with a blank line.
    bool open = false;
    db::Query read = list.db.exec(sql, params);
    while (read.next()) {
        const QString code = read.value(0).toString();
        // A change of code closes the item before it. Rows A in boxes, A in pieces and B in pieces
        // give two report rows, with both quantities of A in the first.
        if (!open || code != item.code) {
            if (open)
                result.rows.push_back(requirementRow(item, slot));
            // Starting from a new object also empties orderedByUnit; otherwise the previous item's
            // quantities would be carried into this one.
            item = OrderedItem{};
            item.code = code;
            item.name = read.value(1).toString();
            item.onHand = read.value(4).toDouble();
            item.units = stock::cardUnitsOf({{s("BIRIM"), read.value(5)},
                                             {s("2BIRIM"), read.value(6)},
                                             {s("2BIRIMMIKTAR"), read.value(7)},
                                             {s("3BIRIM"), read.value(8)},
                                             {s("3BIRIMMIKTAR"), read.value(9)}});
            open = true;
        }
        // The unit was cast to BINARY in the statement and so arrives as bytes, which are decoded
        // as UTF-8 here.
        item.orderedByUnit.push_back(
            {QString::fromUtf8(read.value(2).toByteArray()), read.value(3).toDouble()});
    }
    // No change of code follows the last item, so it is closed after the loop.
    if (open)
        result.rows.push_back(requirementRow(item, slot));
    result.summary = {{s("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                      {s("BASLANGICTARIHI"), filters.from},
                      {s("BITISTARIHI"), filters.to}};
    return result;
}

report::ReportTemplate requirementLayout() {
    accounting::BookLayout b;
    b.title = s("MALZEME İHTİYAÇ LİSTESİ");
    b.dataset = s("data");
    b.heading = {s("[raporozeti.SIRKET]"),
                 s("Tarih Aralığı  : [raporozeti.BASLANGICTARIHI] - [raporozeti.BITISTARIHI]")};
    b.columnHeadsOnEveryPage = true;
    // The quantities print as whole numbers, the totals grouped by thousands; the grid shows them as they
    // are.
    const QString& whole = format::kWholeMask;
    // Cells take the plain whole-number mask and the totals the grouped one, hence the two masks
    // in the quantity columns.
    const QString& grouped = format::kGroupedWholeMask;
    b.columns = {{"KODU", s("Kodu"), 28},
                 {"ADI", s("Stok Adı"), 62},
                 {"MEVCUT", s("Stok Mevcut"), 25, true, whole, grouped},
                 {"SIPARISMIKTARI", s("Sipariş Miktarı"), 25, true, whole, grouped},
                 {"IHTIYACMIKTARI", s("İhtiyac Miktarı"), 25, true, whole, grouped},
                 {"BIRIM", s("Birim"), 25}};
    // The requirement total adds up the items' own shortages, so it need not equal total orders
    // less total stock. Orders of 10 and 2 against stocks of 4 and 5 give 6 + 0 = 6, not 12 - 9 =
    // 3.
    b.closing = {s("TOPLAMLAR"),
                 {{s("MEVCUT"), accounting::BookTotal::Sum},
                  {s("SIPARISMIKTARI"), accounting::BookTotal::Sum},
                  {s("IHTIYACMIKTARI"), accounting::BookTotal::Sum}}};
    return accounting::bookTemplate(b);
}

}  // namespace

QVariantMap requirementRow(const OrderedItem& item, int slot) {
    QVariantMap row{{s("KODU"), item.code.left(20)}, {s("ADI"), item.name.left(40)}};
    // A slot outside 0 to 2 is pulled to the nearest end: -1 reads the main unit, 5 the third.
    const stock::CardUnit& chosen = item.units[std::clamp(slot, 0, 2)];
    if (chosen.name.isEmpty()) {
        row.insert(s("BIRIM"), s("Tanımsız"));
        row.insert(s("MEVCUT"), 0.0);
        row.insert(s("SIPARISMIKTARI"), 0.0);
        row.insert(s("IHTIYACMIKTARI"), 0.0);
        return row;
    }
    // Lines are first brought to main units, because quantities in different units cannot be
    // added. A unit that yields no value is skipped.
    double ordered = 0;
    for (const auto& [unit, quantity] : item.orderedByUnit)
        if (const std::optional<double> main = stock::inMainUnits(item.units, unit, quantity))
            ordered += *main;
    // The factor is the number of main units in one chosen unit. With a factor of 12, 42 ordered
    // and 18 on hand become 3.5 and 1.5, a requirement of 2.
    const double factor = chosen.factor;
    const double inUnit = factor == 0 ? 0.0 : ordered / factor;
    const double onHand = factor == 0 ? 0.0 : item.onHand / factor;
    row.insert(s("BIRIM"), chosen.name.left(20));
    row.insert(s("MEVCUT"), onHand);
    row.insert(s("SIPARISMIKTARI"), inUnit);
    // Never negative: stock beyond the order gives 0. A negative stock raises the requirement, so
    // 5 ordered with -2 on hand asks for 7.
    row.insert(s("IHTIYACMIKTARI"), inUnit > onHand ? inUnit - onHand : 0.0);
    return row;
}

report_form::ReportDeclaration orderRequirementDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kOrderRequirementClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Stok Sipariş İhtiyaç Listesi");
    d.filters.push_back(report_form::DateRangeFilter{s("Tarih Aralığı")});
    report_form::CodeRangeFilter items =
        stock::stockRangeFilter("item", s("Malzeme Kod Aralığı"), false, "Tstoklist", "KODU");
    items.emptyTo = QString(13, QChar(0x015F));  // "ş" sorts after every code
    d.filters.push_back(items);
    report_form::CodeRangeFilter groups =
        stock::stockRangeFilter("itemGroup", s("Malzeme Grup Aralığı"), true, "Tgrupl", "KODU");
    // Stands in for an upper bound left blank; the group codes are numbers, so the bound is a
    // large number and not a late-sorting text as for the items.
    groups.emptyTo = s("999999999");
    groups.wholeNumbers = report_form::WholeNumbers::Always;
    d.filters.push_back(groups);
    // The position of the choice is the slot handed to requirementRow, so the order main, second,
    // third must stay.
    report_form::OptionFilter unit{s("unit"), s("Birim"), {s("Ana Birim"), s("2. Birim"), s("3. Birim")}};
    unit.inEnterOrder = false;
    d.filters.push_back(unit);
    report_form::OptionFilter output{s("output"), s("Seçim"), {s("Ekran"), s("Yazdır")}};
    output.inEnterOrder = false;
    d.filters.push_back(output);
    d.enterOnLastFilter = report_form::EnterOnLastFilter::StaysPut;
    d.datasetName = s("data");
    d.fields = {s("KODU"), s("ADI"), s("MEVCUT"), s("SIPARISMIKTARI"), s("IHTIYACMIKTARI"), s("BIRIM")};
    d.columns = {{"KODU", s("Stok  Kodu")},
                 {"ADI", s("Stok Adı")},
                 {"MEVCUT", s("Mevcut")},
                 {"SIPARISMIKTARI", s("Sipariş Miktarı")},
                 {"IHTIYACMIKTARI", s("İhtiyaç Miktarı")},
                 {"BIRIM", s("Birim")}};
    d.summaryFields = {s("SIRKET"), s("BASLANGICTARIHI"), s("BITISTARIHI")};
    d.list = requirementList;
    d.printLayout = requirementLayout;
    // Position 1 of the output option is "Yazdır"; with "Ekran" the predicate is false.
    d.printing = {report_form::Printing::To::PrinterOrPreview,
                  [](const report_form::FilterValues& values) { return values.option(s("output")) == 1; }};
    d.emptyListMessage = s("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    return d;
}

}  // namespace zitra::orders
