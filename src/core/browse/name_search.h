#pragma once

#include <QString>
#include <QVariantList>

namespace zitra::browse {

// Searches of every list: what the user types is matched anywhere in the column, blanks standing for any run
// of text. Stored names follow different capitalisation rules (some windows raise only a to z, others raise
// by Turkish rules), so "limon" has to find "LİMON", "LIMON" and "Limon" alike: I, İ, ı and i are one letter
// on both sides, and letter case is ignored; the other Turkish letters (ş, ç, ğ, ö, ü) stay distinct.
//
// Tables searched by name at a packing group's size keep the folded name beside it: the search key
// `<column>_ARAMA`, a stored generated column (so every statement that writes the name moves it, whatever
// window or import wrote it), invisible to SELECT * and to inserts without a column list, indexed as
// `ix_<table>_<column>_arama` on (SIRKOD, key). A search then reads that narrow index instead of the rows.

// The typed text as a LIKE pattern: every blank becomes "%", and "%" goes at both ends.
QString likePattern(const QString& typed);
// likePattern() with the dotted and dotless I folded; what every search condition is compared with.
QString searchPattern(const QString& typed);
// The same folding for text compared in the program (lists that move to a row instead of narrowing): İ, i and
// ı become I, nothing else changes.
QString foldDottedI(const QString& text);

// The search key of a column and its index on a table.
QString searchKeyColumn(const QString& column);
QString searchKeyIndex(const QString& table, const QString& column);
// The folding as SQL over a column expression written by the code: what the stored keys are generated from,
// and what a column without a key is compared through. Upper case by the Turkish rules, then İ as I; the
// Turkish collation already takes I and ı as one letter, and ignores case.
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
// " FORCE INDEX (...)" for a named index (nothing for an empty name), to follow the table in FROM.
QString indexHint(const QString& index);

}  // namespace zitra::browse
