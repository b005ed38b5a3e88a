#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;

namespace zitra::ui {
class DateBox;
}

namespace zitra::session {

class Prompter;

// "Geçersiz tarih: 31.02.2026": what a date box that is given no message of its own tells of a text that is no
// date.
QString invalidDateText(const QString& typed);

// The boxes tell a refused text through the window's prompter, as a warning: `message` makes it of the text
// typed (invalidDateText when none is given).
void tellRefusedDates(Prompter& prompter, std::initializer_list<ui::DateBox*> boxes,
                      std::function<QString(const QString& typed)> message = {});

// A window's date field named `name`, showing `date` (today's date, as a rule), that tells a refused text
// through the prompter as tellRefusedDates does.
ui::DateBox* dateBox(Prompter& prompter, const QString& name, const QDate& date = {}, QWidget* parent = nullptr);

}  // namespace zitra::session
