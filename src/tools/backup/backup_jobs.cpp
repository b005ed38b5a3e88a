/*
 * Stores the backup jobs as numbered ini sections and brings typed times to one form. readJobs and
 * writeJobs share the key names and timeKey, so a change to either applies to loading and saving
 * alike.
 */
#include "tools/backup/backup_jobs.h"

#include <QRegularExpression>
#include <QTime>
#include <algorithm>

#include "settings/ini_file.h"
#include "settings/program_folder.h"

namespace zitra::backup {

namespace {

const QString kSource = QStringLiteral("KAYNAK");
const QString kTarget = QStringLiteral("HEDEF");

// Array index 0 is stored as ZAMAN1, index 3 as ZAMAN4.
QString timeKey(int index) {
    return QStringLiteral("ZAMAN%1").arg(index + 1);
}

// The number of a job section ("job7" gives 7), or 0 for any other section.
int jobNumber(const QString& section) {
    // Nine digits at most always fit an int, so toInt cannot overflow. "job0" matches but gives 0,
    // and readJobs therefore passes over it like any foreign section.
    static const QRegularExpression pattern(QStringLiteral("^job([0-9]{1,9})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(section);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace

QString jobsPath() {
    return settings::resolveInProgramFolder(QLatin1String(kJobsFile));
}

QList<BackupJob> readJobs(const QString& path) {
    const settings::IniFile ini = settings::IniFile::load(path);
    QList<std::pair<int, QString>> numbered;
    for (const QString& section : ini.sections()) {
        const int number = jobNumber(section);
        if (number > 0)
            numbered.append({number, section});
    }
    // Sections with equal numbers, such as job7 and job07, both stay and keep the order in which
    // sections() gave them.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<BackupJob> jobs;
    for (const auto& [number, section] : numbered) {
        BackupJob job;
        job.source = ini.value(section, kSource);
        job.target = ini.value(section, kTarget);
        for (int i = 0; i < int(job.times.size()); ++i) job.times[i] = ini.value(section, timeKey(i));
        jobs.append(job);
    }
    return jobs;
}

void writeJobs(const QString& path, const QList<BackupJob>& jobs) {
    // Starts from an empty ini, so sections that are not jobs are not carried over, and jobs read
    // from job2 and job5 become job1 and job2.
    settings::IniFile ini;
    for (int n = 0; n < jobs.size(); ++n) {
        const QString section = QStringLiteral("job%1").arg(n + 1);
        ini.setValue(section, kSource, jobs[n].source);
        ini.setValue(section, kTarget, jobs[n].target);
        for (int i = 0; i < int(jobs[n].times.size()); ++i)
            ini.setValue(section, timeKey(i), jobs[n].times[i]);
    }
    ini.save(path);
}

QString normaliseTime(const QString& typed) {
    // "9:05" fails the two-digit pattern, passes the second and returns as "09:05"; "24:00" fails
    // both and returns empty.
    for (const char* format : {"HH:mm", "H:mm"}) {
        const QTime time = QTime::fromString(typed.trimmed(), QLatin1String(format));
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm"));
    }
    return {};
}

}  // namespace zitra::backup
