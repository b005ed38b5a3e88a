#pragma once

// Files written for a device, another program or the suite itself are replaced only whole: the bytes go to a
// temporary file beside the target, are flushed to the disk and checked there, and only then take the
// target's name. On any failure the target stays as it was and no temporary file is left.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace zitra::files {

struct FileBytes {
    QString fileName;
    QByteArray bytes;
    // Readable by its owner alone from its first byte on (a settings file that holds a password); otherwise
    // it keeps the rights of the file it replaces.
    bool ownerOnly = false;
};

// Replaces `fileName` by `bytes`; on failure the message "'<file>' dosyası yazılamadı: <reason>".
std::optional<QString> replaceFileWhole(const QString& fileName, const QByteArray& bytes,
                                        bool ownerOnly = false);
// Replaces every file of the set, renaming none before all of them are whole on the disk.
std::optional<QString> replaceFilesWhole(const std::vector<FileBytes>& files);
// The message of a file that could not be written, `reason` in the user's words.
QString notWrittenMessage(const QString& fileName, const QString& reason);
// Why a write failed, from its errno, in the user's words: "diskte yer kalmadı" for a full disk (or a file
// larger than the disk takes), "bu klasöre yazma izni yok", "klasör bulunamadı", else "disk hatası (kod N)".
QString writeErrorReason(int error);
// Writes `size` bytes from `data` to the open file `fd`, writing on after a short write; false, with errno
// set, when the disk takes no more (a write that takes nothing counts as a full disk).
bool writeAllBytes(int fd, const char* data, qint64 size);

// Faults the writer meets on purpose, for tests: the disk takes only `cutAfter` bytes of a file though the
// write reports them all, the flush to the disk fails, or the rename over the target does.
struct WriteFault {
    enum class Kind { None, SilentCut, FailingFlush, FailingRename };
    Kind kind = Kind::None;
    qint64 cutAfter = 0;
};
void setWriteFaultForTests(const WriteFault& fault);

}  // namespace zitra::files
