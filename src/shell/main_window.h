#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "session/form_context.h"

class QLabel;
class QMdiArea;

namespace zitra::shell {

class MainMenu;
class QuickButtonPanels;
class SingleCopyLock;
class Tagac;
class TKaynak;
class Tgirisf;
class Tkapat;

// The title of the main program as the desktop shows it (task bar, window list).
inline const QString kApplicationTitle = QStringLiteral("Dorvantek Korundal 2");
// Names the running application: "Zitra", titled kApplicationTitle. Called once the application exists.
void nameMainProgram();

// What the start-up takes from its surroundings, so tests can run it without a modal loop or a real exit.
struct StartupHooks {
    // Opens the connection when the context has none yet; false when it failed (the failure is shown).
    std::function<bool()> connect;
    // Runs the login; true when the user logged in. Default: the dialog, modally.
    std::function<bool(Tgirisf&)> runLogin;
    // Ends the running program at once. Default: leave the event loop with that code.
    std::function<void(int)> endProgram;
    // The program file whose second copy is refused. Default: this executable.
    QString programPath;
};

// The main window `anaform`: header strip of quick buttons, side bar, the navigation window in its
// multiple-document area, the main menu after the login and a status bar of four panels.
class Tanaform : public QMainWindow {
  public:
    Tanaform(session::FormContext& ctx, TKaynak& kaynak, StartupHooks hooks = {}, QWidget* parent = nullptr);
    ~Tanaform() override;

    // The start-up after the window is shown: login, quick buttons, single copy, navigation window, the
    // company's lookups, menu rights and parameters. False when the program must end here.
    bool startUp();

    // The exit confirmation `kapat` (window-modal); "Evet" ends the program.
    void showExitConfirmation();
    Tkapat* exitConfirmation() const { return kapat_; }
    Tagac* navigationWindow() const { return agac_; }
    MainMenu* mainMenu() const { return menu_; }
    QLabel* statusPanel(int index) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool login();
    bool reopenLookupsAndRights(int userNumber);

    session::FormContext& ctx_;
    TKaynak& kaynak_;
    StartupHooks hooks_;
    std::unique_ptr<QuickButtonPanels> buttons_;
    std::unique_ptr<SingleCopyLock> singleCopy_;
    QMdiArea* mdi_;
    QList<QLabel*> panels_;
    Tkapat* kapat_;
    Tagac* agac_ = nullptr;
    MainMenu* menu_ = nullptr;
    bool closeAllowed_ = false;
};

}  // namespace zitra::shell
