#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zitra::documents {

inline constexpr const char* kSavingNotice = "BİLGİLER SAKLANIYOR LÜTFEN BEKLEYİNİZ";
inline constexpr const char* kDeletingNotice = "KAYIT SİLİNİYOR LÜTFEN BEKLEYİNİZ";

// The editor window's notices that stay hidden until they are needed: the wait panel over the window while a
// save or a delete writes, and the header's hint for the unit list.
class EditorPanels {
  public:
    explicit EditorPanels(QWidget* window);

    QLabel* waitPanel() const { return wait_; }
    QLabel* unitHint() const { return unitHint_; }

    // The wait panel with `text`, over the middle of the window and painted at once: the work that follows
    // keeps the event loop from painting it.
    void showWait(const QString& text);
    void hideWait();

  private:
    QWidget* window_;
    QLabel* wait_;
    QLabel* unitHint_;
};

}  // namespace zitra::documents
