/*
 * Registers the statement window and the account reports, so that each can be opened by its class
 * name. Most are a plain pair of class name and declaration function, opened through one shared
 * factory that builds a ReportForm and hands it the request. The balance list differs: its request
 * is translated into a side and a caption before the form is made.
 */
#include "account-reports/account_reports_forms.h"

#include "account-reports/ageing.h"
#include "account-reports/balance_lists.h"
#include "account-reports/card_reports.h"
#include "account-reports/registered_accounts.h"
#include "account-reports/statement_window.h"
#include "account-reports/stock_by_account.h"
#include "report_form/report_form.h"
#include "session/form_registry.h"
#include "shell/command_requests.h"

namespace zitra::account_reports {

namespace {

// The request may be null, which is how the balance list calls it. The form takes it before the
// window is handed back to the registry.
QWidget* reportWindow(session::FormContext& ctx, report_form::ReportDeclaration declaration,
                      const QVariantMap* request) {
    auto* form = new report_form::ReportForm(ctx, std::move(declaration));
    form->takeRequest(request);
    return form;
}

}  // namespace

void registerAccountReportsForms(session::FormRegistry& registry) {
    registerStatementWindow(registry);
    // Keeps the function and not its result: the declaration is built anew at each opening, so
    // every window owns one. The factory captures only that pointer and can outlive this method.
    const auto add = [&registry](const char* className, report_form::ReportDeclaration (*declaration)()) {
        registry.registerForm<QVariantMap>(
            QString::fromLatin1(className),
            [declaration](session::FormContext& ctx, const QVariantMap* request) {
                return reportWindow(ctx, declaration(), request);
            });
    };
    add(kRegisteredAccountsClass, registeredAccountsDeclaration);
    add(kTransactionListClass, transactionListDeclaration);
    add(kRiskListClass, riskListDeclaration);
    add(kDebitNoteReportClass, debitNoteReportDeclaration);
    add(kCreditNoteReportClass, creditNoteReportDeclaration);
    add(kWithoutPaymentClass, withoutPaymentDeclaration);
    add(kStockByAccountClass, stockByAccountDeclaration);
    add(kReceivableAgeingClass, receivableAgeingDeclaration);
    add(kPayableAgeingClass, payableAgeingDeclaration);
    // One list for three menu entries: the debtors' and the creditors' keep their side fixed.
    registry.registerForm<shell::BalanceListRequest>(
        QString::fromLatin1(kBalanceListClass),
        [](session::FormContext& ctx, const shell::BalanceListRequest* fixed) {
            // Side 1 is "Borc", 2 is "Alacak"; without a request, or with another filter, it stays
            // 0.
            int side = 0;
            if (fixed)
                side = fixed->filter == QLatin1String("Borc")     ? 1
                       : fixed->filter == QLatin1String("Alacak") ? 2
                                                                  : 0;
            report_form::ReportDeclaration declaration = balanceListDeclaration(side);
            // Only an opening with a request replaces the declaration's own caption.
            if (fixed)
                declaration.caption = fixed->caption;
            // The request has already been used up in side and caption, so the form gets none.
            return reportWindow(ctx, std::move(declaration), nullptr);
        },
        session::Opening::Maximised);
}

}  // namespace zitra::account_reports
