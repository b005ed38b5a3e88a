#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

#include "session/form_context.h"

namespace zitra::shell {

struct QuickButton;

// The main window's header strip (`JvGradientHeaderPanel1`) and side bar (`AdvNavBar1`, pages "İşlemler" and
// "Raporlar"), one button per quick-button declaration, named by its component name. The user buttons stay
// hidden until showGranted(); the calculator and "Kapat" are always shown.
class QuickButtonPanels {
  public:
    // `onClose` runs for "Kapat"; every other button runs its command.
    QuickButtonPanels(session::FormContext& ctx, std::function<void()> onClose);

    QWidget* header() const { return header_; }
    QWidget* sideBar() const { return sideBar_; }
    // Shows the buttons whose right field in the login state is exactly "EVET".
    void showGranted();

  private:
    QWidget* makeButton(const QuickButton& button);

    session::FormContext& ctx_;
    std::function<void()> onClose_;
    QWidget* header_;
    QWidget* sideBar_;
    QHash<QString, QWidget*> buttons_;
};

}  // namespace zitra::shell
