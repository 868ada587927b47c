#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace jelly::engine {

// What a sound source was asked to do, for the window client to play and for tests to read.
struct SoundEvent {
    enum class Kind { Play, PlayOneShot, Pause, Stop } kind;
    std::string clip;
    float pitch = 1;
    float volume = 1;
    bool loop = false;
};

// A sound source: one clip that plays once or loops, with pitch; one-shots play over it.
class SoundSource : public Component {
  public:
    explicit SoundSource(std::string clipName = {}, bool looping = false)
        : clip(std::move(clipName)), loop(looping) {}

    std::string clip;
    bool loop = false;
    float pitch = 1;
    float volume = 1;

    void play() { record(SoundEvent::Kind::Play, clip), playing_ = true, paused_ = false; }
    void playOneShot(const std::string& c) { record(SoundEvent::Kind::PlayOneShot, c); }
    void pause() { record(SoundEvent::Kind::Pause, clip), paused_ = true; }
    void stop() { record(SoundEvent::Kind::Stop, clip), playing_ = false, paused_ = false; }
    bool isPlaying() const { return playing_ && !paused_; }
    // Requests not yet taken by the window client.
    std::vector<SoundEvent> takeEvents() { return std::exchange(events_, {}); }
    const std::vector<SoundEvent>& events() const { return events_; }

  private:
    void record(SoundEvent::Kind k, const std::string& c) {
        // Unplayed requests are dropped past a bound, so a source with no listener stays small.
        if (events_.size() > 64) events_.erase(events_.begin());
        events_.push_back({k, c, pitch, volume, loop});
    }
    bool playing_ = false;
    bool paused_ = false;
    std::vector<SoundEvent> events_;
};

}  // namespace jelly::engine
