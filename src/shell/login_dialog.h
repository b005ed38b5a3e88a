#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

#include "session/form_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlRecord;

namespace zitra::shell {

class TKaynak;

// What tells one program's login from another's: the caption, whether the "Giriş" button and its result label
// are offered, whether "Çıkış Esc" shows, and what the login state takes from the chosen rows.
struct LoginConfiguration {
    QString caption = QStringLiteral("Zitra Giriş");
    bool loginButton = true;
    bool visibleExit = false;
    // Null: the main program's login state (fillLoginState).
    std::function<void(session::TSirketBilgileri& login, const QSqlRecord& company, const QSqlRecord& user,
                       const QString& workDate)>
        fill;
};

// The login `girisf`: work date, company, user and password. Accepted only after a password check; the login
// state is filled then. Its lists are the data module's `SIRKETT` and `kullanici`.
class Tgirisf : public QDialog {
  public:
    Tgirisf(session::FormContext& ctx, TKaynak& kaynak, QWidget* parent = nullptr);
    Tgirisf(session::FormContext& ctx, TKaynak& kaynak, LoginConfiguration configuration,
            QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool workDateEmpty() const;
    // True for a date that exists; otherwise says what is wrong and puts the focus on the date.
    bool workDateValid();
    bool hasCompany() const;
    bool hasUser() const;
    void chooseCompany();
    void loginFromButton();
    void loginFromEnter();
    bool passwordMatches(const QSqlRecord& user) const;
    void completeLogin(const QSqlRecord& user);

    bool dateFieldKey(QKeyEvent* key);
    bool companyKey(QKeyEvent* key);
    bool userKey(QKeyEvent* key);
    bool searchList(QComboBox* list, const QKeyEvent* key);

    session::FormContext& ctx_;
    TKaynak& kaynak_;
    LoginConfiguration configuration_;
    QLineEdit* tar_;
    QComboBox* firlist_;
    QComboBox* users_;
    QLineEdit* password_;
    QPushButton* loginButton_;
    QLabel* result_;
    QString usersCompany_;  // the company whose users the user list holds
    bool opened_ = false;
    QComboBox* searchList_ = nullptr;
    QString searchText_;
    QElapsedTimer searchClock_;
};

}  // namespace zitra::shell
