#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "report_form/report_declaration.h"

namespace zitra::reports {

// The code ranges of the reports over stock lines ("stock", "mainGroup", "subGroup", "detailGroup",
// "supplier", "account", "representative"), as the panel holds them.
struct StockLineRanges {
    report_form::Range stock, mainGroup, subGroup, detailGroup, supplier, account, representative;
    // Only the reports that narrow by the lines' workplace and department set these.
    report_form::Range workplace, department;
};
StockLineRanges stockLineRanges(const report_form::FilterValues& values);

// " AND ..." for each range on its `stkdet` column, both ends included, the numeric ones compared as numbers
// (an empty bound sets no limit).
void appendStockLineRanges(QString& sql, QVariantList& params, const StockLineRanges& ranges);

// The summary row of the reports over stock lines: dates, company, warehouse text and the names of single
// codes as the stock reports give them, the supplier ("supplier", `URETICI`) and representative
// ("representative", `SATICI`) of a single code, and `Birim` as "Ana Birim", "2.Birim" or "3.Birim".
QVariantMap stockLineSummary(const report_form::ListRequest& list, int unitSlot);

// A code range of these reports: "0" and the highest code written into empty boxes; the numeric ones are
// refused when their equal bounds are no whole number (they are looked up by number for the summary).
// "Birim Kriterleri": the unit the quantities are shown in ("unit": 0 main, 1 second, 2 third); choosing
// one lists at once.
report_form::OptionFilter unitFilter();

report_form::CodeRangeFilter stockLineRange(const char* key, const QString& caption, bool numeric,
                                            const char* picker, const char* field);

}  // namespace zitra::reports
