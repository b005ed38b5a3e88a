/*
 * Finds the jobs whose daily times fell between two looks at the clock. BackupSchedule keeps the
 * earlier look and passes it to dueJobs, which tests each job's times.
 */
#include "tools/backup/backup_schedule.h"

namespace zitra::backup {

namespace {

constexpr qint64 kDaySeconds = 24 * 60 * 60;

bool fellBetween(const QTime& time, const QDateTime& previous, const QDateTime& now) {
    // A span of a day or more holds every time of day.
    if (previous.secsTo(now) >= kDaySeconds)
        return true;
    // Each date touched is tried: from 23:50 to 00:10, a time of 00:05 lies before the span on the
    // first date and inside it on the second.
    for (QDate day = previous.date(); day <= now.date(); day = day.addDays(1)) {
        QDateTime at = previous;
        at.setDate(day);
        at.setTime(time);
        if (at > previous && at <= now)
            return true;
    }
    return false;
}

}  // namespace

std::optional<QTime> jobTime(const QString& text) {
    const QString normal = normaliseTime(text);
    if (normal.isEmpty())
        return std::nullopt;
    return QTime::fromString(normal, QStringLiteral("HH:mm"));
}

QList<int> dueJobs(const QList<BackupJob>& jobs, const QDateTime& previous, const QDateTime& now) {
    QList<int> due;
    // A clock that stood still or went back makes nothing due.
    if (!previous.isValid() || !now.isValid() || now <= previous)
        return due;
    for (int i = 0; i < jobs.size(); ++i) {
        for (const QString& text : jobs[i].times) {
            const std::optional<QTime> time = jobTime(text);
            if (time && fellBetween(*time, previous, now)) {
                due.append(i);
                break;
            }
        }
    }
    return due;
}

QList<int> BackupSchedule::check(const QList<BackupJob>& jobs, const QDateTime& now) {
    if (running_)
        return {};
    const QList<int> due = dueJobs(jobs, checked_, now);
    // The mark never moves back, so times already checked do not come due again after the clock is
    // set back.
    if (now > checked_)
        checked_ = now;
    return due;
}

}  // namespace zitra::backup
