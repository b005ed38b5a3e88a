/*
 * Lets the user edit the connection keys of the settings file. The first show fills the boxes from
 * the file, and the save button reads the file again, sets the keys from the boxes and writes it
 * back. The password goes one way only, from box to file. A std::runtime_error from reading or
 * writing ends as a message from the prompter, and the window stays open.
 */
#include "tools/settings/connection_settings_window.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "settings/ini_file.h"
#include "settings/server_settings.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::server_settings {

namespace {

constexpr int kFieldWidth = 50;

// The key doubles as the object name, by which the tests find the box. The limit is 50 characters
// but the box is only about 36 wide, so a long value scrolls.
QLineEdit* field(const char* key, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(key));
    edit->setMaxLength(kFieldWidth);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 36);
    return edit;
}

QString section() {
    return QString::fromLatin1(settings::kServerSection);
}

}  // namespace

// The boxes can take `this` as parent in the initialiser list because the QWidget base is already
// built. The parent deletes them, so the raw pointers need no cleanup.
ConnectionSettingsWindow::ConnectionSettingsWindow(session::Prompter& prompter, QString path, QWidget* parent)
    : QWidget(parent),
      prompter_(prompter),
      path_(std::move(path)),
      database_(field("databasename", this)),
      user_(field("username", this)),
      password_(field("password", this)),
      host_(field("Host_IP", this)),
      port_(field("serverport", this)) {
    setObjectName(QStringLiteral("Tserverbaglanti"));
    setWindowTitle(QStringLiteral("Dorvantek  Veri Tabanı Bağlantı Ayarları"));
    // CustomizeWindowHint turns off the default title bar buttons, which leaves a title and a
    // close button but no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The stored password is never put in the box: an empty box keeps it, a typed one replaces it.
    password_->setEchoMode(QLineEdit::Password);
    auto* saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    saveButton->setObjectName(QStringLiteral("dxButton1"));
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış"), this);
    closeButton->setObjectName(QStringLiteral("dxButton2"));
    ui::Column{
        ui::Form{"Database Adı :", database_, ui::br, "Kullanıcı Adı:", user_, ui::br, "Kullanıcı Şifresi :",
                 password_, ui::br, "Server Adı  / IP :", host_, ui::br, "Server Port :", port_},
        ui::Row{ui::st, saveButton, closeButton},
    }
        .attachTo(this);
    ui::connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void ConnectionSettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_)
        return;
    // Set before load(), which may open a message: a show event that comes in meanwhile must not
    // load again. Later shows skip it too, so they do not overwrite what the user has typed.
    shown_ = true;
    load();
}

void ConnectionSettingsWindow::load() {
    // A missing file is no dead end: the boxes stay empty and save() can still create it.
    if (!QFileInfo::exists(path_)) {
        prompter_.error(
            QStringLiteral("Ayar dosyası bulunamadı: %1\n\"Kaydet\" ile oluşturulur.").arg(path_));
        return;
    }
    try {
        const settings::IniFile ini = settings::IniFile::load(path_);
        database_->setText(ini.value(section(), QStringLiteral("databasename")));
        user_->setText(ini.value(section(), QStringLiteral("username")));
        host_->setText(ini.value(section(), QStringLiteral("Host_IP")));
        port_->setText(ini.value(section(), QStringLiteral("serverport")));
    } catch (const std::runtime_error& error) {
        prompter_.error(QString::fromUtf8(error.what()));
    }
}

void ConnectionSettingsWindow::save() {
    try {
        // Read again at the press: keys another program wrote meanwhile are kept too.
        settings::IniFile ini = settings::IniFile::load(path_);
        // The text goes in as typed, with no check of the port or of empty boxes. In a new file
        // the keys appear in the order of these calls.
        ini.setValue(section(), QStringLiteral("databasename"), database_->text());
        ini.setValue(section(), QStringLiteral("username"), user_->text());
        if (!password_->text().isEmpty())
            ini.setValue(section(), QStringLiteral("password"), password_->text());
        ini.setValue(section(), QStringLiteral("Host_IP"), host_->text());
        ini.setValue(section(), QStringLiteral("serverport"), port_->text());
        ini.save(path_);
    } catch (const std::runtime_error& error) {
        prompter_.error(QString::fromUtf8(error.what()));
        // Leaves before the password box is cleared, so after a failed save the user can press
        // again without retyping it.
        return;
    }
    // Empty again after a successful save, so the next press keeps the password just stored.
    password_->clear();
    prompter_.information(QStringLiteral("Ayarlar Saklandı"));
}

}  // namespace zitra::server_settings
