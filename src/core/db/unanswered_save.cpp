/*
 * Reads a saved row's change counter back to see whether the commit landed, and separately
 * rewrites the window's copies to match what that save stored.
 */
#include "db/unanswered_save.h"

#include <QStringList>

#include "db/change_counter.h"

namespace zitra::db {

bool markStands(Database& db, const QString& table, const QVariantMap& key, qlonglong mark) {
    QStringList conditions;
    QVariantList values;
    // Conditions and values grow in the same pass, so each placeholder meets its own value; the
    // key needs at least one column.
    for (auto it = key.constBegin(); it != key.constEnd(); ++it) {
        conditions << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        values << it.value();
    }
    const QVariant stored =
        db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(quoteIdentifier(QString::fromLatin1(kChangeCounterColumn)), quoteIdentifier(table),
                           conditions.join(QStringLiteral(" AND "))),
                  values);
    // A null counter counts as not stored, before any comparison with the mark.
    return !stored.isNull() && unchangedSince(stored, mark);
}

Unanswered standAsStored(const UnansweredSave& save, QVariantMap& header, std::vector<QVariantMap>& lines,
                         std::set<double>& knownLines) {
    // Compared before the inserts below, which would themselves make the copies differ.
    const bool changed = header != save.began || lines != save.linesBegan;
    const QString number = QStringLiteral("SIRA");
    header.insert(QString::fromLatin1(kChangeCounterColumn), save.mark);
    knownLines.clear();
    for (const auto& [shown, written] : save.lines) knownLines.insert(written.value(number).toDouble());
    // Lines are looked up by window number before the merge can replace it: one shown as 2 and
    // stored as 5 is found under 2, then carries 5, as knownLines does.
    for (QVariantMap& line : lines)
        if (const auto found = save.lines.find(line.value(number).toDouble()); found != save.lines.end())
            line.insert(found->second);
    return changed ? Unanswered::StoredThenChanged : Unanswered::Stored;
}

}  // namespace zitra::db
