#include "avatar/avatar_exit.h"

#include "platform/engine/client.h"
#include "platform/session/game_session.h"

namespace jelly::avatar {

void AvatarExit::ExitRoomMethod() {
    if (!isRoutineRunning("ExitRoomMethod")) startRoutine("ExitRoomMethod", exitRoom());
}

engine::Routine AvatarExit::exitRoom() {
    auto* s = session::GameSession::of(client());
    if (s) {
        s->network().setFollowHostScene(true);
        s->network().disconnect();
        while (s->network().isConnected()) co_await engine::nextFrame();
    }
    client().loadScene("Rooms");
}

}  // namespace jelly::avatar
