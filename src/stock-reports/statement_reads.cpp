#include "stock-reports/statement.h"

namespace zitra::stock_reports {

namespace {

// The subject's condition: one item's material lines, or the lines booked to one warehouse together with
// the transfers into it.
struct SubjectCondition {
    QString sql;
    QVariantList params;
    // What a line books: its quantity, or (a service) its total with VAT.
    QString amount = QStringLiteral("MIKTAR");
};

std::optional<SubjectCondition> conditionOf(const StatementSubject& subject) {
    if (subject.kind == StatementSubject::Kind::Item)
        return SubjectCondition{QStringLiteral(" AND MALKODU = ? AND TIP = 'Malzeme'"), {subject.code}};
    // The service invoices' lines whatever their kind, the purchase and sales invoices' service lines.
    if (subject.kind == StatementSubject::Kind::Service)
        return SubjectCondition{QStringLiteral(" AND MALKODU = ? AND (FISTUR IN (110, 120, 125) OR (TIP = "
                                               "'Hizmet' AND FISTUR IN (10, 20)))"),
                                {subject.code},
                                QStringLiteral("TOPLAMSATIRTUTARI")};
    bool ok = false;
    const double warehouse = subject.code.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return SubjectCondition{QStringLiteral(" AND (DEPOKODU = ? OR (FISTUR = 233 AND GIRISDEPOKODU = ?))"),
                            {warehouse, warehouse}};
}

// The subject's lines of the company dated from..to: `columns` read, `tail` (grouping or order) after.
db::Query subjectLines(db::Database& db, const QString& company, const SubjectCondition& condition,
                       const QDate& from, const QDate& to, const char* columns, const char* tail) {
    QVariantList params{company, from, to};
    params += condition.params;
    return db.exec(
        QStringLiteral("SELECT %1 FROM stkdet WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ?")
                .arg(QString::fromLatin1(columns).replace(QStringLiteral("<amount>"), condition.amount)) +
            condition.sql + QLatin1Char(' ') + QLatin1String(tail),
        params);
}

std::vector<StatementLine> readLines(db::Database& db, const QString& company,
                                     const SubjectCondition& condition, const QDate& from, const QDate& to) {
    std::vector<StatementLine> lines;
    if (to < from)
        return lines;
    db::Query rows = subjectLines(
        db, company, condition, from, to,
        // Whole numbers come cast: the driver then hands them over as numbers, not as
        // text to be parsed line by line.
        "FISTAR, CAST(FISTUR AS SIGNED), CAST(FISNO AS SIGNED), CAST(FATNO AS SIGNED), <amount>, "
        "ACIKLAMA, FIRMAADI, MALADI, CAST(DEPOKODU AS SIGNED), CAST(GIRISDEPOKODU AS SIGNED)",
        "ORDER BY FISTAR, FISTUR, FISNO, SIRA");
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
    db::Query rows =
        subjectLines(db, company, condition, from, to, "FISTUR, DEPOKODU, GIRISDEPOKODU, SUM(<amount>)",
                     "GROUP BY FISTUR, DEPOKODU, GIRISDEPOKODU");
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
