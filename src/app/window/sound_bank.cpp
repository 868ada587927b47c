/*
 * Synthesises sound effects from clip names instead of loading audio files. A request enters at
 * chunk, which rounds the pitch to a step and looks in made_; on a miss, samples takes a waveform
 * from recipe and renders mono 16-bit audio, which SDL then converts to the device's format.
 * Finished chunks stay in made_ as long as the bank lives and point into its bytes, so the bank
 * must outlive their playback.
 */
#include "app/window/sound_bank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace jelly::window {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Matches anywhere inside the name, so "footsteps_01" contains "step". The name must already be
// lowercase.
bool hasWord(const std::string& lower, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

// A small generator seeded by the clip name, so a clip's noise is the same on every run.
struct Noise {
    std::uint32_t state;
    explicit Noise(const std::string& seed) : state(2166136261u) {
        for (const char c : seed) state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
        // Zero is a fixed point of the xorshift in next, which would then return -1 for ever.
        if (state == 0) state = 1;
    }
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

}  // namespace

SoundBank::Recipe SoundBank::recipe(const std::string& clip) {
    std::string n = clip;
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    using W = Recipe::Wave;
    // The first matching group wins, so the order matters: "door_fail" gets the door's noise, not
    // the error tone.
    if (hasWord(n, {"step", "walk", "foot"})) return {W::SoftNoise, 0, 0, 0.5f, 0.35f, true};
    if (hasWord(n, {"kill", "stab", "knife", "slash"})) return {W::Noise, 0, 0, 0.28f, 0.7f, false};
    if (hasWord(n, {"alarm", "emergency", "siren", "sabotage"}))
        return {W::Square, 880, 440, 0.6f, 0.35f, false};
    if (hasWord(n, {"report", "body", "dead"})) return {W::Square, 660, 220, 0.4f, 0.35f, false};
    if (hasWord(n, {"task", "complete", "done", "win", "success"}))
        return {W::Sine, 523, 1046, 0.3f, 0.5f, false};
    if (hasWord(n, {"vent", "door"})) return {W::Noise, 0, 0, 0.35f, 0.4f, false};
    if (hasWord(n, {"error", "fail", "wrong", "lose"})) return {W::Square, 180, 160, 0.3f, 0.35f, false};
    if (hasWord(n, {"click", "button", "tap", "ui"})) return {W::Square, 1200, 1200, 0.04f, 0.3f, false};
    if (hasWord(n, {"vote", "meeting", "chat", "message"})) return {W::Sine, 880, 990, 0.15f, 0.45f, false};
    return {};
}

std::vector<std::int16_t> SoundBank::samples(const std::string& clip, float pitch, int sampleRate) {
    Recipe r = recipe(clip);
    // clamp lets NaN through, so a pitch that is not finite becomes 1 first. The lower bound keeps
    // the division below away from zero.
    pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.25f, 4.0f);
    float rate = static_cast<float>(std::max(8000, sampleRate));
    // Half a second at 44100 Hz is 22050 samples at pitch 1 and 11025 at pitch 2.
    size_t count = std::max<size_t>(1, static_cast<size_t>(r.seconds / pitch * rate));
    std::vector<std::int16_t> out(count);
    Noise noise(clip);
    float phase = 0, smooth = 0;
    const float attack = 0.005f * rate;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);  // 0..1 through the clip
        float hz = (r.startHz + (r.endHz - r.startHz) * t) * pitch;
        // Adding up the phase keeps the wave continuous while hz sweeps. One subtraction is enough
        // to wrap it: recipes reach 1200 Hz at most, so even at pitch 4 and a rate of 8000 a
        // sample advances 0.6 of a turn.
        phase += kTwoPi * hz / rate;
        if (phase > kTwoPi) phase -= kTwoPi;
        float v = 0;
        switch (r.wave) {
            case Recipe::Wave::Sine:
                v = std::sin(phase);
                break;
            case Recipe::Wave::Square:
                v = std::sin(phase) >= 0 ? 1.0f : -1.0f;
                break;
            case Recipe::Wave::Noise:
                v = noise.next();
                break;
            case Recipe::Wave::SoftNoise:
                // A one-pole low pass turns hiss into a soft scuff.
                smooth += (noise.next() - smooth) * 0.08f;
                // Smoothing takes most of the noise's level away, so it is raised again here; the
                // clamp below catches the peaks.
                v = smooth * 3;
                break;
        }
        float envelope;
        if (r.pulsing) {
            // Two beats that fall silent at the clip's ends, so looping it never clicks.
            float beat = std::sin(t * kTwoPi);
            envelope = beat * beat;
        } else {
            // A 5 ms rise avoids a click at the start; the squared fall is at a quarter halfway
            // through and close to zero at the end.
            envelope = std::min(1.0f, static_cast<float>(i) / attack) * std::pow(1 - t, 2.0f);
        }
        out[i] = static_cast<std::int16_t>(std::clamp(v * envelope * r.gain, -1.0f, 1.0f) * 32000);
    }
    return out;
}

Mix_Chunk* SoundBank::chunk(const std::string& clip, float pitch, SDL_AudioFormat format, int channels,
                            int rate) {
    // Pitch 1.02 gives 20.4 and rounds to step 20, so it shares its chunk with pitch 1. The
    // clamped range gives steps 5 to 80.
    int step = static_cast<int>(
        std::lround(std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.25f, 4.0f) / kPitchStep));
    // The key leaves out format, channels and rate, so one bank serves one device setting.
    auto key = std::make_pair(clip, step);
    if (auto it = made_.find(key); it != made_.end()) return &it->second->chunk;

    std::vector<std::int16_t> mono = samples(clip, static_cast<float>(step) * kPitchStep, rate);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), rate) < 0)
        return nullptr;
    auto made = std::make_unique<Made>();
    cvt.len = static_cast<int>(mono.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer needs room for growth: 10584 bytes of 16-bit mono
    // become 21168 in stereo.
    made->bytes.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(made->bytes.data(), mono.data(), static_cast<size_t>(cvt.len));
    if (cvt.needed) {
        cvt.buf = made->bytes.data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        made->bytes.resize(static_cast<size_t>(cvt.len_cvt));
    }
    // The bank keeps the bytes; allocated = 0 tells the mixer never to free them.
    made->chunk.allocated = 0;
    made->chunk.abuf = made->bytes.data();
    made->chunk.alen = static_cast<Uint32>(made->bytes.size());
    made->chunk.volume = MIX_MAX_VOLUME;
    // Failures return before this point and are not remembered, so a later request tries again.
    // Each Made has its own heap allocation, so the returned pointer stays valid as the map grows.
    return &made_.emplace(key, std::move(made)).first->second->chunk;
}

}  // namespace jelly::window
