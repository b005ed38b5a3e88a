/*
 * Reads an account's instalments from kredistkdet and brings their stored remaining amounts up to
 * date. The summaries and lists read KALAN as stored, so recomputeRemaining has to run first for
 * them to reflect the latest payments. A row of monthlySummary is the input of monthInstalments,
 * which turns its year and month back into a date range. No state is kept between calls.
 */
#include "accounts/instalment_panel.h"

namespace zitra::accounts {

namespace {

// A missing bank code counts as 0, so such an instalment belongs to the account. The text holds no
// placeholder and can be spliced in without shifting the bound values.
const QString kNotBanked = QStringLiteral("COALESCE(BANKAKODU, 0) < 1");

const QString kInstalmentColumns = QStringLiteral(
    "SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, FISTAR, FIRKOD, FATNO, FATSNO, VADETAR, ISARET, DURUM, "
    "SENETTUTARI, "
    "FIRMAADI, KAYIT, USER, ODENEN, KALAN, DOVIZTURU, TAHSILTARIHI, ACIKLAMA, DOVIZTUTAR");

// `comparison` becomes part of the SQL text, so it must be a fixed operator and never input. Rows
// paid beyond their amount (KALAN below 0) don't reduce the sum, and no matching row gives 0.
double openSum(db::Database& db, const QString& company, double account, const QString& comparison,
               const QDate& today) {
    return db
        .scalar(
            QStringLiteral("SELECT COALESCE(SUM(KALAN), 0) FROM kredistkdet WHERE SIRKOD = ? AND FIRKOD = ? "
                           "AND KALAN > 0 AND ") +
                kNotBanked + QStringLiteral(" AND VADETAR ") + comparison + QStringLiteral(" ?"),
            {company, account, today})
        .toDouble();
}

}  // namespace

// An instalment of 100 with 30 paid and a DOVIZTUTAR of 5 is stored with 75 remaining.
int recomputeRemaining(db::Database& db, const QString& company, double account) {
    return db.execAffected(
        QStringLiteral("UPDATE kredistkdet SET KALAN = COALESCE(SENETTUTARI, 0) - COALESCE(ODENEN, 0) + "
                       "COALESCE(DOVIZTUTAR, 0) WHERE SIRKOD = ? AND FIRKOD = ? AND ") +
            kNotBanked,
        {company, account});
}

// The three comparisons against one `today` don't overlap, so no instalment is counted twice. One
// without a due date satisfies none of them and is missing from the total too.
InstalmentSummary instalmentSummary(db::Database& db, const QString& company, double account,
                                    const QDate& today) {
    InstalmentSummary summary;
    summary.overdue = openSum(db, company, account, QStringLiteral("<"), today);
    summary.dueToday = openSum(db, company, account, QStringLiteral("="), today);
    summary.notYetDue = openSum(db, company, account, QStringLiteral(">"), today);
    return summary;
}

std::vector<QVariantMap> monthlySummary(db::Database& db, const QString& company, double account,
                                        bool openOnly, bool notBankedOnly) {
    return db.rows(
        QStringLiteral("SELECT MIN(VADETAR) AS VADETAR, COALESCE(CAST(YEAR(VADETAR) AS CHAR), '') AS YIL, "
                       "COALESCE(CAST(MONTH(VADETAR) AS CHAR), '') AS AY, SUM(SENETTUTARI) AS SENETTUTARI, "
                       "SUM(ODENEN) AS ODENEN, SUM(DOVIZTUTAR) AS VADEFARKI, SUM(KALAN) AS KALAN "
                       "FROM kredistkdet WHERE SIRKOD = ? AND FIRKOD = ?") +
            (openOnly ? QStringLiteral(" AND KALAN > 0") : QString()) +
            (notBankedOnly ? QStringLiteral(" AND ") + kNotBanked : QString()) +
            QStringLiteral(" GROUP BY YEAR(VADETAR), MONTH(VADETAR) ORDER BY YEAR(VADETAR), MONTH(VADETAR)"),
        {company, account});
}

// YIL "2024" and AY "2" give 2024-02-01 to 2024-02-29: the first of the next month less one day,
// which gets month lengths and leap years right. An empty YIL reads as 0 and selects the rows
// without a due date.
std::vector<QVariantMap> monthInstalments(db::Database& db, const QString& company, double account,
                                          const QVariantMap& summaryRow) {
    const int year = summaryRow.value(QStringLiteral("YIL")).toString().toInt();
    const int month = summaryRow.value(QStringLiteral("AY")).toString().toInt();
    const QString select = QStringLiteral("SELECT ") + kInstalmentColumns +
                           QStringLiteral(" FROM kredistkdet WHERE SIRKOD = ? AND FIRKOD = ? AND ") +
                           kNotBanked;
    const QString order = QStringLiteral(" ORDER BY VADETAR, FISTUR, FISNO, SIRA");
    if (year <= 0 || month < 1 || month > 12)
        return db.rows(select + QStringLiteral(" AND VADETAR IS NULL") + order, {company, account});
    const QDate first(year, month, 1);
    return db.rows(select + QStringLiteral(" AND VADETAR BETWEEN ? AND ?") + order,
                   {company, account, first, first.addMonths(1).addDays(-1)});
}

std::vector<QVariantMap> allInstalments(db::Database& db, const QString& company, double account) {
    return db.rows(QStringLiteral("SELECT ") + kInstalmentColumns +
                       QStringLiteral(" FROM kredistkdet WHERE SIRKOD = ? AND FIRKOD = ? AND ") + kNotBanked +
                       QStringLiteral(" ORDER BY VADETAR, FISTUR, FISNO, SIRA"),
                   {company, account});
}

}  // namespace zitra::accounts
