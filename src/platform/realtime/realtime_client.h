#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/call_target.h"
#include "platform/realtime/current_room.h"
#include "platform/realtime/listener_list.h"
#include "platform/realtime/message.h"
#include "platform/realtime/network_object.h"
#include "platform/realtime/network_object_host.h"
#include "platform/realtime/room_options.h"
#include "platform/realtime/state_beat.h"
#include "platform/realtime/transport.h"

namespace jelly::realtime {

// What this client dropped, for tests and logs.
struct ClientCounters {
    std::uint64_t malformed = 0;
    std::uint64_t staleStates = 0;
    std::uint64_t unknownObjects = 0;
    std::uint64_t refused = 0;
};

// One client of the realtime service: the API the game calls. Every incoming message is handled inside
// service(), which the owning client calls once per frame with its own game time.
class RealtimeClient {
  public:
    // State is sent this many times per second of the client's time, on the room's beat.
    static constexpr double kStateRate = realtime::kStateRate;
    static constexpr const char* kDefaultLobby = "customLobby";

    explicit RealtimeClient(Connector& connector);
    ~RealtimeClient();
    RealtimeClient(const RealtimeClient&) = delete;
    RealtimeClient& operator=(const RealtimeClient&) = delete;

    // Listeners and the game's object host (neither is owned; remove them before they die).
    void addListener(RealtimeListener& listener) { listeners_.add(listener); }
    void removeListener(RealtimeListener& listener) { listeners_.remove(listener); }
    void setObjectHost(NetworkObjectHost* host) { host_ = host; }

    // Handles everything that has arrived and sends the owned objects' state; call once per frame.
    void service(double now);
    // While paused, incoming messages wait in the transport (a scene is loading).
    void setIncomingPaused(bool paused) { paused_ = paused; }

    // Connection. connect() returns false when no connection could be opened.
    bool connect(const std::string& appVersion, const std::string& nickname,
                 Protocol protocol = Protocol::Udp);
    void disconnect();
    // Cuts the connection with no goodbye, as when the network goes away: the service times it out and this
    // client hears of it only when its own time-out passes.
    void dropConnection();
    // Connected and accepted by the service.
    bool isConnected() const { return connected_; }
    // A descriptor that turns readable when something arrives for this client (-1: none to wait on), and the
    // client's time of its next state beat: a program running many clients services each when one of them
    // comes (see Transport::pollHandle).
    int pollHandle() const { return transport_ ? transport_->pollHandle() : -1; }
    double nextStateTime() const { return nextStateTime_; }
    // The public id the service gave this player ("" before the first Connected); it stays the same over
    // the connections of this client, which present the secret token the service gave with it.
    const std::string& playerId() const { return playerId_; }
    void setNickname(const std::string& nickname);
    const std::string& nickname() const { return nickname_; }

    // Lobby.
    void joinLobby(const std::string& lobby = kDefaultLobby);
    bool inLobby() const { return inLobby_; }
    // Asks for the rooms of a lobby that pass an SQL filter over their lobby-visible properties.
    void requestRoomList(const std::string& lobby, const std::string& sqlFilter);

    // Rooms. Each returns false when the request cannot even be sent (not connected, or already in a room).
    bool createRoom(const std::string& name, const RoomOptions& options,
                    const std::string& lobby = kDefaultLobby);
    bool joinRoom(const std::string& name);
    // Joins a room as its referee, a member that is no player; the service accepts it only from a connection
    // it trusts (the referees it runs itself).
    bool joinAsReferee(const std::string& name);
    // Joins the oldest open, visible, not full room whose properties hold every expected key with an equal
    // value of the same type; maxPlayers 0 accepts any limit.
    bool joinRandomRoom(const Properties& expected, std::int32_t maxPlayers = 0,
                        const std::string& lobby = kDefaultLobby);
    bool leaveRoom(bool becomeInactive = false);
    bool inRoom() const { return room_.has_value(); }
    // The current room, or nullptr.
    const CurrentRoom* room() const { return room_ ? &*room_ : nullptr; }
    std::int32_t localActor() const { return localActor_; }
    const Player* localPlayer() const { return player(localActor_); }
    const Player* player(std::int32_t actor) const;
    // Members in actor order.
    std::vector<const Player*> players() const;
    std::int32_t hostActor() const { return room_ ? room_->hostActor : 0; }
    bool isHost() const { return room_ && room_->hostActor == localActor_; }
    // The member who judges the rules: the room's referee, or its host in a room that has no referee.
    std::int32_t refereeActor() const {
        return !room_ ? 0 : room_->refereeActor != 0 ? room_->refereeActor : room_->hostActor;
    }
    bool isReferee() const { return room_ && refereeActor() == localActor_; }

    // Properties. The service accepts a player's properties only from that player's own client.
    void setPlayerProperties(std::int32_t actor, const Properties& changes);
    void setLocalPlayerProperties(const Properties& changes) { setPlayerProperties(localActor_, changes); }
    // Changes this client's copy only; nothing is sent.
    void setPlayerPropertiesLocally(std::int32_t actor, const Properties& changes);
    // Room properties, open and visible: host only.
    void setRoomProperties(const Properties& changes);
    void setRoomOpen(bool open);
    void setRoomVisible(bool visible);
    // Host only: takes a player out of the room; with `bar` its token and address may not join it again (a
    // kick by the room's owner).
    void removePlayer(std::int32_t actor, bool bar = false);

    // Broadcast event to the other members, reliable, not kept.
    void raiseEvent(std::uint8_t code, const ValueArray& payload);
    // An event to the listed members only (never to this client), reliable, not kept.
    void raiseEventTo(std::uint8_t code, const std::vector<std::int32_t>& actors, const ValueArray& payload);
    // Remote call on a networked object. "To all" runs here at once as well; "to the host" runs here when
    // this client is the host.
    void call(std::int32_t objectId, const std::string& method, CallTarget target, const ValueArray& args);
    // Remote call to the listed members only, not kept; runs here at once when the list names this client.
    void callTo(std::int32_t objectId, const std::string& method, const std::vector<std::int32_t>& actors,
                const ValueArray& args);
    void clearKeptCalls(std::int32_t objectId);

    // Networked objects. createObject returns the new id (10 or above), or 0 when not in a room.
    std::int32_t createObject(const std::string& templateName, const ValueArray& data = {});
    // The fixed scene objects (ids 1 to 9) exist in every client's scene; the game registers them here.
    void registerSceneObject(std::int32_t id);
    void unregisterSceneObject(std::int32_t id);
    const NetworkObject* object(std::int32_t id) const;
    const std::map<std::int32_t, NetworkObject>& objects() const { return objects_; }
    bool isMine(std::int32_t id) const;
    void destroyObject(std::int32_t id);
    // Host only: every created object of the room and every kept call.
    void destroyAllObjects();
    // The owner writes its object's latest state; it is sent at the fixed rate.
    void setObjectState(std::int32_t id, const ObjectState& state);

    // Scenes. Host only: load a scene for every member (this client is told at once through onLoadScene).
    void loadScene(std::int32_t index, const std::string& name);
    void setFollowHostScene(bool follow);
    bool followHostScene() const { return follow_; }

    const ClientCounters& counters() const { return counters_; }
    // Sees every message the service delivers, decoded, before this client handles it: what a test records of
    // all that reached one player.
    void setTap(std::function<void(const Message&)> tap) { tap_ = std::move(tap); }

  private:
    void send(const Message& message, Channel channel = Channel::Reliable);
    void handle(Message& message);
    void handleJoined(Message& message);
    void handleState(const Message& message);
    void handleLeftRoom();
    void handleDisconnected(DisconnectCause cause);
    void clearCreatedObjects();
    void removeObjectLocally(std::int32_t id);
    void deliverCall(std::int32_t objectId, const std::string& method, const ValueArray& args,
                     std::int32_t sender);
    void applyPlayerChanges(std::int32_t actor, const Properties& changes);
    void applyRoomChanges(const Properties& changes);
    void fireLoadScene(std::int32_t index, const std::string& name);
    // Out of the room the client shows scenes of its own, so the next room's scene is always loaded.
    void forgetLoadedScene();
    void sendStates();
    // Sends a create or join and keeps it, so that a redirect can send it again elsewhere.
    void sendRoomRequest(Message request);
    // Moves to the node at `address` and asks there what was asked here; the game sees only the answer.
    void followRedirect(const std::string& address);
    // Answers the kept room request with a failure, as the service would have.
    void failRoomRequest(const std::string& why);

    // Redirects followed for one request at most, so that nodes with stale views cannot bounce a client for
    // ever.
    static constexpr int kMaxRedirects = 3;

    Connector& connector_;
    std::unique_ptr<Transport> transport_;
    ListenerList listeners_;
    std::function<void(const Message&)> tap_;
    NetworkObjectHost* host_ = nullptr;
    ClientCounters counters_;
    std::string nickname_;
    std::string appVersion_;
    // The service's secret for this client, presented when it connects again; never logged nor shown.
    std::string token_;
    std::string playerId_;
    Protocol protocol_ = Protocol::Udp;
    std::string lobby_ = kDefaultLobby;
    // The create or join waiting for its answer, and how many redirects it has followed.
    std::optional<Message> roomRequest_;
    int redirectHops_ = 0;
    // Moving to another node: its Connected and JoinedLobby answers are not news to the game.
    bool switching_ = false;
    bool lobbyRejoin_ = false;
    bool connected_ = false;
    bool inLobby_ = false;
    bool paused_ = false;
    // Inside service(): sends wait for its one flush at the end.
    bool inService_ = false;
    bool follow_ = false;
    std::optional<DisconnectCause> pendingDisconnect_;
    std::optional<CurrentRoom> room_;
    std::int32_t localActor_ = 0;
    std::map<std::int32_t, NetworkObject> objects_;
    std::map<std::int32_t, std::int32_t> outgoingSequence_;
    std::int32_t nextObjectNumber_ = 1;
    // The scene this client last loaded through the service (to know whether following must catch up).
    std::int32_t loadedSceneIndex_ = -1;
    std::string loadedSceneName_;
    bool sceneCheckPending_ = false;
    double now_ = 0.0;
    double nextStateTime_ = 0.0;
};

}  // namespace jelly::realtime
