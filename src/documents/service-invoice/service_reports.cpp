/*
 * Ties five report windows to their class names in the form registry, through one factory that
 * differs only in the declaration function it calls. The declaration is built when a window is
 * opened, not when it is registered.
 */
#include "documents/service-invoice/service_reports.h"

#include "documents/service-invoice/service_balances.h"
#include "documents/service-invoice/service_invoice_report.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "stock-reports/statement_forms.h"

namespace zitra::documents {

void registerServiceReports(session::FormRegistry& registry) {
    const auto add = [&registry](const char* className, report_form::ReportDeclaration (*declaration)()) {
        // The function pointer is captured by value, since the factory is called after `add` and
        // its parameters are gone.
        registry.registerForm<QVariantMap>(
            QString::fromLatin1(className),
            [declaration](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
                auto* form = new report_form::ReportForm(ctx, declaration());
                form->takeRequest(request);
                return form;
            });
    };
    add(stock_reports::kServiceStatementClass, stock_reports::serviceStatementDeclaration);
    add(kGroupServiceStatementClass, groupServiceStatementDeclaration);
    add(kGroupServiceBalanceClass, groupServiceBalanceDeclaration);
    add(kServiceBalanceClass, serviceBalanceDeclaration);
    add(kServiceInvoiceReportClass, serviceInvoiceReportDeclaration);
}

}  // namespace zitra::documents
