#pragma once

#include <QString>
#include <QVariantList>
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

#include "db/transaction.h"
#include "testing/test_database.h"

namespace zitra::documents::test {

// Another user's transaction that starts when the save on the test database sends the first statement
// `starts` picks: on a connection of its own it runs `first`, lets the save go on, waits 300 ms while the
// save goes on, then runs `then` and commits. Every statement `starts` picks is counted. finish() (or the
// end of the object) takes the hook off and waits for the other user's end.
class AnotherUserDuringSave {
  public:
    struct Statement {
        QString sql;
        QVariantList params;
    };

    AnotherUserDuringSave(QString connection, std::function<bool(const QString& sql)> starts,
                          std::vector<Statement> first, std::vector<Statement> then)
        : connection_(std::move(connection)),
          starts_(std::move(starts)),
          first_(std::move(first)),
          then_(std::move(then)) {
        zitra::testing::testDatabase().setStatementHook([this](const QString& sql, const QVariantList&) {
            if (!starts_(sql) || ++picked_ != 1)
                return;
            other_ = std::thread([this] { run(); });
            holds_.wait();
        });
    }
    ~AnotherUserDuringSave() { finish(); }
    AnotherUserDuringSave(const AnotherUserDuringSave&) = delete;
    AnotherUserDuringSave& operator=(const AnotherUserDuringSave&) = delete;

    void finish() {
        zitra::testing::testDatabase().setStatementHook({});
        if (other_.joinable())
            other_.join();
    }

    // How many of the save's statements `starts` picked.
    int picked() const { return picked_; }
    bool failed() const { return failed_.load(); }
    // The other user's failure, once finish() returned.
    const QString& error() const { return error_; }

  private:
    void run() {
        bool letGo = false;
        try {
            auto db = zitra::testing::openConnection(connection_);
            zitra::db::Transaction transaction(*db);
            for (const Statement& s : first_) db->exec(s.sql, s.params);
            holds_.count_down();
            letGo = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            for (const Statement& s : then_) db->exec(s.sql, s.params);
            transaction.commit();
        } catch (const zitra::db::DbError& failure) {
            failed_ = true;
            error_ = failure.message();
            if (!letGo)
                holds_.count_down();
        }
    }

    QString connection_;
    std::function<bool(const QString&)> starts_;
    std::vector<Statement> first_;
    std::vector<Statement> then_;
    std::latch holds_{1};
    int picked_ = 0;
    std::atomic<bool> failed_{false};
    QString error_;
    std::thread other_;
};

}  // namespace zitra::documents::test
