// zitra-schema: creates (with --create) the database that the program folder's server.ini names and lays
// every table of the suite into it. Used by `scripts/db create NAME`.
#include <QCoreApplication>
#include <QTextStream>

#include "db/statement_waits.h"
#include "schema/schema_step.h"
#include "settings/server_settings.h"
#include "shell/rights_template.h"

// Works over up to two connections in turn: with --create, one that names no database creates it,
// and then one to the named database receives the schema. The exit code is 2 when the settings
// name no database, 1 when a step inside the try block throws, with the message on stderr, and 0
// otherwise.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const bool create = app.arguments().contains(QStringLiteral("--create"));
    const auto settings = zitra::settings::readServerSettings(zitra::settings::serverSettingsPath());
    try {
        const auto connection = zitra::db::forLongWork(zitra::settings::connectionSettings(settings),
                                                       zitra::db::LongWork::SchemaStep);
        if (connection.database.isEmpty()) {
            err << "server.ini names no database\n";
            return 2;
        }
        if (create) {
            auto server = connection;
            // The copy drops the name because the database may not exist yet; `connection` keeps
            // it for createDatabase() and for the second connection.
            server.database.clear();
            zitra::db::Database db(server, QStringLiteral("server"));
            zitra::schema::createDatabase(db, connection.database);
        }
        zitra::db::Database db(connection, QStringLiteral("schema"));
        zitra::shell::registerSchemaExtras();
        zitra::schema::applySchema(db);
    } catch (const zitra::db::DbError& error) {
        err << error.message() << "\n";
        return 1;
    } catch (const std::exception& error) {
        err << error.what() << "\n";
        return 1;
    }
    return 0;
}
