/*
 * Keeps files attached to accounts in one folder per account name below a common base folder.
 * Names pass through safeFileName before they become part of a path, and the resulting path is
 * compared with the base folder before a file is copied or returned. Adding a file copies it and
 * gives back an entry for the caller's list; locating it turns that entry into a path again, also
 * after the account was renamed.
 */
#include "accounts/account_attachments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zitra::accounts {

QString safeFileName(const QString& name) {
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    QString safe = name;
    for (QChar& ch : safe) {
        // Characters are replaced before the ends are trimmed: "..\a/b. " first becomes ".._a_b. "
        // and then "_a_b". A tab at the end turns into "_" and is therefore not trimmed away.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f || unsafe.contains(ch))
            ch = QLatin1Char('_');
    }
    qsizetype from = 0;
    qsizetype to = safe.size();
    const auto trimmed = [](QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('.'); };
    while (from < to && trimmed(safe.at(from))) ++from;
    while (to > from && trimmed(safe.at(to - 1))) --to;
    safe = safe.mid(from, to - from);
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

QStringList splitAttachments(const QString& stored) {
    QStringList entries = stored.split(QLatin1Char('/'));
    // "a/b/" splits into "a", "b" and an empty piece, which is dropped. An empty text splits into
    // a single empty piece and so gives an empty list.
    if (!entries.isEmpty() && entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

QString alreadyAttachedMessage() {
    return QStringLiteral("Belirtilen dosya zaten ekli. Lütfen başka bir dosya seçiniz!");
}

AttachmentArchive::AttachmentArchive(QString archiveRoot) : root_(std::move(archiveRoot)) {}

std::optional<QString> AttachmentArchive::problem() const {
    if (root_.trimmed().isEmpty())
        return QStringLiteral("Arşiv klasörü (ARSIVYOLU) tanımlı değil; ayarlardan bir klasör seçiniz.");
    return std::nullopt;
}

QString AttachmentArchive::base() const {
    return QDir::cleanPath(QDir(root_).absoluteFilePath(QStringLiteral("CARIEVRAK")));
}

bool AttachmentArchive::inside(const QString& path) const {
    // cleanPath resolves ".." before the comparison. The added "/" keeps a neighbour such as
    // "CARIEVRAK2" from matching the base by its first letters.
    return QDir::cleanPath(path).startsWith(base() + QLatin1Char('/'));
}

QString AttachmentArchive::accountFolder(const QString& accountName) const {
    return base() + QLatin1Char('/') + safeFileName(accountName);
}

QString AttachmentArchive::entryFor(const QString& accountName, const QString& chosenPath) {
    // "ABC LTD." and "/tmp/plan.pdf" give "ABC LTD_plan.pdf". Neither part can contain "/", the
    // separator on which splitAttachments cuts the stored list.
    return safeFileName(accountName) + QLatin1Char('_') + safeFileName(QFileInfo(chosenPath).fileName());
}

AttachmentArchive::Added AttachmentArchive::add(const QString& accountName, const QStringList& current,
                                                const QString& chosenPath) const {
    if (const auto missing = problem())
        return {{}, *missing};
    const QString entry = entryFor(accountName, chosenPath);
    if (current.contains(entry))
        return {{}, alreadyAttachedMessage()};
    const QString folder = accountFolder(accountName);
    const QString target = folder + QLatin1Char('/') + entry;
    if (!inside(target))
        return {{}, QStringLiteral("Geçersiz dosya yolu: ") + target};
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("Klasör oluşturulamadı: ") + folder};
    // QFile::copy does not write over an existing file and would fail, so a file of that name that
    // is not in the account's list is removed first.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (!QFile::copy(chosenPath, target))
        return {{}, QStringLiteral("Dosya kopyalanamadı: ") + chosenPath};
    return {entry, {}};
}

std::optional<QString> AttachmentArchive::locate(const QString& accountName, const QString& entry) const {
    if (problem() || entry.isEmpty())
        return std::nullopt;
    const QString safeEntry = safeFileName(entry);
    const QString current = accountFolder(accountName) + QLatin1Char('/') + safeEntry;
    if (inside(current) && QFileInfo(current).isFile())
        return current;
    const QStringList folders = QDir(base()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders) {
        // Several folders can fit: "A_B_x.pdf" begins with both "A_" and "A_B_". The search goes
        // on until a folder really holds the file.
        if (!safeEntry.startsWith(folder + QLatin1Char('_')))
            continue;
        const QString path = base() + QLatin1Char('/') + folder + QLatin1Char('/') + safeEntry;
        if (inside(path) && QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

}  // namespace zitra::accounts
