/*
 * The connections' hooks and the test's thread meet through a mutex, a condition variable and
 * flags that are set once and never cleared. The hooks capture `this`, so each object must outlive
 * the use of its hook.
 */
#include "testing/statement_hold.h"

#include <thread>

namespace zitra::testing {

StatementHold::StatementHold(std::function<bool(const QString& sql)> matches)
    : matches_(std::move(matches)) {}

StatementHold::~StatementHold() {
    release();
}

db::Database::StatementHook StatementHold::hook() {
    return [this](const QString& sql, const QVariantList&) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (held_ || !matches_(sql))
            return;
        held_ = true;
        changed_.notify_all();
        // Waiting gives up the mutex, so waitUntilHeld() and release() can take it; if release()
        // came first, the statement goes on at once.
        changed_.wait(lock, [this] { return released_; });
    };
}

bool StatementHold::waitUntilHeld(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return held_; });
}

void StatementHold::release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

db::Database::StatementHook CommandStarted::hook() {
    return [this](const QString&, const QVariantList&) {
        std::lock_guard<std::mutex> lock(mutex_);
        started_ = true;
        changed_.notify_all();
    };
}

bool CommandStarted::waitAndSettle(std::chrono::milliseconds settle, std::chrono::milliseconds timeout) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, timeout, [this] { return started_; }))
            return false;
    }
    // Slept outside the lock, so the hook can still take the mutex for further statements
    // meanwhile.
    std::this_thread::sleep_for(settle);
    return true;
}

}  // namespace zitra::testing
