#pragma once

#include <QString>

namespace zitra::browse {

// Searches of every list: what the user types is matched anywhere in the column, blanks standing for any run
// of text. Stored names follow different capitalisation rules (some windows raise only a to z, others raise
// by Turkish rules), so "limon" has to find "LİMON", "LIMON" and "Limon" alike: I, İ, ı and i are one letter
// on both sides, and letter case is ignored; the other Turkish letters (ş, ç, ğ, ö, ü) stay distinct.

// The typed text as a LIKE pattern: every blank becomes "%", and "%" goes at both ends.
QString likePattern(const QString& typed);
// "<column> LIKE ?" compared as above; bind searchPattern(typed). `quotedColumn` is written by the code.
QString searchCondition(const QString& quotedColumn);
QString searchPattern(const QString& typed);
// The same folding for text compared in the program (lists that move to a row instead of narrowing): İ, i and
// ı become I, nothing else changes.
QString foldDottedI(const QString& text);

}  // namespace zitra::browse
