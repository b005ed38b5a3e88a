/*
 * Builds two report windows over stock slips: one for a single chosen kind narrowed by account
 * ranges, the other for nine kinds at once. Both start from the same base declaration and add a
 * `list` callback. That callback turns the filters into a request, fills the print summary and has
 * slipListRows run one parameterised query. The field list serves both that query and the report's
 * dataset, so a name added to it must be a column of `stkfis` unless the query supplies it another
 * way.
 */
#include "stock-reports/slip_lists.h"

#include "format/masks.h"
#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "stock/report_account_ranges.h"
#include "stock/stock_count_report_form.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::stock_reports {

namespace {

using format::kAmountMask;

// The slip kinds of the list by kind, with the option's text and the header's.
struct SlipKind {
    int type;
    const char* option;
    const char* header;
};
// The position in this table is the option number: the window offers the texts in this order and
// the listing takes the entry back by index. Option 4 is thus type 226 with the header "Stok Sarf
// Fişi (Çıkış)". An added row also needs a higher upper bound in the listing's clamp.
const SlipKind kKinds[] = {
    {219, "Malzeme Açılış / Devir Fişi", "Stok Açılış / Devir Fişi"},
    {224, "Malzeme Giriş Fişi           ", "Stok Giriş Fişi"},
    {225, "Malzeme Çıkış Fişi               ", "Stok Çıkış Fişi"},
    {227, "Malzeme Fire  Fişi ", "Stok Fire Fişi"},
    {226, "Malzeme Sarf  Fişi(Çıkış)             ", "Stok Sarf Fişi (Çıkış)"},
    {228, "Malzeme Sair Çıkış Fişi          ", "Stok Sair Çıkış Fişi"},
    {229, "Malzeme Sair Giriş Fişi       ", "Stok Sair Giriş Fişi"},
    {232, "Üretim Giriş Fişi ", "Üretim Giriş Fişi"},
    {233, "Ambar Transfer /Sevkiyat", "Ambar Transfer /Sevkiyat"},
};

// baseSummary fills the company, the two dates and RAPORTURU. The by-kind list then hands its
// summary to nameSingleAccountRanges; the list of all kinds leaves the other fields without a
// value.
QStringList summaryFields() {
    return {QStringLiteral("SIRKET"),          QStringLiteral("HESAPTURU"),
            QStringLiteral("CARIGRUP"),        QStringLiteral("CARIGRUP1"),
            QStringLiteral("CARIGRUP2"),       QStringLiteral("CARIGRUP3"),
            QStringLiteral("CARIHESAPADI"),    QStringLiteral("MUSTERITEMSILCISI"),
            QStringLiteral("BASLANGICTARIHI"), QStringLiteral("BITISTARIHI"),
            QStringLiteral("RAPORTURU")};
}

// Leaves `kinds` and `accountRanges` empty. The caller must set at least one kind, because an
// empty list would make the query read `IN ()`.
SlipListRequest baseRequest(const report_form::ListRequest& list) {
    SlipListRequest request;
    request.company = list.ctx.sirketBilgileri().SIRKOD;
    request.from = list.filters.from;
    request.to = list.filters.to;
    return request;
}

QVariantMap baseSummary(const report_form::ListRequest& list, const QString& kind) {
    return {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
            {QStringLiteral("BASLANGICTARIHI"), list.filters.from},
            {QStringLiteral("BITISTARIHI"), list.filters.to},
            {QStringLiteral("RAPORTURU"), kind}};
}

// Sets what the two windows share; the caller still has to add the filters, the template and the
// `list` callback. Each column names a field of slipListFields, which is where the rows get their
// keys.
report_form::ReportDeclaration common(const char* className, const QString& caption) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(className);
    d.caption = caption;
    d.datasetName = QStringLiteral("fatura");
    d.fields = slipListFields();
    d.columns = {{QStringLiteral("FISTAR"), QStringLiteral("Tarih")},
                 {QStringLiteral("FISNO"), QStringLiteral("İşlem No")},
                 {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
                 {QStringLiteral("FIRKOD"), QStringLiteral("Kodu")},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Hesap Ünvanı")},
                 {QStringLiteral("FISTUT"), QStringLiteral("Tutar"), kAmountMask},
                 {QStringLiteral("ISKTUT"), QStringLiteral("İsk.Tutarı"), kAmountMask},
                 {QStringLiteral("NETFISTUT"), QStringLiteral("Net Tutar"), kAmountMask},
                 {QStringLiteral("OTVTOPLAMI"), QStringLiteral("OTV Tutarı"), kAmountMask},
                 {QStringLiteral("KDVTUT"), QStringLiteral("KDV Tutarı"), kAmountMask},
                 {QStringLiteral("GENTUT"), QStringLiteral("Toplam"), kAmountMask},
                 {QStringLiteral("DOVIZTUTAR"), QStringLiteral("Döviz Tutarı"), kAmountMask},
                 {QStringLiteral("DOVIZTURU"), QStringLiteral("Döviz Türü")},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}};
    // The same seven fields carry kAmountMask among the columns, so a new amount column gets its
    // sum only when it is named here too.
    for (const char* field :
         {"FISTUT", "ISKTUT", "NETFISTUT", "OTVTOPLAMI", "KDVTUT", "GENTUT", "DOVIZTUTAR"})
        d.footer.push_back({QString::fromLatin1(field), report_form::FooterCell::Kind::Sum, kAmountMask});
    d.summaryFields = summaryFields();
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

}  // namespace

// Built once on the first call and kept for the program's life, so callers may hold the reference.
const QStringList& slipListFields() {
    static const QStringList fields = [] {
        QStringList f{QStringLiteral("SIRKOD"),    QStringLiteral("FISTUR"),     QStringLiteral("FISNO"),
                      QStringLiteral("FATNO"),     QStringLiteral("FISTAR"),     QStringLiteral("FIRKOD"),
                      QStringLiteral("FIRMAADI"),  QStringLiteral("FISTUT"),     QStringLiteral("ISKTUT"),
                      QStringLiteral("NETFISTUT"), QStringLiteral("OTVTOPLAMI"), QStringLiteral("KDVTUT"),
                      QStringLiteral("GENTUT"),    QStringLiteral("VADETAR"),    QStringLiteral("SATICIKODU"),
                      QStringLiteral("DOVIZTURU"), QStringLiteral("DOVIZTUTAR")};
        // Adds three fields per VAT slot, fifteen in all: for i = 1 they are KDV1, KDV1TOP and
        // KDV1KDVSIZMATRAH.
        for (int i = 1; i <= 5; ++i)
            f << QStringLiteral("KDV%1").arg(i) << QStringLiteral("KDV%1TOP").arg(i)
              << QStringLiteral("KDV%1KDVSIZMATRAH").arg(i);
        f << QStringLiteral("ACIKLAMA") << QStringLiteral("ISLEMTURU");
        return f;
    }();
    return fields;
}

std::vector<QVariantMap> slipListRows(db::Database& db, const SlipListRequest& request) {
    QStringList columns;
    // ISLEMTURU is the alias of a joined column, so it must not be asked of `stkfis` as
    // `f.ISLEMTURU`.
    for (const QString& field : slipListFields())
        if (field != QLatin1String("ISLEMTURU"))
            columns << QStringLiteral("f.") + field;
    // The placeholders are positional, so values go in as the marks appear in the text: company,
    // kinds, the two dates, then the account ranges. For kinds 219 and 224 the marks become `?,
    // ?`.
    QVariantList params{request.company};
    QStringList marks;
    for (int kind : request.kinds) {
        marks << QStringLiteral("?");
        params << kind;
    }
    // The left join keeps a slip whose type has no row in `islemtur`; its ISLEMTURU is then null.
    // Two rows there with the same FISKODU would list the slip twice. BETWEEN includes both of its
    // bounds.
    QString sql =
        QStringLiteral(
            "SELECT %1, i.ADI AS ISLEMTURU FROM stkfis f LEFT JOIN islemtur i ON i.FISKODU = f.FISTUR "
            "WHERE f.SIRKOD = ? AND f.FISTUR IN (%2) AND f.FISTAR BETWEEN ? AND ?")
            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    params << request.from << request.to;
    // Has to run after the dates are in `params` and before ORDER BY is added, since it extends
    // the WHERE clause and the values together.
    stock::appendAccountRanges(sql, params, request.accountRanges, QStringLiteral("f."));
    sql += QStringLiteral(" ORDER BY f.SIRKOD, f.FISTAR, f.FATNO");
    return db.rows(sql, params);
}

report_form::ReportDeclaration slipListByKindDeclaration() {
    report_form::ReportDeclaration d =
        common(kSlipListByKindClass, QStringLiteral("Malzeme Fiş Listesi Fiş Bazında"));
    d.staysOnTop = true;
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")}};
    for (const report_form::CodeRangeFilter& filter : stock::accountRangeFilters())
        d.filters.push_back(filter);
    QStringList options;
    for (const SlipKind& kind : kKinds) options << QString::fromUtf8(kind.option);
    report_form::OptionFilter kind{QStringLiteral("kind"), QStringLiteral("Rapor Kriteri"), options};
    kind.inEnterOrder = false;
    d.filters.push_back(kind);
    d.arrowsWalkRanges = true;
    d.templateFile = QStringLiteral("WRAPOR\\malzemefislitesi.prt");
    d.exportButtonCaption = QStringLiteral("Excel ");
    d.list = [](const report_form::ListRequest& list) {
        // The clamp keeps the index inside the nine entries of kKinds: -1 gives the first, 219,
        // and 12 the last, 233.
        const SlipKind& kind = kKinds[std::clamp(list.filters.option(QStringLiteral("kind")), 0, 8)];
        SlipListRequest request = baseRequest(list);
        request.kinds = {kind.type};
        report_form::ListResult result;
        result.summary = baseSummary(list, QString::fromUtf8(kind.header));
        request.accountRanges = list.filters;
        // Works on the summary made by baseSummary, so it must follow that assignment, which
        // replaces the whole map.
        stock::nameSingleAccountRanges(list.db, request.company, list.filters, result.summary, {});
        result.rows = slipListRows(list.db, request);
        return result;
    };
    return d;
}

report_form::ReportDeclaration slipListDeclaration() {
    report_form::ReportDeclaration d = common(kSlipListClass, QStringLiteral("Stok Fiş Listesi"));
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")}};
    d.templateFile = QStringLiteral("WRAPOR\\malzemefislistesitumu.prt");
    // F5 only: the window has no export button.
    d.exportButtonCaption.clear();
    d.list = [](const report_form::ListRequest& list) {
        SlipListRequest request = baseRequest(list);
        // The same nine types as in kKinds, so a kind added there belongs here too. Their order
        // has no effect, as the query sorts by company, date and FATNO. The account ranges stay
        // empty because this window has no such filters.
        request.kinds = {219, 224, 229, 225, 226, 227, 228, 232, 233};
        report_form::ListResult result;
        result.summary = baseSummary(list, QStringLiteral("Malzeme Fiş Listesi"));
        result.rows = slipListRows(list.db, request);
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
