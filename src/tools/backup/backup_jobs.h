#pragma once

#include <QList>
#include <QString>
#include <array>

namespace zitra::backup {

// One backup job of `ayarlar.ini`: a folder, where its archives go, and up to four daily times ("HH:MM", or
// empty for a time that never runs).
struct BackupJob {
    QString source;                // KAYNAK
    QString target;                // HEDEF
    std::array<QString, 4> times;  // ZAMAN1 .. ZAMAN4

    bool operator==(const BackupJob&) const = default;
};

inline constexpr const char* kJobsFile = "ayarlar.ini";

// `ayarlar.ini` in the program folder.
QString jobsPath();

// The jobs of the file, one section per job ([job1], [job2]...), in the order of their numbers (job10 after
// job9); other sections are passed over. A missing file holds no job; an unreadable one throws
// std::runtime_error.
QList<BackupJob> readJobs(const QString& path);
// Writes the file anew with the jobs numbered from 1 in their order; owner-readable only.
void writeJobs(const QString& path, const QList<BackupJob>& jobs);

// What a time box stores: a valid time as "HH:MM" (one-digit hours made two-digit), anything else empty.
QString normaliseTime(const QString& typed);

}  // namespace zitra::backup
