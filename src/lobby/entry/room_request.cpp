#include "lobby/entry/room_request.h"

#include <string>

#include "lobby/entry/black_screen_closer.h"
#include "lobby/entry/error_reporter.h"
#include "lobby/entry/lobby_connection.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/entry/lobby_network.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

realtime::RealtimeClient* RoomRequest::begin(engine::Scene& scene, const char* notConnectedText) {
    // The black screen covers every lobby control: a person cannot press one while a request waits.
    if (scene.anyWithTag(std::string(LobbyNames::blackScreenTag))) return nullptr;
    realtime::RealtimeClient* network = networkOf(scene.client());
    if (network && network->isConnected()) return network;
    if (LobbyConnection* connection = LobbyConnection::lobbyConnection(scene.client()))
        connection->retryConnection(true);
    ErrorReporter::showError(scene, notConnectedText);
    return nullptr;
}

void RoomRequest::send(engine::Scene& scene, const std::function<bool()>& request) {
    LobbyConnection::showBlackScreen(scene);
    if (request()) return;
    // Nothing will answer a request that never left, so nothing would ever remove the screen.
    scene.client().log().warning("A room request could not be sent; the lobby is uncovered again.");
    if (engine::GameObject* black = scene.findWithTag(std::string(LobbyNames::blackScreenTag))) {
        if (auto* closer = black->getComponent<BlackScreenCloser>())
            closer->close();
        else
            scene.destroy(*black);
    }
}

}  // namespace jelly::lobby
