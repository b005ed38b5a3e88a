#include "weighbridge-app/gate_widgets.h"

#include <QLineEdit>

#include "format/turkish_case.h"

namespace zitra::weighbridge {

void keepUpperCase(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int cursor = edit->cursorPosition();
        edit->setText(format::toUpperTurkish(text));
        edit->setCursorPosition(cursor);
    });
}

}  // namespace zitra::weighbridge
