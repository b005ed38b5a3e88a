#include "documents/touch-retail/retail_return_editor.h"

#include "documents/family/account_entry.h"
#include "documents/family/print_balances.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/touch-retail/touch_retail.h"

namespace zitra::documents {

RetailReturnEditor::RetailReturnEditor(db::Database& db, EditorLogin login)
    : RetailSlipEditor(db, retailReturnProfile(), std::move(login)) {}

DocumentEditor::AccountEntry RetailReturnEditor::accountEnter(double code) {
    AccountEntry entry = DocumentEditor::accountEnter(code);
    if (entry.found)
        header().set("TIP", code == kCashCustomer ? QStringLiteral("PESIN") : QStringLiteral("VERESIYE"));
    return entry;
}

std::optional<DocumentEditor::Refusal> RetailReturnEditor::saveRefusal(const std::vector<DocRow>&) const {
    return std::nullopt;
}

void RetailReturnEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    RetailSlipEditor::saveHeader(header, before, lineCount);
    // Nothing is tendered for a return: its window shows no payment.
    header.set("Alinan", 0.0);
    header.set("Kalan", 0.0);
    // The window shows no payment type: a stored return without one would never save again.
    const QString payment = header.text("TIP").trimmed();
    if (payment.isEmpty() || payment == QLatin1String("0"))
        header.set("TIP", QStringLiteral("PESIN"));
}

std::vector<std::pair<QString, QVariantMap>> RetailReturnEditor::printTables() const {
    const double account = header().num("FIRKOD");
    double balance = account == 0 ? 0.0 : ledgerBalanceOf(db_, profile_.ledgerTable, login_.company, account);
    // A saved return's credit is in the ledger already: the balance before it is that much higher.
    if (header().num("FIRKODTEMP") == account)
        balance = double((long double)(balance) + header().num("TLTEMP"));
    return {balanceTotalTable(balance, -header().num("GENTUT"))};
}

}  // namespace zitra::documents
