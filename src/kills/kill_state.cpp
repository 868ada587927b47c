#include "kills/kill_state.h"

#include "platform/engine/client.h"

namespace jelly::kills {

KillState& killState(engine::Client& client) {
    return client.state().get<KillState>();
}

void holdShots(engine::Client& client, int seconds) {
    auto& state = killState(client);
    state.shotsFrom = client.clock().time() + seconds;
    state.nextShotOf.clear();
}

}  // namespace jelly::kills
