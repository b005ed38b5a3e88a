#include "admin/user_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <map>
#include <utility>

#include "admin/company_box.h"
#include "admin/form_parts.h"
#include "admin/user_code.h"
#include "admin/user_flags.h"
#include "admin/users.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "session/delete_question.h"
#include "session/save_read_back.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"

namespace zitra::admin {

namespace {

using namespace zitra::ui;

const QString kCodeChanged =
    QStringLiteral("Kullanıcı Kodu değiştirilmiş! Lütfen işlemi onaylayıp tekrar deneyiniz.");

class UserForm : public QWidget {
  public:
    explicit UserForm(session::FormContext& context) : context_(context) {
        setObjectName(QStringLiteral("Tkullanicif"));
        setWindowTitle(QStringLiteral("Kullanıcı Tanımı"));
        buildWidgets();
        layOut();
        wire();
        fillCompanyBox(company_, db());
        refreshGrid();
        display(newUser());
        company_->setFocus();
    }

  protected:
    // Closed after a save whose commit went unanswered: the user is told whether it stands.
    void closeEvent(QCloseEvent* event) override try {
        succeeded(context_.prompter(), [&] { settleUnansweredSave(); });
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    db::Database& db() { return *context_.database(); }

    void buildWidgets() {
        company_ = makeCompanyBox(QStringLiteral("cmbSirket"));
        code_ = new QLineEdit;
        code_->setObjectName(QStringLiteral("edtKodu"));
        ui::limitTextLength(code_, db::columnWidth(db(), QStringLiteral("user"), QStringLiteral("KODU")));
        name_ = new QLineEdit;
        name_->setObjectName(QStringLiteral("edtAdi"));
        ui::limitTextLength(name_, db::columnWidth(db(), QStringLiteral("user"), QStringLiteral("ADI")));
        password_ = new QLineEdit;
        password_->setObjectName(QStringLiteral("edtSifre"));
        password_->setEchoMode(QLineEdit::Password);
        showPassword_ = new QCheckBox(QStringLiteral("Şifre Göster"));
        showPassword_->setObjectName(QStringLiteral("chkSifreGoster"));
        role_ = new QComboBox;
        role_->setObjectName(QStringLiteral("cmbYetki"));
        role_->addItems({"A", "S", "N", "R"});
        grid_ =
            makeGrid(QStringLiteral("grdKullanici"), {"Şirket", "Kullanıcı Kodu", "Kullanıcı Adı", "Yetki"});
        save_ = makeButton(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
        delete_ = makeButton(QStringLiteral("btnSil"), QStringLiteral("Sil"));
        close_ = makeButton(QStringLiteral("btnCikis"), QStringLiteral("Çıkış"));
        mainButtonFlags_ = flagPage(QStringLiteral("pnlAnaMenuYetki"), 0, kMainButtonFlagCount, 1);
        otherFlags_ = flagPage(QStringLiteral("pnlDigerYetkiler"), kMainButtonFlagCount,
                               static_cast<int>(userFlags().size()), 2);
    }

    // The flag boxes from..to (exclusive) of the column list, each "EVET" or "HAYIR", laid out top to bottom
    // in `columns` columns of label and box.
    QWidget* flagPage(const QString& objectName, int from, int to, int columns) {
        auto* page = new QWidget;
        page->setObjectName(objectName);
        auto* grid = new QGridLayout(page);
        const int rows = (to - from + columns - 1) / columns;
        for (int i = from; i < to; ++i) {
            const UserFlag& flag = userFlags()[i];
            auto* combo = new QComboBox;
            combo->setObjectName(QStringLiteral("cmb") + QString::fromLatin1(flag.column));
            combo->addItems({kYes, kNo});
            flags_[QString::fromLatin1(flag.column)] = combo;
            auto* label = new QLabel(QString::fromUtf8(flag.caption));
            label->setBuddy(combo);
            const int row = (i - from) % rows;
            const int column = 2 * ((i - from) / rows);
            grid->addWidget(label, row, column);
            grid->addWidget(combo, row, column + 1);
        }
        grid->setRowStretch(rows, 1);
        return page;
    }

    // The 32 flags sit on two tabs beside the fields, so the form fits a laptop's screen with its buttons.
    void layOut() {
        Row{
            Column{
                Form{"Şirket Adı ", company_, br, "Kullanıcı Kodu", code_, br, "Kullanıcı Adı", name_, br,
                     "Şifre", Row{password_, showPassword_}, br, "Yetki", role_},
                Row{save_, delete_, close_, st},
                grid_,
            },
            Tabs{Tab{"Ana Menü Üst Button Yetki", {mainButtonFlags_}}, Tab{"Diğer Yetkiler", {otherFlags_}}}
                .named(QStringLiteral("tabYetkiler")),
        }
            .attachTo(this);
    }

    void wire() {
        ui::connect(company_, &QComboBox::currentIndexChanged, this, [this] { companyChanged(); });
        onEnter(company_, [this] {
            if (!chosenCompany(company_).isEmpty())
                code_->setFocus();
        });
        onEnter(code_, [this] { enterCode(); });
        onLeave(code_, [this] { leaveCode(); });
        onEnter(name_, [this] {
            if (!name_->text().isEmpty())
                password_->setFocus();
        });
        onEnter(password_, [this] {
            if (!password_->text().isEmpty())
                save_->setFocus();
        });
        onEnter(role_, [this] {
            if (!password_->text().isEmpty())
                save_->setFocus();
        });
        // Shows only what is being typed now: a stored password is never loaded into the field.
        ui::connect(showPassword_, &QCheckBox::toggled, this, [this](bool on) {
            password_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        });
        ui::connect(save_, &QPushButton::clicked, this, [this] { save(); });
        ui::connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
        ui::connect(close_, &QPushButton::clicked, this, &QWidget::close);
        addCommand(this, QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); });
        addCommand(this, QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); });
        addCommand(this, QStringLiteral("Çıkış"), Qt::Key_Escape, [this] { close(); });
        ui::connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { chooseGridRow(row); });
        ui::connect(grid_, &QTableWidget::currentCellChanged, this,
                    [this](int row, int, int, int) { chooseGridRow(row); });
    }

    void refreshGrid() {
        users_ = listUsers(db());
        std::vector<QStringList> rows;
        for (const User& u : users_) rows.push_back({u.company, u.code, u.name, u.role});
        fillGrid(grid_, rows);
    }

    // Shows the row; the password field is emptied whenever another user becomes current.
    void display(const User& user) {
        current_ = user;
        name_->setText(user.name);
        role_->setCurrentIndex(role_->findText(user.role));
        for (auto& [column, combo] : flags_)
            combo->setCurrentIndex(combo->findText(user.flags.value(column)));
        password_->clear();
    }

    void collect() {
        current_.name = name_->text();
        current_.role = role_->currentIndex() < 0 ? QString() : role_->currentText();
        for (auto& [column, combo] : flags_)
            current_.flags[column] = combo->currentIndex() < 0 ? QString() : combo->currentText();
    }

    void companyChanged() {
        const QString company = chosenCompany(company_);
        if (current_.stored && current_.company != company) {
            display(newUser(company));
            code_->clear();
        } else {
            current_.company = company;
        }
    }

    void enterCode() {
        if (code_->text().isEmpty())
            return;
        if (chosenCompany(company_).isEmpty()) {
            context_.prompter().information(QStringLiteral("Şirket seçimi yapınız"));
            company_->setFocus();
            return;
        }
        takeCode();
    }

    void leaveCode() {
        if (chosenCompany(company_).isEmpty())
            return;
        if (code_->text().isEmpty()) {
            ui::singleShot(0, code_, [code = code_] { code->setFocus(); });
            return;
        }
        if (code_->text() != current_.code)
            takeCode();
    }

    // A code not found starts a new row that is written only by "Kaydet".
    void takeCode() {
        const QString company = chosenCompany(company_);
        const QString code = code_->text();
        if (!current_.stored && current_.company == company && current_.code == code) {
            name_->setFocus();
            return;
        }
        if (!succeeded(context_.prompter(), [&] {
                if (const auto found = findUser(db(), company, code)) {
                    display(*found);
                } else if (current_.stored || !name_->text().isEmpty()) {
                    display(newUser(company, code));
                } else {
                    current_.company = company;
                    current_.code = code;
                }
            }))
            return;
        name_->setFocus();
    }

    void save() {
        const QString company = chosenCompany(company_);
        if (company.isEmpty()) {
            context_.prompter().information(QStringLiteral("Şirket seçimi yapınız"));
            company_->setFocus();
            return;
        }
        if (code_->text() != current_.code) {
            context_.prompter().information(kCodeChanged);
            code_->setFocus();
            return;
        }
        if (name_->text().isEmpty()) {
            context_.prompter().information(QStringLiteral("Kullanıcı adını giriniz!"));
            name_->setFocus();
            return;
        }
        // A stored user keeps the code he has; a new one must get a code the rights table can tell apart.
        const UserCodeCheck check = checkUserCode(current_.code);
        if (check == UserCodeCheck::EmptyOrZero || (check != UserCodeCheck::Valid && !current_.stored)) {
            context_.prompter().information(userCodeMessage(check));
            code_->setFocus();
            return;
        }
        collect();
        if (!succeeded(context_.prompter(), [&] { settleUnansweredSave(); }))
            return;
        if (!saved(context_.prompter(), saves_, userPlace(current_.company, current_.code),
                   [&](qlonglong mark) { saveUser(db(), current_, password_->text(), mark); }))
            return;
        refreshGrid();
        display(newUser(company));
        code_->clear();
        code_->setFocus();
    }

    void remove() {
        // F3 does not leave the code field: a code typed over the shown user is not the user that would go.
        if (code_->text() != current_.code) {
            context_.prompter().information(kCodeChanged);
            code_->setFocus();
            return;
        }
        if (!session::confirmDelete(context_.prompter()))
            return;
        if (!succeeded(context_.prompter(), [&] {
                settleUnansweredSave();
                if (current_.stored)
                    deleteUser(db(), current_);
            }))
            return;
        refreshGrid();
        display(newUser(chosenCompany(company_)));
        code_->clear();
        code_->setFocus();
    }

    // A save whose commit went unanswered is looked for before anything is written again: when it stands, the
    // user it wrote is the stored row as that save left it, and the user is told so.
    void settleUnansweredSave() {
        const auto stood = session::readBackSave(context_.prompter(), db(), saves_);
        if (stood && current_.company == stood->key.value(QStringLiteral("SIRKOD")).toString() &&
            current_.code == stood->key.value(QStringLiteral("KODU")).toString()) {
            current_.stored = true;
            current_.counter = stood->counter;
        }
    }

    void chooseGridRow(int row) {
        if (row < 0 || row >= static_cast<int>(users_.size()))
            return;
        display(users_[row]);
        chooseCompany(company_, current_.company);
        code_->setText(current_.code);
    }

    session::FormContext& context_;
    User current_;
    std::vector<User> users_;
    db::OneRowSave saves_;
    QComboBox* company_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* showPassword_ = nullptr;
    QComboBox* role_ = nullptr;
    std::map<QString, QComboBox*> flags_;
    QWidget* mainButtonFlags_ = nullptr;
    QWidget* otherFlags_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace

QWidget* createUserForm(session::FormContext& context) {
    return new UserForm(context);
}

}  // namespace zitra::admin
