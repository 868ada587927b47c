#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/bot_party.h"
#include "app/game/screen_vision.h"
#include "app/render/canvas_fit.h"
#include "app/render/screen_layout.h"
#include "app/render/screenshot.h"
#include "app/render/world_view.h"
#include "autoplay_fixture.h"
#include "avatar/character_movement.h"
#include "content/game_setup.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/known_roles.h"
#include "core/roles.h"
#include "platform/engine/scene.h"
#include "protocol/player_property.h"
#include "tasks/task.h"

namespace jelly::app {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The round's main screens as the person sees them while a bot plays the person's own client: the role's
// controls, the person's own stations lit, and the names in their role colours. Each role is checked on the
// first of a few fixed seeds that gives the person that role.
class RoundScreens : public test::AutoplayFixture {
  protected:
    // Plays a round on seeds 1, 2, ... until the person's role is the one asked for; false when none gives
    // it.
    bool startAs(int wanted) {
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            if (!begin("jelly-round-screens-" + std::to_string(seed), 5, seed).empty()) return false;
            if (!run([&] { return state() == core::GameStates::Playing; }, 150)) continue;
            const auto role = core::knownRole(me_->client(), me_->network().localActor());
            if (role && *role == wanted) return true;
        }
        return false;
    }

    std::unique_ptr<render::Screenshot> shoot(const std::string& name) {
        auto picture = std::make_unique<render::Screenshot>(kWidth, kHeight);
        picture->renderer().setVision(game::screenVision(scene()));
        picture->draw(scene());
        if (const char* dir = std::getenv("JELLY_SCREENSHOT_DIR"))
            picture->savePng(std::filesystem::path(dir) / (name + ".png"));
        return picture;
    }
    // Where a world point lands in the picture.
    SDL_FPoint onPicture(engine::Vec3 world) {
        const auto* camera = render::WorldView::activeCamera(scene());
        if (!camera) return {-1, -1};
        return render::WorldView::frameFor(*camera, kWidth, kHeight).toPixels(world.xy());
    }
    // The picture's rectangle of a screen control, or an empty one when it is not laid out.
    SDL_Rect controlArea(std::string_view name) {
        for (const auto& item : render::ScreenLayout::collect(scene()))
            if (item.object->name() == name) {
                SDL_FRect f = render::CanvasFit::forOutput(kWidth, kHeight).toPixels(item.rect);
                return {static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                        static_cast<int>(f.h)};
            }
        return {};
    }
    static int count(const render::Screenshot& shot, SDL_Rect area,
                     const std::function<bool(SDL_Color)>& is) {
        int n = 0;
        for (int y = std::max(0, area.y); y < std::min(kHeight, area.y + area.h); ++y)
            for (int x = std::max(0, area.x); x < std::min(kWidth, area.x + area.w); ++x)
                if (is(shot.pixel(x, y))) ++n;
        return n;
    }
    static bool whiteish(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    // The name label of the person's own avatar, which stands at the middle of the picture.
    SDL_Rect ownNameArea() {
        auto* me = scene().findWithTag("Player");
        SDL_FPoint p = onPicture(me ? me->position() : engine::Vec3{});
        return {static_cast<int>(p.x) - 60, static_cast<int>(p.y) - 65, 120, 35};
    }
};

TEST_F(RoundScreens, TheImpostorSeesItsControlsAndItsNameInRed) {
    ASSERT_TRUE(startAs(core::Roles::Deserter)) << "one of the seeds makes the person an impostor";
    net_->frames(60);
    auto shot = shoot("round-impostor");
    const SDL_Rect kill = controlArea("KillButton");
    ASSERT_GT(kill.w, 0) << "the kill control is laid out";
    EXPECT_GT(count(*shot, kill, [](SDL_Color c) { return c.r > 150; }), kill.w * kill.h / 20)
        << "the kill control draws its icon";
    for (const char* control : {"SearchGameObject", "UIHackBtn"}) {
        const SDL_Rect area = controlArea(control);
        ASSERT_GT(area.w, 0) << control;
        EXPECT_GT(count(*shot, area, whiteish), 20) << control << " shows its caption";
    }
    EXPECT_GT(
        count(*shot, ownNameArea(), [](SDL_Color c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }),
        15)
        << "an impostor sees its own name in red";
}

TEST_F(RoundScreens, TheInnocentSeesItsControlsItsOwnStationsLitAndItsName) {
    ASSERT_TRUE(startAs(core::Roles::Innocent)) << "one of the seeds makes the person an innocent";
    // The bot walks to the person's tasks; the picture is taken when a lit station of them is in view.
    auto litNear = [&]() -> engine::GameObject* {
        auto* me = scene().findWithTag("Player");
        if (!me) return nullptr;
        auto apart = [](const engine::GameObject& a, const engine::GameObject& b) {
            return std::hypot(a.position().x - b.position().x, a.position().y - b.position().y);
        };
        for (auto* o : scene().findAllComponents<tasks::Task>()) {
            auto& station = o->gameObject();
            if (!station.activeInHierarchy() || apart(station, *me) > 3.5f) continue;
            // A jelly standing on the station would hide it (and a yellow one would pass for its glow).
            bool covered = false;
            for (auto* other : scene().findAllComponents<avatar::CharacterMovement>())
                covered = covered || apart(other->gameObject(), station) < 1.6f;
            if (!covered) return &station;
        }
        return nullptr;
    };
    ASSERT_TRUE(run([&] { return litNear() != nullptr; }, 60)) << "the person's bot reaches a station of its";
    engine::GameObject* station = litNear();
    ASSERT_NE(station, nullptr);
    auto shot = shoot("round-innocent");
    const SDL_FPoint at = onPicture(station->position());
    const SDL_Rect around{static_cast<int>(at.x) - 30, static_cast<int>(at.y) - 30, 60, 60};
    // The lit look's glow: (1, 0.82, 0.25) as the map's stations are built.
    auto glow = [](SDL_Color c) { return c.r > 225 && std::abs(c.g - 209) < 35 && c.b < 120; };
    EXPECT_GT(count(*shot, around, glow), 40) << "the person's own station is drawn lit";
    const SDL_Rect list = controlArea("TaskListText");
    ASSERT_GT(list.w, 0);
    EXPECT_GT(count(*shot, list, whiteish), 50) << "the task list names the person's tasks";
    const SDL_Rect use = controlArea("SearchGameObject");
    ASSERT_GT(use.w, 0);
    EXPECT_GT(count(*shot, use, whiteish), 20) << "the use control shows its caption";
    EXPECT_GT(count(*shot, ownNameArea(), whiteish), 15) << "an innocent's own name is white";
    EXPECT_EQ(controlArea("KillButton").w, 0) << "an innocent has no kill control";

    // The F3 box, with a few more lines than the window gives it, leaves the task list and its heading as
    // they read without it.
    const SDL_Rect tasks = controlArea("TaskList");
    ASSERT_GT(tasks.w, 0);
    const int listInk = count(*shot, tasks, whiteish);
    auto& renderer = shot->renderer();
    renderer.setOverlay({"fps: 60", "ping: 40 ms", "messages/s: 120", "objects: 300"});
    shot->draw(scene());
    if (const char* dir = std::getenv("JELLY_SCREENSHOT_DIR"))
        shot->savePng(std::filesystem::path(dir) / "round-innocent-f3.png");
    // The vision's soft edge crosses the list and moves a pixel or two between draws; a box over the list
    // would take hundreds.
    EXPECT_NEAR(count(*shot, tasks, whiteish), listInk, listInk / 100)
        << "the task list reads the same under the F3 box";
    const SDL_FRect box = renderer.overlayArea(kWidth, kHeight);
    const bool apart =
        box.x >= static_cast<float>(tasks.x + tasks.w) || box.x + box.w <= static_cast<float>(tasks.x) ||
        box.y >= static_cast<float>(tasks.y + tasks.h) || box.y + box.h <= static_cast<float>(tasks.y);
    EXPECT_TRUE(apart) << "the F3 box at " << box.x << "," << box.y << " covers the task list";
    EXPECT_GE(box.y, 0.0f);
    EXPECT_LE(box.y + box.h, static_cast<float>(kHeight)) << "the whole box is on the output";
}

TEST_F(RoundScreens, TheCameraScreenShowsTheMapFromEachCamerasSpot) {
    ASSERT_TRUE(startAs(core::Roles::Innocent));
    ASSERT_NE(scene().instantiate("Task_Cameras"), nullptr);
    net_->frames(3);
    auto shot = shoot("camera-screen");
    // The floor's tiles, (0.55, 0.6, 0.65) as the map's floors are built, against the panel's dark well.
    auto floor = [](SDL_Color c) { return c.r > 110 && c.b > c.r && c.b < 200; };
    int views = 0;
    for (int k = 1; k <= 4; ++k) {
        const SDL_Rect view = controlArea("CameraView" + std::to_string(k));
        if (view.w == 0) continue;
        ++views;
        EXPECT_GT(count(*shot, view, floor), view.w * view.h / 4) << "camera " << k << " shows the map";
    }
    EXPECT_EQ(views, 4) << "one view per camera of the map";
}

}  // namespace
}  // namespace jelly::app
