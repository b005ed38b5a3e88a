/*
 * Stores attached files under root/area/record folder and finds them again from their list
 * entries. An entry is the record's folder name, "_" and the file's name, so it still tells where
 * the file was put after the record is renamed. Names pass through safeFileName() before they
 * become part of a path, and add() and locate() also check the finished path with inside(). The
 * class keeps no list of its own: callers pass the current entries in and store the new one.
 */
#include "attachments/attachment_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zitra::attachments {

QString safeFileName(const QString& name) {
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    QString safe = name;
    for (QChar& ch : safe) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f || unsafe.contains(ch))
            ch = QLatin1Char('_');
    }
    // Trimming comes after the replacement and works on both ends: " a/b. " becomes "a_b". A name
    // of dots only, such as "..", shrinks to nothing and ends as "_", so it cannot climb to a
    // parent folder.
    qsizetype from = 0;
    qsizetype to = safe.size();
    const auto trimmed = [](QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('.'); };
    while (from < to && trimmed(safe.at(from))) ++from;
    while (to > from && trimmed(safe.at(to - 1))) --to;
    safe = safe.mid(from, to - from);
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

QStringList splitAttachments(const QString& stored) {
    if (stored.isEmpty())
        return {};
    // "a.pdf/b.pdf/" splits into three pieces and the empty last one is dropped. An empty piece in
    // the middle, as in "a//b", is kept.
    QStringList entries = stored.split(QLatin1Char('/'));
    if (!entries.isEmpty() && entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

QString alreadyAttachedMessage() {
    return QStringLiteral("Belirtilen dosya zaten ekli. Lütfen başka bir dosya seçiniz!");
}

AttachmentArchive::AttachmentArchive(QString archiveRoot, QString area)
    : root_(std::move(archiveRoot)), area_(std::move(area)) {}

std::optional<QString> AttachmentArchive::problem() const {
    if (root_.trimmed().isEmpty())
        return QStringLiteral("Arşiv klasörü (ARSIVYOLU) tanımlı değil; ayarlardan bir klasör seçiniz.");
    return std::nullopt;
}

QString AttachmentArchive::base() const {
    return QDir::cleanPath(QDir(root_).absoluteFilePath(area_));
}

bool AttachmentArchive::inside(const QString& path) const {
    // The added slash keeps a sibling folder out: "/arsiv/CARI2/x" does not count as inside
    // "/arsiv/CARI". Cleaning first resolves any ".." in the text of the path.
    return QDir::cleanPath(path).startsWith(base() + QLatin1Char('/'));
}

QString AttachmentArchive::folderName(const QStringList& parts) {
    QStringList safe;
    for (const QString& part : parts) safe << safeFileName(part);
    return safe.join(QLatin1Char('_'));
}

QString AttachmentArchive::folder(const QString& folderName) const {
    return base() + QLatin1Char('/') + safeFileName(folderName);
}

QString AttachmentArchive::entryFor(const QString& folderName, const QString& chosenPath) {
    // Folder "C1" and chosen file "/tmp/scan.pdf" give "C1_scan.pdf".
    return safeFileName(folderName) + QLatin1Char('_') + safeFileName(QFileInfo(chosenPath).fileName());
}

AttachmentArchive::Added AttachmentArchive::add(const QString& folderName, const QStringList& current,
                                                const QString& chosenPath) const {
    if (const auto missing = problem())
        return {{}, *missing};
    const QString entry = entryFor(folderName, chosenPath);
    // Duplicates are judged by the record's list, not the disk, and are refused before any file is
    // touched.
    if (current.contains(entry))
        return {{}, alreadyAttachedMessage()};
    const QString target = folder(folderName) + QLatin1Char('/') + entry;
    if (!inside(target) || !inside(folder(folderName)))
        return {{}, QStringLiteral("Geçersiz dosya yolu: ") + target};
    if (!QDir().mkpath(folder(folderName)))
        return {{}, QStringLiteral("Klasör oluşturulamadı: ") + folder(folderName)};
    // QFile::copy() does not overwrite, so a file that is on disk but not in the list is removed
    // to make room.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (!QFile::copy(chosenPath, target))
        return {{}, QStringLiteral("Dosya kopyalanamadı: ") + chosenPath};
    return {entry, {}};
}

std::optional<QString> AttachmentArchive::locate(const QString& folderName, const QString& entry) const {
    if (problem() || entry.isEmpty())
        return std::nullopt;
    const QString safeEntry = safeFileName(entry);
    QStringList folders{safeFileName(folderName)};
    // With folder "C2" and entry "C1_Old_scan.pdf" the candidates are "C2", "C1" and "C1_Old",
    // tried in that order. Searching from index 1 keeps a leading "_" from giving an empty folder
    // name.
    for (qsizetype at = safeEntry.indexOf(QLatin1Char('_'), 1); at > 0;
         at = safeEntry.indexOf(QLatin1Char('_'), at + 1))
        folders << safeEntry.left(at);
    for (const QString& candidate : folders) {
        const QString path = base() + QLatin1Char('/') + candidate + QLatin1Char('/') + safeEntry;
        if (inside(path) && QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

}  // namespace zitra::attachments
