// The private server keeps what it committed: every commit is on disk before the server answers it, unless a
// caller (the tests) asks for the relaxed mode. Each start applies the mode asked for, also to a server that
// is already running.
#include <gtest/gtest.h>

#include <QByteArray>

#include "db/database.h"
#include "testing/scratch_server.h"

namespace {

// Sets ZITRA_DB_DURABILITY for the starts of this test and puts back what the run had.
class DurabilityAsked {
  public:
    DurabilityAsked() : had_(qEnvironmentVariableIsSet(kName)), before_(qgetenv(kName)) {}
    ~DurabilityAsked() {
        if (had_)
            qputenv(kName, before_);
        else
            qunsetenv(kName);
    }
    void ask(const char* mode) {
        if (mode)
            qputenv(kName, mode);
        else
            qunsetenv(kName);
    }

  private:
    static constexpr const char* kName = "ZITRA_DB_DURABILITY";
    bool had_;
    QByteArray before_;
};

int flushSetting(const zitra::testing::ScratchServer& server) {
    zitra::db::Database db(server.server(), QStringLiteral("durability-probe"));
    return db.scalar(QStringLiteral("SELECT @@GLOBAL.innodb_flush_log_at_trx_commit")).toInt();
}

TEST(ServerDurability, eachStartAppliesTheModeAskedForAndDurableIsTheDefault) {
    DurabilityAsked asked;
    asked.ask(nullptr);
    zitra::testing::ScratchServer server;
    EXPECT_EQ(flushSetting(server), 1) << "a start that names no mode is durable";
    asked.ask("relaxed");
    server.start();
    EXPECT_EQ(flushSetting(server), 2) << "the running server takes the relaxed mode";
    asked.ask("durable");
    server.start();
    EXPECT_EQ(flushSetting(server), 1) << "and back";
    asked.ask("relaxed");
    server.start();
    server.stop();
    asked.ask(nullptr);
    server.start();
    EXPECT_EQ(flushSetting(server), 1) << "a server started afresh is durable";
}

}  // namespace
