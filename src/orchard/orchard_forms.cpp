#include "orchard/orchard_forms.h"

#include "code_forms/code_windows.h"
#include "orchard/contract_form.h"
#include "orchard/contract_list.h"
#include "orchard/contract_movements_report.h"
#include "orchard/intake_cost_report.h"
#include "orchard/intake_reports.h"
#include "orchard/intake_slip_form.h"
#include "orchard/orchard_analysis_report.h"
#include "orchard/pallet_in_out_report.h"
#include "orchard/producer_receipt_form.h"
#include "orchard/producer_receipt_list.h"
#include "orchard/producer_receipt_reports.h"
#include "orchard/producer_register_form.h"
#include "orchard/regions.h"
#include "orchard/transport_printout.h"
#include "orchard/transport_receipt_form.h"
#include "report_form/report_form.h"
#include "session/form_registry.h"

namespace zitra::orchard {

void registerOrchardForms(session::FormRegistry& registry) {
    registerContractEditor(registry);
    registerOrchardIntake(registry);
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
    registry.registerForm(QString::fromLatin1(kPalletInOutReportClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new report_form::ReportForm(ctx, palletInOutReportDeclaration());
                          });
    registry.registerForm(QString::fromLatin1(kMovementTotalsReportClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new report_form::ReportForm(ctx, movementTotalsReportDeclaration());
                          });
    registry.registerForm(QString::fromLatin1(kIntakeCostReportClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new report_form::ReportForm(ctx, intakeCostReportDeclaration());
                          });
    registry.registerForm(QString::fromLatin1(kIntakeTotalsReportClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new report_form::ReportForm(ctx, intakeTotalsReportDeclaration());
                          });
}

}  // namespace zitra::orchard
