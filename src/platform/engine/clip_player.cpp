#include "platform/engine/clip_player.h"

#include "platform/engine/client.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {

const Clip* ClipPlayer::find(const std::string& name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

GameObject* ClipPlayer::targetOf(const ClipVisibility& v) const {
    return v.target.empty() ? &gameObject() : gameObject().findChild(v.target);
}

bool ClipPlayer::play(const std::string& name) {
    const Clip* c = find(name);
    if (!c) return false;
    // Showing comes first: a clip that opens a hidden screen must be able to run on it.
    for (const auto& v : visibility_)
        if (v.clip == name && v.activeAtStart)
            if (auto* t = targetOf(v)) t->setActive(true);
    current_ = name;
    time_ = 0;
    playing_ = true;
    ++playSerial_;
    // Events at time zero fire at once, as the clip's first frame is shown.
    for (const auto& e : c->events)
        if (e.time <= 0) gameObject().sendMessage(e.message);
    return true;
}

double ClipPlayer::normalizedTime() const {
    const Clip* c = find(current_);
    if (!c || c->length <= 0) return playing_ ? 0 : 1;
    return std::min(1.0, time_ / c->length);
}

void ClipPlayer::start() {
    if (!playOnStart_.empty() && !playing_) play(playOnStart_);
}

void ClipPlayer::update() {
    if (!playing_) return;
    const Clip* c = find(current_);
    if (!c) {
        playing_ = false;
        return;
    }
    uint64_t serial = playSerial_;
    double before = time_;
    time_ += client().clock().deltaTime();
    // An event handler may start another clip; then this clip's remaining events no longer apply.
    for (const auto& e : c->events) {
        if (e.time > before + 1e-9 && e.time <= time_ + 1e-9) {
            gameObject().sendMessage(e.message);
            if (serial != playSerial_ || !playing_) return;
        }
    }
    if (time_ + 1e-9 >= c->length) {
        if (c->loop && c->length > 0) {
            time_ -= c->length;
        } else {
            time_ = c->length;
            playing_ = false;
        }
        if (!c->endMessage.empty()) gameObject().sendMessage(c->endMessage);
        for (const auto& v : visibility_)
            if (v.clip == c->name && v.inactiveAtEnd)
                if (auto* t = targetOf(v)) t->setActive(false);
    }
}

}  // namespace jelly::engine
