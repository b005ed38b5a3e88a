#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zitra::accounts {

// A name made safe as one folder or file name: the characters / \ : * ? " < > | and control characters
// become "_", blanks and dots go from both ends, "_" when nothing is left.
QString safeFileName(const QString& name);

// `DOSYALAR` as the card's list, and back; an empty last piece is dropped.
QStringList splitAttachments(const QString& stored);

// The account folders under <archive>/CARIEVRAK, one per account name. Every path it gives stays inside.
class AttachmentArchive {
  public:
    explicit AttachmentArchive(QString archiveRoot);

    // Why nothing can be attached or opened (no archive folder set), or nothing.
    std::optional<QString> problem() const;
    QString accountFolder(const QString& accountName) const;
    // The list entry for a chosen file: the safe account name, "_" and the file's own safe name.
    static QString entryFor(const QString& accountName, const QString& chosenPath);

    struct Added {
        QString entry;    // empty when refused
        QString message;  // why, when refused
    };
    // Copies the chosen file into the account's folder (made when missing) as the entry's name.
    Added add(const QString& accountName, const QStringList& current, const QString& chosenPath) const;
    // Where the entry's file is: the folder of the current name, else the account folder whose name the entry
    // begins with (a file attached before a rename). Nothing when neither holds it.
    std::optional<QString> locate(const QString& accountName, const QString& entry) const;

  private:
    bool inside(const QString& path) const;
    QString base() const;

    QString root_;
};

QString alreadyAttachedMessage();

}  // namespace zitra::accounts
