#include "ui/typed_capitals.h"

#include <QLineEdit>

#include "format/turkish_case.h"

namespace zitra::ui {

void typeInCapitals(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int cursor = edit->cursorPosition();
        edit->setText(format::toUpperTurkish(text));
        edit->setCursorPosition(cursor);
    });
}

}  // namespace zitra::ui
