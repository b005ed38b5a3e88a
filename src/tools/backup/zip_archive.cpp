#include "tools/backup/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "files/whole_file.h"

namespace zitra::backup {

namespace {

QString zipErrorText(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

QString temporaryName(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral(".DorvaBackup-%1-%2.tmp")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// The archive's own file refused by the disk (full, or not to be written) is told in the user's words, as
// every file the suite writes; the rest in the library's.
QString archiveErrorText(zip_error_t* error) {
    const int code = zip_error_code_zip(error);
    const bool written = code == ZIP_ER_WRITE || code == ZIP_ER_CLOSE || code == ZIP_ER_TMPOPEN;
    if (written && zip_error_system_type(error) == ZIP_ET_SYS)
        return files::writeErrorReason(zip_error_code_system(error));
    return zipErrorText(error);
}

void progressCallback(zip_t*, double done, void* state) {
    auto* progress = static_cast<std::function<void(double)>*>(state);
    if (progress && *progress)
        (*progress)(done);
}

int cancelCallback(zip_t*, void* state) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(state);
    return cancel && cancel->load() ? 1 : 0;
}

}  // namespace

ZipArchive::ZipArchive(const QString& folder) : folder_(folder) {
    // The archive holds the whole database, password hashes among it. The library writes into a file of its
    // own beside the one it is given and then renames it over that one, giving its file the given one's
    // mode; so the empty file is made here, owner-only from the start, whatever the process's umask lets
    // a new file have.
    int fd = -1;
    for (int attempt = 0; attempt < 5 && fd < 0; ++attempt) {
        temporary_ = temporaryName(folder_);
        fd = ::open(QFile::encodeName(temporary_).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
                    S_IRUSR | S_IWUSR);
        if (fd < 0 && errno != EEXIST) {
            const int error = errno;
            temporary_.clear();
            throw BackupError(QStringLiteral("Arşiv oluşturulamadı: %1 (%2)")
                                  .arg(QDir::toNativeSeparators(folder_), files::writeErrorReason(error)));
        }
    }
    if (fd < 0) {
        temporary_.clear();
        throw BackupError(QStringLiteral("Arşiv oluşturulamadı: %1").arg(QDir::toNativeSeparators(folder_)));
    }
    ::close(fd);
    int code = 0;
    // The empty file is taken as a new archive.
    archive_ = zip_open(QFile::encodeName(temporary_).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = zipErrorText(&error);
        zip_error_fini(&error);
        discard();
        throw BackupError(QStringLiteral("Arşiv oluşturulamadı: %1 (%2)").arg(folder_, text));
    }
}

ZipArchive::~ZipArchive() {
    discard();
}

void ZipArchive::discard() {
    if (archive_) {
        zip_discard(archive_);
        archive_ = nullptr;
    }
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
}

void ZipArchive::fail(const QString& what) {
    const QString text = archiveErrorText(zip_get_error(archive_));
    discard();
    throw BackupError(QStringLiteral("%1: %2").arg(what, text));
}

void ZipArchive::addDirectory(const QString& entryName) {
    if (zip_dir_add(archive_, entryName.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
        fail(QStringLiteral("Arşive klasör eklenemedi: %1").arg(entryName));
}

void ZipArchive::addFile(const QString& path, const QString& entryName) {
    zip_source_t* source = zip_source_file(archive_, QFile::encodeName(path).constData(), 0, -1);
    if (!source)
        fail(QStringLiteral("Dosya okunamadı: %1").arg(path));
    if (zip_file_add(archive_, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        fail(QStringLiteral("Arşive dosya eklenemedi: %1").arg(path));
    }
}

QString ZipArchive::finish(const QString& baseName) {
    zip_register_progress_callback_with_state(archive_, 0.01, progressCallback, nullptr, &progress_);
    if (cancel_)
        zip_register_cancel_callback_with_state(archive_, cancelCallback, nullptr,
                                                const_cast<std::atomic<bool>*>(cancel_));
    if (zip_close(archive_) < 0)
        fail(QStringLiteral("Arşiv yazılamadı"));
    archive_ = nullptr;
    const QDir folder(folder_);
    for (int n = 1; n < 1000; ++n) {
        const QString name =
            n == 1 ? baseName + QStringLiteral(".zip") : QStringLiteral("%1_%2.zip").arg(baseName).arg(n);
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path))
            continue;
        // rename() never replaces an existing file, so a name taken meanwhile is passed over.
        if (QFile::rename(temporary_, path)) {
            temporary_.clear();
            return path;
        }
        if (QFileInfo::exists(path))
            continue;
        discard();
        throw BackupError(QStringLiteral("Arşiv adlandırılamadı: %1").arg(path));
    }
    discard();
    throw BackupError(QStringLiteral("Arşiv adlandırılamadı: %1").arg(baseName));
}

}  // namespace zitra::backup
