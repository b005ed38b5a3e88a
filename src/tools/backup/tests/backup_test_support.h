#pragma once

// Reading archives back and loading dumps, for the backup tests.

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <csignal>
#include <functional>
#include <thread>

#include "db/client_option_file.h"
#include "db/database.h"

namespace zitra::backup::test {

// Every entry of an archive with its bytes (folders with empty bytes); fails the test when it cannot be read.
inline QMap<QString, QByteArray> readArchive(const QString& path) {
    QMap<QString, QByteArray> entries;
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        ADD_FAILURE() << "cannot open " << path.toStdString() << " (libzip error " << code << ")";
        return entries;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive, i, ZIP_FL_ENC_GUESS));
        QByteArray bytes;
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        if (stat.size > 0) {
            zip_file_t* file = zip_fopen_index(archive, i, 0);
            bytes.resize(qsizetype(stat.size));
            const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
            EXPECT_EQ(read, zip_int64_t(stat.size)) << name.toStdString();
            zip_fclose(file);
        }
        entries.insert(name, bytes);
    }
    zip_close(archive);
    return entries;
}

// The names in a folder, hidden ones included.
inline QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The permission bits of every entry of a folder, by name (hidden ones included).
inline QMap<QString, mode_t> entryModes(const QString& folder) {
    QMap<QString, mode_t> modes;
    for (const QString& name : folderEntries(folder)) {
        struct stat info {};
        if (::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &info) == 0)
            modes.insert(name, info.st_mode & 07777);
    }
    return modes;
}

inline mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// The usual umask of a desktop session held while it lives, so that a file the backup leaves to the
// process's default shows as readable by all.
class UsualUmask {
  public:
    UsualUmask() : before_(::umask(022)) {}
    ~UsualUmask() { ::umask(before_); }
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;

  private:
    mode_t before_;
};

// A disk that takes no more than `bytes` of any file this process writes, met for real by the system's
// writes: the file-size limit (EFBIG, a full disk to the writer), its signal ignored, both as they were once
// it goes. Pipes and the server's own files are not limited.
class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit before_{};
    void (*signal_)(int) = SIG_DFL;
};

// Every entry the target folder holds while the archive is written, and when, for the checks of their modes:
// the progress is reported from within the writing.
struct ModesDuringRun {
    QList<QMap<QString, mode_t>> seen;
    std::function<void(double)> watcher(const QString& folder) {
        return [this, folder](double) { seen << entryModes(folder); };
    }
    // Every entry seen, with each mode it had that was not `expected`.
    QStringList otherThan(mode_t expected) const {
        QStringList other;
        for (const auto& modes : seen)
            for (auto it = modes.begin(); it != modes.end(); ++it)
                if (it.value() != expected)
                    other << QStringLiteral("%1 %2").arg(it.key()).arg(it.value(), 4, 8, QLatin1Char('0'));
        other.removeDuplicates();
        return other;
    }
    int entriesSeen() const {
        int count = 0;
        for (const auto& modes : seen) count += int(modes.size());
        return count;
    }
};

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Loads a dump into an existing database with the mariadb client, as the README tells a user to.
inline void loadDump(const db::ConnectionSettings& server, const QString& database, const QByteArray& sql) {
    db::ClientOptionFile options(server.password);
    QProcess client;
    client.start(
        QStringLiteral("mariadb"),
        {options.argument(), QStringLiteral("--protocol=TCP"), QStringLiteral("--host=") + server.host,
         QStringLiteral("--port=") + QString::number(server.port), QStringLiteral("--user=") + server.user,
         QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--database=") + database});
    ASSERT_TRUE(client.waitForStarted());
    client.write(sql);
    client.closeWriteChannel();
    ASSERT_TRUE(client.waitForFinished(300000));
    ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
}

// Runs `work` with file rights of an ordinary user: root reads every file, so a file made unreadable is
// unreadable only to another user. The change holds for the one thread.
inline void asOrdinaryUser(const std::function<void()>& work) {
    std::thread thread([&] {
        if (geteuid() == 0)
            setfsuid(65534);
        work();
    });
    thread.join();
}

}  // namespace zitra::backup::test
