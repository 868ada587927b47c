#include "server/room.h"

#include <algorithm>
#include <set>

#include "platform/realtime/call_target.h"
#include "platform/realtime/message_codec.h"
#include "platform/realtime/state_beat.h"
#include "server/stored_size.h"

namespace jelly::server {

using realtime::CallTarget;
using realtime::Channel;
using realtime::ErrorCode;
using realtime::Message;
using realtime::MessageKind;
using realtime::PackedProperties;
using realtime::SharedBytes;
using realtime::ValueArray;

Room::Room(std::string name, std::string lobby, std::string appVersion, std::uint64_t order,
           RoomSettings settings, const ServiceLimits& limits, RoomOutbox& outbox, ServiceCounters& counters,
           double now, const RelayRules* rules)
    : name_(std::move(name)),
      lobby_(std::move(lobby)),
      appVersion_(std::move(appVersion)),
      order_(order),
      beatOrigin_(now),
      nextBeatNotice_(now + kBeatNoticeSeconds),
      settings_(std::move(settings)),
      limits_(limits),
      outbox_(outbox),
      counters_(counters),
      rules_(rules) {
    for (auto it = settings_.properties.begin(); it != settings_.properties.end();) {
        it = it->second.isNull() ? settings_.properties.erase(it) : std::next(it);
    }
    roomBytes_ = storedSize(settings_.properties);
    counters_.storedBytes += roomBytes_;
    refreshLobbyProperties();
}

Room::~Room() {
    counters_.storedBytes -= storedBytes();
    counters_.keptEntries -= kept_.size();
}

std::string Room::checkSettings(const RoomSettings& settings, const ServiceLimits& limits) {
    if (settings.lobbyKeys.size() > limits.maxLobbyKeys)
        return "more than " + std::to_string(limits.maxLobbyKeys) + " lobby-visible keys";
    if (settings.properties.size() > limits.maxRoomKeys)
        return "more than " + std::to_string(limits.maxRoomKeys) + " room properties";
    std::size_t total = 0;
    for (const auto& [key, value] : settings.properties) {
        if (value.bytes.size() > limits.maxValueBytes) return "property \"" + key + "\" is too large";
        total += storedSize(key, value);
    }
    if (total > limits.maxRoomBytes || total > limits.maxChangeBytes * 4) return "room properties too large";
    for (const auto& key : settings.lobbyKeys) {
        const auto it = settings.properties.find(key);
        if (it != settings.properties.end() && it->second.bytes.size() > limits.maxLobbyValueBytes)
            return "lobby-visible property \"" + key + "\" is too large";
    }
    return {};
}

// Inactive members still fill places in `members_`. At the member limit a join is possible only if
// one of them can make way, as addMember() then arranges.
bool Room::admits() const {
    if (full()) return false;
    if (members_.size() < limits_.maxMembers) return true;
    return inactiveCount_ > 0;
}

std::size_t Room::storedBytes() const {
    std::size_t total = roomBytes_ + keptBytes_;
    for (const auto& [actor, member] : members_) total += member.bytes;
    return total;
}

// Changes just the shared total; the caller updates the room's or member's own figure. Going from
// 100 to 40 bytes lowers the total by 60.
void Room::adjustStored(std::size_t before, std::size_t after) {
    counters_.storedBytes += after;
    counters_.storedBytes -= before;
}

void Room::keptErased(std::size_t count, std::size_t bytes) {
    keptBytes_ -= bytes;
    counters_.storedBytes -= bytes;
    counters_.keptEntries -= count;
}

template <class Pred>
void Room::eraseKeptIf(Pred pred) {
    std::size_t count = 0;
    std::size_t bytes = 0;
    std::erase_if(kept_, [&](const KeptEntry& e) {
        if (!pred(e)) return false;
        ++count;
        bytes += keptSize(*e.bytes);
        return true;
    });
    keptErased(count, bytes);
}

bool Room::keep(std::int32_t objectId, std::int32_t sender, bool creation, const SharedBytes& bytes) {
    const std::size_t size = keptSize(*bytes);
    if (kept_.size() >= limits_.maxKeptCalls || keptBytes_ + size > limits_.maxKeptBytes) return false;
    // The encoder's buffer grew as it went and may hold up to twice its bytes; what stays is cut to size.
    SharedBytes exact = bytes->capacity() == bytes->size()
                            ? bytes
                            : std::make_shared<const realtime::Bytes>(bytes->begin(), bytes->end());
    kept_.push_back({objectId, sender, creation, std::move(exact)});
    keptBytes_ += size;
    counters_.storedBytes += size;
    ++counters_.keptEntries;
    return true;
}

std::string Room::checkChanges(const PackedProperties& target, std::size_t held,
                               const PackedProperties& changes, std::size_t maxKeys, std::size_t maxBytes,
                               std::size_t& after) const {
    std::size_t keys = target.size();
    std::size_t bytes = held;
    std::size_t changeBytes = 0;
    for (const auto& [key, value] : changes) {
        const auto old = target.find(key);
        if (old != target.end()) {
            bytes -= storedSize(key, old->second);
            --keys;
        }
        if (value.isNull()) continue;
        if (value.bytes.size() > limits_.maxValueBytes) return "property \"" + key + "\" is too large";
        const std::size_t entry = storedSize(key, value);
        changeBytes += entry;
        bytes += entry;
        ++keys;
    }
    if (changeBytes > limits_.maxChangeBytes) return "change too large";
    if (keys > maxKeys) return "more than " + std::to_string(maxKeys) + " properties";
    if (bytes > maxBytes) return "properties too large";
    after = bytes;
    return {};
}

void Room::refuseLimit(std::int32_t actor, MessageKind request, const std::string& text) {
    ++counters_.overLimit;
    const auto it = members_.find(actor);
    if (it != members_.end())
        outbox_.refuse(it->second.peer, request,
                       std::string(realtime::errorText(ErrorCode::OperationLimitReached)) + ": " + text,
                       ErrorCode::OperationLimitReached);
}

void Room::expireInactive(double now) {
    if (inactiveCount_ == 0) return;
    std::vector<std::int32_t> expired;
    for (const auto& [actor, member] : members_) {
        if (member.inactive && now - member.inactiveSince > limits_.inactiveSeconds) expired.push_back(actor);
    }
    for (const std::int32_t actor : expired) {
        ++counters_.expiredMembers;
        forgetMember(actor);
        // False says that the member is gone for good; removeMember() sent true when it became
        // inactive.
        sendToOthers(actor, realtime::encodeShared({MessageKind::PlayerLeft, {actor, false}}));
    }
}

// Removes the member with the objects it created and the entries it had kept. Announcing
// PlayerLeft and choosing a new host stay with the caller; the ObjectDestroyed messages go out
// before that.
void Room::forgetMember(std::int32_t actor) {
    const auto it = members_.find(actor);
    if (it == members_.end()) return;
    adjustStored(it->second.bytes, 0);
    if (it->second.inactive) --inactiveCount_;
    members_.erase(it);
    std::vector<std::int32_t> created;
    for (const auto& [id, object] : objects_) {
        if (object.creator == actor) created.push_back(id);
    }
    for (std::int32_t id : created) {
        destroyObject(id);
        sendToOthers(actor, realtime::encodeShared({MessageKind::ObjectDestroyed, {id}}));
    }
    // Calls the leaver kept go with it: a late joiner would otherwise replay a departed player.
    eraseKeptIf([actor](const KeptEntry& e) { return e.sender == actor; });
}

void Room::noticeBeatIfDue(double now) {
    if (now < nextBeatNotice_) return;
    // Counted from `now` and not from the missed time, so a late call sends one notice instead of
    // a burst.
    nextBeatNotice_ = now + kBeatNoticeSeconds;
    // 0 stands for no actor, so no active member is left out. A lost notice is made good by the
    // next.
    sendToOthers(
        0, realtime::encodeShared({MessageKind::StateBeat, {realtime::microsToNextBeat(now, beatOrigin_)}}),
        Channel::UnreliableSequenced);
}

std::int32_t Room::activeCount() const {
    // The inactive ones are counted as they come and go, so that a random join over many rooms needs no walk
    // of each room's members.
    return static_cast<std::int32_t>(members_.size() - inactiveCount_ - (referee_ != 0 ? 1 : 0));
}

realtime::PackedRoomInfo Room::info() const {
    return {name_, activeCount(), settings_.maxPlayers, false, lobbyProperties_};
}

void Room::refreshLobbyProperties() {
    lobbyProperties_.clear();
    for (const auto& key : settings_.lobbyKeys) {
        const auto it = settings_.properties.find(key);
        if (it != settings_.properties.end()) lobbyProperties_.emplace(key, it->second);
    }
}

void Room::applyChanges(PackedProperties& target, const PackedProperties& changes) {
    for (const auto& [key, value] : changes) {
        if (value.isNull()) {
            target.erase(key);
        } else {
            target.insert_or_assign(key, value);
        }
    }
}

// Returns 0 for a peer that is no active member. Inactive ones are passed over because their
// `peer` is the connection they had before.
std::int32_t Room::actorOf(ConnectionId peer) const {
    for (const auto& [actor, member] : members_) {
        if (member.peer == peer && !member.inactive) return actor;
    }
    return 0;
}

void Room::sendTo(std::int32_t actor, const SharedBytes& bytes, Channel channel) {
    // A refereed room's referee may join a moment after the room is made; what is meant for it waits.
    if (actor == realtime::kRefereeActor && referee_ == 0 && settings_.refereed) {
        if (forReferee_.size() < kMostHeldForReferee) forReferee_.push_back(bytes);
        return;
    }
    const auto it = members_.find(actor);
    if (it == members_.end() || it->second.inactive) return;
    outbox_.send(it->second.peer, bytes, channel);
    ++counters_.delivered;
}

// The recipients share the same encoded bytes, so a message is encoded once however many members
// there are. `delivered` counts recipients, not messages.
void Room::sendToOthers(std::int32_t except, const SharedBytes& bytes, Channel channel) {
    for (const auto& [actor, member] : members_) {
        if (actor == except || member.inactive) continue;
        outbox_.send(member.peer, bytes, channel);
        ++counters_.delivered;
    }
}

void Room::refuse(std::int32_t actor, MessageKind request, const std::string& text) {
    const auto it = members_.find(actor);
    if (it != members_.end()) outbox_.refuse(it->second.peer, request, text);
}

std::int32_t Room::addMember(ConnectionId peer, const std::string& nickname, bool created, double now,
                             const MemberIdentity& identity) {
    if (members_.size() >= limits_.maxMembers) {
        // The oldest inactive member makes way, so that the join answer stays within what the codec takes.
        for (const auto& [a, m] : members_) {
            if (!m.inactive) continue;
            const std::int32_t oldest = a;
            ++counters_.expiredMembers;
            forgetMember(oldest);
            sendToOthers(oldest, realtime::encodeShared({MessageKind::PlayerLeft, {oldest, false}}));
            break;
        }
    }
    const std::int32_t actor = nextActor_++;
    members_[actor] = Member{peer, nickname, {}, false, 0.0, 0, false, identity};
    if (host_ == 0) host_ = actor;

    sendTo(actor, joinAnswer(actor, created, now));
    // Objects and kept calls, in the order they were made, so a late joiner ends where the others are.
    for (const auto& entry : kept_) sendTo(actor, entry.bytes);

    const Message entered{
        MessageKind::PlayerEntered,
        {std::vector<realtime::PackedPlayerInfo>{{actor, nickname, false, {}, identity.playerId}}}};
    sendToOthers(actor, realtime::encodeShared(entered));
    return actor;
}

SharedBytes Room::joinAnswer(std::int32_t actor, bool created, double now) const {
    return realtime::encodeShared(
        {MessageKind::JoinedRoom,
         {name_, created, actor, host_, settings_.maxPlayers, settings_.open, settings_.visible,
          settings_.publishToAll, settings_.lobbyKeys, settings_.properties, playerInfos(), sceneIndex_,
          sceneName_, realtime::microsToNextBeat(now, beatOrigin_), refereeShown()}});
}

std::vector<realtime::PackedPlayerInfo> Room::playerInfos() const {
    std::vector<realtime::PackedPlayerInfo> players;
    for (const auto& [a, m] : members_)
        if (!m.referee) players.push_back({a, m.nickname, m.inactive, m.properties, m.identity.playerId});
    return players;
}

std::int32_t Room::addReferee(ConnectionId peer, double now) {
    if (referee_ != 0) return 0;
    const std::int32_t actor = realtime::kRefereeActor;
    Member member;
    member.peer = peer;
    member.referee = true;
    members_[actor] = std::move(member);
    referee_ = actor;
    sendTo(actor, joinAnswer(actor, false, now));
    for (const auto& entry : kept_) sendTo(actor, entry.bytes);
    for (const auto& held : forReferee_) sendTo(actor, held);
    forReferee_.clear();
    sendToOthers(actor, realtime::encodeShared({MessageKind::RefereeJoined, {actor}}));
    return actor;
}

ConnectionId Room::refereePeer() const {
    const auto it = members_.find(referee_);
    return it == members_.end() ? 0 : it->second.peer;
}

std::vector<ConnectionId> Room::memberPeers() const {
    std::vector<ConnectionId> peers;
    for (const auto& [actor, member] : members_)
        if (!member.inactive) peers.push_back(member.peer);
    return peers;
}

bool Room::bars(const MemberIdentity& identity) const {
    return (!identity.token.empty() && barredTokens_.count(identity.token) != 0) ||
           (!identity.address.empty() && barredAddresses_.count(identity.address) != 0);
}

void Room::removeMember(std::int32_t actor, bool becomeInactive, double now) {
    const auto it = members_.find(actor);
    if (it == members_.end()) return;
    if (actor == referee_) {
        // The referee never becomes inactive: without it nobody judges the room's rules.
        referee_ = 0;
        forgetMember(actor);
        if (!settings_.refereed)
            sendToOthers(actor, realtime::encodeShared({MessageKind::RefereeJoined, {std::int32_t{0}}}));
        return;
    }
    const bool inactive = becomeInactive && settings_.keepInactive;
    if (inactive) {
        if (!it->second.inactive) ++inactiveCount_;
        it->second.inactive = true;
        it->second.inactiveSince = now;
    } else {
        forgetMember(actor);
    }
    sendToOthers(actor, realtime::encodeShared({MessageKind::PlayerLeft, {actor, inactive}}));
    if (actor == host_) chooseHost();
}

void Room::chooseHost() {
    host_ = 0;
    for (const auto& [actor, member] : members_) {
        if (!member.inactive && !member.referee) {
            host_ = actor;
            break;
        }
    }
    if (host_ != 0) sendToOthers(0, realtime::encodeShared({MessageKind::HostSwitched, {host_}}));
}

std::int32_t Room::refereeActor() const {
    if (settings_.refereed) return realtime::kRefereeActor;
    return referee_ != 0 ? referee_ : host_;
}

std::int32_t Room::refereeShown() const {
    return settings_.refereed ? realtime::kRefereeActor : referee_;
}

bool Room::objectExists(std::int32_t id) const {
    return id <= realtime::kMaxSceneObjectId || objects_.count(id) != 0;
}

std::int32_t Room::ownerOf(std::int32_t id) const {
    if (id <= realtime::kMaxSceneObjectId) return refereeActor();
    const auto it = objects_.find(id);
    return it == objects_.end() ? 0 : it->second.owner;
}

// The object's creation entry and its kept calls go too, or a late joiner would rebuild it.
// Telling the members is left to the caller.
void Room::destroyObject(std::int32_t id) {
    objects_.erase(id);
    eraseKeptIf([id](const KeptEntry& e) { return e.objectId == id; });
}

void Room::handle(std::int32_t actor, Message& request, const SharedBytes& bytes) {
    switch (request.kind) {
        case MessageKind::SetPlayerProperties:
            return setPlayerProperties(actor, request);
        case MessageKind::SetRoomProperties:
            return setRoomProperties(actor, request);
        case MessageKind::SetRoomOpen:
        case MessageKind::SetRoomVisible:
            return setFlag(actor, request);
        case MessageKind::RaiseEvent:
            return raiseEvent(actor, request);
        case MessageKind::CallMethod:
            return callMethod(actor, request);
        case MessageKind::CallMethodTo:
            return callMethodTo(actor, request);
        case MessageKind::RaiseEventTo:
            return raiseEventTo(actor, request);
        case MessageKind::ClearKeptCalls:
            return clearKeptCalls(actor, request);
        case MessageKind::CreateObject:
            return createObject(actor, request);
        case MessageKind::DestroyObject:
            return destroyOne(actor, request);
        case MessageKind::DestroyAllObjects:
            return destroyAll(actor);
        case MessageKind::RemovePlayer:
            return removePlayer(actor, request);
        case MessageKind::LoadScene:
            return loadScene(actor, request);
        case MessageKind::State:
            return relayState(actor, request, bytes);
        default:
            refuse(actor, request.kind, "not a request inside a room");
    }
}

void Room::setPlayerProperties(std::int32_t actor, Message& request) {
    const std::int32_t target = request.i(0);
    if (target != actor) {
        refuse(actor, request.kind, "a client writes only its own player's properties");
        return;
    }
    PackedProperties changes = request.takePacked(1);
    Member& member = members_[actor];
    std::size_t after = 0;
    const std::string why = checkChanges(member.properties, member.bytes, changes, limits_.maxPlayerKeys,
                                         limits_.maxPlayerBytes, after);
    if (!why.empty()) {
        refuseLimit(actor, request.kind, why);
        return;
    }
    applyChanges(member.properties, changes);
    adjustStored(member.bytes, after);
    member.bytes = after;
    const auto out =
        realtime::encodeShared({MessageKind::PlayerPropertiesChanged, {actor, actor, std::move(changes)}});
    if (settings_.publishToAll) sendTo(actor, out);
    sendToOthers(actor, out);
}

void Room::setRoomProperties(std::int32_t actor, Message& request) {
    if (!isHostOrReferee(actor)) {
        refuse(actor, request.kind, "only the host changes room properties");
        return;
    }
    PackedProperties changes = request.takePacked(0);
    std::size_t after = 0;
    std::string why = checkChanges(settings_.properties, roomBytes_, changes, limits_.maxRoomKeys,
                                   limits_.maxRoomBytes, after);
    bool lobbyVisible = false;
    for (const auto& key : settings_.lobbyKeys) {
        const auto it = changes.find(key);
        if (it == changes.end()) continue;
        lobbyVisible = true;
        if (why.empty() && it->second.bytes.size() > limits_.maxLobbyValueBytes)
            why = "lobby-visible property \"" + key + "\" is too large";
    }
    if (!why.empty()) {
        refuseLimit(actor, request.kind, why);
        return;
    }
    applyChanges(settings_.properties, changes);
    adjustStored(roomBytes_, after);
    roomBytes_ = after;
    if (lobbyVisible) {
        refreshLobbyProperties();
        outbox_.lobbyPropertiesChanged(*this);
    }
    const auto out =
        realtime::encodeShared({MessageKind::RoomPropertiesChanged, {actor, std::move(changes)}});
    if (settings_.publishToAll) sendTo(actor, out);
    sendToOthers(actor, out);
}

void Room::setFlag(std::int32_t actor, Message& request) {
    if (!isHostOrReferee(actor)) {
        refuse(actor, request.kind, "only the host opens, closes, shows or hides the room");
        return;
    }
    (request.kind == MessageKind::SetRoomOpen ? settings_.open : settings_.visible) = request.b(0);
    sendToOthers(
        0, realtime::encodeShared({MessageKind::RoomStateChanged, {settings_.open, settings_.visible}}));
    outbox_.listingChanged(*this);
}

bool Room::keepsRule(std::int32_t actor, const RelayRule& rule, const realtime::PackedValues& values,
                     MessageKind request) {
    using Kind = RelayRule::Kind;
    RelayRefusal why{};
    switch (rule.kind) {
        case Kind::Anyone:
            return true;
        case Kind::HostOnly:
            if (isHostOrReferee(actor)) return true;
            why = RelayRefusal::NotHost;
            break;
        case Kind::RefereeOnly:
            if (actor == refereeActor()) return true;
            why = RelayRefusal::NotReferee;
            break;
        case Kind::SenderIsActorAt:
        case Kind::SenderOwnsObjectAt: {
            // The referee may speak for anybody: it relays what it has judged.
            if (actor == referee_) return true;
            realtime::Value v;
            std::string error;
            const auto* named = rule.at < values.size() && realtime::unpackValue(values[rule.at], v, error)
                                    ? v.get<std::int32_t>()
                                    : nullptr;
            if (rule.kind == Kind::SenderIsActorAt) {
                if (named && *named == actor) return true;
                why = RelayRefusal::ForgedSender;
            } else {
                if (named && objectExists(*named) && ownerOf(*named) == actor) return true;
                why = RelayRefusal::NotOwner;
            }
            break;
        }
    }
    ++counters_.relayRefused[static_cast<std::size_t>(why)];
    static constexpr const char* kWhy[] = {"only the host sends it", "only the referee sends it",
                                           "it names another sender", "it names another's object"};
    refuse(actor, request, std::string("relayed message dropped: ") + kWhy[static_cast<std::size_t>(why)]);
    const auto it = members_.find(actor);
    if (it != members_.end()) outbox_.brokeRelayRule(it->second.peer);
    return false;
}

bool Room::keepsCallRule(std::int32_t actor, const Message& request) {
    if (!rules_) return true;
    const auto rule = rules_->calls.find(request.s(1));
    return rule == rules_->calls.end() ||
           keepsRule(actor, rule->second, std::get<realtime::PackedValues>(request.fields[3]), request.kind);
}

bool Room::keepsEventRule(std::int32_t actor, const Message& request, std::size_t payloadField) {
    return !rules_ || keepsRule(actor, rules_->events[static_cast<std::uint8_t>(request.i(0))],
                                std::get<realtime::PackedValues>(request.fields[payloadField]), request.kind);
}

void Room::raiseEvent(std::int32_t actor, Message& request) {
    if (!keepsEventRule(actor, request, 1)) return;
    const Message event{MessageKind::Event, {request.i(0), actor, request.takePackedValues(1)}};
    sendToOthers(actor, realtime::encodeShared(event));
}

void Room::raiseEventTo(std::int32_t actor, Message& request) {
    // An event to a few members keeps the same rules as one to all, or it would be a way around them.
    if (!keepsEventRule(actor, request, 2)) return;
    std::set<std::int32_t> to;
    if (!listedActors(actor, request, 1, to)) return;
    const Message event{MessageKind::Event, {request.i(0), actor, request.takePackedValues(2)}};
    const SharedBytes out = realtime::encodeShared(event);
    for (std::int32_t a : to) sendTo(a, out);
}

bool Room::listedActors(std::int32_t actor, Message& request, std::size_t field, std::set<std::int32_t>& to) {
    // Each listed member gets the message once; the sender is skipped, and so are absent actors.
    for (const auto& packed : request.takePackedValues(field)) {
        realtime::Value v;
        std::string error;
        const auto* a = realtime::unpackValue(packed, v, error) ? v.get<std::int32_t>() : nullptr;
        if (!a) {
            refuse(actor, request.kind, "an actor list holds only actor numbers");
            return false;
        }
        if (*a != actor) to.insert(*a);
    }
    return true;
}

void Room::callMethod(std::int32_t actor, Message& request) {
    const std::int32_t id = request.i(0);
    if (!objectExists(id)) {
        refuse(actor, request.kind, "no networked object " + std::to_string(id));
        return;
    }
    if (!keepsCallRule(actor, request)) return;
    const auto target = static_cast<CallTarget>(request.i(2));
    const Message call{MessageKind::MethodCalled, {id, request.s(1), actor, request.takePackedValues(3)}};
    const SharedBytes out = realtime::encodeShared(call);
    // The sender ran the call itself already (for "to all", and for "to the host" when it is the host).
    if (target == CallTarget::Host) {
        if (!isHost(actor)) sendTo(host_, out);
        return;
    }
    if (target == CallTarget::Referee) {
        if (actor != refereeActor()) sendTo(refereeActor(), out);
        return;
    }
    if (target == CallTarget::AllKept && !keep(id, actor, false, out)) {
        refuseLimit(actor, request.kind, "the room keeps no more calls");
        return;
    }
    sendToOthers(actor, out);
}

void Room::callMethodTo(std::int32_t actor, Message& request) {
    const std::int32_t id = request.i(0);
    if (!objectExists(id)) {
        refuse(actor, request.kind, "no networked object " + std::to_string(id));
        return;
    }
    if (!keepsCallRule(actor, request)) return;
    // Each listed member gets the call once; the sender ran it itself, and absent actors are skipped.
    std::set<std::int32_t> to;
    if (!listedActors(actor, request, 2, to)) return;
    const Message call{MessageKind::MethodCalled, {id, request.s(1), actor, request.takePackedValues(3)}};
    const SharedBytes out = realtime::encodeShared(call);
    for (std::int32_t a : to) sendTo(a, out);
}

void Room::clearKeptCalls(std::int32_t actor, const Message& request) {
    const std::int32_t id = request.i(0);
    if (!isHostOrReferee(actor) && ownerOf(id) != actor) {
        refuse(actor, request.kind, "only the owner or the host clears an object's kept calls");
        return;
    }
    eraseKeptIf([id](const KeptEntry& e) { return e.objectId == id && !e.creation; });
}

void Room::createObject(std::int32_t actor, Message& request) {
    const std::int32_t id = request.i(0);
    if (id / realtime::kObjectIdsPerActor != actor || id % realtime::kObjectIdsPerActor == 0) {
        refuse(actor, request.kind, "object id " + std::to_string(id) + " is outside the sender's range");
        return;
    }
    if (objects_.count(id) != 0) {
        refuse(actor, request.kind, "object id " + std::to_string(id) + " exists already");
        return;
    }
    const Message created{MessageKind::ObjectCreated,
                          {id, actor, actor, request.s(1), request.takePackedValues(2)}};
    const SharedBytes out = realtime::encodeShared(created);
    if (!keep(id, actor, true, out)) {
        refuseLimit(actor, request.kind, "the room keeps no more objects");
        return;
    }
    objects_[id] = ObjectRecord{actor, actor};
    sendToOthers(actor, out);
}

void Room::destroyOne(std::int32_t actor, const Message& request) {
    const std::int32_t id = request.i(0);
    const auto it = objects_.find(id);
    if (it == objects_.end()) {
        refuse(actor, request.kind, "no networked object " + std::to_string(id));
        return;
    }
    if (!isHostOrReferee(actor) && it->second.owner != actor) {
        refuse(actor, request.kind, "only the owner or the host destroys an object");
        return;
    }
    destroyObject(id);
    sendToOthers(actor, realtime::encodeShared({MessageKind::ObjectDestroyed, {id}}));
}

void Room::destroyAll(std::int32_t actor) {
    if (!isHostOrReferee(actor)) {
        refuse(actor, MessageKind::DestroyAllObjects, "only the host destroys all objects");
        return;
    }
    objects_.clear();
    eraseKeptIf([](const KeptEntry&) { return true; });
    sendToOthers(actor, realtime::encodeShared({MessageKind::AllObjectsDestroyed, {}}));
}

void Room::removePlayer(std::int32_t actor, const Message& request) {
    const std::int32_t target = request.i(0);
    if (!isHostOrReferee(actor)) {
        refuse(actor, request.kind, "only the host removes players");
        return;
    }
    const auto it = members_.find(target);
    if (it == members_.end() || target == actor || target == referee_) {
        refuse(actor, request.kind, "no other player " + std::to_string(target) + " in the room");
        return;
    }
    const ConnectionId peer = it->second.peer;
    const bool wasActive = !it->second.inactive;
    // A kick: the player's token and address stay out of this room; a new connection from a new address
    // does not, since nothing ties it to the player.
    if (request.b(1)) {
        if (!it->second.identity.token.empty()) barredTokens_.insert(it->second.identity.token);
        if (!it->second.identity.address.empty()) barredAddresses_.insert(it->second.identity.address);
    }
    if (wasActive)
        sendTo(target,
               realtime::encodeShared({MessageKind::LeftRoom, {std::string(realtime::kRemovedByHost)}}));
    removeMember(target, false, 0.0);
    if (wasActive) outbox_.memberRemoved(peer);
}

void Room::loadScene(std::int32_t actor, const Message& request) {
    if (!isHostOrReferee(actor)) {
        refuse(actor, request.kind, "only the host loads a scene for everybody");
        return;
    }
    sceneIndex_ = request.i(0);
    sceneName_ = request.s(1);
    sendToOthers(actor, realtime::encodeShared({MessageKind::SceneLoad, {sceneIndex_, sceneName_}}));
}

void Room::relayState(std::int32_t actor, const Message& request, const SharedBytes& bytes) {
    const std::int32_t id = request.i(0);
    if (!objectExists(id) || ownerOf(id) != actor) {
        refuse(actor, request.kind, "state for object " + std::to_string(id) + " comes only from its owner");
        return;
    }
    // Passes on the sender's own bytes without encoding them again. The channel may lose a state,
    // which the next one replaces.
    sendToOthers(actor, bytes, Channel::UnreliableSequenced);
}

}  // namespace jelly::server
