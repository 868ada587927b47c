#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/render/screenshot.h"
#include "content/game_setup.h"
#include "harness/local_network.h"
#include "lobby/entry/create_room_menu.h"
#include "lobby/entry/current_room_canvas.h"
#include "lobby/entry/entry_texts.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/entry/rooms_canvases.h"
#include "lobby/room_info_names.h"
#include "platform/engine/screen_controls.h"
#include "platform/engine/text.h"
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
    // Pixels of an area in the danger colour (red: the kick and leave controls).
    static int redPixels(const render::Screenshot& shot, SDL_Rect area) {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) {
                SDL_Color c = shot.pixel(x, y);
                if (c.r > 200 && c.g > 70 && c.g < 130 && c.b > 70 && c.b < 130) ++n;
            }
        return n;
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

    // Members are destroyed in reverse order, so the network and its sessions go before the folder
    // they were given.
    jelly::test::TempFolder root_{"jelly-lobby-screens"};
    harness::LocalNetwork net_;
};

TEST_F(LobbyScreens, TheRoomListShowsAnOpenRoomAndTheHostSeesEverySetting) {
    auto& host = player("Maker", 7);
    auto& viewer = player("Viewer", 8);
    // Being in the lobby is not enough: the button must accept a press and the loading screen must
    // be gone, or the press below could come too early.
    auto canCreate = [](session::GameSession& s) {
        return s.network().inLobby() &&
               engine::controls::canPress(s.client().scene(), std::string(N::createRoomButton)) &&
               !s.client().scene().find(std::string(N::loadingScreen));
    };
    ASSERT_TRUE(net_.runUntil([&] { return canCreate(host) && canCreate(viewer); }, 10));
    auto empty = shoot(viewer, "room-list-empty");
    ASSERT_TRUE(engine::controls::press(host.client().scene(), std::string(N::createRoomButton)));
    // The room is read only once inRoom holds, and entering it does not yet mean it is open, so
    // both are awaited.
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
    // The zero in the first picture shows that the list's background has no yellow of its own, so
    // the count in the second comes from the entry.
    EXPECT_EQ(yellowPixels(*empty, firstRow), 0);
    EXPECT_GT(yellowPixels(*listed, firstRow), 20);

    ASSERT_TRUE(engine::controls::press(host.client().scene(), "RoomInfoSettingsButton"));
    net_.frames(3);
    auto window = shoot(host, "room-info");
    // Thirteen values in yellow over the two columns.
    EXPECT_GT(yellowPixels(*window, SDL_Rect{40, 60, 280, 250}), 200);
    // The columns are counted apart, x 40 to 320 and 330 to 610, so a full one cannot hide an
    // empty one.
    EXPECT_GT(yellowPixels(*window, SDL_Rect{330, 60, 280, 250}), 200);
    // Seeing the values is not all: the host must also be able to press a setting's plus control.
    EXPECT_TRUE(engine::controls::canPress(host.client().scene(),
                                           std::string(lobby::RoomInfoNames::plusPrefix) + "votetime"));
}

// The current room's player list as the owner and as a guest see it: the kick controls, in red beside the
// other players' rows, are drawn for the owner only.
TEST_F(LobbyScreens, TheOwnerSeesAKickControlBesideEveryOtherPlayersRow) {
    std::vector<session::GameSession*> players;
    for (const char* name : {"Owner", "Ann", "Bob"}) players.push_back(&player(name, 20 + players.size()));
    ASSERT_TRUE(net_.runUntil(
        [&] {
            return std::all_of(players.begin(), players.end(), [](session::GameSession* s) {
                return s->network().inLobby() && !s->client().scene().find(std::string(N::loadingScreen));
            });
        },
        10));
    // The create menu would take the owner into the match scene as soon as the room exists.
    for (auto* s : players) s->client().scene().findComponent<lobby::CreateRoomMenu>()->setEnabled(false);
    realtime::RoomOptions options;
    options.maxPlayers = 10;
    ASSERT_TRUE(players[0]->network().createRoom("LISTED", options, "customLobby"));
    ASSERT_TRUE(net_.runUntil([&] { return players[0]->network().inRoom(); }, 2));
    for (int i = 1; i < 3; ++i)
        ASSERT_TRUE(players[static_cast<std::size_t>(i)]->network().joinRoom("LISTED"));
    ASSERT_TRUE(
        net_.runUntil([&] { return players[1]->network().inRoom() && players[2]->network().inRoom(); }, 2));
    for (auto* s : players) {
        auto* set =
            s->client().scene().find(std::string(N::roomsCanvases))->getComponent<lobby::RoomsCanvases>();
        set->currentRoomCanvas()->show();
    }
    net_.frames(3);
    auto owner = shoot(*players[0], "player-list-owner");
    auto guest = shoot(*players[1], "player-list-guest");
    // The list's right-hand column, where each row's kick control sits: the owner's own row has none.
    const SDL_Rect ownRow{250, 50, 60, 20};
    const SDL_Rect otherRows{250, 72, 60, 44};
    EXPECT_EQ(redPixels(*owner, ownRow), 0);
    EXPECT_GT(redPixels(*owner, otherRows), 200);
    EXPECT_EQ(redPixels(*guest, otherRows), 0);
    EXPECT_EQ(redPixels(*guest, ownRow), 0);
}

// The waiting room's room info window has a players page: the owner sees a kick control beside every other
// player's row, the others see none, and a kicked player is told why it cannot come back.
TEST_F(LobbyScreens, TheOwnerKicksFromThePlayersPageOfTheWaitingRoom) {
    auto& host = player("Maker", 31);
    auto& guest = player("Guest", 32);
    auto inLobby = [](session::GameSession& s) {
        return s.network().inLobby() &&
               engine::controls::canPress(s.client().scene(), std::string(N::createRoomButton)) &&
               !s.client().scene().find(std::string(N::loadingScreen));
    };
    ASSERT_TRUE(net_.runUntil([&] { return inLobby(host) && inLobby(guest); }, 10));
    ASSERT_TRUE(engine::controls::press(host.client().scene(), std::string(N::createRoomButton)));
    ASSERT_TRUE(net_.runUntil([&] { return host.network().inRoom() && host.network().room()->open; }, 10));
    const std::string code = host.network().room()->name;
    ASSERT_TRUE(guest.network().joinRoom(code));
    const auto canOpenInfo = [](session::GameSession& s) {
        return engine::controls::canPress(s.client().scene(), "RoomInfoSettingsButton");
    };
    ASSERT_TRUE(net_.runUntil(
        [&] { return canOpenInfo(host) && canOpenInfo(guest) && guest.network().inRoom(); }, 10));
    const std::string guestKick =
        std::string(lobby::RoomInfoNames::kickPrefix) + std::to_string(guest.network().localActor());
    const std::string hostKick =
        std::string(lobby::RoomInfoNames::kickPrefix) + std::to_string(host.network().localActor());
    for (auto* s : {&host, &guest}) {
        ASSERT_TRUE(engine::controls::press(s->client().scene(), "RoomInfoSettingsButton"));
        net_.frames(2);
        ASSERT_TRUE(
            engine::controls::press(s->client().scene(), std::string(lobby::RoomInfoNames::playersButton)));
        net_.frames(2);
    }
    shoot(host, "players-page-owner");
    EXPECT_TRUE(engine::controls::canPress(host.client().scene(), guestKick));
    EXPECT_FALSE(engine::controls::canPress(host.client().scene(), hostKick)) << "no kick of oneself";
    EXPECT_FALSE(engine::controls::canPress(guest.client().scene(), hostKick)) << "only the owner kicks";
    EXPECT_FALSE(engine::controls::canPress(guest.client().scene(), guestKick));

    ASSERT_TRUE(engine::controls::press(host.client().scene(), guestKick));
    ASSERT_TRUE(net_.runUntil([&] { return !guest.network().inRoom(); }, 3));
    net_.frames(3);
    EXPECT_EQ(host.client().scene().find(std::string(lobby::RoomInfoNames::playerRowPrefix) +
                                         std::to_string(guest.network().localActor())),
              nullptr);
    ASSERT_TRUE(net_.runUntil([&] { return inLobby(guest); }, 10)) << guest.client().scene().name();
    ASSERT_TRUE(guest.network().joinRoom(code));
    engine::GameObject* error = nullptr;
    ASSERT_TRUE(net_.runUntil(
        [&] { return (error = guest.client().scene().findWithTag(std::string(N::errorTag))) != nullptr; },
        3));
    EXPECT_FALSE(guest.network().inRoom());
    engine::GameObject* shown = error->findChild(std::string(N::errorText));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getComponent<engine::Text>()->text, lobby::EntryTexts::barredEn);
}

}  // namespace
}  // namespace jelly::app
