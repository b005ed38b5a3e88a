#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_store.h"

namespace zitra::documents {

// The header rows a program's editor windows hold. A new document's header is written the moment its window
// opens, so the number is taken, and is held by a named server lock that the server drops when the program
// ends, however it ends. The windows of one program share one connection and a named lock belongs to the
// connection, so the program itself keeps which window inserted which row and which window has which row
// open.
class DocumentReservations {
  public:
    // The book of the connection (one per program run; tests use several connections).
    static DocumentReservations& of(db::Database& db);

    // A token for one editor window.
    int newOwner() { return ++lastOwner_; }

    // Inserts the header under the next free number (its FISNO if free, else the next one), holding the lock
    // from before the insert commits. The header's FISNO is set to the number written. Returns that number.
    double reserve(db::Database& db, const DocumentTables& tables, DocRow& header, int owner);

    // A stored row the window opened: another window of the program cleaning orphans leaves it alone.
    void noteOpened(const DocumentKey& key, int owner);

    // Whether the window loaded or inserted the row of the key (its header may then be written over it).
    bool ownsRow(const DocumentKey& key, int owner) const;
    bool insertedBy(const DocumentKey& key, int owner) const;

    // Whether this connection holds the lock of the row, taking it when nobody does: after the server dropped
    // the connection the lock went with it, and another program may have taken the number since.
    bool holdsLock(db::Database& db, const DocumentKey& key);

    // The window no longer stands for the row (its document moved to another number): the row is neither
    // deleted nor kept open by the window.
    void forget(const DocumentKey& key, int owner);

    // The window closes: a row it inserted that is still never saved and has no lines is deleted; its lock
    // and its marks are dropped. Returns true when a row was deleted.
    bool release(db::Database& db, const DocumentTables& tables, int owner);

    // Deletes the type's never-saved headers without lines that no live program holds: a program that died
    // left them. Rows this program's windows hold or have open are kept. Returns how many were deleted.
    int removeOrphans(db::Database& db, const DocumentTables& tables, const QString& company, double type);

    // The server-side name of the lock of a header row.
    static QString lockName(const QString& database, const DocumentKey& key);

  private:
    struct Mark {
        int owner = 0;
        bool inserted = false;
    };
    static QString keyText(const DocumentKey& key);
    bool takeLock(db::Database& db, const DocumentKey& key);
    void dropLock(db::Database& db, const DocumentKey& key);

    int lastOwner_ = 0;
    QMultiHash<QString, Mark> marks_;  // by keyText
    QHash<QString, DocumentKey> keys_;
};

// Number never written: a header whose account was never saved (FIRKODTEMP below 1 or empty).
inline constexpr const char* kNeverSavedCondition = "COALESCE(FIRKODTEMP, 0) < 1";

}  // namespace zitra::documents
