#pragma once

#include <QDate>
#include <functional>
#include <memory>

#include "accounting/statement_table.h"
#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kBalanceSheetClass = "TBilancotablosu";
inline constexpr const char* kCostOfSalesClass = "Tsatislarinmaliyettablosu";

// The statements of their template tables: the balance sheet with its asset and liability sides and the
// cost of sales statement with its formula lines.
const StatementDeclaration& balanceSheetStatement();
const StatementDeclaration& costOfSalesStatement();

report_form::ReportDeclaration balanceSheetDeclaration();
report_form::ReportDeclaration costOfSalesDeclaration();

// A title box of a statement window: its field, caption and the title table's column it opens on.
struct TitleBox {
    const char* key = "";
    const char* caption = "";
    const char* column = "";
};

// The report and table titles of the statutory statements, each box named after its column.
const std::vector<TitleBox>& reportTitleBoxes();

// What a statement window declares beyond its statement. A comparison statement offers the 14 months from
// "AÇILIŞ" to "KAPANIŞ" and the comparison period and year; a single-period one the months "OCAK" to
// "ARALIK" alone.
struct StatementForm {
    const char* className = "";
    const char* caption = "";
    const StatementDeclaration* statement = nullptr;
    const char* titleTable = "";
    // The title table's columns printed as AKTIFGRUPBASLIKGI and PASIFGRUPBASLIGI (none: left empty).
    const char* groupTitle = "";
    const char* secondGroupTitle = "";
    QString templateFile;
    QString waitingText;  // shown while a listing runs; empty: none
    QList<browse::BrowseColumn> columns;
    // Lines 15, 19, 23, 27 and 28 shaded as heading lines.
    bool shadedSequences = false;
    // The month entries chosen when the window opens (unset: the first).
    std::function<int(const QDate& today)> startEntry = {};
    std::function<int(const QDate& today)> endEntry = {};
    // The boxes open on the title row; what is typed heads this window's listings and is never stored.
    // Without boxes the listing reads the stored titles.
    std::vector<TitleBox> titleBoxes;
};

// What a window read when it opened: its template lines (unset: none read yet) and its title row.
struct StatementOpening {
    std::optional<std::vector<QVariantMap>> lines;
    QVariantMap titles;
};
using OpenedStatement = std::shared_ptr<StatementOpening>;

// The statement window. With `opened` the template is read once (when the window opens, else on its first
// listing) in the server's order; without, on every listing in SIRAKODU order.
report_form::ReportDeclaration statementReport(const StatementForm& form, OpenedStatement opened = {});

// Registers a statement window that reads its template lines and titles when it opens; it opens maximised.
void registerStatementForm(session::FormRegistry& registry, const StatementForm& (*form)());

void registerStatementReports(session::FormRegistry& registry);

}  // namespace zitra::accounting
