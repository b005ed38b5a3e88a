#pragma once

#include <QString>

class QWidget;

namespace zitra::session {
class Prompter;
}

namespace zitra::card_form {

// Gives a number field the number keys (ui::installNumericKeyFilters), and a paste those keys refuse whole (a
// negative figure) the field's number message through `prompter`, as a typed figure the field refuses gets
// it. The message comes once the key press is over, so no box opens inside a key handler. `caption` names the
// field; left empty, the field's label names it (the label whose buddy it is, or the label of the form row it
// stands in), and its object name where it has none.
void installNumberKeys(QWidget* field, session::Prompter& prompter, const QString& caption = {});

// The caption a field's label gives it, as installNumberKeys finds it.
QString labelCaptionOf(QWidget* field);

}  // namespace zitra::card_form
