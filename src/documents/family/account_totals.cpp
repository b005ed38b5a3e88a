/*
 * Works out what a stored header has put on its account card and moves the card totals by taking
 * the old share off and adding the new one.
 */
#include "documents/family/account_totals.h"

#include "ledger/account_card_totals.h"

namespace zitra::documents {

AccountShare accountShareOf(const DocRow& storedHeader) {
    if (storedHeader.num("FIRKODTEMP") < 1 || storedHeader.num("IPTAL") == 1)
        return {};
    return {storedHeader.num("FIRKODTEMP"), storedHeader.num("TLTEMP"), storedHeader.num("DOVTEMP")};
}

// Going from 500 on account 100 to 600 on account 200 sends -500 for 100 and +600 for 200. A share
// without an account sends no move.
void moveAccountShare(db::Database& db, const QString& company, bool debit, const AccountShare& before,
                      const AccountShare& after) {
    const auto move = [debit](double account, double sign, const AccountShare& share) {
        ledger::AccountCardMove m{.account = account};
        (debit ? m.debit : m.credit) = sign * share.amount;
        (debit ? m.currencyDebit : m.currencyCredit) = sign * share.currencyAmount;
        return m;
    };
    std::vector<ledger::AccountCardMove> moves;
    if (before.account >= 1)
        moves.push_back(move(before.account, -1, before));
    if (after.account >= 1)
        moves.push_back(move(after.account, +1, after));
    ledger::moveAccountCards(db, company, moves);
}

}  // namespace zitra::documents
