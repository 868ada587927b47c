#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "support/temp_folder.h"

namespace jelly::window::testing {

// A client with its own folders and a scene the test builds, with helpers for screen controls and events.
class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene& build(const std::function<void(engine::Scene&)>& builder);
    // A screen object centred on a canvas point, sized in canvas pixels.
    static engine::GameObject& control(engine::Scene& s, const std::string& name, engine::Vec2 centre,
                                       engine::Vec2 size);

    static SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false);
    static SDL_Event textEvent(const std::string& text);
    // A left click at a window pixel.
    static SDL_Event mouseButton(int x, int y, bool down);
    static SDL_Event mouseMotion(int x, int y);

    jelly::test::TempFolder root_{"jelly-window"};
    std::unique_ptr<engine::Client> client_;
};

}  // namespace jelly::window::testing
