#include "stock-reports/statement.h"

namespace zitra::stock_reports {

namespace {

// The subject's condition: one item's material lines, or the lines booked to one warehouse together with
// the transfers into it.
struct SubjectCondition {
    QString sql;
    QVariantList params;
};

std::optional<SubjectCondition> conditionOf(const StatementSubject& subject) {
    if (subject.kind == StatementSubject::Kind::Item)
        return SubjectCondition{QStringLiteral(" AND MALKODU = ? AND TIP = 'Malzeme'"), {subject.code}};
    bool ok = false;
    const double warehouse = subject.code.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return SubjectCondition{QStringLiteral(" AND (DEPOKODU = ? OR (FISTUR = 233 AND GIRISDEPOKODU = ?))"),
                            {warehouse, warehouse}};
}

std::vector<StatementLine> readLines(db::Database& db, const QString& company,
                                     const SubjectCondition& condition, const QDate& from, const QDate& to) {
    std::vector<StatementLine> lines;
    if (to < from)
        return lines;
    QVariantList params{company, from, to};
    params += condition.params;
    db::Query rows = db.exec(
        QStringLiteral("SELECT FISTAR, FISTUR, FISNO, FATNO, MIKTAR, ACIKLAMA, FIRMAADI, MALADI, DEPOKODU, "
                       "GIRISDEPOKODU FROM stkdet WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ?") +
            condition.sql + QStringLiteral(" ORDER BY FISTAR, FISTUR, FISNO, SIRA"),
        params);
    while (rows.next())
        lines.push_back({rows.value(0).toDate(), rows.value(1).toInt(), rows.value(2).toDouble(),
                         rows.value(3).toDouble(), rows.value(4).toDouble(), rows.value(5).toString(),
                         rows.value(6).toString(), rows.value(7).toString(), rows.value(8).toDouble(),
                         rows.value(9).toDouble()});
    return lines;
}

// The carried-forward window summed per kind and warehouse pair: all the carried-forward row needs.
std::vector<StatementLine> readSums(db::Database& db, const QString& company,
                                    const SubjectCondition& condition, const QDate& from, const QDate& to) {
    std::vector<StatementLine> sums;
    if (to < from)
        return sums;
    QVariantList params{company, from, to};
    params += condition.params;
    db::Query rows = db.exec(
        QStringLiteral("SELECT FISTUR, DEPOKODU, GIRISDEPOKODU, SUM(MIKTAR) FROM stkdet WHERE SIRKOD = ? AND "
                       "FISTAR BETWEEN ? AND ?") +
            condition.sql + QStringLiteral(" GROUP BY FISTUR, DEPOKODU, GIRISDEPOKODU"),
        params);
    while (rows.next()) {
        StatementLine sum;
        sum.type = rows.value(0).toInt();
        sum.warehouse = rows.value(1).toDouble();
        sum.entryWarehouse = rows.value(2).toDouble();
        sum.quantity = rows.value(3).toDouble();
        sums.push_back(sum);
    }
    return sums;
}

}  // namespace

StatementResult stockStatement(db::Database& db, const QString& company, const StatementSubject& subject,
                               const QDate& from, const QDate& to) {
    std::vector<StatementLine> before;
    std::vector<StatementLine> within;
    if (const std::optional<SubjectCondition> condition = conditionOf(subject)) {
        before = readSums(db, company, *condition, QDate(from.year() - 5, 1, 1), from.addDays(-1));
        within = readLines(db, company, *condition, from, to);
    }
    return buildStatement(before, within, subject, from);
}

}  // namespace zitra::stock_reports
