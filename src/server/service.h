#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/realtime/error_code.h"
#include "platform/realtime/message.h"
#include "server/cluster_directory.h"
#include "server/identity_book.h"
#include "server/referee_host.h"
#include "server/relay_rules.h"
#include "server/room.h"
#include "server/room_filter.h"
#include "server/room_outbox.h"
#include "server/server_transport.h"
#include "server/service_counters.h"
#include "server/service_limits.h"

namespace jelly::server {

// How a node of a cluster shares the work.
struct ClusterOptions {
    // A node that serves more clients than this creates new rooms on the least loaded node instead.
    std::int64_t loadBound = 3000;
};

// The realtime service: lobby, rooms, relay, kept calls and host designation, driven by messages from any
// number of transports. It knows nothing of the game.
class Service : private RoomOutbox {
  public:
    explicit Service(ServiceLimits limits = {});
    ~Service() override;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Serves the connections of a transport from now on; the transport must outlive the service.
    void addTransport(ServerTransport& transport);
    // Takes everything the transports have by the service's time `now` and handles it.
    void service(double now);

    // What was dropped or refused so far.
    const ServiceCounters& counters() const { return counters_; }
    // Number of rooms that exist.
    std::size_t roomCount() const { return rooms_.size(); }
    const ServiceLimits& limits() const { return limits_; }
    // Columns of the lobby filter's table, the fixed ones included.
    std::size_t lobbyColumnCount() const { return filter_.columnCount(); }

    // Makes this service a node of a cluster: its rooms go into the directory, its lobby lists and filters
    // the rooms of every node, and joins of rooms on other nodes are sent there. The directory must outlive
    // the service. Without one the service runs alone.
    void setDirectory(ClusterDirectory* directory, ClusterOptions options = {});
    // Puts a referee in every room created from now on (the host must outlive the service), and checks
    // relayed traffic against the rules (copied).
    void setRefereeHost(RefereeHost* host) { refereeHost_ = host; }
    void setRelayRules(RelayRules rules) { rules_ = std::move(rules); }
    // Rule breaks counted per room member's connection so far, for the status line: the worst senders.
    std::vector<std::pair<std::string, std::uint32_t>> worstRuleBreakers(std::size_t count) const;
    // Rooms of other nodes that this node's lobby holds now.
    std::size_t remoteRoomCount() const { return remote_.size(); }
    // Connections the service has now.
    std::size_t peerCount() const { return peers_.size(); }
    // " cluster=..." for the status line: the directory's state, or nothing when the node runs alone.
    std::string clusterStatus() const;

  private:
    struct Peer {
        std::size_t transport = 0;
        ConnectionId connection = 0;
        bool connected = false;
        std::string appVersion;
        std::string nickname;
        std::string lobby;
        std::string room;
        // The room named above while it exists, so that relaying needs no look-up by name.
        Room* current = nullptr;
        std::set<std::string> listed;
        // The budget of expensive requests (room lists, random joins, creates): a token bucket.
        double expensiveTokens = 0.0;
        double expensiveRefill = 0.0;
        // The client follows redirects to other nodes (it said so after connecting).
        bool followsRedirects = false;
        // Relayed messages it sent against the relay rules.
        std::uint32_t ruleBreaks = 0;
        // Its token (secret: never logged nor sent to anyone else), address and public player id.
        MemberIdentity identity;
    };
    // A room of another node, as the directory told of it, with its row number in the filter's table.
    struct RemoteRoom {
        ListedRoom row;
        std::uint64_t order = 0;
        bool declared = false;
    };

    void onMessage(ConnectionId id, Peer& peer, const realtime::SharedBytes& bytes);
    void onDisconnected(ConnectionId peer);
    void dropPeer(ConnectionId peer);
    void connect(Peer& peer, ConnectionId id, const realtime::Message& request);
    void joinLobby(Peer& peer, ConnectionId id, const realtime::Message& request);
    void roomList(Peer& peer, ConnectionId id, const realtime::Message& request);
    void createRoom(Peer& peer, ConnectionId id, realtime::Message& request);
    void joinRoom(Peer& peer, ConnectionId id, const realtime::Message& request);
    void joinAsReferee(Peer& peer, ConnectionId id, const realtime::Message& request);
    // Ends a room whose referee is gone: every member is told why and leaves.
    void endRoomWithoutReferee(Room& room);
    void dropRuleBreakers();
    void joinRandom(Peer& peer, ConnectionId id, const realtime::Message& request);
    void leaveRoom(Peer& peer, ConnectionId id, const realtime::Message& request);
    void enterRoom(Peer& peer, ConnectionId id, Room& room, bool created);
    void leaveCurrentRoom(Peer& peer, ConnectionId id, bool becomeInactive);
    void fail(ConnectionId id, realtime::MessageKind answer, realtime::ErrorCode code,
              const std::string& detail = {});
    // Takes one expensive request from the peer's budget; false when it has none left.
    bool spendExpensive(Peer& peer);
    // Puts the room's filter row in line with the room: a row while it is listable, none otherwise.
    void updateRow(const Room& room);
    void sendMessage(ConnectionId id, const realtime::Message& message);
    bool listable(const Room& room) const { return room.open() && room.visible(); }
    void noticeRemoved(const std::string& roomName, const std::string& lobby);
    void closeRoomIfEmpty(const std::string& roomName);
    static void setRoom(Peer& peer, Room* room);
    void pollDirectory();
    void applyChange(DirectoryChange& change);
    void putRemote(ListedRoom row);
    void removeRemote(const std::string& name);
    void clearRemote();
    void publishRoom(const Room& room);
    // Sends the peer to the node that serves `room`, or, for a client that cannot follow, fails its request
    // with the address.
    void redirect(Peer& peer, ConnectionId id, realtime::MessageKind answer, const std::string& node,
                  const std::string& room);
    std::string addressOf(const std::string& node) const;
    // The least loaded other node when this one is over its bound and that one is clearly less loaded and
    // under the bound, counting the `seats` of rooms already sent there since its last heartbeat.
    const ClusterNode* createElsewhere(std::int64_t seats);
    std::string newRoomName();

    // RoomOutbox.
    void send(ConnectionId peer, const realtime::SharedBytes& bytes, realtime::Channel channel) override;
    void refuse(ConnectionId peer, realtime::MessageKind request, const std::string& text,
                realtime::ErrorCode code = realtime::ErrorCode::InvalidOperation) override;
    void listingChanged(const Room& room) override;
    void lobbyPropertiesChanged(const Room& room) override;
    void memberRemoved(ConnectionId peer) override;
    void brokeRelayRule(ConnectionId peer) override;

    std::vector<ServerTransport*> transports_;
    // Peers by service-wide id; each maps to one connection of one transport.
    std::map<ConnectionId, Peer> peers_;
    // Hashed lookups for what every relayed message needs (the ordered map above is kept for the walks whose
    // order must not change): service-wide id and peer by transport and connection, and connection by
    // service-wide id. The map's elements stay where they are until erased, so the peer pointers hold.
    struct PeerLink {
        ConnectionId id = 0;
        Peer* peer = nullptr;
    };
    struct Route {
        std::size_t transport = 0;
        ConnectionId connection = 0;
    };
    static std::uint64_t routeKey(std::size_t transport, ConnectionId connection) {
        return (static_cast<std::uint64_t>(transport) << 32) | connection;
    }
    std::unordered_map<std::uint64_t, PeerLink> peerIds_;
    std::unordered_map<ConnectionId, Route> routes_;
    ConnectionId nextPeer_ = 1;
    ServiceLimits limits_;
    std::map<std::string, std::unique_ptr<Room>> rooms_;
    // Rooms by creation order: the filter's rows name rooms by it.
    std::map<std::uint64_t, Room*> byOrder_;
    std::uint64_t nextRoomOrder_ = 1;
    RoomFilter filter_;
    double nextExpiry_ = 0.0;
    // Creation orders of the rooms that have inactive members, the only ones the expiry walk visits.
    std::set<std::uint64_t> withInactive_;
    ServiceCounters counters_;
    IdentityBook identities_;
    double now_ = 0.0;
    ClusterDirectory* directory_ = nullptr;
    RefereeHost* refereeHost_ = nullptr;
    RelayRules rules_;
    // Connections over the bound of rule breaks, dropped once the request at hand is done.
    std::vector<ConnectionId> ruleBreakers_;
    ClusterOptions cluster_;
    // Seats handed to other nodes since each one last reported its load (by node id): their loads arrive
    // with their heartbeats, and without this a burst of creates would all go to the node that looked
    // lightest and overfill it before its next heartbeat.
    struct HandedOver {
        std::int64_t reportedLoad = 0;
        std::int64_t seats = 0;
    };
    std::map<std::string, HandedOver> handedOver_;
    std::vector<DirectoryChange> changes_;
    std::map<std::string, RemoteRoom> remote_;
    // Remote rooms by their row number, which lies above every local room's creation order.
    std::map<std::uint64_t, std::string> remoteByOrder_;
    std::uint64_t nextRemoteOrder_ = kRemoteOrderBase;
    static constexpr std::uint64_t kRemoteOrderBase = std::uint64_t{1} << 40;
};

}  // namespace jelly::server
