/*
 * Swaps a file's content in one commit and hands any failure back as text.
 */
#include "weighing/whole_file.h"

#include <QSaveFile>

namespace zitra::weighing {

std::optional<QString> replaceFileWhole(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    // A short write also stops before the commit, so the target is not replaced.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

}  // namespace zitra::weighing
