#pragma once

#include <QString>
#include <QWidget>

namespace zitra::calculator {

// A pocket calculator's arithmetic: a number being typed, one pending operation, and a running result.
class CalculatorState {
  public:
    // Digits, ".", "+", "-", "*", "/", "=", "C"; anything else is ignored.
    void press(const QString& key);
    QString display() const { return display_; }

  private:
    void apply();

    double result_ = 0;
    QString operation_;
    QString display_ = QStringLiteral("0");
    bool typing_ = false;
};

// "Hesap Makinası": a pocket calculator in a window of its own, the same in every program.
QWidget* createCalculator(QWidget* parent);

}  // namespace zitra::calculator
