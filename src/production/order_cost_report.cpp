/*
 * Lists production orders with what went into their cost and declares the report window that shows
 * them. The window's list function turns the chosen filters into an OrderCostFilter, and
 * orderCostRows answers with one flat list: a head row per order, its materials, cost items and
 * tool use, then an empty row. Detail rows are read for all orders at once and matched in memory
 * by batch number and recipe name. Only head rows carry a batch number, and the colouring of the
 * list depends on that.
 */
#include "production/order_cost_report.h"

#include <QMultiHash>

#include "db/row_values.h"
#include "production/recipe_document.h"
#include "production/report_bounds.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::production {

using db::number;
using text::s;

namespace {

// The row maps use these names as keys, and so do the columns of the declaration; a renamed field
// has to change in all of them.
const QStringList& costFields() {
    static const QStringList fields = text::words(
        "PARTINO RECETE_ADI BASLANGICTARIHI BITISTARIHI ACIKLAMA MALZEME_KODU MALZEME_ADI MIKTAR BIRIM "
        "BIRIM_MALIYET TOPLAM");
    return fields;
}

// The details of the orders within the bounds, by batch number.
QMultiHash<double, QVariantMap> detailsOf(db::Database& db, const QString& table, const OrderCostFilter& f) {
    QMultiHash<double, QVariantMap> byBatch;
    // The table name is set into the text, while the bounds go through placeholders in the order
    // of the list below. The code range applies to MALKODU here and to MALZEME_KODU in the query
    // for the orders.
    const auto rows = db.rows(
        QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND PARTINO BETWEEN ? AND ? AND MALKODU BETWEEN ? "
                       "AND ? AND DONEM = 1 AND DONEMKODU = 1 AND BOLUM BETWEEN ? AND ? AND ISYERI BETWEEN ? "
                       "AND ? ORDER BY PARTINO, SIRA")
            .arg(db::quoteIdentifier(table)),
        {f.company, f.batchFrom, f.batchTo, f.codeFrom, f.codeTo, f.departmentFrom, f.departmentTo,
         f.workplaceFrom, f.workplaceTo});
    // Kept in reverse so that values() of a batch gives its rows in their stored order.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) byBatch.insert(number(*it, "PARTINO"), *it);
    return byBatch;
}

// Brings the different sources to the same seven fields. Batch, recipe and dates are deliberately
// not among them: orderCostRows adds those to the head row alone.
QVariantMap costRow(const char* kind, const QVariant& code, const QString& name, const QVariant& quantity,
                    const QVariant& unit, const QVariant& unitCost, const QVariant& total) {
    return {{QStringLiteral("ACIKLAMA"), s(kind)}, {QStringLiteral("MALZEME_KODU"), code},
            {QStringLiteral("MALZEME_ADI"), name}, {QStringLiteral("MIKTAR"), quantity},
            {QStringLiteral("BIRIM"), unit},       {QStringLiteral("BIRIM_MALIYET"), unitCost},
            {QStringLiteral("TOPLAM"), total}};
}

QString textOf(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString();
}

}  // namespace

std::vector<QVariantMap> orderCostRows(db::Database& db, const OrderCostFilter& f) {
    // An order whose start or end holds this day counts as undated and is left out, even when the
    // chosen range reaches back that far.
    const QDate noDate(1899, 12, 30);
    // An order must lie wholly within the period: one that starts inside it and ends a day after
    // it is not listed.
    const auto orders = db.rows(
        QStringLiteral("SELECT * FROM isemri_uretimrecetesiana WHERE SIRKOD = ? AND RECETETURU = ? AND "
                       "BASLANGIC_TARIHI >= ? AND BITIS_TARIHI <= ? AND BASLANGIC_TARIHI <> ? AND "
                       "BITIS_TARIHI <> ? AND PARTINO BETWEEN ? AND ? AND MALZEME_KODU BETWEEN ? AND ? AND "
                       "DONEM = 1 AND DONEMKODU = 1 AND BOLUM BETWEEN ? AND ? AND ISYERI BETWEEN ? AND ? "
                       "ORDER BY PARTINO"),
        {f.company, f.kind, f.from, f.to, noDate, noDate, f.batchFrom, f.batchTo, f.codeFrom, f.codeTo,
         f.departmentFrom, f.departmentTo, f.workplaceFrom, f.workplaceTo});
    std::vector<QVariantMap> rows;
    // Returns before the three detail queries, and with no separator row, so the result is truly
    // empty.
    if (orders.empty())
        return rows;
    const RecipeTables& t = orderTables();
    // Each detail table is read once for the whole range, so the number of queries stays at four
    // however many orders are found.
    const auto inputs = detailsOf(db, t.inputs, f);
    const auto costs = detailsOf(db, t.costItems, f);
    const auto tools = detailsOf(db, QStringLiteral("isemri_uretim_recetesi_arackullanim_detayi"), f);
    for (const QVariantMap& order : orders) {
        const double batch = number(order, "PARTINO");
        const QString recipe = textOf(order, "RECETE_ADI");
        // The head row shows the finished product with the order's own unit cost and total;
        // nothing is summed up from the rows below it.
        QVariantMap head = costRow(
            "ÜRETİLEN MAMÜL", order.value(QStringLiteral("MALZEME_KODU")), textOf(order, "MALZEME_ADI"),
            order.value(QStringLiteral("MIKTAR")), order.value(QStringLiteral("BIRIM")),
            order.value(QStringLiteral("BIRIM_MALIYET")), order.value(QStringLiteral("TOPLAM")));
        head.insert(QStringLiteral("PARTINO"), batch);
        head.insert(QStringLiteral("RECETE_ADI"), recipe);
        // The report's date fields are spelled without the underscore that the table's columns
        // have, so the two names are not interchangeable.
        head.insert(QStringLiteral("BASLANGICTARIHI"), order.value(QStringLiteral("BASLANGIC_TARIHI")));
        head.insert(QStringLiteral("BITISTARIHI"), order.value(QStringLiteral("BITIS_TARIHI")));
        rows.push_back(head);
        // Rows of the batch under another recipe name (the recipe renamed since) are not this order's.
        for (const QVariantMap& row : inputs.values(batch))
            if (textOf(row, "RECETE_ADI") == recipe)
                rows.push_back(
                    costRow("HAMMADE", row.value(QStringLiteral("MALZEME_KODU")), textOf(row, "MALZEME_ADI"),
                            row.value(QStringLiteral("MIKTAR")), row.value(QStringLiteral("BIRIM")),
                            row.value(QStringLiteral("BIRIM_FIYAT")), row.value(QStringLiteral("TUTAR"))));
        // The calculation method is joined to the name: an item "Elektrik" with HESAPLAMA "Sabit"
        // is shown as "Elektrik__Sabit Fiyat".
        for (const QVariantMap& row : costs.values(batch))
            if (textOf(row, "RECETE_ADI") == recipe)
                rows.push_back(
                    costRow("MASRAF", row.value(QStringLiteral("MALZEME_KODU")),
                            textOf(row, "MALZEME_ADI") + QStringLiteral("__") + textOf(row, "HESAPLAMA") +
                                QStringLiteral(" Fiyat"),
                            row.value(QStringLiteral("MIKTAR")), row.value(QStringLiteral("BIRIM")),
                            row.value(QStringLiteral("BIRIM_FIYAT")), row.value(QStringLiteral("TUTAR"))));
        // Tool rows have columns of their own: the quantity comes from BIRIM_MIKTAR, the unit is
        // always written as ADET, and the way of working follows the name after three underscores.
        for (const QVariantMap& row : tools.values(batch))
            if (textOf(row, "RECETE_ADI") == recipe)
                rows.push_back(
                    costRow("ARAÇ MASRAFI", row.value(QStringLiteral("ARAC_KODU")),
                            textOf(row, "ARAC_ADI") + QStringLiteral("___") + textOf(row, "CALISMA_USULU"),
                            row.value(QStringLiteral("BIRIM_MIKTAR")), QStringLiteral("ADET"),
                            row.value(QStringLiteral("BIRIM_FIYAT")), row.value(QStringLiteral("TUTAR"))));
        // An empty map closes every order, the last one included. An order with two materials, one
        // cost item and no tools therefore gives five rows: head, three details and the blank one.
        rows.push_back({});
    }
    return rows;
}

// Puts the whole window together as data: filters, columns, texts and the function that fetches
// the rows. Nothing is queried here; that happens when the list function is called.
report_form::ReportDeclaration orderCostReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kOrderCostReportClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Üretim  Maliyet Raporu");
    // The chosen value is compared with RECETETURU as it stands, so these texts must match what
    // the orders store.
    report_form::ChoiceFilter kind{QStringLiteral("kind"), s("Üretim Şekli"), [](session::FormContext&) {
                                       return std::vector<report_form::Choice>{
                                           {QStringLiteral("NORMAL"), QStringLiteral("NORMAL")},
                                           {QStringLiteral("FASON"), QStringLiteral("FASON")},
                                           {s("DIŞ FASON"), s("DIŞ FASON")}};
                                   }};
    // The first argument of each bound is the name its values are later read by: "batch" here has
    // to agree with the two wholeBound calls in the list function, just as "kind" has to agree
    // with the choice read there.
    d.filters = {report_form::DateRangeFilter{s("Tarih")},
                 productionBound("isyeri", "İş Yeri ", "Tisyerilistesi", true, kHighestNumber),
                 productionBound("bolum", "Bölüm", "Tbolumlistesi", true, kHighestNumber),
                 productionBound("batch", "Parti No", "", true, kHighestNumber),
                 productionBound("stock", "Malzeme Kodu", "Tstoklist", false, "şşşşşşşşşş"),
                 kind};
    d.skyBlueFocus = true;
    d.whileListing = report_form::WhileListing::WaitingText;
    d.datasetName = QStringLiteral("Rx");
    d.fields = costFields();
    // Shared by quantity, unit cost and total; the other columns are given no number format.
    const QString amount = QStringLiteral("###,##0.#0");
    d.columns = {{QStringLiteral("PARTINO"), s("Parti No")},
                 {QStringLiteral("RECETE_ADI"), s("Reçete Adı")},
                 {QStringLiteral("BASLANGICTARIHI"), s("Başlangıç Tarihi")},
                 {QStringLiteral("BITISTARIHI"), s("Bitiş Tarihi")},
                 {QStringLiteral("ACIKLAMA"), s("Açıklama")},
                 {QStringLiteral("MALZEME_KODU"), s("Kodu")},
                 {QStringLiteral("MALZEME_ADI"), s("Malzeme/ Masraf Adı")},
                 {QStringLiteral("MIKTAR"), s("Miktar"), amount},
                 {QStringLiteral("BIRIM"), s("Birim")},
                 {QStringLiteral("BIRIM_MALIYET"), s("Birim Maliyet"), amount},
                 {QStringLiteral("TOPLAM"), s("Toplam Maliyet"), amount}};
    d.rowStyle = [](const QVariantMap& row) {
        browse::RowStyle style;
        // Colours the head row of each order. Detail and separator rows have no PARTINO and keep
        // the default style.
        if (!db::blank(row, "PARTINO"))
            style.background = QColor(255, 185, 220);
        return style;
    };
    d.summaryFields = text::words("SIRKET");
    d.emptyListMessage = s("Listelenecek Kayıt Bulunamadı");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    d.list = [](const report_form::ListRequest& request) {
        const auto& login = request.ctx.sirketBilgileri();
        const report_form::FilterValues& f = request.filters;
        OrderCostFilter filter;
        filter.company = login.SIRKOD;
        filter.from = f.from;
        filter.to = f.to;
        // The cast makes the assignment fill only the inherited place and code bounds, so the
        // company and dates set above stay as they are.
        static_cast<PlaceAndCodeBounds&>(filter) = placeAndCodeBounds(f);
        // The last argument picks the end of the range: false for the lower bound, true for the
        // upper one.
        filter.batchFrom = wholeBound(f, "batch", false);
        filter.batchTo = wholeBound(f, "batch", true);
        filter.kind = f.choice(QStringLiteral("kind")).value.toString();
        report_form::ListResult result;
        // The key has to match the name given in summaryFields.
        result.summary = {{QStringLiteral("SIRKET"), login.CompanyName}};
        result.rows = orderCostRows(request.db, filter);
        return result;
    };
    return d;
}

}  // namespace zitra::production
