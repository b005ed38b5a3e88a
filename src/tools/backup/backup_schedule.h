#pragma once

#include <QDateTime>
#include <QList>
#include <QTime>
#include <optional>

#include "tools/backup/backup_jobs.h"

namespace zitra::backup {

// A stored time as a time of day: "HH:MM" (or "H:MM"); anything else, an empty text included, is no time.
std::optional<QTime> jobTime(const QString& text);

// The jobs (their indexes, in order) that are due at `now` when the clock was last looked at `previous`: a
// job is due when one of its times of day fell after `previous` and not after `now`, on whatever day; once,
// however many of its times fell there. Times are whole minutes (09:05 is 09:05:00).
QList<int> dueJobs(const QList<BackupJob>& jobs, const QDateTime& previous, const QDateTime& now);

// When the clock was last looked at, and whether a run is going on. A tick during a run leaves the mark where
// it is, so the times that pass meanwhile are found by the first check after the run.
class BackupSchedule {
  public:
    explicit BackupSchedule(const QDateTime& start) : checked_(start) {}

    // The due jobs, moving the mark to `now`; none (and the mark stays) while a run is going on.
    QList<int> check(const QList<BackupJob>& jobs, const QDateTime& now);
    bool running() const { return running_; }
    void setRunning(bool running) { running_ = running; }
    const QDateTime& checked() const { return checked_; }

  private:
    QDateTime checked_;
    bool running_ = false;
};

}  // namespace zitra::backup
