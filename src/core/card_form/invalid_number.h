#pragma once

#include <QString>

namespace zitra::card_form {

// The refusal of a save when a number field (or a number cell of an entry grid) holds text that is no number.
QString invalidNumberMessage(const QString& caption, const QString& text);

// The refusal of a save when a computed figure (a line amount, a tax, a total) is beyond what the program
// stores, named by its caption ("Genel Toplam").
QString figureOutOfRangeMessage(const QString& caption);

// The same for a date field holding text that is no date of the calendar.
QString invalidDateMessage(const QString& caption, const QString& text);
// And for a time field holding text that is no time of the day.
QString invalidTimeMessage(const QString& caption, const QString& text);

}  // namespace zitra::card_form
