#pragma once

class QWidget;

namespace zitra::session {

// How a window first shows: as its own layout sizes it (where the window manager places it, or centred on
// the screen), or maximised. Each window declares it, on its frame's declaration or where it is registered,
// and the frame or the form registry applies it before the window first shows (without a window manager a
// maximised window is given the screen's available area).
enum class Opening { AsDesigned, Centred, Maximised };

// Gives a window not yet shown the state its declaration asks for.
void applyOpening(QWidget& window, Opening opening);

}  // namespace zitra::session
