#include "core/event_router.h"

#include <algorithm>

#include "core/avatar_directory.h"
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

// The room's owner, who starts rounds and edits settings.
bool isHost(session::GameSession* session, std::int32_t actor) {
    return session && actor == session->network().hostActor();
}

std::string judgeOf(protocol::Authority authority) {
    return authority == protocol::Authority::HostOnly ? "host" : "referee";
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

// Ended entries may still be waiting for that sweep, so the flags are counted rather than the size
// of the list.
std::size_t EventRouter::handlers(std::uint8_t code) const {
    auto it = handlers_.find(code);
    if (it == handlers_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Entry& e) { return *e.live; }));
}

Subscription EventRouter::addJudge(std::vector<JudgeEntry>& to, RawJudge rule) {
    auto live = std::make_shared<bool>(true);
    to.push_back({live, std::move(rule)});
    return Subscription(std::move(live));
}

bool EventRouter::goesThroughReferee(const session::NetworkView& view, const protocol::RemoteCallInfo& info) {
    return info.route != protocol::Route::Direct && view.session();
}

Subscription EventRouter::setSight(Sight sight) {
    auto live = std::make_shared<bool>(true);
    std::erase_if(sights_, [](const auto& s) { return !*s.first; });
    sights_.emplace_back(live, std::move(sight));
    return Subscription(std::move(live));
}

Ruling EventRouter::runJudges(std::vector<JudgeEntry>& judges, realtime::ValueArray& payload,
                              std::int32_t sender) {
    std::erase_if(judges, [](const JudgeEntry& j) { return !*j.live; });
    const auto now = judges;
    Ruling last;
    for (const auto& j : now) {
        if (!*j.live) continue;
        last = j.rule(payload, sender);
        if (last.refused) return last;
    }
    return last;
}

void EventRouter::sendEncoded(engine::Client& client, std::uint8_t code,
                              const realtime::ValueArray& payload) {
    auto* session = session::GameSession::of(client);
    if (!session || !session->network().inRoom()) return;
    auto& network = session->network();
    ++counters_.sent;
    const auto* info = protocol::findEventCode(code);
    if (!info || info->route == protocol::Route::Direct) {
        network.raiseEvent(code, payload);
        return;
    }
    // The referee's own action is judged as any other player's: its rules hold for it too.
    if (network.isReferee()) {
        auto judged = payload;
        if (judgeEvent(client, *info, judged, network.localActor()))
            relayEvent(client, *info, judged, network.localActor());
        return;
    }
    network.raiseEventTo(code, {network.refereeActor()}, payload);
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
    if (info.route != protocol::Route::Direct && view.session()) {
        auto& network = view.session()->network();
        if (network.isReferee())
            judgeAndRelayCall(view.client(), view, info, args, network.localActor());
        else
            view.rpc(name, realtime::CallTarget::Referee, args);
        return;
    }
    if (actors)
        view.rpcTo(name, *actors, args);
    else
        view.rpc(name, targetOf(info.delivery), args);
}

void EventRouter::dispatch(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload,
                           std::int32_t sender) {
    const auto* info = protocol::findEventCode(code);
    if (info && info->route != protocol::Route::Direct) {
        dispatchThroughReferee(client, *info, payload, sender);
        return;
    }
    // A code nobody here handles (a subsystem that is not built, another receiver's, the service's own).
    if (handlers(code) == 0) {
        ++counters_.ignored;
        return;
    }
    if (!info || !protocol::payloadMatches(code, payload)) {
        ++counters_.malformed;
        client.log().warning("Dropped event " + std::to_string(code) + " with the payload " +
                             realtime::Value(payload).toString() + " from player " + std::to_string(sender));
        return;
    }
    if (!allowed(client, *info, payload, sender)) return;
    runHandlers(code, payload, sender);
}

void EventRouter::runHandlers(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t sender) {
    auto it = handlers_.find(code);
    if (it != handlers_.end()) std::erase_if(it->second, [](const Entry& e) { return !*e.live; });
    if (it == handlers_.end() || it->second.empty()) {
        ++counters_.ignored;
        return;
    }
    ++counters_.handled;
    // A handler may register or remove others; the ones removed meanwhile are skipped.
    const auto now = it->second;
    for (const auto& e : now)
        if (*e.live) e.handler(payload, sender);
}

void EventRouter::dispatchThroughReferee(engine::Client& client, const protocol::EventCodeInfo& info,
                                         const realtime::ValueArray& payload, std::int32_t sender) {
    auto* session = session::GameSession::of(client);
    const auto dropMalformed = [&] {
        ++counters_.malformed;
        client.log().warning("Dropped event " + std::to_string(info.code) + " with the payload " +
                             realtime::Value(payload).toString() + " from player " + std::to_string(sender));
    };
    if (session && session->network().isReferee() && sender != session->network().localActor()) {
        if (!protocol::payloadMatches(info.code, payload)) return dropMalformed();
        auto judged = payload;
        if (!judgeEvent(client, info, judged, sender)) return;
        relayEvent(client, info, judged, sender);
        // The referee sees every action with its sender.
        runHandlers(info.code, judged, sender);
        return;
    }
    // The relayed form: the payload and then the sender the referee names, 0 when it names none.
    if (!isReferee(session, sender)) {
        refuse(client, counters_.refusedNotHost, "event " + std::to_string(info.code),
               "sent by player " + std::to_string(sender) + ", who is not the referee", sender);
        return;
    }
    const auto* origin = payload.empty() ? nullptr : payload.back().get<std::int32_t>();
    if (!origin || *origin < 0) return dropMalformed();
    const std::int32_t named = *origin;
    const realtime::ValueArray relayed(payload.begin(), payload.end() - 1);
    if (!protocol::payloadMatches(info.code, relayed)) return dropMalformed();
    runHandlers(info.code, relayed, named);
}

bool EventRouter::judgeEvent(engine::Client& client, const protocol::EventCodeInfo& info,
                             realtime::ValueArray& payload, std::int32_t sender) {
    if (!allowed(client, info, payload, sender)) return false;
    const std::string what = "event " + std::to_string(info.code);
    if (!senderStateHolds(client, info.senderState, what, sender)) return false;
    const Ruling ruling = runJudges(judges_[info.code], payload, sender);
    if (!ruling.refused) return true;
    refuse(client, counterOf(*ruling.refused), what, ruling.why, sender);
    return false;
}

EventRouter::Audience EventRouter::audienceOf(const realtime::RealtimeClient& network, std::int32_t actor,
                                              bool toldToAll) {
    std::erase_if(sights_, [](const auto& s) { return !*s.first; });
    const Sight* sight = sights_.empty() ? nullptr : &sights_.back().second;
    Audience audience;
    for (const auto* player : network.players()) {
        const std::int32_t member = player->actorNumber;
        if (member == actor || member == network.localActor()) continue;
        // A client with no idea of sight (no avatars installed) tells every receiver.
        const bool told = toldToAll || !sight || (*sight)(member, actor);
        (told ? audience.seeing : audience.others).push_back(member);
    }
    return audience;
}

void EventRouter::sendSplit(engine::Client& client, std::uint8_t code, const realtime::ValueArray& full,
                            const realtime::ValueArray& bare, std::int32_t named) {
    auto* session = session::GameSession::of(client);
    if (!session || !session->network().inRoom()) return;
    auto& network = session->network();
    auto audience = audienceOf(network, named, false);
    // The player named sees itself.
    if (named != network.localActor() && network.player(named)) audience.seeing.push_back(named);
    ++counters_.sent;
    if (!audience.seeing.empty()) network.raiseEventTo(code, audience.seeing, full);
    if (!audience.others.empty()) network.raiseEventTo(code, audience.others, bare);
}

void EventRouter::relayEvent(engine::Client& client, const protocol::EventCodeInfo& info,
                             const realtime::ValueArray& payload, std::int32_t origin) {
    auto* session = session::GameSession::of(client);
    if (!session) return;
    auto& network = session->network();
    const auto audience = audienceOf(network, origin, info.route == protocol::Route::ThroughReferee);
    const auto& named = audience.seeing;
    const auto& unnamed = audience.others;
    if (!named.empty()) {
        auto full = payload;
        full.emplace_back(origin);
        network.raiseEventTo(info.code, named, full);
    }
    if (!unnamed.empty()) {
        auto bare = payload;
        // The avatar a shot or a travel names is its sender's: the others get none.
        if (info.authority == protocol::Authority::SenderOwnsAvatar ||
            info.authority == protocol::Authority::SenderOwnsAvatarWithRole)
            bare[info.avatarAt] = realtime::Value(0);
        bare.emplace_back(0);
        network.raiseEventTo(info.code, unnamed, bare);
    }
}

bool EventRouter::senderStateHolds(engine::Client& client, protocol::SenderState state,
                                   const std::string& what, std::int32_t sender) {
    if (state != protocol::SenderState::Living) return true;
    const auto alive = AvatarDirectory::playerAlive(client, sender);
    if (alive.value_or(false)) return true;
    refuse(client, counters_.refusedNotAlive, what,
           "player " + std::to_string(sender) + (alive ? " is dead" : " has no avatar"), sender);
    return false;
}

bool EventRouter::allowed(engine::Client& client, const protocol::EventCodeInfo& info,
                          const realtime::ValueArray& payload, std::int32_t sender) {
    using protocol::Authority;
    if (info.authority == Authority::Anyone) return true;
    auto* session = session::GameSession::of(client);
    if (info.authority == Authority::HostOnly || info.authority == Authority::RefereeOnly) {
        if (isReferee(session, sender) || (info.authority == Authority::HostOnly && isHost(session, sender)))
            return true;
        refuse(client, counters_.refusedNotHost, "event " + std::to_string(info.code),
               "sent by player " + std::to_string(sender) + ", who is not the " + judgeOf(info.authority),
               sender);
        return false;
    }
    // The referee is in every room it judges, though it is no player (it ends the sabotages with the round).
    if (info.authority == Authority::SenderInRoom && isReferee(session, sender)) return true;
    if (info.authority == Authority::SenderInRoom || info.authority == Authority::SenderHasRole) {
        const auto* player = session ? session->network().player(sender) : nullptr;
        if (!player) {
            refuse(client, counters_.refusedNotOwner, "event " + std::to_string(info.code),
                   "player " + std::to_string(sender) + " is not in the room", sender);
            return false;
        }
        if (info.authority == Authority::SenderInRoom || playsRole(client, session, sender, info.role))
            return true;
        refuse(client, counters_.refusedWrongRole, "event " + std::to_string(info.code),
               "player " + std::to_string(sender) + " does not play role " + std::to_string(info.role),
               sender);
        return false;
    }
    const std::int32_t avatarId = *payload[info.avatarAt].get<std::int32_t>();
    if (info.authority == Authority::SenderIsPlayer) {
        if (avatarId == sender) return true;
        refuse(client, counters_.refusedNotOwner, "event " + std::to_string(info.code),
               "player " + std::to_string(avatarId) + " sent by " + std::to_string(sender), sender);
        return false;
    }
    auto* view = session ? session->view(avatarId) : nullptr;
    if (!view || view->ownerActor() != sender) {
        refuse(client, counters_.refusedNotOwner, "event " + std::to_string(info.code),
               "avatar " + std::to_string(avatarId) + " is not player " + std::to_string(sender) + "'s",
               sender);
        return false;
    }
    if (info.authority == Authority::SenderOwnsAvatarWithRole) {
        if (!playsRole(client, session, sender, info.role)) {
            refuse(client, counters_.refusedWrongRole, "event " + std::to_string(info.code),
                   "player " + std::to_string(sender) + " does not play role " + std::to_string(info.role),
                   sender);
            return false;
        }
    }
    return true;
}

bool EventRouter::receiveThroughReferee(engine::Client& client, session::NetworkView& view,
                                        const protocol::RemoteCallInfo& info,
                                        const realtime::ValueArray& args, std::int32_t sender,
                                        const std::function<bool(const realtime::ValueArray&)>& decodes,
                                        realtime::ValueArray& relayed, std::int32_t& origin) {
    malformedNow_ = false;
    auto* session = view.session();
    const auto dropMalformed = [&] {
        ++counters_.malformed;
        malformedNow_ = true;
        client.log().warning("Dropped the call " + std::string(info.name) + " with the arguments " +
                             realtime::Value(args).toString().substr(0, 80) + " from player " +
                             std::to_string(sender));
        return false;
    };
    if (session->network().isReferee() && sender != session->network().localActor()) {
        if (!decodes(args)) return dropMalformed();
        judgeAndRelayCall(client, view, info, args, sender);
        return false;
    }
    if (!isReferee(session, sender)) {
        refuse(client, counters_.refusedNotHost, "call " + std::string(info.name),
               "sent by player " + std::to_string(sender) + ", who is not the referee", sender);
        return false;
    }
    const auto* named = args.empty() ? nullptr : args.back().get<std::int32_t>();
    if (!named || *named < 0) return dropMalformed();
    origin = *named;
    relayed.assign(args.begin(), args.end() - 1);
    if (!decodes(relayed)) return dropMalformed();
    return true;
}

void EventRouter::judgeAndRelayCall(engine::Client& client, session::NetworkView& view,
                                    const protocol::RemoteCallInfo& info, realtime::ValueArray args,
                                    std::int32_t sender) {
    if (!callAllowed(client, info, args, sender)) return;
    const std::string what = "call " + std::string(info.name);
    if (!senderStateHolds(client, info.senderState, what, sender)) return;
    Ruling ruling = runJudges(callJudges_[std::string(info.name)], args, sender);
    if (ruling.refused) {
        refuse(client, counterOf(*ruling.refused), what, ruling.why, sender);
        return;
    }
    // The relayed form names the sender last; a call to everybody runs here at once too.
    args.emplace_back(sender);
    if (!ruling.to.empty())
        view.rpcTo(std::string(info.name), ruling.to, args);
    else
        view.rpc(std::string(info.name), targetOf(info.delivery), args);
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
        if (isReferee(session, sender) || (info.authority == Authority::HostOnly && isHost(session, sender)))
            return true;
        refuse(client, counters_.refusedNotHost, "call " + name,
               "sent by player " + std::to_string(sender) + ", who is not the " + judgeOf(info.authority),
               sender);
        return false;
    }
    // The call decoded, so the argument that names the player or the avatar is there.
    const std::int32_t named = *args[info.playerAt].get<std::int32_t>();
    if (info.authority == Authority::SenderIsPlayer) {
        if (named == sender) return true;
        refuse(client, counters_.refusedNotOwner, "call " + name,
               "player " + std::to_string(named) + " sent by " + std::to_string(sender), sender);
        return false;
    }
    if (info.authority == Authority::SenderOwnsAvatar) {
        auto* view = session ? session->view(named) : nullptr;
        if (view && view->ownerActor() == sender) return true;
        refuse(client, counters_.refusedNotOwner, "call " + name,
               "avatar " + std::to_string(named) + " is not player " + std::to_string(sender) + "'s", sender);
        return false;
    }
    return true;
}

void EventRouter::refuse(engine::Client& client, std::uint64_t& rule, const std::string& what,
                         const std::string& why, std::int32_t sender) {
    ++counters_.refused;
    ++rule;
    auto* session = session::GameSession::of(client);
    client.log().warning("Refused " + what + ": " + why);
    if (!session || !session->network().isReferee()) return;
    ++refusalsBySender_[sender];
    // A wrong role, another's avatar or the referee's own code is no lag: a client that keeps sending them is
    // patched, and the referee takes it out of the room.
    const bool unexplained = &rule == &counters_.refusedWrongRole || &rule == &counters_.refusedNotOwner ||
                             &rule == &counters_.refusedNotHost;
    if (unexplained && ++unexplained_[sender] == kMostUnexplained &&
        sender != session->network().localActor()) {
        ++counters_.expelled;
        client.log().warning("Player " + std::to_string(sender) + " broke the rules " +
                             std::to_string(kMostUnexplained) +
                             " times in ways no lag explains; taken out of the room");
        session->network().removePlayer(sender);
    }
}

std::uint64_t& EventRouter::counterOf(RefusalRule rule) {
    switch (rule) {
        case RefusalRule::NotReferee:
            return counters_.refusedNotHost;
        case RefusalRule::NotOwner:
            return counters_.refusedNotOwner;
        case RefusalRule::WrongRole:
            return counters_.refusedWrongRole;
        case RefusalRule::NotAlive:
            return counters_.refusedNotAlive;
        case RefusalRule::TooSoon:
            break;
    }
    return counters_.refusedTooSoon;
}

}  // namespace jelly::core
