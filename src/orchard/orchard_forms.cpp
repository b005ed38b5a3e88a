#include "orchard/orchard_forms.h"

#include "code_forms/code_windows.h"
#include "orchard/contract_form.h"
#include "orchard/contract_list.h"
#include "orchard/contract_movements_report.h"
#include "orchard/regions.h"
#include "orchard/orchard_analysis_report.h"
#include "orchard/producer_receipt_form.h"
#include "orchard/producer_receipt_list.h"
#include "orchard/producer_receipt_reports.h"
#include "orchard/producer_register_form.h"
#include "orchard/transport_printout.h"
#include "orchard/transport_receipt_form.h"
#include "session/form_registry.h"

namespace zitra::orchard {

void registerOrchardForms(session::FormRegistry& registry) {
    registerContractEditor(registry);
    registerContractList(registry);
    registerContractMovementsReport(registry);
    code_forms::registerCodeWindows(registry, regionWindows());
    registerProducerRegister(registry);
    registerProducerReceiptForm(registry);
    registerProducerReceiptList(registry);
    registerProducerReceiptReports(registry);
    registerTransportReceiptForm(registry);
    registerTransportPrintout(registry);
    registerOrchardAnalysisReport(registry);
}

}  // namespace zitra::orchard
