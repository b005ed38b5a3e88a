/*
 * Separates bank ledger rows that move money from cheques merely held, by one list of types that
 * the predicates and the SQL condition share; the balance sums through that condition.
 */
#include "ledger/bank_money.h"

namespace zitra::ledger {

namespace {

// Cheques at the bank: for collection, as guarantee.
constexpr int kChequeTypes[] = {100, 101};

}  // namespace

bool movesBankMoney(int movementType) {
    for (int type : kChequeTypes)
        if (type == movementType)
            return false;
    return true;
}

bool movesBankMoney(const QString& movementType) {
    bool isNumber = false;
    const int type = movementType.trimmed().toInt(&isNumber);
    // Empty or non-numeric text counts as moving money.
    return !isNumber || movesBankMoney(type);
}

QString bankMoneyCondition(const QString& alias) {
    QStringList types;
    for (int type : kChequeTypes) types << QStringLiteral("'%1'").arg(type);
    const QString column =
        alias.isEmpty() ? QStringLiteral("ISLEMTURU") : alias + QStringLiteral(".ISLEMTURU");
    // Without COALESCE a NULL type would make NOT IN yield NULL and drop the row.
    return QStringLiteral(" AND COALESCE(TRIM(%1), '') NOT IN (%2)")
        .arg(column, types.join(QStringLiteral(", ")));
}

double bankMoneyBalance(db::Database& db, const QString& company, double account) {
    // Sums whole ten-thousandths, so binary fractions don't build up: debit 12.5 and credit 2.25
    // give 125000 - 22500 = 102500, returned as 10.25.
    const qlonglong units =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(ROUND(COALESCE(BORC, 0) * 10000) - "
                                 "ROUND(COALESCE(ALACAK, 0) * 10000)), 0) FROM bankahareket "
                                 "WHERE SIRKOD = ? AND FIRKOD = ?") +
                      bankMoneyCondition(),
                  {company, account})
            .toLongLong();
    return static_cast<double>(units) / 10000.0;
}

}  // namespace zitra::ledger
