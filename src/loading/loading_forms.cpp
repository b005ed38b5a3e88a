/*
 * Registers the slip, slip list and order windows by passing the one registry to each in turn.
 */
#include "loading/loading_forms.h"

#include "loading/order_form.h"
#include "loading/slip_form.h"
#include "loading/slip_list.h"

namespace zitra::loading {

void registerLoadingForms(session::FormRegistry& registry) {
    registerLoadingSlips(registry);
    registerSlipList(registry);
    registerLoadingOrders(registry);
}

}  // namespace zitra::loading
