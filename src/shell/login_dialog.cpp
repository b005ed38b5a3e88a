/*
 * Runs the login window: work date, company, user and password, in that order. Choosing a company
 * reloads the user list for it, and usersCompany_ remembers which company the loaded users belong
 * to. One event filter on the four fields steers focus and keys, so that a company is chosen
 * before a user and no list is entered without a date. Button and Enter check the password on
 * separate paths and meet in completeLogin, which fills the session state and accepts the dialog.
 */
#include "shell/login_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTimer>

#include "db/db_error.h"
#include "format/date_text.h"
#include "security/password_hash.h"
#include "shell/data_module.h"
#include "shell/login_state.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

namespace {

const QString kWrongPassword = QStringLiteral("Yanlış Şifre Girdiniz Lütfen  Tekrar Deneyiniz..!");
// The work date becomes the default date of every document, so only a date that exists is taken.
const QString kInvalidWorkDate =
    QStringLiteral("Günün Tarihi geçerli bir tarih değil! Lütfen gün, ay ve yılı gg.aa.yyyy olarak giriniz.");

QComboBox* lookupList(QAbstractItemModel* model, const QString& name, const QString& hint) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    // With a placeholder the list keeps "no choice" when its rows arrive instead of taking the first.
    list->setPlaceholderText(QStringLiteral(" "));
    list->setModel(model);
    list->setToolTip(hint);
    list->setStatusTip(hint);
    return list;
}

// Shows the ADI column of the list's rows; known only once the dataset has been opened.
void showNames(QComboBox* list) {
    // A result without an ADI column gives -1, which qMax turns into the first column. Models that
    // are not SQL queries keep the column they have.
    if (auto* sql = qobject_cast<QSqlQueryModel*>(list->model()))
        list->setModelColumn(qMax(0, sql->record().indexOf(QStringLiteral("ADI"))));
}

}  // namespace

Tgirisf::Tgirisf(session::FormContext& ctx, TKaynak& kaynak, QWidget* parent)
    : Tgirisf(ctx, kaynak, LoginConfiguration{}, parent) {}

Tgirisf::Tgirisf(session::FormContext& ctx, TKaynak& kaynak, LoginConfiguration configuration,
                 QWidget* parent)
    : QDialog(parent), ctx_(ctx), kaynak_(kaynak), configuration_(std::move(configuration)) {
    setObjectName(QStringLiteral("girisf"));
    setWindowTitle(configuration_.caption);
    setFixedSize(413, 288);

    tar_ = new QLineEdit;
    tar_->setObjectName(QStringLiteral("Tar"));
    // The mask's dots are part of the text, so an untouched field does not read as empty;
    // workDateEmpty allows for that.
    tar_->setInputMask(QStringLiteral("99.99.9999"));
    firlist_ = lookupList(kaynak_.lookup(QStringLiteral("SIRKETT")), QStringLiteral("firlist"),
                          QStringLiteral("Lütfen Çalışacağınız Firmayı Seçiniz"));
    users_ = lookupList(kaynak_.lookup(QStringLiteral("kullanici")), QStringLiteral("DBLookupComboBox1"),
                        QStringLiteral("Lütfen  Kullanıcı  Adını Seçiniz"));
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("Edit3"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    loginButton_ = new QPushButton(QStringLiteral("Giriş"));
    loginButton_->setObjectName(QStringLiteral("dxButton7"));
    loginButton_->setAutoDefault(false);
    auto* exitButton = new QPushButton(QStringLiteral("Çıkış Esc"));
    exitButton->setObjectName(QStringLiteral("BitBtn1"));
    exitButton->setAutoDefault(false);
    if (!configuration_.visibleExit)
        exitButton->setFixedWidth(0);
    // Without focus of its own, a click on this button does not take the focus from the company
    // list, which would otherwise ask for it back.
    exitButton->setFocusPolicy(Qt::NoFocus);
    result_ = new QLabel;
    result_->setObjectName(QStringLiteral("Label16"));
    // Only loginFromButton writes to the result label, so the label goes together with the button.
    if (!configuration_.loginButton) {
        loginButton_->hide();
        result_->hide();
    }

    using namespace ui;
    Column{
        Form{"Günün Tarihi", tar_, br, "Firma", firlist_, br, "Kullanıcı Adı", users_, br,
             "Kullanıcı Şifresi", password_},
        result_,
        st,
        Row{st, loginButton_, exitButton},
    }
        .attachTo(this);
    setTabOrder(tar_, firlist_);
    setTabOrder(firlist_, users_);
    setTabOrder(users_, password_);
    setTabOrder(password_, loginButton_);

    for (QWidget* w : {static_cast<QWidget*>(tar_), static_cast<QWidget*>(firlist_),
                       static_cast<QWidget*>(users_), static_cast<QWidget*>(password_)})
        w->installEventFilter(this);
    // Fires for every change of the index, whether by mouse, by typed search or from code.
    // chooseCompany itself ignores -1 and a company whose users are already loaded.
    ui::connect(firlist_, &QComboBox::currentIndexChanged, this, [this](int) { chooseCompany(); });
    // Picking a company with the mouse goes on to the user list.
    ui::connect(firlist_, &QComboBox::activated, this, [this](int) {
        if (hasCompany())
            users_->setFocus(Qt::OtherFocusReason);
    });
    ui::connect(loginButton_, &QPushButton::clicked, this, &Tgirisf::loginFromButton);
    ui::connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tgirisf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The lists are opened on the first show only; showing the window again keeps the date and the
    // choices.
    if (opened_)
        return;
    opened_ = true;
    try {
        kaynak_.openForLogin();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    // The position of ADI is known only after the datasets have been opened, so this cannot be
    // done in the constructor.
    showNames(firlist_);
    showNames(users_);
    firlist_->setCurrentIndex(-1);
    users_->setCurrentIndex(-1);
    // With no company remembered, the first choice is sure to load its users.
    usersCompany_.clear();
    tar_->setText(ctx_.clock().today().toString(QStringLiteral("dd.MM.yyyy")));
    tar_->setFocus(Qt::OtherFocusReason);
}

bool Tgirisf::workDateEmpty() const {
    QString digits = tar_->text();
    // An untouched field reads "..", and removing dots and blanks leaves nothing. A single typed
    // digit is enough to count as not empty.
    digits.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    return digits.isEmpty();
}

bool Tgirisf::workDateValid() {
    if (format::parseDate(tar_->text()))
        return true;
    // The focus moves before the message, so the user is back in the date field when the box
    // closes.
    tar_->setFocus(Qt::OtherFocusReason);
    ctx_.prompter().information(workDateEmpty() ? QStringLiteral("Günün Tarihini  Boş Geçemezsiniz")
                                                : kInvalidWorkDate);
    return false;
}

bool Tgirisf::hasCompany() const {
    return firlist_->currentIndex() >= 0;
}

bool Tgirisf::hasUser() const {
    return users_->currentIndex() >= 0;
}

// Loads the users of the chosen company and drops the chosen user. It may be called again at any
// time: for the same company it returns early, so the user picked meanwhile stays chosen.
void Tgirisf::chooseCompany() {
    if (!hasCompany())
        return;
    // The list's index serves as the row number of the dataset, so both must hold the same rows in
    // the same order.
    const QString company = kaynak_.model(QStringLiteral("SIRKETT"))
                                ->record(firlist_->currentIndex())
                                .value(QStringLiteral("SIRKOD"))
                                .toString();
    if (company == usersCompany_)
        return;
    try {
        kaynak_.reopenWith(QStringLiteral("kullanici"), {{QStringLiteral("XSIRKOD"), company}});
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    usersCompany_ = company;
    users_->setCurrentIndex(-1);
}

bool Tgirisf::eventFilter(QObject* watched, QEvent* event) {
    const bool guarded = watched == firlist_ || watched == users_ || watched == password_;
    if (event->type() == QEvent::FocusIn && guarded && workDateEmpty()) {
        // Back to the date first, so the message box hands the focus to the date when it closes.
        tar_->setFocus(Qt::OtherFocusReason);
        ctx_.prompter().information(QStringLiteral("Tarih Girmelisiniz"));
        return false;
    }
    // Leaving the list without a company brings the focus back. An empty date is exempt, because
    // the check above sends the focus to the date and the two would pull against each other.
    if (event->type() == QEvent::FocusOut && watched == firlist_ && !hasCompany() && !workDateEmpty()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening the list's own popup or switching to another window also takes the focus, but
        // the user has not moved on. The zero timer waits until the current focus change is over.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            ui::singleShot(0, firlist_, [this] { firlist_->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == users_ && !hasCompany()) {
        ctx_.prompter().information(QStringLiteral(" Firmayı  Boş Geçtiniz Lütfen Firma Seçiniz"));
        firlist_->setFocus(Qt::OtherFocusReason);
        // The press is swallowed, so the user list does not drop down without a company.
        return true;
    }
    // The key press has already let the list move, so releasing Down with a user chosen goes on to
    // the password.
    if (ui::isOwnKeyRelease(watched, event) && watched == users_) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && hasUser())
            password_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == tar_)
        return dateFieldKey(key);
    if (watched == firlist_)
        return companyKey(key);
    if (watched == users_)
        return userKey(key);
    if (watched == password_ && ui::isEnterKey(key)) {
        loginFromEnter();
        return true;
    }
    return false;
}

bool Tgirisf::dateFieldKey(QKeyEvent* key) {
    if (ui::isEnterKey(key)) {
        if (workDateValid())
            firlist_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The mask takes digits only, so a letter is read as the wish to go on to the company. The
    // letter itself is dropped and does not start a search there.
    if (key->text().size() == 1 && key->text()[0].isLetter()) {
        firlist_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool Tgirisf::companyKey(QKeyEvent* key) {
    if (key->key() == Qt::Key_F3) {
        // usersCompany_ is left alone, so choosing the same company again does not reload its
        // users.
        firlist_->setCurrentIndex(-1);
        return true;
    }
    if (ui::isEnterKey(key)) {
        if (!hasCompany()) {
            ctx_.prompter().information(QStringLiteral("Lütfen Firma  Seçimi Yapınız"));
        } else {
            chooseCompany();
            users_->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    return searchList(firlist_, key);
}

bool Tgirisf::userKey(QKeyEvent* key) {
    if (key->key() == Qt::Key_F3) {
        users_->setCurrentIndex(-1);
        return true;
    }
    if (ui::isEnterKey(key)) {
        if (!hasUser())
            ctx_.prompter().information(QStringLiteral("Lütfen Kullanıcı  Seçimi Yapınız"));
        else
            password_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return searchList(users_, key);
}

// Typing in a list moves it to the first name that begins with what was typed in quick succession. The
// letters a to z count as their capitals.
bool Tgirisf::searchList(QComboBox* list, const QKeyEvent* key) {
    QString text = key->text();
    // Keys without a printable character, and those held with Ctrl or Alt, are left to the list
    // itself.
    if (text.size() != 1 || !text[0].isPrint() || (key->modifiers() & ~Qt::ShiftModifier))
        return false;
    if (text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z'))
        text = text.toUpper();
    // A new search starts in another list, at the first key or after a pause longer than the
    // keyboard interval: A and N in quick succession look for "AN", after a pause only for "N".
    if (searchList_ != list || !searchClock_.isValid() ||
        searchClock_.elapsed() > QApplication::keyboardInputInterval())
        searchText_.clear();
    searchList_ = list;
    searchClock_.start();
    searchText_ += text;
    const int column = list->modelColumn();
    QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // If nothing matches, the choice stays and the typed text is kept, so further quick
        // letters extend a text that already failed.
        if (model->index(row, column).data().toString().startsWith(searchText_, Qt::CaseInsensitive)) {
            list->setCurrentIndex(row);
            break;
        }
    }
    // Claimed even without a match, so the combo box does not run its own search on the same key.
    return true;
}

bool Tgirisf::passwordMatches(const QSqlRecord& user) const {
    return security::verifyPassword(user.value(QStringLiteral("SIFRE")).toString(), password_->text());
}

void Tgirisf::loginFromButton() {
    if (!configuration_.loginButton || !hasCompany() || !hasUser())
        return;
    chooseCompany();
    // chooseCompany may just have reloaded the list and cleared the user, so the user is checked a
    // second time. The date comes last because its check shows a message.
    if (!hasUser() || !workDateValid())
        return;
    const QSqlRecord user = kaynak_.model(QStringLiteral("kullanici"))->record(users_->currentIndex());
    if (!passwordMatches(user)) {
        result_->setText(kWrongPassword);
        return;
    }
    result_->setText(QStringLiteral("Şifre Doğruladı"));
    completeLogin(user);
}

void Tgirisf::loginFromEnter() {
    // Without a chosen user the list stands on the company's first user. Without a company there is no
    // user to check against, and nobody may log in.
    if (!workDateValid())
        return;
    if (hasCompany())
        chooseCompany();
    db::QueryModel* users = kaynak_.model(QStringLiteral("kullanici"));
    const int row = hasUser() ? users_->currentIndex() : 0;
    // The order matters: an empty user list has 0 rows, so row 0 is refused before its record is
    // read.
    if (!hasCompany() || row >= users->rowCount() || !passwordMatches(users->record(row))) {
        ctx_.prompter().information(kWrongPassword);
        password_->setFocus(Qt::OtherFocusReason);
        return;
    }
    completeLogin(users->record(row));
}

// Both callers have checked date, company and password by now; nothing is checked again here.
void Tgirisf::completeLogin(const QSqlRecord& user) {
    const QSqlRecord company = kaynak_.model(QStringLiteral("SIRKETT"))->record(firlist_->currentIndex());
    if (configuration_.fill)
        configuration_.fill(ctx_.sirketBilgileri(), company, user, tar_->text());
    else
        fillLoginState(ctx_.sirketBilgileri(), company, user, ctx_.serverSettings(), tar_->text());
    try {
        // The branches are loaded by the SIRKOD from the session state, so that state must be
        // filled first. If loading fails, the error is shown and the login still goes through.
        kaynak_.reopenWith(QStringLiteral("subeler"),
                           {{QStringLiteral("XSIRKOD"), ctx_.sirketBilgileri().SIRKOD}});
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    accept();
}

}  // namespace zitra::shell
