#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/bot_party.h"
#include "app/game/screen_vision.h"
#include "app/render/screenshot.h"
#include "content/game_setup.h"
#include "harness/local_network.h"
#include "support/temp_folder.h"

namespace jelly::app::test {

// One person's client at the lobby with three bots on their way in (seed 42), stepped with the bots, and
// pictures of what the person sees, written to JELLY_SCREENSHOT_DIR when it is set.
class PartyScreens : public ::testing::Test {
  protected:
    PartyScreens(const char* folder, int width, int height) : root_(folder), width_(width), height_(height) {}

    void SetUp() override {
        me_ = &net_.addSession("player", root_, 42);
        ASSERT_EQ(content::installGame(me_->client()), "");
        me_->client().loadScene(0);
        std::string error;
        ASSERT_TRUE(party_.add(net_, 3, 42, content::assetsDir(), &error)) << error;
    }
    bool runUntil(const std::function<bool()>& pred, double seconds) {
        return net_.runUntil(
            [&] {
                party_.step(*me_);
                return pred();
            },
            seconds);
    }
    std::unique_ptr<render::Screenshot> shoot(const std::string& name) {
        auto picture = std::make_unique<render::Screenshot>(width_, height_);
        picture->renderer().setVision(game::screenVision(me_->client().scene()));
        picture->draw(me_->client().scene());
        if (const char* dir = std::getenv("JELLY_SCREENSHOT_DIR")) {
            std::string error;
            picture->savePng(std::filesystem::path(dir) / (name + ".png"), &error);
        }
        return picture;
    }

    // The declaration order matters: destruction runs backwards, so the bots go before the network
    // whose sessions they use, and the folder goes last.
    jelly::test::TempFolder root_;
    harness::LocalNetwork net_;
    session::GameSession* me_ = nullptr;
    BotParty party_;

  private:
    int width_, height_;
};

}  // namespace jelly::app::test
