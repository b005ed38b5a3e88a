/*
 * Tells databases and data directories from plain folders by the marker files in them, and reads
 * database names out of folder names. dataDirectoryDatabases joins the two: it decodes each
 * subfolder's name, drops the server's own databases and keeps the folders that hold `db.opt`.
 */
#include "tools/backup/backup_source.h"

#include <QDir>
#include <QFileInfo>

namespace zitra::backup {

namespace {

const QString kDatabaseMark = QStringLiteral("db.opt");
const QString kDataDirectoryMark = QStringLiteral("aria_log_control");

bool isServerDatabase(const QString& name) {
    for (const char* own : {"mysql", "performance_schema", "sys", "information_schema"}) {
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

SourceKind sourceKind(const QString& folder) {
    const QDir dir(folder);
    // Checked first, so a folder holding both marks counts as a data directory.
    if (QFileInfo(dir.filePath(kDataDirectoryMark)).isFile())
        return SourceKind::DataDirectory;
    if (QFileInfo(dir.filePath(kDatabaseMark)).isFile())
        return SourceKind::Database;
    return SourceKind::Folder;
}

QString databaseOfFolder(const QString& folderName) {
    QString name;
    for (int i = 0; i < folderName.size(); ++i) {
        // Four characters must follow the "@". In "my@002ddb" it stands at 2, "002d" gives "-",
        // and i moves to 6 so that the loop goes on at "d". Without four hex digits the "@" is
        // copied as it is.
        if (folderName[i] == QLatin1Char('@') && i + 4 < folderName.size()) {
            bool ok = false;
            const uint code = folderName.mid(i + 1, 4).toUInt(&ok, 16);
            if (ok) {
                name += QChar(char16_t(code));
                i += 4;
                continue;
            }
        }
        name += folderName[i];
    }
    return name;
}

QStringList dataDirectoryDatabases(const QString& dataDirectory) {
    QStringList names;
    const QDir dir(dataDirectory);
    for (const QString& folder :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString name = databaseOfFolder(folder);
        if (!isServerDatabase(name) && QFileInfo(QDir(dir.filePath(folder)).filePath(kDatabaseMark)).isFile())
            names << name;
    }
    return names;
}

}  // namespace zitra::backup
