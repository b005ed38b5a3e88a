/*
 * Adapts the account ledger, the card and pick list classes and the exchange rates to the form the
 * receipt slips expect.
 */
#include "accounts/receipt_accounts.h"

#include "accounts/account_classes.h"
#include "accounts/account_ledger.h"
#include "session/form_context.h"
#include "shell/exchange_rates.h"
#include "shell/pick_list_classes.h"

namespace zitra::accounts {

double shownBalance(db::Database& db, const QString& company, double code) {
    return accounts::ledgerBalance(db, company, code).shownAmount();
}

receipt_slip::AccountLines accountLines() {
    return {.cardClass = QString::fromLatin1(accounts::kAccountCardClass),
            .pickList = QString::fromLatin1(shell::kAccountPickListClass),
            .balance = &shownBalance};
}

// The refusal message is shown here, so a caller that gets no value only has to stop and need not
// tell the user again.
std::optional<double> storedRate(session::FormContext& ctx, const QDate& date, const QString& currency) {
    const auto found = shell::ExchangeRates(ctx).rate(date, currency);
    if (!found)
        shell::refuseForeignCurrency(ctx.prompter(), currency, date);
    return found;
}

}  // namespace zitra::accounts
