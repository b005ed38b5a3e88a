#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;

namespace zitra::ui {

// The character rule of numeric fields: only the digits 0-9, ".", Enter and Backspace get in; the comma,
// the minus sign and every other character are swallowed. Keys that type nothing are left alone, as are Tab,
// Backtab and Escape, which belong to the window. A field that has both rules gets them through
// installNumericKeyFilters, which puts them in the order the paste needs.
class NumericKeyPressFilter : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // The characters a key press would type; Delete types none, whatever the platform puts in its text.
    static QString charactersOf(const QKeyEvent& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zitra::ui
