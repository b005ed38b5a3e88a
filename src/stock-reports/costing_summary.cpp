#include "stock-reports/costing_summary.h"

#include "stock/stock_count_report.h"

namespace zitra::stock_reports {

const QStringList& costingSummaryFields() {
    static const QStringList fields{
        QStringLiteral("SIRKET"),    QStringLiteral("BASLANGISTARIHI"), QStringLiteral("BITISTARIHI"),
        QStringLiteral("STOKKODU"),  QStringLiteral("STOKADI"),         QStringLiteral("STOKGRUP1"),
        QStringLiteral("STOKGRUP2"), QStringLiteral("STOKGRUP3"),       QStringLiteral("URETICI"),
        QStringLiteral("Birim"),     QStringLiteral("DEPOADI"),         QStringLiteral("FIYATPARAMETRE"),
        QStringLiteral("PARABIRIMI")};
    return fields;
}

QVariantMap costingSummary(db::Database& db, const CostingRequest& request, const QString& companyName,
                           GroupNames groups) {
    static const char* const units[] = {"Ana Birim", "2.Birim", "3.Birim"};
    QVariantMap row{
        {QStringLiteral("SIRKET"), companyName},
        {QStringLiteral("BASLANGISTARIHI"), request.from},
        {QStringLiteral("BITISTARIHI"), request.to},
        {QStringLiteral("Birim"), QString::fromUtf8(units[qBound(0, request.unit, 2)])},
        {QStringLiteral("FIYATPARAMETRE"), request.price == PriceBasis::Average
                                               ? QStringLiteral("Ortalama Alış ve Satış Fiyatına Göre")
                                               : QStringLiteral("Stok Alış ve Satış Fiyatına Göre")},
        {QStringLiteral("PARABIRIMI"), request.currency == CurrencyBasis::Local
                                           ? QStringLiteral("TL/ YTL")
                                           : QStringLiteral("Döviz Türüne Göre")},
    };
    if (request.stock.isSingle()) {
        const auto card = db.rows(QStringLiteral("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                                  {request.company, request.stock.from});
        if (!card.empty()) {
            row.insert(QStringLiteral("STOKKODU"), card.front().value(QStringLiteral("KODU")));
            row.insert(QStringLiteral("STOKADI"), card.front().value(QStringLiteral("ADI")));
        }
    }
    const bool mainTable = groups == GroupNames::MainTable;
    const struct {
        const report_form::Range& range;
        const char* field;
        const char* sql;
    } names[] = {
        {request.mainGroup, "STOKGRUP1", "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ?"},
        {request.subGroup, "STOKGRUP2",
         mainTable ? "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ?"
                   : "SELECT ADI FROM altgrup WHERE SIRKOD = ? AND KODU = ?"},
        {request.detailGroup, "STOKGRUP3",
         mainTable ? "SELECT ADI FROM grup WHERE SIRKOD = ? AND KODU = ?"
                   : "SELECT ADI FROM detaygrup WHERE SIRKOD = ? AND KODU = ?"},
        {request.supplier, "URETICI", "SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"},
        {request.warehouse, "DEPOADI", "SELECT ADI FROM ambar WHERE SIRKOD = ? AND KODU = ?"},
    };
    for (const auto& name : names) {
        if (!name.range.isSingle())
            continue;
        const QVariant found =
            db.scalar(QString::fromLatin1(name.sql), {request.company, stock::numberBound(name.range.from)});
        if (found.isValid())
            row.insert(QString::fromLatin1(name.field), found);
    }
    return row;
}

}  // namespace zitra::stock_reports
