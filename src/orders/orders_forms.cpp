#include "orders/orders_forms.h"

#include "orders/order_editor.h"
#include "orders/order_lists.h"

namespace zitra::orders {

void registerOrdersForms(session::FormRegistry& registry) {
    registerOrderEditor(registry);
    registerOrderLists(registry);
}

}  // namespace zitra::orders
