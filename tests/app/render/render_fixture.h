#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/render/screenshot.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite_renderer.h"
#include "support/temp_folder.h"

namespace jelly::render::testing {

// A client with its own folders and a scene built by the test, ready to be drawn off screen.
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene& build(const std::function<void(engine::Scene&)>& builder);

    static engine::GameObject& camera(engine::Scene& s, engine::Vec2 at, float size = 5);
    static engine::SpriteRenderer& sprite(engine::Scene& s, const std::string& look, engine::Color color,
                                          engine::Vec3 at, engine::Vec2 size = {2, 2}, int order = 0);
    // A screen object with its anchors and pivot at one point of the parent, sized in canvas pixels.
    static engine::GameObject& screen(engine::Scene& s, const std::string& name, engine::Vec2 anchor,
                                      engine::Vec2 size, engine::Vec2 offset = {},
                                      engine::GameObject* parent = nullptr);
    // Saves the picture under $JELLY_SCREENSHOT_DIR when that is set, to look at by eye.
    void keep(const Screenshot& shot, const std::string& name) const;

    jelly::test::TempFolder root_{"jelly-render"};
    std::unique_ptr<engine::Client> client_;
};

// True when two colours differ by at most tolerance in each channel.
bool near(SDL_Color a, SDL_Color b, int tolerance = 40);
// How many pixels of the area (x, y, w, h in pixels) are near the colour.
int countNear(const Screenshot& shot, SDL_Rect area, SDL_Color color, int tolerance = 40);

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};

}  // namespace jelly::render::testing
