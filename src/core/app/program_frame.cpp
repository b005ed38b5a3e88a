/*
 * Builds a plain main window whose status bar names the database and server. The text comes from
 * the context's settings alone, so it is no proof of a live connection.
 */
#include "app/program_frame.h"

#include <QLabel>
#include <QStatusBar>

namespace zitra::app {

ProgramFrame::ProgramFrame(session::FormContext& context, const QString& title, QWidget* parent)
    : QMainWindow(parent) {
    setWindowTitle(title);
    setObjectName(QStringLiteral("ProgramFrame"));
    auto* status = new QLabel(connectionStatusText(context.serverSettings()), this);
    status->setObjectName(QStringLiteral("connectionStatus"));
    statusBar()->addWidget(status);
    resize(900, 600);
}

QString connectionStatusText(const settings::ServerSettings& settings) {
    // Needs settings that give a connection, since the conversion throws SettingsError otherwise.
    const auto c = settings::connectionSettings(settings);
    return QStringLiteral("Veritabanı: %1 (%2:%3)").arg(c.database, c.host).arg(c.port);
}

}  // namespace zitra::app
