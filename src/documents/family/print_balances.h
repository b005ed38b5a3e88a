#pragma once

#include <QString>
#include <QVariantMap>
#include <utility>

namespace zitra::documents {

class DocumentEditor;

// What a print shows of the header account's ledger, read when it prints, so a document printed after later
// documents shows where the account stands then, not where it stood when the account was typed.

// "toplamlar": one row of SIRKOD, FIRKOD, BORCLAR, ALACAKLAR and BAKIYE (debits less credits) of the
// account's rows in the document's ledger table; zeros for an account without rows or a header without an
// account.
std::pair<QString, QVariantMap> accountTotalsTable(const DocumentEditor& document);

// "firmabakiyetoplami": `oncekibakiye`, the account's ledger balance without its sign, and `Bakiyetoplami`,
// that balance with the document's total on the document's side (added for a sale, taken off for a
// purchase). The balance is the ledger's as it stands: the document itself posts nothing there.
std::pair<QString, QVariantMap> balanceTotalTable(const DocumentEditor& document, bool sales);

// The same table from a balance and the movement the document puts on it.
std::pair<QString, QVariantMap> balanceTotalTable(double balance, double movement);

}  // namespace zitra::documents
