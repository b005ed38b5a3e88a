#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "session/form_registry.h"

namespace zitra::stock {

inline constexpr const char* kStockPriceListClass = "Tfiyatliste";

// The ranges of the price list: stock code, main, sub and detail group, supplier account.
struct PriceListRanges {
    report_form::Range code;
    report_form::Range mainGroup;
    report_form::Range subGroup;
    report_form::Range detailGroup;
    report_form::Range supplier;
};

// The five range filters of the price list ("stock", "mainGroup", "subGroup", "detailGroup", "account"), with
// their pick lists, and their values as the listing reads them.
std::vector<report_form::Filter> priceListRangeFilters();
PriceListRanges priceListRanges(const report_form::FilterValues& values);

// Every column of the company's cards within the ranges that have both bounds, by name; the main barcode
// also as `barkodu`, as the template reads it.
std::vector<QVariantMap> listStockPrices(db::Database& db, const QString& company,
                                         const PriceListRanges& ranges);
// The heading record: the company, and the name of each group or supplier range that is one code.
QVariantMap stockPriceListSummary(db::Database& db, const QString& company, const QString& companyName,
                                  const PriceListRanges& ranges);

report_form::ReportDeclaration stockPriceListDeclaration();
void registerStockPriceList(session::FormRegistry& registry);

}  // namespace zitra::stock
