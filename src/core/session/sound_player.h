#pragma once

#include <QString>

namespace zitra::session {

// Plays a warning sound until it is stopped. The programs beep (no sound file is delivered); tests put a
// recording player in its place.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // `name` is the sound's file name beside the program; a missing one plays nothing.
    virtual void play(const QString& name) = 0;
    virtual void stop() = 0;
};

class BeepSoundPlayer : public SoundPlayer {
  public:
    void play(const QString& name) override;
    void stop() override {}
};

}  // namespace zitra::session
