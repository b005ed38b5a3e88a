#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <vector>

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::session {
class Prompter;
}

namespace zitra::orchard {

inline constexpr const char* kOrchardIntakeClass = "Tbahcedengirisler";

// "Bahçeden Giriş" as a member of the document-editor family: its declaration.
documents::DocumentProfile orchardIntakeProfile();

// The weighed quantity less the waste percent: MIKTAR = BMIKTAR - BMIKTAR x ISK2 / 100, FARK the difference.
// A line without a weighed quantity keeps its net quantity.
void applyWaste(documents::DocRow& line);

// The line's amounts from TUTAR on, through the one line calculation with no discount: ISK1 (the account's
// discount, a copy) and ISK2 (the waste percent) are no discounts here. VAT is added on top of net + special
// tax.
void intakeLineAmounts(documents::DocRow& line, double headerRate);

// The orchard intake slip: lines priced from the producer's contract chosen in the header, a weighed quantity
// turned into the net quantity by the waste percent, taken into stock and credited to the producer.
class OrchardIntakeEditor : public documents::DocumentEditor {
  public:
    OrchardIntakeEditor(db::Database& db, documents::EditorLogin login, session::Prompter& prompter);

    AccountEntry accountEnter(double code) override;
    LineResult lineLookupCode(int row) override;
    LineResult lineLookupCell(int row, const QString& column) override;
    // Another unit names the line's unit only: the weighed quantity stays and the save takes the multiplier
    // from the card.
    void changeLineUnit(int row, const documents::UnitChoice& choice) override;

    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void printBalances(documents::DocRow& header, double grandTotal) const override;
    std::optional<Refusal> lineEntryRefusal() const override;

    // The company's contracts of the header's producer (none without one), by number.
    std::vector<QVariantMap> producerContracts() const;
    // The contract chosen in the header; none when no contract is chosen.
    std::optional<QVariantMap> chosenContract() const;
    // The message for a printed number an earlier intake credited with an amount; none when the number is
    // free or the slip was saved already.
    std::optional<QString> usedPrintedNumber(double number) const;
    // The printed number proposed for a new slip.
    double proposedPrintedNumber() const;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void lineDefaults(documents::DocRow& line) const override;

  private:
    // The line's row of the chosen contract for its product and the header's producer.
    std::optional<QVariantMap> contractRow(const documents::DocRow& line) const;
    void finishAmounts(documents::DocRow& line, const std::optional<documents::Card>& card) const;

    session::Prompter& prompter_;
    // The contract the save's checks read, for the header the same save stores: by its number.
    mutable std::optional<std::pair<double, std::optional<QVariantMap>>> checkedContract_;
};

}  // namespace zitra::orchard
