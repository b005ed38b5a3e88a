/*
 * Computes strictly left to right, without operator precedence, and shows the result in a small
 * window. Typed keys and clicked buttons both become short texts that go through
 * Calculator::press() to CalculatorState::press(), and the display is then refreshed from the
 * state, which alone holds the calculation.
 */
#include "calculator/calculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::calculator {

namespace {

QString numberText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("Hata");
    // Fifteen significant digits hide binary rounding: 0.1+0.2 shows 0.3, not 0.30000000000000004.
    return QString::number(value, 'g', 15);
}

class Calculator : public QWidget {
  public:
    explicit Calculator(QWidget* parent) : QWidget(parent, Qt::Window) {
        setObjectName(QStringLiteral("HesapMakinasi"));
        setWindowTitle(QStringLiteral("Hesap Makinası"));
        display_ = new QLineEdit(state_.display());
        display_->setObjectName(QStringLiteral("edtGosterge"));
        display_->setReadOnly(true);
        display_->setAlignment(Qt::AlignRight);
        auto* keys = new QWidget;
        auto* grid = new QGridLayout(keys);
        const char* rows[4][4] = {
            {"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ".", "=", "+"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) grid->addWidget(key(QString::fromLatin1(rows[r][c])), r, c);
        grid->addWidget(key(QStringLiteral("C")), 4, 0, 1, 4);
        ui::Column{display_, keys}.attachTo(this);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter, Escape and the comma are turned into keys the state knows; a key without text,
        // such as Shift, arrives as an empty string and is ignored.
        const QString text = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                                 ? QStringLiteral("=")
                             : event->key() == Qt::Key_Escape ? QStringLiteral("C")
                                                              : event->text();
        press(text == QLatin1String(",") ? QStringLiteral(".") : text);
    }

  private:
    QPushButton* key(const QString& text) {
        auto* button = new QPushButton(text);
        button->setObjectName(QStringLiteral("btnTus") + text);
        // A focused button would take Space as a click on itself.
        button->setFocusPolicy(Qt::NoFocus);
        ui::connect(button, &QPushButton::clicked, this, [this, text] { press(text); });
        return button;
    }
    void press(const QString& key) {
        state_.press(key);
        display_->setText(state_.display());
    }

    CalculatorState state_;
    QLineEdit* display_ = nullptr;
};

}  // namespace

void CalculatorState::press(const QString& key) {
    if (key.size() == 1 && (key[0].isDigit() || key == QLatin1String("."))) {
        // The first key of a new number replaces the shown result; a leading point starts from 0,
        // so .5 reads 0.5.
        if (!typing_)
            display_ = key == QLatin1String(".") ? QStringLiteral("0") : QString();
        if (key == QLatin1String(".") && display_.contains(QLatin1Char('.')))
            return;
        display_ = (display_ == QLatin1String("0") && key != QLatin1String(".")) ? key : display_ + key;
        typing_ = true;
    } else if (key == QLatin1String("C")) {
        *this = CalculatorState();
    } else if (key == QLatin1String("=") || (key.size() == 1 && QStringLiteral("+-*/").contains(key))) {
        // The pending operation is worked out before the new one is stored: in 2*3+4= the + key
        // first makes 6, and = then adds 4.
        apply();
        operation_ = key == QLatin1String("=") ? QString() : key;
    }
}

void CalculatorState::apply() {
    const double value = display_.toDouble();
    // Without a newly typed number a pending operation has no right operand, so 3+*2= leaves the 3
    // untouched at * and gives 6.
    if (!typing_ && !operation_.isEmpty())
        return;  // a second operation key replaces the first
    if (operation_ == QLatin1String("+"))
        result_ += value;
    else if (operation_ == QLatin1String("-"))
        result_ -= value;
    else if (operation_ == QLatin1String("*"))
        result_ *= value;
    else if (operation_ == QLatin1String("/"))
        result_ = value == 0 ? NAN : result_ / value;
    else
        result_ = value;
    display_ = numberText(result_);
    typing_ = false;
}

QWidget* createCalculator(QWidget* parent) {
    return new Calculator(parent);
}

}  // namespace zitra::calculator
