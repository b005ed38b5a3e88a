#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "db/db_error.h"
#include "db/query.h"
#include "db/statement_pool.h"

namespace zitra::db {

struct ConnectionSettings {
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database;  // may be empty: connected to the server only
    int connectTimeoutSeconds = 30;
    // How long one read or write of a statement may wait for the server; 0 waits as long as it takes. A
    // statement that waits longer fails as a lost connection. The programs' connections wait
    // kWindowWaitSeconds, and the work known to run longer as db/statement_waits.h declares.
    int readTimeoutSeconds = 0;
};

// Whether a bound value reaches the server as NULL: a null variant, or a null text, byte array, date or time
// (the driver sends those as NULL too). A statement may write such a value as the constant NULL instead.
bool boundAsNull(const QVariant& value);
// Whether two values reach the server as the same value: both NULL (of whatever type), or of one type and
// equal, a figure bit for bit (-0 is no 0) and a moment in the same offset. A null text and an empty one
// compare equal as texts, yet one is bound as NULL.
bool boundAlike(const QVariant& a, const QVariant& b);

// One named connection to the MariaDB server. Every statement binds its values; identifiers are written by
// the code, never taken from input. Failures throw DbError.
//
// A connection the server dropped (a restart, a network break) is opened again with the same settings, a few
// tries, before the next statement runs, so a program outlives a restart of the server. A statement is run a
// second time only when it cannot have reached the server (the failure came before it was sent for
// execution), or when it only reads, runs outside a transaction and either the server aborted it for a
// deadlock or its connection was lost under it (once, on a new connection; not after waiting out its read
// time-out, which tells a server that does not answer). A transaction is never carried on over a new
// connection: the server rolled it back when the old one went, so every later step of it fails and the
// caller runs it again whole.
class Database {
  public:
    Database(const ConnectionSettings& settings, const QString& connectionName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& connectionName() const { return name_; }
    // What the connection was opened with (another node of the same cluster is reached with the same login).
    const ConnectionSettings& settings() const { return settings_; }
    QString databaseName() const;
    QSqlDatabase handle() const;

    // Forward-only results are the cheap default; a model that moves back and forth over them needs
    // Scrollable.
    enum class Results { ForwardOnly, Scrollable };

    // Runs one statement with positional (?) parameters and returns the positioned-before-first query.
    // Every text column reads as text, whatever its collation; only binary columns read as bytes.
    Query exec(const QString& sql, const QVariantList& params = {}, Results results = Results::ForwardOnly);
    // Runs a statement with no values at all (DDL, session settings); nothing from input may reach it.
    void execStatic(const QString& sql);
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    std::vector<QVariantMap> rows(const QString& sql, const QVariantList& params = {});
    // Rows changed by an INSERT, UPDATE or DELETE.
    int execAffected(const QString& sql, const QVariantList& params = {});

    bool inTransaction() const { return transactionDepth_ > 0; }
    // True after the server dropped the connection until it has been opened again.
    bool connectionLost() const { return lost_; }
    // How many times a new connection was opened after the server dropped one.
    int reconnections() const { return generation_; }
    // How many prepared statements the connection keeps for their next run.
    int keptStatements() const { return statements_->size(); }

    // How long a read or write of the statements run from now on waits for the server, in seconds (0: as
    // long as it takes): the settings' read time-out until changed, on this connection and on the ones
    // opened after it (db/statement_waits.h changes it for the work known to run long).
    int statementWait() const { return wait_; }
    void setStatementWait(int seconds);

    // Test support, never used by the programs: counts the statements run from now on, and makes the n-th of
    // them fail as a server error would (0: none fails).
    void failStatementAt(int n) {
        failAt_ = n;
        statementCount_ = 0;
    }
    int statementCount() const { return statementCount_; }
    // Called with each statement's text and values before it runs (a test pauses a program there, or reads
    // the plan of what it ran).
    using StatementHook = std::function<void(const QString& sql, const QVariantList& params)>;
    void setStatementHook(StatementHook hook) { statementHook_ = std::move(hook); }

    // Tries at opening the connection again, and the pause before each further try.
    struct ReconnectPolicy {
        int tries = 3;
        int pauseMilliseconds = 500;
    };
    void setReconnectPolicy(const ReconnectPolicy& policy) { policy_ = policy; }

  private:
    friend class Transaction;
    void begin();
    void commit();
    void rollback();

    // Where a connection stands on the server: its number there and the server's run. A connection left
    // behind on the same run of the same server (one whose link went silent) is ended from its successor.
    struct ServerSide {
        qulonglong connection = 0;
        QString host;
        int port = 0;
        qlonglong started = 0;  // the server's start, in seconds since the epoch
    };
    void open(const QString& name);
    // Before a statement: a connection known to be gone is opened again; inside a transaction it is not, the
    // transaction is lost.
    void ensureConnection();
    void reconnect();
    // Turns a failure into the DbError to throw, noting a lost connection (and dooming the transaction).
    DbError failure(const QSqlError& error, const QString& statement);
    // Whether a statement that failed after `milliseconds` waited as long as a read may wait for the server.
    bool waitedOutReadTimeout(qint64 milliseconds) const;
    // Ends on the server the connection `left` names when it is still there, on the run the current one
    // stands on: its transaction goes, with its locks, before this connection does anything, so that nothing
    // sent on it can still land after.
    void endLeftBehind(const ServerSide& left);
    QString nameOf(int generation) const;
    QString currentName() const;

    QString name_;
    ConnectionSettings settings_;
    ReconnectPolicy policy_;
    int wait_ = 0;
    // The wait the current connection has.
    int liveWait_ = 0;
    std::optional<ServerSide> serverSide_;
    int generation_ = 0;
    bool lost_ = false;
    int transactionDepth_ = 0;
    bool rollbackOnly_ = false;
    int failAt_ = 0;
    int statementCount_ = 0;
    StatementHook statementHook_;
    std::shared_ptr<StatementPool> statements_ = std::make_shared<StatementPool>();
};

// Quotes an identifier the code itself names (a table list read from the server, say) for joining into SQL.
QString quoteIdentifier(const QString& identifier);
// True for plain identifiers ([A-Za-z_][A-Za-z0-9_]*), the only names the helpers accept.
bool isPlainIdentifier(const QString& identifier);

}  // namespace zitra::db
