#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace zitra::shell {

inline const QString kSecondCopyMessage = QStringLiteral("Zitra dan birden fazla açamazsınız!");

// One running copy per program file: a lock file in the user's runtime (or temporary) folder whose name is
// derived from the program's full path, so copies started from other folders do not see each other. The
// lock is held until the object goes away; a copy that crashed leaves a stale lock that the next start takes
// over.
class SingleCopyLock {
  public:
    explicit SingleCopyLock(const QString& programPath);
    // False when another live process holds the lock of this program file.
    bool tryAcquire();
    QString lockFilePath() const { return lock_.fileName(); }

  private:
    QLockFile lock_;
};

QString singleCopyLockPath(const QString& programPath);

}  // namespace zitra::shell
