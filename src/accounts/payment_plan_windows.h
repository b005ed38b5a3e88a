#pragma once

namespace zitra::session {
class FormContext;
class FormRegistry;
}  // namespace zitra::session

namespace zitra::accounts {

// "Ödeme ve Tahsilat Planı  Listesi" and its editor "Ödeme ve Tahsilat Planı  Girişi".
void registerPaymentPlanWindows(session::FormRegistry& registry);

// Reads the open plan list's rows again (the editor calls it when it closes).
void refreshPlanList(session::FormContext& ctx);

}  // namespace zitra::accounts
