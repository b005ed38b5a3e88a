// A connection that died without a close, as after a server host's power cut: the program hears of it only
// when it sends a statement's run. A read then runs once more on a new connection; a write, which may have
// landed for all the program knows, is reported and never sent again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>
#include <vector>

#include "db/commit_in_doubt.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/unanswered_save.h"
#include "testing/dropping_relay.h"
#include "testing/test_database.h"

using zitra::db::Database;
using zitra::db::DbError;
using zitra::testing::DroppingRelay;

namespace {

// A relay that stays silent is waited for this long at most, so no test hangs on it.
constexpr int kReadTimeoutSeconds = 2;

const QString kRead = QStringLiteral("SELECT ADI FROM darkprobe WHERE KODU = ?");

const QString kWrite = QStringLiteral("UPDATE darkprobe SET ADI = ? WHERE KODU = ?");

class DarkConnection : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& shared = zitra::testing::testDatabase();
        shared.execStatic(QStringLiteral("DROP TABLE IF EXISTS darkprobe"));
        shared.execStatic(
            QStringLiteral("CREATE TABLE darkprobe (KODU VARCHAR(5) COLLATE utf8mb4_bin NOT NULL PRIMARY "
                           "KEY, ADI VARCHAR(20))"));
        shared.execStatic(QStringLiteral("INSERT INTO darkprobe VALUES ('A1', 'bir')"));
        auto settings = zitra::testing::privateServer();
        settings.database = zitra::testing::testDatabaseName();
        settings.readTimeoutSeconds = kReadTimeoutSeconds;
        relay = std::make_unique<DroppingRelay>(settings.port);
        db = std::make_unique<Database>(relay->through(settings), QStringLiteral("dark"));
        db->setReconnectPolicy({3, 50});
        // Both statements are kept from their first run, as a program's lookups and saves are.
        EXPECT_EQ(read(), "bir");
        write(QStringLiteral("bir"));
        ASSERT_EQ(db->keptStatements(), 2);
    }

    QString read() { return db->scalar(kRead, {QStringLiteral("A1")}).toString(); }
    void write(const QString& name) { db->exec(kWrite, {name, QStringLiteral("A1")}); }
    QString stored() {
        return zitra::testing::testDatabase()
            .scalar(QStringLiteral("SELECT ADI FROM darkprobe WHERE KODU = 'A1'"))
            .toString();
    }

    std::unique_ptr<DroppingRelay> relay;
    std::unique_ptr<Database> db;
};

struct Ending {
    const char* name;
    DroppingRelay::Dark dark;
};

const std::vector<Ending> kMetAtOnce{
    {"reset", DroppingRelay::Dark::ThenReset},
    {"closed", DroppingRelay::Dark::ThenClose},
};

TEST_F(DarkConnection, aKeptReadOnAConnectionThatDiedRunsOnANewOneAndAWriteIsReportedNotSentAgain) {
    int reconnections = 0;
    for (const Ending& ending : kMetAtOnce) {
        SCOPED_TRACE(ending.name);
        relay->goDark(ending.dark);
        QElapsedTimer took;
        took.start();
        try {
            EXPECT_EQ(read(), "bir");
        } catch (const DbError& error) {
            ADD_FAILURE() << "the read was not run again: " << error.message().toStdString();
        }
        EXPECT_LT(took.elapsed(), 1000 * kReadTimeoutSeconds);
        EXPECT_EQ(db->reconnections(), ++reconnections);
        EXPECT_FALSE(db->connectionLost());

        write(QStringLiteral("bir"));  // kept again on the new connection
        relay->goDark(ending.dark);
        try {
            write(QStringLiteral("yeni"));
            ADD_FAILURE() << "a write on a dead connection reported success";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
            EXPECT_TRUE(error.message().startsWith("Veritabanı sunucusuyla bağlantı koptu"))
                << error.message().toStdString();
        }
        EXPECT_EQ(db->reconnections(), reconnections) << "the write was sent again on a new connection";
        EXPECT_TRUE(db->connectionLost());
        EXPECT_EQ(stored(), "bir");

        // The next statement runs on a new connection, and so does the save the user starts again.
        write(QStringLiteral("yeni"));
        EXPECT_EQ(db->reconnections(), ++reconnections);
        EXPECT_EQ(stored(), "yeni");
        write(QStringLiteral("bir"));
        EXPECT_EQ(read(), "bir");
    }
}

// A server that does not answer at all is not asked twice: the read fails at its time-out, and the next
// statement runs on a new connection.
TEST_F(DarkConnection, aReadToAConnectionThatStaysSilentFailsAtItsTimeOutAndIsNotWaitedForTwice) {
    relay->goDark(DroppingRelay::Dark::StaysSilent);
    QElapsedTimer took;
    took.start();
    try {
        read();
        ADD_FAILURE() << "a silent connection answered";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
    }
    EXPECT_GE(took.elapsed(), 1000 * kReadTimeoutSeconds - 100);
    EXPECT_LT(took.elapsed(), 1500 * kReadTimeoutSeconds);
    EXPECT_EQ(db->reconnections(), 0);
    EXPECT_TRUE(db->connectionLost());
    EXPECT_EQ(read(), "bir");
    EXPECT_EQ(db->reconnections(), 1);
}

TEST_F(DarkConnection, aReadInsideATransactionIsNotRunOnANewConnection) {
    {
        zitra::db::Transaction tx(*db);
        relay->goDark(DroppingRelay::Dark::ThenReset);
        EXPECT_THROW(read(), DbError);
        EXPECT_EQ(db->reconnections(), 0);
        EXPECT_THROW(write(QStringLiteral("yeni")), DbError) << "the lost transaction carried on";
    }
    EXPECT_EQ(stored(), "bir");
    EXPECT_EQ(read(), "bir");
    EXPECT_EQ(db->reconnections(), 1);
}

}  // namespace

// A link that goes silent under a save, at each moment of it. The save ends within the connection's wait,
// telling the connection lost (or, for the commit, that it is not known whether it landed); the save's mark
// is read back before anything is written again, and the row ends saved exactly once. The server's side of
// the silent connection, which still holds the save's transaction and its row lock, is ended from the next
// connection: the save made again neither waits for that lock nor finds the first save landing after it.
TEST_F(DarkConnection, aSaveInALinkGoneSilentEndsWithinTheWaitAndIsStoredOnceOrNotAtAll) {
    auto& shared = zitra::testing::testDatabase();
    shared.execStatic(QStringLiteral("DROP TABLE IF EXISTS darksave"));
    shared.execStatic(
        QStringLiteral("CREATE TABLE darksave (KODU VARCHAR(5) COLLATE utf8mb4_bin NOT NULL PRIMARY KEY, ADI "
                       "VARCHAR(20), SURUM BIGINT NOT NULL DEFAULT 0)"));
    enum class Moment { BeforeTheSave, AfterTheWrite, AnswerWithheld, CommitSwallowed };
    const struct {
        const char* name;
        Moment moment;
        bool landed;
    } cases[] = {
        {"silent before the save", Moment::BeforeTheSave, false},
        {"silent once the write reached the server", Moment::AfterTheWrite, false},
        {"the commit's answer never came", Moment::AnswerWithheld, true},
        {"the commit never reached the server", Moment::CommitSwallowed, false},
    };
    const QString save =
        QStringLiteral("UPDATE darksave SET ADI = ?, SURUM = SURUM + 1 WHERE KODU = ? AND SURUM = ?");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shared.execStatic(QStringLiteral("DELETE FROM darksave"));
        shared.execStatic(QStringLiteral("INSERT INTO darksave VALUES ('A1', 'eski', 0)"));
        const auto saveOnce = [&] {
            zitra::db::Transaction tx(*db);
            db->exec(save, {QStringLiteral("yeni"), QStringLiteral("A1"), 0});
            if (c.moment == Moment::AfterTheWrite)
                relay->goDark(DroppingRelay::Dark::StaysSilent);
            tx.commit();
        };
        if (c.moment == Moment::BeforeTheSave)
            relay->goDark(DroppingRelay::Dark::StaysSilent);
        if (c.moment == Moment::AnswerWithheld)
            relay->cutAt("RELEASE SAVEPOINT", DroppingRelay::Cut::AnswerWithheld);
        if (c.moment == Moment::CommitSwallowed)
            relay->cutAt("RELEASE SAVEPOINT", DroppingRelay::Cut::Swallowed);
        QElapsedTimer took;
        took.start();
        try {
            saveOnce();
            ADD_FAILURE() << "a save on a silent link reported success";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
            // Once the write was sent, the commit is what waits: whether it landed is not known.
            EXPECT_EQ(zitra::db::isCommitInDoubt(error), c.moment != Moment::BeforeTheSave)
                << error.message().toStdString();
            EXPECT_TRUE(error.message().startsWith("Veritabanı sunucusuyla bağlantı"))
                << error.message().toStdString();
        }
        EXPECT_LT(took.elapsed(), 1000 * kReadTimeoutSeconds + 1500);

        // What the window does next: the mark looked for, and the save made again only where it is not
        // there.
        took.restart();
        const bool stood = zitra::db::markStands(*db, QStringLiteral("darksave"),
                                                 {{QStringLiteral("KODU"), QStringLiteral("A1")}}, 1);
        EXPECT_EQ(stood, c.landed);
        if (!stood) {
            zitra::db::Transaction tx(*db);
            EXPECT_EQ(db->execAffected(save, {QStringLiteral("yeni"), QStringLiteral("A1"), 0}), 1);
            tx.commit();
        }
        EXPECT_LT(took.elapsed(), 1000 * kReadTimeoutSeconds)
            << "the second save waited on the first one's lock";
        EXPECT_EQ(shared.scalar(QStringLiteral("SELECT CONCAT(ADI, ':', SURUM) FROM darksave")).toString(),
                  "yeni:1");
    }
}

// A server that cannot be reached behind the relay: the relay takes the connection and closes it at once,
// so the handshake fails as a lost connection would. Whatever the connection was about to do, the user is
// told that the server was not reached, and never that something was not saved.
TEST_F(DarkConnection, aServerNotReachedBehindTheRelayIsToldAsSuchWhateverTheConnectionWasAbout) {
    relay->forwardTo(zitra::testing::portNobodyListensOn());
    const QString notReached = QStringLiteral("Veritabanı sunucusuna bağlanılamadı");
    const auto expectNotReached = [&](const char* what, const std::function<void()>& work) {
        SCOPED_TRACE(what);
        try {
            work();
            ADD_FAILURE() << "no server answered";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
            EXPECT_TRUE(error.message().startsWith(notReached)) << error.message().toStdString();
            EXPECT_FALSE(error.message().contains("kaydedilmedi")) << error.message().toStdString();
        }
    };
    auto settings = relay->through(zitra::testing::privateServer());
    settings.database = zitra::testing::testDatabaseName();
    expectNotReached("opening", [&] { Database(settings, QStringLiteral("not-reached")); });
    // The connection open until now goes, as a stopped server's do.
    relay->goDark(DroppingRelay::Dark::ThenClose);
    expectNotReached("a lookup", [&] { read(); });
    expectNotReached("a save", [&] {
        zitra::db::Transaction tx(*db);
        write(QStringLiteral("yeni"));
        tx.commit();
    });
    expectNotReached("a write on its own", [&] { write(QStringLiteral("yeni")); });
    EXPECT_EQ(stored(), "bir");

    relay->forwardTo(zitra::testing::privateServer().port);
    EXPECT_EQ(read(), "bir");
}
