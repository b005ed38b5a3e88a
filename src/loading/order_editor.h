#pragma once

#include <optional>
#include <vector>

#include "db/database.h"
#include "documents/family/document_editor.h"
#include "loading/slip_rows.h"

// Loading orders ("Araç Yükleme Emri Girişi"): a member of the document family in tables of its own, the
// header n_umemrifis keyed by company and number, the lines n_umemridetay numbered by IDNO. An order moves
// no stock and posts nothing.
namespace zitra::loading {

inline constexpr double kOrderType = 150;

documents::DocumentProfile orderProfile();

// A line's cell `field` changed to what the line now holds: the price follows a typed amount, the amount a
// typed price or net; a typed name goes back to `accepted`'s. An item change is takeOrderItem's.
void applyOrderLineRule(documents::DocRow& line, const QString& field, const documents::DocRow& accepted);
// The line took the stock card's item: a different item clears the net and the amount, keeping the price.
void takeOrderItem(documents::DocRow& line, const QVariantMap& card);
// "Net Tutarı": the lines' amounts.
double orderTotal(const std::vector<documents::DocRow>& lines);

// The buyer code the stored order of the number names, as a number (0 without one or without the order): the
// family opens a stored document by its number and account.
double storedOrderBuyer(db::Database& db, const QString& company, double number);

class OrderEditor : public documents::DocumentEditor {
  public:
    OrderEditor(db::Database& db, documents::EditorLogin login);

    // The header fields a save needs, in the order they are asked for: the first one missing.
    std::optional<Refusal> headerRefusal() const;
    // Whether the last account typed was found (and the header took its code, name and address).
    bool accountFound() const { return accountFound_; }

    void slipNew(bool reserve = true) override;
    void headerUpsert() override;
    AccountEntry accountEnter(double code) override;
    std::optional<Refusal> lineEntryRefusal() const override { return std::nullopt; }
    LineResult lineLookupCode(int row) override;
    LineResult lineLookupCell(int row, const QString& column) override;
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;

  private:
    bool accountFound_ = false;
};

}  // namespace zitra::loading
