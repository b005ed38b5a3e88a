#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::accounting {

// The main-group totals of one listing by group code (ANAKODU): the comparison and the current column.
struct GroupTotal {
    double before = 0;
    double now = 0;
};
using GroupTotals = QHash<QString, GroupTotal>;

// How a statement fills its two first columns.
enum class StatementVariant {
    // The previous column holds the opening vouchers (listing from "AÇILIŞ" of the fiscal year itself) or the
    // comparison year's months; the current column the months, from the opening on the opening too.
    Comparison,
    // The previous column always holds the opening vouchers of the fiscal year and the current column the
    // months plus that amount; the lines of section 2 add up into the lines of section 3.
    SinglePeriod,
};

// A statement whose lines stand in a template table (the balance sheet, the cost of sales statement and the
// statements after them): account lines take their main account's balance, heading lines the totals of the
// groups they name, marked lines the grand totals of their side, and formula lines sums of other sections.
struct StatementDeclaration {
    QString templateTable;
    // The group tables and which sections' lines they total (none: every line).
    struct Side {
        QString groupTable;
        std::vector<int> sections;
    };
    std::vector<Side> sides;
    // The sections whose lines take account amounts (none: every line).
    std::vector<int> accountSections;
    // The sections summed into the lines marked 2 (first grand total) and 3 (second grand total).
    std::vector<int> firstTotal;
    std::vector<int> secondTotal;
    // A line of `section` takes, in both its group columns, the sum of those columns over the lines of
    // `sums`' sections.
    struct Formula {
        int section = 0;
        std::vector<int> sums;
    };
    std::vector<Formula> formulas;
    StatementVariant variant = StatementVariant::Comparison;
    // The second group level is not summed: a line whose ANAKODU is a group's TALIKODU shows that group row's
    // stored ONCEKI_2 and CARIDONEM_2.
    bool storedSecondLevel = false;
    // The statement's own last step over the totalled lines, given the listing's main-group totals (result
    // lines, say); it runs before "Hareket Görenler" leaves lines out.
    std::function<void(std::vector<QVariantMap>& lines, const GroupTotals& groups)> finish = {};
};

// What one listing asks: months 0 ("AÇILIŞ") to 13 ("KAPANIŞ") of the fiscal year (0: every year), the
// comparison period and year, the ranges, the currency and the divisor.
struct StatementPeriod {
    QString company;
    double period = 1;
    double periodCode = 1;
    int year = 0;
    int startMonth = 0;
    int endMonth = 13;
    int comparisonPeriod = 0;
    int comparisonYear = 0;
    double workplaceFrom = 0;
    double workplaceTo = 999999999;
    double departmentFrom = 0;
    double departmentTo = 999999999;
    bool foreignCurrency = false;
    int divisor = 0;         // 0: none
    bool movedOnly = false;  // "Hareket Görenler": lines marked 8 that took no amount are left out
    // Called between the group sums and their copy onto the lines (tests interleave two listings there).
    std::function<void()> groupsSummed = {};
};

// The columns of a statement line, in the template's order.
const QStringList& statementColumns();

// The template table's lines in the order the server gives them.
std::vector<QVariantMap> templateLines(db::Database& db, const QString& table);

// The statement's lines; nothing when no voucher line falls in the period. Group totals are kept in the
// listing alone, so two users listing at once never see one another's; the group tables are only read.
// Without `lines` the template is read in its SIRAKODU order.
std::optional<std::vector<QVariantMap>> statementLines(db::Database& db,
                                                       const StatementDeclaration& statement,
                                                       const StatementPeriod& period);
std::optional<std::vector<QVariantMap>> statementLines(db::Database& db,
                                                       const StatementDeclaration& statement,
                                                       const StatementPeriod& period,
                                                       std::vector<QVariantMap> lines);

}  // namespace zitra::accounting
