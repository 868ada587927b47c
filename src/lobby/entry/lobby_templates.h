#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
class Scene;
}  // namespace jelly::engine

namespace jelly::lobby {

// The create-or-join screen's objects, with its room list panel.
struct CreateOrJoinScreen {
    engine::ObjectId root{}, title{}, nickname{}, createRoom{}, joinByCode{}, version{};
    engine::ObjectId roomList{}, roomListContent{}, refresh{};
    engine::ObjectId filterOne{}, filterTwo{}, filterDetective{}, filterPenalty{};
};
// One room of the room list.
struct RoomListingScreen {
    engine::ObjectId root{}, nickname{}, players{};
};
// The current-room screen's objects.
struct CurrentRoomScreen {
    engine::ObjectId root{}, playerList{}, ready{}, readyText{}, start{}, leave{}, random{}, randomText{};
};
// One player of the player list.
struct PlayerListingScreen {
    engine::ObjectId root{}, text{}, kick{};
};
// The join-by-code window's objects.
struct JoinWindowScreen {
    engine::ObjectId root{}, panel{}, title{}, codeField{}, join{}, close{};
};
// The error window's objects.
struct ErrorWindowScreen {
    engine::ObjectId root{}, panel{}, message{}, ok{};
};
// The loading screen's objects.
struct LoadingScreen {
    engine::ObjectId root{}, text{};
};
// The black screen shown while a room is joined or created.
struct BlackScreen {
    engine::ObjectId root{};
};

// The lobby's screens as templates: the create-or-join screen, the join-by-code window, the error window,
// the loading screen and the black join screen.
class LobbyTemplates {
  public:
    // Registers every lobby template on the client (replacing any of the same name).
    static void registerAll(engine::Client& client);

    // Each screen, built under a parent (nullptr: at the top).
    static CreateOrJoinScreen createOrJoin(engine::Scene& scene, engine::GameObject* parent);
    static RoomListingScreen roomListing(engine::Scene& scene, engine::GameObject* parent);
    static CurrentRoomScreen currentRoom(engine::Scene& scene, engine::GameObject* parent);
    static PlayerListingScreen playerListing(engine::Scene& scene, engine::GameObject* parent);
    static JoinWindowScreen joinWindow(engine::Scene& scene, engine::GameObject* parent);
    static ErrorWindowScreen errorWindow(engine::Scene& scene, engine::GameObject* parent);
    static LoadingScreen loading(engine::Scene& scene, engine::GameObject* parent);
    static BlackScreen blackScreen(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::lobby
