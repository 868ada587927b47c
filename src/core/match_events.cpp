/*
 * Finds the match signals kept in the given client's own state.
 */
#include "core/match_events.h"

#include "platform/engine/client.h"

namespace jelly::core {

MatchEvents& MatchEvents::of(engine::Client& client) {
    return client.state().get<MatchEvents>();
}

}  // namespace jelly::core
