/*
 * Runs a database server in a folder of its own by calling scripts/db, with the folder passed in
 * ZITRA_DB_DIR. The constructor prepares the folder, starts the server and reads back its
 * connection settings, which the later connections are built from. Each script call blocks until
 * it ends and throws on failure.
 */
#include "testing/scratch_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

#include "schema/schema_step.h"
#include "settings/ini_file.h"
#include "settings/server_settings.h"
#include "testing/batch_members.h"
#include "testing/test_database.h"

namespace zitra::testing {

ScratchServer::ScratchServer(const QStringList& ownSettings) {
    const QString binary = QFileInfo(programPath()).baseName();
    // Beside the tests' server, so that where the run keeps that one (in memory, see ./test) it keeps these.
    const QString shared = qEnvironmentVariable("ZITRA_DB_DIR");
    folder_ =
        (shared.isEmpty() ? sourceDir() + QStringLiteral("/var/db") : shared) + QLatin1Char('-') + binary;
    // An own.cnf left by an earlier run also forces a new data folder, since that data was made
    // under other settings. The server is stopped first, as it must not run while its files are
    // removed.
    if (!ownSettings.isEmpty() || QFileInfo::exists(folder_ + QStringLiteral("/own.cnf"))) {
        stop();
        QDir(folder_ + QStringLiteral("/data")).removeRecursively();
    }
    // Has to come before the start, which is when own.cnf is read.
    setOwnSettings(ownSettings);
    start();
    QString ini;
    run(QStringLiteral("settings"), &ini);
    server_ = settings::connectionSettings(settings::serverSettingsFromIni(settings::IniFile::fromText(ini)));
    server_.database.clear();
}

ScratchServer::~ScratchServer() {
    try {
        if (!database_.isEmpty()) {
            // A test may have left the server stopped, and the DROP needs it running.
            start();
            db::Database admin(server_, QStringLiteral("scratch-drop"));
            admin.execStatic(
                QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::quoteIdentifier(database_)));
        }
        stop();
    } catch (const std::exception&) {
        // Left for the next run, which drops its own database by the same name first.
    }
}

void ScratchServer::run(const QString& command, QString* output) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZITRA_DB_DIR"), folder_);
    process.setProcessEnvironment(environment);
    process.start(sourceDir() + QStringLiteral("/scripts/db"), {command});
    // Waits up to 300000 ms, five minutes. A script that could not be started ends up here too,
    // because waitForFinished then returns false.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error("scripts/db " + command.toStdString() + " failed: " +
                                 QString::fromUtf8(process.readAllStandardError()).toStdString());
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
}

void ScratchServer::setOwnSettings(const QStringList& settings) {
    const QString path = folder_ + QStringLiteral("/own.cnf");
    // Without settings the file must go, or the next start would pick up the old ones.
    if (settings.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(folder_);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write((settings.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

void ScratchServer::start() {
    run(QStringLiteral("start"));
}

void ScratchServer::stop() {
    run(QStringLiteral("stop"));
}

std::unique_ptr<db::Database> ScratchServer::createSeededDatabase(const QString& connectionName) {
    // Set before anything is created, so the destructor also drops a database whose schema or
    // seeding failed halfway.
    database_ = testDatabaseName();
    {
        db::Database admin(server_, connectionName + QStringLiteral("-create"));
        admin.execStatic(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::quoteIdentifier(database_)));
        schema::createDatabase(admin, database_);
    }
    db::ConnectionSettings settings = server_;
    settings.database = database_;
    auto database = std::make_unique<db::Database>(settings, connectionName);
    schema::applySchema(*database);
    seedTestCompany(*database);
    return database;
}

}  // namespace zitra::testing
