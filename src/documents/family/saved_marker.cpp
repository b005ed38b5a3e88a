/*
 * Decides from a member's profile where the sign of a completed save is kept, and reads, writes or
 * queries it there. An empty savedMarker means no such column: reading then falls back on stored
 * lines and FIRKOD, and marking does nothing.
 */
#include "documents/family/saved_marker.h"

#include "documents/family/quoted_names.h"
#include "documents/family/reservations.h"

namespace zitra::documents {

namespace {

// A marker column of the tables' own marks a save alone (1); the stock documents' keeps the account too.
bool markerKeepsAccount(const DocumentProfile& profile) {
    return profile.savedMarker != QLatin1String(kSavedMarkColumn);
}

}  // namespace

QString neverSavedCondition(const DocumentProfile& profile) {
    if (profile.savedMarker.isEmpty())
        return QStringLiteral("TRUE");
    // The same constant that heldTables passes on, so both use one condition.
    if (profile.savedMarker == QLatin1String("FIRKODTEMP"))
        return QString::fromLatin1(kNeverSavedCondition);
    // For KAYITLI this tests below 1 or null; the null part is needed because in SQL a comparison
    // with null is not true.
    return QStringLiteral("(%1 < 1 OR %1 IS NULL)").arg(q(profile.savedMarker));
}

bool carriesSavedMarker(const DocumentProfile& profile, const DocRow& header) {
    return !profile.savedMarker.isEmpty() && header.num(profile.savedMarker) >= 1;
}

bool storedAsSaved(db::Database& db, const DocumentProfile& profile, const DocRow& stored) {
    if (!profile.savedMarker.isEmpty())
        return stored.num(profile.savedMarker) >= 1;
    const DocumentTables& tables = profile.tables;
    return storedUnder(db, tables.lines, tables, keyOf(tables, stored));
}

// With marker FIRKODTEMP the account is read from that column; with KAYITLI, which holds just 1,
// from FIRKOD.
double savedAccount(const DocumentProfile& profile, const DocRow& stored) {
    const bool marked = !profile.savedMarker.isEmpty() && markerKeepsAccount(profile);
    return stored.num(marked ? profile.savedMarker : QStringLiteral("FIRKOD"));
}

void markSaved(const DocumentProfile& profile, DocRow& header, const QVariant& account) {
    if (!profile.savedMarker.isEmpty())
        header.set(profile.savedMarker, markerKeepsAccount(profile) ? account : QVariant(1));
}

const QString& saveDateColumn(const DocumentProfile& profile) {
    // Static because the function returns a reference, which must outlive the call.
    static const QString stockDate = QStringLiteral("FISTAR");
    return profile.savesOnDateColumn ? profile.dateColumn : stockDate;
}

void writeColumn(const DocumentProfile& profile, DocRow& row, const char* column, const QVariant& value) {
    if (profile.writesPresentColumnsOnly)
        setIfPresent(row, column, value);
    else
        row.set(QString::fromLatin1(column), value);
}

}  // namespace zitra::documents
