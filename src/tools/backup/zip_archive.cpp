#include "tools/backup/zip_archive.h"

#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
    for (int attempt = 0; attempt < 5 && !archive_; ++attempt) {
        temporary_ = temporaryName(folder_);
        int code = 0;
        archive_ = zip_open(QFile::encodeName(temporary_).constData(), ZIP_CREATE | ZIP_EXCL, &code);
        if (!archive_ && code != ZIP_ER_EXISTS) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const QString text = zipErrorText(&error);
            zip_error_fini(&error);
            throw BackupError(QStringLiteral("Arşiv oluşturulamadı: %1 (%2)").arg(folder_, text));
        }
    }
    if (!archive_)
        throw BackupError(QStringLiteral("Arşiv oluşturulamadı: %1").arg(folder_));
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
    const QString text = zipErrorText(zip_get_error(archive_));
    discard();
    throw BackupError(QStringLiteral("%1: %2").arg(what, text));
}

void ZipArchive::addDirectory(const QString& entryName) {
    if (zip_dir_add(archive_, entryName.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
        fail(QStringLiteral("Arşive klasör eklenemedi: %1").arg(entryName));
}

void ZipArchive::addFile(const QString& path, const QString& entryName) {
    zip_source_t* source =
        zip_source_file(archive_, QFile::encodeName(path).constData(), 0, -1);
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
