#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "session/form_context.h"

namespace zitra::shell {
class TKaynak;
class Tgirisf;
class SingleCopyLock;
}  // namespace zitra::shell

namespace zitra::station {

inline const QString kStationSecondCopyMessage = QStringLiteral("Sevrim dan birden fazla açamazsınız!");

// What a run (or a test) puts behind the start-up steps.
struct StationHooks {
    // Opens the connection when the context has none yet; false when it failed (the failure is shown).
    std::function<bool()> connect;
    // Runs the login; true when the user logged in. Default: the dialog, modally.
    std::function<bool(shell::Tgirisf&)> runLogin;
    // The program file whose second copy is refused. Default: this executable.
    QString programPath;
};

// The station's main window `Tanamenu`: header buttons, the three navigation panels, the menus and a status
// bar of three panels.
class Tanamenu : public QMainWindow {
  public:
    Tanamenu(session::FormContext& context, shell::TKaynak& kaynak, StationHooks hooks = {},
             QWidget* parent = nullptr);
    ~Tanamenu() override;

    // Connection, single copy and login. False when the program must end here.
    bool startUp();

  private:
    void buildMenus();
    void buildCentral();
    void addOpener(QWidget* panel, const char* caption, const char* objectName, const char* className);

    session::FormContext& context_;
    shell::TKaynak& kaynak_;
    StationHooks hooks_;
    std::unique_ptr<shell::SingleCopyLock> singleCopy_;
};

}  // namespace zitra::station
