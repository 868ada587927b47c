#include "platform/realtime/realtime_client.h"

#include <algorithm>
#include <cmath>

#include "platform/realtime/connect_request.h"
#include "platform/realtime/error_code.h"
#include "platform/realtime/message_codec.h"

namespace jelly::realtime {

RealtimeClient::RealtimeClient(Connector& connector) : connector_(connector) {}

RealtimeClient::~RealtimeClient() {
    // Closes the connection without telling the listeners.
    if (transport_) transport_->close();
}

void RealtimeClient::send(const Message& message, Channel channel) {
    // Without an open transport the message is dropped silently. A true result from a request
    // method therefore means that it was asked for, not that it arrived.
    if (!transport_ || !transport_->isOpen()) return;
    transport_->send(encodeShared(message), channel);
    // What the game sends between frames leaves at once; what service() sends waits for its end, to share
    // datagrams.
    if (!inService_) transport_->flush();
}

// ---- Frame ----

void RealtimeClient::service(double now) {
    now_ = now;
    inService_ = true;
    if (transport_ && !paused_) {
        Incoming in;
        // The conditions are tested again for each message because handling one may disconnect, or
        // swap the transport for one to another node; the loop then goes on with the new one.
        while (!paused_ && transport_ && transport_->receive(now, in)) {
            if (in.type == Incoming::Type::Disconnected) {
                handleDisconnected(in.cause);
                break;
            }
            Message message;
            std::string error;
            if (!in.bytes ||
                !decodeMessage(in.bytes->data(), in.bytes->size(), Direction::ToClient, message, error)) {
                // A message that does not decode is counted and skipped; the connection goes on.
                ++counters_.malformed;
                continue;
            }
            handle(message);
        }
    }
    // A disconnect() made by the game is reported here, so onDisconnected comes from service() and
    // not from inside the game's own call.
    if (pendingDisconnect_) {
        const DisconnectCause cause = *pendingDisconnect_;
        pendingDisconnect_.reset();
        handleDisconnected(cause);
    }
    // The flag stays set until there is a room. Comparing with the scene last fired avoids loading
    // it twice, and a negative index means the room has no scene yet.
    if (sceneCheckPending_ && room_) {
        sceneCheckPending_ = false;
        if (follow_ && room_->sceneIndex >= 0 &&
            (room_->sceneIndex != loadedSceneIndex_ || room_->sceneName != loadedSceneName_)) {
            fireLoadScene(room_->sceneIndex, room_->sceneName);
        }
    }
    // A beat a rounding error away counts as reached: frames and beats often fall on the same times.
    constexpr double kBeatTolerance = 1e-6;
    if (room_ && now_ + kBeatTolerance >= nextStateTime_) {
        sendStates();
        // Beats a long frame missed are skipped, not shifted, so the client stays on the room's beat.
        const double period = 1.0 / kStateRate;
        // If the period were 0.1 s with a beat due at 10.0, a frame at 10.25 would give floor(2.5)
        // + 1 = 3 periods, so the next beat is 10.3. A frame exactly on time moves on by one
        // period.
        nextStateTime_ += period * (std::floor((now_ + kBeatTolerance - nextStateTime_) / period) + 1.0);
    }
    inService_ = false;
    if (transport_ && transport_->isOpen()) transport_->flush();
}

// Sends the state of every object this client acts for, changed or not, so a lost state is
// replaced on the next beat. Sequence numbers start at 1 per object and let receivers drop late
// arrivals in handleState().
void RealtimeClient::sendStates() {
    for (const auto& [id, object] : objects_) {
        if (!object.hasState || !isMine(id)) continue;
        std::int32_t& sequence = outgoingSequence_[id];
        ++sequence;
        const ObjectState& s = object.state;
        send({MessageKind::State, {id, sequence, s.x, s.y, s.animationFlags, s.facing, s.aim}},
             Channel::UnreliableSequenced);
    }
}

// ---- Connection and lobby ----

bool RealtimeClient::connect(const std::string& appVersion, const std::string& nickname, Protocol protocol) {
    if (transport_ && transport_->isOpen()) return false;
    transport_ = connector_.open(protocol);
    if (!transport_) return false;
    nickname_ = nickname;
    appVersion_ = appVersion.substr(0, kMaxNameLength);
    protocol_ = protocol;
    pendingDisconnect_.reset();
    roomRequest_.reset();
    switching_ = false;
    lobbyRejoin_ = false;
    send(connectRequest(appVersion_, nickname_, token_));
    if (connector_.reachesOtherNodes()) send({MessageKind::FollowRedirects, {}});
    return true;
}

void RealtimeClient::dropConnection() {
    if (!transport_) return;
    // The transport reports the end once its time-out has passed, as when a network goes away.
    transport_->cut();
}

// Index -1 matches no scene of a room, so the next comparison in service() sees a difference and
// loads.
void RealtimeClient::forgetLoadedScene() {
    loadedSceneIndex_ = -1;
    loadedSceneName_.clear();
}

// Closes the transport at once but leaves the room and the connected flag as they are until the
// next service() cleans up and tells the listeners. A second call finds no transport and does
// nothing.
void RealtimeClient::disconnect() {
    if (!transport_) return;
    transport_->close();
    transport_.reset();
    pendingDisconnect_ = DisconnectCause::DisconnectByClientLogic;
}

// The local player's entry changes at once, without a listener call and without waiting for the
// service.
void RealtimeClient::setNickname(const std::string& nickname) {
    nickname_ = nickname.substr(0, kMaxNameLength);
    if (room_) {
        auto it = room_->players.find(localActor_);
        if (it != room_->players.end()) it->second.nickname = nickname_;
    }
    send({MessageKind::SetNickname, {nickname_}});
}

void RealtimeClient::joinLobby(const std::string& lobby) {
    if (!connected_ || room_) return;
    // Remembered so that followRedirect() can join the same lobby on another node.
    lobby_ = lobby;
    send({MessageKind::JoinLobby, {lobby}});
}

void RealtimeClient::requestRoomList(const std::string& lobby, const std::string& sqlFilter) {
    if (connected_) send({MessageKind::GetRoomList, {lobby, sqlFilter}});
}

// ---- Rooms ----

bool RealtimeClient::createRoom(const std::string& name, const RoomOptions& options,
                                const std::string& lobby) {
    // True only means that the request went to send(). The outcome comes later through the
    // listeners, as for the two join methods below.
    if (!connected_ || room_) return false;
    sendRoomRequest(
        {MessageKind::CreateRoom,
         {name, options.maxPlayers, options.isOpen, options.isVisible, options.keepInactiveMembers,
          options.publishToAll, options.lobbyKeys, options.initialProperties, lobby}});
    return true;
}

bool RealtimeClient::joinRoom(const std::string& name) {
    if (!connected_ || room_) return false;
    sendRoomRequest({MessageKind::JoinRoom, {name}});
    return true;
}

bool RealtimeClient::joinAsReferee(const std::string& name) {
    if (!connected_ || room_) return false;
    send({MessageKind::JoinAsReferee, {name}});
    return true;
}

bool RealtimeClient::joinRandomRoom(const Properties& expected, std::int32_t maxPlayers,
                                    const std::string& lobby) {
    if (!connected_ || room_) return false;
    sendRoomRequest({MessageKind::JoinRandomRoom, {lobby, expected, maxPlayers}});
    return true;
}

// Keeps a copy of the request so that it can be repeated on another node. There is one slot, so a
// newer request replaces an older one, and each starts with a fresh hop count.
void RealtimeClient::sendRoomRequest(Message request) {
    send(request);
    roomRequest_ = std::move(request);
    redirectHops_ = 0;
}

void RealtimeClient::followRedirect(const std::string& address) {
    if (room_ || !roomRequest_) {
        ++counters_.malformed;
        return;
    }
    if (redirectHops_ >= kMaxRedirects) return failRoomRequest("sent on too many times between nodes");
    std::unique_ptr<Transport> next = connector_.openAt(address, protocol_);
    if (!next) return failRoomRequest("cannot reach the node at " + address);
    ++redirectHops_;
    if (transport_) transport_->close();
    transport_ = std::move(next);
    switching_ = true;
    // The new node learns who this is before the request is asked again, as on a first connection.
    send(connectRequest(appVersion_, nickname_, token_));
    send({MessageKind::FollowRedirects, {}});
    if (inLobby_) {
        lobbyRejoin_ = true;
        send({MessageKind::JoinLobby, {lobby_}});
    }
    send(*roomRequest_);
}

// Reports a request that failed on this side through the same callbacks as a refusal by the
// service.
void RealtimeClient::failRoomRequest(const std::string& why) {
    if (!roomRequest_) return;
    const MessageKind kind = roomRequest_->kind;
    // Cleared before the listeners run, so a new request made from a callback is not wiped. The
    // kind is copied first because this destroys the message.
    roomRequest_.reset();
    const auto code = static_cast<std::int32_t>(ErrorCode::GameDoesNotExist);
    const std::string text = std::string(errorText(ErrorCode::GameDoesNotExist)) + ": " + why;
    listeners_.forEach([&](RealtimeListener& l) {
        if (kind == MessageKind::CreateRoom) {
            l.onCreateRoomFailed(code, text);
        } else if (kind == MessageKind::JoinRandomRoom) {
            l.onJoinRandomFailed(code, text);
        } else {
            l.onJoinRoomFailed(code, text);
        }
    });
}

// Only asks. The room stays in place until the service answers with LeftRoom and handleLeftRoom()
// clears it.
bool RealtimeClient::leaveRoom(bool becomeInactive) {
    if (!room_) return false;
    send({MessageKind::LeaveRoom, {becomeInactive}});
    return true;
}

// The pointer leads into the room's own player table, so it must not be kept past that player's
// removal or the end of the room.
const Player* RealtimeClient::player(std::int32_t actor) const {
    if (!room_) return nullptr;
    const auto it = room_->players.find(actor);
    return it == room_->players.end() ? nullptr : &it->second;
}

// Includes inactive members, whose entries stay in the room.
std::vector<const Player*> RealtimeClient::players() const {
    std::vector<const Player*> out;
    if (room_) {
        for (const auto& [actor, p] : room_->players) out.push_back(&p);
    }
    return out;
}

// ---- Properties ----

void RealtimeClient::setPlayerProperties(std::int32_t actor, const Properties& changes) {
    if (!room_) return;
    send({MessageKind::SetPlayerProperties, {actor, changes}});
    // With publishToAll the local copy waits for the service's PlayerPropertiesChanged. Without
    // it, a change to one's own properties is applied here at once; a change to another player
    // waits in either case.
    if (!room_->publishToAll && actor == localActor_) applyPlayerChanges(actor, changes);
}

void RealtimeClient::setPlayerPropertiesLocally(std::int32_t actor, const Properties& changes) {
    if (!room_) return;
    const auto it = room_->players.find(actor);
    if (it == room_->players.end()) return;
    for (const auto& [key, value] : changes) {
        // A null value means that the key is removed, here and in applyRoomChanges().
        if (value.isNull()) {
            it->second.properties.erase(key);
        } else {
            it->second.properties.insert_or_assign(key, value);
        }
    }
}

void RealtimeClient::setRoomProperties(const Properties& changes) {
    if (!room_) return;
    send({MessageKind::SetRoomProperties, {changes}});
    // The same rule as for player properties, with the host as the one who applies at once.
    if (!room_->publishToAll && isHost()) applyRoomChanges(changes);
}

void RealtimeClient::setRoomOpen(bool open) {
    if (!room_) return;
    // The host sees the new value at once; other clients keep the old one until RoomStateChanged
    // arrives.
    if (isHost()) room_->open = open;
    send({MessageKind::SetRoomOpen, {open}});
}

void RealtimeClient::setRoomVisible(bool visible) {
    if (!room_) return;
    if (isHost()) room_->visible = visible;
    send({MessageKind::SetRoomVisible, {visible}});
}

void RealtimeClient::removePlayer(std::int32_t actor, bool bar) {
    if (room_) send({MessageKind::RemovePlayer, {actor, bar}});
}

void RealtimeClient::applyPlayerChanges(std::int32_t actor, const Properties& changes) {
    setPlayerPropertiesLocally(actor, changes);
    const Player* p = player(actor);
    if (p == nullptr) return;
    // Listeners get a copy because one of them may change or remove the player while the others
    // are still to be called.
    const Player copy = *p;
    listeners_.forEach([&](RealtimeListener& l) { l.onPlayerPropertiesChanged(copy, changes); });
}

// Needs a room: both callers check room_ first.
void RealtimeClient::applyRoomChanges(const Properties& changes) {
    for (const auto& [key, value] : changes) {
        if (value.isNull()) {
            room_->properties.erase(key);
        } else {
            room_->properties.insert_or_assign(key, value);
        }
    }
    listeners_.forEach([&](RealtimeListener& l) { l.onRoomPropertiesChanged(changes); });
}

// ---- Events and calls ----

void RealtimeClient::raiseEvent(std::uint8_t code, const ValueArray& payload) {
    if (room_) send({MessageKind::RaiseEvent, {static_cast<std::int32_t>(code), payload}});
}

void RealtimeClient::raiseEventTo(std::uint8_t code, const std::vector<std::int32_t>& actors,
                                  const ValueArray& payload) {
    if (!room_) return;
    ValueArray to;
    for (std::int32_t a : actors)
        if (a != localActor_) to.emplace_back(a);
    if (!to.empty())
        send({MessageKind::RaiseEventTo, {static_cast<std::int32_t>(code), std::move(to), payload}});
}

void RealtimeClient::call(std::int32_t objectId, const std::string& method, CallTarget target,
                          const ValueArray& args) {
    if (!room_) return;
    const bool alone = target == CallTarget::Host || target == CallTarget::Referee;
    const bool self = target == CallTarget::Host ? isHost() : isReferee();
    const bool runHere = !alone || self;
    if (!alone || !self) {
        send({MessageKind::CallMethod, {objectId, method, static_cast<std::int32_t>(target), args}});
    }
    if (runHere) deliverCall(objectId, method, args, localActor_);
}

// The local actor is taken out of the list and served directly. With local actor 2, the list {2,
// 3, 2} sends to {3} and runs once here; a list with only the local actor sends nothing.
void RealtimeClient::callTo(std::int32_t objectId, const std::string& method,
                            const std::vector<std::int32_t>& actors, const ValueArray& args) {
    if (!room_) return;
    ValueArray to;
    bool here = false;
    for (std::int32_t a : actors) {
        if (a == localActor_) {
            here = true;
            continue;
        }
        to.emplace_back(a);
    }
    if (!to.empty()) send({MessageKind::CallMethodTo, {objectId, method, std::move(to), args}});
    if (here) deliverCall(objectId, method, args, localActor_);
}

void RealtimeClient::clearKeptCalls(std::int32_t objectId) {
    if (room_) send({MessageKind::ClearKeptCalls, {objectId}});
}

// Local and received calls both end here. A call counts as lost when no object host is set or the
// host does not know the object.
void RealtimeClient::deliverCall(std::int32_t objectId, const std::string& method, const ValueArray& args,
                                 std::int32_t sender) {
    if (host_ == nullptr || !host_->deliverCall(objectId, method, args, sender)) ++counters_.unknownObjects;
}

// ---- Objects ----

std::int32_t RealtimeClient::createObject(const std::string& templateName, const ValueArray& data) {
    // 0 is the failure result, here and when every id of this actor is in use.
    if (!room_ || localActor_ <= 0) return 0;
    std::int32_t id = 0;
    for (int tries = 0; tries < kObjectIdsPerActor; ++tries) {
        // Each actor has its own block of ids, so clients pick ids without asking and do not
        // collide. If a block held 1000, actor 2 would use 2001 to 2999 and then start again at
        // 2001; ids still in use are skipped.
        const std::int32_t candidate = localActor_ * kObjectIdsPerActor + nextObjectNumber_;
        nextObjectNumber_ = nextObjectNumber_ % (kObjectIdsPerActor - 1) + 1;
        if (objects_.count(candidate) == 0) {
            id = candidate;
            break;
        }
    }
    if (id == 0) return 0;
    NetworkObject& object = objects_[id];
    object = NetworkObject{id, localActor_, localActor_, templateName, data, {}, false, -1};
    // Sent before the game builds the object, so calls it makes on the object while building are
    // sent after the creation.
    send({MessageKind::CreateObject, {id, templateName, data}});
    if (host_ != nullptr) host_->instantiateObject(object);
    return id;
}

// Registering an id again keeps the state already received for it. Ids outside the scene range are
// ignored.
void RealtimeClient::registerSceneObject(std::int32_t id) {
    if (id < 1 || id > kMaxSceneObjectId) return;
    NetworkObject& object = objects_[id];
    object.id = id;
}

// Only forgets the object; the object host is not asked to destroy anything.
void RealtimeClient::unregisterSceneObject(std::int32_t id) {
    if (id >= 1 && id <= kMaxSceneObjectId) objects_.erase(id);
}

const NetworkObject* RealtimeClient::object(std::int32_t id) const {
    const auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
}

bool RealtimeClient::isMine(std::int32_t id) const {
    const NetworkObject* o = object(id);
    if (o == nullptr) return false;
    return o->isSceneObject() ? isReferee() : o->owner == localActor_;
}

void RealtimeClient::removeObjectLocally(std::int32_t id) {
    // An unknown id ends here, so an object already removed locally is not destroyed twice when
    // the service reports it as well.
    if (objects_.erase(id) == 0) return;
    outgoingSequence_.erase(id);
    // Called last, so that code run by the host already finds the object gone.
    if (host_ != nullptr) host_->destroyObject(id);
}

void RealtimeClient::destroyObject(std::int32_t id) {
    // Scene objects cannot be destroyed this way; they leave through unregisterSceneObject().
    if (!room_ || id <= kMaxSceneObjectId || objects_.count(id) == 0) return;
    send({MessageKind::DestroyObject, {id}});
    removeObjectLocally(id);
}

void RealtimeClient::clearCreatedObjects() {
    // The ids are collected first because erasing from the table during the loop would break the
    // iteration.
    std::vector<std::int32_t> ids;
    for (const auto& [id, object] : objects_) {
        if (!object.isSceneObject()) ids.push_back(id);
    }
    for (std::int32_t id : ids) removeObjectLocally(id);
}

void RealtimeClient::destroyAllObjects() {
    if (!room_) return;
    send({MessageKind::DestroyAllObjects, {}});
    if (isHost() || isReferee()) clearCreatedObjects();
}

// Only stores the state; sendStates() sends it on the next beat, so of several changes between two
// beats only the last one travels. Objects this client does not act for are left alone.
void RealtimeClient::setObjectState(std::int32_t id, const ObjectState& state) {
    const auto it = objects_.find(id);
    if (it == objects_.end() || !isMine(id)) return;
    it->second.state = state;
    it->second.hasState = true;
}

// ---- Scenes ----

void RealtimeClient::loadScene(std::int32_t index, const std::string& name) {
    if (!room_) return;
    send({MessageKind::LoadScene, {index, name}});
    if (!isHost() && !isReferee()) return;
    room_->sceneIndex = index;
    room_->sceneName = name;
    fireLoadScene(index, name);
}

void RealtimeClient::setFollowHostScene(bool follow) {
    follow_ = follow;
    // Lets the next service() catch up on a scene the room changed to while following was off.
    if (follow) sceneCheckPending_ = true;
}

void RealtimeClient::fireLoadScene(std::int32_t index, const std::string& name) {
    // Recorded before the listeners run; this is what service() compares the room's scene with.
    loadedSceneIndex_ = index;
    loadedSceneName_ = name;
    listeners_.forEach([&](RealtimeListener& l) { l.onLoadScene(index, name); });
}

// ---- Incoming ----

void RealtimeClient::handle(Message& m) {
    if (tap_) tap_(m);
    switch (m.kind) {
        case MessageKind::Connected:
            connected_ = true;
            // A service that issues no token leaves the last one, which another node of it may know.
            if (!m.s(0).empty()) token_ = m.s(0);
            playerId_ = m.s(1);
            if (switching_) {
                switching_ = false;
                return;
            }
            listeners_.forEach([](RealtimeListener& l) { l.onConnected(); });
            return;
        case MessageKind::JoinedLobby:
            inLobby_ = true;
            if (lobbyRejoin_) {
                lobbyRejoin_ = false;
                return;
            }
            listeners_.forEach([](RealtimeListener& l) { l.onJoinedLobby(); });
            return;
        case MessageKind::Redirect:
            return followRedirect(m.s(0));
        case MessageKind::RoomList: {
            const auto& rooms = m.rooms(0);
            listeners_.forEach([&](RealtimeListener& l) { l.onRoomListUpdate(rooms); });
            return;
        }
        case MessageKind::CreateRoomFailed:
            roomRequest_.reset();
            listeners_.forEach([&](RealtimeListener& l) { l.onCreateRoomFailed(m.i(0), m.s(1)); });
            return;
        case MessageKind::JoinRoomFailed:
            roomRequest_.reset();
            listeners_.forEach([&](RealtimeListener& l) { l.onJoinRoomFailed(m.i(0), m.s(1)); });
            return;
        case MessageKind::JoinRandomFailed:
            roomRequest_.reset();
            listeners_.forEach([&](RealtimeListener& l) { l.onJoinRandomFailed(m.i(0), m.s(1)); });
            return;
        case MessageKind::JoinedRoom:
            return handleJoined(m);
        case MessageKind::RequestRefused: {
            ++counters_.refused;
            const auto request = static_cast<MessageKind>(m.i(0));
            listeners_.forEach([&](RealtimeListener& l) { l.onRequestRefused(request, m.s(1)); });
            return;
        }
        default:
            break;
    }
    // Everything else only means something inside a room.
    if (!room_) return;
    switch (m.kind) {
        case MessageKind::LeftRoom: {
            const std::string cause = m.s(0);
            handleLeftRoom();
            if (cause != kLeaveRequested)
                listeners_.forEach([&](RealtimeListener& l) { l.onRemovedFromRoom(cause); });
            return;
        }
        case MessageKind::PlayerEntered: {
            for (const auto& info : m.players(0)) {
                Player& p = room_->players[info.actor];
                p = Player{info.actor,    info.nickname, info.properties,
                           info.inactive, false,         info.actor == room_->hostActor,
                           info.stableId};
                const Player copy = p;
                listeners_.forEach([&](RealtimeListener& l) { l.onPlayerEnteredRoom(copy); });
            }
            return;
        }
        case MessageKind::PlayerLeft: {
            const auto it = room_->players.find(m.i(0));
            if (it == room_->players.end()) return;
            Player copy = it->second;
            copy.inactive = m.b(1);
            if (m.b(1)) {
                it->second.inactive = true;
            } else {
                room_->players.erase(it);
            }
            listeners_.forEach([&](RealtimeListener& l) { l.onPlayerLeftRoom(copy); });
            return;
        }
        case MessageKind::StateBeat:
            nextStateTime_ = now_ + static_cast<double>(m.i(0)) / 1e6;
            return;
        case MessageKind::HostSwitched: {
            room_->hostActor = m.i(0);
            for (auto& [actor, p] : room_->players) p.isHost = actor == room_->hostActor;
            const Player* host = player(room_->hostActor);
            if (host == nullptr) return;
            const Player copy = *host;
            listeners_.forEach([&](RealtimeListener& l) { l.onHostSwitched(copy); });
            return;
        }
        case MessageKind::RefereeJoined:
            room_->refereeActor = m.i(0);
            return;
        case MessageKind::RoomPropertiesChanged:
            return applyRoomChanges(m.props(1));
        case MessageKind::PlayerPropertiesChanged:
            return applyPlayerChanges(m.i(0), m.props(2));
        case MessageKind::RoomStateChanged:
            room_->open = m.b(0);
            room_->visible = m.b(1);
            return;
        case MessageKind::Event: {
            const auto code = static_cast<std::uint8_t>(m.i(0));
            const std::int32_t sender = m.i(1);
            const ValueArray& payload = m.values(2);
            listeners_.forEach([&](RealtimeListener& l) { l.onEvent(code, payload, sender); });
            return;
        }
        case MessageKind::MethodCalled:
            return deliverCall(m.i(0), m.s(1), m.values(3), m.i(2));
        case MessageKind::ObjectCreated: {
            const std::int32_t id = m.i(0);
            if (id <= kMaxSceneObjectId || objects_.count(id) != 0) {
                ++counters_.malformed;
                return;
            }
            NetworkObject& object = objects_[id];
            object = NetworkObject{id, m.i(1), m.i(2), m.s(3), m.takeValues(4), {}, false, -1};
            if (host_ != nullptr) host_->instantiateObject(object);
            return;
        }
        case MessageKind::ObjectDestroyed:
            return removeObjectLocally(m.i(0));
        case MessageKind::AllObjectsDestroyed:
            return clearCreatedObjects();
        case MessageKind::SceneLoad:
            room_->sceneIndex = m.i(0);
            room_->sceneName = m.s(1);
            if (follow_) fireLoadScene(room_->sceneIndex, room_->sceneName);
            return;
        case MessageKind::State:
            return handleState(m);
        default:
            ++counters_.malformed;
            return;
    }
}

void RealtimeClient::handleJoined(Message& m) {
    if (room_) {
        ++counters_.malformed;
        return;
    }
    CurrentRoom room;
    room.name = m.s(0);
    const bool created = m.b(1);
    localActor_ = m.i(2);
    room.hostActor = m.i(3);
    room.maxPlayers = m.i(4);
    room.open = m.b(5);
    room.visible = m.b(6);
    room.publishToAll = m.b(7);
    room.lobbyKeys = m.strings(8);
    room.properties = m.takeProps(9);
    for (const auto& info : m.players(10)) {
        room.players[info.actor] = Player{info.actor,
                                          info.nickname,
                                          info.properties,
                                          info.inactive,
                                          info.actor == localActor_,
                                          info.actor == room.hostActor,
                                          info.stableId};
    }
    room.sceneIndex = m.i(11);
    room.sceneName = m.s(12);
    room.refereeActor = m.i(14);
    room_ = std::move(room);
    roomRequest_.reset();
    inLobby_ = false;
    nextObjectNumber_ = 1;
    nextStateTime_ = now_ + static_cast<double>(m.i(13)) / 1e6;
    if (created) listeners_.forEach([](RealtimeListener& l) { l.onCreatedRoom(); });
    listeners_.forEach([](RealtimeListener& l) { l.onJoinedRoom(); });
    // A joiner follows to the scene the room is in before anything else of the room comes in, so that the
    // kept calls replayed next reach the objects of that scene (the game pauses incoming while it loads).
    // Every join loads it: whatever this client showed before (a lobby it loaded by itself, say) is not the
    // room's.
    if (room_ && follow_ && room_->sceneIndex >= 0) fireLoadScene(room_->sceneIndex, room_->sceneName);
}

void RealtimeClient::handleState(const Message& m) {
    const auto it = objects_.find(m.i(0));
    if (it == objects_.end()) {
        ++counters_.unknownObjects;
        return;
    }
    NetworkObject& object = it->second;
    // The local state of an object this client acts for is the source, so received states must not
    // overwrite it.
    if (isMine(object.id)) return;
    const std::int32_t sequence = m.i(1);
    // Only newer states count: after number 7, a 5 or another 7 is dropped, while 8 or even 10 is
    // accepted, since lost ones leave gaps.
    if (sequence <= object.stateSequence) {
        ++counters_.staleStates;
        return;
    }
    object.stateSequence = sequence;
    object.state = ObjectState{m.f(2), m.f(3), m.i(4), m.f(5), m.f(6)};
    object.hasState = true;
}

// Clears everything that belongs to the room before onLeftRoom, so a listener finds a client
// without a room and can ask for the next one.
void RealtimeClient::handleLeftRoom() {
    clearCreatedObjects();
    forgetLoadedScene();
    room_.reset();
    localActor_ = 0;
    outgoingSequence_.clear();
    // Scene objects stay registered under their ids but lose their state and sequence, so states
    // from the next room start afresh.
    for (auto& [id, object] : objects_) object = NetworkObject{id, 0, 0, {}, {}, {}, false, -1};
    listeners_.forEach([](RealtimeListener& l) { l.onLeftRoom(); });
    // Back on the service outside any lobby, as after connecting.
    if (connected_) listeners_.forEach([](RealtimeListener& l) { l.onConnected(); });
}

// Common end for a loss reported by the transport and for the game's own disconnect(). Listeners
// hear onLeftRoom first, if there was a room, and then onDisconnected.
void RealtimeClient::handleDisconnected(DisconnectCause cause) {
    if (transport_) {
        transport_->close();
        // Released before the listeners run, so one of them may call connect() again.
        transport_.reset();
    }
    const bool wasInRoom = room_.has_value();
    forgetLoadedScene();
    roomRequest_.reset();
    switching_ = false;
    lobbyRejoin_ = false;
    // Must be cleared before handleLeftRoom(), which would otherwise announce onConnected on a
    // dead connection.
    connected_ = false;
    inLobby_ = false;
    if (wasInRoom) handleLeftRoom();
    listeners_.forEach([cause](RealtimeListener& l) { l.onDisconnected(cause); });
}

}  // namespace jelly::realtime
