/*
 * Adds up the sales lines of a period twice, by item and by stock group, and declares the report
 * window that shows and prints both results. The window calls the list function with the typed
 * filters; that function turns them into a request, fills the summary and hands the request to
 * twoDateSales. Both totals are built from one condition text and one parameter list, so they
 * cover the same lines. The filter keys and field names are plain strings that must agree between
 * the declaration, the list function and the SQL.
 */
#include "reports/two_date_sales.h"

#include "format/masks.h"
#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/stock_count_report_form.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

// Shared by both statements, so items and groups are summed alike. COALESCE keeps a line with a
// missing KAR or discount in the profit: without it the difference would be NULL and SUM would
// skip the line, whereas a missing KAR with a discount of 2 now counts as -2.
const QString kSums = QStringLiteral(
    "SUM(MIKTAR) AS ADET, SUM(TOPLAMSATIRTUTARI) AS TOPLAM, "
    "SUM(COALESCE(KAR, 0) - COALESCE(TOPLAMISKONTOTUTARI, 0)) AS KARTOPLAM");

// The conditions both statements share, the bounds as typed.
QString conditions(const TwoDateSalesRequest& request, QVariantList& params) {
    // Both dates are included, and only the three listed types count as sales here. The parameters
    // are bound by position, so company, from and to must come first and each range has to append
    // its text and its values together.
    QString sql = QStringLiteral(
        " FROM stkdet WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? AND FISTUR IN (100, 225, 20)");
    params = {request.company, request.from, request.to};
    // The entries refer to the ranges inside the request and copy nothing. The item code is the
    // one column compared as text; the others are numeric.
    const struct {
        const report_form::Range& range;
        const char* column;
        bool numeric;
    } ranges[] = {{request.representative, "SATICIKODU", true},
                  {request.account, "FIRKOD", true},
                  {request.stock, "MALKODU", false},
                  {request.group, "STOKGRUPKODU", true},
                  {request.group1, "STOKGRUPKODU1", true},
                  {request.group2, "STOKGRUPKODU2", true}};
    // A range that does not apply adds neither text nor parameters, so its column is left
    // unrestricted.
    for (const auto& range : ranges)
        if (range.range.applies())
            report_form::appendOpenLowerRange(sql, params, QString::fromLatin1(range.column), range.range,
                                              range.numeric);
    return sql;
}

// Meant for statements that select one column. QVariantMap is sorted by key, so first() gives the
// value of the alphabetically first column, not of the first one selected. An invalid QVariant
// means that no row was found, which differs from a found NULL.
QVariant lookUp(db::Database& db, const char* sql, const QString& company, const QVariant& code) {
    const std::vector<QVariantMap> found = db.rows(QString::fromLatin1(sql), {company, code});
    return found.empty() ? QVariant() : found.front().first();
}

}  // namespace

TwoDateSales twoDateSales(db::Database& db, const TwoDateSalesRequest& request) {
    QVariantList params;
    const QString where = conditions(request, params);
    TwoDateSales result;
    // Rows are formed by item code alone, so name, date and group are reduced with MIN to one
    // value each. An item sold under groups 1 and 3 is one row here, shown with group 1, while the
    // group totals below count its lines under both.
    result.items =
        db.rows(QStringLiteral("SELECT MALKODU, MIN(MALADI) AS MALADI, MIN(FISTAR) AS FISTAR, "
                               "MIN(STOKGRUPKODU) AS STOKGRUPKODU, ") +
                    kSums + where + QStringLiteral(" GROUP BY MALKODU ORDER BY STOKGRUPKODU, MALKODU"),
                params);
    std::vector<QVariantMap> groups =
        db.rows(QStringLiteral("SELECT STOKGRUPKODU, ") + kSums + where +
                    QStringLiteral(" GROUP BY STOKGRUPKODU ORDER BY STOKGRUPKODU"),
                params);
    qsizetype position = 0;
    // Taken by value because the row is changed before it is stored. Progress is reported before
    // each lookup, with positions from 0 to the number of groups less one, and only if the caller
    // supplied a callback.
    for (QVariantMap group : groups) {
        if (request.advance)
            request.advance(position++, static_cast<qsizetype>(groups.size()));
        const std::vector<QVariantMap> found =
            db.rows(QStringLiteral("SELECT KODU, ADI FROM grup WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                    {request.company, group.value(QStringLiteral("STOKGRUPKODU"))});
        const QString name =
            found.empty() ? QString() : found.front().value(QStringLiteral("ADI")).toString();
        // The code is replaced by the text found in grup, or by an empty text if there is no such
        // group. The row itself is kept, so sales under the unknown codes 8 and 9 give two rows
        // with a blank code and the same name, and the group totals still match the item totals.
        group.insert(QStringLiteral("STOKGRUPKODU"),
                     found.empty() ? QString() : found.front().value(QStringLiteral("KODU")).toString());
        // A missing group and a group with an empty name both end up here with an empty name and
        // get the same label.
        group.insert(QStringLiteral("GRUPADI"),
                     name.isEmpty() ? QStringLiteral("GRUPLANMAMIŞ STOKLAR") : name);
        result.groups.push_back(std::move(group));
    }
    return result;
}

report_form::ReportDeclaration twoDateSalesDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kTwoDateSalesClass);
    d.caption = QStringLiteral("İki Tarih Arası Detaylı Satış Raporu");
    report_form::CodeRangeFilter representative =
        stock::stockRangeFilter("representative", QStringLiteral("Müşteri Temsilcisi"), true,
                                shell::kRepresentativeListClass, "KODU");
    // The first argument of each range filter is the key by which the list function asks for its
    // values; a key changed here has to be changed there too.
    d.filters = {
        report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")},
        stock::stockRangeFilter("stock", QStringLiteral("Stok Kod Aralığı"), false, "Tstoklist", "KODU"),
        stock::stockRangeFilter("group", QStringLiteral("Stok Grup Aralığı"), true, "Tgrupl", "KODU"),
        stock::stockRangeFilter("group1", QStringLiteral("Stok Grup Aralığı 1"), true, "Tgrupl", "KODU"),
        stock::stockRangeFilter("group2", QStringLiteral("Stok Grup Aralığı 2"), true, "Tgrupl", "KODU"),
        stock::stockRangeFilter("account", QStringLiteral("Cari Kod Aralığı"), true,
                                shell::kAccountPickListClass, "FIRKOD"),
        representative};
    d.datasetName = QStringLiteral("Query1");
    d.skyBlueFocus = true;
    d.whileListing = report_form::WhileListing::WaitingTextAndGauge;
    // FISTAR is delivered with each row but has no column below, so it is in the data without
    // being shown in the grid.
    d.fields = {QStringLiteral("MALKODU"),      QStringLiteral("MALADI"), QStringLiteral("FISTAR"),
                QStringLiteral("STOKGRUPKODU"), QStringLiteral("ADET"),   QStringLiteral("TOPLAM"),
                QStringLiteral("KARTOPLAM")};
    d.columns = {{QStringLiteral("MALKODU"), QStringLiteral("Barkodu")},
                 {QStringLiteral("MALADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("ADET"), QStringLiteral("Miktar"), QStringLiteral("###,##0.##")},
                 {QStringLiteral("TOPLAM"), QStringLiteral("Satış Toplamı"), kAmountMask},
                 {QStringLiteral("KARTOPLAM"), QStringLiteral("Kar Toplamı"), kAmountMask},
                 {QStringLiteral("STOKGRUPKODU"), QStringLiteral("Grup Kodu")}};
    using report_form::FooterCell;
    // Only the two money columns are summed in the footer; quantities are not.
    d.footer = {{QStringLiteral("TOPLAM"), FooterCell::Kind::Sum, kAmountMask},
                {QStringLiteral("KARTOPLAM"), FooterCell::Kind::Sum, kAmountMask}};
    d.secondTotalsCaption = QStringLiteral("Grup Bazında");
    d.secondTotalsName = QStringLiteral("Query21");
    // These are the keys twoDateSales puts into each group row. ADET is among them without a
    // column of its own below.
    d.secondTotalsFields = {QStringLiteral("STOKGRUPKODU"), QStringLiteral("GRUPADI"), QStringLiteral("ADET"),
                            QStringLiteral("TOPLAM"), QStringLiteral("KARTOPLAM")};
    d.secondTotalsColumns = {{QStringLiteral("STOKGRUPKODU"), QStringLiteral("Grup Kodu")},
                             {QStringLiteral("GRUPADI"), QStringLiteral("Grup Adı")},
                             {QStringLiteral("TOPLAM"), QStringLiteral("Satış Toplamı"), kAmountMask},
                             {QStringLiteral("KARTOPLAM"), QStringLiteral("Kar Toplamı"), kAmountMask}};
    // The list function sets the item, group and account names only if the matching range is a
    // single code whose record is found, so these fields can stay blank.
    d.summaryFields = {
        QStringLiteral("SIRKET"),       QStringLiteral("BASLANGISTARIHI"), QStringLiteral("BITISTARIHI"),
        QStringLiteral("STOKKODU"),     QStringLiteral("STOKADI"),         QStringLiteral("STOKGRUP1"),
        QStringLiteral("STOKGRUP2"),    QStringLiteral("STOKGRUP3"),       QStringLiteral("URETICI"),
        QStringLiteral("CARIHESAPADI"), QStringLiteral("kasiyer"),         QStringLiteral("SATICIADI")};
    d.templateFile = QStringLiteral("WRAPOR\\ikitariharasindadetaylirapor.prt");
    // The second print has a template of its own, and the two action names are the object names by
    // which its print and design actions can be found.
    d.otherPrints = {{QStringLiteral("Gurup Yazdır"),
                      QStringLiteral("groupPrintAction"),
                      QStringLiteral("WRAPOR\\ikitariharasistokgrupbazindakarraporu.prt"),
                      {},
                      false,
                      QStringLiteral("Grup Bazında Detay Dizayn"),
                      QStringLiteral("groupDesignAction")}};
    d.emptyPrintMessage.clear();  // prints its empty result, headings included
    d.exportName = QStringLiteral("satis");
    // Captures nothing, so it can be kept and called after this function has returned. All it
    // needs arrives in the list request.
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        const QString company = list.ctx.sirketBilgileri().SIRKOD;
        TwoDateSalesRequest request;
        request.company = company;
        request.from = values.from;
        request.to = values.to;
        request.stock = values.range(QStringLiteral("stock"));
        request.group = values.range(QStringLiteral("group"));
        request.group1 = values.range(QStringLiteral("group1"));
        request.group2 = values.range(QStringLiteral("group2"));
        request.account = values.range(QStringLiteral("account"));
        // An empty from account with a to account typed starts at account 1; a typed one is the user's.
        if (request.account.from.trimmed().isEmpty() && !request.account.to.trimmed().isEmpty())
            request.account.from = QStringLiteral("1");
        request.representative = values.range(QStringLiteral("representative"));
        request.advance = list.advancer();

        report_form::ListResult result;
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGISTARIHI"), values.from},
                          {QStringLiteral("BITISTARIHI"), values.to}};
        // The card supplies both code and name, so an item code without a card leaves both fields
        // unset instead of echoing the typed text.
        if (request.stock.isSingle()) {
            const std::vector<QVariantMap> card = list.db.rows(
                QStringLiteral("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                {company, request.stock.from});
            if (!card.empty()) {
                result.summary.insert(QStringLiteral("STOKKODU"), card.front().value(QStringLiteral("KODU")));
                result.summary.insert(QStringLiteral("STOKADI"), card.front().value(QStringLiteral("ADI")));
            }
        }
        // The entries refer to the ranges of the local request, so the account range is seen here
        // with the from bound possibly filled in above.
        const struct {
            const report_form::Range& range;
            const char* field;
            const char* sql;
        } names[] = {
            {request.group, "STOKGRUP1", "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ? LIMIT 1"},
            {request.group1, "STOKGRUP2", "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ? LIMIT 1"},
            {request.group2, "STOKGRUP3", "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ? LIMIT 1"},
            {request.account, "CARIHESAPADI",
             "SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ? LIMIT 1"},
            {request.representative, "SATICIADI",
             "SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = ? LIMIT 1"}};
        for (const auto& name : names) {
            if (!name.range.isSingle())
                continue;
            // A missing record and a NULL name are treated alike: the field is not set.
            const QVariant found = lookUp(list.db, name.sql, company, name.range.from.trimmed());
            if (found.isValid() && !found.isNull())
                result.summary.insert(QString::fromLatin1(name.field), found);
        }
        // The texts of the two bounds are compared, whether or not the range narrows the listing.
        // 4 with an empty to bound gives Tümü, two empty boxes give nothing, and 4 with 4 keeps a
        // name found above. It runs after the loop so that its text wins.
        if (request.representative.from != request.representative.to)
            result.summary.insert(QStringLiteral("SATICIADI"), QStringLiteral("Tümü"));
        TwoDateSales sales = twoDateSales(list.db, request);
        // The item rows become the main grid and the group rows the second one; both are moved, as
        // the local result is not used again.
        result.rows = std::move(sales.items);
        result.secondTotals = std::move(sales.groups);
        return result;
    };
    return d;
}

}  // namespace zitra::reports
