/*
 * Builds the two monthly lists, sales and purchases, from one shared declaration and one query
 * over the document headers. A flag picks the side; the stored list function later passes the
 * month and that side's document kinds to monthDays. That reads one summed row per dated day and
 * fills the other days with zeros. Its anyDocument flag travels back beside the rows, as a month
 * filled with zeros does not show by its size whether a document was found.
 */
#include "reports/monthly_totals.h"

#include "format/date_text.h"
#include "format/masks.h"
#include "session/form_context.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

const QStringList& dayFields() {
    static const QStringList fields{QStringLiteral("FISTAR"), QStringLiteral("TUTAR"),
                                    QStringLiteral("KDVTUTARI"), QStringLiteral("ISKTUT"),
                                    QStringLiteral("GENELTOPLAM")};
    return fields;
}

// The sides differ in class name, caption, template, document kinds and the handling of an empty
// month; columns and query are common, so a change to those reaches both windows.
report_form::ReportDeclaration monthlyDeclaration(bool sales) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(sales ? kMonthlySalesClass : kMonthlyPurchasesClass);
    d.opening = session::Opening::Maximised;
    d.caption = sales ? QStringLiteral("Aylık Satış Toplamları") : QStringLiteral("Aylık Alım Toplamları");
    report_form::DateRangeFilter month{QStringLiteral("Listelenecek   Ay            ve   Yıl")};
    month.single = true;
    month.monthOnly = true;
    d.filters = {month};
    d.datasetName = QStringLiteral("RXSON");
    d.fields = dayFields();
    d.columns = {{QStringLiteral("FISTAR"), QStringLiteral("Tarih")},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), kAmountMask},
                 {QStringLiteral("ISKTUT"), QStringLiteral("İskonto Tutarı"), kAmountMask},
                 {QStringLiteral("KDVTUTARI"), QStringLiteral("KDV Tutarı"), kAmountMask},
                 {QStringLiteral("GENELTOPLAM"), QStringLiteral("Net Toplam"), kAmountMask}};
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("AY"), QStringLiteral("YIL")};
    d.templateFile =
        sales ? QStringLiteral(":/reports/ayliksatis.prt") : QStringLiteral(":/reports/aylikalim.prt");
    d.offersDesign = false;
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.emptyPrintMessage = QStringLiteral("Yazdırılacak Bilgi Yok");
    if (sales)
        d.emptyListMessage = QStringLiteral("Listelenecek Bilgi Yok");
    // Captures the flag by value, as the function is kept in the declaration and runs after this
    // one has returned.
    d.list = [sales](const report_form::ListRequest& list) {
        const QDate first = list.filters.from;
        MonthDays days = monthDays(list.db, list.ctx.sirketBilgileri().SIRKOD, first.year(), first.month(),
                                   sales ? std::vector<int>{20, 100, 225} : std::vector<int>{10});
        report_form::ListResult result;
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("AY"), format::monthName(first.month())},
                          {QStringLiteral("YIL"), QString::number(first.year())}};
        // The sales window lists nothing for a month without a document; the purchase one lists its zeros.
        if (days.anyDocument || !sales)
            result.rows = std::move(days.rows);
        // Taken from the flag, not the rows: a purchase month without documents still lists a row
        // of zeros per day, yet has nothing to print.
        result.nothingToPrint = !days.anyDocument;
        return result;
    };
    return d;
}

}  // namespace

MonthDays monthDays(db::Database& db, const QString& company, int year, int month,
                    const std::vector<int>& types) {
    const QDate first(year, month, 1);
    // The first of the next month less a day, so leap years need no case of their own: February
    // 2024 goes to 1 March and back to the 29th.
    const QDate last = first.addMonths(1).addDays(-1);
    QString kinds;
    QVariantList params{company, first, last};
    // One placeholder per kind, its value appended after the company and dates, in the order the
    // statement names them. `types` must hold at least one kind, or the IN list is empty.
    for (int type : types) {
        kinds += kinds.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        params << type;
    }
    const std::vector<QVariantMap> sums =
        db.rows(QStringLiteral(
                    "SELECT FISTAR, SUM(FISTUT) AS TUTAR, SUM(KDVTUT) AS KDVTUTARI, SUM(ISKTUT) AS ISKTUT, "
                    "SUM(GENTUT) AS GENELTOPLAM FROM stkfis WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? "
                    "AND FISTUR IN (%1) GROUP BY FISTAR ORDER BY FISTAR")
                    .arg(kinds),
                params);
    MonthDays days;
    days.anyDocument = !sums.empty();
    auto next = sums.begin();
    // Walks the calendar and the sums side by side, which works because both ascend by date. With
    // sums for the 3rd and 7th, days 1 and 2 get zeros, day 3 takes the first sum and moves `next`
    // on, and days 4 to 6 get zeros again.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        QVariantMap row{{QStringLiteral("FISTAR"), day}};
        const bool dated = next != sums.end() && next->value(QStringLiteral("FISTAR")).toDate() == day;
        for (const char* field : {"TUTAR", "KDVTUTARI", "ISKTUT", "GENELTOPLAM"})
            row.insert(QString::fromLatin1(field),
                       dated ? next->value(QString::fromLatin1(field)).toDouble() : 0.0);
        if (dated)
            ++next;
        days.rows.push_back(std::move(row));
    }
    return days;
}

report_form::ReportDeclaration monthlySalesDeclaration() {
    return monthlyDeclaration(true);
}

report_form::ReportDeclaration monthlyPurchasesDeclaration() {
    return monthlyDeclaration(false);
}

}  // namespace zitra::reports
