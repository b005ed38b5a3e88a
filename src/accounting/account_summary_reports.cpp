/*
 * Declares two accounting reports, the account list and the monthly summary of main accounts, and
 * registers both. Each declaration holds filters, fields, columns, a print template and a list
 * function that turns the filter values into rows. The account list passes rows of hesapplani
 * through unchanged. The summary lets SQL add up the months of muhasebefisdetay, formats them
 * through summaryRow and closes each group with a totals row, which the row style later recognises
 * by its name text.
 */
#include "accounting/account_summary_reports.h"

#include <cstdlib>

#include "accounting/accounting_report_frame.h"
#include "accounting/chart_pick_lists.h"
#include "accounting/trial_balance.h"
#include "money/money.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// listSummary writes this text and the row style compares against it, leading blanks included, so
// both must keep using this one function.
const QString& totalsName() {
    static const QString name = s("                 TOPLAMLAR");
    return name;
}

// The six sums of a month or of a main account's months, added in ten-thousandths.
struct MonthSums {
    // The order of the members matters: listSummary fills them by position from B, A, DB, DA, MB
    // and MA.
    money::Money debit, credit, currencyDebit, currencyCredit, quantityIn, quantityOut;
    void add(const MonthSums& o) {
        debit += o.debit;
        credit += o.credit;
        currencyDebit += o.currencyDebit;
        currencyCredit += o.currencyCredit;
        quantityIn += o.quantityIn;
        quantityOut += o.quantityOut;
    }
};

// Works on whole units, so no rounding error enters: 150.25 against 200.00 gives -497500 units and
// returns 49.75. The sign is lost here; summaryRow reports the side separately through
// balanceSide.
double unsignedDifference(money::Money a, money::Money b) {
    return money::Money::fromUnits(std::llabs((a - b).units())).toDouble();
}

// Serves month rows and totals rows alike, so both derive balance and side in the same way. The
// keys must match the fields that accountSummaryDeclaration names.
QVariantMap summaryRow(const QString& month, const QVariant& code, const QString& name,
                       const QString& currency, const MonthSums& sums) {
    return {{s("YIL_AY"), month},
            {s("HESAPKODU"), code},
            {s("HESAPADI"), name},
            {s("BORC"), sums.debit.toDouble()},
            {s("ALACAK"), sums.credit.toDouble()},
            {s("BAKIYE"), unsignedDifference(sums.debit, sums.credit)},
            {s("DURUM"), balanceSide(sums.debit.toDouble(), sums.credit.toDouble())},
            {s("DOVIZBORC"), sums.currencyDebit.toDouble()},
            {s("DOVIZALACAK"), sums.currencyCredit.toDouble()},
            {s("DOVIZBAKIYE"), unsignedDifference(sums.currencyDebit, sums.currencyCredit)},
            {s("DURUMB"), balanceSide(sums.currencyDebit.toDouble(), sums.currencyCredit.toDouble())},
            {s("DOVIZTURU"), currency},
            {s("BORCMIKTAR"), sums.quantityIn.toDouble()},
            {s("ALACAKMIKTAR"), sums.quantityOut.toDouble()},
            {s("MIKTARBAKIYE"), unsignedDifference(sums.quantityIn, sums.quantityOut)}};
}

report_form::ListResult listSummary(const report_form::ListRequest& request) {
    const AccountingBounds b = accountingBounds(request.filters);
    const auto& login = request.ctx.sirketBilgileri();
    // Zero in a filter means no restriction. The query always uses BETWEEN, so year 2024 with
    // month 0 binds 2024 to 2024 and 1 to 12, while month 0 with year 0 widens the years to 1999
    // to 2200.
    const bool anyYear = b.year == 0;
    const bool allMonths = b.month == 0;
    // One currency's months of a main account apart from the other's, so a month is never counted twice.
    const std::vector<QVariantMap> months = request.db.rows(
        s("SELECT ANAHESAPKODU, ANAHESAPADI, DOVIZTURU, YIL, AY, SUM(BORC) AS B, SUM(ALACAK) AS A, "
          "SUM(BORCDVZ) AS DB, SUM(ALACAKDOVIZ) AS DA, SUM(BORCMIKTAR) AS MB, SUM(ALACAKMIKTAR) AS MA "
          "FROM muhasebefisdetay WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND YIL BETWEEN ? AND ? "
          "AND AY BETWEEN ? AND ? AND BOLUM BETWEEN ? AND ? AND ISYERI BETWEEN ? AND ? "
          "AND ANAHESAPKODU BETWEEN ? AND ? "
          "GROUP BY ANAHESAPKODU, ANAHESAPADI, DOVIZTURU, YIL, AY "
          "ORDER BY ANAHESAPKODU, ANAHESAPADI, DOVIZTURU, YIL, AY"),
        {login.SIRKOD, login.DONEM, login.DONEMKODU, anyYear ? 1999 : b.year, anyYear ? 2200 : b.year,
         allMonths ? 1 : b.month, allMonths ? 12 : b.month, b.departmentFrom, b.departmentTo, b.workplaceFrom,
         b.workplaceTo, b.accountFrom, b.accountTo});
    report_form::ListResult result;
    // Holds the running sums of the current group only and is cleared after each totals row.
    MonthSums totals;
    for (size_t i = 0; i < months.size(); ++i) {
        const QVariantMap& m = months[i];
        // The sums arrive as doubles and are converted once per month, so the totals are added in
        // fixed units without floating-point drift.
        MonthSums month{money::Money::fromDouble(m.value(s("B")).toDouble()),
                        money::Money::fromDouble(m.value(s("A")).toDouble()),
                        money::Money::fromDouble(m.value(s("DB")).toDouble()),
                        money::Money::fromDouble(m.value(s("DA")).toDouble()),
                        money::Money::fromDouble(m.value(s("MB")).toDouble()),
                        money::Money::fromDouble(m.value(s("MA")).toDouble())};
        totals.add(month);
        const QString currency = m.value(s("DOVIZTURU")).toString();
        result.rows.push_back(
            summaryRow(monthName(m.value(s("AY")).toInt()) + s("/") + m.value(s("YIL")).toString(),
                       m.value(s("ANAHESAPKODU")), m.value(s("ANAHESAPADI")).toString(), currency, month));
        // Looks ahead one row; the end test comes first so months[i + 1] is never read past the
        // end. It compares the query's grouping columns apart from year and month: if account 100
        // has January and February in one currency and January in another, February closes the
        // first group and the second starts from zero. This relies on the ORDER BY keeping each
        // group together.
        const bool last = i + 1 == months.size() ||
                          months[i + 1].value(s("ANAHESAPKODU")) != m.value(s("ANAHESAPKODU")) ||
                          months[i + 1].value(s("ANAHESAPADI")) != m.value(s("ANAHESAPADI")) ||
                          months[i + 1].value(s("DOVIZTURU")).toString() != currency;
        if (last) {
            // Month, code and currency stay blank, which leaves the name as the mark of a totals
            // row. A group of a single month gets one too.
            result.rows.push_back(summaryRow(QString(), QVariant(), totalsName(), QString(), totals));
            totals = {};
        }
    }
    // Without rows the summary stays empty. Otherwise it carries the month and year as filtered,
    // not the widened bounds of the query, so an open year appears as 0.
    if (!result.rows.empty()) {
        result.summary = accountingHeading(request, QString());
        result.summary.insert(s("AY"), monthName(b.month));
        result.summary.insert(s("YIL"), b.year);
    }
    return result;
}

}  // namespace

report_form::ReportDeclaration accountListDeclaration() {
    report_form::ReportDeclaration d = accountingReport(kAccountListReportClass, s("Muhasebe Hesap Listesi"));
    report_form::CodeRangeFilter codes;
    codes.key = s("kod");
    codes.caption = s("Muhasebe Kodu");
    codes.maxLength = 24;
    codes.picker = QString::fromLatin1(kAccountPickListClass);
    codes.pickField = s("HesapKodu");
    codes.emptyFrom = s("100");
    // The length repeats maxLength, so a change to one calls for a change to the other.
    codes.emptyTo = QString(24, QChar(0x015F));  // "ş": after every code
    d.filters = {codes};
    d.datasetName = s("HesapKarti");
    // Assigns the list and so replaces what accountingReport may have put there;
    // accountSummaryDeclaration appends to it instead.
    d.summaryFields = {"SIRKET", "DONEM"};
    // HesapKodu is delivered with each row but is not a visible column; the list shows the
    // indented HesapKoduB.
    d.fields = {"HesapKodu", "HesapKoduB", "Aciklama1", "DOVIZTURU"};
    d.columns = {{"HesapKoduB", s("Hesap  Kodu"), {}},
                 {"Aciklama1", s("Hesap Adı"), {}},
                 {"DOVIZTURU", s("Döviz Türü"), {}}};
    d.emptyListMessage = s("Listelenecek Bilgi Bulunamadı");
    d.emptyExportMessage = s("Aktarılacak Bilgi Yok");
    d.templateFile = s("WRAPOR\\Hesapplanilistesi.prt");
    d.list = [](const report_form::ListRequest& request) {
        const auto& login = request.ctx.sirketBilgileri();
        const report_form::Range range = request.filters.range(s("kod"));
        report_form::ListResult result;
        // Sorted by the plain code, because the leading blanks of HesapKoduB would pull
        // sub-accounts away from their main account. BETWEEN includes both ends of the range.
        result.rows = request.db.rows(
            s("SELECT HesapKodu, HesapKoduB, Aciklama1, DOVIZTURU FROM hesapplani WHERE SirKod = ? AND "
              "DONEM = ? AND DONEMKODU = ? AND HesapKodu BETWEEN ? AND ? ORDER BY HesapKodu"),
            {login.SIRKOD, login.DONEM, login.DONEMKODU, range.from, range.to});
        if (!result.rows.empty())
            result.summary = {{s("SIRKET"), login.CompanyName}, {s("DONEM"), s("AKTİF DÖNEM")}};
        return result;
    };
    return d;
}

report_form::ReportDeclaration accountSummaryDeclaration() {
    report_form::ReportDeclaration d = accountingReport(kAccountSummaryClass, s("Muhasebe Hesap Özeti "));
    d.filters = {monthFilter(true), yearFilter(), accountRangeFilter(), workplaceRangeFilter(),
                 departmentRangeFilter()};
    // These three keys come from summaryRow, and balanceFields must name the rest of its keys; a
    // name that differs on one side would find no value in the row.
    d.fields = QStringList{"YIL_AY", "HESAPKODU", "HESAPADI"} + balanceFields();
    d.columns = QList<browse::BrowseColumn>{{"YIL_AY", s("Aylar"), {}},
                                            {"HESAPKODU", s("Hesap Kodu"), {}},
                                            {"HESAPADI", s("Hesap Adı"), {}}} +
                balanceColumns(s("Kalan Miktar"));
    d.rowStyle = [](const QVariantMap& row) {
        browse::RowStyle style;
        // Only the name is tested, since a row carries no other flag for totals; month rows keep
        // the default style.
        if (row.value(s("HESAPADI")).toString() == totalsName()) {
            style.bold = true;
            style.background = QColor(0xDB, 0xDB, 0xDB);
        }
        return style;
    };
    d.summaryFields << s("AY") << s("YIL");
    d.templateFile = s("WRAPOR\\muhasebehesapozeti.prt");
    d.list = listSummary;
    return d;
}

// Hands over the declaration functions themselves, not finished declarations, so nothing is built
// in this function.
void registerAccountSummaryReports(session::FormRegistry& registry) {
    registerAccountingReport(registry, accountListDeclaration);
    registerAccountingReport(registry, accountSummaryDeclaration);
}

}  // namespace zitra::accounting
