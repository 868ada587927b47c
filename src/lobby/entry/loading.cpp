#include "lobby/entry/loading.h"

#include <string>

#include "lobby/entry/lobby_names.h"
#include "lobby/entry/lobby_network.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

void Loading::start() {
    realtime::RealtimeClient* network = networkOf(client());
    if (network && network->isConnected()) scene().destroy(gameObject());
}

void Loading::startClosing() {
    if (gameObject().isBeingDestroyed()) return;
    // Asked again while closing (joined the lobby and then timed out, say): let the running clip finish.
    if (closeClips && closeClips->isPlaying(std::string(LobbyNames::loadingCloseClip))) return;
    if (!closeClips || !closeClips->play(std::string(LobbyNames::loadingCloseClip)))
        scene().destroy(gameObject());
}

}  // namespace jelly::lobby
