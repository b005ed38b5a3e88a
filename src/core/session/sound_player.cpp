/*
 * Sounds the desktop's beep once per call, whatever name is passed.
 */
#include "session/sound_player.h"

#include <QApplication>

namespace zitra::session {

void BeepSoundPlayer::play(const QString&) {
    QApplication::beep();
}

}  // namespace zitra::session
