#pragma once

#include <QString>
#include <QWidget>

#include "session/prompter.h"

class QLineEdit;

namespace zitra::server_settings {

// The connection keys of `server.ini`: database name, user, password, server and port. Only these five keys
// change on "Kaydet"; every other key and section of the file stays as it was.
class ConnectionSettingsWindow : public QWidget {
    Q_OBJECT
  public:
    ConnectionSettingsWindow(session::Prompter& prompter, QString path, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();
    void save();

    session::Prompter& prompter_;
    QString path_;
    bool shown_ = false;
    QLineEdit* database_;
    QLineEdit* user_;
    QLineEdit* password_;
    QLineEdit* host_;
    QLineEdit* port_;
};

}  // namespace zitra::server_settings
