#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "session/form_context.h"

class QListWidget;

namespace zitra::attachments {

// "Taranmış Belgeler / Yada Ek Dosyalar": the files attached to the record on screen, copied into its folder
// of one archive area at once; the list of entries reaches the record when the record is saved. Object names:
// "dosyalar", "dosyaEkle", "dosyaSil", "dosyaAc".
class AttachmentsBox : public QWidget {
  public:
    // `folderName` gives the record's folder name as the record now stands (AttachmentArchive::folderName).
    AttachmentsBox(session::FormContext& ctx, QString area, std::function<QString()> folderName,
                   QWidget* parent);

    QStringList entries() const;
    void setEntries(const QStringList& entries);
    QListWidget* list() const { return list_; }

  private:
    void add();
    void removeSelected();
    void openSelected();

    session::FormContext& ctx_;
    QString area_;
    std::function<QString()> folderName_;
    QListWidget* list_ = nullptr;
};

}  // namespace zitra::attachments
