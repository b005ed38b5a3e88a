/*
 * Replaces files in two passes: the first writes a temporary twin for each file, the second
 * renames the twins over their targets. A file's state rides in a Pending, whose destructor cleans
 * up after whichever early return ends the work. System calls report through errno, which
 * writeErrorReason turns into the user's words, so it has to be read before another call can
 * change it. An empty optional means success, and gFault, shared by the whole process, lets tests
 * make single steps fail.
 */
#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zitra::files {

namespace {

WriteFault gFault;

// One file on its way: its temporary twin beside the target, removed unless it took the target's name.
struct Pending {
    QString target;
    QByteArray temporary;  // the encoded name
    int fd = -1;
    bool renamed = false;

    ~Pending() {
        if (fd >= 0)
            ::close(fd);
        if (!temporary.isEmpty() && !renamed)
            ::unlink(temporary.constData());
    }
};

// Writes one file's bytes to its temporary twin and makes sure the disk holds them all; the reason on
// failure.
std::optional<QString> writeTemporary(Pending& pending, const QByteArray& bytes, bool ownerOnly) {
    const QFileInfo target(pending.target);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return writeErrorReason(ENOENT);
    // The twin sits in the target's own folder because rename cannot cross file systems. For
    // "ayar.ini" the template is ".ayar.ini.XXXXXX"; mkstemp fills in the X's in place, so
    // `temporary` then holds the real name for the rename and the destructor.
    pending.temporary = QFile::encodeName(
        QDir(folder).filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
    pending.fd = ::mkstemp(pending.temporary.data());
    if (pending.fd < 0) {
        // errno is copied before anything else can change it. Clearing the name keeps the
        // destructor from unlinking a file that was never made.
        const int error = errno;
        pending.temporary.clear();
        return writeErrorReason(error);
    }
    // The file keeps the rights of the one it replaces; a new one gets the usual rights of a new file.
    struct stat old {};
    // mkstemp opens the twin for its owner alone, so wider rights come only from the fchmod below,
    // still before the first byte is written.
    mode_t mode = 0;
    if (ownerOnly) {
        mode = S_IRUSR | S_IWUSR;
    } else if (::stat(QFile::encodeName(pending.target).constData(), &old) == 0) {
        // Drops the file type and keeps the permission bits: 0100640 gives 0640.
        mode = old.st_mode & 07777;
    } else {
        // umask hands back the old mask only while setting a new one, hence the second call that
        // restores it. A mask of 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(pending.fd, mode);
    const qint64 size = gFault.kind == WriteFault::Kind::SilentCut
                            ? std::min(qint64(bytes.size()), gFault.cutAfter)
                            : qint64(bytes.size());
    if (!writeAllBytes(pending.fd, bytes.constData(), size))
        return writeErrorReason(errno);
    if (gFault.kind == WriteFault::Kind::FailingFlush)
        return writeErrorReason(EIO);
    if (::fsync(pending.fd) != 0)
        return writeErrorReason(errno);
    struct stat written {};
    if (::fstat(pending.fd, &written) != 0)
        return writeErrorReason(errno);
    const int fd = pending.fd;
    // Given up before the close, so that the destructor does not close the same descriptor again,
    // even when this close fails.
    pending.fd = -1;
    if (::close(fd) != 0)
        return writeErrorReason(errno);
    // Catches a disk that reported more than it kept: with SilentCut at 10 of 100 bytes every call
    // above succeeds, and only this comparison fails.
    if (qint64(written.st_size) != qint64(bytes.size()))
        return QStringLiteral("dosya diske eksik yazıldı (%1 / %2 bayt)")
            .arg(written.st_size)
            .arg(bytes.size());
    return std::nullopt;
}

// The rename is a change to the folder, so the folder is flushed too. A folder that cannot be
// opened is passed over, since the file already has its name.
void syncFolder(const QString& fileName) {
    const int fd =
        ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

QString writeErrorReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral("diskte yer kalmadı");
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("bu klasöre yazma izni yok");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("klasör bulunamadı");
        default:
            return QStringLiteral("disk hatası (kod %1)").arg(error);
    }
}

bool writeAllBytes(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Without this exit a write that takes nothing would repeat forever, as `size` would not
        // shrink.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QString notWrittenMessage(const QString& fileName, const QString& reason) {
    return QStringLiteral("'%1' dosyası yazılamadı: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

std::optional<QString> replaceFilesWhole(const std::vector<FileBytes>& files) {
    // Sized once and never grown: moving elements to new storage would run destructors that close
    // and unlink twins still in use.
    std::vector<Pending> pending(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        pending[i].target = files[i].fileName;
        if (const auto reason = writeTemporary(pending[i], files[i].bytes, files[i].ownerOnly))
            return notWrittenMessage(files[i].fileName, *reason);
    }
    for (Pending& file : pending) {
        // The injected fault skips the rename, so errno says nothing about it and EIO stands in
        // below.
        const bool renamed =
            gFault.kind != WriteFault::Kind::FailingRename &&
            ::rename(file.temporary.constData(), QFile::encodeName(file.target).constData()) == 0;
        if (!renamed)
            return notWrittenMessage(
                file.target, writeErrorReason(gFault.kind == WriteFault::Kind::FailingRename ? EIO : errno));
        file.renamed = true;
        syncFolder(file.target);
    }
    return std::nullopt;
}

std::optional<QString> replaceFileWhole(const QString& fileName, const QByteArray& bytes, bool ownerOnly) {
    return replaceFilesWhole({{fileName, bytes, ownerOnly}});
}

void setWriteFaultForTests(const WriteFault& fault) {
    gFault = fault;
}

}  // namespace zitra::files
