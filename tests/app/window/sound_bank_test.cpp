/*
 * Checks the sound bank at two levels: samples makes mono 16-bit audio from a clip name, pitch and
 * rate, and chunk wraps the same audio for SDL_mixer in the device's format and keeps it for
 * reuse. Clips are judged by loudness, length and sign changes, not against stored recordings.
 */
#include "app/window/sound_bank.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace jelly::window {
namespace {

// Samples per second, so a clip of this many samples lasts one second.
constexpr int kRate = 44100;

// Works in int, where the magnitude of -32768 still fits. An empty clip gives 0.
int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (auto v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

// Sign changes per second: about twice the frequency of a tone.
double crossingsPerSecond(const std::vector<std::int16_t>& s, int rate) {
    // Zero counts as positive, so touching zero from above is no crossing. With 88 changes in 4410
    // samples at 44100 per second the result is 880, a tone of about 440 Hz. The clip must not be
    // empty, as its size is the divisor.
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n * static_cast<double>(rate) / static_cast<double>(s.size());
}

TEST(WindowSoundBank, EveryKindOfClipSounds) {
    // One name is made up, so a clip the bank does not know must still be heard.
    const std::string names[] = {
        "footsteps", "KillSound",   "EmergencyAlarm", "ReportBody", "TaskComplete",
        "Vent",      "ButtonClick", "Error",          "VoteCast",   "something nobody named",
        ""};
    for (const auto& name : names) {
        auto s = SoundBank::samples(name, 1, kRate);
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_GT(peak(s), 2000) << name << " is audible";
        EXPECT_LT(s.size(), static_cast<size_t>(kRate)) << name << " is short";
    }
}

TEST(WindowSoundBank, DifferentEventsSoundDifferent) {
    // Whole sample vectors are compared, so the equality below also rules out random variation
    // between calls.
    EXPECT_NE(SoundBank::samples("KillSound", 1, kRate), SoundBank::samples("TaskComplete", 1, kRate));
    EXPECT_NE(SoundBank::samples("EmergencyAlarm", 1, kRate), SoundBank::samples("ButtonClick", 1, kRate));
    EXPECT_EQ(SoundBank::samples("KillSound", 1, kRate), SoundBank::samples("KillSound", 1, kRate))
        << "a clip sounds the same every time";
}

TEST(WindowSoundBank, FootstepsLoopWithoutAClick) {
    auto s = SoundBank::samples("footsteps", 1, kRate);
    EXPECT_TRUE(SoundBank::recipe("footsteps").pulsing);
    // With both ends within 200 of zero, the jump from the last sample back to the first stays
    // under 400 out of a range of 32767.
    EXPECT_LT(std::abs(s.front()), 200);
    EXPECT_LT(std::abs(s.back()), 200);
}

TEST(WindowSoundBank, HigherPitchIsHigherAndShorter) {
    auto normal = SoundBank::samples("Blip", 1, kRate);
    auto high = SoundBank::samples("Blip", 2, kRate);
    // Twice the pitch means half the samples, give or take rounding. Crossings are measured per
    // second, so the shorter length does not hide the doubled frequency.
    EXPECT_NEAR(static_cast<double>(high.size()), static_cast<double>(normal.size()) / 2.0, 2);
    EXPECT_NEAR(crossingsPerSecond(high, kRate) / crossingsPerSecond(normal, kRate), 2, 0.1);
    // Nonsense pitches are kept in range rather than making empty or endless clips.
    EXPECT_FALSE(SoundBank::samples("Blip", 0, kRate).empty());
    EXPECT_FALSE(SoundBank::samples("Blip", -3, kRate).empty());
    // NaN compares false with every number, so a plain range check can let it through; it gets a
    // case of its own.
    EXPECT_FALSE(SoundBank::samples("Blip", std::numeric_limits<float>::quiet_NaN(), kRate).empty());
    EXPECT_LT(SoundBank::samples("Blip", 1e9f, kRate).size(), normal.size());
}

TEST(WindowSoundBank, ChunksFitTheDeviceFormat) {
    SoundBank bank;
    // Each mono sample becomes one device frame, so the byte count is this length times channels
    // times sample size: 2 x 2 = 4 for 16-bit stereo, 2 x 4 = 8 for float stereo.
    size_t mono = SoundBank::samples("TaskComplete", 1, 22050).size();
    struct Case {
        SDL_AudioFormat format;
        int channels;
        size_t bytesPerFrame;
    };
    const Case cases[] = {{AUDIO_S16SYS, 1, 2}, {AUDIO_S16SYS, 2, 4}, {AUDIO_F32SYS, 2, 8}, {AUDIO_U8, 1, 1}};
    for (const auto& c : cases) {
        Mix_Chunk* chunk = bank.chunk("TaskComplete", 1, c.format, c.channels, 22050);
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->alen, mono * c.bytesPerFrame)
            << "format " << c.format << ", " << c.channels << " ch";
        // SDL_mixer does not free the buffer of a chunk whose allocated field is 0. The chunk is
        // therefore read before the bank is replaced below.
        EXPECT_EQ(chunk->allocated, 0) << "the bank owns the bytes";
        bank = SoundBank{};  // a new device format means new chunks
    }
}

TEST(WindowSoundBank, ChunksAreMadeOncePerPitchStep) {
    SoundBank bank;
    Mix_Chunk* a = bank.chunk("Vent", 1.0f, AUDIO_S16SYS, 2, kRate);
    // Comparing pointers shows the reuse: 1.01 falls in the same pitch step as 1.0, while 1.2 or
    // another name gets a chunk of its own.
    EXPECT_EQ(bank.chunk("Vent", 1.01f, AUDIO_S16SYS, 2, kRate), a);
    EXPECT_NE(bank.chunk("Vent", 1.2f, AUDIO_S16SYS, 2, kRate), a);
    EXPECT_NE(bank.chunk("Kill", 1.0f, AUDIO_S16SYS, 2, kRate), a);
}

}  // namespace
}  // namespace jelly::window
