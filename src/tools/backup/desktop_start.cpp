#include "tools/backup/desktop_start.h"

#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

#include "files/whole_file.h"

namespace zitra::backup {

namespace {

const QString kEntryName = QStringLiteral("DorvaBackup.desktop");

// Inside a quoted argument the desktop entry format wants ", `, $ and \ escaped by a backslash; the file's
// own string escapes then double every backslash once more.
QString quoteArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

SingleInstance::SingleInstance(const QString& lockPath) : lock_(std::make_unique<QLockFile>(lockPath)) {
    // A lock left by a copy that died is taken over at once; a live copy never lets it go stale.
    lock_->setStaleLockTime(0);
    acquired_ = lock_->tryLock(0);
}

QString instanceLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("DorvaBackup.lock"));
}

QString autostartFolder() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("autostart"));
}

QString autostartCommand(const QString& programPath) {
    return quoteArgument(programPath) + QStringLiteral(" /WinStart");
}

void writeAutostartEntry(const QString& folder, const QString& programPath) {
    const QString path = QDir(folder).filePath(kEntryName);
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("Başlangıç kaydı yazılamadı: " + path).toStdString());
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=DorvaBackup\n"
                             "Comment=Dorvantek Yedekleme Aracı\n"
                             "Exec=%1\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n")
                             .arg(autostartCommand(programPath));
    if (const auto error = files::replaceFileWhole(path, text.toUtf8()))
        throw std::runtime_error(error->toStdString());
}

}  // namespace zitra::backup
