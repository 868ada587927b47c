/*
 * Looks the kill values up in the client's own state.
 */
#include "kills/kill_state.h"

#include "platform/engine/client.h"

namespace jelly::kills {

KillState& killState(engine::Client& client) {
    return client.state().get<KillState>();
}

}  // namespace jelly::kills
