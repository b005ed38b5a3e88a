#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <functional>

#include "db/database.h"
#include "db/database_copy.h"
#include "tools/backup/backup_jobs.h"

namespace zitra::backup {

// What a run needs beside the jobs. Everything here is called on the thread the run works on.
struct RunEnvironment {
    // The server of the database jobs, read when one needs it (the settings file's connection); throws
    // settings::SettingsError when the file gives none.
    std::function<db::ConnectionSettings()> connection;
    db::CopyTools tools;
    std::function<QDateTime()> now;
    // The archive being written, 0..1.
    std::function<void(double)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

struct JobOutcome {
    bool ok = false;
    QString archive;  // the archive written
    QString reason;   // why none was
    QDateTime at;     // when the job ended
};

// The archive name of a run started at `start`: "dd-MM-yyyy_HH-mm-ss".
QString archiveStamp(const QDateTime& start);

// Writes one archive of the job's source into its target: the files and folders of a folder under
// "DORVA/<folder's name>/", or "DORVA/<database>.sql" dumps for a database's folder or a server's data
// directory. A failure leaves no archive and is told in the outcome.
JobOutcome runBackupJob(const BackupJob& job, const QString& stamp, const RunEnvironment& environment);

// The last-backup line of a job's outcome.
QString outcomeLine(const BackupJob& job, const JobOutcome& outcome);

// The connection of the settings file beside the program, with no database chosen.
db::ConnectionSettings settingsFileConnection();

}  // namespace zitra::backup
