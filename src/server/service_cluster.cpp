// The service's side of a cluster: publishing its rooms, mirroring the other nodes' rooms into the lobby's
// filter table, and sending clients to the node that serves what they ask for.

#include "platform/realtime/message_codec.h"
#include "server/service.h"

namespace jelly::server {

using realtime::ErrorCode;
using realtime::MessageKind;

namespace {

// Generated names tried before a create gives up on finding a free one.
constexpr int kNameAttempts = 16;

}  // namespace

void Service::setDirectory(ClusterDirectory* directory, ClusterOptions options) {
    clearRemote();
    directory_ = directory;
    cluster_ = options;
    if (directory_ == nullptr) return;
    for (const auto& [name, room] : rooms_) {
        directory_->reserveName(name);
        publishRoom(*room);
    }
}

std::string Service::clusterStatus() const {
    if (directory_ == nullptr) return {};
    if (!directory_->reachable()) return " cluster=unreachable(serving-alone)";
    return " cluster=ok nodes=" + std::to_string(directory_->nodes().size()) +
           " remote_rooms=" + std::to_string(remote_.size()) +
           " redirects=" + std::to_string(counters_.redirects);
}

void Service::pollDirectory() {
    changes_.clear();
    directory_->poll(now_, static_cast<std::int64_t>(peers_.size()), changes_);
    for (auto& change : changes_) applyChange(change);
}

void Service::applyChange(DirectoryChange& change) {
    switch (change.type) {
        case DirectoryChange::Type::Put:
            return putRemote(std::move(change.room));
        case DirectoryChange::Type::Remove: {
            const auto it = remote_.find(change.room.name);
            if (it != remote_.end() && it->second.row.node == change.room.node)
                removeRemote(change.room.name);
            return;
        }
        case DirectoryChange::Type::NodeGone: {
            handedOver_.erase(change.room.node);
            std::vector<std::string> gone;
            for (const auto& [name, remote] : remote_)
                if (remote.row.node == change.room.node) gone.push_back(name);
            for (const auto& name : gone) removeRemote(name);
            return;
        }
        case DirectoryChange::Type::Resync:
        case DirectoryChange::Type::Lost:
            // Either way what this node knew of the others is dropped: after a resync it comes again in full,
            // and without the directory the node serves its own rooms alone.
            return clearRemote();
    }
}

void Service::putRemote(ListedRoom row) {
    // A name this node serves stays this node's: two nodes that served alone may have made the same one.
    if (rooms_.count(row.name) != 0) return;
    for (const auto& key : row.lobbyKeys) {
        if (!RoomFilter::isColumnName(key)) return;
    }
    auto [it, added] = remote_.try_emplace(row.name);
    RemoteRoom& remote = it->second;
    if (added) {
        remote.order = nextRemoteOrder_++;
        remoteByOrder_[remote.order] = row.name;
    }
    if (remote.declared && remote.row.lobbyKeys != row.lobbyKeys) {
        filter_.undeclare(remote.row.lobbyKeys);
        remote.declared = false;
    }
    if (!remote.declared && filter_.fits(row.lobbyKeys)) {
        filter_.declare(row.lobbyKeys);
        remote.declared = true;
    }
    const bool wasListed = !added && remote.row.open && remote.row.visible;
    const bool full = row.maxPlayers > 0 && row.playerCount >= row.maxPlayers;
    remote.row = std::move(row);
    const ListedRoom& now = remote.row;
    if (remote.declared && now.open && now.visible) {
        // Only the room's own lobby-visible keys become its row's values, as for a room of this node.
        realtime::PackedProperties values;
        for (const auto& key : now.lobbyKeys) {
            const auto found = now.properties.find(key);
            if (found != now.properties.end()) values.insert(*found);
        }
        filter_.put(remote.order, values);
    } else {
        filter_.remove(remote.order);
    }
    if ((wasListed && !(now.open && now.visible)) || full) noticeRemoved(now.name, now.lobby);
}

void Service::removeRemote(const std::string& roomName) {
    const auto it = remote_.find(roomName);
    if (it == remote_.end()) return;
    // The name may be the map's own key, which the erase below frees.
    const std::string name = roomName;
    const std::string lobby = it->second.row.lobby;
    filter_.remove(it->second.order);
    if (it->second.declared) filter_.undeclare(it->second.row.lobbyKeys);
    remoteByOrder_.erase(it->second.order);
    remote_.erase(it);
    noticeRemoved(name, lobby);
}

void Service::clearRemote() {
    while (!remote_.empty()) removeRemote(remote_.begin()->first);
}

void Service::publishRoom(const Room& room) {
    if (directory_ == nullptr) return;
    ListedRoom row;
    row.name = room.name();
    row.node = directory_->nodeId();
    row.lobby = room.lobby();
    row.appVersion = room.appVersion();
    row.playerCount = room.activeCount();
    row.maxPlayers = room.maxPlayers();
    row.open = room.open();
    row.visible = room.visible();
    row.lobbyKeys = room.lobbyKeys();
    row.properties = room.lobbyProperties();
    directory_->publish(row);
}

std::string Service::addressOf(const std::string& node) const {
    if (directory_ != nullptr) {
        for (const auto& known : directory_->nodes())
            if (known.id == node) return known.address;
    }
    return node;
}

void Service::redirect(Peer& peer, ConnectionId id, MessageKind answer, const std::string& node,
                       const std::string& room) {
    const std::string address = addressOf(node);
    if (!peer.followsRedirects) {
        fail(id, answer, ErrorCode::GameDoesNotExist, "served by the node at " + address);
        return;
    }
    ++counters_.redirects;
    sendMessage(id, {MessageKind::Redirect, {address, room}});
}

const ClusterNode* Service::createElsewhere(std::int64_t seats) {
    if (directory_ == nullptr || !directory_->reachable()) return nullptr;
    const auto load = static_cast<std::int64_t>(peers_.size());
    if (load <= cluster_.loadBound) return nullptr;
    const ClusterNode* best = nullptr;
    std::int64_t bestLoad = 0;
    for (const auto& node : directory_->nodes()) {
        if (node.id == directory_->nodeId()) continue;
        HandedOver& handed = handedOver_[node.id];
        if (handed.reportedLoad != node.load) handed = {node.load, 0};
        const std::int64_t estimate = node.load + handed.seats;
        if (best == nullptr || estimate < bestLoad) {
            best = &node;
            bestLoad = estimate;
        }
    }
    // Only a node clearly below this one, and itself under the bound, takes it: two full nodes must not hand
    // rooms back and forth, and a node must not be filled far past its bound between two heartbeats.
    if (best == nullptr || bestLoad + 1 >= load || bestLoad >= cluster_.loadBound) return nullptr;
    handedOver_[best->id].seats += seats;
    return best;
}

std::string Service::newRoomName() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = "ROOM" + std::to_string(nextRoomOrder_ + static_cast<std::uint64_t>(attempt));
        if (rooms_.count(name) == 0 && remote_.count(name) == 0) return name;
    }
    return "ROOM" + std::to_string(nextRoomOrder_);
}

}  // namespace jelly::server
