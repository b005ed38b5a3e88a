#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include "session/form_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlRecord;

namespace zitra::shell {

class TKaynak;

// The login `girisf`: work date, company, user and password. Accepted only after a password check; the login
// state is filled then. Its lists are the data module's `SIRKETT` and `kullanici`.
class Tgirisf : public QDialog {
  public:
    Tgirisf(session::FormContext& ctx, TKaynak& kaynak, QWidget* parent = nullptr);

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
