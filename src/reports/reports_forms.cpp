/*
 * Ties the class names of the report windows to the code that builds them. Windows that share the
 * generic report form differ only in their declaration, so a small helper registers them from a
 * name and a function; the others are left to register functions of their own, which get the same
 * registry. The helper builds no window itself, it only stores how to build one.
 */
#include "reports/reports_forms.h"

#include "report_form/report_form.h"
#include "reports/account_sales.h"
#include "reports/analyses.h"
#include "reports/analyses_forms.h"
#include "reports/bulk_invoice_print_form.h"
#include "reports/business_status.h"
#include "reports/detailed_figures.h"
#include "reports/end_of_day.h"
#include "reports/idle_accounts.h"
#include "reports/invoice_list.h"
#include "reports/monthly_totals.h"
#include "reports/purchase_idle_accounts.h"
#include "reports/representative_evaluation.h"
#include "reports/sales_summary.h"
#include "reports/sales_target_analysis.h"
#include "reports/sales_target_form.h"
#include "reports/sales_totals.h"
#include "reports/two_date_sales.h"
#include "reports/uninvoiced_sales.h"
#include "reports/xml_export_form.h"
#include "session/form_context.h"

namespace zitra::reports {

void registerReportsForms(session::FormRegistry& registry) {
    // The helper lives only during this call and may hold the registry by reference; the factory
    // it registers is run later and so copies the function pointer.
    const auto add = [&registry](const char* className, report_form::ReportDeclaration (*declaration)()) {
        registry.registerForm(QString::fromLatin1(className),
                              [declaration](session::FormContext& ctx) -> QWidget* {
                                  // The declaration is made anew for each window, so two windows
                                  // do not share one declaration object.
                                  return new report_form::ReportForm(ctx, declaration());
                              });
    };
    // The name given here should be the constant the declaration puts in `className`, as
    // monthlyDeclaration does with kMonthlySalesClass.
    add(kSalesTotalsClass, salesTotalsDeclaration);
    add(kPurchaseTotalsClass, purchaseTotalsDeclaration);
    add(kRepresentativeEvaluationClass, representativeEvaluationDeclaration);
    add(kDetailedSalesClass, detailedSalesDeclaration);
    add(kDetailedPurchasesClass, detailedPurchasesDeclaration);
    add(kInvoiceListClass, invoiceListDeclaration);
    add(kSalesVisitsClass, salesVisitsDeclaration);
    add(kAccountEvaluationClass, accountEvaluationDeclaration);
    add(kUninvoicedSalesClass, uninvoicedSalesDeclaration);
    add(kIdleAccountsClass, idleAccountsDeclaration);
    add(kSalesSummaryClass, salesSummaryDeclaration);
    add(kTwoDateSalesClass, twoDateSalesDeclaration);
    add(kMonthlySalesClass, monthlySalesDeclaration);
    add(kMonthlyPurchasesClass, monthlyPurchasesDeclaration);
    add(kUninvoicedPurchasesClass, uninvoicedPurchasesDeclaration);
    add(kPurchaseEvaluationClass, purchaseEvaluationDeclaration);
    add(kPurchaseIdleAccountsClass, purchaseIdleAccountsDeclaration);
    registerBulkInvoicePrint(registry);
    registerXmlExport(registry);
    add(kBusinessStatusClass, businessStatusDeclaration);
    registerAnalysesForms(registry);
    add(kSalesTargetAnalysisClass, salesTargetAnalysisDeclaration);
    add(kEndOfDayClass, endOfDayDeclaration);
    registerSalesTargetForms(registry);
}

}  // namespace zitra::reports
