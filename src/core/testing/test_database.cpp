/*
 * Gives a test program one leased, seeded database and the connection to it, both made on first
 * use and then kept in two globals. testDatabase asks for the server's settings, leases a pool
 * copy, adds the schema extras and the test company, and hands out the same connection from then
 * on. Releasing or dropping closes that connection before the slot is given up.
 */
#include "testing/test_database.h"

#include <QCoreApplication>
#include <QProcess>
#include <optional>
#include <stdexcept>

#include "schema/schema_step.h"
#include "security/password_hash.h"
#include "settings/ini_file.h"
#include "settings/server_settings.h"
#include "testing/template_database.h"

namespace zitra::testing {

namespace {

std::unique_ptr<db::Database> g_database;
// Empty until a slot has been leased; dropTestDatabase relies on this to know there is nothing to
// drop.
QString g_name;

}  // namespace

QString sourceDir() {
    const QString dir = qEnvironmentVariable("ZITRA_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(ZITRA_DEFAULT_SOURCE_DIR) : dir;
}

void seedTestCompany(db::Database& db) {
    db.exec(QStringLiteral(
                "INSERT INTO sirket (SIRKOD, ADI, SSKNO, STOKKODUKONTROL, FORMAT, FATURACIKTISI, USER, "
                "STOKUYARI, CEKSENETUYARI, PARA, KASASTOK) "
                "VALUES (?, ?, 'HAYIR', 'KOD', 'HAYIR', 'LAZER', 'HAYIR', 'HAYIR', 'HAYIR', 'TL', "
                "'HAYIR')"),
            {QString::fromUtf8(kCompany), QString::fromUtf8(kCompanyName)});
    db.exec(QStringLiteral("INSERT INTO user (SIRKOD, KODU, ADI, SIFRE, YETKI, cari, stok, alis, satis, "
                           "perakendeiade, perakende, fis, ekstre, borcalacak, kasa) "
                           "VALUES (?, ?, ?, ?, 'A', 'EVET', 'EVET', 'EVET', 'EVET', 'EVET', 'EVET', 'EVET', "
                           "'EVET', 'EVET', 'EVET')"),
            {QString::fromUtf8(kCompany), QString::fromUtf8(kAdminCode), QString::fromUtf8(kAdminName),
             security::hashPassword(QString::fromUtf8(kAdminPassword))});
}

db::ConnectionSettings privateServer() {
    static std::optional<db::ConnectionSettings> cached;
    if (cached)
        return *cached;
    QProcess process;
    process.start(sourceDir() + QStringLiteral("/scripts/db"), {QStringLiteral("settings")});
    // Waits at most two minutes (120000 ms); a script that could not be started also lands here.
    // cached is then still empty, so a later call runs the script again.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        throw std::runtime_error("scripts/db settings failed: " +
                                 QString::fromUtf8(process.readAllStandardError()).toStdString());
    cached = settings::connectionSettings(settings::serverSettingsFromIni(
        settings::IniFile::fromText(QString::fromUtf8(process.readAllStandardOutput()))));
    return *cached;
}

QString testDatabaseName() {
    if (g_name.isEmpty())
        g_name = leaseTemplateCopy(privateServer());
    return g_name;
}

db::Database& testDatabase() {
    if (!g_database) {
        db::ConnectionSettings server = privateServer();
        server.database = testDatabaseName();
        auto database = std::make_unique<db::Database>(server, QStringLiteral("test"));
        // The template holds the schema files' tables and rows; what this program adds to the schema runs
        // here.
        schema::applySchemaExtras(*database);
        seedTestCompany(*database);
        // Stored only after the extras and the seed have gone through, so a failure does not leave
        // a half-prepared database behind g_database.
        g_database = std::move(database);
    }
    return *g_database;
}

std::unique_ptr<db::Database> openConnection(const QString& connectionName) {
    // Called for its effect: the extras and the seeded company must be there before a second
    // connection looks at the database.
    testDatabase();
    db::ConnectionSettings c = privateServer();
    c.database = testDatabaseName();
    return std::make_unique<db::Database>(c, connectionName);
}

void clearTables(std::initializer_list<const char*> tables) {
    // Tables are emptied in the order given. Their names are quoted into the text because an
    // identifier cannot be bound as a parameter.
    for (const char* table : tables)
        testDatabase().execStatic(
            QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(QString::fromUtf8(table))));
}

void releaseTestDatabase() {
    // Connection first, slot second: once the slot is free another program may reset this
    // database.
    g_database.reset();
    releaseTemplateCopy();
}

QString keepTestDatabase() {
    // The process id keeps the names of programs running at the same time apart. The leased
    // database loses its tables, and the next reset makes them anew.
    const QString kept = QStringLiteral("t_kept_%1").arg(QCoreApplication::applicationPid());
    moveTables(privateServer(), testDatabaseName(), kept);
    return kept;
}

void dropTestDatabase() {
    if (g_name.isEmpty())
        return;
    g_database.reset();
    // Dropped while the slot's lock is still held, so no other program can lease the database
    // halfway through.
    dropDatabaseQuickly(privateServer(), g_name);
    releaseTemplateCopy();
}

}  // namespace zitra::testing
