#include "accounts/account_card_parts.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "accounts/account_attachments.h"
#include "db/db_error.h"
#include "session/delete_question.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

namespace {

QPushButton* button(QWidget* parent, const char* caption, const char* name, std::function<void()> run) {
    auto* pushButton = new QPushButton(QString::fromUtf8(caption), parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    QObject::connect(pushButton, &QPushButton::clicked, parent, std::move(run));
    return pushButton;
}

const QStringList& addressGridColumns() {
    static const QStringList columns = QString::fromLatin1(
                                           "ADRES1 SEMT ILCE SEHIR ULKE YETKILI TELEFON1 TELEFON2 FAX "
                                           "EMAIL ACIKLAMA")
                                           .split(QLatin1Char(' '));
    return columns;
}

}  // namespace

AttachmentsPage::AttachmentsPage(session::FormContext& ctx, std::function<QString()> accountName,
                                 QWidget* parent)
    : QWidget(parent), ctx_(ctx), accountName_(std::move(accountName)) {
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("dosyalar"));
    list_->setToolTip(QStringLiteral("Dosyayı açmak için çift tıklayın"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { openSelected(); });
    ui::Column{ui::Group{"Taranmış Belgeler / Yada Ek Dosyalar", {list_}},
               ui::Row{button(this, "Dosya Ekle", "dosyaEkle", [this] { add(); }),
                       button(this, "Seçili Dosyayı Sil", "dosyaSil", [this] { removeSelected(); }),
                       button(this, "Seçili Dosyayı Aç", "dosyaAc", [this] { openSelected(); }), ui::st}}
        .attachTo(this);
}

QStringList AttachmentsPage::entries() const {
    QStringList entries;
    for (int i = 0; i < list_->count(); ++i) entries << list_->item(i)->text();
    return entries;
}

void AttachmentsPage::setEntries(const QStringList& entries) {
    list_->clear();
    list_->addItems(entries);
}

void AttachmentsPage::add() {
    const AttachmentArchive archive(ctx_.sirketBilgileri().ARSIVYOLU);
    if (const auto problem = archive.problem()) {
        ctx_.prompter().warning(*problem);
        return;
    }
    const QString chosen =
        ctx_.fileDialogs().openFileName(QStringLiteral("Dosya Ekle"), QStringLiteral("*.*"));
    if (chosen.isEmpty())
        return;
    const auto added = archive.add(accountName_(), entries(), chosen);
    if (added.entry.isEmpty()) {
        ctx_.prompter().information(added.message);
        return;
    }
    list_->addItem(added.entry);
}

void AttachmentsPage::removeSelected() {
    if (list_->count() == 0)
        return;
    QListWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected()) {
        ctx_.prompter().information(QStringLiteral("Silinecek Dosyayı Seçmediniz"));
        list_->setFocus();
        return;
    }
    const AttachmentArchive archive(ctx_.sirketBilgileri().ARSIVYOLU);
    if (const auto path = archive.locate(accountName_(), item->text())) {
        if (!QFile::remove(*path)) {
            ctx_.prompter().error(
                QStringLiteral("Dosya silme hatası.\nBelirtilen dosyanın kullanımda olmadığından emin "
                               "olunuz!\n") +
                *path);
            return;
        }
    }
    delete list_->takeItem(list_->row(item));
}

void AttachmentsPage::openSelected() {
    QListWidgetItem* item = list_->currentItem();
    if (list_->count() == 0 || !item || !item->isSelected()) {
        ctx_.prompter().information(QStringLiteral("Lütfen Açmak İstediğiniz Dosyayı Seçiniz"));
        list_->setFocus();
        return;
    }
    const AttachmentArchive archive(ctx_.sirketBilgileri().ARSIVYOLU);
    const auto path = archive.locate(accountName_(), item->text());
    if (!path) {
        ctx_.prompter().warning(QStringLiteral("Dosya bulunamadı: ") + item->text());
        return;
    }
    ctx_.documents().open(*path);
}

AddressesPage::AddressesPage(session::FormContext& ctx, std::function<Account()> account, QWidget* parent)
    : QWidget(parent), ctx_(ctx), account_(std::move(account)) {
    grid_ = new QTableWidget(0, static_cast<int>(addressGridColumns().size()), this);
    grid_->setObjectName(QStringLiteral("sevkiyatAdresleri"));
    grid_->setHorizontalHeaderLabels({"Adres", "Semt", "İlçe", "Şehir", "Ülke", "Yetkili", "Telefon 1",
                                      "Telefon 2", "Fax", "E-Mail", "Açıklama"});
    grid_->verticalHeader()->hide();
    connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (row < 0 || row >= static_cast<int>(rows_.size()))
            return;
        rows_[static_cast<std::size_t>(row)].insert(addressGridColumns().at(column),
                                                    grid_->item(row, column)->text());
    });
    ui::Column{grid_, ui::Row{button(this, "Sil", "sevkSil", [this] { removeCurrent(); }),
                              button(this, "Ekle", "sevkEkle", [this] { append(); }),
                              button(this, "Kaydet", "sevkKaydet", [this] { post(); }), ui::st}}
        .attachTo(this);
}

void AddressesPage::setRows(std::vector<AddressRow> rows) {
    rows_ = std::move(rows);
    show();
}

void AddressesPage::show() {
    const QSignalBlocker blocker(grid_);
    grid_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        for (int column = 0; column < addressGridColumns().size(); ++column)
            grid_->setItem(
                row, column,
                new QTableWidgetItem(
                    rows_[static_cast<std::size_t>(row)].value(addressGridColumns().at(column)).toString()));
    }
}

void AddressesPage::append() {
    const Account account = account_();
    rows_.push_back(newAddress(ctx_.sirketBilgileri().SIRKOD, account.code, account.name,
                               ctx_.sirketBilgileri().UserName));
    show();
    grid_->setCurrentCell(grid_->rowCount() - 1, 0);
    grid_->setFocus();
}

void AddressesPage::post() {
    // The edit in progress reached its row when the button took the focus; the card's save writes it.
    append();
}

void AddressesPage::removeCurrent() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    if (!session::confirmDelete(ctx_.prompter()))
        return;
    const AddressRow& address = rows_[static_cast<std::size_t>(row)];
    try {
        deleteAddress(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, account_().code,
                      address.value(QStringLiteral("SIRANO")));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    rows_.erase(rows_.begin() + row);
    show();
    grid_->setFocus();
}

}  // namespace zitra::accounts
