#pragma once

#include <string>

#include "lobby/entry/lobby_network.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_singleton.h"
#include "platform/realtime/realtime_listener.h"
#include "protocol/room_keys.h"

namespace jelly::engine {
class Random;
}
namespace jelly::realtime {
class RealtimeClient;
}

namespace jelly::lobby {

// Creates rooms with a random code and joins public rooms picked from the list; shows the service's failures.
class CreateRoomMenu : public engine::Component, private realtime::RealtimeListener {
  public:
    // The running instance, reachable by the room list through the client's state.
    struct Statics {
        CreateRoomMenu* createRoomMenu = nullptr;
    };

    static constexpr std::string_view DeserterCountMirror = protocol::RoomKeys::DeserterCountMirror;
    static constexpr std::string_view PenaltyMirror = protocol::RoomKeys::PenaltyMirror;
    static constexpr std::string_view DetectiveMirror = protocol::RoomKeys::DetectiveMirror;
    static constexpr std::string_view PublicMirror = protocol::RoomKeys::PublicMirror;

    std::string customLobby{protocol::RoomKeys::lobbyName};

    // The running instance of this client's lobby, or nullptr.
    static CreateRoomMenu* createRoomMenu(engine::Client& client);
    // A random code of `length` capital letters.
    static std::string randomRoomCode(engine::Random& random, int length);

    // Creates a room under a new random code; bound to the create button, which passes an empty text.
    void onCreateRoomPressed(const std::string& roomName = {});
    // Joins the public room whose code is joinName; the room list calls it with the picked room's name.
    void joinPublicRoom(const std::string& joinName);

    void onEnable() override;
    void onDisable() override;
    void start() override;

  private:
    // Sends the create request under a freshly drawn code; false when it could not be sent.
    bool createUnderNewCode(realtime::RealtimeClient& n);
    int codeClashes_ = 0;
    void onCreatedRoom() override;
    void onCreateRoomFailed(std::int32_t code, const std::string& message) override;
    void onJoinRoomFailed(std::int32_t code, const std::string& message) override;
    // Shows the owner's bar when that is why a join failed; false for any other failure.
    bool showBarred(std::int32_t code);
    void onJoinRandomFailed(std::int32_t code, const std::string& message) override;

    realtime::RealtimeClient* network() const;

    NetworkListening listening_;
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<CreateRoomMenu> registration_;
};

}  // namespace jelly::lobby
