/*
 * Declares the stock price list for the generic report form: five code ranges as filters, a grid
 * of cards sorted by name, a heading record and a print template. On listing, the form calls the
 * declaration's list function, which turns the filter values into PriceListRanges and uses these
 * for both the heading and the rows. Filter keys, summary fields and column names are tied
 * together by plain text, so a renamed one has to change wherever it is used. Registration also
 * gives the form a command that changes the current row's card.
 */
#include "stock/stock_price_list.h"

#include <QAction>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "format/number_text.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/list_card_commands.h"

namespace zitra::stock {

namespace {

// Builds one range filter; numeric codes get 12 characters and text codes 20. The caption is read
// as UTF-8 because it may hold Turkish letters, while the other texts are plain ASCII names.
report_form::CodeRangeFilter range(const char* key, const char* caption, bool numeric, const char* picker,
                                   const char* field) {
    return {.key = QString::fromLatin1(key),
            .caption = QString::fromUtf8(caption),
            .numeric = numeric,
            .maxLength = numeric ? 12 : 20,
            .picker = QString::fromLatin1(picker),
            .pickField = QString::fromLatin1(field)};
}

// Gives the name behind a range that is a single code, and empty text for a wider range or a code
// that is not a number. The statement must take the company first and the code second, in the
// order they are bound.
QString nameOf(db::Database& db, const char* sql, const QString& company, const report_form::Range& range) {
    if (!range.isSingle())
        return {};
    const std::optional<double> code = format::parseNumber(range.from);
    if (!code)
        return {};
    return db.scalar(QString::fromLatin1(sql), {company, *code}).toString();
}

}  // namespace

// priceListRanges() reads the values back by these keys, so the two lists must agree. The
// supplier's key is "account", and its pick list returns the code in FIRKOD instead of KODU.
std::vector<report_form::Filter> priceListRangeFilters() {
    return {range("stock", "Stok Kodu", false, "Tstoklist", "KODU"),
            range("mainGroup", "Ana Stok Grup  Kodu", true, "Tgrupl", "KODU"),
            range("subGroup", "Alt Stok Grup  Kodu", true, "Taltgrupl", "KODU"),
            range("detailGroup", "Detay Stok Grup  Kodu", true, "Tdetaygrupl", "KODU"),
            range("account", "Tedarikçi Firma", true, shell::kAccountPickListClass, "FIRKOD")};
}

PriceListRanges priceListRanges(const report_form::FilterValues& values) {
    // Filled by position in the order of the struct's fields. All five have the same type, so a
    // swapped pair would compile and filter by the wrong column.
    return {values.range(QStringLiteral("stock")), values.range(QStringLiteral("mainGroup")),
            values.range(QStringLiteral("subGroup")), values.range(QStringLiteral("detailGroup")),
            values.range(QStringLiteral("account"))};
}

std::vector<QVariantMap> listStockPrices(db::Database& db, const QString& company,
                                         const PriceListRanges& ranges) {
    // QVariantMap keys are case-sensitive, so BARKODU and barkodu can stand side by side in a row.
    QString sql = QStringLiteral("SELECT *, BARKODU AS barkodu FROM stok WHERE SIRKOD = ?");
    QVariantList params{company};
    // Appends one condition and its two bounds together, which keeps the placeholders and params
    // in step after the company. The column name becomes part of the SQL text and so comes from
    // the literals below, while the bounds are bound as parameters. Stock codes A10 to A20 add two
    // conditions on KODU and the parameters A10 and A20.
    const auto add = [&](const char* column, const report_form::Range& range, bool numeric) {
        // A range that does not apply adds neither text nor parameters; if none applies, all cards
        // of the company are listed.
        if (!range.applies())
            return;
        sql += QStringLiteral(" AND `%1` >= ? AND `%1` <= ?").arg(QLatin1String(column));
        // Group and supplier bounds are compared as numbers, and text that does not parse counts
        // as 0. Stock codes are compared as text, in the database's ordering.
        if (numeric)
            params << format::parseNumber(range.from).value_or(0)
                   << format::parseNumber(range.to).value_or(0);
        else
            params << range.from << range.to;
    };
    add("KODU", ranges.code, false);
    add("GRUPKODU", ranges.mainGroup, true);
    add("GRUPKODU1", ranges.subGroup, true);
    add("GRUPKODU2", ranges.detailGroup, true);
    add("URETICIKODU", ranges.supplier, true);
    sql += QStringLiteral(" ORDER BY ADI");
    return db.rows(sql, params);
}

QVariantMap stockPriceListSummary(db::Database& db, const QString& company, const QString& companyName,
                                  const PriceListRanges& ranges) {
    // The keys are those named in the declaration's summaryFields. A range without a single code
    // still gets its key, with empty text.
    return {
        {QStringLiteral("SIRKET"), companyName},
        {QStringLiteral("STOKGRUP1"),
         nameOf(db, "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ?", company, ranges.mainGroup)},
        {QStringLiteral("STOKGRUP2"),
         nameOf(db, "SELECT ADI FROM altgrup WHERE SIRKOD = ? AND KODU = ?", company, ranges.subGroup)},
        {QStringLiteral("STOKGRUP3"),
         nameOf(db, "SELECT ADI FROM detaygrup WHERE SIRKOD = ? AND KODU = ?", company, ranges.detailGroup)},
        {QStringLiteral("URETICI"),
         nameOf(db, "SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?", company, ranges.supplier)}};
}

report_form::ReportDeclaration stockPriceListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kStockPriceListClass);
    d.caption = QStringLiteral("Stok  Fiyat Listesi");
    d.filters = priceListRangeFilters();
    d.datasetName = QStringLiteral("fiyatlistesi");
    // The adjoining literals form one string that is split at spaces, so the space at the end of
    // each line is needed: without it SFIYAT3 and SFIYAT1TEMP would become one name. The dataset
    // has fields the grid does not show, such as SFIYAT1.
    d.fields = QString::fromLatin1(
                   "KODU barkodu ADI KDV BIRIM MEVCUT ALISFIYAT SFIYAT1 SFIYAT2 SFIYAT3 "
                   "SFIYAT1TEMP SFIYAT2TEMP SFIYAT3TEMP USDSATIS USDSATIS2 USDSATIS3 DOVIZTURU")
                   .split(QLatin1Char(' '));
    const QString price = QStringLiteral("###,##0.#0");
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("barkodu"), QStringLiteral("Barkodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("KDV"), QStringLiteral("KDV")},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                 {QStringLiteral("MEVCUT"), QStringLiteral("Mevcut")},
                 {QStringLiteral("ALISFIYAT"), QStringLiteral("Alış Fiyat"), QStringLiteral("###,##0.##0")},
                 {QStringLiteral("SFIYAT1TEMP"), QStringLiteral("Satış Fiyatı 1"), price},
                 {QStringLiteral("SFIYAT2TEMP"), QStringLiteral("Satış Fiyatı 2"), price},
                 {QStringLiteral("SFIYAT3TEMP"), QStringLiteral("Satış Fiyatı 3"), price},
                 {QStringLiteral("USDSATIS"), QStringLiteral("Döv.Satış 1"), price},
                 {QStringLiteral("USDSATIS2"), QStringLiteral("Döv.Satış 2"), price},
                 {QStringLiteral("USDSATIS3"), QStringLiteral("Döv.Satış 3"), price},
                 {QStringLiteral("DOVIZTURU"), QStringLiteral("Döv.Türü")}};
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("STOKGRUP1"), QStringLiteral("STOKGRUP2"),
                       QStringLiteral("STOKGRUP3"), QStringLiteral("URETICI")};
    d.templateFile = QStringLiteral("WRAPOR\\fiyatlistesi.prt");
    // The export is a pop-up entry only.
    d.exportButtonCaption.clear();
    d.exportEntryCaption = QStringLiteral("Exele Aktar");
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak  Bilgi yok");
    // Captures nothing and takes the company from the request, so each listing uses the company
    // set in the session at that moment.
    d.list = [](const report_form::ListRequest& request) {
        const PriceListRanges ranges = priceListRanges(request.filters);
        const QString company = request.ctx.sirketBilgileri().SIRKOD;
        report_form::ListResult result;
        result.summary =
            stockPriceListSummary(request.db, company, request.ctx.sirketBilgileri().CompanyName, ranges);
        result.rows = listStockPrices(request.db, company, ranges);
        return result;
    };
    return d;
}

void registerStockPriceList(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kStockPriceListClass), [](session::FormContext& ctx) {
        auto* form = new report_form::ReportForm(ctx, stockPriceListDeclaration());
        // The handler holds ctx by reference, so the context must outlive the form.
        QAction* change =
            browse::addKeyedAction(form, QStringLiteral("Stok Kartı Değiştir"),
                                   QStringLiteral("StokKartiDegistir"), Qt::CTRL | Qt::Key_F, [form, &ctx] {
                                       const QModelIndex current = form->grid()->currentIndex();
                                       // The role is checked first: a user who may not change is told so on
                                       // an empty list too.
                                       QString code;
                                       // The grid's row number is used directly as an index into
                                       // rows(), so both must keep the same order. at() throws if
                                       // the index is beyond the rows.
                                       if (current.isValid())
                                           code = form->rows()
                                                      .at(static_cast<std::size_t>(current.row()))
                                                      .value(QStringLiteral("KODU"))
                                                      .toString();
                                       changeStockCardFromList(ctx, code);
                                   });
        // The same action also goes on the grid, so one handler serves both widgets.
        form->grid()->addAction(change);
        return form;
    });
}

}  // namespace zitra::stock
