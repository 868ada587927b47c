#pragma once

#include <string>

#include "lobby/entry/lobby_names.h"
#include "lobby/entry/lobby_network.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"
#include "platform/realtime/realtime_listener.h"
#include "protocol/room_keys.h"

namespace jelly::realtime {
class RealtimeClient;
}

namespace jelly::lobby {

// Connects the client to the service when the lobby starts (UDP, then TCP, then a message), joins the lobby,
// and reports and retries a lost connection.
class LobbyConnection : public engine::Component, private realtime::RealtimeListener {
  public:
    // What other screens reach through the client's state: the instance and the black screen's template.
    struct Statics {
        LobbyConnection* lobbyConnection = nullptr;
        std::string blackScreenTemplate{LobbyNames::blackScreenTemplate};
    };

    // The black join screen's template; copied into the client's state at start.
    std::string blackScreenTemplate{LobbyNames::blackScreenTemplate};
    // The lobby's loading screen (by id: it removes itself).
    engine::ObjectId loading = 0;
    std::string customLobby{protocol::RoomKeys::lobbyName};

    // The running instance of this client's lobby, or nullptr outside the lobby.
    static LobbyConnection* lobbyConnection(engine::Client& client);
    // Creates the black join screen that covers the lobby while a room is created or joined.
    static void showBlackScreen(engine::Scene& scene);

    // Asks for a new attempt now or after the retry delay.
    void retryConnection(bool instant);
    // One attempt over UDP, with the TCP attempt and the final message following when it does not succeed.
    void attemptNow();

    void onEnable() override;
    void onDisable() override;
    void start() override;

  private:
    void closeLoading();
    void tryTcp();
    void reportUnreachable();
    void closeLoadingScreen();
    void joinLobbyOnce();
    // Opens a connection with the stored settings; false when none could be opened.
    bool attempt(realtime::RealtimeClient& network, realtime::Protocol protocol);

    void onConnected() override;
    void onJoinedLobby() override;
    void onDisconnected(realtime::DisconnectCause cause) override;

    realtime::RealtimeClient* network() const;

    NetworkListening listening_;
    bool lobbyRequested_ = false;
    // Set while an unanswered attempt is being dropped for the next one, so its end is not taken for a loss.
    bool droppingAttempt_ = false;
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<LobbyConnection> registration_;
};

}  // namespace jelly::lobby
