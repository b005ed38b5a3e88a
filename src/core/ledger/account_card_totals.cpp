#include "ledger/account_card_totals.h"

#include <QStringList>
#include <array>
#include <map>

namespace zitra::ledger {

namespace {

struct MovedTotal {
    const char* column;
    double AccountCardMove::*delta;
};

constexpr std::array<MovedTotal, 7> kMovedTotals{{
    {"BORC", &AccountCardMove::debit},
    {"ALACAK", &AccountCardMove::credit},
    {"DBORC", &AccountCardMove::currencyDebit},
    {"DALACAK", &AccountCardMove::currencyCredit},
    {"CEKALACAK", &AccountCardMove::chequesCollected},
    {"CEKNBORC", &AccountCardMove::chequesPaid},
    {"SENETBORC", &AccountCardMove::notesPaid},
}};

// The most cards one statement moves (its IN list and the CASE arms of every moved total).
constexpr std::size_t kCardsPerStatement = 500;

bool movesNothing(const AccountCardMove& move) {
    for (const MovedTotal& total : kMovedTotals)
        if (move.*total.delta != 0)
            return false;
    return true;
}

QString difference(const char* minuend, const char* subtrahend) {
    return QStringLiteral("ROUND(COALESCE(%1, 0) - COALESCE(%2, 0), 4)")
        .arg(QLatin1String(minuend), QLatin1String(subtrahend));
}

void moveSlice(db::Database& db, const QString& company, const std::vector<AccountCardMove>& cards,
               ChequeBalance chequeBalance) {
    QStringList assignments;
    QVariantList params;
    for (const MovedTotal& total : kMovedTotals) {
        // Only the cards a total moves are written there: another keeps what it holds, empty or not.
        QString arms;
        for (const AccountCardMove& card : cards) {
            if (card.*total.delta == 0)
                continue;
            arms +=
                QStringLiteral(" WHEN ? THEN ROUND(COALESCE(%1, 0) + ?, 4)").arg(QLatin1String(total.column));
            params << card.account << card.*total.delta;
        }
        if (!arms.isEmpty())
            assignments
                << QStringLiteral("%1 = CASE FIRKOD%2 ELSE %1 END").arg(QLatin1String(total.column), arms);
    }
    // The server assigns a single table's columns from left to right: the balances and the side read the
    // totals just moved.
    const QString balance = difference("BORC", "ALACAK");
    assignments << QStringLiteral("BAKIYE = ABS(%1)").arg(balance)
                << QStringLiteral("DBAKIYE = ABS(%1)").arg(difference("DBORC", "DALACAK"))
                << QStringLiteral("RUTTIPI = CASE WHEN %1 > 0 THEN 'B' WHEN %1 < 0 THEN 'A' ELSE '%2' END")
                       .arg(balance, QLatin1String(kSettledSide));
    if (chequeBalance == ChequeBalance::Follows)
        assignments << QStringLiteral("CEKBAKIYE = ABS(%1)").arg(difference("CEKNBORC", "CEKALACAK"));
    QStringList marks;
    params << company;
    for (const AccountCardMove& card : cards) {
        marks << QStringLiteral("?");
        params << card.account;
    }
    db.exec(QStringLiteral("UPDATE firma SET %1 WHERE SIRKOD = ? AND FIRKOD IN (%2)")
                .arg(assignments.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
}

}  // namespace

void moveAccountCards(db::Database& db, const QString& company, const std::vector<AccountCardMove>& moves,
                      ChequeBalance chequeBalance) {
    std::map<double, AccountCardMove> sums;
    for (const AccountCardMove& move : moves) {
        AccountCardMove& sum = sums[move.account];
        sum.account = move.account;
        for (const MovedTotal& total : kMovedTotals) sum.*total.delta += move.*total.delta;
    }
    // In the order of their codes, so two writers moving the same cards never wait on each other in a
    // circle.
    std::vector<AccountCardMove> cards;
    for (const auto& [account, sum] : sums)
        if (!movesNothing(sum))
            cards.push_back(sum);
    for (std::size_t first = 0; first < cards.size(); first += kCardsPerStatement)
        moveSlice(db, company,
                  std::vector<AccountCardMove>(
                      cards.begin() + long(first),
                      cards.begin() + long(std::min(cards.size(), first + kCardsPerStatement))),
                  chequeBalance);
}

}  // namespace zitra::ledger
