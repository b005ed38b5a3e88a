#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::documents {

// The services bought in a date range (received and bank service invoices, the purchase invoices' service
// lines), totalled three ways: per service of one group, per group, per service.
enum class ServiceBalance { GroupStatement, GroupBalance, CardBalance };

// The rows (KODU as text, ADI, TUTAR in ten-thousandths): the service invoices' sums in the order read, then
// each purchase invoice sum added to the first row of its code or listed as a row of its own. The balance
// lists count only lines of a positive amount; the group statement takes the lines of `group` only.
std::vector<QVariantMap> serviceBalanceRows(db::Database& db, const QString& company, ServiceBalance kind,
                                            const QDate& from, const QDate& to,
                                            std::optional<double> group = std::nullopt);

inline constexpr const char* kGroupServiceStatementClass = "Tgruphizmetekstresi";
inline constexpr const char* kGroupServiceBalanceClass = "Thizmetbakiye";
inline constexpr const char* kServiceBalanceClass = "Tdetayhizmetbakiye";

report_form::ReportDeclaration groupServiceStatementDeclaration();
report_form::ReportDeclaration groupServiceBalanceDeclaration();
report_form::ReportDeclaration serviceBalanceDeclaration();

}  // namespace zitra::documents
