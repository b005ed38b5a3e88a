/*
 * Builds the two named rows a print shows of the header account, with ledger sums read when called
 * and kept nowhere. Both rows get their sums from one helper; the second also applies the
 * document's signed total.
 */
#include "documents/family/print_balances.h"

#include <cmath>

#include "documents/family/account_entry.h"
#include "documents/family/document_editor.h"

namespace zitra::documents {

namespace {

LedgerSums headerAccountSums(const DocumentEditor& document) {
    // Account 0 stands for no account: the sums stay zero and the ledger is not queried.
    const double account = document.header().num("FIRKOD");
    if (account == 0)
        return {};
    return ledgerSumsOf(document.database(), document.profile().ledgerTable, document.login().company,
                        account);
}

}  // namespace

std::pair<QString, QVariantMap> accountTotalsTable(const DocumentEditor& document) {
    const LedgerSums sums = headerAccountSums(document);
    return {QStringLiteral("toplamlar"),
            {{QStringLiteral("SIRKOD"), document.login().company},
             {QStringLiteral("FIRKOD"), document.header().num("FIRKOD")},
             {QStringLiteral("BORCLAR"), sums.debits},
             {QStringLiteral("ALACAKLAR"), sums.credits},
             {QStringLiteral("BAKIYE"), sums.balance}}};
}

std::pair<QString, QVariantMap> balanceTotalTable(const DocumentEditor& document, bool sales) {
    const double total = document.header().num("GENTUT");
    // A balance of 500 and a total of 200 give 700 for a sale, 300 for a purchase.
    return balanceTotalTable(headerAccountSums(document).balance, sales ? total : -total);
}

std::pair<QString, QVariantMap> balanceTotalTable(double balance, double movement) {
    // Only the first figure drops the sign: -150 with a movement of 40 gives 150 and -110.
    return {QStringLiteral("firmabakiyetoplami"),
            {{QStringLiteral("oncekibakiye"), std::abs(balance)},
             {QStringLiteral("Bakiyetoplami"), double((long double)(balance) + movement)}}};
}

}  // namespace zitra::documents
