#pragma once

#include <QString>

#include "session/form_registry.h"

namespace zitra::vehicle_service {

inline constexpr const char* kCustomerCardClass = "Tmusterikarti";
inline constexpr const char* kServiceCardClass = "Tserviskarti";
inline constexpr const char* kServiceBrowserClass = "Taracservisislemleri";

// What the browser hands a customer card: a new customer, or the stored one by its number.
struct CustomerCardRequest {
    bool OpenStored = false;
    double IDNO = 0;
};

// What the browser hands a service card: a new work order of the customer MUSTERIIDNO, or the stored work
// order IDNO.
struct ServiceCardRequest {
    bool OpenStored = false;
    double IDNO = 0;
    double MUSTERIIDNO = 0;
};

// The desk's windows, opened by class name with the requests above (an empty request: a fresh card).
void registerVehicleServiceForms(session::FormRegistry& registry);

}  // namespace zitra::vehicle_service
