#pragma once

#include <QDialog>
#include <QString>

#include "session/form_context.h"

namespace zitra::serial {

// A serial port's log file, shown read-only in a window of the program's own (never handed to the desktop).
class SerialLogViewer : public QDialog {
    Q_OBJECT
  public:
    SerialLogViewer(const QString& path, const QString& text, QWidget* parent = nullptr);
};

// Shows the log named by `path`; a file that cannot be read is told.
void showSerialLog(session::FormContext& context, QWidget* parent, const QString& path);

}  // namespace zitra::serial
