/*
 * Lists a company's stock cards, chosen by stock level and narrowed by code ranges, for several
 * report windows that share one query. cardList() turns a CardListing into the common part of a
 * declaration: filters, fields, texts, row command and list callback. The public functions then
 * add columns and override what differs, so their changes must follow that call. When a window
 * lists, the callback reads the ranges, looks up names for the printed heading and hands a
 * CardListRequest to cardListRows(). The critical stock reminder has no filters, builds its own
 * declaration and calls the same query.
 */
#include "stock-reports/card_lists.h"
#include "stock-reports/range_defaults.h"

#include "format/masks.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock-reports/range_conditions.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"
#include "stock/stock_pick_list.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::stock_reports {

namespace {

// Serves both as the dataset's fields and as the select list of cardListRows(), so each name must
// be a column of stok. Dropping KODU would also leave the row command without a card to open.
QStringList cardFields() {
    return {QStringLiteral("SIRKOD"),
            QStringLiteral("KODU"),
            QStringLiteral("BARKODU"),
            QStringLiteral("ADI"),
            QStringLiteral("BIRIM"),
            QStringLiteral("KDV"),
            QStringLiteral("OTV"),
            QStringLiteral("DOVIZTURU"),
            QStringLiteral("GRUPKODU"),
            QStringLiteral("GRUPKODU1"),
            QStringLiteral("GRUPKODU2"),
            QStringLiteral("URETICIKODU"),
            QStringLiteral("GIRMIK"),
            QStringLiteral("CIKMIK"),
            QStringLiteral("MEVCUT"),
            QStringLiteral("KRITIKSTOK"),
            QStringLiteral("STOKBAKIYESITUTARI"),
            QStringLiteral("STOKBAKIYESITUTARIDVZ"),
            QStringLiteral("alternatifstok1")};
}

// What sets one card list apart.
struct CardListing {
    const char* className;
    // Decoded as UTF-8, while the class, dataset and template names are read as Latin-1 and must
    // stay plain ASCII.
    const char* caption;
    // Goes unchanged into each request and becomes the condition on MEVCUT.
    CardSelection selection;
    const char* dataset;
    const char* templateFile;
    bool byShelf;  // the fifth range is the shelf name; else the supplier
    // The general report: every range applies with its defaults, the groups are named from the main group
    // table and the cards come by group.
    bool general = false;
};

// The general report's ranges: an empty bound takes its default; equal group or supplier bounds must be
// whole numbers, as they are looked up by number.
std::vector<report_form::Filter> generalFilters() {
    // Takes the common stock range and adds default bounds. `to` is a parameter because the item
    // code compares as text and needs another upper end than the number ranges.
    const auto range = [](const char* key, const QString& caption, bool numeric, const char* picker,
                          const char* field, const QString& to, report_form::WholeNumbers whole) {
        report_form::CodeRangeFilter filter = stock::stockRangeFilter(key, caption, numeric, picker, field);
        // With both defaults set, a range left empty still has two bounds and so still narrows,
        // unlike in the other card lists, where it is ignored.
        filter.emptyFrom = QStringLiteral("0");
        filter.emptyTo = to;
        filter.wholeNumbers = whole;
        return filter;
    };
    using report_form::WholeNumbers;
    // Upper end of an empty number range; a group or supplier code has to be no higher to be
    // listed.
    const QString highest = QStringLiteral("999999999");
    // The keys are those the list callback reads. Whole numbers are asked for where cardList()
    // itself looks up equal bounds: second group, third group and supplier. The main group is
    // named through stockReportSummary().
    return {range("stock", QStringLiteral("Malzeme Kodu"), false, "Tstoklist", "KODU", kHighestItemCode,
                  WholeNumbers::Never),
            range("mainGroup", QStringLiteral("Malzeme Grup  Kodu 1"), true, "Tgrupl", "KODU", highest,
                  WholeNumbers::Never),
            range("subGroup", QStringLiteral("Malzeme Grup  Kodu 2"), true, "Tgrupl", "KODU", highest,
                  WholeNumbers::WhenSingle),
            range("detailGroup", QStringLiteral("Malzeme Grup  Kodu 3"), true, "Tgrupl", "KODU", highest,
                  WholeNumbers::WhenSingle),
            range("supplier", QStringLiteral("Tedarikçi Firma"), true, shell::kAccountPickListClass, "FIRKOD",
                  highest, WholeNumbers::WhenSingle)};
}

// `general` wins over `byShelf` when the filters are chosen, but the account lookup in the
// callback goes by `byShelf` alone. A general listing must therefore leave `byShelf` false, or its
// supplier would not be named.
report_form::ReportDeclaration cardList(const CardListing& how) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(how.className);
    d.caption = QString::fromUtf8(how.caption);
    const bool all = how.selection == CardSelection::All;
    d.filters = {
        stock::stockRangeFilter("stock", QStringLiteral("Stok Kodu"), false, "Tstoklist", "KODU"),
        stock::stockRangeFilter("mainGroup", QStringLiteral("Ana Stok Grup  Kodu"), true, "Tgrupl", "KODU"),
        stock::stockRangeFilter(
            "subGroup", all ? QStringLiteral("Alt Stok Grup  Kodu") : QStringLiteral("Alt Stok Grup Kodu"),
            true, "Taltgrupl", "KODU"),
        stock::stockRangeFilter("detailGroup", QStringLiteral("Detay Stok Grup  Kodu"), true, "Tdetaygrupl",
                                "KODU")};
    // Replaces the four ranges set above and brings its own supplier range, so nothing is appended
    // in this case.
    if (how.general) {
        d.filters = generalFilters();
    } else if (how.byShelf) {
        report_form::CodeRangeFilter shelf =
            stock::stockRangeFilter("shelf", QStringLiteral("Raf Adı"), false, "", "");
        shelf.maxLength = 100;
        d.filters.push_back(shelf);
    } else {
        d.filters.push_back(stock::stockRangeFilter("supplier", QStringLiteral("Tedarikçi Firma"), true,
                                                    shell::kAccountPickListClass, "FIRKOD"));
    }
    d.datasetName = QString::fromLatin1(how.dataset);
    d.fields = cardFields();
    // The names under which the callback fills result.summary; a name changed here must change
    // there too.
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("STOKGRUP1"), QStringLiteral("STOKGRUP2"),
                       QStringLiteral("STOKGRUP3"), QStringLiteral("URETICI")};
    d.templateFile = QStringLiteral("WRAPOR\\") + QString::fromLatin1(how.templateFile);
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    // Opens the card of the current row. The general report removes this command again after
    // cardList() returns.
    d.rowCommands = {{QStringLiteral("Stok Kartı Değiştir"), QStringLiteral("changeCard"),
                      QKeySequence(Qt::CTRL | Qt::Key_F),
                      [](session::FormContext& ctx, const QVariantMap& row) {
                          const QString code = row.value(QStringLiteral("KODU")).toString();
                          // A row without a code is passed over, as there is no card to open.
                          if (!code.isEmpty())
                              stock::openStockCard(ctx, code, QStringLiteral("change"));
                      }}};
    // The callback runs long after this call, when the caller's temporary CardListing is gone. It
    // therefore captures copies of these values and not `how`.
    const CardSelection selection = how.selection;
    const bool byShelf = how.byShelf;
    const bool general = how.general;
    // Gathers the ranges, builds the heading from them and reads the rows last. The heading
    // lookups depend on the bounds only, so they run even when no card matches.
    d.list = [selection, byShelf, general](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        CardListRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.selection = selection;
        request.stock = values.range(QStringLiteral("stock"));
        request.mainGroup = values.range(QStringLiteral("mainGroup"));
        request.subGroup = values.range(QStringLiteral("subGroup"));
        request.detailGroup = values.range(QStringLiteral("detailGroup"));
        // A window offers either a shelf or a supplier range. The one it lacks has to come back
        // without bounds, so that cardListRows() adds no condition for it.
        request.shelf = values.range(QStringLiteral("shelf"));
        request.supplier = values.range(QStringLiteral("supplier"));
        // The general report is the one list sorted by main group; the others sort by name.
        request.byGroup = general;

        // The summary takes its own filter type, so the three group ranges are converted for it.
        // The item, shelf and supplier ranges play no part in the group names.
        stock::StockReportFilter header;
        header.company = request.company;
        header.mainGroup = codeRangeOf(request.mainGroup);
        header.subGroup = codeRangeOf(request.subGroup);
        header.detailGroup = codeRangeOf(request.detailGroup);
        const QVariantMap named =
            stock::stockReportSummary(list.db, header, list.ctx.sirketBilgileri().CompanyName, {});
        report_form::ListResult result;
        // Copies just these keys; anything else the summary holds stays out of the heading.
        for (const char* field : {"SIRKET", "STOKGRUP1", "STOKGRUP2", "STOKGRUP3"})
            result.summary.insert(QString::fromLatin1(field), named.value(QString::fromLatin1(field)));
        // Must follow the loop above, because insert() replaces the values it stored for the
        // second and third group. Bounds 5 and 5 look up the name of group 5 in grup; bounds 5 and
        // 9 leave the name null.
        if (general) {
            // All three named from the main group table.
            const std::pair<const report_form::Range*, const char*> groups[] = {
                {&request.subGroup, "STOKGRUP2"}, {&request.detailGroup, "STOKGRUP3"}};
            for (const auto& [bounds, field] : groups)
                result.summary.insert(
                    QString::fromLatin1(field),
                    bounds->isSingle()
                        ? list.db.scalar(QStringLiteral("SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ?"),
                                         {request.company, stock::numberBound(bounds->from)})
                        : QVariant());
        }
        // The shelf's or the supplier's equal bounds name an account.
        const report_form::Range& fifth = byShelf ? request.shelf : request.supplier;
        // URETICI enters the summary for equal bounds only; with a wider or empty range the key is
        // absent.
        if (fifth.isSingle())
            result.summary.insert(
                QStringLiteral("URETICI"),
                list.db.scalar(QStringLiteral("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                               {request.company, stock::numberBound(fifth.from)}));
        result.rows = cardListRows(list.db, request);
        return result;
    };
    return d;
}

}  // namespace

// The single query behind all the card lists. Conditions and parameters are added together and in
// the same order, since the placeholders are positional and the company comes first.
std::vector<QVariantMap> cardListRows(db::Database& db, const CardListRequest& request) {
    QStringList columns = cardFields();
    // Backquotes keep a column name from being read as an SQL keyword. They are put on a local
    // copy, so the dataset's names stay plain.
    for (QString& column : columns) column = QStringLiteral("`%1`").arg(column);
    QString sql =
        QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ?").arg(columns.join(QStringLiteral(", ")));
    QVariantList params{request.company};
    // All adds no condition. The comparisons are strict: a card with 5 on hand and a critical
    // level of 5 is not below critical, and one with 0 is neither below zero nor on hand. A null
    // MEVCUT fits none of the three.
    if (request.selection == CardSelection::BelowZero)
        sql += QStringLiteral(" AND MEVCUT < 0");
    else if (request.selection == CardSelection::BelowCritical)
        sql += QStringLiteral(" AND MEVCUT < KRITIKSTOK");
    else if (request.selection == CardSelection::OnHand)
        sql += QStringLiteral(" AND MEVCUT > 0");
    // The flag tells whether a column compares as a number. It matters: 10 lies between 1 and 9 as
    // text but not as a number, so a group range of 1 to 9 must be numeric. The order here also
    // fixes the order of the parameters.
    appendFilledRanges(sql, params,
                       {{request.stock, "KODU", false},
                        {request.mainGroup, "GRUPKODU", true},
                        {request.subGroup, "GRUPKODU1", true},
                        {request.detailGroup, "GRUPKODU2", true},
                        {request.shelf, "alternatifstok1", false},
                        {request.supplier, "URETICIKODU", true}});
    // Within one main group the order is left to the database.
    sql += request.byGroup ? QStringLiteral(" ORDER BY GRUPKODU") : QStringLiteral(" ORDER BY ADI");
    return db.rows(sql, params);
}

// The closing `true` is `byShelf`, so the fifth filter is the shelf name, which the last column
// shows from alternatifstok1. Cards of any stock level are listed.
report_form::ReportDeclaration registeredStockDeclaration() {
    report_form::ReportDeclaration d =
        cardList({kRegisteredStockClass, "Kayıtlı Stok Listesi", CardSelection::All, "stoklistesi",
                  "kayitlisatoklistesi.prt", true});
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("BARKODU"), QStringLiteral("Barkodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                 {QStringLiteral("MEVCUT"), QStringLiteral("Mevcut"), QStringLiteral("###,##0.##")},
                 {QStringLiteral("KDV"), QStringLiteral("KDV")},
                 {QStringLiteral("alternatifstok1"), QStringLiteral("Raf Adı")}};
    // F5 only: the window has no export button.
    d.exportButtonCaption.clear();
    d.exportEntryCaption = QStringLiteral("Exele Aktar");
    d.exportName = QStringLiteral("fiyatlistesi");
    return d;
}

// Shows GIRMIK and CIKMIK beside MEVCUT, so the movement behind a negative quantity can be read
// from the row. The closing `false` makes the fifth filter the supplier.
report_form::ReportDeclaration belowZeroDeclaration() {
    report_form::ReportDeclaration d =
        cardList({kBelowZeroClass, "Eksi Seviyeye Düşen Stoklar", CardSelection::BelowZero, "stokraporu",
                  "eksistoklar.prt", false});
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("BARKODU"), QStringLiteral("Barkodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim ")},
                 {QStringLiteral("GIRMIK"), QStringLiteral("Girişler"), QStringLiteral("###,##0.##")},
                 {QStringLiteral("CIKMIK"), QStringLiteral("Çıkışlar"), QStringLiteral("###,##0.##")},
                 {QStringLiteral("MEVCUT"), QStringLiteral("Mevcut"), QStringLiteral("###,##0.##")}};
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    return d;
}

// Each card is measured against its own KRITIKSTOK, which is why both figures are shown: 3 on hand
// with a level of 5 is listed, 6 is not.
report_form::ReportDeclaration belowCriticalDeclaration() {
    report_form::ReportDeclaration d =
        cardList({kBelowCriticalClass, "Krıtik Seviye Altındaki Stoklar", CardSelection::BelowCritical,
                  "stokraporu", "kritikmalzemeler.prt", false});
    d.columns = {
        {QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim ")},
        {QStringLiteral("MEVCUT"), QStringLiteral("Mevcut"), QStringLiteral("###,##0.##")},
        {QStringLiteral("KRITIKSTOK"), QStringLiteral("Kritik Seviye"), QStringLiteral("###,##0.##")}};
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    return d;
}

// The closing `false, true` is a supplier range and the general report, which brings default
// bounds, names from grup and the order by main group. Cards with zero or negative stock are left
// out.
report_form::ReportDeclaration mainUnitReportDeclaration() {
    report_form::ReportDeclaration d =
        cardList({kMainUnitReportClass, "Genel Malzeme  Raporu (Ana Birim Bazında)", CardSelection::OnHand,
                  "stokraporu", "stokraporuanabirimbazinda.prt", false, true});
    const QString& amount = format::kAmountMask;
    const QString quantity = QStringLiteral("###,##0.##");
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Malzeme Kodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Malzeme Adı")},
                 {QStringLiteral("GIRMIK"), QStringLiteral("Girişler"), quantity},
                 {QStringLiteral("CIKMIK"), QStringLiteral("Çıkışlar"), quantity},
                 {QStringLiteral("MEVCUT"), QStringLiteral("Mevcut"), quantity},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim ")},
                 {QStringLiteral("DOVIZTURU"), QStringLiteral("D.Türü")},
                 {QStringLiteral("STOKBAKIYESITUTARI"), QStringLiteral("Stok Bakiyesi "), amount},
                 {QStringLiteral("STOKBAKIYESITUTARIDVZ"), QStringLiteral("D.Stok Bakiyesi"), amount}};
    // Takes out the change command that cardList() added, so it has to stand after that call.
    d.rowCommands.clear();
    d.exportEntryCaption = QStringLiteral("Exele Aktar");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

// Does not go through cardList(), so it has no ranges, no row command and no summary for the
// heading.
report_form::ReportDeclaration criticalWarningDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kCriticalWarningClass);
    d.caption = QStringLiteral("Kritik Seviye Altındaki  Stoklar");
    d.listing = report_form::Listing::WhenShownOnly;
    d.datasetName = QStringLiteral("stokraporu");
    // Fewer fields than the query returns; the rows carry the remaining columns of cardFields() as
    // well.
    d.fields = {QStringLiteral("SIRKOD"), QStringLiteral("KODU"),   QStringLiteral("ADI"),
                QStringLiteral("BIRIM"),  QStringLiteral("MEVCUT"), QStringLiteral("KRITIKSTOK")};
    d.columns = {
        {QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
        {QStringLiteral("MEVCUT"), QStringLiteral("Mevcut"), QStringLiteral("###,##0.##")},
        {QStringLiteral("KRITIKSTOK"), QStringLiteral("Kritik Seviye"), QStringLiteral("###,##0.##")}};
    d.templateFile = QStringLiteral("WRAPOR\\kritikstokuyari.prt");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    // The ranges keep their empty defaults and add no condition, so every card of the company
    // below its critical level comes back, sorted by name.
    d.list = [](const report_form::ListRequest& list) {
        CardListRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.selection = CardSelection::BelowCritical;
        report_form::ListResult result;
        result.rows = cardListRows(list.db, request);
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
