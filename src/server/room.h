#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/realtime/message.h"
#include "server/relay_rules.h"
#include "server/room_outbox.h"
#include "server/service_counters.h"
#include "server/service_limits.h"

namespace jelly::server {

// How a room is made; the creator's request fills it.
struct RoomSettings {
    std::int32_t maxPlayers = 0;  // 0: no limit
    bool open = true;
    bool visible = true;
    bool keepInactive = false;
    bool publishToAll = true;
    // The room has a referee of the service's own (it may join a moment after the room is made): nobody else
    // ever judges its rules.
    bool refereed = false;
    std::vector<std::string> lobbyKeys;
    realtime::PackedProperties properties;
};

// Who a member is beyond one room: its connection's secret token, its network address ("" inside the
// process) and its public player id.
struct MemberIdentity {
    std::string token;
    std::string address;
    std::string playerId;
};

// One room of the service: members with actor numbers, the host, properties, networked objects and the kept
// calls that late joiners replay. It relays opaque values, keeps them packed (see PackedValue) and
// knows nothing of the game.
class Room {
  public:
    // `now` is the service's time at creation: the room's state beat starts there.
    // The settings must be within `limits` (see checkSettings).
    Room(std::string name, std::string lobby, std::string appVersion, std::uint64_t order,
         RoomSettings settings, const ServiceLimits& limits, RoomOutbox& outbox, ServiceCounters& counters,
         double now, const RelayRules* rules = nullptr);
    // Gives back to the counters what the room held.
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // Empty when a creator's settings are within `limits`, else why not.
    static std::string checkSettings(const RoomSettings& settings, const ServiceLimits& limits);

    const std::string& name() const { return name_; }
    const std::string& lobby() const { return lobby_; }
    const std::string& appVersion() const { return appVersion_; }
    // Creation order, for deterministic listing and random joins.
    std::uint64_t order() const { return order_; }
    bool open() const { return settings_.open; }
    bool visible() const { return settings_.visible; }
    std::int32_t maxPlayers() const { return settings_.maxPlayers; }
    const realtime::PackedProperties& properties() const { return settings_.properties; }
    // Players that are not inactive (the referee is no player).
    std::int32_t activeCount() const;
    bool full() const { return settings_.maxPlayers > 0 && activeCount() >= settings_.maxPlayers; }
    // A new member has room: below the player limit, and below the member bound once the oldest inactive
    // member makes way.
    bool admits() const;
    // Bytes the room holds in properties and kept calls (the service's count, see storedSize).
    std::size_t storedBytes() const;
    std::size_t keptCount() const { return kept_.size(); }
    // Members kept as inactive.
    std::size_t inactiveCount() const { return inactiveCount_; }
    const std::vector<std::string>& lobbyKeys() const { return settings_.lobbyKeys; }
    // The room as the lobby lists it (lobby-visible properties only).
    realtime::PackedRoomInfo info() const;
    // The lobby-visible properties, as the filter table's row.
    const realtime::PackedProperties& lobbyProperties() const { return lobbyProperties_; }

    // Adds a peer as a new member at the service's time `now` and tells everybody; returns its actor number.
    // Adds the room's referee: a member that is no player (not listed, not counted, never the host) and
    // judges the rules. Returns its actor number, or 0 when the room has one already.
    std::int32_t addReferee(ConnectionId peer, double now);
    bool hasReferee() const { return referee_ != 0; }
    bool refereed() const { return settings_.refereed; }
    // The referee's connection, or 0.
    ConnectionId refereePeer() const;
    // Every member's connection, the referee's included.
    std::vector<ConnectionId> memberPeers() const;
    std::int32_t addMember(ConnectionId peer, const std::string& nickname, bool created, double now,
                           const MemberIdentity& identity = {});
    // True when the owner removed a player with this token or address for good: it may not join again.
    bool bars(const MemberIdentity& identity) const;
    // Takes a member out (or marks it inactive from `now` on when the room keeps inactive members and it
    // asked to be).
    void removeMember(std::int32_t actor, bool becomeInactive, double now);
    // The actor of a peer, or 0.
    std::int32_t actorOf(ConnectionId peer) const;
    // Handles an in-room request from a member. `bytes` are the request as received (state is relayed as is).
    void handle(std::int32_t actor, realtime::Message& request, const realtime::SharedBytes& bytes);
    // Tells every member the state beat again when the last time is long enough ago, at the service's time
    // `now`.
    void noticeBeatIfDue(double now);
    // Takes out for good the members inactive for longer than the limit at `now`.
    void expireInactive(double now);

    // Seconds between two beat notices to a room's members.
    static constexpr double kBeatNoticeSeconds = 2.0;

  private:
    struct Member {
        ConnectionId peer = 0;
        std::string nickname;
        realtime::PackedProperties properties;
        bool inactive = false;
        double inactiveSince = 0.0;
        std::size_t bytes = 0;
        bool referee = false;
        MemberIdentity identity;
    };
    struct ObjectRecord {
        std::int32_t owner = 0;
        std::int32_t creator = 0;
    };
    struct KeptEntry {
        std::int32_t objectId = 0;
        std::int32_t sender = 0;
        bool creation = false;
        realtime::SharedBytes bytes;
    };

    void sendTo(std::int32_t actor, const realtime::SharedBytes& bytes,
                realtime::Channel channel = realtime::Channel::Reliable);
    void sendToOthers(std::int32_t except, const realtime::SharedBytes& bytes,
                      realtime::Channel channel = realtime::Channel::Reliable);
    void refuse(std::int32_t actor, realtime::MessageKind request, const std::string& text);
    bool isHost(std::int32_t actor) const { return actor == host_; }
    bool isHostOrReferee(std::int32_t actor) const { return actor == host_ || actor == referee_; }
    // Whether relayed traffic keeps the relay rule; a broken one is refused, counted and reported.
    bool keepsRule(std::int32_t actor, const RelayRule& rule, const realtime::PackedValues& values,
                   realtime::MessageKind request);
    // The same for an event (its payload at `payloadField`) by its code's rule, and for a remote call
    // (CallMethod or CallMethodTo) by its method's.
    bool keepsEventRule(std::int32_t actor, const realtime::Message& request, std::size_t payloadField);
    bool keepsCallRule(std::int32_t actor, const realtime::Message& request);
    std::vector<realtime::PackedPlayerInfo> playerInfos() const;
    // The answer to a join: the room as the new member finds it.
    realtime::SharedBytes joinAnswer(std::int32_t actor, bool created, double now) const;
    // The member who judges the rules: the referee, or the host while the room has none.
    std::int32_t refereeActor() const;
    // The referee as the room's members are told of it (0: none).
    std::int32_t refereeShown() const;
    static constexpr std::size_t kMostHeldForReferee = 256;
    bool objectExists(std::int32_t id) const;
    std::int32_t ownerOf(std::int32_t id) const;
    void chooseHost();
    void destroyObject(std::int32_t id);
    void refreshLobbyProperties();
    static void applyChanges(realtime::PackedProperties& target, const realtime::PackedProperties& changes);
    // Empty when `changes` keep `target` (holding `held` bytes) within `maxKeys` and `maxBytes`, with `after`
    // the bytes it would hold; else why not. Nothing is changed either way.
    std::string checkChanges(const realtime::PackedProperties& target, std::size_t held,
                             const realtime::PackedProperties& changes, std::size_t maxKeys,
                             std::size_t maxBytes, std::size_t& after) const;
    void refuseLimit(std::int32_t actor, realtime::MessageKind request, const std::string& text);
    // Keeps an encoded call or creation for late joiners; false when the room's bound is reached.
    bool keep(std::int32_t objectId, std::int32_t sender, bool creation, const realtime::SharedBytes& bytes);
    void forgetMember(std::int32_t actor);
    void adjustStored(std::size_t before, std::size_t after);
    void keptErased(std::size_t count, std::size_t bytes);
    template <class Pred>
    void eraseKeptIf(Pred pred);

    void setPlayerProperties(std::int32_t actor, realtime::Message& request);
    void setRoomProperties(std::int32_t actor, realtime::Message& request);
    void setFlag(std::int32_t actor, realtime::Message& request);
    void raiseEvent(std::int32_t actor, realtime::Message& request);
    void callMethod(std::int32_t actor, realtime::Message& request);
    void callMethodTo(std::int32_t actor, realtime::Message& request);
    void raiseEventTo(std::int32_t actor, realtime::Message& request);
    // The actor list of field `field`, without the sender; false (refused) when it holds anything else.
    bool listedActors(std::int32_t actor, realtime::Message& request, std::size_t field,
                      std::set<std::int32_t>& to);
    void clearKeptCalls(std::int32_t actor, const realtime::Message& request);
    void createObject(std::int32_t actor, realtime::Message& request);
    void destroyOne(std::int32_t actor, const realtime::Message& request);
    void destroyAll(std::int32_t actor);
    void removePlayer(std::int32_t actor, const realtime::Message& request);
    void loadScene(std::int32_t actor, const realtime::Message& request);
    void relayState(std::int32_t actor, const realtime::Message& request, const realtime::SharedBytes& bytes);

    std::string name_;
    std::string lobby_;
    std::string appVersion_;
    std::uint64_t order_;
    double beatOrigin_;
    double nextBeatNotice_;
    RoomSettings settings_;
    const ServiceLimits& limits_;
    std::size_t roomBytes_ = 0;
    std::size_t keptBytes_ = 0;
    // Members marked inactive, so that the expiry walk skips the rooms that have none.
    std::size_t inactiveCount_ = 0;
    realtime::PackedProperties lobbyProperties_;
    RoomOutbox& outbox_;
    ServiceCounters& counters_;
    const RelayRules* rules_;
    std::map<std::int32_t, Member> members_;
    std::map<std::int32_t, ObjectRecord> objects_;
    std::vector<KeptEntry> kept_;
    std::int32_t nextActor_ = 1;
    std::int32_t host_ = 0;
    std::int32_t referee_ = 0;
    // What was sent to the referee before it joined, delivered when it does.
    std::vector<realtime::SharedBytes> forReferee_;
    std::int32_t sceneIndex_ = -1;
    std::string sceneName_;
    // Tokens and addresses of the players the owner removed with a bar, for the room's lifetime.
    std::set<std::string> barredTokens_;
    std::set<std::string> barredAddresses_;
};

}  // namespace jelly::server
