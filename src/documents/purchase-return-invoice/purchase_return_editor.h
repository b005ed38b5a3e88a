#pragma once

#include <QDateTime>

#include "documents/family/document_editor.h"

namespace zitra::session {
class Clock;
}

namespace zitra::documents {

// The purchase return's own steps on the family's editor.
class PurchaseReturnEditor : public DocumentEditor {
  public:
    PurchaseReturnEditor(db::Database& db, EditorLogin login);

    // The clock the campaign hours are compared with (the window's); none: the workstation's.
    void useClock(const session::Clock& clock) { clock_ = &clock; }
    QDateTime now() const;

    // The supplier's card into the header, as the family does; the contact person and phone are kept for
    // the window.
    AccountEntry accountEnter(double code) override;
    // Whether the last account entered was on file, and its contact ("YETKILI_TELEFON1").
    bool lastAccountFound() const { return lastAccountFound_; }
    const QString& contact() const { return contact_; }

    // Only a reservation of this window that was never saved is written before the save (with its audit
    // row): a stored return changes with its save, so a window closed unsaved (or one left open while
    // another saved) never rewrites the stored header.
    void headerUpsert() override;

    // A changed document rate: every line whose rate differs takes it, its currency price re-derived from
    // its price, and is computed again. True when a line changed.
    bool rateChanged();

    LineResult lineLookupCell(int row, const QString& column) override;
    // The header keeps no balance before and after the return; the time of the first save stays.
    void saveHeader(DocRow& header, const DocRow& before, int lineCount) const override;
    // What is left to pay is all a print adds of the account.
    void printBalances(DocRow& header, double grandTotal) const override;

  protected:
    void lineDefaults(DocRow& line) const override;
    // A purchase return always copies the card's VAT rate into the line.
    LineEntryContext lineContext(const std::optional<QVariantMap>& account) const override;
    // The account's campaign of the item, else (only when the account has none) the general one.
    void applyCampaign(DocRow& line, const Card& card) override;

  private:
    // "Dahil" chosen on a line: its price is taken as VAT-included and brought to the price without VAT
    // by the item card's rate; the line's mode goes back to the header's.
    LineResult vatIncludedPrice(int row);

    const session::Clock* clock_ = nullptr;
    bool lastAccountFound_ = false;
    QString contact_;
};

}  // namespace zitra::documents
