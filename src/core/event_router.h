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
#include "protocol/payload_codec.h"
#include "protocol/remote_calls.h"

namespace jelly::engine {
class Client;
}
namespace jelly::session {
class NetworkView;
}

namespace jelly::core {

// The client's messages, typed by the structs of protocol/event_payloads.h and protocol/call_payloads.h:
// each subsystem registers the ones it handles, and the router checks every received one once against its
// table row (payload, then authority) before any handler runs, so handlers get the decoded struct. Every
// event sent and call made goes through here too, so they are counted in one place. One per client, in its
// state.
class EventRouter {
  public:
    template <class Message>
    using Handler = std::function<void(const Message&, std::int32_t sender)>;
    // Runs when a registered call arrives malformed, after the router counted it.
    using MalformedHandler = std::function<void(std::int32_t sender)>;

    // The client's router.
    static EventRouter& of(engine::Client& client);

    // Calls handler with every accepted event of that struct until the returned registration goes.
    template <class Event>
    [[nodiscard]] Subscription on(Handler<Event> handler) {
        return onCode(Event::code,
                      [handler = std::move(handler)](const realtime::ValueArray& p, std::int32_t s) {
                          // The table row and the struct describe the same payload, so a payload that passed
                          // decodes.
                          if (const auto event = protocol::decodePayload<Event>(p)) handler(*event, s);
                      });
    }
    // Sends the event to every other member of the room; nothing without a room. The authority rule is the
    // receivers' to check: the sender's own view of who is host may be a moment behind theirs.
    template <class Event>
    void send(engine::Client& client, const Event& event) {
        constexpr const auto& row = protocol::eventRowOf<Event>();
        static_assert(row.sent, "the event table says this client never sends this event");
        static_assert(row.delivery == protocol::Delivery::All, "events travel to every other member");
        sendEncoded(client, Event::code, protocol::encodePayload(event));
    }

    // Registers a remote call on a networked object; the registration lives with the object's view. A call
    // made without a network (no session) is this client's own and skips the authority rule.
    template <class Call>
    void onCall(engine::Client& client, session::NetworkView& view, Handler<Call> handler,
                MalformedHandler malformed = {}) {
        const auto& info = protocol::remoteCallOf<Call>();
        onCallEncoded(
            view, info,
            [this, &client, &view, &info, handler = std::move(handler), malformed = std::move(malformed)](
                const realtime::ValueArray& args, std::int32_t sender) {
                const auto call = protocol::decodePayload<Call>(args);
                if (acceptCall(client, view, info, args, sender, call.has_value()))
                    handler(*call, sender);
                else if (!call && malformed)
                    malformed(sender);
            });
    }
    // Makes the call on the object, delivered as its table row says; a call on another object than the
    // row's fixed one is logged and not made.
    template <class Call>
    void call(session::NetworkView& view, const Call& call) {
        callEncoded(view, protocol::remoteCallOf<Call>(), protocol::encodePayload(call), nullptr);
    }
    // Makes a call whose row delivers to named actors to those actors only.
    template <class Call>
    void callTo(session::NetworkView& view, const std::vector<std::int32_t>& actors, const Call& call) {
        static_assert(protocol::remoteCallOf<Call>().delivery == protocol::Delivery::NamedActors);
        callEncoded(view, protocol::remoteCallOf<Call>(), protocol::encodePayload(call), &actors);
    }

    // One received event with the sender the service stamped: checked, then handed to its handlers in the
    // order they registered.
    void dispatch(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload,
                  std::int32_t sender);
    // The number of live handlers of a code.
    std::size_t handlers(std::uint8_t code) const;

    const MatchEventCounters& counters() const { return counters_; }

  private:
    using RawHandler = std::function<void(const realtime::ValueArray& payload, std::int32_t sender)>;

    Subscription onCode(std::uint8_t code, RawHandler handler);
    void sendEncoded(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload);
    void onCallEncoded(session::NetworkView& view, const protocol::RemoteCallInfo& info, RawHandler handler);
    // Whether a received call runs: it must have decoded and, when it came over the network, pass its rule.
    bool acceptCall(engine::Client& client, const session::NetworkView& view,
                    const protocol::RemoteCallInfo& info, const realtime::ValueArray& args,
                    std::int32_t sender, bool decoded);
    void callEncoded(session::NetworkView& view, const protocol::RemoteCallInfo& info,
                     const realtime::ValueArray& args, const std::vector<std::int32_t>* actors);
    bool allowed(engine::Client& client, const protocol::EventCodeInfo& info,
                 const realtime::ValueArray& payload, std::int32_t sender);
    bool callAllowed(engine::Client& client, const protocol::RemoteCallInfo& info,
                     const realtime::ValueArray& args, std::int32_t sender);
    void refuse(engine::Client& client, std::uint64_t& rule, const std::string& what, const std::string& why);

    struct Entry {
        std::shared_ptr<bool> live;
        RawHandler handler;
    };
    std::map<std::uint8_t, std::vector<Entry>> handlers_;
    MatchEventCounters counters_;
};

// Sends one event through the client's router: `core::send(client, protocol::Shoot{...})`.
template <class Event>
void send(engine::Client& client, const Event& event) {
    EventRouter::of(client).send(client, event);
}

}  // namespace jelly::core
