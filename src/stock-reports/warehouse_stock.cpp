/*
 * Adds up stock movements per item and per unit of its card, and turns the sums into rows of what
 * is left on hand, for one warehouse or for all. Movements are collected, sorted by item code,
 * matched with their cards, summed into slots and then formatted, and the grouping depends on that
 * sort. The form declaration at the end translates the filter values into a request and passes on
 * the rows. Whether movements were found at all travels separately from the rows, because items
 * can cancel out to nothing.
 */
#include "stock-reports/warehouse_stock.h"

#include <algorithm>
#include <array>

#include "money/money.h"
#include "session/form_context.h"
#include "stock-reports/costing.h"
#include "stock-reports/range_defaults.h"
#include "stock/stock_count_report_form.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::stock_reports {

namespace {

// Stands in the unit cell when the card has no second or third unit.
const QString kUndefined = QStringLiteral("Tanımsız");

// Movement types that bring stock in. No type is in both this list and the exit list, and type 233
// is in neither because its direction depends on the warehouse asked for; a type found nowhere
// changes no sum.
bool isEntry(int type) {
    static constexpr std::array kTypes{10, 15, 21, 150, 200, 219, 220, 223, 224, 229, 232};
    return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}
// Movement types that take stock out; add() consults this list after the entry list.
bool isExit(int type) {
    static constexpr std::array kTypes{11, 20, 100, 221, 222, 225, 226, 227, 228};
    return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// These switches decide which movements reach add(), so changing one changes the quantities of the
// report and not just its amounts.
stock::MovementSources sources() {
    stock::MovementSources s;
    s.documentAmounts = false;  // only the weighbridge's lines carry an amount here
    s.byDatesAndAccounts = false;
    s.weighbridge = stock::MovementSources::Weighbridge::EveryKindInKg;
    s.crates = stock::MovementSources::Crates::Balance;
    s.loadings = stock::MovementSources::Loadings::None;
    return s;
}

// One item's sums per unit slot, each slot in its own unit.
struct Slots {
    QString code;
    // Taken from the item's first movement after sorting; a different name on a later movement is
    // ignored.
    QString name;
    // Index 0 is the main unit, 1 and 2 the second and third, in the same order as the card's
    // units. The empty braces start the quantities at 0.
    std::array<double, 3> entries{}, exits{};
    std::array<money::Money, 3> entryAmounts{}, exitAmounts{};
};

// Books one movement into the slot whose unit name equals the movement's unit, then on the entry
// side, the exit side or both. Quantities stay in the movement's own unit; rowOf does the
// conversion later.
void add(Slots& item, const stock::StockMovement& movement, const stock::CardUnits& units, double warehouse) {
    int slot = -1;
    // The loop condition also tests the slot, so the first matching name wins when a card repeats
    // a unit name.
    for (int j = 0; j < 3 && slot < 0; ++j)
        if (units[size_t(j)].name == movement.unit)
            slot = j;
    // A unit that is none of the card's three has no factor to convert by, so the movement adds
    // nothing to the item. It has still counted as a found line.
    if (slot < 0)
        return;
    const money::Money amount = money::Money::fromDouble(movement.amount);
    const auto in = [&] {
        item.entries[size_t(slot)] += movement.quantity;
        item.entryAmounts[size_t(slot)] += amount;
    };
    const auto out = [&] {
        item.exits[size_t(slot)] += movement.quantity;
        item.exitAmounts[size_t(slot)] += amount;
    };
    // Type 233 is a transfer and matters for a single warehouse alone, since across all of them it
    // moves stock without changing the total. For warehouse 3, a transfer from 3 to 5 is an exit
    // and one from 5 to 3 an entry.
    if (isEntry(movement.type)) {
        in();
    } else if (isExit(movement.type)) {
        out();
    } else if (movement.type == 233 && warehouse != -1) {
        // Two separate tests, not an else: a transfer with the same warehouse on both sides is
        // booked in and out and leaves the balance unchanged.
        if (movement.entryWarehouse == warehouse)
            in();
        if (movement.warehouse == warehouse)
            out();
    }
}

// Turns one item's sums into a row. The caller relies on ANAMIKTAR being absent when the main unit
// is not ticked, and on FIYAT being absent when there is no card.
QVariantMap rowOf(const Slots& item, const CardValues& card, bool hasCard,
                  const WarehouseStockRequest& request) {
    const stock::CardUnits& units = card.units;
    std::array<double, 3> remaining{};
    double inMain = 0;
    // These totals add the slots as they are, without the unit factors, unlike inMain: entries of
    // 5 in the main unit and 2 in the second give 7.
    double in = 0, out = 0;
    money::Money inAmount, outAmount;
    for (size_t j = 0; j < 3; ++j) {
        remaining[j] = item.entries[j] - item.exits[j];
        // With factors 1 and 12, a balance of 5 main units and 2 second units comes to 5 + 24 = 29
        // in main units. A negative balance in one unit reduces the stock of the others.
        inMain += remaining[j] * units[j].factor;
        in += item.entries[j];
        out += item.exits[j];
        inAmount += item.entryAmounts[j];
        outAmount += item.exitAmounts[j];
    }
    std::array<double, 3> shown{};
    std::array<double, 3> divisor{};
    // Nested shows the whole stock in each unit: 29 in the main unit and 29 / 12, about 2.42, in
    // the second. EachOwn shows the slots' own balances, 5 and 2, so its divisors are 1.
    if (request.totals == UnitTotals::Nested) {
        shown = {inMain, inMain, inMain};
        divisor = {1, units[1].factor, units[2].factor};
    } else {
        shown = remaining;
        divisor = {1, 1, 1};
    }
    QVariantMap row{{QStringLiteral("KODU"), item.code},
                    {QStringLiteral("ADI"), item.name},
                    {QStringLiteral("GIRMIK"), in},
                    {QStringLiteral("CIKMIK"), out},
                    {QStringLiteral("MEVCUT"), in - out},
                    {QStringLiteral("GIRENTUT"), inAmount.toDouble()},
                    {QStringLiteral("CIKANTUT"), outAmount.toDouble()}};
    // The ticked units are bits: 1 for the main unit, 2 for the second, 4 for the third, so 7
    // means all three.
    if (request.units & 1) {
        row.insert(QStringLiteral("ANABIRIM"), units[0].name);
        row.insert(QStringLiteral("ANAMIKTAR"), shown[0]);
    }
    const struct {
        size_t slot;
        const char *unit, *quantity;
    } others[] = {{1, "BIRIM2", "MIKTAR2"}, {2, "BIRIM3", "MIKTAR3"}};
    for (const auto& other : others) {
        const QString unit = QString::fromLatin1(other.unit);
        const QString quantity = QString::fromLatin1(other.quantity);
        // A missing unit is written as undefined with quantity 0 whether it was ticked or not. A
        // named unit that is not ticked, or whose factor is 0 in Nested mode, gets neither key;
        // the factor test also prevents a division by zero.
        if (units[other.slot].name.isEmpty()) {
            row.insert(unit, kUndefined);
            row.insert(quantity, 0.0);
        } else if (divisor[other.slot] != 0 && (request.units & (1 << other.slot))) {
            row.insert(unit, units[other.slot].name);
            row.insert(quantity, shown[other.slot] / divisor[other.slot]);
        }
    }
    // Without a card there is no selling price, and the cell stays empty so that it cannot be read
    // as a price of 0.
    if (hasCard)
        row.insert(QStringLiteral("FIYAT"), card.listSell);
    return row;
}

}  // namespace

// Works in passes over one sorted list of movements: collect the codes, read their cards together,
// sum per item, then format and filter.
WarehouseStockResult warehouseStock(db::Database& db, const WarehouseStockRequest& request) {
    stock::StockReportFilter filter;
    filter.company = request.company;
    filter.mainGroup = {request.group1.from, request.group1.to};
    filter.subGroup = {request.group2.from, request.group2.to};
    filter.detailGroup = {request.group3.from, request.group3.to};
    filter.warehouse = request.warehouse;
    std::vector<stock::StockMovement> movements = stock::collectStockMovements(
        db, filter, request.stock.from.trimmed(), request.stock.to.trimmed(), sources());
    WarehouseStockResult result;
    // Recorded before any summing, so it stays true when every item cancels out and no row
    // remains.
    result.linesFound = !movements.empty();
    // Equal codes must stand next to each other for both loops below, which compare with the
    // previous code alone. The stable sort keeps the collected order within an item, and with it
    // the name that the item takes.
    std::stable_sort(
        movements.begin(), movements.end(),
        [](const stock::StockMovement& a, const stock::StockMovement& b) { return a.code < b.code; });
    // Codes A, A, B become A, B, so each card is asked for once.
    QStringList codes;
    for (const stock::StockMovement& movement : movements)
        if (codes.isEmpty() || codes.back() != movement.code)
            codes << movement.code;
    const Cards cards = readCards(db, request.company, codes);

    std::vector<Slots> items;
    for (const stock::StockMovement& movement : movements) {
        // A change of code opens a new item. On an unsorted list one item would be split over
        // several rows.
        if (items.empty() || items.back().code != movement.code)
            items.push_back({movement.code, movement.name});
        add(items.back(), movement, cards.value(movement.code).units, request.warehouse);
    }
    for (const Slots& item : items) {
        // Whether the card exists is passed separately, because the looked-up value alone does not
        // tell a missing card from one without a price.
        QVariantMap row = rowOf(item, cards.value(item.code), cards.contains(item.code), request);
        // An absent ANAMIKTAR drops the row as 0 does, so unticking the main unit empties the
        // list. In EachOwn mode the main unit's own balance decides: an item with 0 main units and
        // 2 second units is left out, while Nested keeps it. The value is copied out before the
        // row is moved.
        const QVariant main = row.value(QStringLiteral("ANAMIKTAR"));
        if (main.isValid() && main.toDouble() != 0)
            result.rows.push_back(std::move(row));
    }
    // Rows arrive in code order and the sort is stable, so items sharing a main unit remain
    // ordered by code.
    std::stable_sort(result.rows.begin(), result.rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(QStringLiteral("ANABIRIM")).toString() <
               b.value(QStringLiteral("ANABIRIM")).toString();
    });
    return result;
}

report_form::ReportDeclaration warehouseStockDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kWarehouseStockClass);
    d.caption = QStringLiteral("Depo Bazında Stok Raporu");
    // Sets "0" for an empty lower bound and `to` for an empty upper one; the whole-number rule
    // differs between the ranges and is therefore passed in.
    const auto range = [](const char* key, const QString& caption, bool numeric, const char* picker,
                          const QString& to, report_form::WholeNumbers whole) {
        report_form::CodeRangeFilter filter = stock::stockRangeFilter(key, caption, numeric, picker, "KODU");
        filter.emptyFrom = QStringLiteral("0");
        filter.emptyTo = to;
        filter.wholeNumbers = whole;
        return filter;
    };
    using report_form::WholeNumbers;
    // The order of these names matters: rowOf reads the ticks as bits for the main, second and
    // third unit.
    report_form::OptionFilter units{
        QStringLiteral("units"),
        QStringLiteral("Birim"),
        {QStringLiteral("Ana Birim"), QStringLiteral("2. Birim"), QStringLiteral("3. Birim")}};
    units.checkBoxes = true;
    units.inEnterOrder = false;
    d.filters = {// Thirteen "ş": above every code in binary code order.
                 range("stock", QStringLiteral("Stok Kod Aralığı"), false, "Tstoklist", kHighestItemCode,
                       WholeNumbers::Never),
                 range("group1", QStringLiteral("Stok Grup Aralığı 1"), true, "Tgrupl", kHighestNumber,
                       WholeNumbers::Never),
                 range("group2", QStringLiteral("Stok Grup Aralığı 2"), true, "Tgrupl", kHighestNumber,
                       WholeNumbers::WhenSingle),
                 range("group3", QStringLiteral("Stok Grup Aralığı 3"), true, "Tgrupl", kHighestNumber,
                       WholeNumbers::WhenSingle),
                 report_form::ChoiceFilter{QStringLiteral("warehouse"), QStringLiteral("Depo Adı"),
                                           stock::warehouseChoices},
                 units,
                 report_form::ChoiceFilter{QStringLiteral("totals"), QStringLiteral("Rapor Türü"),
                                           [](session::FormContext&) {
                                               // The callback below compares these values: 1
                                               // selects EachOwn, and anything else falls back to
                                               // Nested.
                                               return std::vector<report_form::Choice>{
                                                   {QStringLiteral("Bütün Birimleri Birbiri İçine Topla"), 0},
                                                   {QStringLiteral("Her Birimi Kendi İçinde Topla"), 1}};
                                           }}};
    d.datasetName = QStringLiteral("depobazindastok");
    d.fields = {QStringLiteral("SIRKOD"),    QStringLiteral("KODU"),      QStringLiteral("ADI"),
                QStringLiteral("ANABIRIM"),  QStringLiteral("ANAMIKTAR"), QStringLiteral("BIRIM2"),
                QStringLiteral("MIKTAR2"),   QStringLiteral("BIRIM3"),    QStringLiteral("MIKTAR3"),
                QStringLiteral("FIYAT"),     QStringLiteral("GIRMIK"),    QStringLiteral("CIKMIK"),
                QStringLiteral("MEVCUT"),    QStringLiteral("GIRENTUT"),  QStringLiteral("CIKANTUT"),
                QStringLiteral("STOKTUTAR"), QStringLiteral("KAR")};
    const QString quantity = QStringLiteral("###,##0.##");
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("ANABIRIM"), QStringLiteral("Ana Birim")},
                 {QStringLiteral("ANAMIKTAR"), QStringLiteral("Miktar"), quantity},
                 {QStringLiteral("BIRIM2"), QStringLiteral("2. Birim")},
                 {QStringLiteral("MIKTAR2"), QStringLiteral("2 Miktar"), quantity},
                 {QStringLiteral("BIRIM3"), QStringLiteral("3. Birim")},
                 {QStringLiteral("MIKTAR3"), QStringLiteral("3 Miktar"), quantity},
                 {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), QStringLiteral("###,##0.##0")}};
    d.summaryFields = {QStringLiteral("SIRKET"),    QStringLiteral("STOKGRUP1"), QStringLiteral("STOKGRUP2"),
                       QStringLiteral("STOKGRUP3"), QStringLiteral("URETICI"),   QStringLiteral("DEPOADI")};
    d.templateFile = QStringLiteral("WRAPOR\\depobazindastokraporu.prt");
    // The transport dispatch note goes to the dot-matrix printer as it is, listed rows or not.
    d.otherPrints = {{QStringLiteral("Taşıma İrsaliyesi Yazdır"), QStringLiteral("transportNotePrint"),
                      QStringLiteral("RAPOR\\tasimairsaliyesi.prt"), Qt::Key_F6, true,
                      QStringLiteral("Taşıma İrsaliyesi Dizayn"), QStringLiteral("transportNoteDesign"),
                      Qt::Key_F7}};
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılcak Bilgi Yok");
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        WarehouseStockRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.stock = values.range(QStringLiteral("stock"));
        request.group1 = values.range(QStringLiteral("group1"));
        request.group2 = values.range(QStringLiteral("group2"));
        request.group3 = values.range(QStringLiteral("group3"));
        const report_form::Choice warehouse = values.choice(QStringLiteral("warehouse"));
        // A choice without a value means all warehouses, written as -1, and add() then skips
        // transfers.
        request.warehouse = warehouse.value.isValid() ? warehouse.value.toDouble() : -1;
        request.units = values.option(QStringLiteral("units"));
        request.totals = values.choice(QStringLiteral("totals")).value.toInt() == 1 ? UnitTotals::EachOwn
                                                                                    : UnitTotals::Nested;
        report_form::ListResult result;
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("DEPOADI"), warehouse.text}};
        const std::pair<const report_form::Range*, const char*> groups[] = {
            {&request.group1, "STOKGRUP1"}, {&request.group2, "STOKGRUP2"}, {&request.group3, "STOKGRUP3"}};
        // A group name is looked up just for a range narrowed to one group, as a wider range has
        // no single name to print.
        for (const auto& [bounds, field] : groups)
            if (bounds->isSingle())
                result.summary.insert(
                    QString::fromLatin1(field),
                    list.db.scalar(QStringLiteral("SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ?"),
                                   {request.company, stock::numberBound(bounds->from)}));
        WarehouseStockResult stock = warehouseStock(list.db, request);
        // The message is set when no movement was found. If movements exist but cancel out, the
        // list is empty without this text.
        if (!stock.linesFound)
            result.emptyMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
        result.rows = std::move(stock.rows);
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
