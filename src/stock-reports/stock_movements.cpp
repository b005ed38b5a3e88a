/*
 * Lists stock movements from three tables as rows of one common shape, and declares the report
 * window that filters, sorts, totals and prints them. The window's list callback turns the filter
 * values into a request, and stockMovementRows passes that to one reader per source, each
 * appending to the same vector. The rows are then sorted and summed into a single totals row.
 * Readers rename their own columns to the shared field names, and a field that a source lacks is
 * simply absent from its rows, which sorting and summing read as empty or zero. Picking another
 * order re-sorts the given rows without a query.
 */
#include "stock-reports/stock_movements.h"
#include "stock-reports/range_defaults.h"

#include <algorithm>
#include <tuple>

#include "format/masks.h"
#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/stock_count_report_form.h"

namespace zitra::stock_reports {

namespace {

using format::kAmountMask;

// "Fiş Türleri" as the check boxes show them, and the text each kind's rows carry.
struct StockMovementKind {
    const char* option;
    int type;
    const char* text;
};
// The position in this table is also the bit of the kind's check box: the first entry is bit 0,
// the seventh bit 6. The window's captions and the list callback both walk the table in this
// order, so a new entry needs no change in either. The texts are UTF-8 and must be read with
// fromUtf8.
constexpr StockMovementKind kMovementKinds[] = {
    {"Satış Faturaları", 20, "SATIŞ FATURASI"},
    {"Alış Faturaları", 10, "ALIŞ FATURASI"},
    {"Satış İade Faturaları", 21, "SATIŞ İADE FATURASI"},
    {"Alış İade Fatuları", 11, "ALIŞ İADE FATURASI"},
    {"Alış Fişi", 224, "ALIŞ FİŞİ"},
    {"Satış Fişi", 225, "SATIŞ FİŞİ"},
    {"Bahçeden Giriş", 200, "BAHÇEDEN GİRİŞ "},
};
// Must equal the type of the last entry above, since documentLines uses it to pick the column
// layout of a line.
constexpr int kOrchardIntake = 200;

// Columns a document line hands over under its own name.
constexpr const char* kLineColumns[] = {"SIRKOD",
                                        "FISTUR",
                                        "FISNO",
                                        "FISTAR",
                                        "FIRKOD",
                                        "MALKODU",
                                        "MALADI",
                                        "BIRIMI",
                                        "KDV",
                                        "FIYATI",
                                        "TUTAR",
                                        "KDVTUT",
                                        "TOPLAMISKONTOTUTARI",
                                        "TOPLAMSATIRTUTARI",
                                        "KDVSIZISKDUSTUTAR",
                                        "FIRMAADI",
                                        "ISK2",
                                        "DOVIZFIYATI",
                                        "ACIKLAMA",
                                        "ISK1",
                                        "ISK1TUTARI",
                                        "ISK2TUTARI",
                                        "ISK3",
                                        "ISK3TUTARI",
                                        "SATIRISKONTOSU",
                                        "PLAKA",
                                        "POZNO",
                                        "DOVIZTURU",
                                        "FATNO"};

// Drives both the sums and the declared fields of the totals row, so the two cannot drift apart.
// The totals columns of the window are written out by hand and need a matching entry for a field
// added here.
constexpr const char* kTotalled[] = {
    "PALET",  "PARCASAYIS",       "BMIKTAR", "FARK", "MIKTAR", "TUTAR", "TOPLAMISKONTOTUTARI",
    "KDVTUT", "TOPLAMSATIRTUTARI"};

// Adds one condition per range to a WHERE clause that is already open. Text and parameters grow
// together, so the call must come after the parameters of all earlier placeholders have been
// pushed. The pairs hold pointers into the caller's request and are used only during the call.
void appendRanges(QString& sql, QVariantList& params,
                  std::initializer_list<std::pair<const report_form::Range*, const char*>> ranges) {
    // A range with both ends empty adds nothing, while one filled end is enough to add the
    // condition. The last argument is false only for the exact name MALKODU. A prefixed name such
    // as "y.MALKODU" would not match and would get true, which is why loadingTotals adds its item
    // range by itself.
    for (const auto& [range, column] : ranges)
        if (!range->from.isEmpty() || !range->to.isEmpty())
            report_form::appendOpenLowerRange(sql, params, QString::fromLatin1(column), *range,
                                              QByteArray(column) != "MALKODU");
}

// Gives an empty string for a type outside the table. The query in documentLines returns only
// requested types, so this happens only when a caller of stockMovementRows asks for a type the
// table lacks.
QString textOf(int type) {
    for (const StockMovementKind& kind : kMovementKinds)
        if (kind.type == type)
            return QString::fromUtf8(kind.text);
    return {};
}

// Appends the stkdet lines of the requested kinds. The SELECT names the kLineColumns first and ten
// further columns after them, and the loop below reads both groups by position, so a change to the
// column text must be matched by the offsets used there.
void documentLines(db::Database& db, const StockMovementsRequest& request, std::vector<QVariantMap>& rows) {
    // Without a kind the placeholder list would be "IN ()", which MySQL rejects as a syntax error.
    // It also means that no ticked invoice or slip kind gives no document lines, rather than all
    // of them.
    if (request.kinds.empty())
        return;
    QString sql = QStringLiteral("SELECT ");
    for (const char* column : kLineColumns) sql += QLatin1String(column) + QStringLiteral(", ");
    sql += QStringLiteral(
        "PALET, KASA, BURUT, DARA, MIKTAR, MUSTADI, MUHKODU, PARCASAYIS, BMIKTAR, FARK FROM stkdet "
        "WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? AND FISTUR IN (");
    QVariantList params{request.company, request.from, request.to};
    // One placeholder and one parameter per kind: {20, 10} gives "IN (?, ?)" with both types
    // following company, from and to, five parameters in all. The ranges come after the closing
    // bracket, so their parameters must be added after this loop.
    for (size_t i = 0; i < request.kinds.size(); ++i) {
        sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        params << request.kinds[i];
    }
    sql += QLatin1Char(')');
    appendRanges(sql, params,
                 {{&request.stockGroup, "STOKGRUPKODU"},
                  {&request.accountGroup, "FIRMAGRUPKODU"},
                  {&request.account, "FIRKOD"},
                  {&request.stock, "MALKODU"}});
    sql += QStringLiteral(" ORDER BY FISTAR, FISTUR, FISNO, SIRA");
    // Read by position into rows keyed once: a month is tens of thousands of lines.
    static const QStringList keys = [] {
        // Built on the first call and kept, so the key strings are shared by the rows of later
        // listings instead of being made again. The order must stay that of the SELECT, because
        // the index of a key is also its column number.
        QStringList names;
        for (const char* column : kLineColumns) names << QString::fromLatin1(column);
        return names;
    }();
    const qsizetype extra = keys.size();  // PALET, KASA, BURUT, DARA, MIKTAR, MUSTADI, MUHKODU, PARCASAYIS,
                                          // BMIKTAR, FARK follow the named columns
    const int typeColumn = int(keys.indexOf(QStringLiteral("FISTUR")));
    // These keys are made once before the loop for the same reason as keys: building them per line
    // would allocate again for each row.
    const QString turu = QStringLiteral("TURU"), palet = QStringLiteral("PALET"),
                  miktar = QStringLiteral("MIKTAR"), mustadi = QStringLiteral("MUSTADI"),
                  plaka = QStringLiteral("PLAKA"), parca = QStringLiteral("PARCASAYIS"),
                  bmiktar = QStringLiteral("BMIKTAR"), fark = QStringLiteral("FARK"),
                  darali = QStringLiteral("DARALI");
    db::Query lines = db.exec(sql, params);
    while (lines.next()) {
        QVariantMap row;
        for (qsizetype i = 0; i < keys.size(); ++i) row.insert(keys[i], lines.value(int(i)));
        const int type = lines.value(typeColumn).toInt();
        // Counts from the first column after the named ones. With 29 named columns at(0) is column
        // 29, PALET, and at(4) is column 33, MIKTAR.
        const auto at = [&lines, extra](int offset) { return lines.value(int(extra) + offset); };
        row.insert(turu, textOf(type));
        row.insert(palet, at(0));
        row.insert(miktar, at(4));
        // The same output fields come from different columns depending on the type. This branch
        // must run after the named columns are inserted, since the plate written here replaces the
        // value that PLAKA already got from its own column.
        if (type == kOrchardIntake) {
            // Intake lines keep the vehicle plate in MUHKODU and count crates and gross weight apart.
            row.insert(mustadi, at(5));
            row.insert(plaka, at(6));
            row.insert(parca, at(7));
            row.insert(bmiktar, at(8));
            row.insert(fark, at(9));
        } else {
            // For the other kinds the crate count, gross weight and tare are taken from KASA,
            // BURUT and DARA. MUSTADI and FARK are not set on these rows, so the totals count
            // their FARK as zero.
            row.insert(parca, at(1));
            row.insert(bmiktar, at(2));
            row.insert(darali, at(3));
        }
        rows.push_back(std::move(row));
    }
}

// Appends the weighbridge slips in the shape of document lines. It is independent of the requested
// kinds: stockMovementRows calls it only when the slips' own flag is set.
void weighbridgeSlips(db::Database& db, const StockMovementsRequest& request,
                      std::vector<QVariantMap>& rows) {
    QString sql = QStringLiteral(
        "SELECT FISTUR, GIRISKODU, GIRISTARIHI, FIRKOD, MALKODU, MALADI, BIRIM, FIYAT, TUTAR, FIRMAADI, "
        "ACIKLAMA, PLAKA, CAVUSADI, ADET, KASAMIKTARI, FIREKG, FIREORANI, NET, DARA, FIRESIZ FROM "
        "kantargiris "
        "WHERE SIRKOD = ? AND FISTUR = 10 AND GIRISTARIHI BETWEEN ? AND ?");
    QVariantList params{request.company, request.from, request.to};
    // The account group column is called FIRMAGRUP in this table, not FIRMAGRUPKODU as in stkdet.
    // The other three range columns have the same names in both.
    appendRanges(sql, params,
                 {{&request.stockGroup, "STOKGRUPKODU"},
                  {&request.accountGroup, "FIRMAGRUP"},
                  {&request.account, "FIRKOD"},
                  {&request.stock, "MALKODU"}});
    sql += QStringLiteral(" ORDER BY GIRISTARIHI, GIRISKODU");
    for (const QVariantMap& slip : db.rows(sql, params)) {
        const auto v = [&slip](const char* column) { return slip.value(QString::fromLatin1(column)); };
        // One slip becomes one row. The slip number fills both FISNO and FATNO, and its single
        // amount fills TUTAR, TOPLAMSATIRTUTARI and KDVSIZISKDUSTUTAR. VAT and discount fields are
        // left out and so add zero to the totals. FISTUR is 10, as for purchase invoices, so TURU
        // is what tells the two apart. MIKTAR takes FIRESIZ, while NET goes to BMIKTAR.
        rows.push_back({{QStringLiteral("TURU"), QStringLiteral("KANTAR GİRİŞ FİŞİ")},
                        {QStringLiteral("SIRKOD"), request.company},
                        {QStringLiteral("FISTUR"), v("FISTUR")},
                        {QStringLiteral("FISNO"), v("GIRISKODU")},
                        {QStringLiteral("FATNO"), v("GIRISKODU")},
                        {QStringLiteral("FISTAR"), v("GIRISTARIHI")},
                        {QStringLiteral("FIRKOD"), v("FIRKOD")},
                        {QStringLiteral("MALKODU"), v("MALKODU")},
                        {QStringLiteral("MALADI"), v("MALADI")},
                        {QStringLiteral("BIRIMI"), v("BIRIM")},
                        {QStringLiteral("FIYATI"), v("FIYAT")},
                        {QStringLiteral("TUTAR"), v("TUTAR")},
                        {QStringLiteral("TOPLAMSATIRTUTARI"), v("TUTAR")},
                        {QStringLiteral("KDVSIZISKDUSTUTAR"), v("TUTAR")},
                        {QStringLiteral("FIRMAADI"), v("FIRMAADI")},
                        {QStringLiteral("ACIKLAMA"), v("ACIKLAMA")},
                        {QStringLiteral("PLAKA"), v("PLAKA")},
                        {QStringLiteral("MUSTADI"), v("CAVUSADI")},
                        {QStringLiteral("PALET"), v("ADET")},
                        {QStringLiteral("PARCASAYIS"), v("KASAMIKTARI")},
                        {QStringLiteral("FARK"), v("FIREKG")},
                        {QStringLiteral("ISK2"), v("FIREORANI")},
                        {QStringLiteral("BMIKTAR"), v("NET")},
                        {QStringLiteral("DARALI"), v("DARA")},
                        {QStringLiteral("MIKTAR"), v("FIRESIZ")}});
    }
}

// Appends the loading totals as sales-side rows. Of the four ranges only the account and item code
// ones narrow this query. The currency choice applies here and in neither of the other two
// readers.
void loadingTotals(db::Database& db, const StockMovementsRequest& request, std::vector<QVariantMap>& rows) {
    // The LEFT JOIN keeps a total whose buyer has no row in firma; its FIRMAADI is then null. The
    // join also matches SIRKOD, because otherwise an account code used by several companies would
    // repeat the loading once for each. Both tables have SIRKOD and FIRMAADI is read from the
    // joined one, so columns carry their alias.
    QString sql = QStringLiteral(
        "SELECT y.FISNO, y.TARIH, y.ALICIFIRKOD, y.MALKODU, y.MALADI, y.DOVIZTURU, y.PALETSAYISI, y.BURUTKG, "
        "y.TOPLAMDARA, y.NETMIKTAR, y.SATISFIYATI, y.SATISTUTARI, y.PARTINO, f.FIRMAADI FROM yuklemetoplam y "
        "LEFT JOIN firma f ON f.SIRKOD = y.SIRKOD AND f.FIRKOD = y.ALICIFIRKOD "
        "WHERE y.SIRKOD = ? AND y.TARIH BETWEEN ? AND ?");
    QVariantList params{request.company, request.from, request.to};
    appendRanges(sql, params, {{&request.account, "y.ALICIFIRKOD"}});
    if (!request.stock.from.isEmpty() || !request.stock.to.isEmpty())
        report_form::appendOpenLowerRange(sql, params, QStringLiteral("y.MALKODU"), request.stock, false);
    // The currency is compared by its name, the text picked in the window, and only when the
    // request does not ask for all currencies.
    if (!request.allCurrencies) {
        sql += QStringLiteral(" AND y.DOVIZTURU = ?");
        params << request.currency;
    }
    sql += QStringLiteral(" ORDER BY y.TARIH, y.FISNO");
    for (const QVariantMap& total : db.rows(sql, params)) {
        const auto v = [&total](const char* column) { return total.value(QString::fromLatin1(column)); };
        // FISTUR is fixed at 20, the type of sales invoices, so in date order loadings stand among
        // the invoices of their day by number. The unit is always KG. The lot number is joined to
        // the description without a space: lot 12 reads "Yükleme//Parti No12".
        rows.push_back(
            {{QStringLiteral("TURU"), QStringLiteral("YÜKLEME FİŞİ")},
             {QStringLiteral("SIRKOD"), request.company},
             {QStringLiteral("FISTUR"), 20},
             {QStringLiteral("FISNO"), v("FISNO")},
             {QStringLiteral("FATNO"), v("FISNO")},
             {QStringLiteral("FISTAR"), v("TARIH")},
             {QStringLiteral("FIRKOD"), v("ALICIFIRKOD")},
             {QStringLiteral("MALKODU"), v("MALKODU")},
             {QStringLiteral("MALADI"), v("MALADI")},
             {QStringLiteral("BIRIMI"), QStringLiteral("KG")},
             {QStringLiteral("DOVIZTURU"), v("DOVIZTURU")},
             {QStringLiteral("PALET"), v("PALETSAYISI")},
             {QStringLiteral("PARCASAYIS"), v("PALETSAYISI")},
             {QStringLiteral("BMIKTAR"), v("BURUTKG")},
             {QStringLiteral("DARALI"), v("TOPLAMDARA")},
             {QStringLiteral("MIKTAR"), v("NETMIKTAR")},
             {QStringLiteral("FIYATI"), v("SATISFIYATI")},
             {QStringLiteral("TUTAR"), v("SATISTUTARI")},
             {QStringLiteral("TOPLAMSATIRTUTARI"), v("SATISTUTARI")},
             {QStringLiteral("KDVSIZISKDUSTUTAR"), v("SATISTUTARI")},
             {QStringLiteral("FIRMAADI"), v("FIRMAADI")},
             {QStringLiteral("ACIKLAMA"), QStringLiteral("Yükleme//Parti No") + v("PARTINO").toString()}});
    }
}

// The data set's fields for rows from all three readers. The list is built on the first call and
// returned by reference to the same object afterwards. A key that a reader puts in a row but that
// is not named here is not declared to the report.
const QStringList& movementFields() {
    static const QStringList fields = [] {
        QStringList f;
        for (const char* name : {"TURU",
                                 "SIRKOD",
                                 "FISTUR",
                                 "FISNO",
                                 "FISTAR",
                                 "FIRKOD",
                                 "MALKODU",
                                 "MALADI",
                                 "BIRIMI",
                                 "KDV",
                                 "MIKTAR",
                                 "FIYATI",
                                 "TUTAR",
                                 "KDVTUT",
                                 "TOPLAMISKONTOTUTARI",
                                 "TOPLAMSATIRTUTARI",
                                 "KDVSIZISKDUSTUTAR",
                                 "PARCASAYIS",
                                 "FIRMAADI",
                                 "BMIKTAR",
                                 "FARK",
                                 "ISK2",
                                 "DOVIZFIYATI",
                                 "ACIKLAMA",
                                 "ISK1",
                                 "ISK1TUTARI",
                                 "ISK2TUTARI",
                                 "ISK3",
                                 "ISK3TUTARI",
                                 "SATIRISKONTOSU",
                                 "MUHKODU",
                                 "DARALI",
                                 "MUSTADI",
                                 "DOVIZTURU",
                                 "PALET",
                                 "FATNO",
                                 "POZNO",
                                 "PLAKA",
                                 "KUNYENO",
                                 "SATISKUNYE"})
            f << QString::fromLatin1(name);
        return f;
    }();
    return fields;
}

// The option's index is cast straight to the enum, so the captions of the "order" filter must
// follow the enum's numeric order. Clamping keeps the cast within the four choices: -1 becomes 0
// and 7 becomes 3.
MovementOrder orderOf(const report_form::FilterValues& values) {
    return MovementOrder(std::clamp(values.option(QStringLiteral("order")), 0, 3));
}

}  // namespace

// Rows come back source by source, each source in its own query order, and not merged by date.
// Callers that need one sequence must run sortStockMovements afterwards, as the list callback
// does.
std::vector<QVariantMap> stockMovementRows(db::Database& db, const StockMovementsRequest& request) {
    std::vector<QVariantMap> rows;
    documentLines(db, request, rows);
    if (request.weighbridge)
        weighbridgeSlips(db, request, rows);
    if (request.loading)
        loadingTotals(db, request, rows);
    return rows;
}

// Returns one row with a label and a sum for each totalled field. With no rows the sums are all
// zero, but the row is still there.
QVariantMap stockMovementTotals(const std::vector<QVariantMap>& rows) {
    QVariantMap totals{{QStringLiteral("ACIKLAMA"), QStringLiteral("TOPLAMLAR")}};
    for (const char* field : kTotalled) {
        double sum = 0;
        // A missing, null or non-numeric value converts to 0, so sources without a field need no
        // special case: 2, missing and 3 add up to 5.
        for (const QVariantMap& row : rows) sum += row.value(QString::fromLatin1(field)).toDouble();
        totals.insert(QString::fromLatin1(field), sum);
    }
    return totals;
}

// Sorts in place and works only on values held in the rows, so it can be applied again whenever
// another order is picked. The sort is stable: rows with equal keys keep their incoming order,
// which the first listing gets from the readers, document lines before slips before loadings.
void sortStockMovements(std::vector<QVariantMap>& rows, MovementOrder order) {
    // Date is the fallback as well as a choice of its own.
    const QString key = order == MovementOrder::Account    ? QStringLiteral("FIRKOD")
                        : order == MovementOrder::ItemName ? QStringLiteral("MALADI")
                        : order == MovementOrder::Plate    ? QStringLiteral("PLAKA")
                                                           : QStringLiteral("FISTAR");
    std::stable_sort(rows.begin(), rows.end(), [&key, order](const QVariantMap& a, const QVariantMap& b) {
        const QVariant x = a.value(key);
        const QVariant y = b.value(key);
        // Lines of one date keep the listing's order, by kind and number, when the dates come back.
        if (order == MovementOrder::Date)
            return std::tuple(x.toDate(), a.value(QStringLiteral("FISTUR")).toDouble(),
                              a.value(QStringLiteral("FISNO")).toDouble()) <
                   std::tuple(y.toDate(), b.value(QStringLiteral("FISTUR")).toDouble(),
                              b.value(QStringLiteral("FISNO")).toDouble());
        // Account codes are compared as numbers, so 9 comes before 10; as text "10" would come
        // first.
        if (order == MovementOrder::Account)
            return x.toDouble() < y.toDouble();
        // Names and plates are compared by character code, not by Turkish alphabet rules, so a
        // name starting with "Ç" comes after one starting with "Z". Rows without a plate, such as
        // loadings, read as an empty string and come first in plate order.
        return x.toString().compare(y.toString(), Qt::CaseSensitive) < 0;
    });
}

// Filters are known by their names: the first argument of each range, option and choice here is
// the key that the list callback, orderOf and untickOnPick look up. Renaming one means changing it
// in those places too.
report_form::ReportDeclaration stockMovementsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kStockMovementsClass);
    d.caption = QStringLiteral("Stok Hareketleri");
    using stock::stockRangeFilter;
    report_form::CodeRangeFilter stockCodes =
        stockRangeFilter("stock", QStringLiteral("Malzeme Kod Aralığı"), false, "Tstoklist", "KODU");
    stockCodes.emptyTo = kHighestItemCode;
    report_form::CodeRangeFilter groups =
        stockRangeFilter("stockGroup", QStringLiteral("Malzeme Grup Aralığı"), true, "Tgrupl", "KODU");
    report_form::CodeRangeFilter accounts = stockRangeFilter("account", QStringLiteral("Cari Kod Aralığı"),
                                                             true, shell::kAccountPickListClass, "FIRKOD");
    report_form::CodeRangeFilter accountGroups = stockRangeFilter(
        "accountGroup", QStringLiteral("Cari Grup Aralığı"), true, shell::kAccountGroupListClass, "GRUP");
    // Works through pointers so that the filters themselves are changed, not copies. It has to run
    // before d.filters is filled, because that assignment copies them and later changes would not
    // reach the window.
    for (report_form::CodeRangeFilter* numeric : {&groups, &accounts, &accountGroups})
        numeric->emptyTo = kHighestNumber;
    // The order of these captions is the order of the bits read in the list callback: the table's
    // kinds first, then the weighbridge slips, then the loadings. Swapping the last two or putting
    // a caption between them would make a box tick another source.
    QStringList kindOptions;
    for (const StockMovementKind& kind : kMovementKinds) kindOptions << QString::fromUtf8(kind.option);
    kindOptions << QStringLiteral("Kantar Giriş Fişi") << QStringLiteral("Yükleme Fişi");
    report_form::OptionFilter kinds{QStringLiteral("kinds"), QStringLiteral("Fiş Türleri"), kindOptions};
    kinds.checkBoxes = true;
    kinds.startTicked = false;
    kinds.inEnterOrder = false;
    // The choices are read through the context handed to this callback, for the current company
    // and in code order. Without a database the list stays empty. The name serves as both text and
    // value, because loadingTotals compares it with DOVIZTURU.
    report_form::ChoiceFilter currency{
        QStringLiteral("currency"), QStringLiteral("Döviz Türü"), [](session::FormContext& ctx) {
            std::vector<report_form::Choice> choices;
            if (!ctx.database())
                return choices;
            for (const QVariantMap& row :
                 ctx.database()->rows(QStringLiteral("SELECT ADI FROM doviztur WHERE SIRKOD = ? "
                                                     "ORDER BY KODU"),
                                      {ctx.sirketBilgileri().SIRKOD}))
                choices.push_back(
                    {row.value(QStringLiteral("ADI")).toString(), row.value(QStringLiteral("ADI"))});
            return choices;
        }};
    currency.untickOnPick = QStringLiteral("allCurrencies");
    report_form::OptionFilter allCurrencies{
        QStringLiteral("allCurrencies"), QString(), {QStringLiteral("Tüm Döviz Türleri Listelensin")}};
    allCurrencies.checkBoxes = true;
    allCurrencies.inEnterOrder = false;
    report_form::OptionFilter order{QStringLiteral("order"),
                                    QStringLiteral("Sıralama Tipi"),
                                    {QStringLiteral("Tarih Sıralı"), QStringLiteral("Cari Hesap Sıralı"),
                                     QStringLiteral("Stok Adı Sıralı"), QStringLiteral("Plaka ya Göre")}};
    order.sortsRows = true;
    order.inEnterOrder = false;
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
                 stockCodes,
                 groups,
                 accounts,
                 accountGroups,
                 kinds,
                 currency,
                 allCurrencies,
                 order};
    d.datasetName = QStringLiteral("Query1");
    d.fields = movementFields();
    // The third argument only picks the amount mask; columns without it get an empty one. Captions
    // hold Turkish letters and are read as UTF-8, field names are plain ASCII.
    const auto column = [](const char* field, const char* caption, bool amount = false) {
        return browse::BrowseColumn{QString::fromLatin1(field), QString::fromUtf8(caption),
                                    amount ? kAmountMask : QString()};
    };
    d.columns = {column("TURU", "İşlem Türü"),
                 column("FISNO", "İşlem No"),
                 column("PLAKA", "Araç Plaka"),
                 column("MUSTADI", "Çavuş Adı"),
                 column("POZNO", "Sipariş No"),
                 column("FISTAR", "Tarih"),
                 column("FATNO", "Belge No"),
                 column("FIRMAADI", "Cari Hesap Adı"),
                 column("MALADI", "Stok Adı"),
                 column("BIRIMI", "Birim"),
                 column("KDV", "KDV"),
                 column("PALET", "Palet Sayısı"),
                 column("PARCASAYIS", "Kasa"),
                 column("BMIKTAR", "Bürüt Miktar"),
                 column("ISK2", "Fire%"),
                 column("FARK", "Fire Miktar"),
                 column("MIKTAR", "Net Miktar"),
                 column("FIYATI", "Fiyat", true),
                 column("TUTAR", "Tutar", true),
                 column("KDVTUT", "KDV Tutarı", true),
                 column("TOPLAMISKONTOTUTARI", "İskonto Tutar", true),
                 column("KDVSIZISKDUSTUTAR", "KDV'siz Tutar", true),
                 column("TOPLAMSATIRTUTARI", "Net Tutar", true),
                 column("ACIKLAMA", "Açıklama"),
                 column("DOVIZTURU", "Döviz Türü")};
    d.totalsCaption = QStringLiteral("Toplamlar");
    d.totalsName = QStringLiteral("TOPLAMLAR");
    // The label field comes first, then the fields that stockMovementTotals sums, so that each key
    // of the totals row is declared.
    d.totalsFields = {QStringLiteral("ACIKLAMA")};
    for (const char* field : kTotalled) d.totalsFields << QString::fromLatin1(field);
    d.totalsColumns = {column("ACIKLAMA", ""),
                       column("PALET", "Palet"),
                       column("PARCASAYIS", "Kasa"),
                       column("BMIKTAR", "Bürüt Miktar"),
                       column("FARK", "Fire Miktar"),
                       column("MIKTAR", "Net Miktar"),
                       column("TUTAR", "Tutar", true),
                       column("TOPLAMISKONTOTUTARI", "İskonto", true),
                       column("KDVTUT", "KDV Tutarı", true),
                       column("TOPLAMSATIRTUTARI", "Toplam Tutar", true)};
    d.summaryFields = {QStringLiteral("BASTARIH"), QStringLiteral("SONTARIH"), QStringLiteral("TURU")};
    d.templateFile = QStringLiteral("WRAPOR\\stokhareketleri.prt");
    // The account order prints by account; the others by date (the plate order has no layout of its own).
    d.templateFor = [](const report_form::FilterValues& values) {
        return orderOf(values) == MovementOrder::Account
                   ? QStringLiteral("WRAPOR\\stokhareketlericaribazinda.prt")
                   : QStringLiteral("WRAPOR\\stokhareketleri.prt");
    };
    d.exportName = QStringLiteral("STOK HAREKETLERİ");
    d.exportButtonCaption = QString();
    d.exportEntryCaption = QStringLiteral("Excel Aktar");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    // Uses the same sort and the same reading of the option as the listing, so re-sorting and
    // listing anew agree on the order. The totals need no new sum, since they do not depend on the
    // order of the rows.
    d.sortRows = [](std::vector<QVariantMap>& rows, const report_form::FilterValues& values) {
        sortStockMovements(rows, orderOf(values));
    };
    // Holds no captured state: all it needs comes with the list request, so the declaration can be
    // kept after this function returns.
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        StockMovementsRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.stock = values.range(QStringLiteral("stock"));
        request.stockGroup = values.range(QStringLiteral("stockGroup"));
        request.account = values.range(QStringLiteral("account"));
        request.accountGroup = values.range(QStringLiteral("accountGroup"));
        // A bit set with one bit per check box. For example 193 is 1 + 64 + 128: bit 0 asks for
        // type 20, bit 6 for type 200 and bit 7 for the weighbridge slips, while loadings, bit 8,
        // stay off.
        const int ticked = values.option(QStringLiteral("kinds"));
        for (size_t i = 0; i < std::size(kMovementKinds); ++i)
            if (ticked & (1 << i))
                request.kinds.push_back(kMovementKinds[i].type);
        // The two sources outside the table take the bits right after it, 7 and 8 with seven
        // kinds. Taking the positions from the table's size keeps them right when a kind is added.
        request.weighbridge = (ticked & (1 << std::size(kMovementKinds))) != 0;
        request.loading = (ticked & (1 << (std::size(kMovementKinds) + 1))) != 0;
        request.allCurrencies = values.option(QStringLiteral("allCurrencies")) != 0;
        request.currency = values.choice(QStringLiteral("currency")).text;
        report_form::ListResult result;
        result.rows = stockMovementRows(list.db, request);
        sortStockMovements(result.rows, orderOf(values));
        result.totals = {stockMovementTotals(result.rows)};
        result.summary = {{QStringLiteral("BASTARIH"), request.from},
                          {QStringLiteral("SONTARIH"), request.to}};
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
