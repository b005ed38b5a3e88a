#pragma once

#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

#include "report_form/report_declaration.h"
#include "weighing/fruit_reports.h"

namespace zitra::weighing::reports {

// The filters and pieces the weighbridge report windows share.

inline const QString kTotalMask = QStringLiteral("###,##0.#0");

// A run of "ş" of that length: it sorts above every code.
QString highestCode(int length);
// Dates from 1 January of this year to today, or today alone.
report_form::DateRangeFilter yearToDate();
report_form::DateRangeFilter todayOnly();
std::optional<report_form::Choice> firstChoice(session::FormContext& ctx, const QString& sql,
                                               const QVariant& code);
// A code box with its name beside it, looked up on Enter (`lookUpSql` gives KODU and ADI for the company and
// the code) and filled by the pick list.
report_form::CodeRangeFilter namedCode(const char* key, const char* caption, const char* picker,
                                       const char* codeField, const char* nameField, const char* lookUpSql,
                                       bool numeric);
report_form::CodeRangeFilter accountCode();
report_form::CodeRangeFilter accountType(const char* key, const char* caption);
report_form::CodeRangeFilter stockCode(const char* key, const char* caption);
// A from/to stock code range: an empty lower end lists from "0", an empty upper one up to `highestLength`
// letters "ş".
report_form::CodeRangeFilter stockRange(const char* key, const char* caption, int highestLength);
// "Nakliye Hesaplansın mı  ? ": "Evet" (0, the default) or "Hayır" (1).
report_form::OptionFilter transportOption();

// The code and name of a single box, both required: else the listing is refused with `message`.
struct Named {
    QString code;
    QString name;
};
Named required(const report_form::ListRequest& request, const char* key, const char* message);

DateSpan datesOf(const report_form::ListRequest& request);
QString companyOf(const report_form::ListRequest& request);
report_form::FooterCell sumCell(const char* field, const QString& mask);
// Grid columns by field and caption, without masks.
QList<browse::BrowseColumn> columnsOf(std::initializer_list<std::pair<const char*, const char*>> columns);
// The columns' fields, each once, and `more` after them.
QStringList fieldsOf(const QList<browse::BrowseColumn>& columns, const QStringList& more = {});

report_form::ReportDeclaration fruitAccountReport();
report_form::ReportDeclaration fruitCumulativeReport(bool withNet);
report_form::ReportDeclaration fruitIntakeTotalsReport();
report_form::ReportDeclaration intakeReport();
report_form::ReportDeclaration regionIntakesReport();
report_form::ReportDeclaration weighbridgeQueueReport();

}  // namespace zitra::weighing::reports
