/*
 * Hands each request to Qt's static file dialogs with the active window as parent; a cancelled
 * dialog comes back as an empty string.
 */
#include "session/qt_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace zitra::session {

QString QtFileDialogs::saveFileName(const QString& caption, const QString& filter, const QString& suggested) {
    // Qt takes the suggested path before the filter, so swapping these two strings would still
    // compile.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
}

QString QtFileDialogs::openFileName(const QString& caption, const QString& filter, const QString& suggested) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, suggested, filter);
}

QString QtFileDialogs::folderName(const QString& caption, const QString& suggested) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, suggested);
}

}  // namespace zitra::session
