#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zitra::ui {

// The sizes of a window worked with the finger: every target at least `minTarget` pixels high, the quick
// keys exactly `quickKey`, and the letters larger.
struct TouchSize {
    int minTarget = 49;
    QSize quickKey{95, 49};
    int pointSize = 11;
};

// Gives every button, field and list under `root` the touch size's height and font.
void applyTouchSize(QWidget& root, const TouchSize& size = {});

// Gives every check box under `root` a box a finger hits: the style's own box is drawn for a mouse, a few
// pixels square. Set before the window shows, never while a box is in use.
void touchSizedCheckBoxes(QWidget& root, const TouchSize& size = {});

// The width a line edit needs to show `text` whole in its own letters.
int widthShowing(const QLineEdit& field, const QString& text);
// Thirty letters of the alphabet, standing for a name of thirty characters (an account's, an item's).
QString thirtyLetters();

// Pages of keys, each a grid of `columns` x `rows` keys filled left to right and top to bottom; touching a
// key tells its code. Keys are named by their codes, pages carry their captions.
class PagedKeyPanel : public QWidget {
  public:
    PagedKeyPanel(const QStringList& pageCaptions, const QStringList& keyCodes, int columns, int rows,
                  const TouchSize& size, QWidget* parent = nullptr);

    void setKeyCaptions(const QStringList& captions);
    void onKey(std::function<void(const QString& code)> touched) { touched_ = std::move(touched); }
    QPushButton* key(const QString& code) const;
    QTabWidget* pages() const { return pages_; }

  private:
    QTabWidget* pages_ = nullptr;
    std::vector<QPushButton*> keys_;
    std::function<void(const QString&)> touched_;
};

// The numeric keypad of the till: 17 keys that type into whatever field has the focus, as the keyboard would.
// Its "," is the decimal key and types ".", which the numeric fields take as the decimal mark. The keys never
// take the focus themselves.
class TouchKeypad : public QWidget {
  public:
    explicit TouchKeypad(const TouchSize& size, QWidget* parent = nullptr);

    // The captions in the keypad's order.
    static QStringList captions();
    QPushButton* key(const QString& caption) const;

  private:
    void press(const QString& caption);
    std::vector<QPushButton*> keys_;
};

// The on-screen letter keyboard of the till's lists: the digits and "SİL", three rows of Turkish letters with
// "Enter" and "Caps Lock", and a bottom row of the space, "Yukarı", "Aşağı", "." and ",". Each key types into
// whatever has the focus as the keyboard key of its meaning would; "Caps Lock" switches the letters between
// capitals (at the start) and small letters. The keys never take the focus. Keys are named "kb_" and their
// caption ("kb_A", "kb_SİL", "kb_Boşluk").
class TouchKeyboard : public QWidget {
  public:
    explicit TouchKeyboard(const TouchSize& size, QWidget* parent = nullptr);

    QPushButton* key(const QString& caption) const;
    bool capitals() const { return capitals_; }

  private:
    void press(const QString& caption);
    void showCase();
    std::vector<QPushButton*> keys_;
    bool capitals_ = true;
};

// Sends one key press and release to whatever has the focus, as the keyboard would.
void sendKeyToFocus(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace zitra::ui
