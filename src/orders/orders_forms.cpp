/*
 * Registers the order module's forms by handing the one registry to its editor, lists and reports
 * in turn.
 */
#include "orders/orders_forms.h"

#include "orders/order_editor.h"
#include "orders/order_lists.h"
#include "orders/order_reports.h"

namespace zitra::orders {

void registerOrdersForms(session::FormRegistry& registry) {
    registerOrderEditor(registry);
    registerOrderLists(registry);
    registerOrderReports(registry);
}

}  // namespace zitra::orders
