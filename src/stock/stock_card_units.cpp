/*
 * Works out which unit fields of a card are fixed and whether an edit touches one. The comparison
 * takes its column list from the stored card, not the edited one, so emptying a locked unit still
 * counts as a change.
 */
#include "stock/stock_card_units.h"

namespace zitra::stock {

QStringList lockedUnitColumns(const StockCard& card) {
    QStringList columns;
    if (!text(card, "BIRIM").isEmpty())
        columns.append(QStringLiteral("BIRIM"));
    for (const char* level : {"2", "3"}) {
        const QString unit = QString::fromLatin1(level) + QStringLiteral("BIRIM");
        const QString factor = unit + QStringLiteral("MIKTAR");
        if (card.value(unit).toString().isEmpty())
            continue;
        columns.append(unit);
        // A zero or null factor stays unlocked, so it can still be filled in after the unit is
        // fixed.
        if (card.value(factor).toDouble() != 0)
            columns.append(factor);
    }
    return columns;
}

bool cardHasMovements(db::Database& db, const QString& company, const QString& code, const StockCard& card) {
    // Non-zero running quantities settle the answer without a query.
    if (num(card, "GIRMIK") != 0 || num(card, "CIKMIK") != 0)
        return true;
    if (code.isEmpty())
        return false;
    for (const char* table : {"stkdet", "irsstkdet"}) {
        if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE SIRKOD = ? AND MALKODU = ? LIMIT 1")
                          .arg(QLatin1String(table)),
                      {company, code})
                .isValid())
            return true;
    }
    return false;
}

QString changedLockedUnit(const StockCard& stored, const StockCard& edited) {
    for (const QString& column : lockedUnitColumns(stored)) {
        // Factors compare as numbers, so "12" and "12.0" are equal; units compare as exact text,
        // so "KG" to "kg" is a change.
        const bool factor = column.endsWith(QLatin1String("MIKTAR"));
        const bool same = factor ? stored.value(column).toDouble() == edited.value(column).toDouble()
                                 : stored.value(column).toString() == edited.value(column).toString();
        if (!same)
            return column;
    }
    return {};
}

}  // namespace zitra::stock
