#include "server/service.h"

#include <algorithm>
#include <exception>

#include "platform/realtime/message_codec.h"

namespace jelly::server {

using realtime::ErrorCode;
using realtime::Message;
using realtime::MessageKind;
using realtime::SharedBytes;

namespace {

// Seconds between two looks for inactive members that have expired.
constexpr double kExpiryCheckSeconds = 1.0;
// Rooms in one room-list message at most, well below the codec's bound on a list.
constexpr std::size_t kRoomsPerListMessage = 256;

// A rough count of what a room's entry adds to a room-list message, to cut the list before a message
// outgrows what clients accept.
std::size_t listedBytes(const realtime::PackedRoomInfo& info) {
    // The 16 and the 2 are flat allowances. A 6-letter name with one property of a 3-letter key
    // and 5 value bytes counts 6 + 16 + 3 + 5 + 2 = 32.
    std::size_t size = info.name.size() + 16;
    for (const auto& [key, value] : info.properties) size += key.size() + value.bytes.size() + 2;
    return size;
}

}  // namespace

Service::Service(ServiceLimits limits)
    : limits_(limits), filter_(limits_), identities_(limits_.tokenSeconds) {}
Service::~Service() = default;

// The pointer is kept without ownership, so the transport must outlive its use here. Its index
// becomes part of route keys and routes, so the entries must keep their positions.
void Service::addTransport(ServerTransport& transport) {
    transports_.push_back(&transport);
}

void Service::service(double now) {
    now_ = now;
    if (now >= nextExpiry_) {
        nextExpiry_ = now + kExpiryCheckSeconds;
        identities_.expire(now);
        // Only the rooms that have inactive members are walked: with thousands of rooms a walk of all of them
        // would cost every service round that comes to it.
        for (auto it = withInactive_.begin(); it != withInactive_.end();) {
            const auto found = byOrder_.find(*it);
            if (found != byOrder_.end()) found->second->expireInactive(now);
            it = found == byOrder_.end() || found->second->inactiveCount() == 0 ? withInactive_.erase(it)
                                                                                : std::next(it);
        }
    }
    for (std::size_t t = 0; t < transports_.size(); ++t) {
        ServerIncoming in;
        while (transports_[t]->receive(now, in)) {
            const std::uint64_t key = routeKey(t, in.connection);
            if (in.type == ServerIncoming::Type::Connected) {
                const ConnectionId id = nextPeer_++;
                Peer& peer = peers_[id];
                peer = Peer{t,  in.connection,          false, {},    {}, {}, {}, nullptr,
                            {}, limits_.expensiveBurst, now,   false, 0,  {}};
                peer.identity.address = transports_[t]->addressOf(in.connection);
                peerIds_[key] = PeerLink{id, &peer};
                routes_[id] = Route{t, in.connection};
                continue;
            }
            const auto found = peerIds_.find(key);
            if (found == peerIds_.end()) continue;
            if (in.type == ServerIncoming::Type::Disconnected) {
                onDisconnected(found->second.id);
            } else if (in.bytes) {
                // One request that trips a fault in its handler must not take every room down with it.
                try {
                    onMessage(found->second.id, *found->second.peer, in.bytes);
                } catch (const std::exception&) {
                    ++counters_.failedRequests;
                }
            }
        }
    }
    dropRuleBreakers();
    if (directory_ != nullptr) pollDirectory();
}

void Service::brokeRelayRule(ConnectionId id) {
    const auto it = peers_.find(id);
    if (it == peers_.end()) return;
    if (++it->second.ruleBreaks == limits_.maxRuleBreaks) ruleBreakers_.push_back(id);
}

void Service::dropRuleBreakers() {
    for (const ConnectionId id : ruleBreakers_) {
        const auto route = routes_.find(id);
        if (route == routes_.end()) continue;
        ++counters_.rulebreakersDropped;
        transports_[route->second.transport]->disconnect(route->second.connection,
                                                         realtime::DisconnectCause::DisconnectByServerLogic);
        onDisconnected(id);
    }
    ruleBreakers_.clear();
}

std::vector<std::pair<std::string, std::uint32_t>> Service::worstRuleBreakers(std::size_t count) const {
    std::vector<std::pair<std::string, std::uint32_t>> worst;
    for (const auto& [id, peer] : peers_)
        if (peer.ruleBreaks > 0)
            worst.emplace_back(peer.nickname + "#" + std::to_string(id), peer.ruleBreaks);
    std::stable_sort(worst.begin(), worst.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (worst.size() > count) worst.resize(count);
    return worst;
}

void Service::onMessage(ConnectionId id, Peer& peer, const SharedBytes& bytes) {
    Message request;
    std::string error;
    // Values stay packed: the rooms keep them so, and relay them as they are.
    if (!realtime::decodeMessage(bytes->data(), bytes->size(), realtime::Direction::ToService,
                                 realtime::PropertyForm::Packed, request, error)) {
        ++counters_.malformed;
        return;
    }
    if (!peer.connected && request.kind != MessageKind::Connect) {
        refuse(id, request.kind, "connect first");
        return;
    }
    switch (request.kind) {
        case MessageKind::Connect:
            return connect(peer, id, request);
        case MessageKind::SetNickname:
            peer.nickname = request.s(0);
            return;
        case MessageKind::JoinLobby:
            return joinLobby(peer, id, request);
        case MessageKind::GetRoomList:
            return roomList(peer, id, request);
        case MessageKind::CreateRoom:
            return createRoom(peer, id, request);
        case MessageKind::JoinRoom:
            return joinRoom(peer, id, request);
        case MessageKind::JoinAsReferee:
            return joinAsReferee(peer, id, request);
        case MessageKind::JoinRandomRoom:
            return joinRandom(peer, id, request);
        case MessageKind::LeaveRoom:
            return leaveRoom(peer, id, request);
        case MessageKind::FollowRedirects:
            peer.followsRedirects = true;
            return;
        default:
            break;
    }
    Room* room = peer.current;
    const std::int32_t actor = room == nullptr ? 0 : room->actorOf(id);
    if (actor == 0) {
        refuse(id, request.kind, "not in a room");
        return;
    }
    room->handle(actor, request, bytes);
    room->noticeBeatIfDue(now_);
    // Only a host removing the last other member can empty a room here; the look-up by name is for that case.
    if (room->activeCount() == 0) closeRoomIfEmpty(std::string(room->name()));
}

// Leaving comes first, while the peer's entry still exists. The member is offered as inactive, as
// a lost connection may come back; an explicit leave lets the client choose.
void Service::onDisconnected(ConnectionId id) {
    const auto it = peers_.find(id);
    if (it == peers_.end()) return;
    leaveCurrentRoom(it->second, id, true);
    dropPeer(id);
}

void Service::dropPeer(ConnectionId id) {
    const auto it = peers_.find(id);
    if (it == peers_.end()) return;
    if (it->second.connected) identities_.release(it->second.identity.token, now_);
    peerIds_.erase(routeKey(it->second.transport, it->second.connection));
    routes_.erase(id);
    peers_.erase(it);
}

void Service::connect(Peer& peer, ConnectionId id, const Message& request) {
    if (peer.connected) {
        refuse(id, request.kind, "already connected");
        return;
    }
    // A client of another protocol version (one too old to say its version says 0) cannot be served: it is
    // told so and let go, before anything of it is kept.
    if (request.i(2) != realtime::kProtocolVersion) {
        ++counters_.otherProtocol;
        refuse(id, request.kind,
               "this service speaks protocol version " + std::to_string(realtime::kProtocolVersion) +
                   ", the client " + std::to_string(request.i(2)) + "; update the game",
               ErrorCode::OtherProtocolVersion);
        const Route route = routes_.at(id);
        dropPeer(id);
        transports_[route.transport]->disconnect(route.connection,
                                                 realtime::DisconnectCause::OtherProtocolVersion);
        return;
    }
    peer.connected = true;
    peer.appVersion = request.s(0);
    peer.nickname = request.s(1);
    IdentityBook::Identity identity = identities_.take(request.s(3));
    peer.identity.token = std::move(identity.token);
    peer.identity.playerId = std::move(identity.playerId);
    sendMessage(id, {MessageKind::Connected, {peer.identity.token, peer.identity.playerId}});
}

void Service::joinLobby(Peer& peer, ConnectionId id, const Message& request) {
    // An empty `peer.room` means not in a room, which is why a room may never have an empty name.
    if (!peer.room.empty()) {
        refuse(id, request.kind, "cannot join a lobby from inside a room");
        return;
    }
    // The lobby kept here decides which removal notices the peer gets; list and random-join
    // requests name their lobby themselves.
    peer.lobby = request.s(0);
    sendMessage(id, {MessageKind::JoinedLobby, {peer.lobby}});
}

// A token bucket shared by room lists, creates and random joins. With a burst of 5 and 0.5 tokens
// a second, a peer holding 0.4 tokens has 1.4 after two seconds; one request passes and leaves
// 0.4.
bool Service::spendExpensive(Peer& peer) {
    peer.expensiveTokens =
        std::min(limits_.expensiveBurst,
                 peer.expensiveTokens + (now_ - peer.expensiveRefill) * limits_.expensivePerSecond);
    // The clock moves on a refusal too: the time up to now has already been turned into tokens and
    // must not count twice.
    peer.expensiveRefill = now_;
    if (peer.expensiveTokens < 1.0) return false;
    peer.expensiveTokens -= 1.0;
    return true;
}

// The token is spent before the query runs, so a malformed filter costs one as well. The filter
// looks at rows of every lobby and version; the loop below narrows them to the requested lobby and
// the peer's version.
void Service::roomList(Peer& peer, ConnectionId id, const Message& request) {
    if (!spendExpensive(peer)) {
        ++counters_.overLimit;
        refuse(id, request.kind,
               std::string(realtime::errorText(ErrorCode::OperationLimitReached)) + ": too many room lists",
               ErrorCode::OperationLimitReached);
        return;
    }
    const std::string& lobby = request.s(0);
    std::vector<std::uint64_t> orders;
    std::string error;
    if (!filter_.select(request.s(1), orders, error)) {
        refuse(id, request.kind, std::string(realtime::errorText(ErrorCode::InvalidFilter)) + ": " + error,
               ErrorCode::InvalidFilter);
        return;
    }
    // The answer is cut into messages that clients accept; each adds to the client's list.
    std::vector<realtime::PackedRoomInfo> infos;
    // `bytes` measures the message being filled and restarts with each one, while `listed` runs
    // across the whole answer.
    std::size_t bytes = 0;
    std::size_t listed = 0;
    bool capped = false;
    bool sent = false;
    for (const std::uint64_t order : orders) {
        realtime::PackedRoomInfo info;
        // Orders from this base up belong to rooms on other nodes, described by their directory
        // rows. As orders ascend, this node's rooms are listed first.
        if (order >= kRemoteOrderBase) {
            const auto remote = remoteByOrder_.find(order);
            if (remote == remoteByOrder_.end()) continue;
            const ListedRoom& row = remote_.at(remote->second).row;
            if (row.lobby != lobby || row.appVersion != peer.appVersion || !row.open || !row.visible)
                continue;
            info = realtime::PackedRoomInfo{row.name, row.playerCount, row.maxPlayers, false, row.properties};
        } else {
            const auto found = byOrder_.find(order);
            if (found == byOrder_.end()) continue;
            const Room& room = *found->second;
            if (room.lobby() != lobby || room.appVersion() != peer.appVersion || !listable(room)) continue;
            info = room.info();
        }
        // Tested only once a further room has qualified, so reaching the limit exactly is not
        // reported. With a limit of 500, 500 matches pass quietly and the 501st sets `capped`.
        if (listed == limits_.maxListedRooms) {
            capped = true;
            break;
        }
        const std::size_t size = listedBytes(info);
        // With a bound of 1000 bytes, 900 gathered and 150 to add, the 900 go out and the new room
        // starts the next message. The check for an empty list lets a room larger than the bound
        // travel alone.
        if (!infos.empty() &&
            (bytes + size > limits_.roomListBytes || infos.size() == kRoomsPerListMessage)) {
            sendMessage(id, {MessageKind::RoomList, {std::move(infos)}});
            infos = {};
            bytes = 0;
            sent = true;
        }
        infos.push_back(std::move(info));
        bytes += size;
        ++listed;
        // Remembered so that `noticeRemoved` tells this peer if the room goes. The name is read
        // from the list because `info` has been moved from.
        peer.listed.insert(infos.back().name);
    }
    // When nothing matched, an empty list is still sent, so the client gets an answer.
    if (!infos.empty() || !sent) sendMessage(id, {MessageKind::RoomList, {std::move(infos)}});
    if (capped) {
        ++counters_.overLimit;
        refuse(id, request.kind,
               std::string(realtime::errorText(ErrorCode::OperationLimitReached)) + ": the list stops at " +
                   std::to_string(limits_.maxListedRooms) + " rooms",
               ErrorCode::OperationLimitReached);
    }
}

void Service::createRoom(Peer& peer, ConnectionId id, Message& request) {
    if (!peer.room.empty()) {
        fail(id, MessageKind::CreateRoomFailed, ErrorCode::InvalidOperation, "already in a room");
        return;
    }
    if (!spendExpensive(peer)) {
        ++counters_.overLimit;
        fail(id, MessageKind::CreateRoomFailed, ErrorCode::OperationLimitReached, "too many creates");
        return;
    }
    // The room's seats count against the node it goes to; an unbounded room counts as one of ten.
    const std::int64_t seats = request.i(1) > 0 ? request.i(1) : 10;
    if (const ClusterNode* elsewhere = createElsewhere(seats)) {
        redirect(peer, id, MessageKind::CreateRoomFailed, elsewhere->id, request.s(0));
        return;
    }
    std::string name = request.s(0);
    if (name.empty()) name = newRoomName();
    if (rooms_.count(name) != 0 || remote_.count(name) != 0) {
        fail(id, MessageKind::CreateRoomFailed, ErrorCode::GameIdAlreadyExists);
        return;
    }
    RoomSettings settings;
    settings.maxPlayers = request.i(1);
    settings.open = request.b(2);
    settings.visible = request.b(3);
    settings.keepInactive = request.b(4);
    settings.publishToAll = request.b(5);
    settings.refereed = refereeHost_ != nullptr;
    settings.lobbyKeys = request.strings(6);
    for (const auto& key : settings.lobbyKeys) {
        if (!RoomFilter::isColumnName(key)) {
            fail(id, MessageKind::CreateRoomFailed, ErrorCode::InvalidOperation,
                 "lobby-visible key \"" + key + "\" is not a plain name");
            return;
        }
    }
    settings.properties = request.takePacked(7);
    std::string why = Room::checkSettings(settings, limits_);
    if (why.empty() && !filter_.fits(settings.lobbyKeys))
        why = "the lobby has too many distinct lobby-visible keys";
    if (!why.empty()) {
        ++counters_.overLimit;
        fail(id, MessageKind::CreateRoomFailed, ErrorCode::OperationLimitReached, why);
        return;
    }
    // The name is the cluster's: taken atomically in the directory before the room exists anywhere.
    if (directory_ != nullptr && !directory_->reserveName(name)) {
        fail(id, MessageKind::CreateRoomFailed, ErrorCode::GameIdAlreadyExists, "taken on another node");
        return;
    }
    RoomOutbox& outbox = *this;
    auto room =
        std::make_unique<Room>(name, request.s(8), peer.appVersion, nextRoomOrder_++, std::move(settings),
                               limits_, outbox, counters_, now_, refereeHost_ != nullptr ? &rules_ : nullptr);
    Room& created = *room;
    rooms_.emplace(name, std::move(room));
    byOrder_[created.order()] = &created;
    filter_.declare(created.lobbyKeys());
    enterRoom(peer, id, created, true);
    updateRow(created);
    if (refereeHost_ != nullptr) refereeHost_->roomOpened(name);
}

void Service::joinRoom(Peer& peer, ConnectionId id, const Message& request) {
    if (!peer.room.empty()) {
        fail(id, MessageKind::JoinRoomFailed, ErrorCode::InvalidOperation, "already in a room");
        return;
    }
    const auto it = rooms_.find(request.s(0));
    const auto elsewhere = it == rooms_.end() ? remote_.find(request.s(0)) : remote_.end();
    if (elsewhere != remote_.end() && elsewhere->second.row.appVersion == peer.appVersion) {
        const ListedRoom& row = elsewhere->second.row;
        if (!row.open) {
            fail(id, MessageKind::JoinRoomFailed, ErrorCode::GameClosed);
        } else if (row.maxPlayers > 0 && row.playerCount >= row.maxPlayers) {
            fail(id, MessageKind::JoinRoomFailed, ErrorCode::GameFull);
        } else {
            redirect(peer, id, MessageKind::JoinRoomFailed, row.node, row.name);
        }
    } else if (it == rooms_.end() || it->second->appVersion() != peer.appVersion) {
        fail(id, MessageKind::JoinRoomFailed, ErrorCode::GameDoesNotExist);
    } else if (it->second->bars(peer.identity)) {
        ++counters_.barredJoins;
        fail(id, MessageKind::JoinRoomFailed, ErrorCode::BarredFromRoom);
    } else if (!it->second->open()) {
        fail(id, MessageKind::JoinRoomFailed, ErrorCode::GameClosed);
    } else if (!it->second->admits()) {
        fail(id, MessageKind::JoinRoomFailed, ErrorCode::GameFull);
    } else {
        enterRoom(peer, id, *it->second, false);
    }
}

void Service::joinAsReferee(Peer& peer, ConnectionId id, const Message& request) {
    if (!transports_[peer.transport]->trusted()) {
        refuse(id, request.kind, "only the service's own referees join as one");
        return;
    }
    const auto it = rooms_.find(request.s(0));
    if (!peer.room.empty() || it == rooms_.end() || it->second->hasReferee()) {
        refuse(id, request.kind, "no room \"" + request.s(0) + "\" waits for a referee");
        return;
    }
    peer.lobby.clear();
    peer.listed.clear();
    setRoom(peer, it->second.get());
    it->second->addReferee(id, now_);
}

void Service::endRoomWithoutReferee(Room& room) {
    const std::string name(room.name());
    const auto leaving = realtime::encodeShared(
        {MessageKind::LeftRoom, {std::string("The room's referee stopped, so the room has closed.")}});
    for (const ConnectionId member : room.memberPeers()) {
        send(member, leaving, realtime::Channel::Reliable);
        const auto it = peers_.find(member);
        if (it != peers_.end()) setRoom(it->second, nullptr);
    }
    // Nobody is left in it now, so it closes as an empty room does.
    for (const ConnectionId member : room.memberPeers()) room.removeMember(room.actorOf(member), false, now_);
    closeRoomIfEmpty(name);
}

void Service::joinRandom(Peer& peer, ConnectionId id, const Message& request) {
    if (!peer.room.empty()) {
        fail(id, MessageKind::JoinRandomFailed, ErrorCode::InvalidOperation, "already in a room");
        return;
    }
    const realtime::PackedProperties& expected = request.packed(1);
    if (expected.size() > limits_.maxExpectedKeys) {
        ++counters_.overLimit;
        fail(id, MessageKind::JoinRandomFailed, ErrorCode::OperationLimitReached,
             "more than " + std::to_string(limits_.maxExpectedKeys) + " expected properties");
        return;
    }
    if (!spendExpensive(peer)) {
        ++counters_.overLimit;
        fail(id, MessageKind::JoinRandomFailed, ErrorCode::OperationLimitReached, "too many random joins");
        return;
    }
    const std::int32_t maxPlayers = request.i(2);
    // The oldest room that matches is taken, so the walk in creation order stops at the first.
    Room* best = nullptr;
    bool barredFromMatch = false;
    for (const auto& [order, room] : byOrder_) {
        if (!listable(*room) || (maxPlayers != 0 && room->maxPlayers() != maxPlayers) || !room->admits() ||
            room->lobby() != request.s(0) || room->appVersion() != peer.appVersion) {
            continue;
        }
        // Values pack to the same bytes exactly when they are equal, so the packed forms are compared.
        const realtime::PackedProperties& held = room->properties();
        const bool matches = std::all_of(expected.begin(), expected.end(), [&held](const auto& entry) {
            const auto found = held.find(entry.first);
            return found != held.end() && found->second == entry.second;
        });
        // A room that bars the player is passed over, but named in the failure if no other matches.
        if (matches && room->bars(peer.identity)) {
            barredFromMatch = true;
        } else if (matches) {
            best = room;
            break;
        }
    }
    if (best == nullptr) {
        // Then the other nodes' rooms, oldest here first; they are known by their lobby-visible properties
        // only, so the expected properties must be among those.
        for (const auto& [order, roomName] : remoteByOrder_) {
            const ListedRoom& row = remote_.at(roomName).row;
            const bool fits = row.open && row.visible && (maxPlayers == 0 || row.maxPlayers == maxPlayers) &&
                              (row.maxPlayers == 0 || row.playerCount < row.maxPlayers) &&
                              row.lobby == request.s(0) && row.appVersion == peer.appVersion &&
                              std::all_of(expected.begin(), expected.end(), [&row](const auto& entry) {
                                  const auto found = row.properties.find(entry.first);
                                  return found != row.properties.end() && found->second == entry.second;
                              });
            if (fits) {
                redirect(peer, id, MessageKind::JoinRandomFailed, row.node, row.name);
                return;
            }
        }
        if (barredFromMatch) {
            ++counters_.barredJoins;
            fail(id, MessageKind::JoinRandomFailed, ErrorCode::BarredFromRoom);
            return;
        }
        fail(id, MessageKind::JoinRandomFailed, ErrorCode::NoRandomMatchFound);
        return;
    }
    enterRoom(peer, id, *best, false);
}

void Service::leaveRoom(Peer& peer, ConnectionId id, const Message& request) {
    if (peer.room.empty()) {
        refuse(id, request.kind, "not in a room");
        return;
    }
    leaveCurrentRoom(peer, id, request.b(0));
    sendMessage(id, {MessageKind::LeftRoom, {std::string(realtime::kLeaveRequested)}});
}

void Service::enterRoom(Peer& peer, ConnectionId id, Room& room, bool created) {
    peer.lobby.clear();
    peer.listed.clear();
    setRoom(peer, &room);
    room.addMember(id, peer.nickname, created, now_, peer.identity);
    if (room.full()) noticeRemoved(room.name(), room.lobby());
    publishRoom(room);
}

void Service::leaveCurrentRoom(Peer& peer, ConnectionId id, bool becomeInactive) {
    const auto it = rooms_.find(peer.room);
    const std::string roomName = peer.room;
    setRoom(peer, nullptr);
    if (it == rooms_.end()) return;
    const std::int32_t actor = it->second->actorOf(id);
    const bool wasReferee = actor != 0 && it->second->refereePeer() == id;
    if (actor != 0) it->second->removeMember(actor, becomeInactive, now_);
    if (wasReferee && it->second->activeCount() > 0) {
        endRoomWithoutReferee(*it->second);
        return;
    }
    if (it->second->inactiveCount() > 0) withInactive_.insert(it->second->order());
    if (it->second->activeCount() > 0) publishRoom(*it->second);
    closeRoomIfEmpty(roomName);
}

void Service::closeRoomIfEmpty(const std::string& roomName) {
    const auto it = rooms_.find(roomName);
    if (it == rooms_.end() || it->second->activeCount() > 0) return;
    const std::string lobby = it->second->lobby();
    if (const ConnectionId referee = it->second->refereePeer(); referee != 0)
        send(referee, realtime::encodeShared({MessageKind::LeftRoom, {std::string("The room is empty.")}}),
             realtime::Channel::Reliable);
    // Whatever path emptied the room, no peer may keep pointing at it once it is gone.
    for (auto& [id, peer] : peers_)
        if (peer.current == it->second.get()) setRoom(peer, nullptr);
    filter_.remove(it->second->order());
    filter_.undeclare(it->second->lobbyKeys());
    byOrder_.erase(it->second->order());
    withInactive_.erase(it->second->order());
    rooms_.erase(it);
    if (directory_ != nullptr) {
        directory_->withdraw(roomName);
        directory_->releaseName(roomName);
    }
    noticeRemoved(roomName, lobby);
    if (refereeHost_ != nullptr) refereeHost_->roomClosed(roomName);
}

// The pointer and the name must change together: some checks read one and some the other to tell
// whether a peer is in a room.
void Service::setRoom(Peer& peer, Room* room) {
    peer.current = room;
    if (room != nullptr) {
        peer.room = room->name();
    } else {
        peer.room.clear();
    }
}

void Service::noticeRemoved(const std::string& roomName, const std::string& lobby) {
    const std::vector<realtime::RoomInfo> removed{{roomName, 0, 0, true, {}}};
    SharedBytes bytes;
    for (auto& [id, peer] : peers_) {
        // Erasing the name doubles as the test that this peer was shown the room, and ensures it
        // is told once per listing. A peer in another lobby keeps its entry.
        if (peer.lobby != lobby || peer.listed.erase(roomName) == 0) continue;
        // Encoded for the first peer that needs it and shared by the rest; with nobody to tell,
        // nothing is encoded.
        if (!bytes) bytes = realtime::encodeShared({MessageKind::RoomList, {removed}});
        send(id, bytes, realtime::Channel::Reliable);
    }
}

// For requests that have a failure answer of their own. It adds to the total of refusals but not
// to the count by kind, which `refuse` keeps.
void Service::fail(ConnectionId id, MessageKind answer, ErrorCode code, const std::string& detail) {
    std::string text(realtime::errorText(code));
    if (!detail.empty()) text += ": " + detail;
    ++counters_.refused;
    sendMessage(id, {answer, {static_cast<std::int32_t>(code), std::move(text)}});
}

void Service::sendMessage(ConnectionId id, const Message& message) {
    send(id, realtime::encodeShared(message), realtime::Channel::Reliable);
}

void Service::send(ConnectionId id, const SharedBytes& bytes, realtime::Channel channel) {
    const auto it = routes_.find(id);
    // A room may still address a peer that has just been dropped; such a message is discarded.
    if (it == routes_.end()) return;
    transports_[it->second.transport]->send(it->second.connection, bytes, channel);
}

// Both counters rise before the early return, so refusals that go unanswered still show in them.
void Service::refuse(ConnectionId id, MessageKind request, const std::string& text, ErrorCode code) {
    ++counters_.refused;
    ++counters_.refusedByKind[static_cast<std::size_t>(request)];
    // State arrives twenty times a second; answering each refusal would flood the sender.
    if (request == MessageKind::State) return;
    sendMessage(id, {MessageKind::RequestRefused,
                     {static_cast<std::int32_t>(request),
                      std::string(realtime::messageKindName(request)) + ": " + text,
                      static_cast<std::int32_t>(code)}});
}

void Service::listingChanged(const Room& room) {
    updateRow(room);
    publishRoom(room);
    // Sent only when the room can no longer be listed, to peers that still have it on their list.
    if (!listable(room)) noticeRemoved(room.name(), room.lobby());
}

void Service::lobbyPropertiesChanged(const Room& room) {
    updateRow(room);
    publishRoom(room);
}

// Keeps a row in the filter table only while the room is listable, so each change to its flags or
// lobby-visible properties must come through here.
void Service::updateRow(const Room& room) {
    if (listable(room)) {
        filter_.put(room.order(), room.lobbyProperties());
    } else {
        filter_.remove(room.order());
    }
}

void Service::memberRemoved(ConnectionId id) {
    const auto it = peers_.find(id);
    if (it == peers_.end()) return;
    // The room is read before `setRoom` clears the pointer. One left without active members is not
    // published, as `onMessage` closes it once the request is done.
    if (it->second.current != nullptr && it->second.current->activeCount() > 0)
        publishRoom(*it->second.current);
    setRoom(it->second, nullptr);
}

}  // namespace jelly::server
