#include "documents/family/account_totals.h"

#include <map>

namespace zitra::documents {

namespace {

struct Move {
    double amount = 0;
    double currencyAmount = 0;
};

// Moves one card's stored debit (or credit) and its currency twin, then sets the balances and the side letter
// from the row, in one statement: the server assigns a single table's columns from left to right, so the
// balances read the totals just moved.
void moveCard(db::Database& db, const QString& company, double account, bool debit, const Move& move) {
    const QString side = debit ? QStringLiteral("BORC") : QStringLiteral("ALACAK");
    const QString currencySide = debit ? QStringLiteral("DBORC") : QStringLiteral("DALACAK");
    const QString net = QStringLiteral("(COALESCE(BORC, 0) - COALESCE(ALACAK, 0))");
    db.exec(QStringLiteral(
                "UPDATE firma SET %1 = COALESCE(%1, 0) + ?, %2 = COALESCE(%2, 0) + ?, BAKIYE = ABS(%3), "
                "DBAKIYE = ABS(COALESCE(DBORC, 0) - COALESCE(DALACAK, 0)), "
                "RUTTIPI = CASE WHEN %3 > 0 THEN 'B' WHEN %3 < 0 THEN 'A' ELSE NULL END "
                "WHERE SIRKOD = ? AND FIRKOD = ?")
                .arg(side, currencySide, net),
            {move.amount, move.currencyAmount, company, account});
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
    // Two cards are locked in the order of their codes before either moves; a single one is locked by its
    // own update.
    if (moves.size() > 1)
        for (const auto& [account, move] : moves)
            db.exec(QStringLiteral("SELECT FIRKOD FROM firma WHERE SIRKOD = ? AND FIRKOD = ? FOR UPDATE"),
                    {company, account});
    for (const auto& [account, move] : moves)
        if (move.amount != 0 || move.currencyAmount != 0)
            moveCard(db, company, account, debit, move);
}

}  // namespace zitra::documents
