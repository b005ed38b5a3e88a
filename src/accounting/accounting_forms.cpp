/*
 * Hands one form registry to the registration function of every accounting window group included
 * here, so that a caller makes them all known with a single call. It opens no window itself and
 * returns nothing. A further group of accounting windows needs both its header and its own call in
 * this list.
 */
#include "accounting/accounting_forms.h"

#include "accounting/account_card_form.h"
#include "accounting/account_summary_reports.h"
#include "accounting/accounting_links_window.h"
#include "accounting/cash_book.h"
#include "accounting/ledger_books.h"
#include "accounting/statement_reports.h"
#include "accounting/statutory_statements.h"
#include "accounting/trial_balance_reports.h"
#include "accounting/voucher_editor.h"
#include "accounting/voucher_list.h"
#include "accounting/voucher_reports.h"

namespace zitra::accounting {

void registerAccountingForms(session::FormRegistry& registry) {
    registerChartForms(registry);
    registerAccountingLinksWindow(registry);
    registerVoucherList(registry);
    registerVoucherEditor(registry);
    registerVoucherReports(registry);
    registerAccountSummaryReports(registry);
    registerLedgerBooks(registry);
    registerCashBook(registry);
    registerTrialBalanceReports(registry);
    registerStatementReports(registry);
    registerStatutoryStatements(registry);
}

}  // namespace zitra::accounting
