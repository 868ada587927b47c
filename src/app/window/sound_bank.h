#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace jelly::window {

// The game's sounds, made by code: tones, sweeps and noise bursts chosen by words in the clip's name.
class SoundBank {
  public:
    // How one clip sounds.
    struct Recipe {
        enum class Wave { Sine, Square, Noise, SoftNoise } wave = Wave::Sine;
        float startHz = 660, endHz = 660;  // a sweep from start to end (noise ignores it)
        float seconds = 0.12f;
        float gain = 0.5f;
        bool pulsing = false;  // two soft beats per clip, so it loops without a click (footsteps)
    };

    // The recipe for a clip name; unknown names get a short plain blip.
    static Recipe recipe(const std::string& clip);
    // Mono 16-bit samples of a clip at a pitch (higher pitch: higher and shorter); never empty.
    static std::vector<std::int16_t> samples(const std::string& clip, float pitch, int sampleRate);
    // Pitches are rounded to steps of this size, so a clip is made once per step.
    static constexpr float kPitchStep = 0.05f;

    // The chunk for a clip and pitch in the device's format, made on first use; nullptr when it cannot be.
    Mix_Chunk* chunk(const std::string& clip, float pitch, SDL_AudioFormat format, int channels, int rate);

  private:
    struct Made {
        std::vector<Uint8> bytes;
        Mix_Chunk chunk{};
    };
    std::map<std::pair<std::string, int>, std::unique_ptr<Made>> made_;
};

}  // namespace jelly::window
