/*
 * Holds back a search while the user types: typed() restarts one single-shot timer, so only its
 * last start can fire, and flush() stops that timer before searching, so a waiting search runs
 * once.
 */
#include "browse/typing_pause.h"

#include "ui/guarded.h"

namespace zitra::browse {

TypingPause::TypingPause(std::function<void()> search, QObject* parent)
    : QObject(parent), search_(std::move(search)) {
    timer_.setSingleShot(true);
    ui::connect(&timer_, &QTimer::timeout, this, [this] { search_(); });
}

void TypingPause::setPause(std::chrono::milliseconds pause) {
    pause_ = pause;
}

void TypingPause::typed() {
    if (pause_.count() <= 0) {
        timer_.stop();
        search_();
        return;
    }
    timer_.start(pause_);
}

void TypingPause::flush() {
    if (!timer_.isActive())
        return;
    timer_.stop();
    search_();
}

void TypingPause::cancel() {
    timer_.stop();
}

}  // namespace zitra::browse
