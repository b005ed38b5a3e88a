#include "stock/card_totals_move.h"

namespace zitra::stock {

QStringList cardMoveAssignments(CardSide side) {
    const bool exit = side == CardSide::Exit;
    const QString quantityColumn = exit ? QStringLiteral("CIKMIK") : QStringLiteral("GIRMIK");
    const QString valueColumn =
        exit ? QStringLiteral("CIKISLARINTUTARI") : QStringLiteral("GIRISLERINTUTARI");
    const QString currencyColumn =
        exit ? QStringLiteral("CIKISLARINTUTARIDVZ") : QStringLiteral("GIRISLERINTUTARIDVZ");
    // The running totals move by the deltas, rounded to the four places they are kept at, so that hundreds
    // of saves leave no binary fractions behind; the balance, the averages and the stock value follow from
    // the moved totals of just these cards, the side not moved keeping its average. One statement for every
    // card of the document: each expression reads the card as it was and the deltas, the moved totals
    // written out where the settled columns want them, and the totals themselves are assigned last, so
    // nothing reads a column this statement has already written (but the average the exit side keeps, as it
    // was), whatever order the server assigns in.
    const auto moved = [](const QString& column, const char* delta) {
        return QStringLiteral("ROUND(COALESCE(s.%1, 0) + d.%2, 4)").arg(column, QLatin1String(delta));
    };
    const auto total = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        if (name == quantityColumn)
            return moved(name, "DQ");
        if (name == valueColumn)
            return moved(name, "DV");
        if (name == currencyColumn)
            return moved(name, "DC");
        return QStringLiteral("COALESCE(s.%1, 0)").arg(name);
    };
    const auto average = [&](const char* value, const char* quantity, const char* kept) {
        // The side moved takes its totals' quotient; the other keeps its average.
        if (QLatin1String(quantity) != quantityColumn)
            return QStringLiteral("COALESCE(s.%1, 0)").arg(QLatin1String(kept));
        return QStringLiteral("IF(%2 = 0, 0, %1 / %2)").arg(total(value), total(quantity));
    };
    const QString balance =
        QStringLiteral("ROUND(COALESCE(s.DEVREDEN, 0) + %1 - %2, 4)").arg(total("GIRMIK"), total("CIKMIK"));
    const QString buyAverage = average("GIRISLERINTUTARI", "GIRMIK", "ORTALISFIYATI");
    const QString buyAverageCurrency = average("GIRISLERINTUTARIDVZ", "GIRMIK", "ORTALISFIYATIDVZ");
    const QString sellAverage = average("CIKISLARINTUTARI", "CIKMIK", "ORTSATISFIYATI");
    const QString sellAverageCurrency = average("CIKISLARINTUTARIDVZ", "CIKMIK", "ORTSATISFIYATIDVZ");
    const QStringList assignments{
        QStringLiteral("s.MEVCUT = ") + balance,
        QStringLiteral("s.ORTALISFIYATI = ") + buyAverage,
        QStringLiteral("s.ORTALISFIYATIDVZ = ") + buyAverageCurrency,
        QStringLiteral("s.ORTSATISFIYATI = ") + sellAverage,
        QStringLiteral("s.ORTSATISFIYATIDVZ = ") + sellAverageCurrency,
        QStringLiteral("s.STOKBAKIYESITUTARI = IF(%1 <> 0, %2 * %1, COALESCE(s.STOKBAKIYESITUTARI, 0))")
            .arg(balance, buyAverage),
        QStringLiteral("s.STOKBAKIYESITUTARIDVZ = IF(%1 <> 0, %2 * %1, COALESCE(s.STOKBAKIYESITUTARIDVZ, 0))")
            .arg(balance, buyAverageCurrency),
        QStringLiteral("s.%1 = %2").arg(quantityColumn, moved(quantityColumn, "DQ")),
        QStringLiteral("s.%1 = %2").arg(valueColumn, moved(valueColumn, "DV")),
        QStringLiteral("s.%1 = %2").arg(currencyColumn, moved(currencyColumn, "DC"))};
    return assignments;
}

void moveStockCard(db::Database& db, const QString& company, double sira, CardSide side,
                   const StockCardDelta& delta) {
    db.exec(QStringLiteral("UPDATE stok s JOIN (SELECT ? AS DQ, ? AS DV, ? AS DC) d SET %1 "
                           "WHERE s.SIRKOD = ? AND s.SIRA = ?")
                .arg(cardMoveAssignments(side).join(QStringLiteral(", "))),
            {delta.quantity, delta.value, delta.currencyValue, company, sira});
}

}  // namespace zitra::stock
