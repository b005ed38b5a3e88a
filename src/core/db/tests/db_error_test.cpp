/*
 * Checks how a database failure is worded for the user and classified for the program. The first
 * tests build DbError values directly, from a server code and text or from a sentence of the
 * program's own, and need no server. The later ones provoke real failures through a Database and
 * read the error that exec throws, so they need the test server. The last of them works on
 * connections of its own, because each is meant to be lost.
 */
#include "db/db_error.h"

#include <gtest/gtest.h>

#include <optional>

#include "db/database.h"
#include "db/transaction.h"
#include "testing/test_database.h"

using zitra::db::DbError;

namespace {

// Each row goes through fromServer, and the message must start with the Turkish sentence and end
// with the server's text. What stands between the two is left open, so a sentence given here as a
// prefix may go on: for 2006 and 2013 the ending after "koptu" is checked by the last test
// instead.
TEST(DbError, aServerFailureStartsWithOurSentenceAndKeepsTheServersText) {
    struct Case {
        const char* code;
        const char* serverText;
        const char* sentence;
        // Wider than a dropped socket: 1047, and 1180 with this text, also count as lost, though
        // the server did answer, because its node cannot serve the work. A lock wait (1205) or a
        // full disk (1114, 1021) does not count.
        bool lost;
    } cases[] = {
        {"1062", "Duplicate entry 'A1' for key 'PRIMARY'", "Bu anahtarla kayıtlı başka bir kayıt var", false},
        {"2006", "MySQL server has gone away", "Veritabanı sunucusuyla bağlantı koptu", true},
        {"2013", "Lost connection to server during query", "Veritabanı sunucusuyla bağlantı koptu", true},
        {"2002", "Can't connect to server on '127.0.0.1'", "Veritabanı sunucusuna bağlanılamadı", true},
        {"1047", "WSREP has not yet prepared node for application use", "Veritabanı sunucusuna bağlanılamadı",
         true},
        {"1180",
         "Error while appending streaming replication fragment(provider status: Not connected to Primary "
         "Component)",
         "Veritabanı sunucusuna bağlanılamadı", true},
        {"1045", "Access denied for user 'zitra'@'localhost'", "Veritabanı kullanıcı adı ya da şifresi",
         false},
        {"1142", "SELECT command denied to user", "Veritabanı kullanıcısının bu işlem için yetkisi yok",
         false},
        {"1406", "Data too long for column 'ADI' at row 1", "Girilen bilgi alanına sığmıyor", false},
        {"1205", "Lock wait timeout exceeded", "Kayıt başka bir kullanıcının işlemi tarafından kilitli",
         false},
        {"1114", "The table 'stkfis' is full", "Veritabanı diski dolu; kayıt yapılmadı.", false},
        {"1021", "Disk full (./t_1/stkfis); waiting for someone to free some space...",
         "Veritabanı diski dolu; kayıt yapılmadı.", false},
        {"9999", "Something unheard of", "Veritabanı işlemi yapılamadı.", false},
    };
    for (const Case& c : cases) {
        const DbError error = DbError::fromServer(QString::fromUtf8(c.serverText), c.code, "SELECT 1");
        EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.sentence))) << c.code;
        EXPECT_TRUE(error.message().endsWith(QString::fromUtf8(c.serverText))) << c.code;
        EXPECT_EQ(error.detail(), QString::fromUtf8(c.serverText));
        EXPECT_EQ(error.isConnectionLost(), c.lost) << c.code;
        EXPECT_EQ(error.nativeCode(), c.code);
    }
}

// A message given without a server text is shown unchanged, with no general sentence put before
// it, and leaves the detail empty.
TEST(DbError, ourOwnMessagesStandAsWritten) {
    const DbError error(QStringLiteral("Dikkat..! Kullanıcı Kaydı Bulunamadı"));
    EXPECT_EQ(error.message(), "Dikkat..! Kullanıcı Kaydı Bulunamadı");
    EXPECT_TRUE(error.detail().isEmpty());
}

TEST(DbError, aFailingStatementReadsInTurkishWithTheServersWords) {
    auto& db = zitra::testing::testDatabase();
    try {
        db.exec(QStringLiteral("SELECT NOSUCHCOLUMN FROM sirket"));
        // Reached if exec does not throw; FAIL also ends the test here.
        FAIL();
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().startsWith("Veritabanında beklenen bir tablo ya da alan yok"))
            << error.message().toStdString();
        // The sentence covers a missing table as well as a missing column. The column's name in
        // the detail shows that the column was what failed, and not the table sirket.
        EXPECT_TRUE(error.detail().contains("NOSUCHCOLUMN")) << error.detail().toStdString();
    }
}

// A connection lost under a statement (here the server answers later than the connection waits): a read
// outside a transaction says that the list was not read, anything else that the work was not saved.
TEST(DbError, aConnectionLostUnderAReadSaysTheListWasNotRead) {
    auto& shared = zitra::testing::testDatabase();
    shared.execStatic(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS lostprobe (KODU VARCHAR(5) COLLATE utf8mb4_bin NOT NULL PRIMARY KEY)"));
    // The table may be left from an earlier run, hence IGNORE. The row has to be there: SLEEP in a
    // WHERE runs for the rows examined, so on an empty table the statements below would be
    // answered at once.
    shared.execStatic(QStringLiteral("INSERT IGNORE INTO lostprobe (KODU) VALUES ('A1')"));
    auto settings = zitra::testing::privateServer();
    settings.database = zitra::testing::testDatabaseName();
    // The client gives up after one second while SLEEP(4) holds the answer back for four, so the
    // loss comes in the middle of the statement.
    settings.readTimeoutSeconds = 1;
    const char* const notRead = "Veritabanı sunucusuyla bağlantı koptu; liste okunamadı.";
    const char* const notSaved = "Veritabanı sunucusuyla bağlantı koptu; işlem kaydedilmedi.";
    // The first and third cases are the same SELECT; being in a transaction is what changes the
    // sentence. In the UPDATE, SLEEP returns 0 once it has run its time, so "= 1" does not hold
    // and A1 keeps its key for the next case.
    const struct {
        const char* sql;
        bool inTransaction;
        const char* sentence;
    } cases[] = {
        {"SELECT KODU FROM lostprobe WHERE SLEEP(4) = 0", false, notRead},
        {"UPDATE lostprobe SET KODU = 'B1' WHERE SLEEP(4) = 1", false, notSaved},
        {"SELECT KODU FROM lostprobe WHERE SLEEP(4) = 0", true, notSaved},
    };
    for (const auto& c : cases) {
        zitra::db::Database waiting(settings, QStringLiteral("lost-under-statement"));
        waiting.setReconnectPolicy({1, 0});
        // Declared after the connection, so it is destroyed before it, and outside the try, so the
        // transaction still exists when the error is caught.
        std::optional<zitra::db::Transaction> transaction;
        if (c.inTransaction)
            transaction.emplace(waiting);
        try {
            waiting.exec(QString::fromLatin1(c.sql));
            // Unlike FAIL, this records the failure and lets the remaining cases run.
            ADD_FAILURE() << c.sql << " was answered";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.isConnectionLost()) << c.sql;
            EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.sentence)))
                << c.sql << ": " << error.message().toStdString();
        }
    }
}

}  // namespace
