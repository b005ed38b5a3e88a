#pragma once

#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "db/database.h"

namespace zitra::db {

// Where a kind of document keeps its headers: the header table, the table of their lines, and the SQL
// condition, over the header's own columns, that is true of a header no save has written yet (all written by
// the code, none from input).
struct HeldTables {
    QString header;
    QString lines;
    QString neverSaved;
    // The column that tells the kinds of document of the tables apart; empty: the tables hold one kind,
    // keyed by company and number alone (the key's type is then 0).
    QString typeColumn = QStringLiteral("FISTUR");
    // The header's column that numbers the documents, on their lines too.
    QString numberColumn = QStringLiteral("FISNO");
    // Fixed key columns after the company, each with its value, on the header and the lines: the tables'
    // documents of one scope (a period, a kind kept as text) numbered apart from the others'. A held key of
    // such tables carries the values in `values`, so that its lock is the scope's own.
    std::vector<std::pair<QString, QVariant>> scope{};
    // The columns that key a document of tables numbering none (HeldKey::values), in the number's place;
    // empty: the number keys them.
    QStringList keyColumns{};
};

// A header row by its key columns SIRKOD, FISTUR and FISNO.
struct HeldKey {
    QString company;
    double type = 0;
    double number = 0;
    // The values of the columns that key a document of tables numbering none (a code and its period), in
    // the number's place; empty for a numbered document.
    QVariantList values{};

    bool operator==(const HeldKey&) const = default;
};

// The header rows a program's editor windows hold. A new document's header is written the moment its window
// opens, so the number is taken, and is held by a named server lock that the server drops when the program
// ends, however it ends: a header a killed program left behind is told from one a live program holds by its
// free lock. The windows of one program share one connection and a named lock belongs to the connection, so
// the program itself keeps which window inserted which row and which window has which row open.
class HeldRows {
  public:
    // The book of the connection (one per program run; tests use several connections).
    static HeldRows& of(Database& db);

    // A token for one editor window.
    int newOwner() { return ++lastOwner_; }

    // Inserts a new header of the company and type through `insertRow(number)` under the next free number
    // (`wanted` first when it is 1 or more), holding the number's lock from before the insert commits: a
    // number another program still holds (its row deleted but not yet released) counts as taken. Runs its own
    // transaction; the window `owner` holds the row written. Returns the number written.
    double reserve(Database& db, const QString& table, const QString& company, double type, double wanted,
                   int owner, const std::function<void(double)>& insertRow,
                   const QString& typeColumn = QStringLiteral("FISTUR"),
                   const QString& numberColumn = QStringLiteral("FISNO"),
                   const std::vector<std::pair<QString, QVariant>>& scope = {});

    // The window `owner` takes the key of a row it writes itself (a number kept in a tracking table): its
    // named lock, when no program holds it or this one does, and the book's mark, when no other window of
    // this program has it. The window's release drops the lock.
    enum class Claim { Claimed, OtherWindow, OtherProgram };
    Claim claim(Database& db, const QString& table, const HeldKey& key, int owner);
    // The window gives up the key it claimed (or reserved): its mark goes and, when no window of the program
    // still has it, its lock.
    void drop(Database& db, const QString& table, const HeldKey& key, int owner);

    // The window saved the key's row and set its saved marker. No later save can make that header unsaved
    // again, so releasing it only drops the row's lock, without looking for a row to delete.
    void noteSaved(const QString& table, const HeldKey& key, int owner);

    // A stored row the window opened: another window of the program cleaning orphans leaves it alone.
    void noteOpened(const QString& table, const HeldKey& key, int owner);

    // Whether the window loaded or inserted the row of the key (its header may then be written over it).
    bool ownsRow(const QString& table, const HeldKey& key, int owner) const;
    bool insertedBy(const QString& table, const HeldKey& key, int owner) const;

    // Whether this connection holds the lock of the row, taking it when nobody does: after the server dropped
    // the connection the lock went with it, and another program may have taken the number since.
    bool holdsLock(Database& db, const QString& table, const HeldKey& key);

    // The window lets go of the row (its document moved to another number): closing the window will not
    // delete the row, and the window no longer counts as having it open.
    void forget(const QString& table, const HeldKey& key, int owner);

    // The window closes: a row it inserted that is still never saved and has no lines is deleted; its lock
    // and its marks are dropped. Returns true when a row was deleted.
    bool release(Database& db, const HeldTables& tables, int owner);

    // Deletes the type's never-saved headers without lines that no live program holds: a program that died
    // left them. Rows this program's windows hold or have open are kept. Returns how many were deleted.
    // On a replicating cluster a lock is seen on its own node only: there every other node is asked too, and
    // nothing is deleted while one cannot be.
    int removeOrphans(Database& db, const HeldTables& tables, const QString& company, double type);

    // The server-side name of the lock of a header row.
    static QString lockName(const QString& database, const QString& table, const HeldKey& key);

  private:
    struct Mark {
        int owner = 0;
        bool inserted = false;
        bool saved = false;
    };
    struct Held {
        QString table;
        HeldKey key;
    };
    static QString keyText(const QString& table, const HeldKey& key);
    bool takeLock(Database& db, const QString& table, const HeldKey& key);
    void dropLock(Database& db, const QString& table, const HeldKey& key);

    int lastOwner_ = 0;
    QMultiHash<QString, Mark> marks_;  // by keyText
    QHash<QString, Held> held_;
};

// Whether the connection's server is a node of a replicating cluster (asked once a connection). A named lock
// lives on its node only: there a free lock cannot tell that no live program on another node holds the row,
// so a row held by a lock is taken for a dead program's only once every node finds its lock free
// (db::freeOnOtherNodes).
bool replicatesToOtherNodes(Database& db);

}  // namespace zitra::db
