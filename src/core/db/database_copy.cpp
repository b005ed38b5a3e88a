#include "db/database_copy.h"

#include <QProcess>
#include <cstring>

#include "db/client_option_file.h"
#include "db/server_databases.h"

namespace zitra::db {

namespace {

constexpr qint64 kMaxPendingBytes = 8 * 1024 * 1024;
constexpr int kWaitMs = 100;

void requirePlainName(const QString& name) {
    if (!isPlainIdentifier(name) || name.size() + int(std::strlen(kLoadingSuffix)) > 64)
        throw DbError(QStringLiteral("Geçersiz veritabanı adı: %1").arg(name));
}

QStringList connectionArguments(const ClientOptionFile& options, const ConnectionSettings& connection) {
    const QString host =
        connection.host.trimmed().isEmpty() ? QStringLiteral("127.0.0.1") : connection.host.trimmed();
    return {options.argument(),
            QStringLiteral("--protocol=TCP"),
            QStringLiteral("--host=") + host,
            QStringLiteral("--port=") + QString::number(connection.port),
            QStringLiteral("--user=") + connection.user,
            QStringLiteral("--default-character-set=utf8mb4")};
}

// Finds the table each CREATE TABLE of the dump starts, reading the stream as it passes to the client.
class TableSpotter {
  public:
    // Calls found(name) for every table whose definition starts in `chunk`.
    template <typename Found>
    void feed(const QByteArray& chunk, Found&& found) {
        const char* data = chunk.constData();
        qsizetype pos = 0;
        const qsizetype size = chunk.size();
        while (pos < size) {
            const void* nl = std::memchr(data + pos, '\n', size_t(size - pos));
            const qsizetype end = nl ? static_cast<const char*>(nl) - data : size;
            if (head_.size() < kHeadBytes)
                head_.append(data + pos, qMin(end - pos, kHeadBytes - head_.size()));
            if (!nl)
                break;
            inspect(found);
            head_.clear();
            pos = end + 1;
        }
    }

  private:
    static constexpr qsizetype kHeadBytes = 96;

    template <typename Found>
    void inspect(Found&& found) {
        static const QByteArray prefix("CREATE TABLE `");
        if (!head_.startsWith(prefix))
            return;
        const qsizetype close = head_.indexOf('`', prefix.size());
        if (close > prefix.size())
            found(QString::fromUtf8(head_.mid(prefix.size(), close - prefix.size())));
    }

    QByteArray head_;
};

QString toolError(QProcess& process, const QString& program) {
    QString text = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (!text.isEmpty())
        return text;
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("%1 çalıştırılamadı").arg(program);
    return QStringLiteral("%1 hata ile sonlandı (çıkış kodu %2)").arg(program).arg(process.exitCode());
}

bool failed(QProcess& process) {
    return process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
}

void stop(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QStringList dumpArguments(const QStringList& common, const DatabaseDump& dump) {
    QStringList arguments = common;
    arguments << QStringLiteral("--single-transaction") << QStringLiteral("--skip-lock-tables")
              << QStringLiteral("--no-create-db") << QStringLiteral("--skip-comments")
              << QStringLiteral("--hex-blob") << QStringLiteral("--max-allowed-packet=1G");
    for (const QString& table : dump.tablesWithoutRows)
        arguments << QStringLiteral("--ignore-table-data=%1.%2").arg(dump.database, table);
    arguments << QStringLiteral("--") << dump.database;
    return arguments;
}

// Runs the dump into the client; throws DbError with the failing tool's text.
void pipeDump(const ConnectionSettings& connection, const DatabaseCopy& copy, const QString& source,
              const QString& work, const QStringList& sourceTables) {
    ClientOptionFile options(connection.password);
    QStringList clientArguments = connectionArguments(options, connection);
    clientArguments << QStringLiteral("--batch") << QStringLiteral("--max-allowed-packet=1G")
                    << QStringLiteral("--database=") + work;

    DatabaseDump dump;
    dump.database = source;
    dump.tools = copy.tools;
    for (const QString& table : copy.tablesWithoutRows) {
        for (const QString& existing : sourceTables) {
            if (existing.compare(table, Qt::CaseInsensitive) == 0)
                dump.tablesWithoutRows << existing;
        }
    }

    QProcess client;
    client.start(copy.tools.clientProgram, clientArguments);
    if (!client.waitForStarted())
        throw DbError(toolError(client, copy.tools.clientProgram));

    const int total = int(sourceTables.size());
    int started = 0;
    TableSpotter spotter;
    auto report = [&](const QString& table) {
        if (copy.progress)
            copy.progress(started, total, table);
        ++started;
    };
    bool finished = false;
    try {
        finished = dumpDatabase(connection, dump, [&](const QByteArray& chunk) {
            spotter.feed(chunk, report);
            client.write(chunk);
            while (client.bytesToWrite() > kMaxPendingBytes && client.state() == QProcess::Running)
                client.waitForBytesWritten(kWaitMs);
            return client.state() == QProcess::Running;
        });
    } catch (const DbError&) {
        stop(client);
        throw;
    }
    if (!finished)
        throw DbError(toolError(client, copy.tools.clientProgram));
    while (client.bytesToWrite() > 0 && client.state() == QProcess::Running)
        client.waitForBytesWritten(kWaitMs);
    client.closeWriteChannel();
    client.waitForFinished(-1);
    if (failed(client))
        throw DbError(toolError(client, copy.tools.clientProgram));
    if (copy.progress)
        copy.progress(total, total, QString());
}

// Gives the loaded tables their real database in one statement: all of them move, or none.
void renameInto(Database& server, const QString& work, const QString& target, const QString& source) {
    const std::vector<QVariantMap> schema =
        server.rows(QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME AS cs, DEFAULT_COLLATION_NAME AS co "
                                   "FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                    {source});
    QString charset = QStringLiteral("utf8mb4");
    QString collation = QStringLiteral("utf8mb4_turkish_ci");
    if (!schema.empty() && isPlainIdentifier(schema.front().value(QStringLiteral("cs")).toString()) &&
        isPlainIdentifier(schema.front().value(QStringLiteral("co")).toString())) {
        charset = schema.front().value(QStringLiteral("cs")).toString();
        collation = schema.front().value(QStringLiteral("co")).toString();
    }
    QStringList moves;
    for (const QString& table : databaseTables(server, work)) {
        moves << QStringLiteral("%1.%2 TO %3.%2")
                     .arg(quoteIdentifier(work), quoteIdentifier(table), quoteIdentifier(target));
    }
    server.execStatic(QStringLiteral("CREATE DATABASE %1 CHARACTER SET %2 COLLATE %3")
                          .arg(quoteIdentifier(target), charset, collation));
    if (moves.isEmpty())
        return;
    try {
        server.execStatic(QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
    } catch (const DbError&) {
        if (databaseTables(server, target).isEmpty())
            dropDatabaseIfExists(server, target);
        throw;
    }
}

}  // namespace

QString loadingDatabaseName(const QString& target) {
    return target + QLatin1String(kLoadingSuffix);
}

bool dumpDatabase(const ConnectionSettings& connection, const DatabaseDump& dump,
                  const std::function<bool(const QByteArray&)>& sink) {
    if (!isPlainIdentifier(dump.database))
        throw DbError(QStringLiteral("Geçersiz veritabanı adı: %1").arg(dump.database));
    ClientOptionFile options(connection.password);
    QProcess process;
    process.start(dump.tools.dumpProgram, dumpArguments(connectionArguments(options, connection), dump));
    if (!process.waitForStarted())
        throw DbError(toolError(process, dump.tools.dumpProgram));
    while (true) {
        const bool more = process.waitForReadyRead(kWaitMs);
        const QByteArray chunk = process.readAllStandardOutput();
        if (!chunk.isEmpty() && !sink(chunk)) {
            stop(process);
            return false;
        }
        if (!more && process.state() == QProcess::NotRunning && process.bytesAvailable() == 0)
            break;
    }
    process.waitForFinished(-1);
    if (failed(process))
        throw DbError(toolError(process, dump.tools.dumpProgram));
    return true;
}

void copyDatabase(Database& server, const ConnectionSettings& connection, const DatabaseCopy& copy) {
    requirePlainName(copy.source);
    requirePlainName(copy.target);
    const QString source = findDatabase(server, copy.source);
    if (source.isEmpty())
        throw DbError(QStringLiteral("Veritabanı bulunamadı: %1").arg(copy.source));
    if (!findDatabase(server, copy.target).isEmpty())
        throw DbError(QStringLiteral("Veritabanı zaten mevcut: %1").arg(copy.target));
    const QString work = loadingDatabaseName(copy.target);
    // A work database left by a run that was killed is never finished: start it anew.
    dropDatabaseIfExists(server, work);
    const QStringList sourceTables = databaseTables(server, source);
    server.execStatic(QStringLiteral("CREATE DATABASE %1").arg(quoteIdentifier(work)));
    try {
        pipeDump(connection, copy, source, work, sourceTables);
        const QStringList loaded = databaseTables(server, work);
        if (loaded.size() != sourceTables.size())
            throw DbError(QStringLiteral("Kopya eksik kaldı: %1 tablodan %2 tablo yüklendi")
                              .arg(sourceTables.size())
                              .arg(loaded.size()));
        renameInto(server, work, copy.target, source);
        dropDatabaseIfExists(server, work);
    } catch (...) {
        try {
            dropDatabaseIfExists(server, work);
        } catch (const DbError&) {
            // The original failure is the one to show; the next copy drops what is left.
        }
        throw;
    }
}

}  // namespace zitra::db
