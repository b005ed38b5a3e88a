#pragma once

#include <QString>
#include <QVariant>

namespace zitra::db {

// Every stored document header carries a change counter: each save, line delete, cancel and restore raises
// it inside its transaction. A window remembers the value it loaded (a header it reserved itself counts as
// loaded by it), and its save, delete, cancel or restore locks the header row and goes on only while the
// stored value is still that one; otherwise another window changed the document meanwhile, and writing the
// window's copy would undo that work.
inline constexpr const char* kChangeCounterColumn = "SURUM";

// What a window is told when the document changed under it: nothing was written, what it typed stays.
QString staleWindowMessage();

// Whether the locked row still holds the counter the window loaded (a missing value counts as 0).
bool unchangedSince(const QVariant& stored, const QVariant& loaded);

// The counter a write stores: one past the loaded one.
QVariant nextChangeCounter(const QVariant& loaded);

}  // namespace zitra::db
