#include "app/window/sound_player.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace jelly::window {

namespace {
constexpr int kMixChannels = 32;

// The sound drivers write their own complaints straight to the error stream when a machine has no sound card
// (a dozen lines of ALSA configuration errors); while the audio device opens they go nowhere, and the one
// line "sound is off" says what matters.
class QuietErrorStream {
  public:
    QuietErrorStream() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietErrorStream() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietErrorStream(const QuietErrorStream&) = delete;
    QuietErrorStream& operator=(const QuietErrorStream&) = delete;

  private:
    int saved_ = -1;
};
}  // namespace

SoundPlayer::SoundPlayer(Warn warn) {
    auto tell = [&](const std::string& why) {
        std::string line = "sound is off: " + why;
        if (warn)
            warn(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    };
    bool subsystem = false, device = false;
    {
        QuietErrorStream quiet;
        subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        device = subsystem && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    if (!subsystem) {
        tell(SDL_GetError());
        return;
    }
    initialised_ = true;
    if (!device) {
        tell(Mix_GetError());
        return;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        Mix_CloseAudio();
        tell(Mix_GetError());
        return;
    }
    rate_ = frequency, format_ = format, channels_ = channels;
    Mix_AllocateChannels(kMixChannels);
    open_ = true;
}

SoundPlayer::~SoundPlayer() {
    // Channels stop before the bank that owns their samples goes.
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::halt(const Playing& p) {
    // A finished channel may have been given to another sound since; leave that one alone.
    if (open_ && p.channel >= 0 && Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk)
        Mix_HaltChannel(p.channel);
}

void SoundPlayer::update(engine::Scene& scene) {
    if (&scene != scene_) {
        // A new scene: everything the old one played stops with it.
        for (const auto& [_, p] : playing_) halt(p);
        playing_.clear();
        scene_ = &scene;
    }
    std::set<SourceKey> live;
    for (auto* object : scene.objects()) {
        if (!object->activeInHierarchy() || object->isBeingDestroyed()) continue;
        int index = 0;
        for (auto* source : object->getComponents<engine::SoundSource>()) {
            SourceKey key{object->id(), index++};
            if (!source->enabled()) continue;
            live.insert(key);
            for (const auto& event : source->takeEvents()) apply(key, event);
        }
    }
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        halt(it->second);
        it = playing_.erase(it);
    }
}

void SoundPlayer::apply(const SourceKey& key, const engine::SoundEvent& event) {
    using Kind = engine::SoundEvent::Kind;
    auto it = playing_.find(key);
    switch (event.kind) {
        case Kind::Pause:
            if (open_ && it != playing_.end() && Mix_GetChunk(it->second.channel) == it->second.chunk)
                Mix_Pause(it->second.channel);
            return;
        case Kind::Stop:
            if (it != playing_.end()) {
                halt(it->second);
                playing_.erase(it);
            }
            return;
        case Kind::Play:
            if (it != playing_.end()) halt(it->second);
            [[fallthrough]];
        case Kind::PlayOneShot: {
            if (!open_ || event.clip.empty()) return;
            Mix_Chunk* chunk = bank_.chunk(event.clip, event.pitch, format_, channels_, rate_);
            if (!chunk) return;
            bool loop = event.kind == Kind::Play && event.loop;
            int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            if (channel < 0) return;  // every channel busy: this sound is skipped
            float volume = std::isfinite(event.volume) ? std::clamp(event.volume, 0.0f, 1.0f) : 1.0f;
            Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
            if (event.kind == Kind::Play) playing_[key] = {channel, chunk};
            return;
        }
    }
}

}  // namespace jelly::window
