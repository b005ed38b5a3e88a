#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

#include "db/database.h"

namespace zitra::db {

// Every stored document header carries a change counter: each save, line delete, cancel and restore raises
// it inside its transaction. A window remembers the value it loaded (a header it reserved itself counts as
// loaded by it), and its save, delete, cancel or restore locks the header row and goes on only while the
// stored value is still that one; otherwise another window changed the document meanwhile, and writing the
// window's copy would undo that work. A card whose window writes its whole row (not just deltas) carries the
// same counter; running totals moved by documents leave it alone, so a sale never makes a card window stale.
inline constexpr const char* kChangeCounterColumn = "SURUM";

// What a window is told when the document changed under it: nothing was written, what it typed stays.
QString staleWindowMessage();
// The title of the box that shows it.
QString staleWindowTitle();

// What a window is told when the save whose commit went unanswered is found stored: nothing more is written.
QString savedAlreadyMessage();

// Whether the locked row still holds the counter the window loaded (a missing value counts as 0).
bool unchangedSince(const QVariant& stored, const QVariant& loaded);

// The counter a write stores: one past the loaded one.
QVariant nextChangeCounter(const QVariant& loaded);

// The counter a new row starts at. A key freed by a delete is given out again (the next number of a series
// is the highest stored one plus one), and a window still open on the deleted row would take a new row
// whose counter started at 0 and was raised as often as the old one was for the row it loaded. A start
// drawn at random from a wide range tells the two apart: the window is told the row changed.
qlonglong firstChangeCounter();

// The counter a save writes over the header it stores, drawn anew for each save (as firstChangeCounter): no
// other save writes the same, so a save whose commit went unanswered can read the row back and tell whether
// its own write landed.
qlonglong saveMark();

// A write refused because the row changed under the window since it loaded it. Thrown inside the write's
// transaction, so nothing of the write stays; the window frames catch it and show staleWindowMessage().
class StaleWindow : public std::runtime_error {
  public:
    StaleWindow();
};

// The counter of the row `key` names (column -> value) in `table`, read with the row locked inside the
// caller's transaction; nothing when there is no such row. The table and the columns are the program's own.
std::optional<QVariant> lockChangeCounter(Database& db, const QString& table, const QVariantMap& key);

// Throws StaleWindow unless the locked row's counter is the one the window loaded.
void requireUnchangedSince(const QVariant& stored, const QVariant& loaded);

// Locks the row the window loaded and throws StaleWindow when another window changed it since; false when
// the row is not there (nothing to compare, nothing locked).
bool lockUnchangedRow(Database& db, const QString& table, const QVariantMap& key, const QVariant& loaded);

// Deletes the row the window loaded, in one transaction, unless another window changed it since (then
// db::StaleWindow is thrown and nothing is deleted); false when the row is not there.
bool deleteUnchangedRow(Database& db, const QString& table, const QVariantMap& key, const QVariant& loaded);

// The row of `table` within `scope` (column -> value, the company among them) whose counter is `mark`, as
// `keyColumns` name it: the row a save with that mark wrote (db::saveMark), if its commit landed and no
// later write changed the row; nothing otherwise. A save whose commit went unanswered reads this before it
// writes again. The table and the columns are the program's own.
std::optional<QVariantMap> rowSavedWith(Database& db, const QString& table, const QVariantMap& scope,
                                        const QStringList& keyColumns, qlonglong mark);

// Whether two copies of a row hold the same values in `columns`: a row written by windows that compare no
// counter is written only while the stored row still holds what the window loaded. A number is compared as a
// number (read as an integer once and as a double another time it is the same), NULL only equals NULL.
bool sameStoredValues(const QVariantMap& a, const QVariantMap& b, const QStringList& columns);

// The assignment an UPDATE of a guarded row carries, so every write of the row raises its counter.
QString raisedChangeCounter();
// The same for a write that counts the rows it changed: the counter moves only where `unchanged` (a condition
// over the row's values before the write) is false, so a row the write leaves as it was is not counted. It
// must be the first assignment: the server applies them left to right.
QString raisedChangeCounterUnless(const QString& unchanged);

}  // namespace zitra::db
