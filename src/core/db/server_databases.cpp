/*
 * Lists, finds and drops databases over a server connection, reading names from
 * information_schema, so the connection need not have the database in question selected.
 */
#include "db/server_databases.h"

namespace zitra::db {

QStringList serverDatabases(Database& server) {
    QStringList names;
    Query query = server.exec(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA"));
    while (query.next()) names << query.value(0).toString();
    return names;
}

QString findDatabase(Database& server, const QString& name) {
    if (name.trimmed().isEmpty())
        return {};
    // Trimmed and compared without case: " Shop " finds "shop" and returns "shop", the stored
    // spelling; no match gives an empty string.
    for (const QString& existing : serverDatabases(server)) {
        if (existing.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return existing;
    }
    return {};
}

QStringList databaseTables(Database& server, const QString& database) {
    QStringList tables;
    Query query = server.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                                 "WHERE TABLE_SCHEMA = ? AND TABLE_TYPE = 'BASE TABLE' "
                                                 "ORDER BY TABLE_NAME"),
                                  {database});
    while (query.next()) tables << query.value(0).toString();
    return tables;
}

// A database name cannot be bound as a parameter, so it is checked before being quoted into the
// statement; a name that fails throws before anything reaches the server.
void dropDatabaseIfExists(Database& server, const QString& name) {
    if (!isPlainIdentifier(name))
        throw DbError(QStringLiteral("Geçersiz veritabanı adı: %1").arg(name));
    server.execStatic(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoteIdentifier(name)));
}

}  // namespace zitra::db
