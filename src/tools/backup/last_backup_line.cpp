/*
 * Keeps one line for each job whose failure stands, keyed by source and target, beside the line of
 * the last success. record updates them, keepOnly drops failures of jobs gone from the list, and
 * text prefers failures to the success.
 */
#include "tools/backup/last_backup_line.h"

#include <algorithm>

namespace zitra::backup {

void LastBackupLine::record(const BackupJob& job, const JobOutcome& outcome) {
    const JobKey key{job.source, job.target};
    const QString line = outcomeLine(job, outcome);
    auto standing = std::find_if(failures_.begin(), failures_.end(),
                                 [&key](const auto& failure) { return failure.first == key; });
    if (outcome.ok) {
        if (standing != failures_.end())
            failures_.erase(standing);
        lastSuccess_ = line;
    } else if (standing != failures_.end()) {
        // Replaced in place, so a job failing twice shows once, with its newest reason.
        standing->second = line;
    } else {
        failures_.append({key, line});
    }
}

void LastBackupLine::keepOnly(const QList<BackupJob>& jobs) {
    // An empty job list drops all failures; lastSuccess_ stays.
    failures_.removeIf([&jobs](const auto& failure) {
        return std::none_of(jobs.begin(), jobs.end(), [&failure](const BackupJob& job) {
            return failure.first == JobKey{job.source, job.target};
        });
    });
}

QString LastBackupLine::text() const {
    if (failures_.isEmpty())
        return lastSuccess_;
    QStringList lines;
    for (const auto& failure : failures_) lines << failure.second;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace zitra::backup
