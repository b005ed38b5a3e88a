#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kSlipListByKindClass = "Tstokfislistesi";  // "Malzeme Fiş Listesi Fiş Bazında"
inline constexpr const char* kSlipListClass = "Tmalzemefislistesi";     // "Stok Fiş Listesi"

struct SlipListRequest {
    QString company;
    QDate from;
    QDate to;
    std::vector<int> kinds;
    // The account's ranges (stock::accountRangeColumns) by their keys, as numbers; a column without value
    // counts as 0. A range filters only when both bounds hold text.
    report_form::FilterValues accountRanges;
};

// The stock-slip headers (`fatura`) of the kinds dated in the period, by date and printed number, each with
// the name of its kind (`ISLEMTURU`, empty when the kind has none).
std::vector<QVariantMap> slipListRows(db::Database& db, const SlipListRequest& request);
const QStringList& slipListFields();

// The list of one chosen kind narrowed by the account's ranges, and the list of every stock-slip kind.
report_form::ReportDeclaration slipListByKindDeclaration();
report_form::ReportDeclaration slipListDeclaration();

}  // namespace zitra::stock_reports
