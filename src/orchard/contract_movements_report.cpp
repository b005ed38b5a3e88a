/*
 * Builds the contract movement report from one of two tables, the intake lines in stkdet or the
 * weighbridge tickets in kantargiris. The declaration describes filters, columns, footer and
 * template, and its list callback turns the chosen filter values into a ContractMovementFilter and
 * runs the query. Tickets are renamed to the intake lines' column names, so a single set of
 * columns, sums and template serves both sources. Names are plain strings throughout: a field,
 * filter key or summary name has to be spelled the same where it is declared and where it is
 * filled.
 */
#include "orchard/contract_movements_report.h"

#include "db/database.h"
#include "format/masks.h"
#include "orchard/regions.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"

namespace zitra::orchard {

namespace {

using report_form::CodeRangeFilter;
using report_form::FooterCell;

using format::kAmountMask;
using text::s;
const QString kWeightOrBlankMask = QStringLiteral("###,###");
// Upper end handed to the numeric ranges for a "to" field left empty; the stock code range is text
// and gets its own value.
const QString kHighestNumber = QStringLiteral("999999999");

// The intake lines' own columns that land in the result as they are.
const QStringList& intakeColumns() {
    // Split once, on the first call, and shared afterwards. The names go straight into the SELECT
    // on stkdet, so a name added here must be a column of that table. The space closing each piece
    // of the literal matters: without it the last name of one piece and the first of the next
    // would become one.
    static const QStringList columns =
        QStringLiteral(
            "SIRKOD FISTUR FISNO FATNO FISTAR FIRKOD FIRMAADI MALKODU MALADI BIRIMI "
            "KDV MIKTAR FIYATI TUTAR KDVTUT TOPLAMISKONTOTUTARI TOPLAMSATIRTUTARI "
            "KDVSIZISKDUSTUTAR PARCASAYIS BMIKTAR FARK ISK2 DOVIZFIYATI ACIKLAMA ISK1 "
            "ISK1TUTARI ISK2TUTARI ISK3 ISK3TUTARI SATIRISKONTOSU MUHKODU DARALI "
            "MUSTADI DOVIZTURU")
            .split(QLatin1Char(' '));
    return columns;
}

// Fills one code range filter. emptyTo arrives as a finished QString, unlike the other texts,
// because the stock range builds it from a repeated character.
CodeRangeFilter movementRange(const char* key, const char* caption, bool numeric, int length,
                              const char* picker, const char* field, const QString& emptyTo) {
    CodeRangeFilter filter;
    filter.key = s(key);
    filter.caption = s(caption);
    filter.numeric = numeric;
    filter.maxLength = length;
    filter.picker = s(picker);
    filter.pickField = s(field);
    filter.emptyTo = emptyTo;
    return filter;
}

// A footer cell that sums one field; the callers pass the mask its column uses, so the total reads
// like the figures above it.
FooterCell movementSum(const char* field, const QString& mask) {
    return {s(field), FooterCell::Kind::Sum, mask};
}

// Appends the five code ranges to a WHERE clause that is already begun. The params must already
// hold a value for each placeholder in sql, since the ranges add theirs behind them. The group
// columns are arguments because the two tables name the account group differently. The last flag
// matches the numeric setting of the filters: only MALKODU is compared as text.
void appendRanges(QString& sql, QVariantList& params, const ContractMovementFilter& filter,
                  const char* stockGroup, const char* accountGroup) {
    report_form::appendOpenLowerRange(sql, params, s(stockGroup), filter.stockGroup, true);
    report_form::appendOpenLowerRange(sql, params, s(accountGroup), filter.accountGroup, true);
    report_form::appendOpenLowerRange(sql, params, s("FIRKOD"), filter.account, true);
    report_form::appendOpenLowerRange(sql, params, s("MALKODU"), filter.stock, false);
    report_form::appendOpenLowerRange(sql, params, s("SOZLESMENO"), filter.contract, true);
}

// Renames one ticket to the intake columns. The ticket code serves as both slip and document
// number, and its amount fills all three total columns, as no tax or discount is read from a
// ticket. MUHKODU and MUSTADI carry the plate and the seller's name, which is what the report's
// captions for them announce. Fields not named here, such as KDV or ISK3, are absent from the row.
QVariantMap ticketRow(const QString& company, const QVariantMap& ticket) {
    // A column the query did not select yields an invalid value here, not an error.
    const auto v = [&](const char* column) { return ticket.value(s(column)); };
    return {{s("SIRKOD"), company},
            {s("FISTUR"), v("FISTUR")},
            {s("FISNO"), v("GIRISKODU")},
            {s("FATNO"), v("GIRISKODU")},
            {s("FISTAR"), v("GIRISTARIHI")},
            {s("FIRKOD"), v("FIRKOD")},
            {s("FIRMAADI"), v("FIRMAADI")},
            {s("MALKODU"), v("MALKODU")},
            {s("MALADI"), v("MALADI")},
            {s("BIRIMI"), v("BIRIM")},
            {s("MIKTAR"), v("NET")},
            {s("BMIKTAR"), v("BURUT")},
            {s("FARK"), v("FIREKG")},
            {s("ISK2"), v("FIREORANI")},
            {s("FIYATI"), v("FIYAT")},
            {s("TUTAR"), v("TUTAR")},
            {s("TOPLAMSATIRTUTARI"), v("TUTAR")},
            {s("KDVSIZISKDUSTUTAR"), v("TUTAR")},
            {s("PARCASAYIS"), v("KASAMIKTARI")},
            {s("MUHKODU"), v("PLAKA")},
            {s("MUSTADI"), v("SATICIADI")},
            {s("ACIKLAMA"), s("Araç Girişi //") + v("ACIKLAMA").toString()}};
}

}  // namespace

const QStringList& contractMovementFields() {
    // PALET is added here and not in intakeColumns, so the SELECT on stkdet does not ask for it.
    static const QStringList fields = intakeColumns() + QStringList{s("PALET")};
    return fields;
}

std::vector<QVariantMap> contractMovements(db::Database& db, const QString& company,
                                           const ContractMovementFilter& filter) {
    // These three values match the first three placeholders of both queries, in this order:
    // company, first day, last day. BETWEEN includes both days.
    QVariantList params{company, filter.from, filter.to};
    if (!filter.weighbridge) {
        QString sql = QStringLiteral(
                          "SELECT %1 FROM stkdet WHERE SIRKOD = ? AND FISTUR = 200 AND FISTAR BETWEEN ? "
                          "AND ?")
                          .arg(intakeColumns().join(QStringLiteral(", ")));
        appendRanges(sql, params, filter, "STOKGRUPKODU", "FIRMAGRUPKODU");
        // The sort order can only be added now, because appendRanges extends the WHERE clause.
        return db.rows(sql + QStringLiteral(" ORDER BY FISTAR, FISNO, SIRA"), params);
    }
    // The list must cover what ticketRow reads. SIRKOD is left out, as ticketRow takes the company
    // from its argument.
    QString sql = QStringLiteral(
        "SELECT FISTUR, GIRISKODU, GIRISTARIHI, FIRKOD, FIRMAADI, MALKODU, MALADI, BIRIM, NET, BURUT, "
        "FIREKG, "
        "FIREORANI, FIYAT, TUTAR, KASAMIKTARI, PLAKA, SATICIADI, ACIKLAMA FROM kantargiris WHERE SIRKOD = ? "
        "AND "
        "FISTUR = 10 AND GIRISTARIHI BETWEEN ? AND ?");
    // Here the account group column is FIRMAGRUP, where stkdet has FIRMAGRUPKODU.
    appendRanges(sql, params, filter, "STOKGRUPKODU", "FIRMAGRUP");
    std::vector<QVariantMap> rows;
    for (const QVariantMap& ticket :
         db.rows(sql + QStringLiteral(" ORDER BY GIRISTARIHI, GIRISKODU"), params))
        rows.push_back(ticketRow(company, ticket));
    return rows;
}

// Declares the whole report. The filter keys ("malzeme", "grup", "cari", "cariGrup", "sozlesme",
// "kriter") are looked up again by the list callback below, so a key must be changed in both
// places.
report_form::ReportDeclaration contractMovementsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kContractMovementsClass);
    d.caption = s("Sözleşme Bazında Stok Hareketleri");
    // Thirteen "ş": codes compare in binary, where "ş" sorts above every letter a code may hold.
    d.filters = {report_form::OptionFilter{
                     s("kriter"), s("Rapor Kriteri"), {s("Bahçeden Girişler"), s("Kantar Giriş Fişleri")}, 0},
                 report_form::DateRangeFilter{s("Tarih  Aralığı")},
                 movementRange("malzeme", "Malzeme Kod Aralığı", false, 20, "Tstoklist", "KODU",
                               QString(13, QChar(0x015F))),
                 movementRange("grup", "Malzeme Grup Aralığı", true, 9, "Tgrupl", "KODU", kHighestNumber),
                 movementRange("cari", "Cari Kod Aralığı", true, 14, shell::kAccountPickListClass, "FIRKOD",
                               kHighestNumber),
                 movementRange("cariGrup", "Cari Grup Aralığı", true, 9, shell::kAccountGroupListClass,
                               "GRUP", kHighestNumber),
                 movementRange("sozlesme", "Sözleşme No", true, 9, kContractPickListClass, "SOZLESMENO",
                               kHighestNumber)};
    d.datasetName = s("Query1");
    d.fields = contractMovementFields();
    d.columns = {{s("FISTAR"), s("Tarih"), {}},
                 {s("FISNO"), s("Fiş No"), {}},
                 {s("FATNO"), s("Belge No"), {}},
                 {s("FIRMAADI"), s("Cari Hesap Adı"), {}},
                 {s("MALADI"), s("Stok Adı"), {}},
                 {s("PALET"), s("Palet Sayısı"), kWeightOrBlankMask},
                 {s("PARCASAYIS"), s("Kasa "), kWeightOrBlankMask},
                 {s("BMIKTAR"), s("Bürüt Miktar"), kWeightOrBlankMask},
                 {s("ISK2"), s("Fire%"), {}},
                 {s("FARK"), s("Fire Miktar"), kWeightOrBlankMask},
                 {s("MIKTAR"), s("Net Miktar"), kWeightOrBlankMask},
                 {s("BIRIMI"), s("Birim"), {}},
                 {s("KDV"), s("KDV"), {}},
                 {s("FIYATI"), s("Fiyat"), kAmountMask},
                 {s("TUTAR"), s("Tutar"), kAmountMask},
                 {s("DOVIZTURU"), s("Döviz Türü"), {}},
                 {s("MUHKODU"), s("Araç Plaka"), {}},
                 {s("MUSTADI"), s("Çavuş Adı"), {}},
                 {s("ISK3"), s("İsk %"), {}},
                 {s("TOPLAMISKONTOTUTARI"), s("İskonto Tutar"), kAmountMask},
                 {s("KDVSIZISKDUSTUTAR"), s("KDV'siz Tutar"), kAmountMask},
                 {s("KDVTUT"), s("KDV Tutarı"), kAmountMask},
                 {s("TOPLAMSATIRTUTARI"), s("Net Tutar"), kAmountMask},
                 {s("ACIKLAMA"), s("Açıklama"), {}}};
    d.footer = {movementSum("PARCASAYIS", kWeightOrBlankMask),
                movementSum("MIKTAR", kWeightOrBlankMask),
                movementSum("BMIKTAR", kWeightOrBlankMask),
                movementSum("FARK", kWeightOrBlankMask),
                movementSum("TUTAR", kAmountMask),
                movementSum("TOPLAMISKONTOTUTARI", kAmountMask),
                movementSum("KDVSIZISKDUSTUTAR", kAmountMask),
                movementSum("KDVTUT", kAmountMask),
                movementSum("TOPLAMSATIRTUTARI", kAmountMask),
                movementSum("PALET", kWeightOrBlankMask)};
    // The same three names are the keys of the summary that the list callback fills.
    d.summaryFields = {s("BASTARIH"), s("SONTARIH"), s("TURU")};
    d.templateFile = s("WRAPOR\\stokhareketleri.prt");
    // The callback captures nothing and takes the database and company from the request, so it
    // stays valid after this function's locals are gone.
    d.list = [](const report_form::ListRequest& request) {
        const report_form::FilterValues& values = request.filters;
        // The values follow the member order of ContractMovementFilter. The last five are all
        // ranges, so two swapped lines would still compile and filter the wrong columns. Option 1
        // is the second choice, the weighbridge tickets; 0, the preset one, is the orchard intake.
        ContractMovementFilter filter{values.option(s("kriter")) == 1,
                                      values.from,
                                      values.to,
                                      values.range(s("malzeme")),
                                      values.range(s("grup")),
                                      values.range(s("cari")),
                                      values.range(s("cariGrup")),
                                      values.range(s("sozlesme"))};
        report_form::ListResult result;
        result.rows = contractMovements(request.db, request.ctx.sirketBilgileri().SIRKOD, filter);
        result.summary = {{s("BASTARIH"), values.from},
                          {s("SONTARIH"), values.to},
                          {s("TURU"), filter.weighbridge ? s("KANTAR GİRİŞ FİŞLERİ") : s("BAHÇEDEN GİRİŞ")}};
        return result;
    };
    return d;
}

void registerContractMovementsReport(session::FormRegistry& registry) {
    // The declaration is built anew each time the factory runs, so no two forms share one.
    registry.registerForm(QString::fromLatin1(kContractMovementsClass), [](session::FormContext& ctx) {
        return new report_form::ReportForm(ctx, contractMovementsDeclaration());
    });
}

}  // namespace zitra::orchard
