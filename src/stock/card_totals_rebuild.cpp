#include "stock/card_totals_rebuild.h"

#include <QStringList>

#include "db/transaction.h"

namespace zitra::stock {

const std::vector<TypeSide>& cardSides() {
    static const std::vector<TypeSide> sides = {
        {10, LineTable::Documents, CardSide::Entry},   // purchase invoice
        {21, LineTable::Documents, CardSide::Entry},   // sales return
        {200, LineTable::Documents, CardSide::Entry},  // orchard intake
        {219, LineTable::Documents, CardSide::Entry},  // opening slip
        {224, LineTable::Documents, CardSide::Entry},  // stock entry
        {229, LineTable::Documents, CardSide::Entry},  // other entry
        {232, LineTable::Documents, CardSide::Entry},  // production receipt
        {11, LineTable::Documents, CardSide::Exit},    // purchase return
        {20, LineTable::Documents, CardSide::Exit},    // sales invoice
        {100, LineTable::Documents, CardSide::Exit},   // retail slip
        {225, LineTable::Documents, CardSide::Exit},   // stock exit
        {226, LineTable::Documents, CardSide::Exit},   // consumption
        {227, LineTable::Documents, CardSide::Exit},   // waste
        {228, LineTable::Documents, CardSide::Exit},   // other exit
        {220, LineTable::Notes, CardSide::Entry},      // purchase dispatch note
        {223, LineTable::Notes, CardSide::Entry},      // sales return dispatch note
        {221, LineTable::Notes, CardSide::Exit},       // purchase return dispatch note
        {222, LineTable::Notes, CardSide::Exit},       // sales dispatch note
    };
    return sides;
}

CardSide cardSideOf(LineTable table, double type) {
    for (const TypeSide& side : cardSides())
        if (side.table == table && side.type == type)
            return side.side;
    return CardSide::None;
}

namespace {

QString rebuildTypeList(LineTable table, CardSide side) {
    QStringList types;
    for (const TypeSide& entry : cardSides())
        if (entry.table == table && entry.side == side)
            types << QString::number(entry.type);
    return types.join(QStringLiteral(", "));
}

// One table's counted lines of a code range: item, main-unit quantity, net value, currency value and side
// (1 entry, -1 exit). Service lines move service cards, never stock cards.
QString rebuildLinesOf(LineTable table) {
    const bool notes = table == LineTable::Notes;
    return QStringLiteral(
               "SELECT MALKODU, "
               "COALESCE(MIKTAR, 0) * IF(COALESCE(BIRIMMIKTARTEMP, 0) = 0, 1, BIRIMMIKTARTEMP) AS Q, "
               "COALESCE(KDVSIZISKDUSTUTAR, 0) AS V, COALESCE(DOVIZTUTAR, 0) AS C, "
               "IF(FISTUR IN (%2), 1, -1) AS SIDE FROM %1 "
               "WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND MALKODU BETWEEN ? AND ? "
               "AND FISTUR IN (%2, %3) AND COALESCE(TIP, '') <> 'Hizmet'%4")
        .arg(notes ? QStringLiteral("irsstkdet") : QStringLiteral("stkdet"),
             rebuildTypeList(table, CardSide::Entry), rebuildTypeList(table, CardSide::Exit),
             notes ? QStringLiteral(" AND COALESCE(FATNO, 0) = 0") : QString());
}

int removeBlankLines(db::Database& db, const RebuildScope& scope) {
    db::Transaction transaction(db);
    int removed = 0;
    for (const char* table : {"stkdet", "irsstkdet"})
        removed +=
            db.execAffected(QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? "
                                           "AND COALESCE(MALKODU, '') = '' AND COALESCE(MALADI, '') = ''")
                                .arg(QLatin1String(table)),
                            {scope.company, scope.period, scope.periodCode});
    transaction.commit();
    return removed;
}

// Rewrites the locked cards from first to last: the totals from the sums, an average only on the side that
// has lines (the other keeps its value), then the balance and, for a card that moved, the stock value.
void rewriteCardBatch(db::Database& db, const RebuildScope& scope, const QString& first,
                      const QString& last) {
    const QVariantList lineParams{scope.company, scope.period, scope.periodCode, first, last};
    const QString sums =
        QStringLiteral(
            "SELECT MALKODU, SUM(IF(SIDE = 1, Q, 0)) AS GQ, SUM(IF(SIDE = 1, V, 0)) AS GV, "
            "SUM(IF(SIDE = 1, C, 0)) AS GC, MAX(SIDE = 1) AS HASG, SUM(IF(SIDE = -1, Q, 0)) AS CQ, "
            "SUM(IF(SIDE = -1, V, 0)) AS CV, SUM(IF(SIDE = -1, C, 0)) AS CC, MAX(SIDE = -1) AS HASC "
            "FROM (%1 UNION ALL %2) l GROUP BY MALKODU")
            .arg(rebuildLinesOf(LineTable::Documents), rebuildLinesOf(LineTable::Notes));
    db.exec(QStringLiteral(
                "UPDATE stok s FORCE INDEX (PRIMARY) LEFT JOIN (%1) t ON t.MALKODU = s.KODU SET "
                "s.GIRMIK = ROUND(COALESCE(t.GQ, 0), 4), s.CIKMIK = ROUND(COALESCE(t.CQ, 0), 4), "
                "s.GIRISLERINTUTARI = ROUND(COALESCE(t.GV, 0), 4), "
                "s.CIKISLARINTUTARI = ROUND(COALESCE(t.CV, 0), 4), "
                "s.GIRISLERINTUTARIDVZ = ROUND(COALESCE(t.GC, 0), 4), "
                "s.CIKISLARINTUTARIDVZ = ROUND(COALESCE(t.CC, 0), 4), "
                "s.ORTALISFIYATI = IF(COALESCE(t.HASG, 0) = 1, IF(ROUND(t.GQ, 4) = 0, 0, t.GV / t.GQ), "
                "s.ORTALISFIYATI), "
                "s.ORTALISFIYATIDVZ = IF(COALESCE(t.HASG, 0) = 1, IF(ROUND(t.GQ, 4) = 0, 0, t.GC / t.GQ), "
                "s.ORTALISFIYATIDVZ), "
                "s.ORTSATISFIYATI = IF(COALESCE(t.HASC, 0) = 1, IF(ROUND(t.CQ, 4) = 0, 0, t.CV / t.CQ), "
                "s.ORTSATISFIYATI), "
                "s.ORTSATISFIYATIDVZ = IF(COALESCE(t.HASC, 0) = 1, IF(ROUND(t.CQ, 4) = 0, 0, t.CC / t.CQ), "
                "s.ORTSATISFIYATIDVZ), "
                "s.STOKBAKIYESITUTARI = IF(t.MALKODU IS NULL, s.STOKBAKIYESITUTARI, NULL) "
                "WHERE s.SIRKOD = ? AND s.KODU BETWEEN ? AND ?")
                .arg(sums),
            lineParams + lineParams + QVariantList{scope.company, first, last});
    // A single-table update assigns left to right, so the stock value reads the balance just written. A card
    // without lines kept its stock value above (not NULL).
    db.exec(
        QStringLiteral(
            "UPDATE stok FORCE INDEX (PRIMARY) SET "
            "MEVCUT = ROUND(COALESCE(DEVREDEN, 0) + GIRMIK - CIKMIK, 4), "
            "STOKBAKIYESITUTARIDVZ = IF(STOKBAKIYESITUTARI IS NULL, MEVCUT * COALESCE(ORTALISFIYATIDVZ, 0), "
            "STOKBAKIYESITUTARIDVZ), "
            "STOKBAKIYESITUTARI = IF(STOKBAKIYESITUTARI IS NULL, MEVCUT * COALESCE(ORTALISFIYATI, 0), "
            "STOKBAKIYESITUTARI) "
            "WHERE SIRKOD = ? AND KODU BETWEEN ? AND ?"),
        {scope.company, first, last});
}

}  // namespace

RebuildBatchHold& rebuildBatchHold() {
    static RebuildBatchHold hold;
    return hold;
}

RebuildResult rebuildCardTotals(db::Database& db, const RebuildScope& scope, const RebuildProgress& progress,
                                int batchSize) {
    RebuildResult result;
    result.blankLines = removeBlankLines(db, scope);
    const int count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE SIRKOD = ?"), {scope.company}).toInt();
    QString after;
    bool started = false;
    for (;;) {
        // A batch a save's deadlock or lock wait rolled back runs again whole, and then sums the lines that
        // save committed meanwhile; the batches already done stay done when the attempts run out.
        const int done = db::retryOnConflict(db, [&] {
            if (!db.inTransaction())
                db.execStatic(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
            db::Transaction transaction(db);
            // The batch's cards are locked in code order, as the saves lock theirs, before anything is
            // summed.
            const auto codes =
                db.rows(QStringLiteral(
                            "SELECT KODU FROM stok FORCE INDEX (PRIMARY) WHERE SIRKOD = ? %1 ORDER BY KODU "
                            "LIMIT %2 FOR UPDATE")
                            .arg(started ? QStringLiteral("AND KODU > ?") : QString())
                            .arg(batchSize),
                        started ? QVariantList{scope.company, after} : QVariantList{scope.company});
            if (codes.empty())
                return 0;
            const QString first = codes.front().value(QStringLiteral("KODU")).toString();
            const QString last = codes.back().value(QStringLiteral("KODU")).toString();
            if (rebuildBatchHold())
                rebuildBatchHold()(first, last);
            rewriteCardBatch(db, scope, first, last);
            transaction.commit();
            after = last;
            return static_cast<int>(codes.size());
        });
        if (done == 0)
            break;
        result.cards += done;
        started = true;
        if (progress)
            progress(result.cards, count);
    }
    return result;
}

}  // namespace zitra::stock
