/*
 * Makes the account windows openable by class name by filling the form registry it is given. Two
 * windows are registered here with their own factories; the code windows take their definitions as
 * a list, and the rest go through functions of their own modules.
 */
#include "accounts/accounts_forms.h"

#include "accounts/account_card_form.h"
#include "accounts/account_cards_browser.h"
#include "accounts/account_classes.h"
#include "accounts/account_definitions.h"
#include "accounts/account_pick_list.h"
#include "accounts/neighbourhood_form.h"
#include "accounts/payment_plan_windows.h"
#include "accounts/pos_sales.h"
#include "accounts/quick_entry_form.h"
#include "accounts/service_check.h"
#include "accounts/tracking_window.h"
#include "code_forms/code_windows.h"

namespace zitra::accounts {

void registerAccountForms(session::FormRegistry& registry) {
    code_forms::registerCodeWindows(registry, accountDefinitionWindows());
    // Registering builds no window: the registry keeps the factory, which gets the context of the
    // opening when it runs.
    registry.registerForm(QString::fromLatin1(kNeighbourhoodClass),
                          [](session::FormContext& ctx) { return createNeighbourhoodForm(ctx); });
    registry.registerForm(
        QString::fromLatin1(kQuickEntryClass),
        [](session::FormContext& ctx) { return createQuickEntryForm(ctx); }, session::Opening::Maximised);
    registerAccountPickList(registry);
    registerAccountCard(registry);
    registerTrackingWindow(registry);
    registerAccountCardsBrowser(registry);
    registerPaymentPlanWindows(registry);
    registerPosSalesList(registry);
    registerServiceCheck(registry);
}

}  // namespace zitra::accounts
