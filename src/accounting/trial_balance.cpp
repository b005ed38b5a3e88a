/*
 * Adds up voucher detail lines per main account, name and currency with one grouped SELECT, then
 * finishes the rows in a loop. The WHERE text and its parameter list grow side by side: first the
 * company, period and ranges, then either dates with voucher kinds or years with months. A
 * condition added to one needs its value at the same position in the other. The database does the
 * rounding, and the loop derives the unsigned balances and side markers from the rounded sums.
 */
#include "accounting/trial_balance.h"

#include <cmath>

#include "text/source_text.h"

namespace zitra::accounting {

using text::s;

// The difference is compared with exact zero, so callers pass sums that are already rounded. Debit
// 150 and credit 80.25 leave 69.75 and give "(B)".
QString balanceSide(double debit, double credit) {
    const double d = debit - credit;
    return d > 0 ? s("(B)") : d < 0 ? s("(A)") : s("(_)");
}

std::vector<TrialBalanceRow> trialBalance(db::Database& db, const TrialBalanceFilter& filter,
                                          BalanceFilter balances) {
    using Period = TrialBalanceFilter::Period;
    QString where =
        s("SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND BOLUM BETWEEN ? AND ? AND "
          "ISYERI BETWEEN ? AND ? AND ANAHESAPKODU BETWEEN ? AND ?");
    QVariantList params{filter.company,        filter.period,       filter.periodCode,
                        filter.departmentFrom, filter.departmentTo, filter.workplaceFrom,
                        filter.workplaceTo,    filter.accountFrom,  filter.accountTo};
    QString grouping = s("ANAHESAPKODU, ANAHESAPADI, DOVIZTURU");
    if (filter.kind == Period::Dates) {
        where += s(" AND TARIH BETWEEN ? AND ?");
        params << filter.from << filter.to;
        QStringList marks;
        for (int kind : filter.voucherKinds) {
            marks << QStringLiteral("?");
            params << kind;
        }
        // With no kind ticked nothing can match, and "IN ()" would be a syntax error in MySQL, so
        // the query is never sent. Three kinds give "?, ?, ?" with three bound values.
        if (marks.isEmpty())
            return {};
        where += s(" AND FISTUR IN (%1)").arg(marks.join(QStringLiteral(", ")));
    } else {
        const bool anyYear = filter.year == 0;
        where += s(" AND YIL BETWEEN ? AND ? AND AY BETWEEN ? AND ?");
        params << (anyYear ? 1999 : filter.year) << (anyYear ? 2200 : filter.year);
        if (filter.kind == Period::Month) {
            params << filter.month << filter.month;
            grouping = s("YIL, AY, ") + grouping;
        } else {
            // A whole year is asked for as months 1 to 12, so the same condition text serves both
            // periods.
            params << 1 << 12;
        }
    }
    // FORCE INDEX makes MySQL reject the statement if the table has no index named mizan, so that
    // index must not be dropped or renamed alone.
    auto q = db.exec(
        s("SELECT ANAHESAPKODU, ANAHESAPADI, DOVIZTURU, ROUND(SUM(BORC), 2), ROUND(SUM(ALACAK), 2), "
          "ROUND(SUM(BORCDVZ), 2), ROUND(SUM(ALACAKDOVIZ), 2), ROUND(SUM(BORCMIKTAR), 4), "
          "ROUND(SUM(ALACAKMIKTAR), 4) FROM muhasebefisdetay FORCE INDEX (mizan) WHERE %1 GROUP BY %2 "
          "ORDER BY ANAHESAPKODU, ANAHESAPADI")
            .arg(where, grouping),
        params);
    std::vector<TrialBalanceRow> rows;
    while (q.next()) {
        TrialBalanceRow r;
        r.mainAccount = q.value(0).toDouble();
        r.mainAccountName = q.value(1).toString();
        r.currency = q.value(2).toString();
        r.debit = q.value(3).toDouble();
        r.credit = q.value(4).toDouble();
        r.currencyDebit = q.value(5).toDouble();
        r.currencyCredit = q.value(6).toDouble();
        r.quantityIn = q.value(7).toDouble();
        r.quantityOut = q.value(8).toDouble();
        r.balance = std::abs(r.debit - r.credit);
        r.currencyBalance = std::abs(r.currencyDebit - r.currencyCredit);
        r.quantityBalance = std::abs(r.quantityIn - r.quantityOut);
        r.side = balanceSide(r.debit, r.credit);
        r.currencySide = balanceSide(r.currencyDebit, r.currencyCredit);
        // The money side decides here, not the currency side. A settled row, "(_)", is left out by
        // both the debit and the credit choice.
        if ((balances == BalanceFilter::Debit && r.side != s("(B)")) ||
            (balances == BalanceFilter::Credit && r.side != s("(A)")))
            continue;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace zitra::accounting
