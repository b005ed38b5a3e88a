#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "report_form/report_declaration.h"

// The receipt-line reports: cash movements ("Kasa  Hareket Raporları"), bank transfers ("Banka Havale
// Listesi") and bank cash in/out ("Banka Nakit Giriş Çıkış Raporları"), one declaration each on ReportForm.
namespace zitra::cash {

report_form::ReportDeclaration cashMovementReport();
report_form::ReportDeclaration bankTransferReport();
report_form::ReportDeclaration bankCashReport();

// A range bound as the reports read it: a whole number (32-bit, as typed digits); anything else nothing.
std::optional<int> rangeBound(const QString& text);

// The totals per currency of listed lines: the local currency first with every line's local amount, then
// each currency text as stored (case and all, an empty one too) in order of first appearance.
std::vector<QVariantMap> currencyTotals(const std::vector<QVariantMap>& lines, const QString& localCurrency);

}  // namespace zitra::cash
