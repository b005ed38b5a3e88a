/*
 * Gives date boxes a handler that turns a refused text into a warning through the prompter.
 */
#include "session/date_refusal.h"

#include "session/prompter.h"
#include "ui/date_box.h"

namespace zitra::session {

QString invalidDateText(const QString& typed) {
    return QStringLiteral("Geçersiz tarih: %1").arg(typed);
}

void tellRefusedDates(Prompter& prompter, std::initializer_list<ui::DateBox*> boxes,
                      std::function<QString(const QString& typed)> message) {
    if (!message)
        message = invalidDateText;
    for (ui::DateBox* box : boxes) {
        // The handler copies the message function but only refers to the prompter, which must
        // outlive the boxes. Null boxes are skipped.
        if (box)
            box->setRefusal([&prompter, message](const QString& typed) { prompter.warning(message(typed)); });
    }
}

ui::DateBox* dateBox(Prompter& prompter, const QString& name, const QDate& date, QWidget* parent) {
    auto* box = new ui::DateBox(parent);
    box->setObjectName(name);
    // An invalid date, the default argument, leaves the box's initial state alone.
    if (date.isValid())
        box->setDate(date);
    tellRefusedDates(prompter, {box});
    return box;
}

}  // namespace zitra::session
