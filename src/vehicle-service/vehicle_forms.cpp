#include "vehicle-service/vehicle_forms.h"

#include "vehicle-service/customer_card_form.h"

namespace zitra::vehicle_service {

namespace {

template <typename Request>
const Request* requestOf(const std::any& request) {
    return std::any_cast<Request>(&request);
}

}  // namespace

void registerVehicleServiceForms(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kCustomerCardClass),
                          [](session::FormContext& ctx, const std::any& request) -> QWidget* {
                              auto* card = new CustomerCardForm(ctx);
                              if (const auto* open = requestOf<CustomerCardRequest>(request);
                                  open && open->OpenStored)
                                  card->openStored(open->IDNO);
                              return card;
                          });
}

}  // namespace zitra::vehicle_service
