#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;

namespace zitra::ui {

// The key rule of numeric fields. Ctrl+V and Shift+Insert paste only the decimal digits and decimal marks of
// the clipboard at the caret (before a selection, which is not replaced). These fields take no minus, so a
// pasted negative figure ("-1.250,00") is refused whole: nothing goes in (dropping the sign alone would turn
// it into +1250), and pasteRefused tells the window, which names the field in its number message. Otherwise
// only the main keyboard's digits, Backspace, Enter, Delete, F1-F12, Left, Right, Home and End are let
// through; a refused key that types a character still hands that character on, so the character rule decides
// about it (keypad digits get in, letters do not). Tab, Backtab and Escape belong to the window and are left
// alone.
//
// Installed on a QLineEdit, or on a widget with its own QLineEdit child (an editable combo box).
class NumericKeyDownFilter : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    static bool isPasteKey(const QKeyEvent& event);

  signals:
    void pasteRefused(QLineEdit* field, const QString& pasted);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pasteNumber(QLineEdit* field);
};

}  // namespace zitra::ui
