#pragma once

#include <QString>
#include <QStringList>

// Occurrences are found by one walk from the left: where the substring starts it is counted and the walk
// goes on after it, so occurrences never overlap ("aaa" holds "aa" once). Positions are 1-based.
// An empty substring or delimiter has no occurrences.
namespace zitra::text {

int CountOccurrences(const QString& text, const QString& substring);

// The position of the n-th occurrence; an n above the count gives the last one. When nothing matches (no
// occurrence at all, or n below 1) the result is the count itself, not 0: callers rely on that.
int PosOfOccurrence(const QString& text, const QString& substring, int n);

// The text with `insert` put in `count` times before the 1-based `position`. A text shorter than
// position + 1 characters comes back unchanged, so nothing goes in before the last character or at the end.
QString InsertRepeated(const QString& text, const QString& insert, int position, int count);

// The text before (side 0) or after (side 1) the n-th occurrence of the delimiter; a negative n counts from
// the end (-1 is the last). Empty when n is 0, when there are fewer than |n| occurrences or for another side.
// "After" starts behind the delimiter's first character, which is behind the whole delimiter when it is one
// character long, as every caller's is.
QString TextAroundOccurrence(const QString& text, const QString& delimiter, int n, int side);

// The pieces between delimiters, empty ones included, except that a trailing delimiter adds no empty
// piece: "a//b/" gives "a", "", "b" and "/a" gives "", "a". An empty text or delimiter gives no pieces.
// The search goes on behind the delimiter's first character, as in TextAroundOccurrence.
QStringList SplitToStringList(const QString& text, const QString& delimiter);

// The items in order with the separator between them.
QString JoinStrings(const QStringList& items, const QString& separator);

}  // namespace zitra::text
