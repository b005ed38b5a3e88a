/*
 * Fills the one-row summary printed with a stock report. Dates, company and warehouse text go in
 * directly; names are looked up only for ranges narrowed to one code, at most one query per range.
 * A name that is not found leaves its key out of the row.
 */
#include "stock/stock_count_report_summary.h"

namespace zitra::stock {

namespace {

// Two empty bounds are equal but do not apply, so they are not a single code. The comparison is on
// the typed text: "5" to "5" is single, "5" to "05" is not.
bool isSingle(const CodeRange& range) {
    return range.applies() && range.from == range.to;
}

// The name of one code of the company, or nothing.
QVariant lookUp(db::Database& db, const char* sql, const QString& company, const QVariant& code) {
    return db.scalar(QString::fromLatin1(sql), {company, code});
}

}  // namespace

const QStringList& stockReportSummaryFields() {
    static const QStringList fields{
        QStringLiteral("SIRKET"),       QStringLiteral("BASLANGISTARIHI"), QStringLiteral("BITISTARIHI"),
        QStringLiteral("STOKKODU"),     QStringLiteral("STOKADI"),         QStringLiteral("STOKGRUP1"),
        QStringLiteral("STOKGRUP2"),    QStringLiteral("STOKGRUP3"),       QStringLiteral("URETICI"),
        QStringLiteral("CARIHESAPADI"), QStringLiteral("DEPOADI"),         QStringLiteral("Birim")};
    return fields;
}

QVariantMap stockReportSummary(db::Database& db, const StockReportFilter& filter, const QString& companyName,
                               const QString& warehouseText) {
    QVariantMap row{{QStringLiteral("SIRKET"), companyName},
                    {QStringLiteral("BASLANGISTARIHI"), filter.from},
                    {QStringLiteral("BITISTARIHI"), filter.to},
                    {QStringLiteral("DEPOADI"), warehouseText}};
    // The code is taken from the card as well as the name, so the summary shows it as stored
    // rather than as typed.
    if (isSingle(filter.stockCode)) {
        const auto card = db.rows(QStringLiteral("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                                  {filter.company, filter.stockCode.from});
        if (!card.empty()) {
            row.insert(QStringLiteral("STOKKODU"), card.front().value(QStringLiteral("KODU")));
            row.insert(QStringLiteral("STOKADI"), card.front().value(QStringLiteral("ADI")));
        }
    }
    // The entries refer to the ranges inside filter without copying them, which is enough because
    // the table lives only for this call.
    const struct {
        const CodeRange& range;
        const char* field;
        const char* sql;
    } names[] = {
        {filter.mainGroup, "STOKGRUP1", "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ?"},
        {filter.subGroup, "STOKGRUP2", "SELECT ADI FROM altgrup WHERE SIRKOD = ? AND KODU = ?"},
        {filter.detailGroup, "STOKGRUP3", "SELECT ADI FROM detaygrup WHERE SIRKOD = ? AND KODU = ?"},
        {filter.account, "CARIHESAPADI", "SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"},
    };
    for (const auto& name : names) {
        if (!isSingle(name.range))
            continue;
        // Group and account codes go through numberBound as in the listing, so the name belongs to
        // the same code that the rows were filtered by. Main group "5" to "5" looks up grup with
        // the number 5 and fills STOKGRUP1.
        const QVariant found = lookUp(db, name.sql, filter.company, numberBound(name.range.from));
        if (found.isValid())
            row.insert(QString::fromLatin1(name.field), found);
    }
    return row;
}

}  // namespace zitra::stock
