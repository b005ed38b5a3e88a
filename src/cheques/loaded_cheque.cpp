#include "cheques/loaded_cheque.h"

#include <utility>

#include "db/change_counter.h"

namespace zitra::cheques {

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
    return db::sameStoredValues(a, b, guardedColumns(profile, a));
}

bool settleWithStored(const ChequeProfile& profile, const QVariantMap& stored, LoadedCheque& cheque) {
    if (sameGuardedValues(profile, stored, cheque.row)) {
        cheque.unanswered.reset();
        return true;
    }
    if (!cheque.unanswered || !sameGuardedValues(profile, stored, *cheque.unanswered))
        return false;
    cheque.row = *std::exchange(cheque.unanswered, std::nullopt);
    if (cheque.unansweredWrite != ChequeWrite::Edits)
        cheque.ownStanding = cheque.unansweredWrite;
    return true;
}

bool unansweredWriteStands(const ChequeProfile& profile, const QVariantMap& stored,
                           const LoadedCheque& cheque) {
    return cheque.unanswered && !sameGuardedValues(profile, stored, cheque.row) &&
           sameGuardedValues(profile, stored, *cheque.unanswered);
}

}  // namespace zitra::cheques
