#include "shell/single_copy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zitra::shell {

QString singleCopyLockPath(const QString& programPath) {
    QString path = QFileInfo(programPath).canonicalFilePath();
    if (path.isEmpty())
        path = QFileInfo(programPath).absoluteFilePath();
    const QByteArray key =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    // The runtime folder only where the session has one: asking for it otherwise warns on every start.
    QString folder;
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("zitra-%1.lock").arg(QString::fromLatin1(key)));
}

SingleCopyLock::SingleCopyLock(const QString& programPath) : lock_(singleCopyLockPath(programPath)) {
    lock_.setStaleLockTime(0);  // only a dead owner makes a lock stale, never its age
}

bool SingleCopyLock::tryAcquire() {
    return lock_.isLocked() || lock_.tryLock(0);
}

}  // namespace zitra::shell
