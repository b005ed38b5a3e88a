/*
 * Builds two modal-style entry forms, one that checks an administrator's password and one that
 * creates the first company with its administrator. Each constructor lays out the entries and
 * connects its buttons; the confirming button runs a method that checks the entries, calls the
 * database inside succeeded() and closes the dialog with accept() only at its end. Every earlier
 * return leaves the dialog open for another try. Messages and the database both come from the
 * FormContext handed in, which the dialogs keep by reference.
 */
#include "admin/start_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/administrators.h"
#include "admin/companies.h"
#include "admin/company_box.h"
#include "admin/form_parts.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::admin {

namespace {

using namespace zitra::ui;

QLineEdit* field(const QString& objectName, int maxLength, bool password = false) {
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Accepts only after checkAdministrator() has answered Accepted for the chosen company, code and
// password. The dialog result is all the caller gets from it: the company and code stay in private
// fields. The context must outlive the dialog, since the button handler uses it long after the
// constructor has returned.
class LoginDialog : public QDialog {
  public:
    LoginDialog(session::FormContext& context, QWidget* parent) : QDialog(parent), context_(context) {
        setObjectName(QStringLiteral("YonetimGiris"));
        setWindowTitle(QStringLiteral("Yönetim Giriş"));
        company_ = makeCompanyBox(QStringLiteral("cmbSirket"));
        code_ = field(QStringLiteral("edtKodu"), 15);
        password_ = field(QStringLiteral("edtSifre"), 128, true);
        QPushButton* login = makeButton(QStringLiteral("btnGiris"), QStringLiteral("Giriş"));
        login->setDefault(true);
        QPushButton* cancel = makeButton(QStringLiteral("btnCikis"), QStringLiteral("Çıkış"));
        Column{Form{"Firma", company_, br, "Kullanıcı Kodu", code_, br, "Kullanıcı Şifresi", password_},
               Row{st, login, cancel}}
            .attachTo(this);
        ui::connect(login, &QPushButton::clicked, this, [this] { tryLogin(); });
        ui::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        succeeded(context_.prompter(), [&] {
            fillCompanyBox(company_, *context_.database());
            // With a single company there is nothing to choose, so it is selected at once and
            // tryLogin() does not stop at the missing choice.
            if (company_->count() == 1)
                company_->setCurrentIndex(0);
        });
    }

  private:
    void tryLogin() {
        const QString company = chosenCompany(company_);
        if (company.isEmpty()) {
            context_.prompter().information(QStringLiteral("Lütfen Firma  Seçimi Yapınız"));
            company_->setFocus();
            return;
        }
        // Starts as Refused, so accept() can be reached only if the check itself assigned
        // Accepted.
        AdministratorLogin result = AdministratorLogin::Refused;
        // When the call does not succeed, the method leaves before the password is cleared, so the
        // user can press the button again without retyping it.
        if (!succeeded(context_.prompter(), [&] {
                result = checkAdministrator(*context_.database(), company, code_->text(), password_->text());
            }))
            return;
        // Cleared once the check has read it and before the result is looked at, so the entry is
        // emptied on refusal and on acceptance alike.
        password_->clear();
        if (result != AdministratorLogin::Accepted) {
            context_.prompter().warning(administratorLoginMessage(result));
            password_->setFocus();
            return;
        }
        accept();
    }

    session::FormContext& context_;
    QComboBox* company_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* password_ = nullptr;
};

// Collects the six entries of a FirstStart and hands the same object first to checkFirstStart()
// and then to createFirstAdministrator(), so what was checked is exactly what is written. As in
// LoginDialog, the context must outlive it.
class FirstStartDialog : public QDialog {
  public:
    FirstStartDialog(session::FormContext& context, QWidget* parent) : QDialog(parent), context_(context) {
        setObjectName(QStringLiteral("IlkKurulum"));
        setWindowTitle(QStringLiteral("İlk Kurulum"));
        companyCode_ = field(QStringLiteral("edtSirketKodu"), kCompanyCodeLength);
        companyName_ = field(QStringLiteral("edtSirketAdi"), 40);
        adminCode_ = field(QStringLiteral("edtKullaniciKodu"), 5);
        adminName_ = field(QStringLiteral("edtKullaniciAdi"), 40);
        password_ = field(QStringLiteral("edtSifre"), 128, true);
        passwordAgain_ = field(QStringLiteral("edtSifreTekrar"), 128, true);
        auto* notice =
            new QLabel(QStringLiteral("Veritabanında yönetici yok. İlk şirketi ve yöneticisini (\"A\" "
                                      "yetkili, bütün menü yetkileriyle) "
                                      "tanımlayın."));
        notice->setWordWrap(true);
        QPushButton* create = makeButton(QStringLiteral("btnKur"), QStringLiteral("Kaydet"));
        create->setDefault(true);
        QPushButton* cancel = makeButton(QStringLiteral("btnCikis"), QStringLiteral("Çıkış"));
        Column{notice,
               Form{"Şirket Kodu", companyCode_, br, "Şirket Adı", companyName_, br, "Yönetici Kodu",
                    adminCode_, br, "Yönetici Adı", adminName_, br, "Şifre", password_, br, "Şifre (Tekrar)",
                    passwordAgain_},
               Row{st, create, cancel}}
            .attachTo(this);
        ui::connect(create, &QPushButton::clicked, this, [this] { createFirst(); });
        ui::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

  private:
    void createFirst() {
        // The values are matched to the members of FirstStart by position and are all strings, so
        // two swapped ones would still compile.
        const FirstStart entries{companyCode_->text(), companyName_->text(), adminCode_->text(),
                                 adminName_->text(),   password_->text(),    passwordAgain_->text()};
        // An empty text means that the entries are complete; any other text is the message to
        // show, and nothing has been written yet.
        if (const QString problem = checkFirstStart(entries); !problem.isEmpty()) {
            context_.prompter().warning(problem);
            return;
        }
        if (!succeeded(context_.prompter(), [&] { createFirstAdministrator(*context_.database(), entries); }))
            return;
        // The passwords are cleared only after the save succeeded; after a failed one all entries
        // stay for another attempt.
        password_->clear();
        passwordAgain_->clear();
        context_.prompter().information(
            QStringLiteral("Şirket ve yönetici kaydedildi. Programlara bu kullanıcı ile girebilirsiniz."));
        accept();
    }

    session::FormContext& context_;
    QLineEdit* companyCode_ = nullptr;
    QLineEdit* companyName_ = nullptr;
    QLineEdit* adminCode_ = nullptr;
    QLineEdit* adminName_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* passwordAgain_ = nullptr;
};

}  // namespace

// The dialog is allocated here and belongs to its parent; with a null parent the caller has to
// delete it.
QDialog* createAdministratorLogin(session::FormContext& context, QWidget* parent) {
    return new LoginDialog(context, parent);
}

QDialog* createFirstStart(session::FormContext& context, QWidget* parent) {
    return new FirstStartDialog(context, parent);
}

}  // namespace zitra::admin
