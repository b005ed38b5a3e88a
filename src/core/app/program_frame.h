#pragma once

#include <QMainWindow>

#include "session/form_context.h"

namespace zitra::app {

// A program's window until its own main window is built: the title and a status line naming the database.
class ProgramFrame : public QMainWindow {
    Q_OBJECT
  public:
    ProgramFrame(session::FormContext& context, const QString& title, QWidget* parent = nullptr);
};

// "Veritabanı: zit2026 (127.0.0.1:3306)": never the user or the password.
QString connectionStatusText(const settings::ServerSettings& settings);

}  // namespace zitra::app
