/*
 * Changes a user's password in two steps: the old one is confirmed, then the new one is written.
 * Picking a company reloads users_ and the grid; a typed code or a grid row makes one of those
 * users current; Enter in the old password field checks it and copies the current user to
 * confirmed_, which enables the save button. save() writes to confirmed_ and does nothing without
 * it, and choosing a user again drops the confirmation.
 */
#include "admin/password_form.h"

#include <QComboBox>
#include <QLineEdit>

#include "admin/company_box.h"
#include "admin/form_parts.h"
#include "admin/users.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::admin {

namespace {

using namespace zitra::ui;

const QString kAllCompanies = QStringLiteral("-Tüm Şirketler-");
// Marks the entry for all companies. No real company may have this code, because allCompanies()
// recognises the entry by it alone.
const QString kAllCompaniesCode = QStringLiteral("0");

class PasswordForm : public QWidget {
  public:
    explicit PasswordForm(session::FormContext& context) : context_(context) {
        setObjectName(QStringLiteral("Tsifref"));
        setWindowTitle(QStringLiteral("Kullanıcı Şifre Değiştirme"));
        company_ = makeCompanyBox(QStringLiteral("cmbSirket"));
        code_ = lineEdit(QStringLiteral("edtKodu"), QLineEdit::Normal);
        name_ = lineEdit(QStringLiteral("edtAdi"), QLineEdit::Normal);
        oldPassword_ = lineEdit(QStringLiteral("edtEskiSifre"), QLineEdit::Password);
        newPassword_ = lineEdit(QStringLiteral("edtYeniSifre"), QLineEdit::Password);
        grid_ = makeGrid(QStringLiteral("grdKullanici"), {"Şirket Kodu", "Kullanıcı Kodu", "Kullanıcı Adı"});
        save_ = makeButton(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
        close_ = makeButton(QStringLiteral("btnCikis"), QStringLiteral("Çıkış"));
        Column{
            Form{"Şirket Adı", company_, br, "Kullanıcı Kodu", code_, br, "Kullanıcı Adı", name_, br,
                 "Eski Şifre", oldPassword_, br, "Yeni Şifre", newPassword_},
            Row{save_, close_, st},
            grid_,
        }
            .attachTo(this);
        wire();
        fillCompanyBox(company_, db(), kAllCompanies, kAllCompaniesCode);
        // Called directly, so the grid is filled even if filling the box fired no index change.
        refreshGrid();
        save_->setEnabled(false);
        company_->setFocus();
    }

  private:
    // The context must outlive the form and have a database whenever this is called.
    db::Database& db() { return *context_.database(); }

    static QLineEdit* lineEdit(const QString& objectName, QLineEdit::EchoMode echo) {
        auto* edit = new QLineEdit;
        edit->setObjectName(objectName);
        edit->setEchoMode(echo);
        return edit;
    }

    void wire() {
        ui::connect(company_, &QComboBox::currentIndexChanged, this, [this] { refreshGrid(); });
        onEnter(company_, [this] { code_->setFocus(); });
        onEnter(code_, [this] { findTypedUser(); });
        onEnter(name_, [this] { oldPassword_->setFocus(); });
        onEnter(oldPassword_, [this] { checkOldPassword(); });
        ui::connect(save_, &QPushButton::clicked, this, [this] { save(); });
        ui::connect(close_, &QPushButton::clicked, this, &QWidget::close);
        // Both signals are needed: a click on the row that is already current changes no cell, and
        // moving with the arrow keys clicks none. A click on another row therefore runs
        // chooseGridRow() twice for the same user.
        ui::connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { chooseGridRow(row); });
        ui::connect(grid_, &QTableWidget::currentCellChanged, this,
                    [this](int row, int, int, int) { chooseGridRow(row); });
    }

    bool allCompanies() const { return chosenCompany(company_) == kAllCompaniesCode; }

    void refreshGrid() {
        // Grid row r shows users_[r], and chooseGridRow() relies on that, so list and grid are
        // replaced together and in the same order.
        users_ = allCompanies() ? listUsers(db()) : listUsers(db(), chosenCompany(company_));
        std::vector<QStringList> rows;
        for (const User& u : users_) rows.push_back({u.company, u.code, u.name});
        fillGrid(grid_, rows);
    }

    // Another user became current: nothing typed for the previous one may be saved for this one.
    void makeCurrent(const User& user) {
        current_ = user;
        code_->setText(user.code);
        name_->setText(user.name);
        oldPassword_->clear();
        newPassword_->clear();
        confirmed_.reset();
        save_->setEnabled(false);
    }

    void findTypedUser() {
        // The list then holds users of several companies, where a code alone need not name one
        // user.
        if (allCompanies()) {
            context_.prompter().information(QStringLiteral("Bir Şirket seçiniz!"));
            company_->setFocus();
            return;
        }
        for (const User& user : users_) {
            if (user.company == chosenCompany(company_) && user.code == code_->text()) {
                makeCurrent(user);
                name_->setFocus();
                return;
            }
        }
        context_.prompter().information(QStringLiteral("Dikkat..! Kullanıcı Kaydı Bulunamadı"));
        // A miss leaves the current user as he was and puts his code back, or empties the field
        // when there is none.
        code_->setText(current_ ? current_->code : QString());
        code_->setFocus();
    }

    void checkOldPassword() {
        // Stays false without a current user, who then gets the same answer as for a wrong
        // password. A failed query shows its own message and returns before that answer.
        bool right = false;
        if (!succeeded(context_.prompter(), [&] {
                right = current_ &&
                        passwordMatches(db(), current_->company, current_->code, oldPassword_->text());
            }))
            return;
        if (!right) {
            context_.prompter().information(QStringLiteral("Yanlış Şifre Girdiniz !"));
            oldPassword_->clear();
            oldPassword_->setFocus();
            return;
        }
        confirmed_ = current_;
        newPassword_->setFocus();
        save_->setEnabled(true);
    }

    // Writes to the user whose old password was confirmed, whatever the fields show by now.
    void save() {
        if (!confirmed_)
            return;
        // A failed write returns with the fields and confirmed_ intact, so the save can be tried
        // again.
        if (!succeeded(context_.prompter(), [&] {
                setPassword(db(), confirmed_->company, confirmed_->code, newPassword_->text());
            }))
            return;
        for (QLineEdit* field : {code_, name_, oldPassword_, newPassword_}) field->clear();
        confirmed_.reset();
        save_->setEnabled(false);
        code_->setFocus();
    }

    void chooseGridRow(int row) {
        // The row is -1 when the grid has no current cell any more.
        if (row >= 0 && row < static_cast<int>(users_.size()))
            makeCurrent(users_[row]);
    }

    session::FormContext& context_;
    std::vector<User> users_;
    std::optional<User> current_;
    std::optional<User> confirmed_;
    QComboBox* company_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* oldPassword_ = nullptr;
    QLineEdit* newPassword_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace

QWidget* createPasswordForm(session::FormContext& context) {
    return new PasswordForm(context);
}

}  // namespace zitra::admin
