/*
 * Declares the order slip lists and the order line printouts, each in a sales and a purchase form
 * chosen by a bool, and registers them together with the totals and requirement reports declared
 * elsewhere. The slip list starts from the shared header list declaration and then replaces
 * columns and wraps its list function. The printout is built here whole: its list function reads
 * the lines, and its layout groups them by account and order. Dataset name, field names and
 * summary keys tie the two together, so a name changed in one place must change in the others.
 */
#include "orders/order_reports.h"

#include "accounting/book_layout.h"
#include "dispatch/offer_reports.h"
#include "format/masks.h"
#include "orders/order_requirement.h"
#include "orders/order_totals.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "stock/warehouse_flow_report.h"
#include "text/source_text.h"

namespace zitra::orders {

namespace {

using text::s;

// These are the FISTUR values that the statements and the slip list select by; they must agree
// with the types the order lists and the editor use.
constexpr double kSalesOrderType = 230;
constexpr double kPurchaseOrderType = 231;

// The stock ranges of the order reports are worded as stock, not as material.
void nameItemRanges(std::vector<report_form::Filter>& filters, const QString& items, const QString& groups) {
    // The filters are variants, so get_if passes over those that are not code ranges. Keys are
    // compared whole: "itemGroup" does not catch a longer key that begins with it.
    for (report_form::Filter& filter : filters)
        if (auto* range = std::get_if<report_form::CodeRangeFilter>(&filter)) {
            if (range->key == QLatin1String("item"))
                range->caption = items;
            else if (range->key == QLatin1String("itemGroup"))
                range->caption = groups;
        }
}

// One list serves as the columns of the SELECT and as the fields declared for the dataset, so the
// two cannot drift apart. Apart from YAZI and SATICIADI, a name added here must be a column of
// irsstkdet.
const QStringList& printoutFields() {
    static const QStringList fields{"FISNO",
                                    "IRSNO",
                                    "IRSTAR",
                                    "YAZI",
                                    "SATICIADI",
                                    "DOVIZTURU",
                                    "DOVIZKURU",
                                    "FIRKOD",
                                    "MALKODU",
                                    "MALADI",
                                    "MIKTAR",
                                    "BIRIMI",
                                    "FIYATI",
                                    "TUTAR",
                                    "TOPLAMISKONTOTUTARI",
                                    "KDVTUT",
                                    "TOPLAMSATIRTUTARI",
                                    "DOVIZTUTAR"};
    return fields;
}

// Every order line of the type in the ranges, invoiced or not, in order-number order; the account's name and
// the representative's are looked up, empty when the card is gone.
report_form::ListResult orderLines(double type, const report_form::ListRequest& list) {
    const auto& filters = list.filters;
    // YAZI and SATICIADI come from the joined account and representative tables. Prefixed with
    // "d." they would name columns sought in the line table, so they are left out here and
    // selected under their aliases in the statement.
    QStringList columns;
    for (const QString& field : printoutFields())
        if (field != QLatin1String("YAZI") && field != QLatin1String("SATICIADI"))
            columns << QStringLiteral("d.") + field;
    QString sql = QStringLiteral(
                      "SELECT %1, COALESCE(f.FIRMAADI, '') AS YAZI, COALESCE(r.ADI, '') AS SATICIADI "
                      "FROM irsstkdet d LEFT JOIN firma f ON f.SIRKOD = d.SIRKOD AND f.FIRKOD = d.FIRKOD "
                      "LEFT JOIN satici r ON r.SIRKOD = d.SIRKOD AND r.KODU = d.SATICIKODU "
                      "WHERE d.SIRKOD = ? AND d.FISTUR = ? AND d.IRSTAR BETWEEN ? AND ?")
                      .arg(columns.join(u", "));
    // The values stand in the order of the placeholders. The further ranges are appended to the
    // text and to this list in one call, which keeps both in step; a condition added by hand must
    // do the same.
    QVariantList params{list.ctx.sirketBilgileri().SIRKOD, type, filters.from, filters.to};
    dispatch::appendDocumentLineRanges(sql, params, filters);
    report_form::ListResult result;
    result.rows = list.db.rows(sql, params);
    // The layout's heading reads these two under raporozeti, and the declaration lists them as
    // summary fields.
    result.summary = {{s("BASLANGICTARIHI"), filters.from}, {s("BITISTARIHI"), filters.to}};
    return result;
}

// The same six sums close an account, an order and the whole printout, with the caption as the one
// difference. FIYATI is left out because unit prices of different items do not add up to anything.
accounting::BookTotals orderSums(const QString& caption) {
    accounting::BookTotals totals{caption, {}};
    for (const char* field :
         {"MIKTAR", "TUTAR", "TOPLAMISKONTOTUTARI", "KDVTUT", "TOPLAMSATIRTUTARI", "DOVIZTUTAR"})
        totals.columns.push_back({QString::fromLatin1(field), accounting::BookTotal::Sum});
    return totals;
}

report::ReportTemplate printoutLayout(const QString& title) {
    accounting::BookLayout b;
    b.title = title;
    // Must equal the declaration's datasetName: the bracketed references in the group headings
    // name the dataset as well as the field.
    b.dataset = s("Query1");
    b.paper = s("Letter");
    b.heading = {s("Tarih Aralığı : [raporozeti.BASLANGICTARIHI] - [raporozeti.BITISTARIHI]")};
    b.columns = {{"MALKODU", s("Mal Kodu"), 22},
                 {"MALADI", s("Mal Adı"), 44},
                 // The line's quantity prints as it stands; its sums take the amount mask.
                 {"MIKTAR", s("Miktar"), 14, true, {}, {}, true},
                 {"BIRIMI", s("Birim"), 10},
                 {"FIYATI", s("Fiyat"), 16, true},
                 {"TUTAR", s("Tutar"), 18, true},
                 {"TOPLAMISKONTOTUTARI", s("İsk."), 14, true},
                 {"KDVTUT", s("KDV"), 16, true},
                 {"TOPLAMSATIRTUTARI", s("Toplam"), 18, true},
                 {"DOVIZTUTAR", s("Döv.Top"), 16, true}};
    // The outer group is the account's name and the inner one the order. A group breaks when its
    // value changes from one row to the next, so the rows have to arrive with the lines of an
    // order together.
    b.groups = {
        {s("YAZI"), {s("[Query1.YAZI]")}, false, orderSums(s("Carinin Toplam siparişleri"))},
        {s("FISNO"),
         {s("Sipariş  No : [Query1.IRSNO]     Satıcı : [Query1.SATICIADI]     Tarih : [Query1.IRSTAR]"),
          s("Döviz Türü : [Query1.DOVIZTURU]     Döviz Kur: [Query1.DOVIZKURU]")},
         true,
         orderSums(s("Sipariş Toplamı"))}};
    b.closing = orderSums(s("Sipariş Toplamı"));
    return accounting::bookTemplate(b);
}

}  // namespace

// The order of steps matters: the shared declaration comes first, and what follows overwrites or
// trims what it set. Anything assigned before that call would be lost.
report_form::ReportDeclaration orderSlipListDeclaration(bool purchase) {
    // Filled by position. The two triples name the same three states in the same order, open,
    // invoiced and all, so an entry moved in one has to move in the other.
    dispatch::HeaderSlipList kind{
        QString::fromLatin1(purchase ? kPurchaseOrderSlipListClass : kSalesOrderSlipListClass),
        purchase ? s("Satınalma Sipariş Fişleri Listesi") : s("Satış Sipariş Listesi"),
        purchase ? kPurchaseOrderType : kSalesOrderType,
        purchase ? s("Satınalma Siparişleri") : s("Satış Siparişleri"),
        {s("Faturalaşmamış Siparişler"), s("Faturalaşmış  Siparişler"), s("Tümü")},
        {s("FATURALAŞMAMIŞ SİPARİŞLER"), s("FATURALAŞMIŞ SİPARİŞLER"), s("TÜMÜ")},
        purchase ? s("SATINALMA SİPARİŞLER LİSTESİ") : s("SATIŞ SİPARİŞLERİ"),
        s("WRAPOR\\siparislistesi.prt")};
    report_form::ReportDeclaration d = dispatch::headerSlipListDeclaration(kind);
    d.opening = session::Opening::Maximised;
    const QString& mask = format::kAmountMask;
    // The leading columns differ in order and wording: purchases begin with the transaction
    // number, sales with the order date. The remaining columns are common to both.
    if (purchase)
        d.columns = {{"FISNO", s("İşlem No")}, {"IRSNO", s("İrsaliye No")}, {"IRSTAR", s("İrs.Tarih")}};
    else
        d.columns = {{"IRSTAR", s("Sip.Tarih")}, {"FISNO", s("İşlem No")}, {"IRSNO", s("Sip No")}};
    // The one difference in this block is DOVIZTUTAR: sales orders show it under the amount mask,
    // while purchase orders pass an empty mask.
    d.columns += QList<browse::BrowseColumn>{
        {"FISTAR", s("Fat.Tarihi")},       {"FATNO", s("Fatura No")},
        {"FIRKOD", s("Cari Kodu")},        {"FIRMAADI", s("Cari Hesap Ünvanı")},
        {"FISTUT", s("Tutar"), mask},      {"ISKTUT", s("İskonto"), mask},
        {"KDVTUT", s("KDV Tutarı"), mask}, {"OTVTOPLAMI", s("ÖTV Tutarı"), mask},
        {"GENTUT", s("Toplam"), mask},     {"DOVIZTUTAR", s("Döv.Tutar"), purchase ? QString() : mask},
        {"DOVIZTURU", s("Döv.Türü")},      {"DOVIZKUR", s("Döv.Kur")},
        {"VADETAR", s("Vade Tarihi")},     {"ACIKLAMA", s("Açıklama")}};
    // The shared declaration's summary may carry these two fields; removeAll does nothing when a
    // name is absent.
    d.summaryFields.removeAll(s("ISYERI"));
    d.summaryFields.removeAll(s("BOLUM"));
    // The printed heading holds a name up to its field's width: the three sub-group levels 20 characters,
    // the others 50.
    d.list = [list = d.list](const report_form::ListRequest& request) {
        // This is the shared list function, copied into the capture before d.list is overwritten.
        // Calling d.list here instead would call this wrapper again without end.
        report_form::ListResult result = list(request);
        static const QStringList narrow{s("CARIGRUP1"), s("CARIGRUP2"), s("CARIGRUP3")};
        // Strings alone are cut, so dates and numbers keep their type for the printed heading. A
        // 30-character CARIGRUP2 comes out with 20, a 60-character account name with 50, and
        // shorter text is unchanged.
        for (auto field = result.summary.begin(); field != result.summary.end(); ++field)
            if (field.value().typeId() == QMetaType::QString)
                field.value() = field.value().toString().left(narrow.contains(field.key()) ? 20 : 50);
        return result;
    };
    return d;
}

report_form::ReportDeclaration orderPrintoutDeclaration(bool purchase) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(purchase ? kPurchaseOrderPrintoutClass : kSalesOrderPrintoutClass);
    d.caption = purchase ? s("Satınalma Sipariş Dökümü") : s("Satış Sipariş Dökümü");
    d.filters = dispatch::documentReportFilters(true);
    // Has to follow the filling of the filters, since it rewrites captions already in the list.
    // The sales and purchase forms word the item range slightly differently.
    nameItemRanges(d.filters, purchase ? s("Stok Kod Aralığı") : s("Stok Kodu Aralığı"),
                   s("Stok Grup Aralığı"));
    d.datasetName = s("Query1");
    d.fields = printoutFields();
    d.summaryFields = {s("BASLANGICTARIHI"), s("BITISTARIHI")};
    const double type = purchase ? kPurchaseOrderType : kSalesOrderType;
    // The type is captured by value because the function runs long after this one has returned;
    // the title below is held the same way.
    d.list = [type](const report_form::ListRequest& list) { return orderLines(type, list); };
    const QString title = purchase ? s("SATINALAMA SİPARİŞLERİ") : s("SATIŞ SİPARİŞLERİ");
    d.builtInLayout = [title] { return printoutLayout(title); };
    d.emptyListMessage = s("Aranılan Kritere Uygun Bilgi Bulunamadı");
    return d;
}

void registerOrderReports(session::FormRegistry& registry) {
    using Make = report_form::ReportDeclaration (*)();
    // Lambdas without captures convert to plain function pointers, which fixes the bool and lets
    // all makers share one array type with orderRequirementDeclaration, which takes no argument.
    static const Make makers[] = {[] { return orderSlipListDeclaration(false); },
                                  [] { return orderSlipListDeclaration(true); },
                                  [] { return orderPrintoutDeclaration(false); },
                                  [] { return orderPrintoutDeclaration(true); },
                                  [] { return orderTotalsDeclaration(false); },
                                  [] { return orderTotalsDeclaration(true); },
                                  &orderRequirementDeclaration};
    // A maker runs once now for its class name and again at each opening, so a form gets its own
    // declaration. Makers should therefore stay cheap and free of side effects.
    for (Make make : makers)
        registry.registerForm<QVariantMap>(
            make().className, [make](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
                auto* form = new report_form::ReportForm(ctx, make());
                // The request is passed on unread; the form is built complete first and is
                // returned after it has taken the request.
                form->takeRequest(request);
                return form;
            });
}

}  // namespace zitra::orders
