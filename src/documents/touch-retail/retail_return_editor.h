#pragma once

#include "documents/retail-slip/retail_slip_editor.h"

namespace zitra::documents {

// The retail return slip: the till's steps on the entry side. No campaigns and no department tax (the
// special tax a line carries goes on top of its net, VAT on both), no tendered amount to check, and a return
// without a payment type is a cash one.
class RetailReturnEditor : public RetailSlipEditor {
  public:
    RetailReturnEditor(db::Database& db, EditorLogin login);

    // The payment type follows the customer; the balance is not kept in the header.
    AccountEntry accountEnter(double code) override;

    std::optional<Refusal> saveRefusal(const std::vector<DocRow>& lines) const override;
    void saveHeader(DocRow& header, const DocRow& before, int lineCount) const override;
    // "firmabakiyetoplami": the account's balance before this return (without its sign) and after it, the
    // return credited.
    std::vector<std::pair<QString, QVariantMap>> printTables() const override;
};

}  // namespace zitra::documents
