#pragma once

// A window that writes one row by itself (a card, a queue entry, a grid row) keeps its two promises here: the
// row it loaded is written back only while unchanged since, its counter moved to a mark of the save's own,
// and a save whose commit went unanswered is read back by that mark before the window writes again, so that
// a second window never loses a write and a second save never stores twice.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/db_error.h"

namespace zitra::db {

// Where the row a window writes is found again: its table, the columns whose values the window knows (the
// company, the day of a queue, or a stored row's whole key) and the columns that name the row within them
// (those an insert numbers are read back from the row). The table and the columns are the program's own.
struct RowPlace {
    QString table;
    QVariantMap scope;
    QStringList keyColumns;
};

// Writes `values` over the row `key` names, in the caller's transaction: the row is locked and written only
// while its counter is still `loaded` (db::StaleWindow otherwise, nothing written), and its counter becomes
// `mark`. False when the row is not there (nothing written).
bool updateLoadedRow(Database& db, const QString& table, const QVariantMap& key, const QVariant& loaded,
                     const QVariantMap& values, qlonglong mark);

// Inserts `values` (the row's key among them) as a new row whose counter is `mark`.
void insertMarkedRow(Database& db, const QString& table, const QVariantMap& values, qlonglong mark);

// The key columns of the row at `place` whose counter is `mark`: the row a save with that mark wrote, if its
// commit landed and no later write changed the row; nothing otherwise. A plain read, no lock taken.
std::optional<QVariantMap> savedAt(Database& db, const RowPlace& place, qlonglong mark);

// What reading back a save whose commit went unanswered found when that commit had landed.
struct StoodSave {
    QVariantMap key;            // the place's key columns of the row it wrote
    qlonglong counter = 0;      // the counter it left there: the window holds the row as loaded with it
    bool changedSince = false;  // the window was changed after that save began: its next save stores that
};

// The save of a window that writes one row and may meet a commit whose answer is lost.
class OneRowSave {
  public:
    // Runs `write(mark)`, the save of a window holding `shown` whose row is found at `place`, with a mark
    // drawn for this save (db::saveMark) that the write stores as the row's counter. A commit whose answer
    // was lost is remembered for settle() and thrown on, as every failure is.
    template <class Write>
    decltype(auto) run(const RowPlace& place, const QVariantMap& shown, Write&& write) {
        const qlonglong mark = saveMark();
        try {
            return write(mark);
        } catch (const DbError& error) {
            remember(error, place, shown, mark);
            throw;
        }
    }

    // Whether a save whose commit went unanswered waits to be read back.
    bool pending() const { return pending_.has_value(); }

    // Reads the remembered save's row back (no lock) and forgets the save. Nothing when there is none or its
    // commit did not land (the window's next save is an ordinary one); otherwise what it stored, and whether
    // the window, now holding `shownNow`, was changed since. A read that fails keeps the save and throws.
    std::optional<StoodSave> settle(Database& db, const QVariantMap& shownNow);

    // The window turned to another row: the remembered save is no longer what it holds.
    void forget() { pending_.reset(); }

  private:
    void remember(const DbError& error, const RowPlace& place, const QVariantMap& shown, qlonglong mark);

    struct Pending {
        RowPlace place;
        QVariantMap shown;
        qlonglong mark = 0;
    };
    std::optional<Pending> pending_;
};

// A change of one field of a row, as the clerk made it: the field's caption and the value typed.
struct FieldChange {
    QString caption;
    QString value;
};

// What a grid tells a clerk whose row another window changed since the grid read it: nothing written, the
// row shown again as stored, and the changes that were not kept.
QString staleRowMessage(const std::vector<FieldChange>& changes);

}  // namespace zitra::db
