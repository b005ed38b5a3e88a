#pragma once

#include <QHash>

#include "card_form/numbered_card_form.h"

class QButtonGroup;
class QCheckBox;

namespace zitra::vehicle_service {

// "SERVİS KARTI": one visit of a customer's vehicle (work order): intake, insurance case, check notes, the
// work-order acceptance and the damage report with its labour. A fresh card goes in under its number or the
// next free one; only a stored work order (opened from the browser) is updated or deleted, and a card without
// a customer is never stored.
class ServiceCardForm : public card_form::NumberedCardForm {
  public:
    explicit ServiceCardForm(session::FormContext& ctx);
    ~ServiceCardForm() override;

    // A new work order of the stored customer: its columns copied, the entry date today, the time now.
    void startForCustomer(double customer);
    // Shows the stored work order, to be updated by "Kaydet"; a fresh card when it is not there.
    void openStored(double number);

  protected:
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;

  private:
    struct Flag {
        QString column;
        QCheckBox* box;
    };
    struct State {
        QString column;
        QButtonGroup* buttons;
    };
    QWidget* buildIntakePage();
    QWidget* buildOrderPage();
    QWidget* buildReportPage();
    QWidget* flagGroup(const QString& caption, const QStringList& columns, const QStringList& captions);
    QWidget* stateChoice(const QString& caption, const QString& column);
    void chain(const QStringList& names, bool upDown);
    void shown(const QVariantMap& record) override;
    void twin(const QString& column, QWidget* second);
    void keepTotal();
    QList<Flag> flags_;
    QList<State> states_;
};

}  // namespace zitra::vehicle_service
