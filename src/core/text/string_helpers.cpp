/*
 * Counts, locates, inserts, cuts and joins pieces of QString text, keeping no state between calls.
 * Counting, position lookup and the text around a delimiter share one list of 0-based match
 * starts, so they agree on what a match is. Splitting runs a search of its own, which steps on by
 * one character instead of the delimiter's length.
 */
#include "text/string_helpers.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

namespace zitra::text {

namespace {

// 0-based starts of the non-overlapping occurrences, left to right.
QList<qsizetype> occurrences(const QString& text, const QString& substring) {
    QList<qsizetype> starts;
    // indexOf finds an empty string at once and the step below would be 0, so the loop would never
    // end.
    if (substring.isEmpty()) {
        return starts;
    }
    qsizetype from = 0;
    while ((from = text.indexOf(substring, from)) >= 0) {
        starts.append(from);
        from += substring.size();
    }
    return starts;
}

}  // namespace

int CountOccurrences(const QString& text, const QString& substring) {
    return static_cast<int>(occurrences(text, substring).size());
}

int PosOfOccurrence(const QString& text, const QString& substring, int n) {
    const QList<qsizetype> starts = occurrences(text, substring);
    const int count = static_cast<int>(starts.size());
    // With two matches, n = 5 is cut to 2, while n = 0 stays 0 and takes the branch below.
    const int ordinal = std::min(n, count);
    if (ordinal < 1) {
        return count;
    }
    return static_cast<int>(starts.at(ordinal - 1)) + 1;
}

QString InsertRepeated(const QString& text, const QString& insert, int position, int count) {
    // Widened before the addition, so the largest int cannot overflow.
    if (text.size() < qsizetype(position) + 1) {
        return text;
    }
    const qsizetype head = std::max(position - 1, 0);
    return text.left(head) + insert.repeated(std::max(count, 0)) + text.mid(head);
}

QString TextAroundOccurrence(const QString& text, const QString& delimiter, int n, int side) {
    const QList<qsizetype> starts = occurrences(text, delimiter);
    const qsizetype count = starts.size();
    if (n == 0 || count < std::abs(qsizetype(n))) {
        return QString();
    }
    // With three matches, -1 gives 3 and -3 gives 1; the check above keeps the ordinal within
    // 1..count.
    const qsizetype ordinal = n > 0 ? n : count + n + 1;
    const qsizetype start = starts.at(ordinal - 1);
    switch (side) {
        case 0:
            return text.left(start);
        case 1:
            return text.mid(start + 1);
        default:
            return QString();
    }
}

QStringList SplitToStringList(const QString& text, const QString& delimiter) {
    QStringList pieces;
    if (text.isEmpty() || delimiter.isEmpty()) {
        return pieces;
    }
    qsizetype from = 0;
    qsizetype at;
    while ((at = text.indexOf(delimiter, from)) >= 0) {
        pieces.append(text.mid(from, at - from));
        // Overlapping matches cut too: "a:::b" at "::" gives "a", "", ":b".
        from = at + 1;
    }
    if (from < text.size()) {
        pieces.append(text.mid(from));
    }
    return pieces;
}

QString JoinStrings(const QStringList& items, const QString& separator) {
    return items.join(separator);
}

}  // namespace zitra::text
