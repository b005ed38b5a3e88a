#include "db/database.h"

#include "db/client_connection.h"
#include "db/commit_in_doubt.h"
#include "db/statement_reset.h"
#include "db/transaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zitra::db {

namespace {

DbError errorFrom(const QSqlError& error, const QString& statement,
                  StatementKind kind = StatementKind::MayChange) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return DbError::fromServer(text, error.nativeErrorCode(), statement, kind);
}

// A statement that changes nothing on the server: a listing's or a lookup's (a lock taken by a function is a
// change).
bool changesNothing(const QString& sql) {
    static const QRegularExpression read(
        QStringLiteral("^[\\s(]*(SELECT|SHOW|WITH|DESCRIBE|DESC|EXPLAIN)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lock(
        QStringLiteral("\\b(GET_LOCK|RELEASE_LOCK|RELEASE_ALL_LOCKS)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    return read.match(sql).hasMatch() && !lock.match(sql).hasMatch();
}

// Reported with the code of a lost connection, so callers see the failure as one.
const char* const kLostCode = "2013";

// The server's "too many prepared statements" and the client's "the statement's result changed shape".
const char* const kTooManyStatementsCode = "1461";
const char* const kNewMetadataCode = "2057";
// A deadlock: the server rolled the statement back.
const char* const kReadAbortedCode = "1213";

// A connection attempt that failed only after this long met a server that did not answer.
constexpr qint64 kUnansweredMilliseconds = 5000;

// How long a connection left behind is waited for to end on the server (a long transaction takes a while to
// roll back), and the pause between two looks.
constexpr int kLeftBehindMilliseconds = 5000;
constexpr unsigned long kLeftBehindLookMilliseconds = 20;

// The connection's number and the server's run it stands on, read once as it opens.
const char* const kServerSide =
    "SELECT CONNECTION_ID(), @@hostname, @@port, UNIX_TIMESTAMP() - VARIABLE_VALUE FROM "
    "information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = 'UPTIME'";
// Two reads of the server's start differ by the second that passed between them at most.
constexpr qlonglong kStartTolerance = 2;

// A statement that only reads: run again, it changes nothing the first run did not.
bool onlyReads(const QString& sql) {
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

// The values a prepared statement runs with, handed to its result as one list. The driver reads the
// positional values from that list alone; QSqlQuery::bindValue names each value it binds (":0", ":1", ...)
// and files the name in a hash first, which for a document's lines statement of some thousand values cost
// more than the driver's own work with them.
class BoundValues : public QSqlResult {
  public:
    static void set(QSqlQuery& query, const QVariantList& params) {
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
        if (const QSqlResult* result = query.result()) {
            using List = QVariantList& (QSqlResult::*)() const;
            const List values = &BoundValues::boundValues;
            (result->*values)() = params;
            return;
        }
#endif
        for (int i = 0; i < params.size(); ++i) query.bindValue(i, params[i]);
    }
};

}  // namespace

Database::Database(const ConnectionSettings& settings, const QString& connectionName)
    : name_(connectionName), settings_(settings), wait_(std::max(0, settings.readTimeoutSeconds)) {
    open(currentName());
}

Database::~Database() {
    // The kept statements belong to the connections closed here.
    statements_->clear();
    for (int generation = 0; generation <= generation_; ++generation) {
        const QString name = nameOf(generation);
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen()) {
                if (generation == generation_ && transactionDepth_ > 0 && !lost_)
                    db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QString Database::nameOf(int generation) const {
    return generation == 0 ? name_ : name_ + QLatin1Char('#') + QString::number(generation);
}

QString Database::currentName() const {
    return nameOf(generation_);
}

void Database::open(const QString& name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(name);
        throw DbError(QStringLiteral("MySQL sürücüsü yüklenemedi"));
    }
    db.setHostName(settings_.host);
    db.setPort(settings_.port);
    db.setUserName(settings_.user);
    db.setPassword(settings_.password);
    db.setDatabaseName(settings_.database);
    QString options = QStringLiteral("CLIENT_INTERACTIVE;CLIENT_ODBC;MYSQL_OPT_CONNECT_TIMEOUT=%1")
                          .arg(settings_.connectTimeoutSeconds);
    if (wait_ > 0)
        options += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1").arg(wait_);
    db.setConnectOptions(options);
    // Whatever fails while the connection is being opened, the server was not reached for the window.
    std::optional<DbError> error;
    std::optional<ServerSide> side;
    if (!db.open()) {
        error = errorFrom(db.lastError(), {}, StatementKind::Opening);
    } else {
        // Strict mode refuses a text longer than its column instead of cutting it silently.
        for (const char* sql : {"SET SESSION sql_mode = "
                                "'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'",
                                "SET NAMES utf8mb4 COLLATE utf8mb4_turkish_ci", kServerSide}) {
            QSqlQuery query(db);
            const bool serverSide = sql == kServerSide;
            if (!query.exec(QString::fromLatin1(sql))) {
                // Where the connection stands is wanted only to end it once it is left behind: a server that
                // will not tell (a cluster node not serving reads yet) is connected to all the same, and a
                // connection gone meanwhile is met by the next statement.
                if (serverSide)
                    break;
                error = errorFrom(query.lastError(), QString::fromLatin1(sql), StatementKind::Opening);
                break;
            }
            if (serverSide && query.next())
                side = ServerSide{query.value(0).toULongLong(), query.value(1).toString(),
                                  query.value(2).toInt(), query.value(3).toLongLong()};
        }
    }
    if (error) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw *error;
    }
    probeSilentLink(db);
    liveWait_ = wait_;
    serverSide_ = side;
}

void Database::endLeftBehind(const ServerSide& left) {
    if (!serverSide_ || left.host != serverSide_->host || left.port != serverSide_->port ||
        std::abs(left.started - serverSide_->started) > kStartTolerance ||
        left.connection == serverSide_->connection)
        return;
    QSqlDatabase db = handle();
    const auto stillThere = [&db, &left] {
        QSqlQuery look(db);
        look.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"));
        look.addBindValue(left.connection);
        return look.exec() && look.next() && look.value(0).toLongLong() > 0;
    };
    if (!stillThere())
        return;
    // The number is the server's own, read from it, not a value from input. A connection that ended
    // meanwhile is unknown to the server by now, which is all that is asked.
    QSqlQuery(db).exec(QStringLiteral("KILL CONNECTION %1").arg(left.connection));
    QElapsedTimer waited;
    waited.start();
    while (stillThere() && waited.elapsed() < kLeftBehindMilliseconds)
        QThread::msleep(kLeftBehindLookMilliseconds);
}

void Database::setStatementWait(int seconds) {
    wait_ = std::max(0, seconds);
    if (wait_ == liveWait_ || lost_)
        return;
    if (changeWait(handle(), liveWait_, wait_)) {
        liveWait_ = wait_;
        return;
    }
    // The next connection opened takes it; this one keeps the wait it has.
    static bool told = false;
    if (!std::exchange(told, true))
        qWarning("database: the wait of an open connection cannot be changed with this client library");
}

void Database::reconnect() {
    // Results read from the old connection stay readable (a lookup list a window shows), so it is left
    // registered and the new one gets a name of its own.
    std::optional<DbError> last;
    const int tries = std::max(1, policy_.tries);
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0)
            QThread::msleep(static_cast<unsigned long>(std::max(0, policy_.pauseMilliseconds)));
        QElapsedTimer elapsed;
        elapsed.start();
        try {
            const std::optional<ServerSide> left = serverSide_;
            open(nameOf(generation_ + 1));
            statements_->clear();
            ++generation_;
            lost_ = false;
            if (left)
                endLeftBehind(*left);
            return;
        } catch (const DbError& error) {
            last = error;
        }
        // A server that let the attempt wait out its time-out is not answering at all: more tries would only
        // hold the window longer.
        if (elapsed.elapsed() >= kUnansweredMilliseconds)
            break;
    }
    throw *last;
}

void Database::ensureConnection() {
    if (!lost_)
        return;
    if (transactionDepth_ > 0)
        throw DbError(QStringLiteral("Veritabanı sunucusuyla bağlantı işlem sürerken koptu; işlemin hiçbir "
                                     "adımı kaydedilmedi. Sunucuya yeniden ulaşılınca tekrar deneyin."),
                      QString::fromLatin1(kLostCode));
    reconnect();
}

bool Database::waitedOutReadTimeout(qint64 milliseconds) const {
    // A read fails at its time-out; a connection found broken fails at once.
    return liveWait_ > 0 && milliseconds * 10 >= qint64(liveWait_) * 9000;
}

DbError Database::failure(const QSqlError& error, const QString& statement) {
    const bool read = transactionDepth_ == 0 && changesNothing(statement);
    DbError result = errorFrom(error, statement, read ? StatementKind::Read : StatementKind::MayChange);
    if (result.isConnectionLost()) {
        lost_ = true;
        if (transactionDepth_ > 0)
            rollbackOnly_ = true;
    }
    return result;
}

QString Database::databaseName() const {
    return handle().databaseName();
}

QSqlDatabase Database::handle() const {
    return QSqlDatabase::database(currentName(), false);
}

Query Database::exec(const QString& sql, const QVariantList& params, Results results) {
    ensureConnection();
    if (++statementCount_ == failAt_) {
        failAt_ = 0;
        throw DbError::fromServer(QStringLiteral("statement failed on purpose"), QStringLiteral("1105"), sql);
    }
    if (statementHook_)
        statementHook_(sql, params);
    const bool keep = results == Results::ForwardOnly && StatementPool::keeps(sql);
    if (!keep && StatementPool::changesSchema(sql))
        statements_->clear();
    int readAborts = 0;
    for (bool retried = false;; retried = true) {
        std::optional<QSqlQuery> kept = keep ? statements_->take(sql, generation_) : std::nullopt;
        QSqlQuery query = kept ? std::move(*kept) : QSqlQuery(handle());
        if (!kept) {
            query.setForwardOnly(results == Results::ForwardOnly);
            QElapsedTimer preparing;
            preparing.start();
            if (!query.prepare(sql)) {
                const QSqlError error = query.lastError();
                // The server holds as many prepared statements as it takes: this connection's kept ones go.
                if (!retried && error.nativeErrorCode() == QLatin1String(kTooManyStatementsCode) &&
                    statements_->size() > 0) {
                    statements_->clear();
                    continue;
                }
                // Preparing executes nothing, so outside a transaction a connection found gone here is opened
                // again and the statement tried once more on it; not one that waited out its time-out.
                if (!retried && transactionDepth_ == 0 && isConnectionLossCode(error.nativeErrorCode()) &&
                    !waitedOutReadTimeout(preparing.elapsed())) {
                    lost_ = true;
                    reconnect();
                    continue;
                }
                throw failure(error, sql);
            }
        }
        BoundValues::set(query, params);
        const std::uint64_t resetsFailedBefore = failedStatementResets();
        QElapsedTimer ran;
        ran.start();
        if (!query.exec()) {
            const QSqlError error = query.lastError();
            const bool lostOutsideTransaction =
                transactionDepth_ == 0 && isConnectionLossCode(error.nativeErrorCode());
            // A kept statement whose table changed since it was prepared reports it before it runs: it is
            // prepared again.
            if (kept && !retried && error.nativeErrorCode() == QLatin1String(kNewMetadataCode)) {
                statements_->clear();
                continue;
            }
            // A statement whose reset met a lost connection (one the server closed shows there) was never
            // sent to run: outside a transaction it runs on a new connection, as a statement that failed to
            // prepare does.
            if (!retried && lostOutsideTransaction && failedStatementResets() != resetsFailedBefore) {
                lost_ = true;
                reconnect();
                continue;
            }
            // A connection that died without a close (a server host cut off, a network that went dark and
            // then reset it) shows only when the run is sent. A read changed nothing, so outside a
            // transaction it runs once more on a new connection; a write may have landed and is reported.
            // A read that waited out its time-out met a server that does not answer, and would only be
            // waited for again.
            if (!retried && lostOutsideTransaction && onlyReads(sql) &&
                !waitedOutReadTimeout(ran.elapsed())) {
                lost_ = true;
                reconnect();
                continue;
            }
            // Outside a transaction a read that the server aborted for a collision changed nothing: it runs
            // again, as often as a command collides (a cluster node aborts a read whose rows a write
            // replicated from another node needs, and a node catching up after a rejoin may abort the same
            // read twice).
            if (transactionDepth_ == 0 && error.nativeErrorCode() == QLatin1String(kReadAbortedCode) &&
                onlyReads(sql) && ++readAborts < kConflictAttempts)
                continue;
            throw failure(error, sql);  // it may have run: never repeated
        }
        if (!keep)
            return Query(std::move(query));
        return Query(std::move(query), StatementHome{statements_, sql, generation_});
    }
}

void Database::execStatic(const QString& sql) {
    ensureConnection();
    if (StatementPool::changesSchema(sql))
        statements_->clear();
    QSqlQuery query(handle());
    if (!query.exec(sql))
        throw failure(query.lastError(), sql);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    Query query = exec(sql, params);
    return query.next() ? query.value(0) : QVariant();
}

bool boundAsNull(const QVariant& value) {
    if (value.isNull())
        return true;
    switch (value.typeId()) {
        case QMetaType::QString:
            return static_cast<const QString*>(value.constData())->isNull();
        case QMetaType::QByteArray:
            return static_cast<const QByteArray*>(value.constData())->isNull();
        case QMetaType::QDate:
            return static_cast<const QDate*>(value.constData())->isNull();
        case QMetaType::QTime:
            return static_cast<const QTime*>(value.constData())->isNull();
        case QMetaType::QDateTime:
            return static_cast<const QDateTime*>(value.constData())->isNull();
        default:
            return false;
    }
}

bool boundAlike(const QVariant& a, const QVariant& b) {
    const bool nullA = boundAsNull(a);
    if (nullA != boundAsNull(b))
        return false;
    if (nullA)
        return true;
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
        case QMetaType::Double:
            return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
        case QMetaType::Float:
            return std::bit_cast<quint32>(a.toFloat()) == std::bit_cast<quint32>(b.toFloat());
        case QMetaType::QDateTime: {
            const auto* x = static_cast<const QDateTime*>(a.constData());
            const auto* y = static_cast<const QDateTime*>(b.constData());
            return *x == *y && x->timeSpec() == y->timeSpec() && x->offsetFromUtc() == y->offsetFromUtc();
        }
        default:
            return a == b;
    }
}

std::vector<QVariantMap> Database::rows(const QString& sql, const QVariantList& params) {
    Query query = exec(sql, params);
    std::vector<QVariantMap> result;
    if (query.size() > 0)
        result.reserve(std::size_t(query.size()));
    // The column names are read once, and each row's map is filled in their sorted order from its end: a
    // document's lines come back thousands at a time, and a record and a search per value cost more than the
    // values themselves. A name given twice keeps its last column's value, as before.
    const QStringList columns = query.columnNames();
    std::vector<std::pair<QString, int>> order;
    order.reserve(std::size_t(columns.size()));
    for (int i = 0; i < columns.size(); ++i) order.emplace_back(columns[i], i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    while (query.next()) {
        QVariantMap row;
        for (const auto& [name, column] : order) row.insert(row.cend(), name, query.value(column));
        result.push_back(std::move(row));
    }
    return result;
}

int Database::execAffected(const QString& sql, const QVariantList& params) {
    return exec(sql, params).numRowsAffected();
}

namespace {

// The mark a transaction sets at its start and finds again at its commit. A server may roll a transaction
// back under the program and still answer its next statements without an error (a cluster node does so when
// a write replicated from another node aborts it between two statements): those statements then run outside
// it. With autocommit off while the transaction runs they cannot commit on their own, and a mark that is gone
// at the commit tells that what would be committed is not the transaction that began.
const char* const kNoSuchSavepointCode = "1305";
// How the lost transaction is reported: as the collision it is, so that the command runs again whole.
const char* const kDeadlockCode = "1213";
// With autocommit off every statement runs inside the session's transaction until it ends, so the mark alone
// opens it: no START TRANSACTION is sent. Turning autocommit on again commits that transaction, so the commit
// is that one statement too; when the commit fails (a cluster's certification refuses the write set) the
// statement reports the error, the transaction is rolled back and autocommit stays off until turned on.
// Each pair goes to the server in one round trip, as the bare BEGIN and COMMIT would: the server runs the
// second statement only when the first succeeded, and reports each one's outcome in its turn.
const char* const kOpening = "SET autocommit = 0; SAVEPOINT zitra_whole";
const char* const kOpeningSteps[] = {"SET autocommit = 0", "SAVEPOINT zitra_whole"};
const char* const kEnding = "RELEASE SAVEPOINT zitra_whole; SET autocommit = 1";
const char* const kEndingSteps[] = {"RELEASE SAVEPOINT zitra_whole", "COMMIT"};
const char* const kAutocommitOn = "SET autocommit = 1";

// The statements of `sql` run in one round trip: the failure of the first that failed (the rest did not run),
// with its place among them; none when every one ran.
std::optional<std::pair<QSqlError, int>> runTogether(QSqlQuery& query, const char* sql) {
    if (!query.exec(QString::fromLatin1(sql)))
        return std::pair{query.lastError(), 0};
    for (int step = 1;; ++step) {
        if (!query.nextResult()) {
            if (query.lastError().isValid())
                return std::pair{query.lastError(), step};
            return std::nullopt;
        }
    }
}

std::optional<std::pair<QSqlError, QString>> startTransaction(QSqlDatabase& db) {
    QSqlQuery steps(db);
    if (const auto failed = runTogether(steps, kOpening))
        return std::pair{failed->first, QString::fromLatin1(kOpeningSteps[failed->second])};
    return std::nullopt;
}

// Ends a transaction the commit did not: rolled back, and statements outside a transaction commit on their
// own again. False when autocommit could not be turned on: such a connection would keep every later write
// uncommitted, so it must not be used again.
bool endTransaction(QSqlDatabase db) {
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    for (int attempt = 0; attempt < 2; ++attempt)
        if (QSqlQuery(db).exec(QString::fromLatin1(kAutocommitOn)))
            return true;
    return false;
}

// The outermost transaction ends: the connection's state follows.
struct TransactionState {
    bool& lost;
    int& depth;
    bool& rollbackOnly;
};

void finishTransaction(QSqlDatabase db, bool committed, TransactionState state) {
    if (!committed && !state.lost && !endTransaction(db))
        state.lost = true;
    state.depth = 0;
    state.rollbackOnly = false;
}

}  // namespace

void Database::begin() {
    if (transactionDepth_ == 0) {
        ensureConnection();
        QSqlDatabase db = handle();
        QElapsedTimer started;
        started.start();
        if (auto failed = startTransaction(db)) {
            // Nothing of the transaction has run yet: on a connection found gone it starts on a new one. One
            // that waited out its time-out met a server that does not answer, and is not waited for twice.
            if (isConnectionLossCode(failed->first.nativeErrorCode()) &&
                !waitedOutReadTimeout(started.elapsed())) {
                lost_ = true;
                reconnect();
                db = handle();
                failed = startTransaction(db);
            }
            if (failed) {
                const DbError error = failure(failed->first, failed->second);
                finishTransaction(handle(), false, {lost_, transactionDepth_, rollbackOnly_});
                throw error;
            }
        }
        rollbackOnly_ = false;
    }
    ++transactionDepth_;
}

void Database::commit() {
    if (transactionDepth_ == 0)
        throw DbError(QStringLiteral("Açık bir işlem yok"));
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        return;
    }
    QSqlDatabase db = handle();
    if (rollbackOnly_) {
        finishTransaction(handle(), false, {lost_, transactionDepth_, rollbackOnly_});
        throw DbError(QStringLiteral("İşlemin bir adımı başarısız oldu; hiçbir değişiklik kaydedilmedi"));
    }
    QSqlQuery ending(db);
    if (const auto failed = runTogether(ending, kEnding)) {
        const QSqlError& sqlError = failed->first;
        const bool markFound = failed->second > 0;
        DbError error = failure(sqlError, QString::fromLatin1(kEndingSteps[std::min(failed->second, 1)]));
        if (!markFound && sqlError.nativeErrorCode() == QLatin1String(kNoSuchSavepointCode))
            error = DbError::fromServer(QStringLiteral("the server rolled the transaction back"),
                                        QString::fromLatin1(kDeadlockCode), QStringLiteral("COMMIT"));
        else if (lost_ && (markFound || error.isConnectionLost())) {
            // The server may have committed just before the connection went: the commit went with the mark.
            finishTransaction(handle(), false, {lost_, transactionDepth_, rollbackOnly_});
            throw CommitInDoubt(error.detail(), error.nativeCode(), error.statement());
        }
        finishTransaction(handle(), false, {lost_, transactionDepth_, rollbackOnly_});
        throw error;
    }
    finishTransaction(handle(), true, {lost_, transactionDepth_, rollbackOnly_});
}

void Database::rollback() {
    if (transactionDepth_ == 0)
        return;
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        rollbackOnly_ = true;
        return;
    }
    // A connection that went took its transaction with it.
    finishTransaction(handle(), false, {lost_, transactionDepth_, rollbackOnly_});
}

QString quoteIdentifier(const QString& identifier) {
    // Statements quote every column of a table, so this runs often: a name without backticks (nearly all of
    // them) is quoted with one allocation and no search for backticks to double.
    if (!identifier.contains(QLatin1Char('`'))) {
        QString quoted;
        quoted.reserve(identifier.size() + 2);
        quoted.append(QLatin1Char('`')).append(identifier).append(QLatin1Char('`'));
        return quoted;
    }
    QString escaped = identifier;
    escaped.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + escaped + QLatin1Char('`');
}

bool isPlainIdentifier(const QString& identifier) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(identifier).hasMatch();
}

}  // namespace zitra::db
