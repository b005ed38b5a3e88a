#include "vehicle-service/vehicle_forms.h"

#include "vehicle-service/customer_card_form.h"
#include "vehicle-service/service_browser.h"
#include "vehicle-service/service_card_form.h"

namespace zitra::vehicle_service {

namespace {

template <typename Request>
const Request* requestOf(const std::any& request) {
    return std::any_cast<Request>(&request);
}

}  // namespace

void registerVehicleServiceForms(session::FormRegistry& registry) {
    for (const char* card : {kCustomerCardClass, kServiceCardClass})
        registry.declareListEditor(QString::fromLatin1(kServiceBrowserClass), QString::fromLatin1(card));
    registry.registerForm(QString::fromLatin1(kCustomerCardClass),
                          [](session::FormContext& ctx, const std::any& request) -> QWidget* {
                              auto* card = new CustomerCardForm(ctx);
                              if (const auto* open = requestOf<CustomerCardRequest>(request);
                                  open && open->OpenStored)
                                  card->openStored(open->IDNO);
                              return card;
                          });
    registry.registerForm(
        QString::fromLatin1(kServiceCardClass),
        [](session::FormContext& ctx, const std::any& request) -> QWidget* {
            auto* card = new ServiceCardForm(ctx);
            if (const auto* open = requestOf<ServiceCardRequest>(request)) {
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
        [](session::FormContext& ctx, const std::any&) -> QWidget* { return new ServiceBrowser(ctx); },
        session::Opening::Maximised);
}

}  // namespace zitra::vehicle_service
