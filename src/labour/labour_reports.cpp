/*
 * Runs the grouped queries behind the two labour reports and works out the derived amounts of a
 * worker's row. The labour report reads its lines from stkdet in one statement that pivots the
 * days into columns, then sums cash and transfers per account in two more and joins the three
 * results in memory by FIRKOD. Statement text and parameters grow side by side, and the
 * placeholders are positional, so both must be extended in the same order.
 */
#include "labour/labour_reports.h"

#include <QHash>

#include "format/number_text.h"

namespace zitra::labour {

namespace {

// Upper end of an open range; a code above it falls outside even when no bound is typed.
constexpr double kHighestCode = 999999999;

double lowBound(const QString& text) {
    return format::parseNumber(text.trimmed()).value_or(0);
}

// Empty text is tested before parsing, so it means an open end whatever the parser makes of it.
// Text that is no number also opens the range, as it reads as 0 in lowBound.
double highBound(const QString& text) {
    return text.trimmed().isEmpty() ? kHighestCode
                                    : format::parseNumber(text.trimmed()).value_or(kHighestCode);
}

// A missing code counts as 0: rows without one pass while the low bound is empty, and drop out
// once it is 1 or more.
void addRange(QString& sql, QVariantList& params, const char* column, const CodeBounds& bounds) {
    sql += QStringLiteral(" AND COALESCE(%1, 0) BETWEEN ? AND ?").arg(QString::fromLatin1(column));
    params << lowBound(bounds.from) << highBound(bounds.to);
}

// Payments of the period by account: the sum of `amount` of the rows `condition` takes.
QHash<double, double> paidByAccount(db::Database& db, const LabourFilter& filter, const QString& table,
                                    const char* dateColumn, const QString& condition) {
    // The condition is pasted in as SQL, so it must start with " AND" and hold no placeholder, for
    // which there would be no parameter.
    QString sql =
        QStringLiteral("SELECT FIRKOD, SUM(TUTAR) AS PAID FROM %1 WHERE SIRKOD = ? AND %2 BETWEEN ? AND ?%3")
            .arg(table, QString::fromLatin1(dateColumn), condition);
    QVariantList params{filter.company, filter.from, filter.to};
    // Payments are narrowed by project but not by account group. Accounts outside the groups do no
    // harm, as labourReport looks up only those of its own rows.
    addRange(sql, params, "TGKODU", filter.project);
    sql += QStringLiteral(" GROUP BY FIRKOD");
    QHash<double, double> paid;
    for (const QVariantMap& row : db.rows(sql, params))
        paid.insert(row.value(QStringLiteral("FIRKOD")).toDouble(),
                    row.value(QStringLiteral("PAID")).toDouble());
    return paid;
}

}  // namespace

// Both dates are included. The name is part of the grouping, so a foreman stored under two
// spellings gets separate rows.
std::vector<QVariantMap> foremanTotals(db::Database& db, const QString& company, const QDate& from,
                                       const QDate& to) {
    return db.rows(
        QStringLiteral("SELECT FIRKOD, FIRMAADI, MALADI, SUM(MIKTAR) AS MIKTAR, SUM(TUTAR) AS TUTAR FROM "
                       "stkdet WHERE SIRKOD = ? AND FISTUR = 300 AND FISTAR BETWEEN ? AND ? GROUP BY "
                       "FIRKOD, FIRMAADI, MALADI ORDER BY FIRKOD, FIRMAADI, MALADI"),
        {company, from, to});
}

// Built once at the first call; the returned reference stays valid until the program ends.
const QStringList& labourReportFields() {
    static const QStringList fields = [] {
        QStringList f{QStringLiteral("FIRKOD"), QStringLiteral("FIRMAADI")};
        for (int day = 1; day <= 31; ++day)
            f << QStringLiteral("Y%1").arg(day) << QStringLiteral("M%1").arg(day);
        f << QStringLiteral("YEVMIYETOPLAM") << QStringLiteral("MESAITOPLAM")
          << QStringLiteral("YEVMIYEFIYAT") << QStringLiteral("MESAIFIYAT") << QStringLiteral("TUTARYEVMIYE")
          << QStringLiteral("TUTARMESAI") << QStringLiteral("TOPLAM") << QStringLiteral("nakit")
          << QStringLiteral("havale") << QStringLiteral("kalan");
        return f;
    }();
    return fields;
}

std::vector<QVariantMap> labourReport(db::Database& db, const LabourFilter& filter) {
    // Days and hours of each day of the month in one pass: a day without lines stays empty.
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days << QStringLiteral(
                    "SUM(CASE WHEN IRSNO = %1 THEN MIKTAR END) AS Y%1, "
                    "SUM(CASE WHEN IRSNO = %1 THEN PARCASAYIS END) AS M%1")
                    .arg(day);
    // EARNED is a helper holding wages and overtime together. Overtime is hours times ALISFIYATI,
    // and a line lacking either adds 0.
    QString sql = QStringLiteral(
                      "SELECT FIRKOD, FIRMAADI, %1, SUM(MIKTAR) AS YEVMIYETOPLAM, SUM(PARCASAYIS) AS "
                      "MESAITOPLAM, SUM(TUTAR) AS EARNED, SUM(COALESCE(PARCASAYIS, 0) * "
                      "COALESCE(ALISFIYATI, 0)) AS TUTARMESAI FROM stkdet WHERE SIRKOD = ? AND FISTUR = "
                      "350 AND FISTAR BETWEEN ? AND ?")
                      .arg(days.join(u", "));
    QVariantList params{filter.company, filter.from, filter.to};
    addRange(sql, params, "TGKODU", filter.project);
    const char* groupColumns[] = {"FIRMAGRUPKODU", "FIRMAALTGRUPKODU", "FIRMAALTGRUPKODU1",
                                  "FIRMAALTGRUPKODU2"};
    for (int i = 0; i < 4; ++i) addRange(sql, params, groupColumns[i], filter.groups[i]);
    sql += QStringLiteral(" GROUP BY FIRKOD, FIRMAADI ORDER BY FIRKOD, FIRMAADI");
    std::vector<QVariantMap> rows = db.rows(sql, params);

    // Payments are summed on their own, since joining them to the lines would repeat a payment for
    // every line of the worker.
    const QHash<double, double> cash = paidByAccount(db, filter, QStringLiteral("odemedetay"), "FISTAR", {});
    const QHash<double, double> transfers = paidByAccount(db, filter, QStringLiteral("carihareket"), "TARIH",
                                                          QStringLiteral(" AND ISLEMTURU IN ('4', '53')"));
    for (QVariantMap& row : rows) {
        const double account = row.value(QStringLiteral("FIRKOD")).toDouble();
        const double overtime = row.value(QStringLiteral("TUTARMESAI")).toDouble();
        // EARNED is not a report field, so take() removes it while reading. With EARNED 9100 and
        // 10 hours at 50, overtime is 500 and wages are 8600; 20 days give an average of 430.
        // After 5000 cash and 2000 by transfer, 2100 is left.
        const double wages = row.take(QStringLiteral("EARNED")).toDouble() - overtime;
        const double total = wages + overtime;
        const double days = row.value(QStringLiteral("YEVMIYETOPLAM")).toDouble();
        const double hours = row.value(QStringLiteral("MESAITOPLAM")).toDouble();
        // An account without payments is not in the hash, and value() then gives 0.
        const double paidCash = cash.value(account);
        const double paidTransfer = transfers.value(account);
        row.insert(QStringLiteral("TUTARYEVMIYE"), wages);
        row.insert(QStringLiteral("TUTARMESAI"), overtime);
        row.insert(QStringLiteral("TOPLAM"), total);
        // Without days there is no average: the cell stays empty and nothing is divided by 0.
        row.insert(QStringLiteral("YEVMIYEFIYAT"), days > 0 ? QVariant(wages / days) : QVariant());
        row.insert(QStringLiteral("MESAIFIYAT"), hours > 0 ? QVariant(overtime / hours) : QVariant());
        row.insert(QStringLiteral("nakit"), paidCash);
        row.insert(QStringLiteral("havale"), paidTransfer);
        row.insert(QStringLiteral("kalan"), total - (paidCash + paidTransfer));
    }
    return rows;
}

// Months count from 1 and the list from 0, so 2 gives "ŞUBAT". Any other number, such as the 0 of
// an invalid QDate, gives an empty string.
QString monthName(int month) {
    static const QStringList names{"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                   "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

}  // namespace zitra::labour
