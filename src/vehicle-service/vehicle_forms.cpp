/*
 * Ties the desk's three window classes to the form registry, so that a window is opened by class
 * name and gets its request through a pointer. Both cards are declared under the browser as their
 * list editor, and each opener builds the window first and then acts on the request.
 */
#include "vehicle-service/vehicle_forms.h"

#include "vehicle-service/customer_card_form.h"
#include "vehicle-service/service_browser.h"
#include "vehicle-service/service_card_form.h"

namespace zitra::vehicle_service {

void registerVehicleServiceForms(session::FormRegistry& registry) {
    // Both cards share the one browser, so a further card of this desk belongs in this list too.
    for (const char* card : {kCustomerCardClass, kServiceCardClass})
        registry.declareListEditor(QString::fromLatin1(kServiceBrowserClass), QString::fromLatin1(card));
    registry.registerForm<CustomerCardRequest>(
        QString::fromLatin1(kCustomerCardClass),
        [](session::FormContext& ctx, const CustomerCardRequest* open) -> QWidget* {
            auto* card = new CustomerCardForm(ctx);
            if (open && open->OpenStored)
                card->openStored(open->IDNO);
            return card;
        });
    registry.registerForm<ServiceCardRequest>(
        QString::fromLatin1(kServiceCardClass),
        [](session::FormContext& ctx, const ServiceCardRequest* open) -> QWidget* {
            auto* card = new ServiceCardForm(ctx);
            if (open) {
                // OpenStored wins over MUSTERIIDNO: with both set, the stored order opens. With
                // neither, as with no request, the card stays fresh, since 0 stands for no
                // customer.
                if (open->OpenStored)
                    card->openStored(open->IDNO);
                else if (open->MUSTERIIDNO != 0)
                    card->startForCustomer(open->MUSTERIIDNO);
            }
            return card;
        },
        session::Opening::Maximised);
    registry.registerForm(
        QString::fromLatin1(kServiceBrowserClass),
        [](session::FormContext& ctx) -> QWidget* { return new ServiceBrowser(ctx); },
        session::Opening::Maximised);
}

}  // namespace zitra::vehicle_service
