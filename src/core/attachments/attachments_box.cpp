/*
 * Shows a record's attachments as a list with buttons to add, delete and open them. The list
 * widget is the only store of the entries: the owner fills it with setEntries() and reads it back
 * with entries(), and saving them is left to the owner. Each action builds a fresh
 * AttachmentArchive and calls folderName_ again, so a changed archive folder or record name takes
 * effect at once. Files change on disk immediately, before the owner saves anything.
 */
#include "attachments/attachments_box.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include "attachments/attachment_archive.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::attachments {

namespace {

// Captions are read as UTF-8 because they hold Turkish letters; object names must stay within
// Latin-1.
QPushButton* button(QWidget* parent, const char* caption, const char* name, std::function<void()> run) {
    auto* pushButton = new QPushButton(QString::fromUtf8(caption), parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    ui::connect(pushButton, &QPushButton::clicked, parent, std::move(run));
    return pushButton;
}

}  // namespace

AttachmentsBox::AttachmentsBox(session::FormContext& ctx, QString area, std::function<QString()> folderName,
                               QWidget* parent)
    : QWidget(parent), ctx_(ctx), area_(std::move(area)), folderName_(std::move(folderName)) {
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("dosyalar"));
    list_->setToolTip(QStringLiteral("Dosyayı açmak için çift tıklayın"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui::connect(list_, &QListWidget::itemDoubleClicked, this, [this] { openSelected(); });
    ui::Column{ui::Group{"Taranmış Belgeler / Yada Ek Dosyalar", {list_}},
               ui::Row{button(this, "Dosya Ekle", "dosyaEkle", [this] { add(); }),
                       button(this, "Seçili Dosyayı Sil", "dosyaSil", [this] { removeSelected(); }),
                       button(this, "Seçili Dosyayı Aç", "dosyaAc", [this] { openSelected(); }), ui::st}}
        .attachTo(this);
}

QStringList AttachmentsBox::entries() const {
    QStringList entries;
    for (int i = 0; i < list_->count(); ++i) entries << list_->item(i)->text();
    return entries;
}

void AttachmentsBox::setEntries(const QStringList& entries) {
    list_->clear();
    list_->addItems(entries);
}

// The archive folder is checked before the file dialog opens, so the user does not choose a file
// in vain.
void AttachmentsBox::add() {
    const AttachmentArchive archive(ctx_.sirketBilgileri().ARSIVYOLU, area_);
    if (const auto problem = archive.problem()) {
        ctx_.prompter().warning(*problem);
        return;
    }
    const QString chosen =
        ctx_.fileDialogs().openFileName(QStringLiteral("Dosya Ekle"), QStringLiteral("*.*"));
    // An empty path means the dialog was cancelled, which needs no message.
    if (chosen.isEmpty())
        return;
    const auto added = archive.add(folderName_(), entries(), chosen);
    // An empty entry marks every refusal, from a duplicate to a failed copy, and the message says
    // which; the list then stays as it was.
    if (added.entry.isEmpty()) {
        ctx_.prompter().information(added.message);
        return;
    }
    list_->addItem(added.entry);
}

void AttachmentsBox::removeSelected() {
    if (list_->count() == 0)
        return;
    QListWidgetItem* item = list_->currentItem();
    // An item can be current without being selected, so both are checked before anything is
    // deleted.
    if (!item || !item->isSelected()) {
        ctx_.prompter().information(QStringLiteral("Silinecek Dosyayı Seçmediniz"));
        list_->setFocus();
        return;
    }
    const AttachmentArchive archive(ctx_.sirketBilgileri().ARSIVYOLU, area_);
    // The file may be found in a folder named after the record's earlier name. When it is not
    // found at all, the entry is still removed below, so a dead entry can be cleared.
    if (const auto path = archive.locate(folderName_(), item->text())) {
        if (!QFile::remove(*path)) {
            ctx_.prompter().error(
                QStringLiteral("Dosya silme hatası.\nBelirtilen dosyanın kullanımda olmadığından emin "
                               "olunuz!\n") +
                *path);
            // The entry stays listed while its file could not be deleted, so the user can try
            // again.
            return;
        }
    }
    // takeItem() hands ownership of the item to the caller, so it must be deleted here.
    delete list_->takeItem(list_->row(item));
}

// Serves both the button and the double click. Unlike removeSelected(), it also shows the message
// when the list is empty.
void AttachmentsBox::openSelected() {
    QListWidgetItem* item = list_->currentItem();
    if (list_->count() == 0 || !item || !item->isSelected()) {
        ctx_.prompter().information(QStringLiteral("Lütfen Açmak İstediğiniz Dosyayı Seçiniz"));
        list_->setFocus();
        return;
    }
    const AttachmentArchive archive(ctx_.sirketBilgileri().ARSIVYOLU, area_);
    const auto path = archive.locate(folderName_(), item->text());
    if (!path) {
        ctx_.prompter().warning(QStringLiteral("Dosya bulunamadı: ") + item->text());
        return;
    }
    ctx_.documents().open(*path);
}

}  // namespace zitra::attachments
