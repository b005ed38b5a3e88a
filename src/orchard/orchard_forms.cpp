#include "orchard/orchard_forms.h"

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
    (void)registry;
    registerProducerRegister(registry);
    registerProducerReceiptForm(registry);
    registerProducerReceiptList(registry);
    registerProducerReceiptReports(registry);
    registerTransportReceiptForm(registry);
    registerTransportPrintout(registry);
    registerOrchardAnalysisReport(registry);
}

}  // namespace zitra::orchard
