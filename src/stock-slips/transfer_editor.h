#pragma once

#include "documents/family/document_editor.h"

namespace zitra::stock_slips {

inline constexpr const char* kWarehouseTransferClass = "TDEPOTRANSFER";
inline constexpr const char* kBranchTransferClass = "TSUBETRANSFER";
inline constexpr double kTransferType = 233;

// The two entry screens of one document: the warehouse transfer (the full editor the stock-slip list opens)
// and the branch transfer (a wider grid, items by code only, its header written by its save alone).
enum class TransferScreen { Warehouse, Branch };

documents::DocumentProfile transferProfile(TransferScreen screen);

// A move of stock from the exit warehouse to the entry warehouse of the company: no account, no currency
// (local, rate 1), items at their first sale price; the lines carry both warehouses and move no stock card.
class TransferEditor : public documents::DocumentEditor {
  public:
    TransferEditor(db::Database& db, TransferScreen screen, documents::EditorLogin login);

    TransferScreen screen() const { return screen_; }
    // The printed number the window holds: proposed, loaded or last confirmed; an emptied number field
    // takes it back.
    double currentNumber() const { return currentNumber_; }

    void slipNew(bool reserve = true) override;
    bool openExisting(double documentNumber, double account) override;
    bool openByPrintedNumber(double printedNumber) override;
    void headerUpsert() override;
    std::optional<Refusal> lineEntryRefusal() const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;
    void printBalances(documents::DocRow& header, double grandTotal) const override;
    std::vector<std::pair<QString, QVariantMap>> printTables() const override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    std::optional<documents::Card> findCard(const documents::DocRow& line) const override;

  private:
    // The printed number proposed now, when the window still holds the one proposed before and another
    // window took it meanwhile.
    double freshProposal(double held) const;

    TransferScreen screen_;
    double proposed_ = 0;
    double currentNumber_ = 0;
};

}  // namespace zitra::stock_slips
