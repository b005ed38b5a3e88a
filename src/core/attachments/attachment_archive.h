#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zitra::attachments {

// A name made safe as one folder or file name: the characters / \ : * ? " < > | and control characters
// become "_", blanks and dots go from both ends, "_" when nothing is left.
QString safeFileName(const QString& name);

// `DOSYALAR` as the record's list, and back; an empty last piece is dropped.
QStringList splitAttachments(const QString& stored);

QString alreadyAttachedMessage();

// The record folders of one area of the archive (<archive>/CARIEVRAK, <archive>/SOZLESMEEVRAK), one folder
// per record, named by folderName(). Every path it gives stays inside the area.
class AttachmentArchive {
  public:
    AttachmentArchive(QString archiveRoot, QString area);

    // Why nothing can be attached or opened (no archive folder set), or nothing.
    std::optional<QString> problem() const;
    // A record's folder name: each part made safe, joined by "_".
    static QString folderName(const QStringList& parts);
    QString folder(const QString& folderName) const;
    // The list entry for a chosen file: the folder name, "_" and the file's own safe name.
    static QString entryFor(const QString& folderName, const QString& chosenPath);

    struct Added {
        QString entry;    // empty when refused
        QString message;  // why, when refused
    };
    // Copies the chosen file into the record's folder (made when missing) as the entry's name.
    Added add(const QString& folderName, const QStringList& current, const QString& chosenPath) const;
    // Where the entry's file is: the record's folder as now named, else the folder the entry's name begins
    // with (each prefix ending before a "_"), which holds a file attached before the record's name changed.
    // Nothing when neither holds it.
    std::optional<QString> locate(const QString& folderName, const QString& entry) const;

  private:
    bool inside(const QString& path) const;
    QString base() const;

    QString root_;
    QString area_;
};

}  // namespace zitra::attachments
