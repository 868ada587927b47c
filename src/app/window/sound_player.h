#pragma once

#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "app/window/sound_bank.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"

namespace jelly::window {

// Plays what the scene's sound sources ask for. When no audio device opens (as on a build machine) it says so
// once and stays silent, still taking the requests so they never pile up.
class SoundPlayer {
  public:
    using Warn = std::function<void(const std::string&)>;

    // Opens the audio device; warn hears the one line when it cannot (standard error when empty).
    explicit SoundPlayer(Warn warn = {});
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool audible() const { return open_; }
    // Takes every active source's requests and plays them; loops of sources that went away stop.
    void update(engine::Scene& scene);

  private:
    // A source by its object and its place among that object's sources.
    using SourceKey = std::pair<engine::ObjectId, int>;
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    void apply(const SourceKey& key, const engine::SoundEvent& event);
    void halt(const Playing& p);

    bool open_ = false;
    bool initialised_ = false;
    SDL_AudioFormat format_ = AUDIO_S16SYS;
    int channels_ = 2, rate_ = 44100;
    SoundBank bank_;
    const engine::Scene* scene_ = nullptr;
    std::map<SourceKey, Playing> playing_;
};

}  // namespace jelly::window
