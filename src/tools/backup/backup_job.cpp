/*
 * Carries one backup job from its checks to a finished zip and reports the result as a JobOutcome.
 * runBackupJob calls writeArchive, which checks the folders and then either walks a plain folder
 * or dumps databases into temporary files, adding each to the same ZipArchive. The steps below
 * signal failure by throwing BackupError, and runBackupJob turns that into the outcome's reason.
 * The temporary dumps have to outlive the call to finish.
 */
#include "tools/backup/backup_job.h"

#include <dirent.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>
#include <memory>
#include <vector>

#include "db/server_databases.h"
#include "files/whole_file.h"
#include "format/date_text.h"
#include "settings/server_settings.h"
#include "tools/backup/backup_source.h"
#include "tools/backup/zip_archive.h"

namespace zitra::backup {

namespace {

const QString kRoot = QStringLiteral("DORVA/");

// A null `cancel` means that the run cannot be stopped, so the pointer is tested before the load.
bool cancelled(const RunEnvironment& environment) {
    return environment.cancel && environment.cancel->load();
}

// Opening is the only sure test: the rights a process reads with are not always those access() checks.
void requireReadableFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BackupError(QStringLiteral("Dosya okunamadı: %1").arg(QDir::toNativeSeparators(path)));
}

// QDirIterator passes silently over a folder it cannot open; this probe turns such a gap in the
// backup into an error.
void requireReadableFolder(const QString& path) {
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        throw BackupError(QStringLiteral("Klasör okunamadı: %1").arg(QDir::toNativeSeparators(path)));
    ::closedir(dir);
}

void addFolder(ZipArchive& archive, const QString& source) {
    const QDir root(source);
    // absolutePath drops a trailing slash, without which fileName would be empty: both "/srv/data"
    // and "/srv/data/" give "DORVA/data/".
    const QString base = kRoot + QFileInfo(root.absolutePath()).fileName() + QLatin1Char('/');
    requireReadableFolder(root.absolutePath());
    archive.addDirectory(base);
    QStringList entries;
    // Hidden entries are taken, symbolic links are not, so a link inside the folder can neither
    // bring in content from elsewhere nor make the walk loop.
    QDirIterator it(root.absolutePath(),
                    QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries << it.next();
    // A path sorts before the longer paths that begin with it, so a folder's entry is added before
    // those of its contents.
    entries.sort();
    for (const QString& path : entries) {
        const QFileInfo info(path);
        const QString name = base + root.relativeFilePath(path);
        if (info.isDir()) {
            requireReadableFolder(path);
            archive.addDirectory(name + QLatin1Char('/'));
        } else if (info.isFile()) {
            requireReadableFile(path);
            archive.addFile(path, name);
        }
    }
}

// A single database's folder yields one name, taken from its last path component; the other kind
// can yield several.
QStringList sourceDatabases(const QString& source, SourceKind kind) {
    if (kind == SourceKind::Database)
        return {databaseOfFolder(QFileInfo(QDir(source).absolutePath()).fileName())};
    return dataDirectoryDatabases(source);
}

using DumpFiles = std::vector<std::unique_ptr<QTemporaryFile>>;

void addDatabases(ZipArchive& archive, const QString& target, const QStringList& databases,
                  const RunEnvironment& environment, DumpFiles& dumps) {
    // Returning here means the connection settings are not asked for when there is nothing to
    // dump.
    if (databases.isEmpty())
        return;
    db::ConnectionSettings connection;
    try {
        connection = environment.connection();
    } catch (const settings::SettingsError& error) {
        throw BackupError(error.message());
    }
    // The session starts without a chosen database, because the names still have to be looked up
    // on the server.
    connection.database.clear();
    const QString connectionName =
        QStringLiteral("backup-%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    try {
        db::Database server(connection, connectionName);
        for (const QString& wanted : databases) {
            // The name found on the server, not the wanted one, is used for both the dump and its
            // entry in the archive.
            const QString database = db::findDatabase(server, wanted);
            if (database.isEmpty())
                throw BackupError(QStringLiteral("Veritabanı sunucuda bulunamadı: %1").arg(wanted));
            // The dump takes its room on the target's disk. QTemporaryFile removes it on
            // destruction, so a throw further down leaves no dump behind.
            auto file = std::make_unique<QTemporaryFile>(
                QDir(target).filePath(QStringLiteral(".DorvaBackup-XXXXXX.sql")));
            if (!file->open())
                throw BackupError(QStringLiteral("Geçici dosya oluşturulamadı: %1").arg(file->errorString()));
            db::DatabaseDump dump;
            dump.database = database;
            dump.tools = environment.tools;
            // Written straight to the file, so that a disk that refuses the bytes is told by its own reason.
            const bool finished = db::dumpDatabase(connection, dump, [&](const QByteArray& chunk) {
                if (!files::writeAllBytes(file->handle(), chunk.constData(), chunk.size())) {
                    // errno is copied first, since building the message may change it.
                    const int error = errno;
                    throw BackupError(
                        QStringLiteral("Döküm dosyası yazılamadı: %1").arg(files::writeErrorReason(error)));
                }
                // A false result stops the dump, so a cancel takes effect between two chunks and
                // shows below as `finished` being false.
                return !cancelled(environment);
            });
            if (!finished)
                throw BackupError(QStringLiteral("Yedekleme durduruldu."));
            archive.addFile(file->fileName(), kRoot + database + QStringLiteral(".sql"));
            // Ownership moves out of the loop so that the file outlasts this pass; it comes last
            // because `file` is null afterwards.
            dumps.push_back(std::move(file));
        }
    } catch (const db::DbError& error) {
        // Translated because runBackupJob catches BackupError only; the settings error above is
        // translated for the same reason.
        throw BackupError(error.message());
    }
}

void writeArchive(const BackupJob& job, const QString& stamp, const RunEnvironment& environment,
                  JobOutcome& outcome) {
    // All four checks come before the ZipArchive is made, so a refused job never starts one.
    // Trimming serves the emptiness test only; the paths are used as given.
    if (job.source.trimmed().isEmpty())
        throw BackupError(QStringLiteral("Kaynak klasör belirtilmemiş."));
    if (job.target.trimmed().isEmpty())
        throw BackupError(QStringLiteral("Hedef klasör belirtilmemiş."));
    if (!QFileInfo(job.source).isDir())
        throw BackupError(QStringLiteral("Kaynak klasör bulunamadı: %1").arg(job.source));
    // A target that is not there may be a backup disk not plugged in: it is not made on the machine's disk.
    if (!QFileInfo(job.target).isDir())
        throw BackupError(QStringLiteral("Hedef klasör bulunamadı: %1").arg(job.target));

    ZipArchive archive(job.target);
    archive.setProgress(environment.progress);
    archive.setCancel(environment.cancel);
    archive.addDirectory(kRoot);
    // With three databases, three dump files lie in the target at once until this function ends,
    // by return or by exception.
    DumpFiles dumps;  // kept until the archive has read them
    const SourceKind kind = sourceKind(job.source);
    if (kind == SourceKind::Folder)
        addFolder(archive, job.source);
    else
        addDatabases(archive, job.target, sourceDatabases(job.source, kind), environment, dumps);
    // Catches a cancel set after the last chunk. addFolder does not look at the flag itself, so
    // this check also keeps a cancelled folder job from reaching finish.
    if (cancelled(environment))
        throw BackupError(QStringLiteral("Yedekleme durduruldu."));
    outcome.archive = archive.finish(stamp);
}

}  // namespace

QString archiveStamp(const QDateTime& start) {
    // The day comes first, so sorting archives by name does not put them in order of time across
    // months.
    return start.toString(QStringLiteral("dd-MM-yyyy_HH-mm-ss"));
}

JobOutcome runBackupJob(const BackupJob& job, const QString& stamp, const RunEnvironment& environment) {
    JobOutcome outcome;
    try {
        writeArchive(job, stamp, environment, outcome);
        // Reached only when writeArchive returned, so `ok` implies that `archive` was filled from
        // finish.
        outcome.ok = true;
    } catch (const BackupError& error) {
        outcome.reason = error.reason();
    }
    // Set after the try block, so a failed job gets its end time too; without a `now` function the
    // system clock is used.
    outcome.at = environment.now ? environment.now() : QDateTime::currentDateTime();
    return outcome;
}

QString outcomeLine(const BackupJob& job, const JobOutcome& outcome) {
    const QString at =
        format::formatDate(outcome.at.date()) + QLatin1Char(' ') + format::formatTime(outcome.at.time());
    if (outcome.ok)
        return at + QStringLiteral(" TARIHİNDE EN SON  ") + job.source +
               QStringLiteral(" İSİMLİ KLASÖR YEDEK ALINDI");
    return at + QStringLiteral(" TARIHİNDE ") + job.source +
           QStringLiteral(" İSİMLİ KLASÖR YEDEKLENEMEDİ: ") + outcome.reason;
}

// The settings are checked before a connection is built from them. The SettingsError leaves this
// function; when it serves as RunEnvironment::connection, addDatabases makes it the job's failure
// reason.
db::ConnectionSettings settingsFileConnection() {
    const QString path = settings::serverSettingsPath();
    const settings::ServerSettings read = settings::readServerSettings(path);
    const QString problem = settings::connectionSettingsProblem(path, read);
    if (!problem.isEmpty())
        throw settings::SettingsError(problem);
    return settings::connectionSettings(read);
}

}  // namespace zitra::backup
