#include "ui/typed_capitals.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "format/turkish_case.h"
#include "ui/guarded.h"

namespace zitra::ui {

namespace {

// Hands the drop-down a typed key again with its letters in capitals.
class CapitalKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString capitals = format::toUpperTurkish(key->text());
        if (capitals == key->text())
            return false;
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), capitals, key->isAutoRepeat(),
                        ushort(key->count()));
        QCoreApplication::sendEvent(watched, &typed);
        return true;
    }
};

}  // namespace

void typeInCapitals(QLineEdit* edit) {
    ui::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int cursor = edit->cursorPosition();
        edit->setText(format::toUpperTurkish(text));
        edit->setCursorPosition(cursor);
    });
}

void typeInCapitals(QComboBox* box) {
    if (QLineEdit* edit = box->lineEdit()) {
        typeInCapitals(edit);
        return;
    }
    box->installEventFilter(new CapitalKeys(box));
}

}  // namespace zitra::ui
