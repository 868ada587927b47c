#include "core/event_router.h"

#include <algorithm>

#include "core/known_roles.h"
#include "platform/engine/client.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::core {

namespace {

// The member who judges the rules: the room's referee, or its host in a room that has none.
bool isReferee(session::GameSession* session, std::int32_t actor) {
    return session && actor == session->network().refereeActor();
}

// Whether the sender may act in `role`. The referee judges by its draw; a player's client knows few roles,
// so it refuses only a sender whose role it knows to be another, and leaves the rest to the referee.
bool playsRole(engine::Client& client, session::GameSession* session, std::int32_t sender,
               std::int32_t role) {
    if (session && session->network().isReferee()) return drawnRole(client, sender) == role;
    const auto known = knownRole(client, sender);
    return !known || *known == role;
}

realtime::CallTarget targetOf(protocol::Delivery delivery) {
    switch (delivery) {
        case protocol::Delivery::AllKept:
            return realtime::CallTarget::AllKept;
        case protocol::Delivery::Referee:
            return realtime::CallTarget::Referee;
        case protocol::Delivery::All:
        case protocol::Delivery::NamedActors:
            break;
    }
    return realtime::CallTarget::All;
}

}  // namespace

EventRouter& EventRouter::of(engine::Client& client) {
    return client.state().get<EventRouter>();
}

Subscription EventRouter::onCode(std::uint8_t code, RawHandler handler) {
    auto live = std::make_shared<bool>(true);
    handlers_[code].push_back({live, std::move(handler)});
    return Subscription(std::move(live));
}

std::size_t EventRouter::handlers(std::uint8_t code) const {
    auto it = handlers_.find(code);
    if (it == handlers_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Entry& e) { return *e.live; }));
}

void EventRouter::sendEncoded(engine::Client& client, std::uint8_t code,
                              const realtime::ValueArray& payload) {
    auto* session = session::GameSession::of(client);
    if (!session || !session->network().inRoom()) return;
    session->network().raiseEvent(code, payload);
    ++counters_.sent;
}

void EventRouter::callEncoded(session::NetworkView& view, const protocol::RemoteCallInfo& info,
                              const realtime::ValueArray& args, const std::vector<std::int32_t>* actors) {
    const std::string name(info.name);
    // A call on another object than its row's would reach no handler on the other clients.
    if (info.viewId != 0 && view.viewID() != info.viewId) {
        view.client().log().error("The call " + name + " belongs on object " + std::to_string(info.viewId) +
                                  ", not " + std::to_string(view.viewID()));
        return;
    }
    if (view.session()) ++counters_.callsMade;
    if (actors)
        view.rpcTo(name, *actors, args);
    else
        view.rpc(name, targetOf(info.delivery), args);
}

void EventRouter::dispatch(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload,
                           std::int32_t sender) {
    auto it = handlers_.find(code);
    if (it != handlers_.end()) std::erase_if(it->second, [](const Entry& e) { return !*e.live; });
    // A code nobody here handles (a subsystem that is not built, another receiver's, the service's own).
    if (it == handlers_.end() || it->second.empty()) {
        ++counters_.ignored;
        return;
    }
    const auto* info = protocol::findEventCode(code);
    if (!info || !protocol::payloadMatches(code, payload)) {
        ++counters_.malformed;
        client.log().warning("Dropped event " + std::to_string(code) + " with the payload " +
                             realtime::Value(payload).toString() + " from player " + std::to_string(sender));
        return;
    }
    if (!allowed(client, *info, payload, sender)) return;
    ++counters_.handled;
    // A handler may register or remove others; the ones removed meanwhile are skipped.
    const auto now = it->second;
    for (const auto& e : now)
        if (*e.live) e.handler(payload, sender);
}

bool EventRouter::allowed(engine::Client& client, const protocol::EventCodeInfo& info,
                          const realtime::ValueArray& payload, std::int32_t sender) {
    using protocol::Authority;
    if (info.authority == Authority::Anyone) return true;
    auto* session = session::GameSession::of(client);
    if (info.authority == Authority::HostOnly || info.authority == Authority::RefereeOnly) {
        if (isReferee(session, sender)) return true;
        refuse(client, counters_.refusedNotHost, "event " + std::to_string(info.code),
               "sent by player " + std::to_string(sender) + ", who is not the host");
        return false;
    }
    if (info.authority == Authority::SenderInRoom || info.authority == Authority::SenderHasRole) {
        const auto* player = session ? session->network().player(sender) : nullptr;
        if (!player) {
            refuse(client, counters_.refusedNotOwner, "event " + std::to_string(info.code),
                   "player " + std::to_string(sender) + " is not in the room");
            return false;
        }
        if (info.authority == Authority::SenderInRoom || playsRole(client, session, sender, info.role))
            return true;
        refuse(client, counters_.refusedWrongRole, "event " + std::to_string(info.code),
               "player " + std::to_string(sender) + " does not play role " + std::to_string(info.role));
        return false;
    }
    const std::int32_t avatarId = *payload[info.avatarAt].get<std::int32_t>();
    if (info.authority == Authority::SenderIsPlayer) {
        if (avatarId == sender) return true;
        refuse(client, counters_.refusedNotOwner, "event " + std::to_string(info.code),
               "player " + std::to_string(avatarId) + " sent by " + std::to_string(sender));
        return false;
    }
    auto* view = session ? session->view(avatarId) : nullptr;
    if (!view || view->ownerActor() != sender) {
        refuse(client, counters_.refusedNotOwner, "event " + std::to_string(info.code),
               "avatar " + std::to_string(avatarId) + " is not player " + std::to_string(sender) + "'s");
        return false;
    }
    if (info.authority == Authority::SenderOwnsAvatarWithRole) {
        if (!playsRole(client, session, sender, info.role)) {
            refuse(client, counters_.refusedWrongRole, "event " + std::to_string(info.code),
                   "player " + std::to_string(sender) + " does not play role " + std::to_string(info.role));
            return false;
        }
    }
    return true;
}

void EventRouter::onCallEncoded(session::NetworkView& view, const protocol::RemoteCallInfo& info,
                                RawHandler handler) {
    view.onCall(std::string(info.name), std::move(handler));
}

bool EventRouter::acceptCall(engine::Client& client, const session::NetworkView& view,
                             const protocol::RemoteCallInfo& info, const realtime::ValueArray& args,
                             std::int32_t sender, bool decoded) {
    if (!decoded) {
        ++counters_.malformed;
        client.log().warning("Dropped the call " + std::string(info.name) + " with the arguments " +
                             realtime::Value(args).toString().substr(0, 80) + " from player " +
                             std::to_string(sender));
        return false;
    }
    return !view.session() || callAllowed(client, info, args, sender);
}

bool EventRouter::callAllowed(engine::Client& client, const protocol::RemoteCallInfo& info,
                              const realtime::ValueArray& args, std::int32_t sender) {
    using protocol::Authority;
    const std::string name(info.name);
    if (info.authority == Authority::Anyone) return true;
    auto* session = session::GameSession::of(client);
    if (info.authority == Authority::HostOnly || info.authority == Authority::RefereeOnly) {
        if (isReferee(session, sender)) return true;
        refuse(client, counters_.refusedNotHost, "call " + name,
               "sent by player " + std::to_string(sender) + ", who is not the host");
        return false;
    }
    // The call decoded, so the argument that names the player or the avatar is there.
    const std::int32_t named = *args[info.playerAt].get<std::int32_t>();
    if (info.authority == Authority::SenderIsPlayer) {
        if (named == sender) return true;
        refuse(client, counters_.refusedNotOwner, "call " + name,
               "player " + std::to_string(named) + " sent by " + std::to_string(sender));
        return false;
    }
    if (info.authority == Authority::SenderOwnsAvatar) {
        auto* view = session ? session->view(named) : nullptr;
        if (view && view->ownerActor() == sender) return true;
        refuse(client, counters_.refusedNotOwner, "call " + name,
               "avatar " + std::to_string(named) + " is not player " + std::to_string(sender) + "'s");
        return false;
    }
    return true;
}

void EventRouter::refuse(engine::Client& client, std::uint64_t& rule, const std::string& what,
                         const std::string& why) {
    ++counters_.refused;
    ++rule;
    client.log().warning("Refused " + what + ": " + why);
}

}  // namespace jelly::core
