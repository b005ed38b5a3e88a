#pragma once

#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kDetailedVoucherListClass = "Tayrintilifislistesi";
inline constexpr const char* kSubsidiaryLedgerClass = "Tmuavindefter";
inline constexpr const char* kGeneralLedgerClass = "Tdefterikebir";
inline constexpr const char* kJournalClass = "Tyevmiyedefteri";

// The books printed from the voucher lines at once in the preview: the detailed voucher list, the
// subsidiary ledger with running balances per main account, the general ledger in debit and credit halves,
// and the journal voucher by voucher. Every balance starts at zero on the first date.
report_form::ReportDeclaration detailedVoucherListDeclaration();
report_form::ReportDeclaration subsidiaryLedgerDeclaration();
report_form::ReportDeclaration generalLedgerDeclaration();
report_form::ReportDeclaration journalDeclaration();

void registerLedgerBooks(session::FormRegistry& registry);

}  // namespace zitra::accounting
