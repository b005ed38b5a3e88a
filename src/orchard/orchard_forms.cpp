#include "orchard/orchard_forms.h"

#include "orchard/intake_reports.h"
#include "orchard/pallet_in_out_report.h"
#include "report_form/report_form.h"
#include "session/form_registry.h"

namespace zitra::orchard {

void registerOrchardForms(session::FormRegistry& registry) {
    (void)registry;
    registry.registerForm(QString::fromLatin1(kPalletInOutReportClass),
                          [](session::FormContext& ctx, const std::any&) -> QWidget* {
                              return new report_form::ReportForm(ctx, palletInOutReportDeclaration());
                          });
    registry.registerForm(QString::fromLatin1(kMovementTotalsReportClass),
                          [](session::FormContext& ctx, const std::any&) -> QWidget* {
                              return new report_form::ReportForm(ctx, movementTotalsReportDeclaration());
                          });
    registry.registerForm(QString::fromLatin1(kIntakeTotalsReportClass),
                          [](session::FormContext& ctx, const std::any&) -> QWidget* {
                              return new report_form::ReportForm(ctx, intakeTotalsReportDeclaration());
                          });
}

}  // namespace zitra::orchard
