#pragma once

class QEvent;
class QObject;

namespace zitra::ui {

// Whether `event` is the release of a key whose press `watched` received itself (it, or a widget inside it,
// was the first to be offered the press). A field that acts when a key is let go asks this first: the release
// of the Enter that answered a message box, or picked a row in a list, reaches the field that gets the focus
// back, and acting on it would run the field's step once more for a press that was never its own.
bool isOwnKeyRelease(const QObject* watched, const QEvent* event);

}  // namespace zitra::ui
