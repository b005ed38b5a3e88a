#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::session {
class FormContext;
class FormRegistry;
}  // namespace zitra::session

// What every accounting report shares on the report frame: the workplace, department and account ranges with
// their pick lists and defaults, the eight voucher-kind boxes, the month panel, and the heading row
// `raporozeti` taken from the filters of the listing shown.
namespace zitra::accounting {

// Boxes "isyeriFrom"/"isyeriTo" (workplace), "bolumFrom"/"bolumTo" (department): empty bounds read 0 and
// 999999999; "hesapFrom"/"hesapTo" (main account): 100 and 999.
report_form::CodeRangeFilter workplaceRangeFilter();
report_form::CodeRangeFilter departmentRangeFilter();
report_form::CodeRangeFilter accountRangeFilter();
// "Fiş Türleri": eight boxes "fisTuru0".."fisTuru7", all ticked when the window opens.
report_form::OptionFilter voucherKindsFilter();
// The year of the month panel ("yil", this year when the window opens) and its month ("ay": "OCAK" to
// "ARALIK", this month; with `withAll` also "HEPSİ").
report_form::CodeRangeFilter yearFilter();
// A single whole-number field ("<key>") that opens on `initial` of today's date.
report_form::CodeRangeFilter wholeNumberField(const char* key, const char* caption,
                                              std::function<QString(const QDate& today)> initial);
report_form::ChoiceFilter monthFilter(bool withAll);

// The month's name in capitals, "OCAK" for 1 to "ARALIK" for 12.
QString monthName(int month);

// The bounds a listing reads. The account bounds are main-account numbers: a picked sub-account code
// counts by its main account (its first segment).
struct AccountingBounds {
    double workplaceFrom = 0;
    double workplaceTo = 999999999;
    double departmentFrom = 0;
    double departmentTo = 999999999;
    double accountFrom = 100;
    double accountTo = 999;
    std::vector<int> voucherKinds;
    int year = 0;
    int month = 0;  // 0: "HEPSİ" or no month panel
};
// Throws report_form::ListRefused with the whole-number message for a bound that does not read.
AccountingBounds accountingBounds(const report_form::FilterValues& values);

// The voucher lines' condition of a listing: company, the line date between the two dates, the ticked kinds
// (where `kinds`), the period keys, the department and workplace ranges, and the main-account range (where
// `accounts`). Appends the values to `params`.
QString voucherLinesCondition(const report_form::ListRequest& request, const AccountingBounds& bounds,
                              bool kinds, bool accounts, QVariantList& params);

// The heading row: SIRKET, DONEM "AKTİF DÖNEM", ISYERI and BOLUM (the name of a single code, "TÜMÜ" when it
// has none; `severalCodes` for a range over several), BHESAPKODU/SHESAPKODU and the two dates where the
// window has them.
QVariantMap accountingHeading(const report_form::ListRequest& request, const QString& severalCodes);
QStringList accountingHeadingFields();

// The sums and balances every balance listing shows after its own leading columns: debit, credit, balance
// and side in local and in foreign currency, the currency, quantities in and out and what remains (captioned
// `remainingCaption`). The fields come in the listing's order.
QStringList balanceFields();
QList<browse::BrowseColumn> balanceColumns(const QString& remainingCaption);

// A report declaration with the frame's commands and texts: "Listelenecek Bilgi Yok", "Yazdırılacak Bilgi
// Yok", "Ekranda Aktarılacak Bilgi Yok".
report_form::ReportDeclaration accountingReport(const char* className, const QString& caption);

// Registers the report under its class name; the window opens maximised.
void registerAccountingReport(session::FormRegistry& registry,
                              report_form::ReportDeclaration (*declaration)());

}  // namespace zitra::accounting
