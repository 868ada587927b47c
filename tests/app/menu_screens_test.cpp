/*
 * Walks the person's client from the lobby into a waiting room with three bots, then opens the
 * customisation window, the pause menu and the leave confirmation in turn. Each is drawn to a
 * picture and judged by the colours at fixed points, while presses and tag lookups show that the
 * controls and windows really exist. The steps depend on each other: every window is reached from
 * the state the previous step left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "app/render/screenshot.h"
#include "appearance/customize_character.h"
#include "menus/menu_names.h"
#include "party_screens.h"
#include "platform/engine/screen_controls.h"

namespace jelly::app {
namespace {

using N = menus::MenuNames;

// The player's own windows over the waiting room: the customisation window, the pause menu and the leave
// confirmation, drawn as the person sees them.
class MenuScreensTest : public test::PartyScreens {
  protected:
    // The pixel positions in the test hold for this picture size only.
    MenuScreensTest() : PartyScreens("jelly-menu-screens", 1280, 720) {}
    // Distinct strong hues along a row of the picture.
    static int huesAlong(const render::Screenshot& shot, int y, int x0, int x1) {
        std::set<int> seen;
        for (int x = x0; x < x1; x += 4) {
            SDL_Color c = shot.pixel(x, y);
            int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            // Greys are dropped by the spread test; the rest are reduced to four levels per
            // channel, so near shades count once. (255, 0, 0) and (200, 10, 10) both give 3 * 16 =
            // 48, while (255, 128, 0) gives 56.
            if (hi - lo > 60) seen.insert((c.r / 64) * 16 + (c.g / 64) * 4 + c.b / 64);
        }
        return static_cast<int>(seen.size());
    }
    // Press and release each get a frame of their own, so the client sees the key down and then up
    // again.
    void escape() {
        me_->client().input().pressKey(engine::Key::Escape);
        net_.frame();
        me_->client().input().releaseKey(engine::Key::Escape);
        net_.frame();
    }
    engine::Scene& scene() { return me_->client().scene(); }
};

TEST_F(MenuScreensTest, TheCustomisationWindowPauseMenuAndConfirmationDrawOverTheWaitingRoom) {
    ASSERT_TRUE(runUntil(
        [&] { return me_->network().inLobby() && engine::controls::canPress(scene(), "CreateRoomButton"); },
        10));
    ASSERT_TRUE(engine::controls::press(scene(), "CreateRoomButton"));
    // Four players are the person and the three bots.
    ASSERT_TRUE(
        runUntil([&] { return me_->network().inRoom() && me_->network().room()->playerCount() == 4; }, 30));
    ASSERT_TRUE(runUntil([&] { return engine::controls::canPress(scene(), "StartGameButton"); }, 10));
    // The bots act only inside runUntil, so from here on frames pass without new moves from them
    // while the pictures are taken.
    net_.frames(60);

    ASSERT_TRUE(engine::controls::press(scene(), "CustomizeButton"));
    net_.frames(2);
    ASSERT_NE(scene().findWithTag(appearance::CustomizeCharacter::tag), nullptr);
    auto customize = shoot("customize");
    // The colour row stands at canvas y 360 - 150 = 210 and spans x 490..1150 from the window's middle.
    EXPECT_GE(huesAlong(*customize, 210, 480, 1160), 6) << "the colour buttons show their colours";
    ASSERT_TRUE(engine::controls::press(scene(), "CustomizeClose"));
    net_.frames(2);

    escape();
    ASSERT_NE(scene().findWithTag(std::string(N::pauseTag)), nullptr);
    auto pause = shoot("pause");
    // The picture is 720 high, so 360 is the middle row and the point lies 30 pixels below it.
    SDL_Color leave = pause->pixel(480, 360 + 30);
    EXPECT_GT(leave.r, leave.g) << "the red leave control sits in the menu";

    ASSERT_TRUE(engine::controls::press(scene(), std::string(N::leaveMatchButton)));
    net_.frames(2);
    auto confirm = shoot("leave-confirm");
    SDL_Color yes = confirm->pixel(420, 360 + 60);
    EXPECT_GT(yes.r, yes.b) << "the red yes control";
    // Answering no also shows that the confirmation's second control can be pressed.
    ASSERT_TRUE(engine::controls::press(scene(), std::string(N::noButton)));
}

}  // namespace
}  // namespace jelly::app
