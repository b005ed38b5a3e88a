/*
 * Registers seven stock windows in one call, each through the function its own header declares, so
 * a further window of this group needs both its include and its call here.
 */
#include "stock/stock_price_forms.h"

#include "stock/bulk_price_window.h"
#include "stock/changed_prices_window.h"
#include "stock/group_assignment_window.h"
#include "stock/price_document_list.h"
#include "stock/price_document_window.h"
#include "stock/quick_stock_window.h"
#include "stock/stock_price_list.h"

namespace zitra::stock {

void registerStockPriceForms(session::FormRegistry& registry) {
    registerGroupAssignmentForm(registry);
    registerChangedPricesForm(registry);
    registerPriceDocumentList(registry);
    registerStockPriceList(registry);
    registerBulkPriceForm(registry);
    registerPriceDocumentEditor(registry);
    registerQuickStockForm(registry);
}

}  // namespace zitra::stock
