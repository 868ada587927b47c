#include "avatar/avatar_exit.h"

#include <string>

#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "platform/engine/client.h"
#include "platform/realtime/transport.h"
#include "platform/session/game_session.h"

namespace jelly::avatar {

void AvatarExit::onEnable() {
    live_ = true;
    if (auto* s = session::GameSession::of(client()); s && !listening_) {
        s->network().addListener(*this);
        listening_ = true;
    }
}

void AvatarExit::onDisable() {
    live_ = false;
    if (auto* s = session::GameSession::of(client()); s && listening_) s->network().removeListener(*this);
    listening_ = false;
}

void AvatarExit::onDisconnected(realtime::DisconnectCause cause) {
    // A disconnection this client asked for (the exit's own, the match manager's) is not a cause to tell.
    if (cause == realtime::DisconnectCause::DisconnectByClientLogic) return;
    if (!lost_) lost_ = cause;
}

void AvatarExit::returnToLobby() {
    if (!isRoutineRunning("ExitRoomMethod")) startRoutine("ExitRoomMethod", exitRoom());
}

engine::Routine AvatarExit::exitRoom() {
    auto* s = session::GameSession::of(client());
    const bool wasConnected = s && s->network().isConnected();
    if (s) {
        s->network().setFollowHostScene(true);
        s->network().disconnect();
        while (s->network().isConnected()) co_await engine::nextFrame();
    }
    // A lost connection takes the room's objects (and so this avatar) before it tells its cause; the cause
    // is heard by the next frame.
    if (s && !wasConnected && !lost_) co_await engine::nextFrame();
    auto& c = client();
    const auto lost = lost_;
    c.loadScene("Rooms");
    if (lost)
        core::MatchEventHub::of<core::LeftToLobby>(c).emit(
            {{}, std::string(realtime::disconnectCauseName(*lost))});
}

}  // namespace jelly::avatar
