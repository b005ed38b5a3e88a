#pragma once

#include <optional>

#include "card_form/card_editor_form.h"
#include "card_form/numbered_card_store.h"

namespace zitra::card_form {

// A card window keyed by the company and a number the card proposes, with no code field (see
// numbered_card_store.h): it starts fresh cards under the next number, shows stored rows, and stores or
// deletes what it shows. Database errors are shown and leave the card as it is.
class NumberedCardForm : public CardEditorForm {
  public:
    NumberedCardForm(session::FormContext& ctx, const QString& caption, const NumberedCardTable& table);

  protected:
    QString proposedCode() override { return {}; }
    void takeStoredRow(const QVariantMap& key) override;
    void loadCode(const QString&) override {}

    // A fresh card: `fresh` under the next number of the company (or without one when it cannot be read).
    void startFresh(QVariantMap fresh = {});
    // Shows the stored row of the company under `number`, to be updated by the store; false when it is not
    // there or could not be read.
    bool showStored(double number);
    // The shown card stored in one transaction; the number it went in under, or nothing after an error.
    std::optional<double> storeShown();
    // The shown card deleted when it was stored; false after an error (a fresh card deletes nothing).
    bool deleteShown();
    // The shown record as the card writes it (the company set).
    QVariantMap shownRecord() const;
    // Called with each record shown (flags and buttons the frame does not bind follow it).
    virtual void shown(const QVariantMap&) {}

    QString company() const;
    db::Database& db() const;

  private:
    const NumberedCardTable& table_;
    bool stored_ = false;
};

}  // namespace zitra::card_form
