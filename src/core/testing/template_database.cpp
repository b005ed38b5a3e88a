#include "testing/template_database.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <exception>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "db/server_databases.h"
#include "schema/schema_step.h"

namespace zitra::testing {

namespace {

constexpr const char* kTemplatePrefix = "zitra_template_";
// The template's own table: the tables that hold rows and the columns to copy them by (generated columns are
// left to the server). Made last, so its presence says the template is whole.
constexpr const char* kRowsTable = "zitra_template_rows";
constexpr const char* kTemplateLock = "zitra_test_template";
// The server waits on the disk for most of a table's making, so a few connections at once go faster;
// more than a few only queue at the disk.
constexpr int kCopyConnections = 4;

QString qualified(const QString& database, const QString& table) {
    return db::quoteIdentifier(database) + QLatin1Char('.') + db::quoteIdentifier(table);
}

// Runs `work` for every table, the tables shared out over a few connections of their own (one thread each,
// as a connection is used only in the thread that opened it). The first failure is thrown once all end.
void onSeveralConnections(const db::ConnectionSettings& server, const QStringList& tables,
                          const std::function<void(db::Database&, const QString&)>& work) {
    static QAtomicInt opened;
    const int count = std::min<int>(kCopyConnections, static_cast<int>(tables.size()));
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            try {
                db::Database connection(server,
                                        QStringLiteral("template-copy-%1").arg(opened.fetchAndAddRelaxed(1)));
                for (int t = i; t < tables.size(); t += count) work(connection, tables[t]);
            } catch (...) {
                failures[static_cast<std::size_t>(i)] = std::current_exception();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

bool templateIsWhole(db::Database& server, const QString& name) {
    return server
               .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                      "AND TABLE_NAME = ?"),
                       {name, QString::fromLatin1(kRowsTable)})
               .toInt() > 0;
}

void makeTemplate(db::Database& server, const db::ConnectionSettings& settings, const QString& name) {
    db::dropDatabaseIfExists(server, name);
    schema::createDatabase(server, name);
    db::ConnectionSettings inTemplate = settings;
    inTemplate.database = name;
    db::Database db(inTemplate, QStringLiteral("template-schema"));
    schema::applySchemaFiles(db);

    std::vector<std::pair<QString, QString>> withRows;
    for (const QString& table : db::databaseTables(server, name)) {
        if (!db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(qualified(name, table))).isValid())
            continue;
        QStringList columns;
        db::Query query = server.exec(
            QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND "
                           "TABLE_NAME = ? AND IS_GENERATED = 'NEVER' ORDER BY ORDINAL_POSITION"),
            {name, table});
        while (query.next()) columns << db::quoteIdentifier(query.value(0).toString());
        withRows.emplace_back(table, columns.join(QLatin1Char(',')));
    }
    db.execStatic(
        QStringLiteral("CREATE TABLE %1 (TABLENAME VARCHAR(64) NOT NULL PRIMARY KEY, COLUMNLIST TEXT "
                       "NOT NULL)")
            .arg(db::quoteIdentifier(QString::fromLatin1(kRowsTable))));
    for (const auto& [table, columns] : withRows)
        db.exec(QStringLiteral("INSERT INTO %1 (TABLENAME, COLUMNLIST) VALUES (?, ?)")
                    .arg(db::quoteIdentifier(QString::fromLatin1(kRowsTable))),
                {table, columns});
}

}  // namespace

QString templateDatabaseName() {
    static const QString name = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QString& path : schema::schemaFiles()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error(("cannot read " + path).toStdString());
            hash.addData(path.toUtf8());
            hash.addData(file.readAll());
        }
        return QString::fromLatin1(kTemplatePrefix) + QString::fromLatin1(hash.result().toHex().left(12));
    }();
    return name;
}

void ensureTemplateDatabase(const db::ConnectionSettings& settings, bool dropOthers) {
    db::ConnectionSettings serverOnly = settings;
    serverOnly.database.clear();
    db::Database server(serverOnly, QStringLiteral("template-lock"));
    const QString name = templateDatabaseName();
    if (!dropOthers && templateIsWhole(server, name))
        return;
    // Held until this connection closes, should a failure end the work half way.
    if (server.scalar(QStringLiteral("SELECT GET_LOCK(?, 900)"), {QString::fromLatin1(kTemplateLock)})
            .toInt() != 1)
        throw std::runtime_error("the test template's lock was not granted");
    if (!templateIsWhole(server, name))
        makeTemplate(server, serverOnly, name);
    if (dropOthers) {
        for (const QString& other : db::serverDatabases(server)) {
            if (other.startsWith(QLatin1String(kTemplatePrefix), Qt::CaseInsensitive) &&
                other.compare(name, Qt::CaseInsensitive) != 0 && db::isPlainIdentifier(other))
                dropDatabaseQuickly(serverOnly, other);
        }
    }
    server.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {QString::fromLatin1(kTemplateLock)});
}

void copyTemplateDatabase(const db::ConnectionSettings& settings, const QString& name) {
    db::ConnectionSettings serverOnly = settings;
    serverOnly.database.clear();
    ensureTemplateDatabase(serverOnly);
    const QString source = templateDatabaseName();
    QStringList tables;
    QHash<QString, QString> rowColumns;
    {
        db::Database server(serverOnly, QStringLiteral("template-copy"));
        if (!db::findDatabase(server, name).isEmpty())
            dropDatabaseQuickly(serverOnly, name);
        schema::createDatabase(server, name);
        tables = db::databaseTables(server, source);
        tables.removeAll(QString::fromLatin1(kRowsTable));
        db::Query query = server.exec(QStringLiteral("SELECT TABLENAME, COLUMNLIST FROM %1")
                                          .arg(qualified(source, QString::fromLatin1(kRowsTable))));
        while (query.next()) rowColumns.insert(query.value(0).toString(), query.value(1).toString());
    }
    onSeveralConnections(serverOnly, tables, [&](db::Database& db, const QString& table) {
        db.execStatic(
            QStringLiteral("CREATE TABLE %1 LIKE %2").arg(qualified(name, table), qualified(source, table)));
        const auto columns = rowColumns.constFind(table);
        if (columns != rowColumns.cend())
            db.execStatic(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                              .arg(qualified(name, table), *columns, qualified(source, table)));
    });
}

void dropDatabaseQuickly(const db::ConnectionSettings& settings, const QString& name) {
    db::ConnectionSettings serverOnly = settings;
    serverOnly.database.clear();
    QStringList tables;
    {
        db::Database server(serverOnly, QStringLiteral("drop-database"));
        tables = db::databaseTables(server, name);
    }
    onSeveralConnections(serverOnly, tables, [&](db::Database& db, const QString& table) {
        db.execStatic(QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified(name, table)));
    });
    db::Database server(serverOnly, QStringLiteral("drop-database"));
    db::dropDatabaseIfExists(server, name);
}

}  // namespace zitra::testing
