#pragma once

#include <vector>

#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::dispatch {

inline constexpr const char* kOfferPrintoutClass = "Tverilenteklifdokumu";
inline constexpr const char* kOfferSlipListClass = "Tverilentekliffislistesi";

// "Satış Teklif Dökümleri": the given offers' lines of a date range, narrowed by item, item group and the
// account's ranges, printed by offer with its totals.
report_form::ReportDeclaration offerPrintoutDeclaration();
// "Satış Teklif Fiş Listesi": the given offers' headers of a date range, narrowed by the account's ranges and
// by whether they were invoiced, with their VAT summary.
report_form::ReportDeclaration offerSlipListDeclaration();

void registerOfferReports(session::FormRegistry& registry);

// The filters of the note family's line reports: the date range, with `withItems` the item and item-group
// ranges ("0" to thirteen "ş", "0" to "999999999" when empty), then the account's ranges.
std::vector<report_form::Filter> documentReportFilters(bool withItems);
// Those filters as conditions on the lines `d` of irsstkdet, and the lines' order by document: appended to
// a statement that has bound the company, the type and the dates.
void appendDocumentLineRanges(QString& sql, QVariantList& params, const report_form::FilterValues& filters);

// A header list of one document type kept in irsstkfis (given offers, sales and purchase orders): the date
// range, the account's ranges, a hidden report kind and the invoicing criterion, the headers in date and
// account order, and their VAT summary by rate for the template.
struct HeaderSlipList {
    QString className;
    QString caption;
    double type = 0;
    QString kindOption;          // the one item of "Rapor Türü"
    QStringList criteria;        // the three items of "Rapor Kriteri"
    QStringList criteriaTitles;  // the summary's RAPORKRITERI for each
    QString reportTitle;         // the summary's RAPORTURU
    QString templateFile;
};
// Its declaration, with the given offers' grid columns; a caller lays out its own.
report_form::ReportDeclaration headerSlipListDeclaration(const HeaderSlipList& kind);

}  // namespace zitra::dispatch
