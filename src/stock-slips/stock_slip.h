#pragma once

#include "documents/family/document_editor.h"

namespace zitra::stock_slips {

inline constexpr const char* kStockSlipClass = "TSTOKHAREKETFORMU";

// One kind of stock slip: a document of one warehouse and no account that moves its items in or out.
struct StockSlipKind {
    double type = 0;        // FISTUR
    const char* caption;    // the window's caption
    const char* listEntry;  // the stock slip list's "Ekle" entry
    bool entry = true;      // goods in; otherwise out
    const char* templateName;
};

// The eight kinds: opening/carry-over 219, entry 224, other entry 229, production receipt 232, exit 225,
// consumption 226, waste 227, other exit 228.
const std::vector<StockSlipKind>& stockSlipKinds();
// The kind of the type; none for a type that is not a stock slip's.
const StockSlipKind* stockSlipKind(double type);

documents::DocumentProfile stockSlipProfile(double type);

// A stock slip of one kind: entry kinds priced at the purchase price with the purchase discount, exit kinds
// at the first sale price with the sale discount; the stock cards move by what the save changed.
class StockSlipEditor : public documents::DocumentEditor {
  public:
    StockSlipEditor(db::Database& db, double type, documents::EditorLogin login);

    // The slip's header is reserved at once; a printed number another window took meanwhile moves on to the
    // next one, as the internal number does.
    void slipNew(bool reserve = true) override;
    // Leaving "Belge No" writes the header only while it is this window's never-saved reservation.
    void headerUpsert() override;
    void printBalances(documents::DocRow& header, double grandTotal) const override;
    std::vector<std::pair<QString, QVariantMap>> printTables() const override;
    // A typed code also keeps the card's on-hand quantity of that moment in the line's FARK.
    LineResult lineLookupCode(int row) override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void lineDefaults(documents::DocRow& line) const override;
    std::optional<documents::Card> findCard(const documents::DocRow& line) const override;

  private:
    // The on-hand quantity of the card the last lookup found, taken from the same read.
    mutable std::optional<double> foundOnHand_;
};

}  // namespace zitra::stock_slips
