#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "report_form/report_declaration.h"

namespace zitra::db {
class Database;
}

// The kinds of code a report's panel ranges over (account types and groups, accounts, representatives,
// regions, trade groups, cash boxes, banks), each declared once: the pick list that chooses a code, the
// heading field that names a single chosen code and the company's table that holds the names. A report
// family lists the ranges of its panel (CodeRange) over these kinds.
namespace zitra::shell {

enum class CodeKind {
    AccountType,
    AccountGroup,   // FIRMAGRUPKODU on a document, FGRUP on the card
    AccountGroup1,  // the three lower groups, all from the one group table
    AccountGroup2,
    AccountGroup3,
    Account,
    Representative,
    Region,
    TradeGroup,
    CashBox,
    Bank,
};

struct CodeKindSpec {
    const char* picker;
    const char* pickField;     // the chosen row's field written into the box
    const char* summaryField;  // the heading field naming a single chosen code; empty: none names it
    int summaryWidth;          // what the printed headings leave that field; 0: no layout limits it
    const char* nameTable;     // the name of a code: nameColumn of nameTable where keyColumn = code
    const char* keyColumn;
    const char* nameColumn;
};
const CodeKindSpec& codeKind(CodeKind kind);

// One pair of boxes of a report's panel ("<key>From", "<key>To"): its kind, caption and the column of the
// listed table it narrows.
struct CodeRange {
    CodeKind kind;
    const char* key;
    const char* caption;
    const char* column;

    const CodeKindSpec& code() const { return codeKind(kind); }
};

// The pair's filter: numeric boxes under the caption whose F11 opens the kind's pick list. Lengths,
// defaults for empty boxes and the whole-number check are the report family's.
report_form::CodeRangeFilter codeRangeFilter(const CodeRange& range);

// The name the company's table gives a code of the kind; none when no row holds the code. A row whose name
// is empty or NULL names it "".
std::optional<QString> codeName(db::Database& db, CodeKind kind, const QString& company, double code);

// How a report's heading names the codes chosen in its ranges.
struct NameRule {
    // Named: the from code alone whenever its box holds one; otherwise only the same code in both boxes.
    bool fromCodeAlone = false;
    // Written for a range the rule leaves unnamed (several codes, empty boxes); unset: the field is left out.
    std::optional<QString> severalCodes;
    // Written for a named code that no row holds; unset: the field is left out.
    std::optional<QString> unknown;
    // The name is cut to what the printed heading leaves its field (CodeKindSpec::summaryWidth).
    bool cutToHeading = true;
};

// Writes the heading field of each range whose kind has one, by the rule, from the typed bounds in
// `values`. A bound that reads as no number names no code (`unknown`).
void nameChosenCodes(QVariantMap& summary, db::Database& db, const QString& company,
                     const std::vector<CodeRange>& ranges, const report_form::FilterValues& values,
                     const NameRule& rule);
// The same for a listing, in the run's company.
void nameChosenCodes(QVariantMap& summary, const std::vector<CodeRange>& ranges,
                     const report_form::ListRequest& list, const NameRule& rule);

// The heading fields the ranges name, in order (kinds with none left out).
QStringList summaryFieldsOf(const std::vector<CodeRange>& ranges);

}  // namespace zitra::shell
