/*
 * Turns names written with either separator and in any case into paths under one folder.
 * resolveFile does the walk, component by component; the other functions choose its folder from
 * ZITRA_HOME, read anew on each call, or from the executable's place. An empty result means the
 * name was refused.
 */
#include "settings/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zitra::settings {

QString programFolder() {
    const QString home = qEnvironmentVariable("ZITRA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}

QString resolveFile(const QString& folder, const QString& name) {
    QString normalised = name;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalised.startsWith(QLatin1Char('/')) ||
        (normalised.size() > 1 && normalised[1] == QLatin1Char(':')))
        return {};
    const QStringList parts = normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    QString current = QDir::cleanPath(folder);
    // True while every component so far was found on disk. After the first missing one no
    // directory is listed, and the remaining parts keep their spelling.
    bool existing = true;
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        // Refused even where the path would stay inside, as in "a/../b".
        if (part == QLatin1String(".."))
            return {};
        QString matched = part;
        if (existing) {
            const QDir dir(current);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            existing = false;
            for (const QString& entry : entries) {
                if (entry == part) {
                    matched = entry;
                    existing = true;
                    break;
                }
                // A match that differs in case is only provisional: the loop goes on, since an
                // exact match later in the listing wins.
                if (!existing && entry.compare(part, Qt::CaseInsensitive) == 0) {
                    matched = entry;
                    existing = true;
                }
            }
        }
        current += QLatin1Char('/') + matched;
    }
    return current;
}

QString resolveInProgramFolder(const QString& name) {
    return resolveFile(programFolder(), name);
}

QString resolveTemplateFile(const QString& name) {
    const QString home = qEnvironmentVariable("ZITRA_HOME");
    const QString besidePrograms = resolveFile(QCoreApplication::applicationDirPath(), name);
    if (home.isEmpty())
        return besidePrograms;
    const QString inHome = resolveFile(QDir::cleanPath(home), name);
    if (inHome.isEmpty() || QFileInfo::exists(inHome) || !QFileInfo::exists(besidePrograms))
        return inHome;
    return besidePrograms;
}

}  // namespace zitra::settings
