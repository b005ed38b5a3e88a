/*
 * Declares the year, month and date range trial balance windows through one builder, which adds
 * filters, columns and summary fields according to the period. The declaration carries a list
 * function that runs on each listing: it turns the window's filters and the login's company and
 * period into a TrialBalanceFilter, has trialBalance compute the rows, and keeps those on the
 * chosen balance side. The heading is filled in last, and only if rows remain. Registration hands
 * the three declaration functions to the form registry.
 */
#include "accounting/trial_balance_reports.h"

#include "accounting/accounting_report_frame.h"
#include "accounting/trial_balance.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;
using Period = TrialBalanceFilter::Period;

// YIL_AY is among the declared fields, so the row carries it, though empty. The balances go out
// without sign, which leaves DURUM and DURUMB as the place where a reader sees the side.
QVariantMap listedRow(const TrialBalanceRow& r) {
    return {{s("ANAHESAPKODU"), r.mainAccount},
            {s("ANAHESAPADI"), r.mainAccountName},
            {s("YIL_AY"), QString()},
            {s("BORC"), r.debit},
            {s("ALACAK"), r.credit},
            {s("BAKIYE"), r.balance},
            {s("DOVIZBORC"), r.currencyDebit},
            {s("DOVIZALACAK"), r.currencyCredit},
            {s("DOVIZBAKIYE"), r.currencyBalance},
            {s("DURUM"), r.side},
            {s("DURUMB"), r.currencySide},
            {s("DOVIZTURU"), r.currency},
            {s("BORCMIKTAR"), r.quantityIn},
            {s("ALACAKMIKTAR"), r.quantityOut},
            {s("MIKTARBAKIYE"), r.quantityBalance}};
}

report_form::ReportDeclaration trialBalanceReport(const char* className, const char* caption, Period period,
                                                  const char* templateFile) {
    report_form::ReportDeclaration d = accountingReport(className, s(caption));
    if (period == Period::Dates) {
        report_form::DateRangeFilter dates;
        dates.caption = s("Tarih Aralığı");
        d.filters.push_back(dates);
        d.filters.push_back(accountRangeFilter());
    } else {
        d.filters.push_back(yearFilter());
        if (period == Period::Month)
            d.filters.push_back(monthFilter(false));
        report_form::CodeRangeFilter accounts = accountRangeFilter();
        d.filters.push_back(accounts);
    }
    d.filters.push_back(workplaceRangeFilter());
    d.filters.push_back(departmentRangeFilter());
    // Voucher kinds are offered with dates only, matching trialBalance, which ignores them for a
    // year or a month.
    if (period == Period::Dates)
        d.filters.push_back(voucherKindsFilter());
    report_form::OptionFilter balances;
    // The list function below reads the choice back under this key as a position in the options: 0
    // general, 1 debit, 2 credit. Reordering the options would change what the choices keep.
    balances.key = s("KR");
    balances.caption = s("Rapor Bakiye Filtrele");
    balances.options = {s("Genel"), s("Borç Bakiyesi  "), s("Alacak Bakiyesi  ")};
    balances.listsWhenChosen = true;
    balances.inEnterOrder = false;
    d.filters.push_back(balances);

    d.fields = QStringList{"ANAHESAPKODU", "ANAHESAPADI", "YIL_AY"} + balanceFields();
    d.columns = QList<browse::BrowseColumn>{{"ANAHESAPKODU", s("Hesap Kodu"), {}},
                                            {"ANAHESAPADI", s("Hesap Adı"), {}}} +
                balanceColumns(s("Kalan"));
    // Runs after the column list is complete, since the two balance columns to be shaded come from
    // balanceColumns and are found by field name.
    for (browse::BrowseColumn& column : d.columns)
        if (column.field == QLatin1String("BAKIYE") || column.field == QLatin1String("DOVIZBAKIYE"))
            column.background = QColor(0xDB, 0xDB, 0xDB);
    d.bandedRows = period != Period::Dates;
    if (period != Period::Dates)
        d.summaryFields << (period == Period::Month ? QStringList{"AY", "YIL"} : QStringList{"YIL"});
    d.templateFile = s(templateFile);
    // The period is captured by value because the function is stored in the declaration and called
    // long after this builder has returned.
    d.list = [period](const report_form::ListRequest& request) {
        const AccountingBounds b = accountingBounds(request.filters);
        const auto& login = request.ctx.sirketBilgileri();
        TrialBalanceFilter f;
        f.company = login.SIRKOD;
        f.period = login.DONEM;
        f.periodCode = login.DONEMKODU;
        f.kind = period;
        // The values of all periods are copied without a test. With Dates, trialBalance reads the
        // dates and kinds and ignores year and month; with the other two it is the reverse.
        f.year = b.year;
        f.month = b.month;
        f.from = request.filters.from;
        f.to = request.filters.to;
        f.voucherKinds = b.voucherKinds;
        f.workplaceFrom = b.workplaceFrom;
        f.workplaceTo = b.workplaceTo;
        f.departmentFrom = b.departmentFrom;
        f.departmentTo = b.departmentTo;
        f.accountFrom = b.accountFrom;
        f.accountTo = b.accountTo;
        // Asked for without a balance filter, so that "no lines at all" can be told from "none on
        // the chosen side". If three debit rows come back and the credit choice is 2, the grid is
        // empty but quietWhenEmpty is true; if none come back, it is false.
        const std::vector<TrialBalanceRow> all = accounting::trialBalance(request.db, f);
        const int kept = request.filters.option(s("KR"));
        report_form::ListResult result;
        for (const TrialBalanceRow& row : all)
            if (kept == 0 || (kept == 1 && row.side == s("(B)")) || (kept == 2 && row.side == s("(A)")))
                result.rows.push_back(listedRow(row));
        // Rows found but all left out by the balance choice: an empty grid without a message.
        result.quietWhenEmpty = !all.empty();
        // An empty listing gets no heading values at all.
        if (!result.rows.empty()) {
            result.summary = accountingHeading(request, QString());
            if (period != Period::Dates)
                result.summary.insert(s("YIL"), b.year);
            // The month goes into the heading by name, while YIL stays a number.
            if (period == Period::Month)
                result.summary.insert(s("AY"), monthName(b.month));
        }
        return result;
    };
    return d;
}

}  // namespace

report_form::ReportDeclaration yearTrialBalanceDeclaration() {
    return trialBalanceReport(kYearTrialBalanceClass, "Genel Mizan ", Period::Year, "WRAPOR\\Genelmizan.prt");
}

report_form::ReportDeclaration monthTrialBalanceDeclaration() {
    return trialBalanceReport(kMonthTrialBalanceClass, "Aylık Mizan ", Period::Month,
                              "WRAPOR\\aylikmizan.prt");
}

report_form::ReportDeclaration datesTrialBalanceDeclaration() {
    return trialBalanceReport(kDatesTrialBalanceClass, "İki Tarih Arası Mizan ", Period::Dates,
                              "WRAPOR\\ikitariharasimizan.prt");
}

// The functions themselves are passed, not finished declarations. A further trial balance window
// needs its own line here to be opened through the registry.
void registerTrialBalanceReports(session::FormRegistry& registry) {
    registerAccountingReport(registry, yearTrialBalanceDeclaration);
    registerAccountingReport(registry, monthTrialBalanceDeclaration);
    registerAccountingReport(registry, datesTrialBalanceDeclaration);
}

}  // namespace zitra::accounting
