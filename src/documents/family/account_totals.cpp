#include "documents/family/account_totals.h"

#include <cmath>
#include <map>

namespace zitra::documents {

namespace {

struct Move {
    double amount = 0;
    double currencyAmount = 0;
};

// Moves one card's stored debit (or credit) and its currency twin, then sets the balances and the side letter
// from the row.
void moveCard(db::Database& db, const QString& company, double account, bool debit, const Move& move) {
    const QString side = debit ? QStringLiteral("BORC") : QStringLiteral("ALACAK");
    const QString currencySide = debit ? QStringLiteral("DBORC") : QStringLiteral("DALACAK");
    db.exec(QStringLiteral("UPDATE firma SET %1 = COALESCE(%1, 0) + ?, %2 = COALESCE(%2, 0) + ? "
                           "WHERE SIRKOD = ? AND FIRKOD = ?")
                .arg(side, currencySide),
            {move.amount, move.currencyAmount, company, account});
    const auto rows =
        db.rows(QStringLiteral("SELECT BORC, ALACAK, DBORC, DALACAK FROM firma WHERE SIRKOD = ? AND "
                               "FIRKOD = ?"),
                {company, account});
    if (rows.empty())
        return;
    const QVariantMap& row = rows.front();
    const double net = row.value("BORC").toDouble() - row.value("ALACAK").toDouble();
    const double currencyNet = row.value("DBORC").toDouble() - row.value("DALACAK").toDouble();
    const QString letter = net > 0 ? QStringLiteral("B") : net < 0 ? QStringLiteral("A") : QString();
    db.exec(QStringLiteral(
                "UPDATE firma SET BAKIYE = ?, DBAKIYE = ?, RUTTIPI = ? WHERE SIRKOD = ? AND FIRKOD = ?"),
            {std::abs(net), std::abs(currencyNet), letter, company, account});
}

}  // namespace

AccountShare accountShareOf(const DocRow& storedHeader) {
    if (storedHeader.num("FIRKODTEMP") < 1 || storedHeader.num("IPTAL") == 1)
        return {};
    return {storedHeader.num("FIRKODTEMP"), storedHeader.num("TLTEMP"), storedHeader.num("DOVTEMP")};
}

void moveAccountShare(db::Database& db, const QString& company, bool debit, const AccountShare& before,
                      const AccountShare& after) {
    std::map<double, Move> moves;
    if (before.account >= 1) {
        moves[before.account].amount -= before.amount;
        moves[before.account].currencyAmount -= before.currencyAmount;
    }
    if (after.account >= 1) {
        moves[after.account].amount += after.amount;
        moves[after.account].currencyAmount += after.currencyAmount;
    }
    for (const auto& [account, move] : moves)
        db.exec(QStringLiteral("SELECT FIRKOD FROM firma WHERE SIRKOD = ? AND FIRKOD = ? FOR UPDATE"),
                {company, account});
    for (const auto& [account, move] : moves)
        if (move.amount != 0 || move.currencyAmount != 0)
            moveCard(db, company, account, debit, move);
}

}  // namespace zitra::documents
