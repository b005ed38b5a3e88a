/*
 * Walks the src folder below the root and reads each source file it keeps into memory as UTF-8.
 * The order is the directory iterator's, which is not sorted.
 */
#include "testing/source_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace zitra::testing {

std::vector<SourceFile> suiteSources(bool withTestSupport) {
    std::vector<SourceFile> files;
    const QDir root(qEnvironmentVariable("ZITRA_SOURCE_DIR"));
    if (!root.exists(QStringLiteral("src")))
        return files;
    QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The filters below look at the path relative to the root, so a folder named tests or
        // testing above the root excludes nothing.
        const QString path = root.relativeFilePath(it.next());
        if (path.contains(QLatin1String("/tests/")) ||
            (!withTestSupport && path.contains(QLatin1String("/testing/"))))
            continue;
        QFile file(root.filePath(path));
        if (file.open(QIODevice::ReadOnly))
            files.push_back({path, QString::fromUtf8(file.readAll())});
    }
    return files;
}

}  // namespace zitra::testing
