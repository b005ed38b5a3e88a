#pragma once

#include "card_form/numbered_card_form.h"

class QLabel;

namespace zitra::vehicle_service {

// "MÜŞTERİ KARTI": one customer of the service desk with the vehicle, typed in or started from a current
// account ("Cari Listesi"). A fresh card goes in under its number or the next free one; only a stored
// customer (opened from the browser) is updated or deleted.
class CustomerCardForm : public card_form::NumberedCardForm {
  public:
    explicit CustomerCardForm(session::FormContext& ctx);
    ~CustomerCardForm() override;

    // Shows the stored customer, to be updated by "Kaydet"; a fresh card when it is not there.
    void openStored(double number);

  protected:
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;

  private:
    void build();
    void pickAccount();
    void askAndLeave();
    QLabel* savedNumber_ = nullptr;
};

}  // namespace zitra::vehicle_service
