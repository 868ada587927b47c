#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/match_event_counters.h"
#include "core/subscription.h"
#include "platform/realtime/value.h"
#include "protocol/event_codes.h"

namespace jelly::engine {
class Client;
}
namespace jelly::session {
class NetworkView;
}

namespace jelly::core {

// The client's broadcast events: each subsystem registers the codes it handles, and the router checks every
// received event once against the event table (payload, then the code's authority rule) before any handler
// runs. One per client, in its state.
class EventRouter {
  public:
    using Handler = std::function<void(const realtime::ValueArray& payload, std::int32_t sender)>;

    // The client's router.
    static EventRouter& of(engine::Client& client);

    // Calls handler with every accepted event of that code until the returned registration goes.
    [[nodiscard]] Subscription on(std::uint8_t code, Handler handler);
    // One received event with the sender the service stamped: checked, then handed to its handlers in the
    // order they registered.
    void dispatch(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload,
                  std::int32_t sender);
    // Registers a remote call by name on a networked object; the call's authority rule in the remote-call
    // table is checked before handler runs. The registration lives with the object's view. A call made
    // without a network (no session) is this client's own and always passes.
    void onCall(engine::Client& client, session::NetworkView& view, const std::string& name, Handler handler);
    // The number of live handlers of a code.
    std::size_t handlers(std::uint8_t code) const;

    const MatchEventCounters& counters() const { return counters_; }
    // One event sent by this client.
    void countSent() { ++counters_.sent; }

  private:
    bool allowed(engine::Client& client, const protocol::EventCodeInfo& info,
                 const realtime::ValueArray& payload, std::int32_t sender);
    bool callAllowed(engine::Client& client, const std::string& name, const realtime::ValueArray& args,
                     std::int32_t sender);
    void refuse(engine::Client& client, std::uint64_t& rule, const std::string& what, const std::string& why);

    struct Entry {
        std::shared_ptr<bool> live;
        Handler handler;
    };
    std::map<std::uint8_t, std::vector<Entry>> handlers_;
    MatchEventCounters counters_;
};

}  // namespace jelly::core
