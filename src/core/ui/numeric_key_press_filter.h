#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;

namespace zitra::ui {

// The character rule of numeric fields: only the digits 0-9, the decimal marks "," and ".", Enter and
// Backspace get in; the minus sign and every other character are swallowed. The screens show decimals with a
// comma, so users type one; either mark is the decimal point, and a text with two of them is no number
// (format::parseNumber), which the window reports when it reads the field. Keys that type nothing are left
// alone, as are Tab, Backtab and Escape, which belong to the window. A field that has both rules gets them
// through installNumericKeyFilters, which puts them in the order the paste needs.
class NumericKeyPressFilter : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // The characters a key press would type; Delete types none, whatever the platform puts in its text.
    static QString charactersOf(const QKeyEvent& event);
    static bool isDecimalMark(QChar c);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zitra::ui
