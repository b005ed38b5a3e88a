#include "accounting/statement_table.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <functional>

#include "money/money.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

constexpr std::array<const char*, 6> kAmountColumns{"GECMIS_1",   "GECMIS_2",   "GECMIS_3",
                                                    "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"};

bool inSections(const std::vector<int>& sections, const QVariantMap& line) {
    return sections.empty() ||
           std::find(sections.begin(), sections.end(), line.value(s("AYRAC_KODU")).toInt()) != sections.end();
}

// A code as the lines and the voucher lines both spell it: a whole number without decimals, else the text.
QString codeText(const QVariant& value) {
    bool number = false;
    const double code = value.toString().trimmed().toDouble(&number);
    if (number && code == double(qlonglong(code)))
        return QString::number(qlonglong(code));
    return value.toString().trimmed();
}

double amountOf(const QVariant& value) {
    return value.isNull() ? 0 : value.toDouble();
}

// The balance (debit less credit) of each main account over the lines of the condition, every currency and
// year of an account added together; divided by the divisor when there is one.
QHash<QString, double> balances(db::Database& db, const StatementPeriod& p, const QString& condition,
                                QVariantList params) {
    const QString debit = p.foreignCurrency ? s("BORCDVZ") : s("BORC");
    const QString credit = p.foreignCurrency ? s("ALACAKDOVIZ") : s("ALACAK");
    QVariantList all{p.company, p.departmentFrom, p.departmentTo, p.workplaceFrom, p.workplaceTo};
    all << params;
    const std::vector<QVariantMap> rows = db.rows(
        s("SELECT ANAHESAPKODU, SUM(%1) AS B, SUM(%2) AS A FROM muhasebefisdetay WHERE SIRKOD = ? AND BOLUM "
          "BETWEEN ? AND ? AND ISYERI BETWEEN ? AND ? AND %3 GROUP BY ANAHESAPKODU")
            .arg(debit, credit, condition),
        all);
    QHash<QString, double> found;
    for (const QVariantMap& row : rows) {
        const money::Money balance = money::Money::fromDouble(row.value(s("B")).toDouble()) -
                                     money::Money::fromDouble(row.value(s("A")).toDouble());
        found.insert(codeText(row.value(s("ANAHESAPKODU"))),
                     p.divisor != 0 ? balance.toDouble() / p.divisor : balance.toDouble());
    }
    return found;
}

double sumOf(const std::vector<QVariantMap>& lines, const char* column,
             const std::function<bool(const QVariantMap&)>& counts) {
    money::Money sum;
    for (const QVariantMap& line : lines)
        if (counts(line))
            sum += money::Money::fromDouble(amountOf(line.value(s(column))));
    return sum.toDouble();
}

void totalGroups(db::Database& db, const StatementDeclaration::Side& side, std::vector<QVariantMap>& lines) {
    const std::vector<QVariantMap> groups =
        db.rows(s("SELECT ANAKODU, TALIKODU FROM `%1` ORDER BY ANAKODU, TALIKODU").arg(side.groupTable), {});
    const auto onSide = [&side](const QVariantMap& line) { return inSections(side.sections, line); };
    for (const QVariantMap& group : groups) {
        const QString main = group.value(s("ANAKODU")).toString();
        const QString sub = group.value(s("TALIKODU")).toString();
        const auto ofGroup = [&](const QVariantMap& l) {
            return onSide(l) && l.value(s("TALIKODU")).toString() == sub;
        };
        const auto ofMain = [&](const QVariantMap& l) {
            return onSide(l) && l.value(s("ALTKODU")).toString() == main;
        };
        const double groupBefore = sumOf(lines, "GECMIS_1", ofGroup);
        const double groupNow = sumOf(lines, "CAR_DONEM1", ofGroup);
        const double mainBefore = sumOf(lines, "GECMIS_1", ofMain);
        const double mainNow = sumOf(lines, "CAR_DONEM1", ofMain);
        for (QVariantMap& line : lines) {
            if (!onSide(line))
                continue;
            const QString heading = line.value(s("ANAKODU")).toString();
            if (heading.isEmpty())
                continue;
            if (heading == main) {
                line.insert(s("GECMIS_3"), mainBefore);
                line.insert(s("CAR_DONEM3"), mainNow);
            }
            if (heading == sub) {
                line.insert(s("GECMIS_2"), groupBefore);
                line.insert(s("CAR_DONEM2"), groupNow);
            }
        }
    }
}

}  // namespace

const QStringList& statementColumns() {
    static const QStringList columns{"SIRAKODU", "ISARET",   "AYRAC_KODU", "ACIKLAMA",   "ANAKODU",
                                     "ALTKODU",  "TALIKODU", "B_MUH_KODU", "S_MUH_KODU", "GECMIS_1",
                                     "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"};
    return columns;
}

std::optional<std::vector<QVariantMap>> statementLines(db::Database& db,
                                                       const StatementDeclaration& statement,
                                                       const StatementPeriod& p) {
    const bool anyYear = p.year == 0;
    const QVariantList years{anyYear ? 1900 : p.year, anyYear ? 2200 : p.year};
    const QVariantList months{p.startMonth, p.endMonth};
    const QString periodKeys = s(" AND DONEM = ? AND DONEMKODU = ?");
    QVariantList currentParams = years;
    currentParams << months << p.period << p.periodCode;
    const QHash<QString, double> current = balances(
        db, p, s("FISTUR <> 10 AND YIL BETWEEN ? AND ? AND AY BETWEEN ? AND ?") + periodKeys, currentParams);
    if (current.isEmpty())
        return std::nullopt;
    std::optional<QHash<QString, double>> before;
    const bool fromOpening = p.startMonth == 0;
    if (fromOpening && p.comparisonPeriod == 0 && p.comparisonYear == p.year) {
        QVariantList params = years;
        params << p.period << p.periodCode;
        before = balances(db, p, s("FISTUR = 10 AND YIL BETWEEN ? AND ?") + periodKeys, params);
    } else if (!fromOpening) {
        // The comparison year's lines under this period's keys: no other keys are ever written.
        QVariantList params{p.comparisonYear, p.comparisonYear};
        params << months << p.period << p.periodCode;
        before = balances(
            db, p, s("FISTUR <> 10 AND YIL BETWEEN ? AND ? AND AY BETWEEN ? AND ?") + periodKeys, params);
    }

    std::vector<QVariantMap> lines =
        db.rows(s("SELECT %1 FROM `%2` ORDER BY SIRAKODU")
                    .arg(statementColumns().join(s(", ")), statement.templateTable),
                {});
    for (QVariantMap& line : lines) {
        if (!inSections(statement.accountSections, line))
            continue;
        const QString code = codeText(line.value(s("B_MUH_KODU")));
        if (code.isEmpty())
            continue;
        if (current.contains(code)) {
            line.insert(s("CAR_DONEM1"), current.value(code));
            line.insert(s("ISARET"), 7);
        }
        if (before && before->contains(code)) {
            line.insert(s("GECMIS_1"), before->value(code));
            line.insert(s("ISARET"), 7);
        }
    }
    // From the opening on, the current column holds the opening balance too.
    if (fromOpening)
        for (QVariantMap& line : lines)
            line.insert(s("CAR_DONEM1"), (money::Money::fromDouble(amountOf(line.value(s("CAR_DONEM1")))) +
                                          money::Money::fromDouble(amountOf(line.value(s("GECMIS_1")))))
                                             .toDouble());
    for (const StatementDeclaration::Side& side : statement.sides) totalGroups(db, side, lines);
    for (QVariantMap& line : lines)
        for (const char* column : kAmountColumns)
            if (amountOf(line.value(s(column))) == 0)
                line.insert(s(column), QVariant());
    for (const char* column : kAmountColumns) {
        const double first =
            sumOf(lines, column, [&](const QVariantMap& l) { return inSections(statement.firstTotal, l); });
        const double second =
            sumOf(lines, column, [&](const QVariantMap& l) { return inSections(statement.secondTotal, l); });
        for (QVariantMap& line : lines) {
            const int mark = line.value(s("ISARET")).toInt();
            if (mark == 2)
                line.insert(s(column), first);
            else if (mark == 3)
                line.insert(s(column), second);
        }
    }
    for (const StatementDeclaration::Formula& formula : statement.formulas)
        for (const char* column : {"GECMIS_2", "CAR_DONEM2"}) {
            const double result =
                sumOf(lines, column, [&](const QVariantMap& l) { return inSections(formula.sums, l); });
            for (QVariantMap& line : lines)
                if (line.value(s("AYRAC_KODU")).toInt() == formula.section)
                    line.insert(s(column), result);
        }
    if (p.movedOnly)
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QVariantMap& l) { return l.value(s("ISARET")).toInt() == 8; }),
                    lines.end());
    return lines;
}

}  // namespace zitra::accounting
