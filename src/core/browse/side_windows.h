#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

namespace zitra::browse {

// Windows a modal list opens beside itself ("Ekle", a card to change, a movement view): they must take input
// while the list's modal loop runs, so they become windows of the list. When the list goes, they are handed
// back as windows of their own instead of going with it, so nothing typed in them is lost.
class SideWindows : public QObject {
  public:
    // `closed` runs when one of the windows closes (the list reads its rows again).
    SideWindows(QDialog* list, std::function<void()> closed = {});
    ~SideWindows() override;

    // Takes a window the form registry opened (null is ignored) and shows it above the list.
    void adopt(QWidget* window);
    // Lets the open windows go as top-level windows (the list is ending).
    void release();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QDialog* list_;
    std::function<void()> closed_;
    QList<QPointer<QWidget>> windows_;
};

}  // namespace zitra::browse
