#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace zitra::backup {

// One copy of the program per user: a lock file of its own, held for the run and let go when the process
// ends in any way.
class SingleInstance {
  public:
    explicit SingleInstance(const QString& lockPath);
    // False when another copy holds the lock.
    bool acquired() const { return acquired_; }

  private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
};

// The program's lock file: in the user's runtime folder, or the temporary folder where there is none.
QString instanceLockPath();

// The user's autostart folder: $XDG_CONFIG_HOME/autostart, or ~/.config/autostart.
QString autostartFolder();

// The Exec line value: the quoted program path and " /WinStart", quoted as desktop entries read it.
QString autostartCommand(const QString& programPath);

// Writes `DorvaBackup.desktop` in `folder` (made when missing) so the desktop session starts the program.
// Throws std::runtime_error naming the file when it cannot be written.
void writeAutostartEntry(const QString& folder, const QString& programPath);

}  // namespace zitra::backup
