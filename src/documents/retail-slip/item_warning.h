#pragma once

#include <QDialog>

class QTimer;

namespace zitra::session {
class FormContext;
}

namespace zitra::documents {

inline constexpr const char* kItemWarningClass = "Tuyari";

// "UYARI": a typed or scanned code is on no stock card. The warning sound plays for a second; what a scanner
// sends while the box is open goes into its edit field, not into the slip. Esc or "KAPAT ESC" closes it.
// Object names: "Panel1" (the text), "Edit1", "KAPAT", "Timer1".
class ItemWarningBox : public QDialog {
    Q_OBJECT

  public:
    explicit ItemWarningBox(session::FormContext& ctx, QWidget* parent = nullptr);
    ~ItemWarningBox() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void stopSound();

    session::FormContext& ctx_;
    QTimer* timer_ = nullptr;
    bool playing_ = false;
};

// Shows the box modally through the context's dialog runner.
void showItemWarning(session::FormContext& ctx, QWidget* parent);

}  // namespace zitra::documents
