/*
 * Runs a SoundPlayer against a sound source in a live scene and counts busy mixer channels with
 * Mix_Playing(-1). The source only queues requests; update takes them from the scene and starts or
 * stops channels, so each change needs an update before it is counted.
 */
#include "app/window/sound_player.h"

#include <vector>

#include "window_fixture.h"

namespace jelly::window::testing {
namespace {

// These run on SDL's dummy audio driver (set for the tests), which plays into nothing.
class WindowSound : public WindowFixture {
  protected:
    // The base class goes first because it makes the client that build uses. The scene owns the
    // object and the source; the test only keeps pointers to them.
    void SetUp() override {
        WindowFixture::SetUp();
        build([this](engine::Scene& s) {
            auto& o = s.createObject("steps");
            source_ = &o.addComponent<engine::SoundSource>("footsteps", true);
            object_ = &o;
        });
    }
    engine::GameObject* object_ = nullptr;
    engine::SoundSource* source_ = nullptr;
};

TEST_F(WindowSound, LoopsPlayUntilStoppedOrTheirObjectGoes) {
    std::vector<std::string> warnings;
    SoundPlayer player([&](const std::string& w) { warnings.push_back(w); });
    if (!player.audible()) GTEST_SKIP() << "no dummy audio driver here: " << warnings.at(0);
    auto& scene = client_->scene();

    source_->play();
    player.update(scene);
    EXPECT_TRUE(source_->events().empty()) << "the player takes the requests";
    EXPECT_EQ(Mix_Playing(-1), 1);
    source_->playOneShot("ButtonClick");
    player.update(scene);
    EXPECT_EQ(Mix_Playing(-1), 2) << "a one-shot plays over the loop";
    source_->stop();
    player.update(scene);
    EXPECT_EQ(Mix_Playing(-1), 1) << "stop ends the loop, not the one-shot";

    // Silences the one-shot still playing, so the next count covers the new loop alone.
    Mix_HaltChannel(-1);
    source_->play();
    player.update(scene);
    ASSERT_EQ(Mix_Playing(-1), 1);
    // No stop is requested here, so update has to notice the inactive object by itself.
    object_->setActive(false);
    player.update(scene);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a loop stops with its object";
}

TEST_F(WindowSound, WithoutAnAudioDeviceItSaysSoOnceAndStaysQuiet) {
    // Above the environment's dummy driver, so opening really fails.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    std::vector<std::string> warnings;
    {
        // The inner scope ends the player before the hint is reset, and the warnings outlive it
        // for the checks below.
        SoundPlayer player([&](const std::string& w) { warnings.push_back(w); });
        EXPECT_FALSE(player.audible());
        // Three rounds of requests show that the warning is not repeated for each sound.
        for (int i = 0; i < 3; ++i) {
            source_->play();
            player.update(client_->scene());
        }
        EXPECT_TRUE(source_->events().empty()) << "requests are still taken, so none pile up";
    }
    // Hints hold for the whole process, so this one is put back before another test opens audio.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sound is off"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace jelly::window::testing
