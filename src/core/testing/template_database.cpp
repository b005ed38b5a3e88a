/*
 * Builds one template database from the schema files and turns other databases into copies of it,
 * doing as little server work as it can. ensureTemplateDatabase makes the template under a server
 * lock, and the copy, reset and lease functions call it first. The template carries a table of its
 * own with the create statement, row checksum and column list of its tables; a copy is filled from
 * that record and a reset is compared against it. Work on single tables goes through
 * onSeveralConnections. A leased pool database belongs to this program for as long as the
 * connection in leaseHolder stays open, since that connection owns the slot's lock.
 */
#include "testing/template_database.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "db/server_databases.h"
#include "schema/schema_step.h"

namespace zitra::testing {

namespace {

constexpr const char* kTemplatePrefix = "zitra_template_";
// The template's own table: each of its tables as SHOW CREATE TABLE gives it, the checksum of its rows, and
// for a table that holds rows the columns to copy them by (generated columns are left to the server). Made
// last, so its presence says the template is whole.
constexpr const char* kTablesTable = "zitra_template_tables";
// A server-wide lock name, so it also holds between separate programs, which a mutex in this
// process could not do.
constexpr const char* kTemplateLock = "zitra_test_template";
// The server waits on the disk for most of a table's making, so a few connections at once go faster;
// more than a few only queue at the disk.
constexpr int kCopyConnections = 4;

// One row of kTablesTable. create and checksum are what resetToTemplate compares with; columns is
// what restoreTable copies by.
struct TemplateTable {
    QString name;
    QString columns;  // empty: the template's table holds no rows
    QString create;
    QString checksum;
};

QString qualified(const QString& database, const QString& table) {
    return db::quoteIdentifier(database) + QLatin1Char('.') + db::quoteIdentifier(table);
}

// Clears the database name, so the connection opens even when the database to work on does not
// exist yet or is about to be dropped. Statements sent over it name their tables through
// qualified.
db::ConnectionSettings serverOnly(const db::ConnectionSettings& settings) {
    db::ConnectionSettings server = settings;
    server.database.clear();
    return server;
}

// Runs `work` for every item, the items shared out over a few connections of their own (one thread each, as
// a connection is used only in the thread that opened it). The first failure is thrown once all end.
template <typename Item>
void onSeveralConnections(const db::ConnectionSettings& server, const std::vector<Item>& items,
                          const std::function<void(db::Database&, const Item&)>& work) {
    // Atomic because the threads take their numbers at the same time, and the connections of one
    // call must not share a name.
    static QAtomicInt opened;
    // No more threads than items: two tables open two connections, and an empty list opens none
    // and returns without work.
    const int count = std::min<int>(kCopyConnections, static_cast<int>(items.size()));
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            try {
                // Opened inside the thread and inside the try, so a refused connection is recorded
                // like a failure of the work itself.
                db::Database connection(server,
                                        QStringLiteral("template-copy-%1").arg(opened.fetchAndAddRelaxed(1)));
                // Each thread strides through the list from its own index, so no item is handed
                // out twice and no queue is needed. With 10 items and 4 threads, thread 0 takes
                // items 0, 4 and 8, and thread 3 takes 3 and 7.
                for (std::size_t t = std::size_t(i); t < items.size(); t += std::size_t(count))
                    work(connection, items[t]);
            } catch (...) {
                // Each thread writes only its own element of a vector sized beforehand, so no lock
                // is needed. A failure ends this thread's share; the others finish theirs.
                failures[static_cast<std::size_t>(i)] = std::current_exception();
            }
        });
    }
    // An exception must not leave before the joins: destroying a joinable std::thread ends the
    // program, and the threads still use the locals captured by reference. The failure thrown
    // afterwards is that of the lowest thread number, not the earliest in time.
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

// The statement is the second column of the answer, after the table's name. It names the table
// without its database, so the text from a copy can be compared directly with the template's.
QString createStatement(db::Database& db, const QString& database, const QString& table) {
    db::Query query = db.exec(QStringLiteral("SHOW CREATE TABLE %1").arg(qualified(database, table)));
    return query.next() ? query.value(1).toString() : QString();
}

// The checksum of each table's rows, by table name.
QHash<QString, QString> checksums(db::Database& db, const QString& database, const QStringList& tables) {
    // Returns early because CHECKSUM TABLE without a table name is a syntax error.
    QHash<QString, QString> sums;
    if (tables.isEmpty())
        return sums;
    QStringList names;
    for (const QString& table : tables) names << qualified(database, table);
    db::Query query = db.exec(QStringLiteral("CHECKSUM TABLE %1").arg(names.join(QLatin1Char(','))));
    while (query.next()) {
        const QString name = query.value(0).toString();
        // The server answers with "database.table", so the part after the first dot is kept:
        // "t_x.Cari" is stored as "cari". Keys are lower case because the server may report a name
        // in another case than asked; look them up with toLower().
        sums.insert(name.mid(name.indexOf(QLatin1Char('.')) + 1).toLower(), query.value(1).toString());
    }
    return sums;
}

bool templateIsWhole(db::Database& server, const QString& name) {
    return server
               .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                      "AND TABLE_NAME = ?"),
                       {name, QString::fromLatin1(kTablesTable)})
               .toInt() > 0;
}

// Call it only with the template lock held, as it begins by dropping whatever an interrupted run
// left under this name.
void makeTemplate(db::Database& server, const db::ConnectionSettings& settings, const QString& name) {
    db::dropDatabaseIfExists(server, name);
    schema::createDatabase(server, name);
    db::ConnectionSettings inTemplate = settings;
    inTemplate.database = name;
    db::Database db(inTemplate, QStringLiteral("template-schema"));
    schema::applySchemaFiles(db);

    // Listed before the template's own table is created below, so that table is not recorded as
    // one to copy.
    const QStringList tables = db::databaseTables(server, name);
    const QHash<QString, QString> sums = checksums(db, name, tables);
    std::vector<TemplateTable> made;
    for (const QString& table : tables) {
        TemplateTable entry{table, {}, createStatement(db, name, table), sums.value(table.toLower())};
        // Only a table with at least one row gets a column list. For an empty one columns stays
        // empty, and restoreTable then skips the INSERT.
        if (db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(qualified(name, table))).isValid()) {
            QStringList columns;
            db::Query query = server.exec(
                QStringLiteral(
                    "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND "
                    "TABLE_NAME = ? AND IS_GENERATED = 'NEVER' ORDER BY ORDINAL_POSITION"),
                {name, table});
            while (query.next()) columns << db::quoteIdentifier(query.value(0).toString());
            entry.columns = columns.join(QLatin1Char(','));
        }
        made.push_back(entry);
    }
    // Filled under another name and renamed at once, so the table never stands there half filled.
    const QString filling =
        db::quoteIdentifier(QString::fromLatin1(kTablesTable) + QStringLiteral("_filling"));
    db.execStatic(
        QStringLiteral("CREATE TABLE %1 (TABLENAME VARCHAR(64) NOT NULL PRIMARY KEY, COLUMNLIST TEXT, "
                       "CREATESQL MEDIUMTEXT NOT NULL, ROWSUM VARCHAR(32))")
            .arg(filling));
    for (const TemplateTable& entry : made)
        db.exec(
            QStringLiteral("INSERT INTO %1 (TABLENAME, COLUMNLIST, CREATESQL, ROWSUM) VALUES (?, ?, ?, ?)")
                .arg(filling),
            {entry.name, entry.columns, entry.create, entry.checksum});
    db.execStatic(QStringLiteral("RENAME TABLE %1 TO %2")
                      .arg(filling, db::quoteIdentifier(QString::fromLatin1(kTablesTable))));
}

std::vector<TemplateTable> templateTables(db::Database& server) {
    std::vector<TemplateTable> tables;
    db::Query query =
        server.exec(QStringLiteral("SELECT TABLENAME, COLUMNLIST, CREATESQL, ROWSUM FROM %1")
                        .arg(qualified(templateDatabaseName(), QString::fromLatin1(kTablesTable))));
    while (query.next())
        tables.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString()});
    return tables;
}

// Makes `table` of `name` the template's again: its structure (dropped and made anew when `fresh`) and its
// rows.
void restoreTable(db::Database& db, const QString& name, const TemplateTable& table, bool fresh) {
    const QString source = templateDatabaseName();
    // CREATE TABLE ... LIKE takes over columns and indexes but no rows, so both branches leave an
    // empty table for the INSERT below. TRUNCATE also sets the auto-increment counter back, which
    // a DELETE would not do.
    if (fresh) {
        db.execStatic(QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified(name, table.name)));
        db.execStatic(QStringLiteral("CREATE TABLE %1 LIKE %2")
                          .arg(qualified(name, table.name), qualified(source, table.name)));
    } else {
        db.execStatic(QStringLiteral("TRUNCATE TABLE %1").arg(qualified(name, table.name)));
    }
    // The same column list stands on both sides, so values land in their own columns. Passing the
    // three texts to one arg() call replaces both %2 and does not search the inserted names for
    // further place markers.
    if (!table.columns.isEmpty())
        db.execStatic(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                          .arg(qualified(name, table.name), table.columns, qualified(source, table.name)));
}

// Whether the database holds anything a table-by-table comparison would miss, or another default collation.
bool holdsMoreThanTables(db::Database& server, const QString& name) {
    // Tables created later without a collation of their own take the database's default, so a
    // changed default counts as a difference even when the tables still match.
    const QString collation = QStringLiteral(
        "SELECT DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?");
    if (server.scalar(collation, {name}) != server.scalar(collation, {templateDatabaseName()}))
        return true;
    // Adds up views, triggers, routines and events: one view and two triggers give 3, and anything
    // above 0 means the database is copied whole.
    const QString others = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_TYPE <> "
        "'BASE "
        "TABLE') + (SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = ?) + (SELECT "
        "COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ?) + (SELECT COUNT(*) FROM "
        "information_schema.EVENTS WHERE EVENT_SCHEMA = ?)");
    return server.scalar(others, {name, name, name, name}).toInt() > 0;
}

// The connection that holds this program's slot of the pool; the slot is free again when it closes.
std::unique_ptr<db::Database>& leaseHolder() {
    static std::unique_ptr<db::Database> holder;
    return holder;
}

}  // namespace

QString templateDatabaseName() {
    // Worked out once per process; if a file cannot be read the exception leaves the name unset,
    // and the next call tries again. The worker threads call this too, which is fine because a
    // local static is initialised under the language's own guard.
    static const QString name = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QString& path : schema::schemaFiles()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error(("cannot read " + path).toStdString());
            // The path goes into the hash with the contents, so renaming a schema file also gives
            // a new template name.
            hash.addData(path.toUtf8());
            hash.addData(file.readAll());
        }
        return QString::fromLatin1(kTemplatePrefix) + QString::fromLatin1(hash.result().toHex().left(12));
    }();
    return name;
}

void ensureTemplateDatabase(const db::ConnectionSettings& settings, bool dropOthers) {
    db::Database server(serverOnly(settings), QStringLiteral("template-lock"));
    const QString name = templateDatabaseName();
    // The usual case returns here without the lock. With dropOthers the lock is taken even for a
    // whole template, as the dropping below runs under it.
    if (!dropOthers && templateIsWhole(server, name))
        return;
    // Held until this connection closes, should a failure end the work half way.
    if (server.scalar(QStringLiteral("SELECT GET_LOCK(?, 900)"), {QString::fromLatin1(kTemplateLock)})
            .toInt() != 1)
        throw std::runtime_error("the test template's lock was not granted");
    // Looked at again under the lock, because another program may have made the template while
    // this one waited. Without this check the waiter would drop a template that others are already
    // copying from.
    if (!templateIsWhole(server, name))
        makeTemplate(server, serverOnly(settings), name);
    if (dropOthers) {
        // Templates of other schema files, and the pool's databases copied from them.
        const QString poolPrefix = QStringLiteral("t_") + name.mid(int(qstrlen(kTemplatePrefix))) + '_';
        for (const QString& other : db::serverDatabases(server)) {
            const bool oldTemplate = other.startsWith(QLatin1String(kTemplatePrefix), Qt::CaseInsensitive) &&
                                     other.compare(name, Qt::CaseInsensitive) != 0;
            // Matches names as leaseTemplateCopy forms them, such as "t_0123456789ab_pool7". A
            // database set aside as "t_kept_123" does not match and stays.
            static const QRegularExpression poolName(QStringLiteral("^t_[0-9a-f]{12}_pool[0-9]+$"));
            const bool oldPool = poolName.match(other).hasMatch() && !other.startsWith(poolPrefix);
            if ((oldTemplate || oldPool) && db::isPlainIdentifier(other))
                dropDatabaseQuickly(settings, other);
        }
    }
    server.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {QString::fromLatin1(kTemplateLock)});
}

void copyTemplateDatabase(const db::ConnectionSettings& settings, const QString& name) {
    ensureTemplateDatabase(settings);
    std::vector<TemplateTable> tables;
    {
        db::Database server(serverOnly(settings), QStringLiteral("template-copy"));
        if (!db::findDatabase(server, name).isEmpty())
            dropDatabaseQuickly(settings, name);
        schema::createDatabase(server, name);
        tables = templateTables(server);
    }
    onSeveralConnections<TemplateTable>(
        serverOnly(settings), tables,
        [&](db::Database& db, const TemplateTable& table) { restoreTable(db, name, table, true); });
}

void resetToTemplate(const db::ConnectionSettings& settings, const QString& name) {
    ensureTemplateDatabase(settings);
    db::Database server(serverOnly(settings), QStringLiteral("template-reset"));
    // Anything the comparison below cannot put right, a missing database included, goes the long
    // way through a full copy.
    if (db::findDatabase(server, name).isEmpty() || holdsMoreThanTables(server, name)) {
        copyTemplateDatabase(settings, name);
        return;
    }
    const std::vector<TemplateTable> tables = templateTables(server);
    QSet<QString> known;
    for (const TemplateTable& table : tables) known.insert(table.name.toLower());
    QSet<QString> present;
    QStringList extra;
    for (const QString& table : db::databaseTables(server, name)) {
        present.insert(table.toLower());
        // Tables a former program added to the schema end up here and are dropped, so the next one
        // starts from the template's tables alone.
        if (!known.contains(table.toLower()))
            extra << table;
    }
    for (const QString& table : extra)
        server.execStatic(QStringLiteral("DROP TABLE %1").arg(qualified(name, table)));
    // Only tables that are there get a checksum; a missing one is made anew below whatever its
    // rows.
    QStringList kept;
    for (const TemplateTable& table : tables)
        if (present.contains(table.name.toLower()))
            kept << table.name;
    // Taken before the threads start changing tables. From then on the hash is only read, so they
    // can share it.
    const QHash<QString, QString> sums = checksums(server, name, kept);
    // Structure (SHOW CREATE TABLE, with the next auto-increment value) is compared over the connections at
    // once; a table that differs in it is made anew, one that differs only in its rows is emptied and filled.
    std::vector<TemplateTable> all(tables.begin(), tables.end());
    onSeveralConnections<TemplateTable>(serverOnly(settings), all,
                                        [&](db::Database& db, const TemplateTable& table) {
                                            // Presence is tested first, since SHOW CREATE TABLE
                                            // fails on a missing table. The statement also catches
                                            // traces that rows do not show: a row inserted and
                                            // deleted again leaves the checksum equal but moves
                                            // AUTO_INCREMENT from 8 to 9, and the table is made
                                            // anew.
                                            if (!present.contains(table.name.toLower()) ||
                                                createStatement(db, name, table.name) != table.create) {
                                                restoreTable(db, name, table, true);
                                            } else if (sums.value(table.name.toLower()) != table.checksum) {
                                                restoreTable(db, name, table, false);
                                            }
                                        });
}

QString leaseTemplateCopy(const db::ConnectionSettings& settings) {
    ensureTemplateDatabase(settings);
    auto holder = std::make_unique<db::Database>(serverOnly(settings), QStringLiteral("test-pool-lease"));
    const QString pool = QStringLiteral("t_") + templateDatabaseName().mid(int(qstrlen(kTemplatePrefix)));
    for (int slot = 0; slot < 1000; ++slot) {
        const QString name = QStringLiteral("%1_pool%2").arg(pool).arg(slot);
        // A timeout of 0 means a slot in use is passed over at once. With slots 0 and 1 held by
        // other programs, this one gets the database ending in "_pool2".
        if (holder->scalar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {name}).toInt() != 1)
            continue;
        // The lock is already held here, so no other program resets the same database. If the
        // reset throws, holder is destroyed and its connection closes, which frees the slot.
        resetToTemplate(settings, name);
        leaseHolder() = std::move(holder);
        return name;
    }
    throw std::runtime_error("no free database in the test pool");
}

void moveTables(const db::ConnectionSettings& settings, const QString& name, const QString& kept) {
    db::Database server(serverOnly(settings), QStringLiteral("keep-database"));
    schema::createDatabase(server, kept);
    QStringList moves;
    for (const QString& table : db::databaseTables(server, name))
        moves << qualified(name, table) + QStringLiteral(" TO ") + qualified(kept, table);
    // RENAME TABLE moves tables between databases of one server without copying rows. The database
    // they came from remains, without these tables. With nothing to move the statement would be
    // incomplete, so it is skipped.
    if (!moves.isEmpty())
        server.execStatic(QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
}

void releaseTemplateCopy() {
    // Closing the connection is what gives up the lock. Calling this with no slot held does
    // nothing.
    leaseHolder().reset();
}

void dropDatabaseQuickly(const db::ConnectionSettings& settings, const QString& name) {
    QStringList tables;
    {
        db::Database server(serverOnly(settings), QStringLiteral("drop-database"));
        // Read in a block of its own, so this connection is closed before its name is used again
        // for the final drop.
        tables = db::databaseTables(server, name);
    }
    const std::vector<QString> list(tables.begin(), tables.end());
    onSeveralConnections<QString>(serverOnly(settings), list, [&](db::Database& db, const QString& table) {
        db.execStatic(QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified(name, table)));
    });
    db::Database server(serverOnly(settings), QStringLiteral("drop-database"));
    db::dropDatabaseIfExists(server, name);
}

}  // namespace zitra::testing
