#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "report/report_model.h"

namespace zitra::accounting {

// The printed books of accounting (voucher lists, ledgers, journal, cash book) are laid out by the program,
// not by a template the users design: a page heading, nested groups with their heading lines and totals, the
// lines of the book and a closing line.
struct BookColumn {
    QString field;
    QString caption;
    double width = 20;
    bool amount = false;      // right aligned through the amount mask
    QString mask = {};        // an amount's own mask, lines and totals; empty: "###,##0.#0"
    QString totalMask = {};   // the totals' own mask; empty: `mask`
    bool plainLines = false;  // the lines print an amount as it stands, without a mask
};

// What a total line prints under a column: nothing, the sum of the lines since its group began (or of all
// lines), or the value of the last line before it (a running balance's closing figure).
enum class BookTotal { None, Sum, Last };

struct BookTotals {
    QString caption;  // printed under the first columns; empty: no total line
    std::vector<std::pair<QString, BookTotal>> columns;
};

struct BookGroup {
    QString breakField;        // a new group when this field (or these fields, space separated) changes
    QStringList heading;       // heading lines with [dataset.FIELD] expressions; empty: a rule line only
    bool columnHeads = false;  // the column captions follow its heading
    BookTotals footer;
};

struct BookLayout {
    QString title;
    QString dataset;
    QString paper = QStringLiteral("A4");
    bool landscape = false;
    QStringList heading;  // below the title, with [raporozeti.FIELD] expressions
    bool columnHeadsOnEveryPage = false;
    std::vector<BookGroup> groups;  // outermost first
    std::vector<BookColumn> columns;
    BookTotals closing;
};

report::ReportTemplate bookTemplate(const BookLayout& book);

}  // namespace zitra::accounting
