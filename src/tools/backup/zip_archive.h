#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <stdexcept>

struct zip;

namespace zitra::backup {

// Why a backup could not be made, in words for the user.
class BackupError : public std::runtime_error {
  public:
    explicit BackupError(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
    const QString& reason() const { return reason_; }

  private:
    QString reason_;
};

// A zip archive written into a folder under a temporary name and given its real name only once it closed
// without error, so that a failed backup leaves no archive that looks whole. Files are read when the archive
// closes, straight from where they are.
class ZipArchive {
  public:
    // Starts a new archive in `folder`; BackupError when it cannot be created there.
    explicit ZipArchive(const QString& folder);
    ~ZipArchive();  // an archive not finished is discarded with its temporary file
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    void addDirectory(const QString& entryName);
    // The file at `path` under `entryName`; it must stay where it is until finish().
    void addFile(const QString& path, const QString& entryName);

    // Called with 0..1 as the archive is written.
    void setProgress(std::function<void(double)> progress) { progress_ = std::move(progress); }
    // Writing stops (as a failure) once the flag is set.
    void setCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }

    // Writes the archive and names it `baseName` + ".zip" in the folder, or `baseName` + "_2.zip", "_3"...
    // when the name is taken; never overwrites a file. Returns the path. BackupError on any failure, after
    // which nothing of the archive is left in the folder.
    QString finish(const QString& baseName);

    // The temporary file, for tests.
    const QString& temporaryPath() const { return temporary_; }

  private:
    [[noreturn]] void fail(const QString& what);
    void discard();

    QString folder_;
    QString temporary_;
    zip* archive_ = nullptr;
    std::function<void(double)> progress_;
    const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace zitra::backup
