/*
 * Declares the statement windows for an item, a service card and a warehouse. One shared function
 * builds the declaration from the kind, and three thin wrappers add the class name, caption and a
 * few settings. The code filter checks what is typed through a lookup in the kind's own table; the
 * `list` callback later reads that code and the dates, calls stockStatement and moves its rows and
 * totals into the report.
 */
#include "stock-reports/statement_forms.h"

#include "session/form_context.h"
#include "stock-reports/statement.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::stock_reports {

namespace {

using Kind = StatementSubject::Kind;

// Initialised at program start, so no declaration here may be built from the initialiser of a
// global in another source file.
const QString kQuantity = QStringLiteral("###,##0");

// The statement must take the company and then the code, and must return ADI and KODU. The choice
// carries the code as stored, not as typed. Without a database or a matching row the result is
// empty.
std::optional<report_form::Choice> lookUp(session::FormContext& ctx, const char* sql, const QVariant& code) {
    if (!ctx.database())
        return std::nullopt;
    const auto rows = ctx.database()->rows(QString::fromLatin1(sql), {ctx.sirketBilgileri().SIRKOD, code});
    if (rows.empty())
        return std::nullopt;
    return report_form::Choice{rows.front().value(QStringLiteral("ADI")).toString(),
                               rows.front().value(QStringLiteral("KODU"))};
}

browse::BrowseColumn column(const char* field, const QString& caption, const QString& mask = {}) {
    return {QString::fromLatin1(field), caption, mask};
}

report_form::ReportDeclaration statementDeclaration(Kind kind) {
    // A service card is typed and looked up as an item is, in the service cards.
    const bool service = kind == Kind::Service;
    // From here on `item` means "not a warehouse": it is true for service cards too, so `service`
    // has to be tested first wherever the two differ.
    const bool item = kind == Kind::Item || service;
    report_form::ReportDeclaration d;
    report_form::CodeRangeFilter code;
    code.key = QStringLiteral("code");
    code.caption = item ? QStringLiteral("Stok Kodu / Adı") : QStringLiteral("Depo Kodu / Adı");
    // One code and not a range, which is why the listing reads only `from`.
    code.single = true;
    code.numeric = !item;
    // A warehouse code is a number: one that is none is refused before the listing, its name emptied.
    if (!item)
        code.wholeNumbers = report_form::WholeNumbers::Always;
    code.maxLength = item ? 20 : 12;
    code.picker = service ? QStringLiteral("Thizmlerlist")
                  : item  ? QStringLiteral("Tstoklist")
                          : QStringLiteral("Tdepolist");
    code.pickField = QStringLiteral("KODU");
    code.pickNameField = QStringLiteral("ADI");
    if (service)
        code.lookUp = [](session::FormContext& ctx, const QString& typed) {
            return lookUp(ctx, "SELECT KODU, ADI FROM hizmetkarti WHERE SIRKOD = ? AND KODU = ?", typed);
        };
    else if (item)
        code.lookUp = [](session::FormContext& ctx, const QString& typed) {
            return lookUp(ctx, "SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ?", typed);
        };
    else
        code.lookUp = [](session::FormContext& ctx,
                         const QString& typed) -> std::optional<report_form::Choice> {
            // Parses the text the same way as the statement does, trimmed and as a double, so a
            // code found here is also one it can compare. " 3" looks up 3; "abc" finds nothing and
            // sends no query.
            bool ok = false;
            const double number = typed.trimmed().toDouble(&ok);
            if (!ok)
                return std::nullopt;
            return lookUp(ctx, "SELECT KODU, ADI FROM ambar WHERE SIRKOD = ? AND KODU = ?", number);
        };
    report_form::DateRangeFilter dates{QStringLiteral("Tarih  Aralığı")};
    // Items and services open on 1 January 2009 whatever date is handed in. The carried-forward
    // window for that start runs from 1 January 2004 to 31 December 2008. The warehouse keeps the
    // filter's own start.
    if (item)
        dates.from = [](const QDate&) { return QDate(2009, 1, 1); };
    // The filters are copied here, so a later change to `code` or `dates` would not reach the
    // declaration.
    d.filters = {code, dates};
    d.datasetName = QStringLiteral("DETAY");
    d.fields = statementFields(kind);
    d.columns = {column("TARIH", QStringLiteral("Tarih")), column("BELGENO", QStringLiteral("Belge No")),
                 column("FISNO", QStringLiteral("Fiş No")), column("ISLEMTURU", QStringLiteral("İşlem Türü")),
                 column("FIRMA", QStringLiteral("Cari Hesap"))};
    // MALADI is in statementFields only for a warehouse, whose lines cover many items; the two
    // conditions must stay in step.
    if (!item)
        d.columns << column("MALADI", QStringLiteral("Stok  Adı"));
    d.columns << column("BORC", QStringLiteral("Giriş"), kQuantity)
              << column("ALACAK", QStringLiteral("Çıkış"), kQuantity)
              << column("BAKIYE", QStringLiteral("Kalan"), kQuantity)
              << column("ACIKLAMA", QStringLiteral("Açıklama"));
    d.summaryFields = statementSummaryFields();
    d.totalsCaption = QStringLiteral("Toplamlar");
    d.totalsName = QStringLiteral("dovlist");
    d.totalsFields = statementTotalFields();
    // DURUM is among the totals fields but has no column here.
    d.totalsColumns = {column("DOVIZCINSI", QStringLiteral("Türü")),
                       column("BORC", QStringLiteral("Giriş"), kQuantity),
                       column("ALACAK", QStringLiteral("Çıkış"), kQuantity),
                       column("BAKIYE", QStringLiteral("Kalan"), kQuantity)};
    d.templateFile = service ? QStringLiteral("WRAPOR\\hizmetekstresi.prt")
                     : item  ? QStringLiteral("WRAPOR\\stokekstresi.prt")
                             : QStringLiteral("WRAPOR\\depoekstresi.prt");
    // "Excele Aktar" (F5) exports the statement grid; there is no button for it.
    d.exportButtonCaption.clear();
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi Yok");
    // Captures the kind by value because the callback runs after this function has returned.
    d.list = [kind](const report_form::ListRequest& request) {
        const report_form::Range code = request.filters.range(QStringLiteral("code"));
        // Refuses an empty code before anything is read. The key "code" must match the one given
        // to the filter above.
        if (code.from.isEmpty())
            throw report_form::ListRefused{QStringLiteral("Cari Kodunu Boş Geçemezsiniz!!!"), true};
        const QDate& from = request.filters.from;
        const QDate& to = request.filters.to;
        StatementResult statement =
            stockStatement(request.db, request.ctx.sirketBilgileri().SIRKOD, {kind, code.from}, from, to);
        report_form::ListResult result;
        result.rows = std::move(statement.rows);
        result.totals = std::move(statement.totals);
        // The summary names are shared by the three kinds, so CARIKODU and CARIHESAPADI hold the
        // code and name of the item, service or warehouse. YETKILI and TELEFONU are declared but
        // get no value.
        result.summary = {{QStringLiteral("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGICTARIHI"), from},
                          {QStringLiteral("BITISTARIHI"), to},
                          {QStringLiteral("CARIKODU"), code.from},
                          {QStringLiteral("CARIHESAPADI"), code.name}};
        return result;
    };
    return d;
}

}  // namespace

// The shared declaration leaves the class name and caption unset, so each wrapper has to supply
// them.
report_form::ReportDeclaration itemStatementDeclaration() {
    report_form::ReportDeclaration d = statementDeclaration(Kind::Item);
    d.className = QString::fromLatin1(kItemStatementClass);
    d.caption = QStringLiteral("Stok Ekstresi");
    return d;
}

// Alone among the three in opening maximised and in setting its own export name.
report_form::ReportDeclaration serviceStatementDeclaration() {
    report_form::ReportDeclaration d = statementDeclaration(Kind::Service);
    d.className = QString::fromLatin1(kServiceStatementClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("Hizmet Kartı Ekstresi");
    d.exportName = QStringLiteral("HİZMET KARTI EKSTRESİ");
    return d;
}

report_form::ReportDeclaration warehouseStatementDeclaration() {
    report_form::ReportDeclaration d = statementDeclaration(Kind::Warehouse);
    d.className = QString::fromLatin1(kWarehouseStatementClass);
    d.caption = QStringLiteral("Depo Ekstresi");
    return d;
}

}  // namespace zitra::stock_reports
