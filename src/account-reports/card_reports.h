#pragma once

#include "report_form/report_declaration.h"

namespace zitra::account_reports {

inline constexpr const char* kRiskListClass = "Tcarihesapriskbakiyesi";
inline constexpr const char* kDebitNoteReportClass = "TBordekonturaporu";
inline constexpr const char* kCreditNoteReportClass = "TAlacakdekonturaporu";
inline constexpr const char* kWithoutPaymentClass = "Tpasiftahsilat";

// "Cari Hesap Risk  Bakiye Listesi": each account's open balance from its ledger beside the net of its
// cheques and notes in portfolio as its card keeps them, and their sum.
report_form::ReportDeclaration riskListDeclaration();

// "Borc Dekontu  Listesi" / "Alacak  Dekontu  Listesi": the note lines of a period within the ranges, with
// their totals per currency.
report_form::ReportDeclaration debitNoteReportDeclaration();
report_form::ReportDeclaration creditNoteReportDeclaration();

// "Tarih Aralığında Ödeme Yapmayan  Cari Hesaplar": the accounts within the ranges without a collection line
// in the period, by sales representative.
report_form::ReportDeclaration withoutPaymentDeclaration();

}  // namespace zitra::account_reports
