#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "tools/backup/backup_job.h"
#include "tools/backup/backup_jobs.h"

namespace zitra::backup {

// What the window's last-backup line tells. A job's failure stands until a later run of that job succeeds, so
// a success of another job cannot hide it; with no failure standing, the line tells the last success. Without
// a notification area this line is where a failed scheduled run shows.
class LastBackupLine {
  public:
    void record(const BackupJob& job, const JobOutcome& outcome);
    // Jobs no longer in the list have nothing left to fail.
    void keepOnly(const QList<BackupJob>& jobs);
    QString text() const;

  private:
    // A job is its source and target: changing its times (deleting and adding it again) keeps its failure.
    using JobKey = std::pair<QString, QString>;
    QList<std::pair<JobKey, QString>> failures_;
    QString lastSuccess_;
};

}  // namespace zitra::backup
