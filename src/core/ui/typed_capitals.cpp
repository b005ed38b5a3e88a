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
    bool eventFilter(QObject* watched, QEvent* event) override try {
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
    } catch (...) {
        return ui::toldHandlerError(true);
    }
};

}  // namespace

void typeInCapitals(QLineEdit* edit, QString (*capitals)(const QString& text)) {
    ui::connect(edit, &QLineEdit::textEdited, edit, [edit, capitals](const QString& text) {
        const QString shown = capitals(text);
        if (shown == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(shown);
        edit->setCursorPosition(cursor);
        // Setting the text says it was not typed: a command that finishes the typed field first (a save)
        // would pass over it and store what the field held before.
        edit->setModified(true);
    });
}

void typeInCapitals(QLineEdit* edit) {
    typeInCapitals(edit, [](const QString& text) { return format::toUpperTurkish(text); });
}

void typeInCapitals(QComboBox* box) {
    if (QLineEdit* edit = box->lineEdit()) {
        typeInCapitals(edit);
        return;
    }
    box->installEventFilter(new CapitalKeys(box));
}

}  // namespace zitra::ui
