#pragma once

#include <QString>
#include <vector>

#include "report_form/report_declaration.h"

// What the pallet lists and reports of the station and of the main program share: the statement over the
// pallet rows, the loading-state choice, the code ranges and their condition. Each program declares its own
// columns, captions and pick lists.
namespace zitra::weighing {

inline const QString kPalletWeightFormat = QStringLiteral("###,##0.#0");
inline const QString kPalletCountFormat = QStringLiteral("###,##0");
inline const QString kHighCode20 = QStringLiteral("şşşşşşşşşşşşşşşşşşşş");
inline const QString kHighCode14 = QStringLiteral("şşşşşşşşşşşşşş");
inline const QString kHighAccount = QStringLiteral("99999999999999");

// Every pallet column of the company's rows of one kind; the company and the kind are its two parameters.
QString selectPalletsOfKind();

// "Tümü" (0), "Yüklenen" (1: a loading slip above 0), "Kalan" (2: a loading slip below 1, and with
// `emptyIsWaiting` also none stored) from the option `key`; ordered by the pallet number.
std::function<report_form::ListResult(const report_form::ListRequest&)> palletsByLoading(int kind,
                                                                                         const QString& key,
                                                                                         bool emptyIsWaiting);

// One range of a pallet report and the column it limits.
struct PalletRange {
    report_form::CodeRangeFilter filter;
    QString column;
};

// A range left empty (its boxes showing the defaults written in when listing started) puts no condition on
// its column, so pallets without a code in it are listed too; a typed bound compares as a number for numeric
// ranges and as text otherwise, the other bound taking its default.
void appendPalletRange(QString& sql, QVariantList& params, const report_form::FilterValues& filters,
                       const PalletRange& range);

// The pallets of a kind weighed between the two dates of the filter panel and inside every range, `orderBy`
// (a column list written by the code), with the two dates in the summary row.
std::function<report_form::ListResult(const report_form::ListRequest&)> palletsByRanges(
    int kind, std::vector<PalletRange> ranges, QString orderBy);

// The summary row's fields of the pallet reports' template.
QStringList palletSummaryFields();

}  // namespace zitra::weighing
