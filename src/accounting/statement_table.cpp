/*
 * Computes the lines of a financial statement from a template table and the sums of the voucher
 * lines. Account balances go into the first column of each period, group totals of that column go
 * into the second and third, and grand totals and formula results are written last. The steps
 * depend on this order, since each reads what the one before wrote into the same line maps. The
 * ISARET mark steers the work: account lines that receive a balance change to 7, lines marked 2
 * and 3 take grand totals, and lines marked 8 can be left out at the end.
 */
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

// Blanking, totals and the test for empty lines all run over this list.
constexpr std::array<const char*, 6> kAmountColumns{"GECMIS_1",   "GECMIS_2",   "GECMIS_3",
                                                    "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"};

// An empty list places no restriction and accepts every line. A line without a section counts as
// section 0.
bool inSections(const std::vector<int>& sections, const QVariantMap& line) {
    return sections.empty() ||
           std::find(sections.begin(), sections.end(), line.value(s("AYRAC_KODU")).toInt()) != sections.end();
}

// A code as the lines and the voucher lines both spell it: a whole number without decimals, else the text.
QString codeText(const QVariant& value) {
    // "100.0" and " 100 " both become "100", while "100.01" and "100.A" stay as they are. Without
    // this, a code stored as a decimal on one side would not find its balance.
    bool number = false;
    const double code = value.toString().trimmed().toDouble(&number);
    if (number && code == double(qlonglong(code)))
        return QString::number(qlonglong(code));
    return value.toString().trimmed();
}

// Template columns may be null, and a null amount counts as 0 in sums and comparisons.
double amountOf(const QVariant& value) {
    return value.isNull() ? 0 : value.toDouble();
}

// The amount of a debit and credit sum: their balance, divided by the divisor when there is one.
double amountOfSums(const StatementPeriod& p, const QVariant& debit, const QVariant& credit) {
    // The subtraction runs in Money and the division afterwards in double: debit 1500 and credit
    // 500 with divisor 1000 give 1. Divisor 0 leaves the balance whole. A credit surplus comes out
    // negative.
    const money::Money balance =
        money::Money::fromDouble(debit.toDouble()) - money::Money::fromDouble(credit.toDouble());
    return p.divisor != 0 ? balance.toDouble() / p.divisor : balance.toDouble();
}

QString debitColumn(const StatementPeriod& p) {
    return p.foreignCurrency ? s("BORCDVZ") : s("BORC");
}

QString creditColumn(const StatementPeriod& p) {
    return p.foreignCurrency ? s("ALACAKDOVIZ") : s("ALACAK");
}

// The company, department and workplace condition every read of the voucher lines starts with.
const char* const kLinesOfTheRanges =
    "SIRKOD = ? AND BOLUM BETWEEN ? AND ? AND ISYERI BETWEEN ? AND ? AND DONEM = ? AND DONEMKODU = ?";

// The order must follow the placeholders of kLinesOfTheRanges, where the department range comes
// before the workplace range. Swapped pairs would still run but select other lines.
QVariantList rangeParams(const StatementPeriod& p) {
    return {p.company,     p.departmentFrom, p.departmentTo, p.workplaceFrom,
            p.workplaceTo, p.period,         p.periodCode};
}

// The balance (debit less credit) of each main account over the lines of the condition, every currency and
// year of an account added together; divided by the divisor when there is one.
QHash<QString, double> balances(db::Database& db, const StatementPeriod& p, const QString& condition,
                                QVariantList params) {
    // The condition stands after the range condition in the query, so its parameters are appended
    // after the range parameters.
    QVariantList all = rangeParams(p);
    all << params;
    const std::vector<QVariantMap> rows = db.rows(
        s("SELECT ANAHESAPKODU, SUM(%1) AS B, SUM(%2) AS A FROM muhasebefisdetay WHERE %3 AND %4 GROUP BY "
          "ANAHESAPKODU")
            .arg(debitColumn(p), creditColumn(p), s(kLinesOfTheRanges), condition),
        all);
    // Accounts without a matching line are absent from the result, while an account whose debit
    // equals its credit is present with 0. putAmounts relies on this difference.
    QHash<QString, double> found;
    for (const QVariantMap& row : rows)
        found.insert(codeText(row.value(s("ANAHESAPKODU"))),
                     amountOfSums(p, row.value(s("B")), row.value(s("A"))));
    return found;
}

struct OpeningAndMonths {
    // An account is in `opening` if it has an opening voucher line and in `months` if it has
    // another line in range; it can be in both.
    QHash<QString, double> opening;
    QHash<QString, double> months;
};

// The single-period statement's two reads in one pass over the lines: the opening vouchers of the years and
// the other vouchers of the months, each main account's months summed.
OpeningAndMonths openingAndMonths(db::Database& db, const StatementPeriod& p, const QVariantList& years) {
    // An opening voucher (FISTUR 10) is read whatever its month, the month range applying to the
    // others alone. The parameters follow that order: ranges, the two year bounds, then the two
    // months.
    QVariantList params = rangeParams(p);
    params << years << p.startMonth << p.endMonth;
    // Every line read that is no opening voucher falls in the months: they are the sums less the opening's,
    // which spares the server a test of the month per sum.
    const std::vector<QVariantMap> rows = db.rows(
        s("SELECT ANAHESAPKODU, SUM(%1) AS TB, SUM(%2) AS TA, COUNT(*) AS TN, SUM(IF(FISTUR = 10, %1, 0)) AS "
          "OB, "
          "SUM(IF(FISTUR = 10, %2, 0)) AS OA, SUM(FISTUR = 10) AS ON_ FROM muhasebefisdetay WHERE %3 AND YIL "
          "BETWEEN ? AND ? AND (FISTUR = 10 OR AY BETWEEN ? AND ?) GROUP BY ANAHESAPKODU")
            .arg(debitColumn(p), creditColumn(p), s(kLinesOfTheRanges)),
        params);
    // Takes the opening's part out of a total: TB 900 and OB 600 leave a debit of 300 for the
    // months. A null sum counts as 0.
    const auto less = [](const QVariant& all, const QVariant& opening) {
        return (money::Money::fromDouble(all.toDouble()) - money::Money::fromDouble(opening.toDouble()))
            .toDouble();
    };
    OpeningAndMonths found;
    for (const QVariantMap& row : rows) {
        const QString code = codeText(row.value(s("ANAHESAPKODU")));
        // Line counts decide which hash an account enters, not amounts, so one that moved and
        // balances to zero still counts as moved. With TN 5 and ON_ 2, three lines belong to the
        // months and both hashes get an entry.
        const qlonglong opening = row.value(s("ON_")).toLongLong();
        if (opening > 0)
            found.opening.insert(code, amountOfSums(p, row.value(s("OB")), row.value(s("OA"))));
        if (row.value(s("TN")).toLongLong() > opening)
            found.months.insert(code, amountOfSums(p, less(row.value(s("TB")), row.value(s("OB"))),
                                                   less(row.value(s("TA")), row.value(s("OA")))));
    }
    return found;
}

// Adds up in Money to keep double rounding errors from building up over many lines; null amounts
// add nothing.
double sumOf(const std::vector<QVariantMap>& lines, const char* column,
             const std::function<bool(const QVariantMap&)>& counts) {
    money::Money sum;
    for (const QVariantMap& line : lines)
        if (counts(line))
            sum += money::Money::fromDouble(amountOf(line.value(s(column))));
    return sum.toDouble();
}

double plus(const QVariant& a, const QVariant& b) {
    return (money::Money::fromDouble(amountOf(a)) + money::Money::fromDouble(amountOf(b))).toDouble();
}

// One group row's totals in this listing: the second level (by TALIKODU) and the third (by ANAKODU).
struct GroupSums {
    // `main` is the group row's ANAKODU and `sub` its TALIKODU.
    QString main;
    QString sub;
    // These two are variants because a stored second level is passed on as read, null included.
    QVariant before2;
    QVariant now2;
    double before3 = 0;
    double now3 = 0;
};

// Sums the first column of each period, so the account balances have to be in the lines already.
// The third level depends on ANAKODU alone, which means group rows sharing that code repeat the
// same total. If lines of 200 and 300 lie under main code 1 with sub codes 10 and 11, both group
// rows carry 500 at the third level and 200 or 300 at the second.
std::vector<GroupSums> sumGroups(db::Database& db, const StatementDeclaration& statement,
                                 const StatementDeclaration::Side& side,
                                 const std::vector<QVariantMap>& lines) {
    const std::vector<QVariantMap> groups =
        db.rows(s("SELECT ANAKODU, TALIKODU, ONCEKI_2, CARIDONEM_2 FROM `%1` ORDER BY ANAKODU, TALIKODU")
                    .arg(side.groupTable),
                {});
    const auto onSide = [&side](const QVariantMap& line) { return inSections(side.sections, line); };
    std::vector<GroupSums> sums;
    for (const QVariantMap& group : groups) {
        GroupSums g;
        g.main = group.value(s("ANAKODU")).toString();
        g.sub = group.value(s("TALIKODU")).toString();
        // Second level: the line's TALIKODU against the group row's TALIKODU.
        const auto ofGroup = [&](const QVariantMap& l) {
            return onSide(l) && l.value(s("TALIKODU")).toString() == g.sub;
        };
        // Third level: the line's ALTKODU is compared with the group row's ANAKODU; the line's own
        // ANAKODU marks a heading and is used in copyGroups.
        const auto ofMain = [&](const QVariantMap& l) {
            return onSide(l) && l.value(s("ALTKODU")).toString() == g.main;
        };
        // With a stored second level the group table's own amounts are shown, and the lines are
        // summed for the third level alone.
        if (statement.storedSecondLevel) {
            g.before2 = group.value(s("ONCEKI_2"));
            g.now2 = group.value(s("CARIDONEM_2"));
        } else {
            g.before2 = sumOf(lines, "GECMIS_1", ofGroup);
            g.now2 = sumOf(lines, "CAR_DONEM1", ofGroup);
        }
        g.before3 = sumOf(lines, "GECMIS_1", ofMain);
        g.now3 = sumOf(lines, "CAR_DONEM1", ofMain);
        sums.push_back(g);
    }
    return sums;
}

// Writes the totals onto the heading lines, those whose ANAKODU is filled. A code equal to a group
// row's main code takes the third level, one equal to its sub code the second, and one equal to
// both takes both.
void copyGroups(const StatementDeclaration::Side& side, const std::vector<GroupSums>& sums,
                std::vector<QVariantMap>& lines) {
    for (const GroupSums& g : sums)
        for (QVariantMap& line : lines) {
            if (!inSections(side.sections, line))
                continue;
            // Lines without a heading code are skipped, since a group row with an empty code would
            // otherwise match them all.
            const QString heading = line.value(s("ANAKODU")).toString();
            if (heading.isEmpty())
                continue;
            if (heading == g.main) {
                line.insert(s("GECMIS_3"), g.before3);
                line.insert(s("CAR_DONEM3"), g.now3);
            }
            if (heading == g.sub) {
                line.insert(s("GECMIS_2"), g.before2);
                line.insert(s("CAR_DONEM2"), g.now2);
            }
        }
}

// Each account line whose main account has an amount takes it into `column` (with the line's first column
// added where `plusFirst`) and the mark 7.
void putAmounts(const StatementDeclaration& statement, const QHash<QString, double>& amounts,
                const char* column, bool plusFirst, std::vector<QVariantMap>& lines) {
    // The mark 7 replaces the line's former mark even when the balance is 0. A line marked 8 that
    // receives a balance therefore stays when unmoved lines are left out.
    for (QVariantMap& line : lines) {
        if (!inSections(statement.accountSections, line))
            continue;
        // Voucher lines without a main account may be grouped under an empty code; the check keeps
        // their sum off template lines that have no account. Several lines with the same code each
        // take the full amount.
        const QString code = codeText(line.value(s("B_MUH_KODU")));
        const auto found = amounts.constFind(code);
        if (code.isEmpty() || found == amounts.constEnd())
            continue;
        line.insert(s(column), plusFirst ? plus(*found, line.value(s("GECMIS_1"))) : *found);
        line.insert(s("ISARET"), 7);
    }
}

// The comparison statement's first two columns.
bool fillComparison(db::Database& db, const StatementPeriod& p, std::vector<QVariantMap>& lines,
                    const StatementDeclaration& statement) {
    // Year 0 means no year was chosen, and the bounds widen to 1900 to 2200 so that one condition
    // serves both cases.
    const bool anyYear = p.year == 0;
    const QVariantList years{anyYear ? 1900 : p.year, anyYear ? 2200 : p.year};
    const QVariantList months{p.startMonth, p.endMonth};
    QVariantList currentParams = years;
    currentParams << months;
    const QHash<QString, double> current =
        balances(db, p, s("FISTUR <> 10 AND YIL BETWEEN ? AND ? AND AY BETWEEN ? AND ?"), currentParams);
    // Without movement in the current period nothing is listed, even if the comparison year has
    // balances.
    if (current.isEmpty())
        return false;
    std::optional<QHash<QString, double>> before;
    // Start month 0 is the opening. The earlier column then takes the opening vouchers, provided
    // the comparison period is 0 and the comparison year is the chosen year; otherwise it keeps
    // what the template holds. With a later start month it takes the same months of the comparison
    // year.
    const bool fromOpening = p.startMonth == 0;
    if (fromOpening && p.comparisonPeriod == 0 && p.comparisonYear == p.year) {
        before = balances(db, p, s("FISTUR = 10 AND YIL BETWEEN ? AND ?"), years);
    } else if (!fromOpening) {
        // The comparison year's lines under this period's keys: no other keys are ever written.
        QVariantList params{p.comparisonYear, p.comparisonYear};
        params << months;
        before = balances(db, p, s("FISTUR <> 10 AND YIL BETWEEN ? AND ? AND AY BETWEEN ? AND ?"), params);
    }
    // Both columns have to be filled before the opening is added below: an opening of 500 and
    // months of 200 end as 500 in GECMIS_1 and 700 in CAR_DONEM1. Opening vouchers are excluded
    // from `current`, so they count once.
    putAmounts(statement, current, "CAR_DONEM1", false, lines);
    if (before)
        putAmounts(statement, *before, "GECMIS_1", false, lines);
    // From the opening on, the current column holds the opening balance too.
    if (fromOpening)
        for (QVariantMap& line : lines)
            line.insert(s("CAR_DONEM1"), plus(line.value(s("CAR_DONEM1")), line.value(s("GECMIS_1"))));
    return true;
}

// The single-period statement's first two columns: the opening, and the months with the line's first column
// (the opening, or what the template holds there) added once.
bool fillSinglePeriod(db::Database& db, const StatementPeriod& p, std::vector<QVariantMap>& lines,
                      const StatementDeclaration& statement) {
    // Year 0 spans 1999 to 2200 here, while the comparison statement begins at 1900.
    const bool anyYear = p.year == 0;
    const OpeningAndMonths found =
        openingAndMonths(db, p, {anyYear ? 1999 : p.year, anyYear ? 2200 : p.year});
    // Opening vouchers alone are not enough for a listing; some other voucher must fall in the
    // months.
    if (found.months.isEmpty())
        return false;
    // The opening goes in first because the second call adds GECMIS_1 to the months: opening 400
    // and months 150 give 550. An account with an opening but no movement in the months gets
    // nothing written to CAR_DONEM1.
    putAmounts(statement, found.opening, "GECMIS_1", false, lines);
    putAmounts(statement, found.months, "CAR_DONEM1", true, lines);
    return true;
}

// The comparison statement's grand totals on the lines marked 2 and 3, and its formula lines.
void markTotals(const StatementDeclaration& statement, std::vector<QVariantMap>& lines) {
    // Both totals are taken before any marked line is written, so neither includes the other's new
    // value for that column.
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
    // Formulas run after the grand totals and touch the second-level columns alone. They run in
    // list order on the same lines, so a formula that adds a section filled by an earlier one
    // would see its result.
    for (const StatementDeclaration::Formula& formula : statement.formulas)
        for (const char* column : {"GECMIS_2", "CAR_DONEM2"}) {
            const double result =
                sumOf(lines, column, [&](const QVariantMap& l) { return inSections(formula.sums, l); });
            for (QVariantMap& line : lines)
                if (line.value(s("AYRAC_KODU")).toInt() == formula.section)
                    line.insert(s(column), result);
        }
}

int sectionOf(const QVariantMap& line) {
    return line.value(s("AYRAC_KODU")).toInt();
}

// The single-period statement's one total: the lines of section 2 into every line of section 3.
void sectionTotal(std::vector<QVariantMap>& lines) {
    // Every line of section 3 gets the same total, and any amount it held is replaced.
    for (const char* column : kAmountColumns) {
        const double total = sumOf(lines, column, [](const QVariantMap& l) { return sectionOf(l) == 2; });
        for (QVariantMap& line : lines)
            if (sectionOf(line) == 3)
                line.insert(s(column), total);
    }
}

bool withoutAmounts(const QVariantMap& line) {
    return std::all_of(kAmountColumns.begin(), kAmountColumns.end(),
                       [&line](const char* column) { return amountOf(line.value(s(column))) == 0; });
}

}  // namespace

// This list sets the columns of the template query and the declared fields of the report, so a
// column added here must exist in every template table.
const QStringList& statementColumns() {
    static const QStringList columns{"SIRAKODU", "ISARET",   "AYRAC_KODU", "ACIKLAMA",   "ANAKODU",
                                     "ALTKODU",  "TALIKODU", "B_MUH_KODU", "S_MUH_KODU", "GECMIS_1",
                                     "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"};
    return columns;
}

// Sets no order, so the lines come as the server returns them; the statementLines overload without
// lines sorts by SIRAKODU.
std::vector<QVariantMap> templateLines(db::Database& db, const QString& table) {
    return db.rows(s("SELECT %1 FROM `%2`").arg(statementColumns().join(s(", ")), table), {});
}

std::optional<std::vector<QVariantMap>> statementLines(db::Database& db,
                                                       const StatementDeclaration& statement,
                                                       const StatementPeriod& p) {
    return statementLines(db, statement, p,
                          db.rows(s("SELECT %1 FROM `%2` ORDER BY SIRAKODU")
                                      .arg(statementColumns().join(s(", ")), statement.templateTable),
                                  {}));
}

// `lines` is a copy that is filled and returned, which leaves a template kept by the caller
// unchanged. No value means no movement in the current period; an empty list means that no lines
// were left to show.
std::optional<std::vector<QVariantMap>> statementLines(db::Database& db,
                                                       const StatementDeclaration& statement,
                                                       const StatementPeriod& p,
                                                       std::vector<QVariantMap> lines) {
    const bool single = statement.variant == StatementVariant::SinglePeriod;
    if (!(single ? fillSinglePeriod(db, p, lines, statement) : fillComparison(db, p, lines, statement)))
        return std::nullopt;

    // Groups are summed for every side before `groupsSummed` is called, and this function makes no
    // database read after that call.
    std::vector<std::vector<GroupSums>> groups;
    for (const StatementDeclaration::Side& side : statement.sides)
        groups.push_back(sumGroups(db, statement, side, lines));
    if (p.groupsSummed)
        p.groupsSummed();
    // Totals of all sides go into one map by main code, so a code found on two sides keeps the
    // later side's total.
    GroupTotals mainTotals;
    for (size_t i = 0; i < groups.size(); ++i) {
        copyGroups(statement.sides[i], groups[i], lines);
        // The last group row of a code counts.
        for (const GroupSums& g : groups[i]) mainTotals.insert(g.main, {g.before3, g.now3});
    }

    // Zeros become null here so that they show as empty. The totals below are written afterwards
    // and are not blanked: a total of 0 stays 0.
    for (QVariantMap& line : lines)
        for (const char* column : kAmountColumns)
            if (amountOf(line.value(s(column))) == 0)
                line.insert(s(column), QVariant());
    if (single)
        sectionTotal(lines);
    else
        markTotals(statement, lines);
    // The statement's own last step sees the finished totals and can overwrite them; it gets the
    // third-level group totals by main code.
    if (statement.finish)
        statement.finish(lines, mainTotals);

    // Lines are removed last, so leaving them out does not change a total. A comparison statement
    // drops every line still marked 8; a single-period one drops it if all six amounts are empty
    // or 0, so a line with an amount from the template stays.
    if (p.movedOnly)
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [single](const QVariantMap& l) {
                                       return l.value(s("ISARET")).toInt() == 8 &&
                                              (!single || withoutAmounts(l));
                                   }),
                    lines.end());
    return lines;
}

}  // namespace zitra::accounting
