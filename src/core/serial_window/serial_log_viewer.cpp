/*
 * Reads a whole log file and shows it as fixed-pitch, read-only text in a modal dialog. The free
 * function does the reading and tells a failure; the dialog class only lays out the text it is
 * handed.
 */
#include "serial_window/serial_log_viewer.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::serial {

SerialLogViewer::SerialLogViewer(const QString& path, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("serialLogViewer"));
    setWindowTitle(path);
    auto* view = new QPlainTextEdit;
    view->setObjectName(QStringLiteral("logText"));
    view->setReadOnly(true);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setPlainText(text);
    auto* close = new QPushButton(QStringLiteral("Kapat"));
    close->setObjectName(QStringLiteral("closeButton"));
    ui::connect(close, &QPushButton::clicked, this, &QDialog::accept);
    ui::Column{view, ui::Row{ui::st, close}}.attachTo(this);
    resize(640, 480);
}

void showSerialLog(session::FormContext& context, QWidget* parent, const QString& path) {
    QFile file(path);
    // A blank path is refused before any open is tried, and both cases give the same message.
    if (path.trimmed().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        context.prompter().information(QStringLiteral("Günlük dosyası okunamadı: %1").arg(path));
        return;
    }
    // The viewer lives on the stack, so it must be run modally and ends with this call, parent or
    // not.
    SerialLogViewer viewer(path, QString::fromUtf8(file.readAll()), parent);
    context.dialogs().run(viewer);
}

}  // namespace zitra::serial
