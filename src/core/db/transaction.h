#pragma once

#include <QString>

#include "db/database.h"

namespace zitra::db {

// All of a document's writes land together or not at all: commit() at the end, and any exit before it rolls
// back. Guards nest: only the outermost talks to the server, and an inner guard left without commit() dooms
// the whole transaction, so a failed step can never be committed by its caller.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

  private:
    Database& db_;
    bool done_ = false;
};

// What a command tells the user when other users' work kept colliding with it and nothing was stored.
QString conflictMessage();

// How often a command that collides is run before the user is told.
inline constexpr int kConflictAttempts = 4;

// A short pause before the next attempt, longer after each collision and never the same for two attempts at
// once, so two colliding commands do not meet again at the same moment.
void pauseBeforeRetry(int attempt);

// How many runs of colliding commands this process has started again (for the load runs' figures).
long conflictRetries();

// Runs `command`, which opens its own Transaction and returns its result. When the server rolled the
// transaction back for a collision with another one (DbError::isConflict), none of its writes remain and the
// command runs again whole, up to `attempts` times; then a DbError with conflictMessage() is thrown. Inside
// an open transaction the command runs once: only the outermost transaction can be run again. Any other
// failure is thrown as it came.
template <class Command>
auto retryOnConflict(Database& db, Command&& command, int attempts = kConflictAttempts)
    -> decltype(command()) {
    for (int attempt = 1;; ++attempt) {
        try {
            return command();
        } catch (const DbError& error) {
            if (!error.isConflict() || db.inTransaction())
                throw;
            if (attempt >= attempts)
                throw DbError(conflictMessage(), error.nativeCode(), error.statement());
        }
        pauseBeforeRetry(attempt);
    }
}

}  // namespace zitra::db
