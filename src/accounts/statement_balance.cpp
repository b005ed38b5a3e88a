/*
 * Turns debits and credits into what a statement prints: a balance without sign, a letter for its
 * side, and totals per currency. Balances are credit minus debit throughout, and
 * statementMagnitude and statementSide split such a value into its two printed parts.
 * addRunningBalance walks the rows once in the order given, so rows that are to run by date must
 * go through sortStatementByDate beforehand.
 */
#include "accounts/statement_balance.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "accounts/statement_run.h"
#include "money/money.h"

namespace zitra::accounts {

// With balances taken as credit minus debit, "A" means that credits prevail and "B" that debits
// do; an exact zero gives "-".
QString statementSide(money::Money balance) {
    if (balance > money::Money())
        return QStringLiteral("A");
    if (balance < money::Money())
        return QStringLiteral("B");
    return QStringLiteral("-");
}

// Drops the sign, which statementSide carries. The absolute value is taken on the whole units,
// before the conversion to double.
double statementMagnitude(money::Money balance) {
    return money::Money::fromUnits(std::llabs(balance.units())).toDouble();
}

// Rows without a date first; rows of one date keep the order they were added in. Each row's day is read once:
// a statement of many thousand rows would otherwise convert its dates at every comparison.
void sortStatementByDate(std::vector<QVariantMap>& rows) {
    // Each key pairs a day number with the row's original index, so the sort moves small pairs and
    // not whole maps.
    std::vector<std::pair<qint64, std::size_t>> keys;
    keys.reserve(rows.size());
    bool sorted = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QDate date = rows[i].value(QStringLiteral("TARIH")).toDate();
        // The smallest qint64 stands in for a missing or invalid date and puts that row ahead of
        // the dated ones.
        keys.emplace_back(date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min(), i);
        // Stays true only while no day is smaller than the one before it; rows already in order
        // are then left untouched.
        sorted = sorted && (i == 0 || keys[i - 1].first <= keys[i].first);
    }
    if (sorted)
        return;
    // Only the day is compared, and stability keeps equal days in index order. Days 5, none, 5
    // come out as indices 1, 0, 2.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QVariantMap> ordered;
    ordered.reserve(rows.size());
    // Every index occurs in exactly one key, so no row is moved from twice.
    for (const auto& key : keys) ordered.push_back(std::move(rows[key.second]));
    rows = std::move(ordered);
}

// A debit of 100 and a credit of 30 give a BAKIYE of 70 with DURUM "B".
QVariantMap currencyTotalRow(const QString& name, money::Money debit, money::Money credit) {
    return {{QStringLiteral("DOVIZCINSI"), name},
            {QStringLiteral("BORC"), debit.toDouble()},
            {QStringLiteral("ALACAK"), credit.toDouble()},
            {QStringLiteral("BAKIYE"), statementMagnitude(credit - debit)},
            {QStringLiteral("DURUM"), statementSide(credit - debit)}};
}

// Names are compared without surrounding blanks and rows without a name do not count, so an empty
// list also gives true.
bool singleCurrency(const std::vector<QVariantMap>& rows) {
    QString seen;
    for (const QVariantMap& row : rows) {
        const QString name = row.value(QStringLiteral("DTURU")).toString().trimmed();
        if (name.isEmpty())
            continue;
        if (seen.isEmpty())
            seen = name;
        else if (name != seen)
            return false;
    }
    return true;
}

}  // namespace zitra::accounts

namespace zitra::accounts::statement {

std::vector<QVariantMap> addRunningBalance(std::vector<QVariantMap>& rows, const StatementAdvance& advance) {
    const QString debitKey = QStringLiteral("BORC"), creditKey = QStringLiteral("ALACAK");
    const QString foreignDebitKey = QStringLiteral("DBORC"), foreignCreditKey = QStringLiteral("DALACAK");
    const QString currencyKey = QStringLiteral("DTURU");
    money::Money balance;
    money::Money localDebit, localCredit;
    struct Currency {
        QString name;
        money::Money debit, credit, balance;
    };
    std::vector<Currency> currencies;  // in order of first appearance
    std::size_t current = 0;           // the currency of the row before, which the next one mostly shares
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Called before the row is worked on and counted from 0, so the last call passes the row
        // count less one.
        if (advance)
            advance(qsizetype(i), qsizetype(rows.size()));
        QVariantMap& row = rows[i];
        const money::Money debit = amountOf(row, debitKey), credit = amountOf(row, creditKey);
        const money::Money foreignDebit = amountOf(row, foreignDebitKey);
        const money::Money foreignCredit = amountOf(row, foreignCreditKey);
        balance += credit - debit;
        localDebit += debit;
        localCredit += credit;
        const QString name = row.value(currencyKey).toString();
        // The empty check has to come first, because `current` is 0 before any currency exists to
        // index.
        if (currencies.empty() || currencies[current].name != name) {
            auto it = std::find_if(currencies.begin(), currencies.end(),
                                   [&name](const Currency& currency) { return currency.name == name; });
            if (it == currencies.end())
                it = currencies.insert(currencies.end(), Currency{name, {}, {}, {}});
            // Kept as an index because a later insert may reallocate the vector, which would
            // invalidate an iterator or pointer.
            current = std::size_t(it - currencies.begin());
        }
        currencies[current].debit += foreignDebit;
        currencies[current].credit += foreignCredit;
        currencies[current].balance += foreignCredit - foreignDebit;
        // A debit of 100 followed by a credit of 130 shows 100 "B" on the first row and 30 "A" on
        // the second. DURUM gives the side of the local balance, not of the currency's.
        row.insert(QStringLiteral("BAKIYE"), statementMagnitude(balance));
        row.insert(QStringLiteral("DBAKIYE"), statementMagnitude(currencies[current].balance));
        row.insert(QStringLiteral("DURUM"), statementSide(balance));
    }
    // The local total comes first and is present even when there are no rows.
    std::vector<QVariantMap> summary{currencyTotalRow(QStringLiteral("TL TOPLAM"), localDebit, localCredit)};
    for (const Currency& currency : currencies)
        if (currency.name != QLatin1String("TL"))
            summary.push_back(currencyTotalRow(currency.name, currency.debit, currency.credit));
    return summary;
}

}  // namespace zitra::accounts::statement
