#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace zitra::ui {

// The characters no text field takes: the control characters (C0, DEL and C1), save the tab and the line
// breaks, which a field that holds them (a multi-line text) takes and a line field shows as Qt does. A
// pasted NUL or escape would otherwise be stored and cut the text short in every program that reads it.
bool isRefusedControl(QChar c);
bool holdsRefusedControl(const QString& text);

// The one check of every text field a program shows: a line edit (a cell's editor and an editable box's
// edit included) or a multi-line text that is given a refused character, typed, pasted or dropped, keeps
// what it held and `refuse` is told the field's message, once the event that brought it is over (no
// message box opens inside a field's own edit). A text the program puts in a field is not checked (though a
// key pressed in a line field then holding one is refused like a paste). Made once per program run; the rule
// ends with the object.
class TextFieldRule : public QObject {
  public:
    explicit TextFieldRule(std::function<void(const QString& message)> refuse);
    ~TextFieldRule() override;

    static const QString& message();
    // Tells the message after the current event.
    void refuseLater();
    // True while the events of a key, a drop or a click are being handled.
    bool inUserInput() const { return userInput_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const QString&)> refuse_;
    bool pending_ = false;
    bool userInput_ = false;
};

}  // namespace zitra::ui
