#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/match_event_counters.h"
#include "core/referee_ruling.h"
#include "core/subscription.h"
#include "platform/realtime/value.h"
#include "protocol/event_codes.h"
#include "protocol/payload_codec.h"
#include "protocol/remote_calls.h"

namespace jelly::engine {
class Client;
}
namespace jelly::realtime {
class RealtimeClient;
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
    // The referee's own rule for a message whose row goes through it, run after the table's rules: it may
    // refuse the message, rewrite it before it is relayed, or name who gets a call to named actors.
    template <class Message>
    using Judge = std::function<Ruling(Message&, std::int32_t sender)>;
    // Whether `receiver`'s player could see `actor`'s avatar now: on the referee, it decides who is told the
    // sender of an unsigned action.
    using Sight = std::function<bool(std::int32_t receiver, std::int32_t actor)>;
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
    // receivers' to check: the sender's own view of who is host may be a moment behind theirs. An event whose
    // row goes through the referee goes to the referee alone (judged here when this client is the referee),
    // and the referee relays it.
    template <class Event>
    void send(engine::Client& client, const Event& event) {
        constexpr const auto& row = protocol::eventRowOf<Event>();
        static_assert(row.sent, "the event table says this client never sends this event");
        static_assert(row.delivery == protocol::Delivery::All, "events travel to every other member");
        sendEncoded(client, Event::code, protocol::encodePayload(event));
    }

    // The referee's own event that names a player only some may know was there (a kill's shooter): `full`
    // goes to the members who could see player `named`, by the router's sight, and `bare` to the others.
    template <class Event>
    void sendNaming(engine::Client& client, const Event& full, const Event& bare, std::int32_t named) {
        static_assert(protocol::eventRowOf<Event>().delivery == protocol::Delivery::All);
        sendSplit(client, Event::code, protocol::encodePayload(full), protocol::encodePayload(bare), named);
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
                if (goesThroughReferee(view, info)) {
                    realtime::ValueArray relayed;
                    std::int32_t origin = 0;
                    const auto decodes = [](const realtime::ValueArray& a) {
                        return protocol::decodePayload<Call>(a).has_value();
                    };
                    if (receiveThroughReferee(client, view, info, args, sender, decodes, relayed, origin)) {
                        if (const auto call = protocol::decodePayload<Call>(relayed)) handler(*call, origin);
                    } else if (malformedNow_ && malformed) {
                        malformed(sender);
                    }
                    return;
                }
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
        static_assert(protocol::remoteCallOf<Call>().route == protocol::Route::Direct,
                      "the referee names the receivers of a call that goes through it");
        callEncoded(view, protocol::remoteCallOf<Call>(), protocol::encodePayload(call), &actors);
    }

    // Adds the referee's rule for an event or a call whose row goes through the referee, until the returned
    // registration goes.
    template <class Event>
    [[nodiscard]] Subscription judge(Judge<Event> rule) {
        static_assert(protocol::eventRowOf<Event>().route != protocol::Route::Direct);
        return addJudge(judges_[Event::code], wrap<Event>(std::move(rule)));
    }
    template <class Call>
    [[nodiscard]] Subscription judgeCall(Judge<Call> rule) {
        static_assert(protocol::remoteCallOf<Call>().route != protocol::Route::Direct);
        return addJudge(callJudges_[std::string(Call::name)], wrap<Call>(std::move(rule)));
    }
    // Sets who sees whom, until the returned registration goes; without one (a client with no avatars
    // installed), every receiver is told the sender.
    [[nodiscard]] Subscription setSight(Sight sight);

    // One received event with the sender the service stamped: checked, then handed to its handlers in the
    // order they registered.
    void dispatch(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload,
                  std::int32_t sender);
    // The number of live handlers of a code.
    std::size_t handlers(std::uint8_t code) const;

    const MatchEventCounters& counters() const { return counters_; }
    // The refusals of each sender this client judged as the referee.
    const std::map<std::int32_t, std::uint64_t>& refusalsBySender() const { return refusalsBySender_; }

  private:
    using RawHandler = std::function<void(const realtime::ValueArray& payload, std::int32_t sender)>;
    using RawJudge = std::function<Ruling(realtime::ValueArray& payload, std::int32_t sender)>;
    struct JudgeEntry {
        std::shared_ptr<bool> live;
        RawJudge rule;
    };

    template <class Message>
    static RawJudge wrap(Judge<Message> rule) {
        return [rule = std::move(rule)](realtime::ValueArray& payload, std::int32_t sender) {
            auto message = protocol::decodePayload<Message>(payload);
            if (!message) return Ruling::holds();
            Ruling ruling = rule(*message, sender);
            payload = protocol::encodePayload(*message);
            return ruling;
        };
    }
    static Subscription addJudge(std::vector<JudgeEntry>& to, RawJudge rule);
    // Whether a call on this object travels through the referee: its row says so and there is a network.
    static bool goesThroughReferee(const session::NetworkView& view, const protocol::RemoteCallInfo& info);
    // Runs the referee's rules of one entry list; the first refusal ends them.
    Ruling runJudges(std::vector<JudgeEntry>& judges, realtime::ValueArray& payload, std::int32_t sender);
    // Hands an accepted event to its live handlers in the order they registered; counts it handled or
    // ignored.
    void runHandlers(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t sender);
    // An event whose row goes through the referee: judged and relayed on the referee, taken from the referee
    // alone elsewhere.
    void dispatchThroughReferee(engine::Client& client, const protocol::EventCodeInfo& info,
                                const realtime::ValueArray& payload, std::int32_t sender);
    // The referee's rules for an event from `sender`; false after counting the refusal.
    bool judgeEvent(engine::Client& client, const protocol::EventCodeInfo& info,
                    realtime::ValueArray& payload, std::int32_t sender);
    // The referee relays a judged event to every member but the sender and itself, naming the sender as the
    // row allows.
    void relayEvent(engine::Client& client, const protocol::EventCodeInfo& info,
                    const realtime::ValueArray& payload, std::int32_t origin);
    // A call whose row goes through the referee: true when this client runs its handler now with `relayed`
    // and `origin` (the relayed form from the referee); on the referee, a player's call is judged and
    // relayed.
    bool receiveThroughReferee(engine::Client& client, session::NetworkView& view,
                               const protocol::RemoteCallInfo& info, const realtime::ValueArray& args,
                               std::int32_t sender,
                               const std::function<bool(const realtime::ValueArray&)>& decodes,
                               realtime::ValueArray& relayed, std::int32_t& origin);
    // The referee's rules for a call from `sender`, then its relay; nothing relayed on a refusal.
    void judgeAndRelayCall(engine::Client& client, session::NetworkView& view,
                           const protocol::RemoteCallInfo& info, realtime::ValueArray args,
                           std::int32_t sender);
    // Whether the sender's player is alive, when the row asks it; false after counting the refusal.
    bool senderStateHolds(engine::Client& client, protocol::SenderState state, const std::string& what,
                          std::int32_t sender);

    Subscription onCode(std::uint8_t code, RawHandler handler);
    void sendEncoded(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload);
    void sendSplit(engine::Client& client, std::uint8_t code, const realtime::ValueArray& full,
                   const realtime::ValueArray& bare, std::int32_t named);
    // The room's other members but `actor`, split by whether each could see `actor` (all of them when
    // `toldToAll`, or when this client has no idea of sight).
    struct Audience {
        std::vector<std::int32_t> seeing;
        std::vector<std::int32_t> others;
    };
    Audience audienceOf(const realtime::RealtimeClient& network, std::int32_t actor, bool toldToAll);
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
    void refuse(engine::Client& client, std::uint64_t& rule, const std::string& what, const std::string& why,
                std::int32_t sender);
    std::uint64_t& counterOf(RefusalRule rule);

    struct Entry {
        std::shared_ptr<bool> live;
        RawHandler handler;
    };
    std::map<std::uint8_t, std::vector<Entry>> handlers_;
    std::map<std::uint8_t, std::vector<JudgeEntry>> judges_;
    std::map<std::string, std::vector<JudgeEntry>> callJudges_;
    std::vector<std::pair<std::shared_ptr<bool>, Sight>> sights_;
    MatchEventCounters counters_;
    std::map<std::int32_t, std::uint64_t> refusalsBySender_;
    // Refusals no lag explains, per sender, and how many a sender may have before the referee removes it.
    std::map<std::int32_t, std::uint64_t> unexplained_;
    static constexpr std::uint64_t kMostUnexplained = 20;
    // Set while a refused call was malformed, for the call's own malformed handler.
    bool malformedNow_ = false;
};

// Sends one event through the client's router: `core::send(client, protocol::Shoot{...})`.
template <class Event>
void send(engine::Client& client, const Event& event) {
    EventRouter::of(client).send(client, event);
}

}  // namespace jelly::core
