#pragma once

#include <QString>
#include <QVariantList>

namespace zitra::browse {

// Searches of every list: what the user types is matched anywhere in the column, blanks standing for any run
// of text. Stored names follow different capitalisation rules (some windows raise only a to z, others raise
// by Turkish rules, others leave ş or ı small) and clerks type without the Turkish letters as often as with
// them, so "limon" has to find "LİMON", "LIMON" and "Limon" alike, and "isik" "IŞIK" and "Işık": letter case
// is ignored, I, İ, ı and i are one letter, and each of Ş, Ç, Ğ, Ö, Ü, Â, Î, Û is one letter with S, C, G, O,
// U, A, I, U.
//
// Tables searched by name at a packing group's size keep the folded name beside it: the search key
// `<column>_ANAHTAR`, a stored generated column (so every statement that writes the name moves it, whatever
// window or import wrote it), invisible to SELECT * and to inserts without a column list, indexed as
// `ix_<table>_<column>_anahtar` on (SIRKOD, key). The key is text of the names' own character set compared
// by its characters' codes (utf8mb4_bin), since the folding has already made equal what the search takes as
// equal; any character a name takes, the key takes too. A search then reads that narrow index instead of the
// rows, and tests each entry with a binary comparison.

// The typed text as a LIKE pattern: "%", "_" and the backslash escaped so that they match themselves, every
// blank then "%", and "%" at both ends.
QString likePattern(const QString& typed);
// likePattern() folded by searchFold(); what every search condition is compared with.
QString searchPattern(const QString& typed);
// The folding of a search in the program: upper case, then İ as I and each Turkish letter as its Latin base.
// It gives what searchKeyExpression() gives on the server.
QString searchFold(const QString& text);
// The folding of lists that move to a row as the user types instead of narrowing: İ, i and ı become I,
// nothing else changes (their match keeps letter case).
QString foldDottedI(const QString& text);

// The search key of a column and its index on a table.
QString searchKeyColumn(const QString& column);
QString searchKeyIndex(const QString& table, const QString& column);
// The folding as SQL over a column expression written by the code: what the stored keys are generated from,
// and what a column without a key is compared through: upper case by the Turkish rules (i gives İ, ı gives
// I), then İ as I and each Turkish letter as its Latin base, as searchFold(); every other character is kept.
QString searchKeyExpression(const QString& columnSql);

// A column a list searches.
struct SearchField {
    QString column;
    bool keyed = false;   // the table keeps the column's search key (see above)
    bool asText = false;  // a number column compared as its text (a code typed in part)
};

// What a search adds to its statement. `condition` is qualified by `qualifier` ("t." or empty) and binds
// `params`. A keyed search names the index the statement must read (`FROM table FORCE INDEX (index)`) and the
// column to order the result by first: the index's own order, so the first page ends the read.
struct SearchTerm {
    QString condition;
    QVariantList params;
    QString index;  // empty: the server's choice
    QString order;  // empty: any
};

// The one search rule of every list: `field` of `table` holding the typed text.
SearchTerm searchTerm(const QString& table, const QString& qualifier, const SearchField& field,
                      const QString& typed);
// The term among the rows of one company: its condition with the test that `companyColumnSql` (qualified as
// the term's column) holds `company`, and the values of both in the order the condition binds them.
// A keyed search's index leads with the company, so the read keeps to the company's entries however the test
// is written; but an equality on a text column stays among the tests the server makes on every entry, and the
// planner puts equalities first. A keyed search therefore tests its pattern first and the company after it,
// as a null-safe comparison, which the planner leaves where it stands (the company column holds no NULL, so
// the two compare alike): only the entries the pattern takes are tested again. A search that reads every
// entry of a hundred thousand takes about a sixth less time.
SearchTerm withinCompany(const SearchTerm& term, const QString& companyColumnSql, const QVariant& company);
// " FORCE INDEX (...)" for a named index (nothing for an empty name), to follow the table in FROM.
QString indexHint(const QString& index);

}  // namespace zitra::browse
