#pragma once

#include <QComboBox>
#include <functional>

namespace zitra::ui {

// A drop-down whose items are read the first time the user reaches for it (opens it, gives it the focus or
// turns the wheel over it), so a window offering twenty thousand accounts in one opens without reading them.
class LazyComboBox : public QComboBox {
  public:
    using Fill = std::function<void(QComboBox&)>;
    explicit LazyComboBox(Fill fill, QWidget* parent = nullptr);

    // Reads the items now, once.
    void ensureFilled();
    bool filled() const { return filled_; }
    // Forgets that the items were read, so the next reach reads them again: for items that depend on what
    // the window shows. The items the box holds meanwhile are the caller's.
    void setUnread() { filled_ = false; }

    void showPopup() override;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    Fill fill_;
    bool filled_ = false;
};

}  // namespace zitra::ui
