#pragma once

#include "code_forms/code_pick_list.h"
#include "report_form/report_declaration.h"
#include "session/open_requests.h"

class QWidget;

namespace zitra::session {
class FormContext;
class FormRegistry;
}  // namespace zitra::session

namespace zitra::instalments {

inline constexpr const char* kSaleWindowClass = "TKREDIGIRIS";
inline constexpr const char* kCollectionWindowClass = "TTAKSITTAHSIL";
inline constexpr const char* kSaleListClass = "Ttaksitstkfislist";
inline constexpr const char* kDueDateReportClass = "Ttaksitvadetarihinegore";
inline constexpr const char* kBalanceListClass = "Ttaksitmusteribakiyelistesi";
inline constexpr const char* kDueBetweenListClass = "Taylik_tahsilat";
inline constexpr const char* kMonthInstalmentsClass = "Taylaragoretahsilat";
inline constexpr const char* kBankInstalmentsClass = "Tbankadabeklyentaksilar";
inline constexpr const char* kMonthSalesClass = "Taylaragoresatislistesi";
inline constexpr const char* kBankSalesClass = "Taylaragorebanksatislistesi";

// "Taksitli Satış" and "TAHSİLAT GİRİŞİ".
void registerInstalmentForms(session::FormRegistry& registry);
// "Taksitli Satış" for an invoice's instalment sale, for an account (a new sale to it) or for none.
using SaleRequest = session::OneOf<session::InstalmentSaleRequest, session::DocumentOpenRequest>;
QWidget* makeSaleWindow(session::FormContext& ctx, const SaleRequest& request);
// "Taksitli Satış Listesi", the pick list of saved sales the sale window's "Liste" opens: a reserved header
// carries neither the saved mark nor an amount, so only saved sales are listed, the latest last.
code_forms::PickListDefinition saleListDefinition();
void registerSaleList(session::FormRegistry& registry);
// "MÜŞTERİ TAKSİT EKSTRESİ": one customer's instalments per month of due date under one of six criteria, and
// the customer's collections beneath.
report_form::ReportDeclaration dueDateReportDeclaration();
void registerDueDateReport(session::FormRegistry& registry);
// A dataset of the statement's prints over the account its code box names; empty without one.
report_form::ReportDeclaration::PrintDataset statementDataset(
    const QString& name, const QStringList& fields,
    std::function<std::vector<QVariantMap>(const report_form::ListRequest&, double account)> rows);
// Opens a further statement for the account (FIRKOD, FIRMAADI), lists it and, when it holds a line, prints
// it: the print command of the sale and collection windows.
void printCustomerStatement(session::FormContext& ctx, const QVariant& code, const QString& name);
// The customer balance list and the five period lists of open instalments.
std::vector<report_form::ReportDeclaration> instalmentListDeclarations();
void registerInstalmentLists(session::FormRegistry& registry);

}  // namespace zitra::instalments
