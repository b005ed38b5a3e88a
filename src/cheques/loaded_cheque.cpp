/*
 * Decides whether a window may still write a paper row, by comparing the row it loaded with the
 * row now stored. `loadedCheque` takes the copy, `guardedColumns` picks what is compared, and
 * `settleWithStored` must run on the freshly read row before anything is written. It also resolves
 * an earlier write whose commit got no answer, by adopting that write's row when the stored one
 * matches it.
 */
#include "cheques/loaded_cheque.h"

#include <utility>

namespace zitra::cheques {

namespace {

bool isNumber(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

// Both values come from the same column read the same way; a number is compared as a number, so that a
// value read as an integer once and as a double another time is still the same.
bool sameValue(const QVariant& a, const QVariant& b) {
    // Without this test a null would pass for 0 or for empty text, since QVariant converts it to
    // both.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

}  // namespace

QVariantMap chequeKey(const ChequeProfile& profile, const QVariantMap& row) {
    QVariantMap key;
    for (const QString& column : profile.keyColumns) key.insert(column, row.value(column));
    return key;
}

LoadedCheque loadedCheque(const ChequeProfile& profile, const QVariantMap& row) {
    LoadedCheque cheque;
    cheque.key = chequeKey(profile, row);
    cheque.row = row;
    return cheque;
}

QStringList guardedColumns(const ChequeProfile& profile, const QVariantMap& row) {
    QStringList columns{QStringLiteral("TIP"), QStringLiteral("TAHSILTARIHI"), QStringLiteral("KASAKODU")};
    for (const QString& column : profile.editable)
        if (!columns.contains(column))
            columns << column;
    QStringList present;
    for (const QString& column : columns)
        if (row.contains(column))
            present << column;
    return present;
}

bool sameGuardedValues(const ChequeProfile& profile, const QVariantMap& a, const QVariantMap& b) {
    // A column missing from `b` reads as null, and so differs unless `a` holds null there too.
    for (const QString& column : guardedColumns(profile, a))
        if (!sameValue(a.value(column), b.value(column)))
            return false;
    return true;
}

bool settleWithStored(const ChequeProfile& profile, const QVariantMap& stored, LoadedCheque& cheque) {
    if (sameGuardedValues(profile, stored, cheque.row)) {
        cheque.unanswered.reset();
        return true;
    }
    if (!cheque.unanswered || !sameGuardedValues(profile, stored, *cheque.unanswered))
        return false;
    // Taking the value out and emptying `unanswered` in one step keeps the same write from being
    // settled twice.
    cheque.row = *std::exchange(cheque.unanswered, std::nullopt);
    if (cheque.unansweredWrite != ChequeWrite::Edits)
        cheque.ownStanding = cheque.unansweredWrite;
    return true;
}

}  // namespace zitra::cheques
