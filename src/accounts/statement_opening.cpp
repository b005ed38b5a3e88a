#include "accounts/statement_opening.h"

#include "accounts/statement_instalment_rows.h"
#include "accounts/statement_kinds.h"
#include "db/server_rounding.h"

namespace zitra::accounts::statement {

namespace {

struct Sums {
    money::Money debit, credit, foreignDebit, foreignCredit;
    void add(const QVariantMap& row) {
        debit += amountOf(row, QStringLiteral("BORC"));
        credit += amountOf(row, QStringLiteral("ALACAK"));
        foreignDebit += amountOf(row, QStringLiteral("DBORC"));
        foreignCredit += amountOf(row, QStringLiteral("DALACAK"));
    }
    // Amounts already in ten-thousandths.
    void addUnits(const RowAmounts& amounts) {
        const auto of = [](const QVariant& value) {
            return value.isValid() && !value.isNull() ? money::Money::fromUnits(value.toLongLong())
                                                      : money::Money();
        };
        debit += of(amounts.debit);
        credit += of(amounts.credit);
        foreignDebit += of(amounts.foreignDebit);
        foreignCredit += of(amounts.foreignCredit);
    }
};

// One group of the opening window's ledger rows, summed on the server: its code and each amount column's
// sum in ten-thousandths, by column name, as the amounts read it.
struct OpeningGroup {
    static const QStringList& columns() {
        static const QStringList names{"TUTAR", "BORC", "ALACAK", "DOVIZTUTAR", "DOVIZBORC", "DOVIZALACAK"};
        return names;
    }
    QVariant code;
    std::vector<QVariant> units;  // in the order of columns(); NULL where the group holds no amount
    QVariant value(const QString& field) const {
        if (field == QLatin1String("ISLEMTURU"))
            return code;
        const qsizetype column = columns().indexOf(field);
        return column < 0 ? QVariant() : units[std::size_t(column)];
    }
};

// The window's ledger rows summed on the server by exact code and by the amounts it leaves to be rounded
// here (db/server_rounding.h): up to five years of the account's rows come back as a row or two a code.
std::vector<OpeningGroup> openingGroups(const Run& window) {
    const QStringList& columns = OpeningGroup::columns();
    QStringList selected{QStringLiteral("ISLEMTURU COLLATE utf8mb4_nopad_bin AS K")};
    QStringList grouped{QStringLiteral("K")};
    for (int i = 0; i < columns.size(); ++i) {
        selected << db::amountApart(columns[i]) + QStringLiteral(" AS A%1").arg(i);
        grouped << QStringLiteral("A%1").arg(i);
    }
    for (const QString& column : columns) selected << db::roundedUnitsSum(column);
    selected << QStringLiteral("COUNT(*)");
    QVariantList params = statementKey(window);
    const QString dates = periodCondition(window, "TARIH", params);
    db::Query query =
        window.db.exec(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ?") + dates +
                           QStringLiteral(" GROUP BY ") + grouped.join(QStringLiteral(", ")),
                       params);
    const int count = int(columns.size());
    std::vector<OpeningGroup> groups;
    while (query.next()) {
        OpeningGroup group{query.value(0), {}};
        const double rows = query.value(1 + 2 * count).toDouble();
        for (int i = 0; i < count; ++i) {
            const QVariant apart = query.value(1 + i), units = query.value(1 + count + i);
            group.units.push_back(apart.isNull() && units.isNull()
                                      ? QVariant()
                                      : QVariant(qlonglong(db::groupSum(apart, units, rows).units())));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace

QVariantMap openingRow(const Run& run) {
    // 1 January five years before the start year up to the day before the start.
    Run window = run;
    window.period = Period{QDate(run.period->from.year() - 5, 1, 1), run.period->from.addDays(-1)};
    Sums sums;
    for (const OpeningGroup& group : openingGroups(window)) {
        const auto code = wholeCode(group.value(QStringLiteral("ISLEMTURU")));
        const StatementKind* kind = code ? statementKind(*code) : nullptr;
        sums.addUnits(amountsOf(group, kind, kind ? kind->code : 0));
    }
    std::vector<QVariantMap> instalments;
    appendInstalmentRows(instalmentSources(window), instalments);
    for (QVariantMap& row : instalments) {
        // The instalment tables keep one amount: it counts in the foreign sums as well.
        row.insert(QStringLiteral("DBORC"), row.value(QStringLiteral("BORC")));
        row.insert(QStringLiteral("DALACAK"), row.value(QStringLiteral("ALACAK")));
        sums.add(row);
    }
    QVariantMap row = newRow();
    row.insert(QStringLiteral("ISLEMTURU"), QStringLiteral("DEVREDEN"));
    row.insert(QStringLiteral("TARIH"), run.period->from);
    row.insert(QStringLiteral("BORC"), sums.debit.toDouble());
    row.insert(QStringLiteral("ALACAK"), sums.credit.toDouble());
    row.insert(QStringLiteral("DBORC"), sums.foreignDebit.toDouble());
    row.insert(QStringLiteral("DALACAK"), sums.foreignCredit.toDouble());
    row.insert(QStringLiteral("DTURU"), run.accountCurrency);
    return row;
}

}  // namespace zitra::accounts::statement
