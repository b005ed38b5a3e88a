#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "db/database.h"

namespace zitra::testing {

// Holds one connection just before a chosen statement until the test lets it go: the way a test puts a
// second user's command into the middle of the first one's transaction. Only the first matching statement
// waits, so a command run again after a collision goes through.
class StatementHold {
  public:
    explicit StatementHold(std::function<bool(const QString& sql)> matches);
    ~StatementHold();
    StatementHold(const StatementHold&) = delete;
    StatementHold& operator=(const StatementHold&) = delete;

    // The hook to install on the held connection.
    db::Database::StatementHook hook();
    // True once the held connection waits at the statement; false after the timeout.
    bool waitUntilHeld(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    void release();

  private:
    std::function<bool(const QString&)> matches_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
};

// A hook that tells when its connection runs its first statement, and a wait for that moment and a little
// more: long enough for the other user's command to have reached the lock the held one keeps (the test
// user may not read the server's lock waits).
class CommandStarted {
  public:
    db::Database::StatementHook hook();
    // False when the command did not start before the timeout.
    bool waitAndSettle(std::chrono::milliseconds settle = std::chrono::milliseconds(500),
                       std::chrono::milliseconds timeout = std::chrono::seconds(20));

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
};

}  // namespace zitra::testing
