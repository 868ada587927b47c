#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/render/screenshot.h"
#include "content/game_setup.h"
#include "harness/local_network.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/room_info_names.h"
#include "platform/engine/screen_controls.h"
#include "platform/realtime/realtime_client.h"
#include "support/temp_folder.h"

namespace jelly::app {
namespace {

using N = lobby::LobbyNames;

// The lobby's room list with a room in it, and the room info window of the waiting room, as drawn.
class LobbyScreens : public ::testing::Test {
  protected:
    session::GameSession& player(const std::string& name, std::uint64_t seed) {
        auto& s = net_.addSession(name, root_, seed);
        EXPECT_EQ(content::installGame(s.client()), "");
        s.client().settings().setString("Name", name);
        s.client().loadScene(0);
        return s;
    }
    static std::unique_ptr<render::Screenshot> shoot(session::GameSession& s, const std::string& name) {
        auto shot = std::make_unique<render::Screenshot>(640, 360);
        shot->draw(s.client().scene());
        if (const char* dir = std::getenv("JELLY_SCREENSHOT_DIR"))
            shot->savePng(std::filesystem::path(dir) / (name + ".png"));
        return shot;
    }
    // Pixels of an area in the highlight colour (yellow: the player counts, the settings' values).
    static int yellowPixels(const render::Screenshot& shot, SDL_Rect area) {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) {
                SDL_Color c = shot.pixel(x, y);
                if (c.r > 180 && c.g > 150 && c.b < 120) ++n;
            }
        return n;
    }

    jelly::test::TempFolder root_{"jelly-lobby-screens"};
    harness::LocalNetwork net_;
};

TEST_F(LobbyScreens, TheRoomListShowsAnOpenRoomAndTheHostSeesEverySetting) {
    auto& host = player("Maker", 7);
    auto& viewer = player("Viewer", 8);
    auto canCreate = [](session::GameSession& s) {
        return s.network().inLobby() &&
               engine::controls::canPress(s.client().scene(), std::string(N::createRoomButton)) &&
               !s.client().scene().find(std::string(N::loadingScreen));
    };
    ASSERT_TRUE(net_.runUntil([&] { return canCreate(host) && canCreate(viewer); }, 10));
    auto empty = shoot(viewer, "room-list-empty");
    ASSERT_TRUE(engine::controls::press(host.client().scene(), std::string(N::createRoomButton)));
    ASSERT_TRUE(net_.runUntil([&] { return host.network().inRoom() && host.network().room()->open; }, 10))
        << "the match manager opens the room";

    ASSERT_TRUE(engine::controls::press(viewer.client().scene(), std::string(N::refreshRoomsButton)));
    ASSERT_TRUE(net_.runUntil(
        [&] { return viewer.client().scene().find(std::string(N::roomEntryPrefix) + "0") != nullptr; }, 3))
        << viewer.client().scene().name() << " " << viewer.network().inLobby() << " visible "
        << host.network().room()->visible << " C3 " << host.network().room()->properties.count("C3");
    net_.frames(2);
    auto listed = shoot(viewer, "room-list");
    // The entry's "1/10 JUGADORES" in the list's top row.
    const SDL_Rect firstRow{330, 55, 290, 25};
    EXPECT_EQ(yellowPixels(*empty, firstRow), 0);
    EXPECT_GT(yellowPixels(*listed, firstRow), 20);

    ASSERT_TRUE(engine::controls::press(host.client().scene(), "RoomInfoSettingsButton"));
    net_.frames(3);
    auto window = shoot(host, "room-info");
    // Thirteen values in yellow over the two columns.
    EXPECT_GT(yellowPixels(*window, SDL_Rect{40, 60, 280, 250}), 200);
    EXPECT_GT(yellowPixels(*window, SDL_Rect{330, 60, 280, 250}), 200);
    EXPECT_TRUE(engine::controls::canPress(host.client().scene(),
                                           std::string(lobby::RoomInfoNames::plusPrefix) + "votetime"));
}

}  // namespace
}  // namespace jelly::app
