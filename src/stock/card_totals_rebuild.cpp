#include "stock/card_totals_rebuild.h"

#include <QStringList>
#include <algorithm>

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

// One table's counted lines of the codes `codes` picks (a condition on MALKODU, its values bound; empty for
// every code): item, main-unit quantity, net value, currency value and side (1 entry, -1 exit). Service lines
// move service cards, never stock cards.
QString rebuildLinesOf(LineTable table, const QString& codes) {
    const bool notes = table == LineTable::Notes;
    return QStringLiteral(
               "SELECT MALKODU, "
               "COALESCE(MIKTAR, 0) * IF(COALESCE(BIRIMMIKTARTEMP, 0) = 0, 1, BIRIMMIKTARTEMP) AS Q, "
               "COALESCE(KDVSIZISKDUSTUTAR, 0) AS V, COALESCE(DOVIZTUTAR, 0) AS C, "
               "IF(FISTUR IN (%2), 1, -1) AS SIDE FROM %1 "
               "WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ?%5 "
               "AND FISTUR IN (%2, %3) AND COALESCE(TIP, '') <> 'Hizmet'%4")
        .arg(notes ? QStringLiteral("irsstkdet") : QStringLiteral("stkdet"),
             rebuildTypeList(table, CardSide::Entry), rebuildTypeList(table, CardSide::Exit),
             notes ? QStringLiteral(" AND COALESCE(FATNO, 0) = 0") : QString(),
             codes.isEmpty() ? QString() : QStringLiteral(" AND MALKODU ") + codes);
}

// The sums of each card's counted lines, one row a code that has lines.
QString cardSums(const QString& codes) {
    return QStringLiteral(
               "SELECT MALKODU, SUM(IF(SIDE = 1, Q, 0)) AS GQ, SUM(IF(SIDE = 1, V, 0)) AS GV, "
               "SUM(IF(SIDE = 1, C, 0)) AS GC, MAX(SIDE = 1) AS HASG, SUM(IF(SIDE = -1, Q, 0)) AS CQ, "
               "SUM(IF(SIDE = -1, V, 0)) AS CV, SUM(IF(SIDE = -1, C, 0)) AS CC, MAX(SIDE = -1) AS HASC "
               "FROM (%1 UNION ALL %2) l GROUP BY MALKODU")
        .arg(rebuildLinesOf(LineTable::Documents, codes), rebuildLinesOf(LineTable::Notes, codes));
}

int removeBlankLines(db::Database& db, const RebuildScope& scope) {
    db::Transaction transaction(db);
    int removed = 0;
    for (const char* table : {"stkdet", "irsstkdet"})
        removed += db.execAffected(
            QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? "
                           "AND (MALKODU IS NULL OR MALKODU = '') AND COALESCE(MALADI, '') = ''")
                .arg(QLatin1String(table)),
            {scope.company, scope.period, scope.periodCode});
    transaction.commit();
    return removed;
}

// The totals of the card `s` from its sums `t` (t.MALKODU NULL for a card without lines): an average only on
// the side that has lines (the other keeps its value), and the stock value cleared for a card that moved, to
// be worked out from the balance (see finishCards).
const QString& totalsFromSums() {
    static const QString set = QStringLiteral(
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
        "s.STOKBAKIYESITUTARI = IF(t.MALKODU IS NULL, s.STOKBAKIYESITUTARI, NULL)");
    return set;
}

// What a card's rewritten columns are worked out from, besides its lines: a card that still holds what it
// held when its lines were summed had no save in between (every save moves its cards in the transaction that
// writes its lines) and no other change to what its new values depend on.
constexpr const char* kReadColumns[] = {"GIRMIK",
                                        "CIKMIK",
                                        "GIRISLERINTUTARI",
                                        "CIKISLARINTUTARI",
                                        "GIRISLERINTUTARIDVZ",
                                        "CIKISLARINTUTARIDVZ",
                                        "DEVREDEN",
                                        "ORTALISFIYATI",
                                        "ORTALISFIYATIDVZ",
                                        "ORTSATISFIYATI",
                                        "ORTSATISFIYATIDVZ",
                                        "STOKBAKIYESITUTARI",
                                        "STOKBAKIYESITUTARIDVZ"};

// The columns the rebuild writes, in the order the two statements of finishCards write them, each as worked
// out from the card `s` as read and its sums `t`: the same arithmetic, so that a card written from the sums
// read before holds exactly what the statements would have written.
std::vector<std::pair<QString, QString>> rebuiltValues() {
    const auto total = [](const char* sum) { return QStringLiteral("ROUND(COALESCE(t.%1, 0), 4)").arg(sum); };
    const auto average = [](const char* has, const char* value, const char* quantity, const char* kept) {
        return QStringLiteral("IF(COALESCE(t.%1, 0) = 1, IF(ROUND(t.%3, 4) = 0, 0, t.%2 / t.%3), s.%4)")
            .arg(QLatin1String(has), QLatin1String(value), QLatin1String(quantity), QLatin1String(kept));
    };
    const QString balance =
        QStringLiteral("ROUND(COALESCE(s.DEVREDEN, 0) + %1 - %2, 4)").arg(total("GQ"), total("CQ"));
    // The stock value left by the first statement: NULL for a card with lines.
    const QString cleared = QStringLiteral("IF(t.MALKODU IS NULL, s.STOKBAKIYESITUTARI, NULL)");
    const QString buy = average("HASG", "GV", "GQ", "ORTALISFIYATI");
    const QString buyCurrency = average("HASG", "GC", "GQ", "ORTALISFIYATIDVZ");
    return {{QStringLiteral("GIRMIK"), total("GQ")},
            {QStringLiteral("CIKMIK"), total("CQ")},
            {QStringLiteral("GIRISLERINTUTARI"), total("GV")},
            {QStringLiteral("CIKISLARINTUTARI"), total("CV")},
            {QStringLiteral("GIRISLERINTUTARIDVZ"), total("GC")},
            {QStringLiteral("CIKISLARINTUTARIDVZ"), total("CC")},
            {QStringLiteral("ORTALISFIYATI"), buy},
            {QStringLiteral("ORTALISFIYATIDVZ"), buyCurrency},
            {QStringLiteral("ORTSATISFIYATI"), average("HASC", "CV", "CQ", "ORTSATISFIYATI")},
            {QStringLiteral("ORTSATISFIYATIDVZ"), average("HASC", "CC", "CQ", "ORTSATISFIYATIDVZ")},
            {QStringLiteral("MEVCUT"), balance},
            {QStringLiteral("STOKBAKIYESITUTARIDVZ"),
             QStringLiteral("IF(%1 IS NULL, %2 * COALESCE(%3, 0), s.STOKBAKIYESITUTARIDVZ)")
                 .arg(cleared, balance, buyCurrency)},
            {QStringLiteral("STOKBAKIYESITUTARI"),
             QStringLiteral("IF(%1 IS NULL, %2 * COALESCE(%3, 0), %1)").arg(cleared, balance, buy)}};
}

// This connection's copy of every card as read with its sums: what it held, and what it is to hold.
const QString kSumsTable = QStringLiteral("zitra_card_sums");

void dropSums(db::Database& db) {
    db.execStatic(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kSumsTable);
}

// Every card's sums in one read of each line table, as one snapshot and without a lock (read committed), with
// the values they give the card: the saves go on meanwhile, and a card one of them moved is summed again
// under its lock.
void sumEveryCard(db::Database& db, const RebuildScope& scope) {
    dropSums(db);
    QStringList columns;
    for (const char* column : kReadColumns)
        columns << QStringLiteral("s.%1 AS WAS_%1").arg(QLatin1String(column));
    for (const auto& [column, value] : rebuiltValues())
        columns << QStringLiteral("%1 AS NEW_%2").arg(value, column);
    const QVariantList lineParams{scope.company, scope.period, scope.periodCode};
    db.execStatic(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    db::Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (PRIMARY KEY (KODU)) SELECT s.KODU, %2 FROM stok s "
                           "LEFT JOIN (%3) t ON t.MALKODU = s.KODU WHERE s.SIRKOD = ?")
                .arg(kSumsTable, columns.join(u", "), cardSums(QString())),
            lineParams + lineParams + QVariantList{scope.company});
    transaction.commit();
}

QString marks(qsizetype count) {
    return QStringLiteral("(") + QStringList(count, QStringLiteral("?")).join(u", ") + u')';
}

// The cards of `codes` summed now and written: the totals from the sums, an average only on the side that has
// lines (the other keeps its value), then the balance and, for a card that moved, the stock value.
void finishCards(db::Database& db, const RebuildScope& scope, const QStringList& codes) {
    QVariantList bound;
    for (const QString& code : codes) bound << code;
    const QVariantList lineParams = QVariantList{scope.company, scope.period, scope.periodCode} + bound;
    db.exec(
        QStringLiteral("UPDATE stok s FORCE INDEX (PRIMARY) LEFT JOIN (%1) t ON t.MALKODU = s.KODU SET %2 "
                       "WHERE s.SIRKOD = ? AND s.KODU IN %3")
            .arg(cardSums(QStringLiteral("IN ") + marks(codes.size())), totalsFromSums(),
                 marks(codes.size())),
        lineParams + lineParams + QVariantList{scope.company} + bound);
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
            "WHERE SIRKOD = ? AND KODU IN %1")
            .arg(marks(codes.size())),
        QVariantList{scope.company} + bound);
}

// The locked cards `still` (as they were read, not yet holding what was worked out for them) take the values
// worked out then, in one write; the others locked (moved by a save since, or new) are summed again now.
void rewriteCards(db::Database& db, const RebuildScope& scope, const QStringList& still,
                  const QStringList& changed) {
    if (!still.isEmpty()) {
        QVariantList codes;
        for (const QString& code : still) codes << code;
        QStringList copies;
        for (const auto& [column, value] : rebuiltValues())
            copies << QStringLiteral("s.%1 = t.NEW_%1").arg(column);
        db.exec(QStringLiteral("UPDATE stok s FORCE INDEX (PRIMARY) JOIN %1 t ON t.KODU = s.KODU SET %2 "
                               "WHERE s.SIRKOD = ? AND s.KODU IN %3")
                    .arg(kSumsTable, copies.join(u", "), marks(still.size())),
                QVariantList{scope.company} + codes);
    }
    if (!changed.isEmpty())
        finishCards(db, scope, changed);
}

}  // namespace

RebuildBatchHold& rebuildBatchHold() {
    static RebuildBatchHold hold;
    return hold;
}

RebuildResult rebuildCardTotals(db::Database& db, const RebuildScope& scope, const RebuildProgress& progress,
                                int batchSize, int lockGroup) {
    RebuildResult result;
    result.blankLines = removeBlankLines(db, scope);
    const int count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM stok WHERE SIRKOD = ?"), {scope.company}).toInt();
    sumEveryCard(db, scope);
    // The sums go with the connection's session whatever ends the run.
    struct DropSums {
        db::Database& db;
        ~DropSums() {
            try {
                if (!db.inTransaction())
                    dropSums(db);
            } catch (const db::DbError&) {
            }
        }
    } drop{db};
    QStringList still;
    for (const char* column : kReadColumns)
        still << QStringLiteral("s.%1 <=> t.WAS_%1").arg(QLatin1String(column));
    // A card still as read that already holds every value worked out for it needs no write.
    QStringList written;
    for (const auto& [column, value] : rebuiltValues())
        written << QStringLiteral("s.%1 <=> t.NEW_%1").arg(column);
    // Each card's code, whether it is still as read and whether it holds its new values; the condition on the
    // codes follows.
    const QString cardState =
        QStringLiteral(
            "SELECT s.KODU, t.KODU IS NOT NULL AND %1 AS STILL, %2 AS WRITTEN FROM stok s "
            "FORCE INDEX (PRIMARY) LEFT JOIN %3 t ON t.KODU = s.KODU WHERE s.SIRKOD = ? ")
            .arg(still.join(QStringLiteral(" AND ")), written.join(QStringLiteral(" AND ")), kSumsTable);
    QString after;
    bool started = false;
    const int groupSize = std::max(1, lockGroup);
    for (;;) {
        // Each batch reads its cards without a lock, then locks, in code order as the saves lock theirs, only
        // the cards it may write: those not as read or not yet holding their values, checked again under the
        // lock and written, at most `lockGroup` of them in one short transaction, so that a save meeting the
        // batch waits for one group's few writes and its commit, not for the whole batch's. A save never
        // waits for a card the batch leaves as it is (on a house whose cards are right, for none at all). A
        // group a save's deadlock or lock wait rolled back runs again whole; the groups already done stay
        // done when the attempts run out.
        QString first, last;
        QStringList toLock;
        int cards = 0;
        {
            db::Query read =
                db.exec(cardState + (started ? QStringLiteral("AND s.KODU > ? ") : QString()) +
                            QStringLiteral("ORDER BY s.KODU LIMIT %1").arg(batchSize),
                        started ? QVariantList{scope.company, after} : QVariantList{scope.company});
            while (read.next()) {
                last = read.value(0).toString();
                if (cards++ == 0)
                    first = last;
                if (read.value(1).toInt() != 1 || read.value(2).toInt() != 1)
                    toLock << last;
            }
        }
        if (cards == 0)
            break;
        if (toLock.isEmpty() && rebuildBatchHold())
            rebuildBatchHold()(first, last);
        for (qsizetype from = 0; from < toLock.size(); from += groupSize) {
            const QStringList group = toLock.mid(from, groupSize);
            db::retryOnConflict(db, [&] {
                // The level is for the next transaction only, and the server refuses to set it inside one.
                if (!db.inTransaction())
                    db.execStatic(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
                db::Transaction transaction(db);
                QStringList stillToWrite, changed;
                {
                    QVariantList codes{scope.company};
                    for (const QString& code : group) codes << code;
                    db::Query locked =
                        db.exec(cardState + QStringLiteral("AND s.KODU IN %1 ORDER BY s.KODU FOR UPDATE")
                                                .arg(marks(group.size())),
                                codes);
                    while (locked.next()) {
                        const QString code = locked.value(0).toString();
                        if (locked.value(1).toInt() != 1)
                            changed << code;
                        else if (locked.value(2).toInt() != 1)
                            stillToWrite << code;
                    }
                }
                if (rebuildBatchHold())
                    rebuildBatchHold()(first, last);
                rewriteCards(db, scope, stillToWrite, changed);
                transaction.commit();
            });
        }
        after = last;
        started = true;
        result.cards += cards;
        if (progress)
            progress(result.cards, count);
    }
    return result;
}

}  // namespace zitra::stock
