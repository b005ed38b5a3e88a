#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace zitra::ui {
class DateBox;
}

// A clerk's hand on a date box: clicks where a character of the date is drawn (measured on the box's own
// text by its own font metrics, so no font is assumed), keys typed one by one, and the check that the box
// shows its date whole.
namespace zitra::testing {

// Where a click puts the caret before the character at `position` (0 to 10; 10 is past the year).
QPoint dateCaretPoint(ui::DateBox* box, int position);
// The middle of the character at `position` (a click on a dot).
QPoint dateCharacterMiddle(ui::DateBox* box, int position);
// The last pixel of the character at `position`, where a click puts the caret after it.
QPoint dateCharacterEnd(ui::DateBox* box, int position);
// A left click at `at`, pressed and released as the mouse does it; it gives the box the focus.
void clickDate(ui::DateBox* box, const QPoint& at);
// A click before the character at `position`, then `keys` typed key by key.
void clickIntoDateAndType(ui::DateBox* box, int position, const QString& keys);
// The focus brought by Tab (or Enter from the field before), then `keys` typed key by key.
void tabIntoDateAndType(ui::DateBox* box, const QString& keys);
// The caption of the month the box's calendar shows ("Aralık"), opened by its button and closed by Esc.
QString calendarMonthCaption(ui::DateBox* box);
// Empty when the box shows all of its text ("88.88.8888" or what it holds, whichever is wider) with its
// button beside it, within what its window shows of it; else what falls short, for a failure message.
QString dateFieldCut(ui::DateBox* box);
// Every date field `window` shows, on each page of its tabs, measured by dateFieldCut: one fault a field that
// shows its date cut, named by its object name. For the walk over every window (testing/shown_window_walk.h).
QStringList dateFieldFaults(QWidget* window);

}  // namespace zitra::testing
