#pragma once

#include "core/match_signal.h"
#include "platform/engine/client.h"

namespace jelly::core {

// The client's match events by their type: a subsystem declares the events it produces beside its own code,
// and whoever reacts fetches the signal by the event's type, so core need not know every subsystem's events.
// One signal per event type and client, held in the client's state.
class MatchEventHub {
  public:
    template <class Event>
    static MatchSignal<Event>& of(engine::Client& client) {
        return client.state().get<MatchSignal<Event>>();
    }
};

}  // namespace jelly::core
